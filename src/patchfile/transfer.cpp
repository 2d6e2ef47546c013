// File > Export: parts of the work as patch-file sections.
#include "patchfile/transfer.h"

#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/sprite_state.h"
#include "patch/output_file.h"
#include "patchfile/tpf_format.h"
#include "patchfile/transfer_host.h"

namespace {

QByteArray bytesOf(const Bytes& b) {
    return toQByteArray(b);
}

} // namespace

// Everything is held by reference, and game and log are reached through the document, so all the
// arguments must outlive this object.
Transfer::Transfer(Document& document, Config& config, BuildService& build, SpriteState& sprites,
                   CreditsState& credits, TileMapState& tilemap, const LevelGraphics& gfx,
                   TransferHost& host)
    : document(document), game(document.game), log(document.log), config(config), build(build),
      sprites(sprites), credits(credits), tilemap(tilemap), gfx(gfx), host(host) {}

// Empty data returns before anyone is asked for a file name. The suggested name is "Map 3" for
// level number 3 and plain "Log" for number 0.
bool Transfer::exportSection(const Bytes& data, const QString& fileType, QString defaultName,
                             int levelNum, const QString& path) {
    if (data.empty()) return false;
    if (defaultName.isEmpty())
        defaultName = levelNum <= 0 ? fileType : fileType + " " + QString::number(levelNum);
    return exportSections(tpfSection(fileType, bytesOf(data), levelNum), defaultName, path);
}

bool Transfer::exportSections(const QByteArray& sections, QString defaultName,
                              const QString& path) {
    if (sections.isEmpty()) return false;
    if (defaultName.isEmpty()) defaultName = "Export";
    QString target = path;
    if (target.isEmpty()) target = host.prompts().chooseExportFile(defaultName + ".tpf");
    // Still empty after the prompt means no file was chosen, which ends the export without an
    // error.
    if (target.isEmpty()) return false;
    try {
        writeOutputFile(target, sections, game.romPath);
        return true;
    } catch (const RunError& e) {
        // A failed write goes to the log and comes back as false, so callers need not catch this
        // RunError.
        log.Error_Handler("Export_File", e.desc(), e.number());
        return false;
    }
}

bool Transfer::exportPatchFile(PatchFileKind kind, const QString& path) {
    // The log and the credits are handled before the current level is looked up, because neither
    // needs one.
    if (kind == PatchFileKind::Log)
        return exportSection(toBytes(log.text().toUtf8()), "Log", {}, 0, path);
    if (kind == PatchFileKind::Credits) {
        // Only a loaded game of another kind is refused; with no game loaded, the credits rows can
        // still be exported.
        if (game.loaded() && !game.isTumbo()) {
            log.Status("Export Credits: " + game.Game_Name + " has no credits; nothing was written",
                       4);
            return false;
        }
        return exportSection(host.creditsRows(), "Credits", {}, 0, path);
    }

    Level_Info* lv = game.current();
    if (!lv) return false;
    // CL counts from 0 but files count levels from 1. Export_Header drops a level of 0, so the
    // first level would otherwise lose its Level key.
    const int number = game.CL + 1;
    switch (kind) {
    // Calls tpfSection directly, since exportSection would refuse an empty part.
    case PatchFileKind::Level: {
        // Every part is written, an empty one with size 0, so the file always
        // carries the same four sections.
        QByteArray sections = tpfSection("Map", bytesOf(lv->Map_Data), number);
        sections += tpfSection("Borders", bytesOf(lv->Border_Data), number);
        // Must run before Sprite_Data is read, or the section would miss edits still held in the
        // working list.
        host.storeSprites();
        sections += tpfSection("Sprites", bytesOf(lv->Sprite_Data), number);
        sections += tpfSection("Block", bytesOf(lv->Block_Data), number);
        return exportSections(sections, "Level", path);
    }
    case PatchFileKind::Map:
        return exportSection(lv->Map_Data, "Map", {}, number, path);
    case PatchFileKind::Block:
        return exportSection(lv->Block_Data, "Block", {}, number, path);
    case PatchFileKind::Sprites:
        host.storeSprites(); // unsaved sprite edits belong in the file
        return exportSection(lv->Sprite_Data, "Sprites", {}, number, path);
    case PatchFileKind::Borders:
        return exportSection(lv->Border_Data, "Borders", {}, number, path);
    // Kinds without a case above write nothing.
    default:
        return false;
    }
}
