#include "compare/compare_service.h"

#include "compare/compare_json.h"
#include "core/config.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "rom/read_game.h"

namespace {

constexpr qint64 MaxInput = 64 << 20;

} // namespace

CompareService::CompareService(Document& document, Config& config, QObject* parent)
    : QObject(parent), doc_(document), config_(config) {
    // Another ROM (or none) makes the comparison meaningless.
    connect(&doc_, &Document::reset, this, &CompareService::clear);
    connect(&doc_, &Document::unloaded, this, &CompareService::clear);
}

void CompareService::fail(const QString& path, const QString& why) {
    doc_.log.Status("Compare with " + path + ": " + why, 4);
}

// A ROM as it is, a byte patch applied to the opened ROM, a patch file or a
// Tiled map through the workspace's build.
std::optional<Bytes> CompareService::otherImage(const QString& path, const Bytes& rom,
                                                QString* why) {
    const Bytes data = toBytes(readWholeFile(path, MaxInput));
    if (looksLikeIps(data)) {
        doc_.log.Status("Compare: an IPS patch does not say which ROM it was made for; " + path +
                            " is applied to the opened ROM all the same",
                        3);
        return applyIpsPatch(rom, data);
    }
    if (looksLikeBps(data)) return applyBpsPatch(rom, data);   // refuses another ROM by its CRC
    if (!data.empty() && (data[0] == '<' || data[0] == '{')) { // a patch file or a Tiled map
        if (!patchFileBuild_) {
            *why = "patch files cannot be compared here";
            return std::nullopt;
        }
        return patchFileBuild_(path, why);
    }
    return data; // a ROM; the reader says when it is none
}

bool CompareService::compareWith(const QString& path) {
    const Game& game = doc_.game;
    if (!game.loaded()) return false;
    // The comparison reads both sides afresh, with a log of its own: the
    // reads are no news for the window's log.
    StatusLog quiet;
    const QString gameName = game.Game_Name;
    try {
        auto before = readGame(game.romPath, config_, quiet);
        if (!before) throw RunError(before.error().logText(), 0);
        QString why;
        std::optional<Bytes> image = otherImage(path, before.value().game.Rom_Image, &why);
        if (!image) {
            config_.setGameName(gameName);
            fail(path, why);
            return false;
        }
        auto after = readGameImage(std::move(*image), path, config_, quiet);
        if (!after) throw RunError(after.error().logText(), 0);
        comparison_ = compareGames(before.value().game, before.value().creditsBlock,
                                   after.value().game, after.value().creditsBlock, config_);
    } catch (const RunError& e) {
        config_.setGameName(gameName);
        fail(path, e.desc());
        return false;
    }
    config_.setGameName(gameName);
    other_ = path;
    active_ = true;
    doc_.log.Status(comparison_.equal() ? "Compare: " + path + " is the same as the opened ROM"
                                        : QString("Compare: %1 changes %2 levels")
                                              .arg(path)
                                              .arg(comparison_.changedLevels().size()),
                    2);
    emit comparisonChanged();
    return true;
}

void CompareService::clear() {
    if (!active_) return;
    active_ = false;
    comparison_ = RomComparison();
    other_.clear();
    emit comparisonChanged();
}

void CompareService::setShowChanges(bool shown) {
    if (shown == showChanges_) return;
    showChanges_ = shown;
    emit showChangesChanged(shown);
}

std::vector<CompareService::Entry> CompareService::entries() const {
    std::vector<Entry> out;
    if (!active_) return out;
    for (const LevelChanges& l : comparison_.levels) {
        auto add = [&](QPoint at, const QString& what) {
            out.push_back({l.level, at, QString("Level %1: %2").arg(l.level).arg(what)});
        };
        for (const CellChange& c : l.cells)
            add({c.x, c.y},
                QString("cell (%1, %2): %3 to %4").arg(c.x).arg(c.y).arg(c.before).arg(c.after));
        if (!l.blockTiles.empty()) add({0, 0}, QString("%1 block tiles").arg(l.blockTiles.size()));
        for (const SpriteChange& s : l.sprites) {
            const SpriteAt& at = s.kind == SpriteChange::Kind::Removed ? s.before : s.after;
            add({at.h / 2, at.v / 2}, QString("sprite %1 (type %2 at %3, %4)")
                                          .arg(spriteChangeName(s))
                                          .arg(at.type)
                                          .arg(at.h)
                                          .arg(at.v));
        }
        for (const ByteChange& b : l.borders)
            add({16 * (b.index % 16) + 8, 16 * (b.index / 16) + 8},
                QString("border of screen %1").arg(b.index));
        for (const ByteChange& b : l.warps)
            add({16 * (b.index % 16) + 8, 16 * (b.index / 16) + 8},
                QString("warp of screen %1").arg(b.index));
    }
    if (!comparison_.credits.empty())
        out.push_back({-1, {}, QString("Credits: %1 rows").arg(comparison_.credits.size())});
    if (!comparison_.tileMaps.empty())
        out.push_back({-1, {}, QString("Tile maps: %1 cells").arg(comparison_.tileMaps.size())});
    for (const ByteRange& r : comparison_.otherBytes)
        out.push_back({-1,
                       {},
                       QString("%1 bytes at 0x%2 (%3)")
                           .arg(r.to - r.from)
                           .arg(QString::number(r.from, 16).toUpper())
                           .arg(r.header ? "cartridge header" : "code or other data")});
    return out;
}

std::vector<QPoint> CompareService::outlinedBlocks(int level) const {
    std::vector<QPoint> out;
    if (!active_ || !showChanges_) return out;
    if (const LevelChanges* l = comparison_.level(level))
        for (const CellChange& c : l->cells)
            out.emplace_back(c.x, c.y);
    return out;
}
