#pragma once
// Building the patched ROM from the document: the levels, sprites, borders and
// credits in memory go into a copy of the image, which is written with the
// IPS/BPS patches asked for, and a test run in an emulator.
#include "patch/patch_state.h"
#include "patch/sprite_room.h"

#include <QString>

class BuildHost;
class Config;
class Document;

class BuildService {
public:
    // programDir is read at each build (the editor sets it after constructing).
    BuildService(Document& document, Config& config, const QString& programDir, BuildHost& host)
        : doc_(document), config_(config), programDir_(programDir), host_(host) {}

    PatchState& state() { return state_; }
    const PatchState& state() const { return state_; }

    // Builds and writes; false when the build stopped (the log says why), and
    // then nothing was written. Afterwards the loaded image is the patched one.
    bool build(const PatchOutputs& outputs = PatchOutputs());
    // Where a build writes by default: "<game> Patched.gb" in the program
    // folder, or beside the opened ROM when that folder is not ours to write.
    QString patchedFileName() const;
    // The sprite table's room as this build would check it.
    SpriteRoom spriteRoom();
    // Decompresses every level not yet decompressed.
    void decompressAllLevels();
    int levelOfBank(int bank, int sub) const;
    // The border tables into the loaded image.
    void writeBorders();
    // Builds into a fresh temporary folder and starts the configured emulator
    // on the result. False when there is no emulator or the build stopped.
    bool testInEmulator();

private:
    void readUnreadSprites();

    Document& doc_;
    Config& config_;
    const QString& programDir_;
    BuildHost& host_;
    PatchState state_;
};
