#pragma once
// Mounts that make a write fail where it otherwise succeeds. Mounting needs
// root; mounted() is false (and why() says why) where it cannot be done.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) that a test fills to the last byte,
// so that every later write into it fails with "No space left on device"
// while the files put there before stay readable.
class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }
    QString path(const QString& name = QString()) const;

    // Writes a file while there is room (before fill()); false when it failed.
    bool put(const QString& name, const QByteArray& data) const;
    // Takes every free byte; false when the file system could not be filled.
    bool fill() const;

private:
    QTemporaryDir base_;
    QString root_;
    bool mounted_ = false;
    QString why_;
};

// A file that can be written but not replaced: another file is bind-mounted
// on it, so renaming a new file onto it fails ("Device or resource busy").
class BusyFile {
public:
    explicit BusyFile(const QString& path);
    ~BusyFile();
    BusyFile(const BusyFile&) = delete;
    BusyFile& operator=(const BusyFile&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }

private:
    QString path_;
    QTemporaryDir source_;
    bool mounted_ = false;
    QString why_;
};
