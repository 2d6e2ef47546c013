/*
 * Settles which path a build writes to and passes it to the build service, asking for a name only
 * while the usual one would be the opened ROM.
 */
#include "patch/patch_target.h"

#include "doc/document.h"
#include "patch/build_service.h"
#include "patch/output_file.h"

#include <QDir>
#include <QFileInfo>

QString PatchTarget::file() const {
    const QString rom = doc_.game.romPath;
    // A remembered name counts only for the ROM it was chosen for; the last test drops an answer
    // that names the opened ROM itself, so the next build asks again.
    if (!chosen_.isEmpty() && chosenFor_ == rom && !namesOpenedRom(chosen_, rom)) return chosen_;
    const QString standard = build_.patchedFileName();
    return namesOpenedRom(standard, rom) ? QString() : standard;
}

QString PatchTarget::proposedName() const {
    const QFileInfo standard(build_.patchedFileName());
    return standard.dir().filePath(standard.completeBaseName() + " (2).gb");
}

bool PatchTarget::build(const std::function<QString(const QString& proposed)>& choose) {
    QString out = file();
    if (out.isEmpty() && doc_.game.loaded()) {
        doc_.log.Status("Patching: '" + QFileInfo(build_.patchedFileName()).fileName() +
                            "' is the opened ROM, which is never written; choose another name",
                        3, false, true);
        out = choose ? choose(proposedName()) : QString();
        if (out.isEmpty()) {
            doc_.log.Status("Patching: cancelled, nothing was written", 3, false, true);
            return false;
        }
        // Stored before the build runs, so a failed build still leaves the name for the next try.
        chosenFor_ = doc_.game.romPath;
        chosen_ = out;
    }
    PatchOutputs outputs;
    outputs.rom = out;
    return build_.build(outputs);
}
