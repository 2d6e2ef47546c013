/*
 * Goes through the folders in order of preference; only the one beside the ROM is probed on disk,
 * the program folder being judged by the caller's flag.
 */
#include "patch/patched_rom_place.h"

#include "core/user_dirs.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// access() rather than the permission bits: a read-only mount says no too.
bool canWriteInto(const QString& dir) {
    // Creating a file in a directory needs search permission (X_OK) besides write permission.
    return !dir.isEmpty() && QFileInfo(dir).isDir() &&
           ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

} // namespace

QString patchedRomFolder(const QString& romPath, const QString& programDir,
                         bool programFolderWritable) {
    if (programFolderWritable) return programDir;
    if (!romPath.isEmpty()) {
        const QString beside = QFileInfo(romPath).absolutePath();
        if (canWriteInto(beside)) return beside;
    }
    return documentsDir();
}
