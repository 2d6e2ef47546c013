#include "recovery/edit_baseline.h"

#include "codec/credits_codec.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "recovery/work_keeper_host.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"

#include <QCryptographicHash>
#include <QStringList>

QString ChangeSummary::text() const {
    // A status line has room for a few levels; the rest are counted.
    constexpr int NamedLevels = 4;
    QStringList out;
    QStringList named;
    for (const auto& [level, parts] : levelParts) {
        if (named.size() == NamedLevels) break;
        named << QString("%1 %2 (%3)")
                     .arg(named.isEmpty() ? "Level" : "level")
                     .arg(level)
                     .arg(parts.join(", "));
    }
    if (!named.isEmpty()) {
        QString levelsText = named.join(", ");
        const int more = int(levelParts.size()) - int(named.size());
        if (more > 0)
            levelsText += QString(" and %1 more %2").arg(more).arg(more == 1 ? "level" : "levels");
        out << levelsText;
    }
    if (credits) out << "credits";
    if (tileMaps) out << "tile maps";
    if (tilePixels) out << "tile pixels";
    return out.join("; ");
}

void EditBaseline::take(const Game& game) {
    base_ = game;
    cache_.clear();
}

void EditBaseline::clear() {
    base_ = Game();
    cache_.clear();
}

QByteArray EditBaseline::imageHash() const {
    return QCryptographicHash::hash(toQByteArray(base_.Rom_Image), QCryptographicHash::Sha256);
}

Bytes EditBaseline::map(int n) {
    Level_Info& l = base_.Levels[size_t(n)];
    if (l.Map_Data.empty()) Parse_Map(base_, Map_Address(base_, l.Map_Bank, l.Sub_Bank), n);
    return l.Map_Data;
}

LevelParts EditBaseline::parts(int n) {
    if (n < 0 || n >= int(base_.Levels.size())) return {};
    if (auto it = cache_.find(n); it != cache_.end()) return it->second;
    const Level_Info& l = base_.Levels[size_t(n)];
    LevelParts p;
    // A part the ROM does not hold reads as empty, as it does for the editor.
    try {
        p.map = map(n);
    } catch (const RunError&) {
    }
    p.borders = l.Border_Data;
    p.sprites = l.Sprite_Data;
    if (p.sprites.empty() && base_.hasHeaders()) {
        try {
            p.sprites = Read_Sprite_List(base_.Rom_Image, n);
        } catch (const RunError&) {
        }
    }
    const int64_t blocks = base_.hasHeaders()
                               ? PatchPlaces::BlockBase + 256 * int64_t(l.Block_Index)
                               : PatchPlaces::BlockBaseNoHeaders + 256 * int64_t(n);
    if (inRom(base_.Rom_Image, blocks, PatchPlaces::BlockDataMax))
        p.blocks = romSlice(base_.Rom_Image, blocks, PatchPlaces::BlockDataMax, "Block data");
    return cache_[n] = p;
}

Bytes EditBaseline::creditsBlock() const {
    if (!base_.isTumbo() ||
        !inRom(base_.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize))
        return {};
    return romSlice(base_.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize,
                    "Credits");
}

namespace {

// A part the editor has not read yet (empty) is the ROM's own. Empty sprites
// mean "read from the ROM again" unless the list was stored empty.
LevelParts fillFromRom(LevelParts p, const LevelParts& rom, bool spritesStoredEmpty) {
    if (p.map.empty()) p.map = rom.map;
    if (p.blocks.empty()) p.blocks = rom.blocks;
    if (p.sprites.empty() && !spritesStoredEmpty) p.sprites = rom.sprites;
    return p;
}

LevelParts currentParts(const Document& doc, int n, const LevelParts& rom) {
    const Level_Info& l = doc.game.Levels[size_t(n)];
    LevelParts p{l.Map_Data, l.Border_Data, l.Sprite_Data, l.Block_Data};
    // Blocks not loaded are the ROM's bytes as the loaded levels sharing them
    // left them: the ROM's own would undo their edits when restored.
    const int64_t blocks = blockDataOffset(doc.game, n);
    if (p.blocks.empty() && !rom.blocks.empty() &&
        inRom(doc.game.Rom_Image, blocks, BlockDataBytes))
        p.blocks = sharedBlockBytes(doc.game, blocks);
    if (n == doc.game.CL && doc.sprites.sprites_Loaded) {
        // The working list, as storing it would leave it (without storing it).
        std::vector<Sprite_Entry> list = doc.sprites.Sprite_List;
        p.sprites = storeSpriteList(l.Sprite_Data, list);
        return fillFromRom(p, rom, true);
    }
    return fillFromRom(p, rom, doc.sprites.storedEmpty.count(n) > 0);
}

} // namespace

ChangedWork EditBaseline::changes(const WorkSite& site) {
    return changes(site.document, site.host.creditsRows(),
                   [&site](int64_t offset) { return site.host.isTileByte(offset); });
}

ChangedWork EditBaseline::changes(const Document& doc, const Bytes& creditsRows,
                                  const std::function<bool(int64_t)>& isTileByte) {
    ChangedWork work;
    if (!valid() || !doc.game.loaded()) return work;
    const int count = std::min<int>(tableLevelCount(doc.game), int(base_.Levels.size()));
    for (int n = 0; n < count; ++n) {
        const LevelParts rom = parts(n);
        const LevelParts now = currentParts(doc, n, rom);
        if (now == rom) continue;
        ChangeSummary& s = work.summary;
        s.levels.insert(n);
        QStringList& parts = s.levelParts[n];
        const auto part = [&parts](bool differs, bool& any, const char* name) {
            any |= differs;
            if (differs) parts << name;
        };
        part(now.map != rom.map, s.map, "map");
        part(now.blocks != rom.blocks, s.blocks, "blocks");
        part(now.sprites != rom.sprites, s.sprites, "sprites");
        part(now.borders != rom.borders, s.borders, "borders");
        work.levels[n] = now;
    }
    const Bytes& rows = creditsRows;
    // Blank rows after the last text are room in the block, not content.
    if (!rows.empty() &&
        creditsContentRows(rows) != creditsContentRows(expandCredits(creditsBlock()))) {
        work.credits = work.summary.credits = true;
        work.creditsRows = rows;
    }
    const Bytes& image = doc.game.Rom_Image;
    // Only bytes an edit on the undo stack wrote: a build rewrites others.
    for (int64_t offset : doc.romOffsetsWritten())
        if (inRom(image, offset) && inRom(base_.Rom_Image, offset) &&
            image[size_t(offset)] != base_.Rom_Image[size_t(offset)]) {
            work.romBytes[offset] = image[size_t(offset)];
            (isTileByte && isTileByte(offset) ? work.summary.tilePixels : work.summary.tileMaps) =
                true;
        }
    return work;
}
