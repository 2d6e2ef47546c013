/*
 * Builds the demo ROMs and pictures in memory, then writes them with their ini files under one
 * directory. Each file goes through writeOne, and the first failure ends the run, leaving files
 * written earlier in place.
 */
#include "core/atomic_file.h"
#include "demo/demo.h"
#include "gfx/png_export.h"

#include <QDir>

namespace {

bool writeOne(const QString& path, const QByteArray& data, QString* error) {
    QString why;
    // A caller may pass a null error pointer, so the reason is collected locally and copied out
    // only on request.
    if (writeFileAtomically(path, data, &why)) return true;
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
}

// Palette PNGs: a few colours, so smaller files that decode faster.
QByteArray png(const QImage& img) {
    return encodePng(img);
}

} // namespace

bool writeDemo(const QString& dir, QString* error) {
    const QDir root(dir);
    for (const char* sub : {"demo", "config"})
        if (!root.mkpath(sub)) {
            if (error) *error = "cannot create " + root.filePath(sub);
            return false;
        }
    // The ROMs are kept as objects because the ini texts below are made from them as well as the
    // ROM files.
    const demo::DemoRom tumbo = demo::buildTumboDemo();
    const demo::DemoRom vargo = demo::buildVargoDemo();
    const QByteArray sheet = png(demo::drawSpriteSheet());
    const QByteArray blocks = png(demo::drawSpecialBlocks());
    // Checked before the first write, so a failed encoding leaves the directories but writes none
    // of the files.
    if (sheet.isEmpty() || blocks.isEmpty()) {
        if (error) *error = "cannot encode the demo pictures as PNG";
        return false;
    }
    const QString config = root.filePath("config");
    const std::pair<QString, QByteArray> files[] = {
        {root.filePath("demo/" + tumbo.fileName), toQByteArray(tumbo.rom)},
        {root.filePath("demo/" + vargo.fileName), toQByteArray(vargo.rom)},
        {config + "/config.ini", demo::mainIniText()},
        {config + "/Tumbo 2.ini", demo::tumboIniText(tumbo)},
        {config + "/Vargo.ini", demo::vargoIniText(vargo)},
        {config + "/" + demo::SpriteSheetFile, sheet},
        {config + "/" + demo::SpecialBlocksFile, blocks},
    };
    for (const auto& [path, data] : files)
        if (!writeOne(path, data, error)) return false;
    return true;
}
