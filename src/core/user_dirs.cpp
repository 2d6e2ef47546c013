/*
 * Works out the folders for settings, state and documents from the environment and Config, without
 * creating them. journalDirs builds on stateDir, which falls back to userStateDir;
 * ignoreRelativeXdgPaths instead edits this process's environment.
 */
#include "core/user_dirs.h"

#include "core/config.h"

#include <QDir>
#include <QFile>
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
    // Config::writableDir returns its configuration folder unaltered when it picks that one, so a
    // plain string comparison is enough.
    return writable == config.configDir() ? writable : userStateDir();
}

QStringList journalDirs(const Config& config) {
    QStringList dirs{stateDir(config)};
    const QString settings = config.writableDir();
    // Comparing cleaned paths keeps one folder spelled two ways, such as "/a/b" and "/a/b/", from
    // being listed twice.
    if (QDir::cleanPath(settings) != QDir::cleanPath(dirs.first())) dirs << settings;
    return dirs;
}

QString documentsDir() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
    return QDir::homePath();
}

void ignoreRelativeXdgPaths() {
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                            "XDG_RUNTIME_DIR"}) {
        const QString value = qEnvironmentVariable(var);
        if (!value.isEmpty() && !QDir::isAbsolutePath(value)) qunsetenv(var);
    }
    for (const char* var : {"XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
        if (!qEnvironmentVariableIsSet(var)) continue;
        QStringList kept;
        for (const QString& dir : qEnvironmentVariable(var).split(':', Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(dir)) kept << dir;
        // "/etc/xdg:rel" becomes "/etc/xdg"; a list with no absolute entry is unset rather than
        // left empty.
        if (kept.isEmpty())
            qunsetenv(var);
        else
            qputenv(var, QFile::encodeName(kept.join(':')));
    }
}
