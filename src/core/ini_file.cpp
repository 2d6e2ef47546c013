#include "core/ini_file.h"

#include "core/atomic_file.h"
#include "core/input_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString unquote(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 &&
        ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// "[name]" -> name; empty optional for other lines.
std::optional<QString> sectionName(const QString& line) {
    QString t = line.trimmed();
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    int close = t.indexOf(']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// A line as the reader sees it: trimmed, and for the first line without the
// UTF-8 byte-order mark some editors put there (it would hide the first section).
// The mark stays in the line, so the file is written back with it.
QString lineText(const QStringList& lines, qsizetype i) {
    QString t = lines[i].trimmed();
    if (i == 0 && t.startsWith(QChar(0xFEFF))) t = t.mid(1).trimmed();
    if (i == 0 && t.startsWith(QLatin1String("\xEF\xBB\xBF"))) t = t.mid(3).trimmed();
    return t;
}

// A control character in a name or value would start a new line (CR, LF) or
// be read back differently; a tab is kept as any blank is.
bool holdsControl(const QString& s) {
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != '\t') || c.unicode() == 0x7F || c == QChar(0x2028) ||
            c == QChar(0x2029) || c.unicode() == 0x85)
            return true;
    return false;
}

} // namespace

IniFile IniFile::parse(const QByteArray& text) {
    IniFile f;
    // Decoding keeps the byte-order mark, so a rewrite keeps it too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString all = utf8(text);
    if (utf8.hasError()) {
        // Not UTF-8: Latin-1 keeps every byte, so a rewrite changes nothing else.
        all = QString::fromLatin1(text);
        f.encoding_ = Encoding::Latin1;
    }
    all.replace("\r\n", "\n");
    all.replace('\r', '\n');
    f.lines_ = all.split('\n');
    if (!f.lines_.isEmpty() && f.lines_.back().isEmpty()) f.lines_.removeLast();
    f.index();
    return f;
}

IniFile IniFile::load(const QString& path, QString* error) {
    const InputFile in = readInputFile(path, MaxSize);
    if (in.ok()) return parse(in.data);
    if (error && in.error != InputFileError::Missing) *error = in.message;
    return IniFile();
}

void IniFile::index() {
    values_.clear();
    sectionOrder_.clear();
    QString current;
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString t = lineText(lines_, i);
        if (t.isEmpty() || t.startsWith(';')) continue;
        if (auto name = sectionName(t)) {
            current = norm(*name);
            inSection = true;
            if (!values_.contains(current)) {
                values_.insert(current, {});
                sectionOrder_.append(*name);
            }
            continue;
        }
        int eq = t.indexOf('=');
        if (!inSection || eq <= 0) continue;
        QString key = norm(t.left(eq));
        auto& sec = values_[current];
        if (!sec.contains(key)) sec.insert(key, unquote(t.mid(eq + 1)));
    }
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    auto s = values_.constFind(norm(section));
    if (s == values_.constEnd()) return std::nullopt;
    auto k = s->constFind(norm(key));
    if (k == s->constEnd()) return std::nullopt;
    return *k;
}

QStringList IniFile::sections() const {
    return sectionOrder_;
}

QStringList IniFile::keys(const QString& section) const {
    auto s = values_.constFind(norm(section));
    return s == values_.constEnd() ? QStringList() : s->keys();
}

QString IniFile::refusal(const QString& value) {
    if (holdsControl(value)) return "the value holds a line break or another control character";
    return QString();
}

QString IniFile::refusal(const QString& section, const QString& key, const QString& value) const {
    if (holdsControl(section) || holdsControl(key) || section.contains(']') || key.contains('=') ||
        key.trimmed().isEmpty())
        return "the name [" + section + "] " + key + " cannot be stored in an INI file";
    QString why = refusal(value);
    if (why.isEmpty() && encoding_ == Encoding::Latin1) {
        for (QChar c : value)
            if (c.unicode() > 0xFF)
                return "the file is Latin-1 text and cannot hold the letter '" + QString(c) +
                       "'; save it as UTF-8 first";
    }
    return why;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString wantSection = norm(section), wantKey = norm(key);
    int sectionLine = -1, lastInSection = -1;
    QString current;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString t = lineText(lines_, i);
        if (auto name = sectionName(t)) {
            current = norm(*name);
            if (current == wantSection && sectionLine < 0) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (current != wantSection || sectionLine < 0) continue;
        if (!t.isEmpty()) lastInSection = i;
        int eq = t.indexOf('=');
        if (!t.startsWith(';') && eq > 0 && norm(t.left(eq)) == wantKey) {
            lines_[i] = t.left(eq).trimmed() + "=" + value;
            index();
            return;
        }
    }
    if (sectionLine < 0) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_.append(QString());
        lines_.append("[" + section + "]");
        lines_.append(key + "=" + value);
    } else {
        lines_.insert(lastInSection + 1, key + "=" + value);
    }
    index();
}

QByteArray IniFile::text() const {
    QByteArray out;
    for (const QString& l : lines_) {
        out += encoding_ == Encoding::Latin1 ? l.toLatin1() : l.toUtf8();
        out += '\n';
    }
    return out;
}

QString resolveCase(const QString& path) {
    QFileInfo info(path);
    if (info.exists()) return path;
    QDir dir = info.absoluteDir();
    if (!dir.exists()) return path;
    const QString want = info.fileName().toLower();
    // Sorted by name (case-sensitive), so the choice does not depend on the
    // order the file system lists them in.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.toLower() == want) return dir.filePath(name);
    return path;
}

const IniFile& IniStore::file(const QString& path, QString* error) {
    const QString real = resolveCase(path);
    QFileInfo info(real);
    // Keyed by the spelling on disk: config.ini and Config.ini are two files.
    const QString key = info.absoluteFilePath();
    Entry& e = cache_[key];
    const bool exists = info.exists();
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    const qint64 size = exists ? info.size() : -1;
    if (e.exists != exists || e.modified != modified || e.size != size) {
        e.ini = exists ? IniFile::load(real, error) : IniFile();
        e.exists = exists;
        e.modified = modified;
        e.size = size;
    }
    return e.ini;
}

bool IniStore::write(const QString& path, const QString& section, const QString& key,
                     const QString& value, QString* error) {
    const QString real = resolveCase(path);
    QString readError;
    IniFile ini = IniFile::load(real, &readError);
    // Writing one key rewrites the whole file: never from a file we could not read.
    if (!readError.isEmpty()) {
        if (error) *error = readError;
        return false;
    }
    const QString refused = ini.refusal(section, key, value);
    if (!refused.isEmpty()) {
        if (error) *error = refused;
        return false;
    }
    ini.setValue(section, key, value);
    QDir().mkpath(QFileInfo(real).absolutePath());
    if (!writeFileAtomically(real, ini.text(), error)) return false;
    cache_.remove(QFileInfo(real).absoluteFilePath());
    return true;
}
