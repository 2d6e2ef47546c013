/*
 * Writes and reads the sections of a patch file. Writing puts a header built from the data's own
 * length in front of the data. Reading goes through TpfReader, whose next() parses one header,
 * cuts out its data and finds the next "<", keeping type, size and level between calls so that a
 * later header may omit them. Damage is reported as a RunError that names file and section, except
 * in tpfSkippedSections, which makes its own pass and returns what it found until then.
 */
#include "patchfile/tpf_format.h"

#include "core/run_error.h"

#include <QFileInfo>
#include <QStringList>

QString tpfVersionText() {
    return QString::number(QUORVEL_VERSION_MAJOR) + QString::number(QUORVEL_VERSION_MINOR);
}

// Level 3 with 12288 map bytes gives Type=Map, Size=12288 and Level=3. The key "Verion" is part of
// the written format, and next() passes over it.
QByteArray Export_Header(const QString& type, int64_t size, int level) {
    QString h = "<Type=" + type + " Size=" + QString::number(size) + " Verion=" + tpfVersionText();
    if (level > 0) h += " Level=" + QString::number(level);
    h += ">";
    return h.toLatin1();
}

QByteArray tpfSection(const QString& type, const QByteArray& data, int level) {
    return Export_Header(type, data.size(), level) + data;
}

TpfReader::TpfReader(QByteArray buffer, QString fileName)
    : buf_(std::move(buffer)), fileName_(std::move(fileName)) {
    // The empty test must come first, as there is no byte 0 to look at otherwise.
    if (buf_.isEmpty() || buf_[0] != '<')
        throw RunError(QString("%1 is not a patch file: it does not begin with a section header")
                           .arg(QFileInfo(fileName_).fileName()),
                       ErrNum::BadFormat);
    start_ = 1;
}

RunError tpfSectionError(const QString& fileName, int section, const QString& type,
                         const QString& why) {
    const QString name = type.isEmpty() ? QString() : " (" + type + ")";
    return RunError(QString("%1, section %2%3: %4")
                        .arg(QFileInfo(fileName).fileName())
                        .arg(section)
                        .arg(name, why),
                    ErrNum::BadFormat);
}

void TpfReader::fail(int section, const QString& why) const {
    throw tpfSectionError(fileName_, section, type_, why);
}

// toLongLong alone would accept "+5", hence the extra test. The upper limit lets next() narrow a
// level to int without loss and keeps its offset sums far from overflow.
int64_t TpfReader::wholeNumber(int section, const QString& key, const QString& value) const {
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (!ok || v < 0 || v > INT32_MAX || value.startsWith('+'))
        fail(section, QString("%1=%2 is not a whole number").arg(key, value));
    return v;
}

bool TpfReader::next(TpfSection& out) {
    if (start_ < 0) return false;
    // Counted before anything is parsed, so an error in this header already carries its number.
    const int number = ++number_;
    const int64_t close = buf_.indexOf('>', start_);
    if (close < 0) fail(number, "its header has no closing \">\"");
    const QString header = QString::fromLatin1(buf_.mid(start_, close - start_));
    bool hasLevel = false;
    // Two spaces in a row yield an empty token, which is skipped like an unknown key.
    for (const QString& token : header.split(' ')) {
        const int eq = token.indexOf('=');
        const QString key = (eq < 0 ? token : token.left(eq)).toLower();
        if (key != "type" && key != "size" && key != "level") continue; // "Verion" and the unknown
        if (eq < 0) fail(number, QString("the header token \"%1\" has no \"=\"").arg(token));
        // Cut at the first "=", so a value may itself contain one.
        const QString value = token.mid(eq + 1);
        if (key == "type") {
            type_ = value;
        } else if (key == "size") {
            size_ = wholeNumber(number, token.left(eq), value);
        } else {
            level_ = int(wholeNumber(number, token.left(eq), value));
            hasLevel = true;
        }
    }
    const int64_t dataStart = close + 1;
    const int64_t left = buf_.size() - dataStart;
    // size_ may come from an earlier header here, when this one gives no Size.
    if (size_ > left)
        fail(number,
             QString("it holds %1 bytes but only %2 follow its header").arg(size_).arg(left));
    // Anything between one section's data and the next "<" is skipped.
    const int64_t dataEnd = dataStart + size_;
    // The search starts behind the data, so a "<" byte within the data is not taken for a header.
    const int64_t nextOpen = dataEnd < buf_.size() ? buf_.indexOf('<', dataEnd) : -1;
    const int64_t skipped = (nextOpen < 0 ? buf_.size() : nextOpen) - dataEnd;
    const int64_t lineBreak = lineBreakAt(dataStart);
    // With Size=3 and a line feed before "abc", the data would be read as the line feed and "ab",
    // leaving "c" over: 1 skipped byte for a break of 1. Data that really begins with a line feed
    // passes if nothing is left over after it.
    if (lineBreak > 0 && skipped >= lineBreak)
        fail(number, QString("its data begins with a line break and %1 bytes are left over after "
                             "it: the data would be read %2 bytes off; the header's \">\" must "
                             "be followed by the data itself")
                         .arg(skipped)
                         .arg(lineBreak));
    out.number = number;
    out.typeWord = type_;
    out.size = size_;
    out.level = level_;
    out.hasLevelKey = hasLevel;
    out.data = buf_.mid(dataStart, size_);
    out.skippedAt = dataEnd;
    out.skipped = skipped;
    // At -1 the next call returns false; otherwise it starts just behind the "<".
    start_ = nextOpen < 0 ? -1 : nextOpen + 1;
    return true;
}

// A CR LF pair counts as 2 only if the section holds both bytes; with a size of 1 the CR counts
// alone.
int64_t TpfReader::lineBreakAt(int64_t at) const {
    if (size_ == 0 || at >= buf_.size()) return 0;
    const char first = buf_.at(qsizetype(at));
    if (first == '\n') return 1;
    if (first != '\r') return 0;
    return size_ > 1 && at + 1 < buf_.size() && buf_.at(qsizetype(at + 1)) == '\n' ? 2 : 1;
}

bool tpfKnownType(const QString& typeWord) {
    static const QStringList known{"map",     "sprites", "block", "blocks",
                                   "borders", "credits", "log",   "tilemaps"};
    return known.contains(typeWord.toLower());
}

QStringList tpfSkippedSections(const QByteArray& buffer, const QString& fileName) {
    QStringList skipped;
    try {
        // The constructor throws for a buffer that is no patch file, so it belongs inside the try
        // as well; the result is then an empty list.
        TpfReader reader(buffer, fileName);
        TpfSection s;
        while (reader.next(s))
            if (!s.typeWord.isEmpty() && !tpfKnownType(s.typeWord))
                skipped << tpfSectionError(fileName, s.number, s.typeWord,
                                           "no part of a level or of the game has this type; "
                                           "it was not imported")
                               .desc();
    } catch (const RunError&) {
    }
    return skipped;
}
