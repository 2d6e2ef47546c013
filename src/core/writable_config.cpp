// Where the configuration is read from and written to: the shipped folder
// beside the program, and the user's folder when the shipped one is not ours
// to write (an installed program).
#include "core/config.h"

#include "core/user_dirs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

void Config::setConfigDir(const QString& dir) {
    configDir_ = dir;
    writableDir_.clear();
}

QString Config::shippedPath(const QString& name) const {
    return QDir(configDir_).filePath(name);
}

QString Config::mainFile() const {
    return shippedPath("config.ini");
}

// "Config.ini" and config.ini are one file: without a game the main file is
// asked for by its one spelling, so reads and writes meet on the same file.
QString Config::gameFile() const {
    return gameName_.isEmpty() ? mainFile() : shippedPath(gameName_ + ".ini");
}

QString Config::pathInConfig(const QString& name) const {
    const QString shipped = shippedPath(name);
    const QString user = writablePath(shipped);
    if (user != shipped && QFileInfo::exists(resolveCase(user))) return user;
    return shipped;
}

QString Config::userDir() {
    return userConfigDir();
}

bool Config::shippedDirWritable() const {
    const QDir dir(configDir_);
    if (QFileInfo::exists(dir.filePath(InstalledMarker))) return false;
    // A missing folder is made at the first write, as long as its parent lets us.
    if (!dir.exists()) return QFileInfo(QFileInfo(configDir_).absolutePath()).isWritable();
    // A real write, not the permission bits: read-only mounts and ACLs say no
    // only when asked.
    QTemporaryFile probe(dir.filePath(".write-test-XXXXXX"));
    return probe.open();
}

QString Config::writableDir() const {
    if (writableDir_.isEmpty()) {
        const QString user = userDir();
        // Not made here: a command that only reads leaves no folder behind;
        // whatever writes into it makes it.
        writableDir_ = shippedDirWritable() || user.isEmpty() ? configDir_ : user;
    }
    return writableDir_;
}

QString Config::writablePath(const QString& file) const {
    const QString dir = writableDir();
    if (dir == configDir_) return file;
    const QFileInfo info(file);
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QDir(configDir_).absolutePath()))
        return file;
    return QDir(dir).filePath(info.fileName());
}
