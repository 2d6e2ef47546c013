// The patch builder as the editor runs it: decompress, store the sprites,
// build into a copy of the image, write the files, then take the copy.
#include "patch/build_service.h"

#include "codec/map_codec.h"
#include "core/config.h"
#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "patch/bps_patch.h"
#include "patch/build_host.h"
#include "patch/emulator_launch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"
#include "patch/patched_rom_place.h"
#include "patch/sprite_room.h"
#include "rom/map_storage.h"
#include "rom/sprite_table.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr qint64 MaxRomFile = 64 << 20;

// How the completion message names a written file: "..." and the name for a
// file in the program folder, where the patched ROM goes by default; any
// other place (the emulator test's temporary folder, a name the user chose)
// in full, or the user could not find the file.
// The whole path, so the user can find the file whatever folder it went to.
QString shownOutputName(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A build error is an error record of the patching log, so that the patching
// window shows it as well as the main view; otherwise as Error_Handler reports.
void reportBuildError(StatusLog& log, const RunError& e) {
    emit log.errorReported();
    log.Status(e.desc() + " [" + QString::number(e.number()) + "] Caught in: 'Patch_ROM'", 4, false,
               true);
}

} // namespace

// Beside the program, unless the program folder is not ours to write (an
// installed copy): then beside the opened ROM (see patchedRomFolder).
QString BuildService::patchedFileName() const {
    const bool ours = config_.writableDir() == config_.configDir();
    return QDir(patchedRomFolder(doc_.game.romPath, programDir_, ours))
        .filePath(doc_.game.Game_Name + " Patched.gb");
}

int BuildService::levelOfBank(int bank, int sub) const {
    return findBankLevel(doc_.game, bank, sub);
}

// A list emptied to be read from the ROM again (a Sprites revert while the
// level's sprites are not drawn) is read now: it was not meant to be empty.
void BuildService::readUnreadSprites() {
    Game& game = doc_.game;
    if (!game.hasHeaders()) return;
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        Level_Info& l = game.Levels[size_t(n)];
        if (l.Sprite_Data.empty() && !host_.spritesStoredEmpty(n))
            l.Sprite_Data = Read_Sprite_List(game.Rom_Image, n);
    }
}

void BuildService::decompressAllLevels() {
    Game& game = doc_.game;
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Data.empty())
            Parse_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), n);
        else if (l.Map_Backup.empty()) // imported before it was ever shown
            try {
                Read_Stored_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), n);
            } catch (const RunError&) {
                // The ROM's map is unreadable: the imported one is stored anew.
            }
    }
}

void BuildService::writeBorders() {
    patchBorders(doc_.game, doc_.game.Rom_Image);
}

SpriteRoom BuildService::spriteRoom() {
    return measureSpriteRoom(doc_, config_, state_);
}

bool BuildService::build(const PatchOutputs& outputs) {
    Game& game = doc_.game;
    StatusLog& log = doc_.log;
    auto status = [&log](const QString& text, int level) { log.Status(text, level, false, true); };
    status("Patching: Started", 6);
    try {
        if (!game.loaded()) throw RunError("No ROM is loaded", ErrNum::InvalidCall);
        status("Loading: all unloaded levels", 0);
        decompressAllLevels();
        host_.storeSprites();
        readUnreadSprites();
        Bytes creditsBlock;
        QString creditsProblem;
        if (game.isTumbo() && !host_.creditsBlock(creditsBlock, &creditsProblem)) {
            status("Credits: " + creditsProblem + "; nothing was written", 4);
            return false;
        }
        PatchBuilder builder(game, log, config_, loadedSpriteTableLength(game, state_));
        std::optional<Bytes> image = builder.build(creditsBlock);
        if (!image) return false;

        QList<QPair<QString, QByteArray>> files;
        if (outputs.writeRom)
            files.append(
                {outputs.rom.isEmpty() ? patchedFileName() : outputs.rom, toQByteArray(*image)});
        if (!outputs.ips.isEmpty() || !outputs.bps.isEmpty()) {
            const Bytes source = toBytes(readWholeFile(game.romPath, MaxRomFile));
            if (!outputs.ips.isEmpty())
                files.append({outputs.ips, toQByteArray(makeIpsPatch(source, *image))});
            if (!outputs.bps.isEmpty())
                files.append({outputs.bps, toQByteArray(makeBpsPatch(source, *image))});
        }
        writeOutputFiles(files, game.romPath);

        game.Rom_Image = std::move(*image);
        for (const auto& f : files)
            status("Completed: Created '" + shownOutputName(f.first) + "'", 6);
        return true;
    } catch (const RunError& e) {
        reportBuildError(log, e);
        return false;
    }
}

bool BuildService::testInEmulator() {
    StatusLog& log = doc_.log;
    auto status = [&log](const QString& text, int level) { log.Status(text, level, false, true); };
    if (!doc_.game.loaded()) return false;
    const QString configured = config_.getText("config", "emulator", {}, config_.mainFile());
    const QString emulator = findEmulator(configured);
    if (emulator.isEmpty()) {
        status(configured.isEmpty()
                   ? "Test: no emulator found; put its path as emulator= under [config] in "
                     "config.ini, or install mgba-qt"
                   : "Test: the emulator '" + configured +
                         "' was not found or cannot be run; correct emulator= under [config] in "
                         "config.ini",
               4);
        return false;
    }
    // A fresh folder per run: the emulator may still have the last test open.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quorvel-test-XXXXXX");
    if (!folder->isValid()) {
        status("Test: cannot make a temporary folder: " + folder->errorString(), 4);
        return false;
    }
    const QString rom = folder->filePath(QFileInfo(patchedFileName()).fileName());
    PatchOutputs outputs;
    outputs.rom = rom;
    if (!build(outputs)) return false; // the build has logged why
    const bool started = host_.prompts().startProgram(emulator, {rom});
    if (!started) {
        status("Test: the emulator '" + emulator + "' could not be started", 4);
        return false;
    }
    state_.testFolders.push_back(std::move(folder));
    status("Test: started '" + QFileInfo(emulator).fileName() + "' on '" + rom + "'", 6);
    return true;
}
