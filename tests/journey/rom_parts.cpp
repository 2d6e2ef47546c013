/*
 * Loads a ROM through a workspace into plain comparable parts, and explains the first way a built
 * file departs from the edits made on its input. readParts fills one RomParts for each file;
 * compareBuild takes three of them, checks the parts first and then the whole image byte by byte.
 * The part checks come first because they give readable messages and because a failed load leaves
 * the later lists empty. The byte check asks rewritable which offsets may differ, worked out from
 * the input's own layout.
 */
#include "journey/rom_parts.h"

#include "core/number_text.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"
#include "workspace/workspace.h"

#include <algorithm>

SpriteKey keyOf(const Sprite_Entry& s) {
    return {s.type(), s.X, s.Y};
}

// Splits the type into a row and a column of eight, so type 21 becomes row 2, column 5. Fields
// other than these four keep their defaults.
Sprite_Entry entryOf(const SpriteKey& k) {
    Sprite_Entry s;
    s.Type_Row = uint8_t(std::get<0>(k) / 8);
    s.Type_Column = uint8_t(std::get<0>(k) % 8);
    s.X = int16_t(std::get<1>(k));
    s.Y = int16_t(std::get<2>(k));
    return s;
}

// X is H + 1, so the limit of 512 admits H up to 511.
bool storable(const Sprite_Entry& s) {
    return s.X <= 512 && encodeSprite(s)[0] != 0xFF;
}

Bytes RomParts::blocks(int level) const {
    const int64_t at = blockAt[size_t(level)];
    // A level without a known offset, or whose block would run past the end of the file, gives an
    // empty result. A block that ends exactly at the end still counts.
    if (at < 0 || at + BlockDataBytes > int64_t(image.size())) return {};
    return Bytes(image.begin() + at, image.begin() + at + BlockDataBytes);
}

int64_t RomParts::spriteTableBytes() const {
    int64_t n = 0;
    // Each level costs its end byte even without sprites: lists of 2 and 0 sprites take 7 + 1 = 8
    // bytes.
    for (const SpriteSet& s : sprites)
        n += 3 * int64_t(s.size()) + 1;
    return n;
}

RomParts readParts(workspace::Workspace& e, const QString& path) {
    RomParts p;
    e.romOpener.writeAutoload = false;
    e.romOpener.load(path);
    if (!e.document.game.loaded()) return p;
    // A plain load reads only some of the maps, so this has to come before Map_Data is copied
    // below.
    e.build.decompressAllLevels();
    const Game& g = e.document.game;
    p.game = g.Game_Name;
    p.image = g.Rom_Image;
    for (int n = 0; n < tableLevelCount(g); ++n) {
        const Level_Info& l = g.Levels[size_t(n)];
        p.maps.push_back(l.Map_Data);
        SpriteSet set;
        // Testing k + 2 leaves out a tail shorter than a record and avoids underflow on an empty
        // list: 7 bytes give records at 0 and 3 only.
        for (size_t k = 0; k + 2 < l.Sprite_Data.size(); k += 3) {
            const Sprite_Entry s =
                decodeSprite(l.Sprite_Data[k], l.Sprite_Data[k + 1], l.Sprite_Data[k + 2]);
            set.insert({s.type(), s.X, s.Y});
        }
        p.sprites.push_back(std::move(set));
        p.borders.push_back(l.Border_Data);
        p.bank.push_back(l.Map_Bank);
        p.sub.push_back(l.Sub_Bank);
        p.blockAt.push_back(blockDataOffset(g, n));
        p.bankMaps.push_back(Map_Address(g, l.Map_Bank, 0));
    }
    p.credits = g.isTumbo() ? e.creditsEditor.currentRows() : Bytes();
    const QString room = e.config.getText("Max", "Sprites");
    p.spriteRoom = room.isEmpty() ? 0 : int64_t(readNumber(room));
    return p;
}

namespace {

// The ranges a build may rewrite although their bytes were not edited.
struct Ranges {
    std::vector<std::pair<int64_t, int64_t>> list; // [from, to)
    void add(int64_t from, int64_t to) { list.emplace_back(from, to); }
    bool has(int64_t at) const {
        return std::any_of(list.begin(), list.end(),
                           [at](const auto& r) { return r.first <= at && at < r.second; });
    }
};

// Offsets come from the input, so want must hold at least as many levels as in.
Ranges rewritable(const RomParts& in, const RomParts& want, bool spritesTouched) {
    Ranges r;
    r.add(0x134, 0x150); // title, version, checksums
    for (int n = 0; n < in.levels(); ++n) {
        const int64_t bank = in.bank[size_t(n)];
        if (want.maps[size_t(n)] != in.maps[size_t(n)]) {
            // The maps of a bank follow each other: an edited map moves the rest.
            r.add(in.bankMaps[size_t(n)], bank * Bank_Size + Bank_Size);
        }
        if (want.borders[size_t(n)] != in.borders[size_t(n)]) {
            // Border tables are 48 bytes each, after four bytes at the start of the bank: sub 2
            // covers bytes 100 to 147 of its bank.
            const int64_t at = bank * Bank_Size + 4 + 48 * int64_t(in.sub[size_t(n)]);
            r.add(at, at + 48);
        }
    }
    // The flag opens the table even when the lists end up equal, since a rebuild may store the
    // same sprites in another order.
    if (spritesTouched || want.sprites != in.sprites)
        r.add(Sprite_Table, Sprite_Table + std::max<int64_t>(in.spriteRoom, 1));
    if (want.credits != in.credits)
        r.add(PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlock + PatchPlaces::CreditsBlockSize);
    return r;
}

QString hex(int64_t v) {
    return "0x" + QString::number(v, 16).toUpper();
}

} // namespace

QString compareBuild(const RomParts& in, const RomParts& want, const RomParts& got,
                     bool spritesTouched) {
    // A file that did not load has an empty game name and stops here, before its lists are
    // indexed.
    if (got.game != want.game) return "the build does not load as " + want.game;
    if (got.levels() != want.levels())
        return QString("%1 levels, not %2").arg(got.levels()).arg(want.levels());
    for (int n = 0; n < want.levels(); ++n) {
        const size_t i = size_t(n);
        if (got.maps[i] != want.maps[i]) {
            size_t k = 0;
            while (got.maps[i][k] == want.maps[i][k])
                ++k;
            // Cells run in rows of 256, so index 515 is cell (3, 2).
            return QString("level %1: map cell (%2, %3) is %4, edited %5")
                .arg(n)
                .arg(k % 256)
                .arg(k / 256)
                .arg(got.maps[i][k])
                .arg(want.maps[i][k]);
        }
        if (got.sprites[i] != want.sprites[i])
            return QString("level %1: %2 sprites, edited %3 (or the same number, other sprites)")
                .arg(n)
                .arg(got.sprites[i].size())
                .arg(want.sprites[i].size());
        if (got.borders[i] != want.borders[i]) return QString("level %1: borders").arg(n);
        if (got.blocks(n) != want.blocks(n)) return QString("level %1: block data").arg(n);
    }
    if (got.credits != want.credits)
        return QString("credits: %1 content bytes, edited %2")
            .arg(got.credits.size())
            .arg(want.credits.size());
    if (got.image.size() != in.image.size()) return "the file changed its size";
    const Ranges free = rewritable(in, want, spritesTouched);
    for (size_t k = 0; k < got.image.size(); ++k) {
        // A byte the edits wrote must arrive exactly, even inside a rewritable range. Where input
        // and expectation both hold 10, a built 12 passes only inside such a range.
        if (want.image[k] != in.image[k]) {
            if (got.image[k] != want.image[k])
                return QString("byte %1 is %2, edited %3")
                    .arg(hex(int64_t(k)))
                    .arg(got.image[k])
                    .arg(want.image[k]);
        } else if (got.image[k] != in.image[k] && !free.has(int64_t(k))) {
            return QString("byte %1 changed from %2 to %3 though nothing edited it")
                .arg(hex(int64_t(k)))
                .arg(in.image[k])
                .arg(got.image[k]);
        }
    }
    return {};
}
