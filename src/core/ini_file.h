#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// One INI file: [section] lines, key=value lines and ';' comments.
// Sections and keys match without regard to case; a value is the text after
// the first '=', trimmed, with one pair of enclosing quotes removed.
// A file is read as UTF-8, or as Latin-1 when it is not valid UTF-8, and
// written back in the encoding it was read in (new files in UTF-8).
class IniFile {
public:
    enum class Encoding { Utf8, Latin1 };

    IniFile() = default;
    static IniFile parse(const QByteArray& text);
    // A missing file reads as empty. A file that cannot be read, is not a
    // regular file or is larger than MaxSize also reads as empty, and *error says why.
    static IniFile load(const QString& path, QString* error = nullptr);
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;

    // nullopt when the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Why the file cannot hold this section, key and value (a line break or
    // another control character would add or cut lines; a Latin-1 file cannot
    // hold every letter); empty when it can.
    QString refusal(const QString& section, const QString& key, const QString& value) const;
    static QString refusal(const QString& value);
    // Replaces or adds the key, keeping every other line as it was. Callers
    // check refusal() first.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray text() const;
    Encoding encoding() const { return encoding_; }

private:
    static QString norm(const QString& s) { return s.trimmed().toLower(); }
    void index();

    QStringList lines_;
    // section -> key -> value; the first occurrence of a key wins.
    QHash<QString, QHash<QString, QString>> values_;
    QStringList sectionOrder_;
    Encoding encoding_ = Encoding::Utf8;
};

// The path of an existing file whose name matches without regard to case,
// or the path unchanged. When several files match (config.ini and Config.ini),
// the one spelled exactly as asked wins, otherwise the first in byte order of
// the names, so every read and write of one name lands on the same file.
QString resolveCase(const QString& path);

// Parsed files kept by path, re-read when the file on disk changes; writing a
// key rewrites the whole file atomically.
class IniStore {
public:
    // *error is set when the file was read just now and refused, so a caller
    // reports a bad file once, not at every lookup.
    const IniFile& file(const QString& path, QString* error = nullptr);
    // Refuses (and keeps the file) when the file exists but cannot be read
    // whole, or cannot hold the value (IniFile::refusal).
    bool write(const QString& path, const QString& section, const QString& key,
               const QString& value, QString* error = nullptr);
    void clear() { cache_.clear(); }

private:
    struct Entry {
        IniFile ini;
        QDateTime modified;
        qint64 size = -1;
        bool exists = false;
    };
    QHash<QString, Entry> cache_;
};
