/*
 * A candidate folder counts only if it holds a config directory; when neither does, programDir is
 * returned unverified.
 */
#include "core/data_dir.h"

#include <QDir>
#include <QFileInfo>

QString dataDirFor(const QString& programDir) {
    if (QFileInfo(QDir(programDir).filePath("config")).isDir()) return programDir;
    const QString installed = QDir::cleanPath(programDir + "/../../share/quorvel");
    if (QFileInfo(installed + "/config").isDir()) return installed;
    return programDir;
}
