/*
 * Keeps a thumbnail, a sprite count and a bank figure for the levels of the table, and arranges
 * the levels as tiles grouped by zone. Nothing is drawn until ensureDrawn; from then on document
 * and view signals mark levels and banks as out of date, and a one-shot timer lets flush redraw
 * them together. Pictures and figures are indexed by level number, while tiles have indexes of
 * their own, as one level can stand in several zones. Choosing a tile goes through the level
 * chooser, so both lists follow. A reset or unloaded document drops everything until the next
 * ensureDrawn.
 */
#include "level/level_overview.h"

#include "core/run_error.h"
#include "doc/document.h"
#include "level/level_chooser.h"
#include "level/level_view.h"
#include "level/thumbnail_drawer.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"

#include <algorithm>

namespace {
constexpr int RedrawDelayMs = 200; // a stroke's signals come in well under this
} // namespace

LevelOverview::LevelOverview(Document& document, Config& config, Options& options,
                             LevelChooser& chooser, const LevelView& view, QObject* parent)
    : QObject(parent), doc_(document), config_(config), options_(options), chooser_(chooser),
      view_(view) {
    // Not restarted by every signal: a long drag still shows within a second.
    later_.setSingleShot(true);
    later_.setInterval(RedrawDelayMs);
    connect(&later_, &QTimer::timeout, this, &LevelOverview::flush);
    connectDocument();
}

LevelOverview::~LevelOverview() = default;

void LevelOverview::connectDocument() {
    Document& d = doc_;
    auto level = [this](int n) { markLevel(n); };
    connect(&d, &Document::mapCellsChanged, this, level);
    connect(&d, &Document::mapCellsRestored, this, level);
    connect(&d, &Document::mapDataChanged, this, level);
    connect(&d, &Document::bordersChanged, this, level);
    connect(&d, &Document::spritesChanged, this, level);
    connect(&d, &Document::spriteTypeChanged, this, level);
    connect(&d, &Document::levelPartStored, this, level);
    connect(&d, &Document::blockDataChanged, this, [this](int n) {
        markLevel(n);
        // This signal names only the edited level, so the levels using the same block bytes are
        // looked up here. The search is skipped before the first drawing, when marks would be
        // dropped anyway.
        if (drawn_) markLevels(levelsSharingBlocks(doc_.game, n));
    });
    // These signals bring the list of sharing levels with them, so no search is needed.
    auto withShared = [this](int n, const std::vector<int>& shared) {
        markLevel(n);
        markLevels(shared);
    };
    connect(&d, &Document::blockTilesRestored, this,
            [withShared](int n, const std::vector<uint16_t>&, const std::vector<int>& shared) {
                withShared(n, shared);
            });
    connect(&d, &Document::blockDataReplaced, this, withShared);
    connect(&d, &Document::levelPartsReplaced, this, &LevelOverview::markLevels);
    // A gesture that changed the working data before its step was pushed
    // (a sprite placed, a border flipped) is announced by the step alone.
    connect(&d.undo, &QUndoStack::indexChanged, this, [this] { markLevel(doc_.game.CL); });
    // The view composed again: an option or a swatch may have changed how
    // every level looks, or a gesture changed the current one.
    connect(&view_, &LevelView::viewComposed, this, [this] {
        if (!drawn_) return;
        // Inserted directly rather than through markLevel: a new look changes no map bytes, so no
        // bank needs measuring again. The markLevel call below starts the timer for a current
        // level within the table.
        if (drawingChanged())
            for (int n = 0; n < int(pictures_.size()); ++n)
                dirty_.insert(n);
        markLevel(doc_.game.CL);
    });
    connect(&d, &Document::reset, this, &LevelOverview::forget);
    connect(&d, &Document::unloaded, this, &LevelOverview::forget);
}

// Never negative, because the count becomes the size of the per-level vectors.
int LevelOverview::tableLevels() const {
    return doc_.game.loaded() ? std::max(0, tableLevelCount(doc_.game)) : 0;
}

// Marks are dropped before the first drawing, since ensureDrawn draws every level anyway. A
// running timer is left alone: signals at 0, 50 and 150 ms are all drawn by one flush at about 200
// ms.
void LevelOverview::markLevel(int level) {
    if (!drawn_ || level < 0 || level >= int(pictures_.size())) return;
    dirty_.insert(level);
    markBankOf(level);
    if (!later_.isActive()) later_.start();
}

void LevelOverview::markLevels(const std::vector<int>& levels) {
    for (int n : levels)
        markLevel(n);
}

// Kept apart from the dirty levels because a bank's figure is shared: a change in one level's map
// alters it for the others in that bank.
void LevelOverview::markBankOf(int level) {
    if (doc_.game.validLevel(level)) dirtyBanks_.insert(doc_.game.Levels[size_t(level)].Map_Bank);
}

// Another ROM (or none): nothing is drawn until the overview is asked for again.
void LevelOverview::forget() {
    later_.stop();
    drawn_ = false;
    drawer_.reset();
    tiles_.clear();
    groups_.clear();
    pictures_.clear();
    sprites_.clear();
    meters_.clear();
    dirty_.clear();
    dirtyBanks_.clear();
    notes_.clear();
    emit overviewChanged();
}

// Clamped before the comparison, so asking for 20 at zoom 16 redraws nothing. Before the first
// drawing the value is only stored, for ensureDrawn to use. Afterwards the pictures are redrawn at
// once, without the timer; the bank figures do not depend on the zoom and stay.
void LevelOverview::setZoom(int zoom) {
    zoom = std::clamp(zoom, 1, 16);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    if (!drawn_) return;
    std::set<int> all;
    for (int n = 0; n < int(pictures_.size()); ++n)
        all.insert(n);
    redrawLevels(all);
    emit overviewChanged();
}

// Does nothing when already drawn, so it can be called whenever the overview is shown.
void LevelOverview::ensureDrawn() {
    if (drawn_ || !doc_.game.loaded()) return;
    if (!drawer_) drawer_ = std::make_unique<ThumbnailDrawer>(doc_, config_);
    const int count = tableLevels();
    // The vectors must have their size first: collectTiles and redrawLevels take the range of
    // valid levels from pictures_, measureBanks from meters_.
    pictures_.assign(size_t(count), QImage());
    sprites_.assign(size_t(count), -1);
    meters_.assign(size_t(count), BankMeter{});
    collectTiles();
    std::set<int> all, banks;
    for (int n = 0; n < count; ++n) {
        all.insert(n);
        if (doc_.game.validLevel(n)) banks.insert(doc_.game.Levels[size_t(n)].Map_Bank);
    }
    redrawLevels(all);
    measureBanks(banks);
    // Set last, so signals raised during the first drawing mark nothing.
    drawn_ = true;
    emit overviewChanged();
}

void LevelOverview::flush() {
    later_.stop();
    if (!drawn_ || !pending()) return;
    // Both sets are emptied before drawing, so a mark made meanwhile is kept for the next flush
    // instead of being cleared with this one.
    const std::set<int> levels = std::exchange(dirty_, {});
    const std::set<int> banks = std::exchange(dirtyBanks_, {});
    redrawLevels(levels);
    measureBanks(banks);
    // Levels that were not redrawn but share a measured bank are announced too, as their labels
    // show the new figure. Signals go out only after all pictures and meters are up to date.
    std::set<int> changed = levels;
    for (int n = 0; n < int(meters_.size()); ++n)
        if (doc_.game.validLevel(n) && banks.count(doc_.game.Levels[size_t(n)].Map_Bank))
            changed.insert(n);
    for (int n : changed)
        emit thumbnailChanged(n);
}

// Compares with what redrawLevels last recorded. A further option that affects the thumbnails has
// to be added here, or changing it marks only the current level.
bool LevelOverview::drawingChanged() const {
    const Options& a = options_;
    const Options& b = drawnWith_;
    return a.displaySprites != b.displaySprites || a.borders != b.borders ||
           a.smartHidden != b.smartHidden || a.typeGuess != b.typeGuess ||
           a.useBlockData != b.useBlockData || a.useTileSet != b.useTileSet ||
           view_.gfx.palette1 != drawnSwatches_ || view_.palette() != drawnPalette_;
}

void LevelOverview::redrawLevels(const std::set<int>& levels) {
    if (levels.empty()) return;
    // Recorded for drawingChanged, and handed to the drawer before the first draw so that the
    // whole batch uses the same options and colours.
    drawnWith_ = options_;
    drawnSwatches_ = view_.gfx.palette1;
    drawnPalette_ = view_.palette();
    drawer_->follow(options_, view_.gfx.palette1, view_.palette());
    for (int n : levels) {
        if (n < 0 || n >= int(pictures_.size())) continue;
        pictures_[size_t(n)] = drawer_->draw(n, zoom_);
        sprites_[size_t(n)] = drawer_->spriteCount(n);
    }
}

// One measurement a bank: every level of it shows the same figure.
void LevelOverview::measureBanks(const std::set<int>& banks) {
    for (int bank : banks) {
        // Measured through the first valid level found in the bank, then copied to the rest: with
        // levels 4, 7 and 9 in one bank, only level 4 is measured.
        std::optional<BankMeter> meter;
        for (int n = 0; n < int(meters_.size()); ++n) {
            if (!doc_.game.validLevel(n) || doc_.game.Levels[size_t(n)].Map_Bank != bank) continue;
            if (!meter) meter = measureBank(doc_.game, config_, n);
            meters_[size_t(n)] = *meter;
        }
    }
}

// The zones' level lists in their order, then the levels none of them lists.
void LevelOverview::collectTiles() {
    tiles_.clear();
    groups_.clear();
    // Marks the levels that got a tile from some zone; whatever stays false goes to the last
    // group.
    std::vector<bool> listed(pictures_.size(), false);
    for (int z = 0; z < chooser_.lists.zoneNames.size(); ++z) {
        OverviewGroup group{chooser_.lists.zoneNames[z], {}};
        QList<ZoneEntry> entries;
        try {
            entries = chooser_.zoneEntries(z);
        } catch (const RunError& e) {
            // Its levels show with those no zone lists; the level list says the same.
            doc_.log.Error_Handler("LevelOverview", e.desc(), e.number());
            continue;
        }
        for (int e = 0; e < entries.size(); ++e) {
            const int level = entries[e].level;
            if (level < 0 || level >= int(listed.size()) || !doc_.game.validLevel(level))
                continue; // a submap, or a number that names no level
            listed[size_t(level)] = true;
            // Groups hold indexes into tiles_, not level numbers, so the index is taken just
            // before the tile is appended. A level listed by two zones gets two tiles, each with
            // its own zone and entry.
            group.tiles.push_back(int(tiles_.size()));
            tiles_.push_back({level, z, e, entries[e].text});
        }
        // Zones without a usable entry get no group. Tiles keep z, the position in zoneNames, so a
        // left-out group does not shift the zone that choose() passes on.
        if (!group.tiles.empty()) groups_.push_back(std::move(group));
    }
    OverviewGroup rest{"Levels no zone lists", {}};
    for (int n = 0; n < int(listed.size()); ++n) {
        if (listed[size_t(n)] || !doc_.game.validLevel(n)) continue;
        rest.tiles.push_back(int(tiles_.size()));
        // Zone -1 marks a tile with no list entry behind it; choose() refuses it.
        tiles_.push_back({n, -1, -1, QString()});
    }
    if (!rest.tiles.empty()) groups_.push_back(std::move(rest));
}

QImage LevelOverview::thumbnail(int level) const {
    return level >= 0 && level < int(pictures_.size()) ? pictures_[size_t(level)] : QImage();
}

// Sprite counts and meters have the same length, so one range check serves both.
OverviewFigures LevelOverview::figures(int level) const {
    if (level < 0 || level >= int(meters_.size())) return {};
    return {sprites_[size_t(level)], meters_[size_t(level)]};
}

// Two or three lines. Level 12 named "Beach" with 3 sprites, in bank 8 using 900 of 16384 bytes,
// gives "12  Beach", "Bank 8: 900 bytes of 16384" and "3 sprites". A negative sprite count means
// none is known and leaves the last line out.
QStringList LevelOverview::labelLines(int tile) const {
    if (tile < 0 || tile >= int(tiles_.size())) return {};
    const OverviewTile& t = tiles_[size_t(tile)];
    const OverviewFigures f = figures(t.level);
    QStringList lines;
    lines << (t.entryText.isEmpty() ? QString("Level %1").arg(t.level)
                                    : QString("%1  %2").arg(t.level).arg(t.entryText));
    // The bank meter's own figure: the bytes the bank's maps take now.
    QString bank = f.bank.valid ? QString("Bank %1: %2 bytes").arg(f.bank.bank).arg(f.bank.used)
                                : QString("Bank: cannot measure");
    if (f.bank.valid && f.bank.capacity > 0) bank += QString(" of %1").arg(f.bank.capacity);
    lines << bank;
    if (f.sprites >= 0)
        lines << (f.sprites == 1 ? QString("1 sprite") : QString("%1 sprites").arg(f.sprites));
    return lines;
}

// A level can have several tiles, so the one matching the chosen zone and entry is looked for
// first. Failing that, the first tile of the current level is taken, and -1 when it has none.
int LevelOverview::currentTile() const {
    const ZoneLists& z = chooser_.lists;
    for (int i = 0; i < int(tiles_.size()); ++i)
        if (tiles_[size_t(i)].level == doc_.game.CL && tiles_[size_t(i)].zone == z.zoneIndex &&
            tiles_[size_t(i)].entry == z.entryIndex)
            return i;
    for (int i = 0; i < int(tiles_.size()); ++i)
        if (tiles_[size_t(i)].level == doc_.game.CL) return i;
    return -1;
}

bool LevelOverview::choose(int tile) {
    if (tile < 0 || tile >= int(tiles_.size()) || tiles_[size_t(tile)].zone < 0) return false;
    const OverviewTile& t = tiles_[size_t(tile)];
    ZoneLists& lists = chooser_.lists;
    if (lists.levelListLocked) return false; // a level is loading
    if (lists.zoneIndex != t.zone) chooser_.chooseZone(t.zone);
    // The zone is compared again after chooseZone: had it not changed, the entry number would
    // point into another zone's list. The entry is skipped when it is already chosen and its level
    // is the current one, which avoids a second load.
    if (lists.zoneIndex == t.zone && (lists.entryIndex != t.entry || doc_.game.CL != t.level))
        chooser_.chooseLevelEntry(t.entry);
    emit chooser_.levelListChanged(); // the level list shows the entry chosen here
    return true;
}

void LevelOverview::setLevelNote(int level, const QString& note) {
    // For an empty note the removal itself happens inside this condition. Either way, setting what
    // is already there returns without a signal.
    if (note.isEmpty() ? !notes_.remove(level) : notes_.value(level) == note) return;
    if (!note.isEmpty()) notes_.insert(level, note);
    emit notesChanged();
}

void LevelOverview::clearNotes() {
    if (notes_.isEmpty()) return;
    notes_.clear();
    emit notesChanged();
}
