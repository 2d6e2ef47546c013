// File > Export: parts of the work as patch-file sections.
#include "core/editor.h"
#include "core/run_error.h"
#include "patch/output_file.h"
#include "patchfile/tpf_format.h"

namespace {

// Export_File and the Level case both pass their data through here, since tpfSection is given
// section data as a QByteArray while the level fields are Bytes.
QByteArray bytesOf(const Bytes& b) {
    return toQByteArray(b);
}

} // namespace

// Makes one section and hands it to Export_Files. Empty data is refused, so no file is written for
// it. The suggested name carries a number only for level parts: "Map" with level 3 gives "Map 3",
// while "Log" with 0 stays "Log".
bool Editor::Export_File(const Bytes& data, const QString& fileType, QString defaultName,
                         int levelNum, const QString& path) {
    if (data.empty()) return false;
    if (defaultName.isEmpty())
        defaultName = levelNum <= 0 ? fileType : fileType + " " + QString::number(levelNum);
    return Export_Files(tpfSection(fileType, bytesOf(data), levelNum), defaultName, path);
}

// An empty path means the user is asked, and a cancelled dialog returns false without a log line.
// A RunError from writing is logged here and becomes false as well.
bool Editor::Export_Files(const QByteArray& sections, QString defaultName, const QString& path) {
    if (sections.isEmpty()) return false;
    if (defaultName.isEmpty()) defaultName = "Export";
    QString target = path;
    if (target.isEmpty()) target = prompts().chooseExportFile(defaultName + ".tpf");
    if (target.isEmpty()) return false;
    try {
        writeOutputFile(target, sections, game.romPath);
        return true;
    } catch (const RunError& e) {
        log.Error_Handler("Export_File", e.desc(), e.number());
        return false;
    }
}

bool Editor::Export_Patch_File(PatchFileKind kind, const QString& path) {
    // The log and the credits belong to no level, so both are handled before the current level is
    // needed.
    if (kind == PatchFileKind::Log)
        return Export_File(toBytes(log.text().toUtf8()), "Log", {}, 0, path);
    if (kind == PatchFileKind::Credits) {
        if (game.loaded() && !game.isTumbo()) {
            log.Status("Export Credits: " + game.Game_Name + " has no credits; nothing was written",
                       4);
            return false;
        }
        return Export_File(Current_Credits_Rows(), "Credits", {}, 0, path);
    }

    Level_Info* lv = game.current();
    if (!lv) return false;
    // CL counts from 0 and sections from 1, so CL 0 is written as level 1; the import subtracts
    // the one again.
    const int number = game.CL + 1;
    switch (kind) {
    case PatchFileKind::Level: {
        // Every part is written, an empty one with size 0, so the file always
        // carries the same four sections.
        QByteArray sections = tpfSection("Map", bytesOf(lv->Map_Data), number);
        sections += tpfSection("Borders", bytesOf(lv->Border_Data), number);
        // Sprite_Data is read just below, so the working sprite list has to be stored into it
        // first.
        Store_Sprites();
        sections += tpfSection("Sprites", bytesOf(lv->Sprite_Data), number);
        sections += tpfSection("Block", bytesOf(lv->Block_Data), number);
        return Export_Files(sections, "Level", path);
    }
    case PatchFileKind::Map:
        return Export_File(lv->Map_Data, "Map", {}, number, path);
    case PatchFileKind::Block:
        return Export_File(lv->Block_Data, "Block", {}, number, path);
    case PatchFileKind::Sprites:
        Store_Sprites(); // unsaved sprite edits belong in the file
        return Export_File(lv->Sprite_Data, "Sprites", {}, number, path);
    case PatchFileKind::Borders:
        return Export_File(lv->Border_Data, "Borders", {}, number, path);
    default:
        return false;
    }
}
