#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// One INI file: [section] lines, key=value lines and ';' comments.
// Sections and keys match without regard to case; a value is the text after
// the first '=', trimmed, with one pair of enclosing quotes removed.
class IniFile {
public:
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

    // Replaces or adds the key, keeping every other line as it was.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray text() const;

private:
    static QString norm(const QString& s) { return s.trimmed().toLower(); }
    void index();

    QStringList lines_;
    // section -> key -> value; the first occurrence of a key wins.
    QHash<QString, QHash<QString, QString>> values_;
    QStringList sectionOrder_;
};

// The path of an existing file whose name matches without regard to case,
// or the path unchanged.
QString resolveCase(const QString& path);

// Parsed files kept by path, re-read when the file on disk changes; writing a
// key rewrites the whole file atomically.
class IniStore {
public:
    // *error is set when the file was read just now and refused, so a caller
    // reports a bad file once, not at every lookup.
    const IniFile& file(const QString& path, QString* error = nullptr);
    // Refuses (and keeps the file) when the file exists but cannot be read whole.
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
