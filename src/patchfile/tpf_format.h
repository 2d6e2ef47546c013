#pragma once
// Patch files (.tpf): sections of "<Type=word Size=n Verion=v[ Level=l]>"
// followed by exactly n data bytes. Nothing is escaped; the size alone says
// where the data ends, and the next header follows it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// The program's version as a header writes it: major then minor, no separator ("10").
QString tpfVersionText();

// One section header. The Level part is left out when level is 0 or less.
QByteArray Export_Header(const QString& type, int64_t size, int level);

// A complete section: header and data.
QByteArray tpfSection(const QString& type, const QByteArray& data, int level);

class RunError;
// The error for a section of a patch file: "<file>, section <n> (<type>): <why>".
RunError tpfSectionError(const QString& fileName, int section, const QString& type,
                         const QString& why);

// One section as the reader found it. Type, size and level carry over from the
// section before when a header leaves them out.
struct TpfSection {
    int number = 0;   // 1-based position in the file
    QString typeWord; // as written; empty when no header so far named one
    int64_t size = 0;
    int level = 0;            // 1-based level number; 0 when none was named
    bool hasLevelKey = false; // this header names a level itself
    QByteArray data;
    // Bytes after the data that are no section: from file offset skippedAt up
    // to the next "<" or the end of the file. The reader passes over them.
    int64_t skippedAt = 0;
    int64_t skipped = 0;
};

// True for the type words an import stores: map, sprites, block(s), borders,
// credits and log, in any case.
bool tpfKnownType(const QString& typeWord);

// The sections an import passes over without storing them: those whose type
// word names no part this program knows, each as "<file>, section <n>
// (<type>): ...". Stops quietly at a damaged header, which the import itself
// reports.
QStringList tpfSkippedSections(const QByteArray& buffer, const QString& fileName);

// Reads a patch file section by section. next() throws RunError naming the
// file and the section when a header has no ">", a Type, Size or Level token
// has no "=", a number is not a whole number, the data runs past the end, or
// the data would be read shifted: it begins with a line break (one written
// after the header's ">") and at least as many bytes are left over after it.
class TpfReader {
public:
    TpfReader(QByteArray buffer, QString fileName);
    // False when no section is left.
    bool next(TpfSection& out);

private:
    [[noreturn]] void fail(int section, const QString& why) const;
    int64_t wholeNumber(int section, const QString& key, const QString& value) const;
    // Length of the line break (CR LF, LF or CR) the data begins with at `at`; 0 for none.
    int64_t lineBreakAt(int64_t at) const;

    QByteArray buf_;
    QString fileName_;
    int64_t start_ = -1; // 0-based index of the next header's text; -1: no more sections
    int number_ = 0;
    QString type_;
    int64_t size_ = 0;
    int level_ = 0;
};
