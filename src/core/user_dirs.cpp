#include "core/user_dirs.h"

#include "core/config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString xdgBaseDir(const char* var, const QString& fallbackBelowHome) {
    const QString value = qEnvironmentVariable(var);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir(QDir::homePath()).filePath(fallbackBelowHome);
}

QString userConfigDir() {
    return QDir(xdgBaseDir("XDG_CONFIG_HOME", ".config")).filePath("Quorvel");
}

QString userStateDir() {
    return QDir(xdgBaseDir("XDG_STATE_HOME", ".local/state")).filePath("Quorvel");
}

QString stateDir(const Config& config) {
    const QString writable = config.writableDir();
    return writable == config.configDir() ? writable : userStateDir();
}

QStringList journalDirs(const Config& config) {
    QStringList dirs{stateDir(config)};
    const QString settings = config.writableDir();
    if (QDir::cleanPath(settings) != QDir::cleanPath(dirs.first())) dirs << settings;
    return dirs;
}

QString documentsDir() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
    return QDir::homePath();
}
