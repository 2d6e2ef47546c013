#pragma once
// The folder "Patch ROM" writes "<game> Patched.gb" to, chosen apart from the
// writing itself. A program run from its own writable folder keeps it there,
// as it always did. An installed program puts it beside the opened ROM,
// where the user looks for it, when that folder can be written, and in the
// user's documents folder otherwise; never into the program's own folder.
#include <QString>

QString patchedRomFolder(const QString& romPath, const QString& programDir,
                         bool programFolderWritable);
