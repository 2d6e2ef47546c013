#pragma once
// The ROM as loaded, kept to tell which parts of the work differ from it:
// levels (map, blocks, sprites, borders), the credits, the tile maps and
// the tile pixels.
#include "core/bytes.h"
#include "patchfile/rom_bytes_section.h"
#include "rom/game.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>

class Document;
struct WorkSite;

// Every part of one level as a patch file carries it.
struct LevelParts {
    Bytes map, borders, sprites, blocks;
    bool operator==(const LevelParts&) const = default;
};

// Which parts differ from the ROM as loaded.
struct ChangeSummary {
    std::set<int> levels; // 0-based level indexes
    bool map = false, blocks = false, sprites = false, borders = false;
    bool credits = false, tileMaps = false, tilePixels = false;
    std::map<int, QStringList> levelParts; // per level: "map", "blocks", "sprites", "borders"

    bool empty() const { return levels.empty() && !credits && !tileMaps && !tilePixels; }
    // "Level 4 (map), level 7 (sprites); credits; tile maps; tile pixels",
    // or "" when empty. Levels are numbered as the level list shows them.
    QString text() const;
};

// The work that differs from the ROM as loaded, part by part.
struct ChangedWork {
    std::map<int, LevelParts> levels;
    bool credits = false;
    Bytes creditsRows;
    RomBytes romBytes; // tile-map and tile-pixel bytes that differ
    ChangeSummary summary;
};

class EditBaseline {
public:
    // Keeps the game as just loaded; parts read lazily later are read from this copy.
    void take(const Game& game);
    void clear();
    bool valid() const { return base_.loaded(); }
    const Bytes& image() const { return base_.Rom_Image; }
    const QString& romPath() const { return base_.romPath; }
    QByteArray imageHash() const; // SHA-256 of the image as loaded

    // Level n's parts as the ROM holds them (empty where the ROM has none).
    LevelParts parts(int n);
    // The credits block as loaded; empty when the ROM has none.
    Bytes creditsBlock() const;

    // Compares the document's work with the ROM as loaded; the current level's
    // working sprite list counts as it stands, and so do the credits rows.
    // isTileByte tells the written ROM bytes that are tile pixels from the
    // tile maps' (without it every one counts as a tile map's).
    ChangedWork changes(const Document& doc, const Bytes& creditsRows,
                        const std::function<bool(int64_t)>& isTileByte = {});
    ChangedWork changes(const WorkSite& site);

private:
    Bytes map(int n);
    Game base_;
    std::map<int, LevelParts> cache_;
};
