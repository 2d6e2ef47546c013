#include "level/level_view.h"

#include "doc/document.h"

#include <algorithm>

LevelView::LevelView(Document& document, Config& config, Options& options, const ZoneLists& zones,
                     LevelHost& host, QObject* parent)
    : QObject(parent), doc_(document), config_(config), options_(options), zones_(zones),
      host_(host), palette_(gfx.Tile_Palette) {
    connectRedraws();
}

bool LevelView::showsAnyOf(int level, const std::vector<int>& shared) const {
    const int cl = doc_.game.CL;
    return cl == level || std::find(shared.begin(), shared.end(), cl) != shared.end();
}

// What undo, redo and imports change of the current level is drawn again.
// Map cells written back are drawn by the editing layer, which also keeps
// the minimap's pending cells.
void LevelView::connectRedraws() {
    Document& doc = doc_;
    connect(
        &doc, &Document::blockTilesRestored, this,
        [this](int level, const std::vector<uint16_t>& offsets, const std::vector<int>& shared) {
            if (level == doc_.game.CL)
                for (uint16_t off : offsets)
                    showBlockTile(off);
            if (showsAnyOf(level, shared)) redrawBlockSet();
        });
    connect(&doc, &Document::blockDataReplaced, this,
            [this](int level, const std::vector<int>& shared) {
                if (showsAnyOf(level, shared)) redrawBlockSet();
            });
    connect(&doc, &Document::mapDataChanged, this, [this](int level) {
        if (doc_.game.CL == level) Load_Level(level, 0);
    });
    connect(&doc, &Document::bordersChanged, this, [this](int level) {
        if (doc_.game.CL != level) return;
        Draw_Borders(level);
        Compose_Map_View();
    });
    connect(&doc, &Document::spritesChanged, this, [this](int level) {
        if (doc_.game.CL != level) return;
        Draw_Sprites();
        Compose_Map_View();
    });
    // An import's levels: the current one is loaded again from its parts.
    connect(&doc, &Document::levelPartsReplaced, this, [this](const std::vector<int>&) {
        if (doc_.game.validLevel(doc_.game.CL)) Load_Level(doc_.game.CL, 1);
    });
}
