#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

// What the patch builder remembers between builds.
struct PatchState {
    // The sprite table's length as loaded, measured on the first build of a ROM
    // file: later builds see their own rebuilt table in Rom_Image, which may be
    // shorter than the room the game left for it.
    QString spriteTableMeasuredFor;
    int64_t spriteTableLength = -1;
    // The folders of test runs, removed when the editor closes.
    std::vector<std::unique_ptr<QTemporaryDir>> testFolders;
};

// The patched ROM and the patches a build writes.
struct PatchOutputs {
    QString rom; // empty: the default name in the program folder
    bool writeRom = true;
    QString ips, bps; // patches from the loaded ROM file to the patched image; empty: none
};
