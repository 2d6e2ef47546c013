#include "patch/patch_target.h"

#include "core/editor.h"
#include "patch/output_file.h"

#include <QDir>
#include <QFileInfo>

QString PatchTarget::file() const {
    const QString rom = editor_.game.romPath;
    if (!chosen_.isEmpty() && chosenFor_ == rom && !namesOpenedRom(chosen_, rom)) return chosen_;
    const QString standard = editor_.Patched_File_Name();
    return namesOpenedRom(standard, rom) ? QString() : standard;
}

QString PatchTarget::proposedName() const {
    const QFileInfo standard(editor_.Patched_File_Name());
    return standard.dir().filePath(standard.completeBaseName() + " (2).gb");
}

bool PatchTarget::build(const std::function<QString(const QString& proposed)>& choose) {
    QString out = file();
    if (out.isEmpty() && editor_.game.loaded()) {
        editor_.log.Status("Patching: '" + QFileInfo(editor_.Patched_File_Name()).fileName() +
                               "' is the opened ROM, which is never written; choose another name",
                           3, false, true);
        out = choose ? choose(proposedName()) : QString();
        if (out.isEmpty()) {
            editor_.log.Status("Patching: cancelled, nothing was written", 3, false, true);
            return false;
        }
        chosenFor_ = editor_.game.romPath;
        chosen_ = out;
    }
    PatchOutputs outputs;
    outputs.rom = out;
    return editor_.Patch_Rom(outputs);
}
