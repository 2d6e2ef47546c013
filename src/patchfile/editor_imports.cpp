// The import entry points that callers reach through the editor; the work is
// the editor's Transfer.
#include "core/editor.h"
#include "patchfile/patch_import.h"
#include "patchfile/tiled_import.h"

ImportReport importPatchFile(Editor& editor, QString fileName, const ImportOptions& options) {
    return editor.transfer.importPatchFile(std::move(fileName), options);
}

bool importTiledMap(Editor& editor, const QString& fileName, const QByteArray& content,
                    std::optional<int> level, int* into) {
    return editor.transfer.importTiledMap(fileName, content, level, into);
}
