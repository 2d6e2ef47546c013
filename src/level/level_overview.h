#pragma once
// The level overview: a thumbnail of every level of the level table, grouped
// by zone in the order of the level lists, each with its label figures and a
// note other features may set ("12 found", "changed"). Nothing is drawn until
// the overview is first asked for; after that an edited level's thumbnail is
// drawn again from the document's change signals, a stroke's many signals
// gathered into one redraw a little later.
#include "core/options.h"
#include "gfx/tile_draw.h"
#include "rom/bank_meter.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <set>
#include <vector>

class Config;
class Document;
class LevelChooser;
class LevelView;
class ThumbnailDrawer;

// One place of a level in the overview: the level lists name a level once per
// entry, so a level listed twice shows twice.
struct OverviewTile {
    int level = -1;
    int zone = -1;  // zone list position, -1 for a level no zone lists
    int entry = -1; // position in that zone's level list
    QString entryText;
};

struct OverviewGroup {
    QString name;
    std::vector<int> tiles; // indices into tiles()
};

// What a level's label shows.
struct OverviewFigures {
    int sprites = -1; // -1: the game has no sprites
    BankMeter bank;
};

class LevelOverview : public QObject {
    Q_OBJECT
public:
    LevelOverview(Document& document, Config& config, Options& options, LevelChooser& chooser,
                  const LevelView& view, QObject* parent = nullptr);
    ~LevelOverview() override;

    // View pixels per map block of the thumbnails (1 to 16); a change draws
    // them again when they were drawn.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);

    // Draws everything the first time it is asked for, then only what changed.
    void ensureDrawn();
    bool drawn() const { return drawn_; }
    // Draws now what is waiting for the timer.
    void flush();
    bool pending() const { return !dirty_.empty() || !dirtyBanks_.empty(); }

    const std::vector<OverviewTile>& tiles() const { return tiles_; }
    const std::vector<OverviewGroup>& groups() const { return groups_; }
    // Level `level`'s thumbnail (null when it could not be drawn).
    QImage thumbnail(int level) const;
    OverviewFigures figures(int level) const;
    // The label of a tile, line by line: index and entry, bank, sprites.
    QStringList labelLines(int tile) const;
    // The tile of the current level in its zone list, -1 when none.
    int currentTile() const;

    // Chooses the tile's level through the zone and level lists, as the
    // user choosing its entry there does. False for a level no zone lists.
    bool choose(int tile);

    // ---- notes other features put on a level ---------------------------------
    void setLevelNote(int level, const QString& note); // an empty note removes it
    void clearNotes();
    QString levelNote(int level) const { return notes_.value(level); }

    // All groups in one picture with their labels (the command line's sheet).
    QImage sheet() const;

signals:
    void overviewChanged();           // tiles, groups and pictures all anew
    void thumbnailChanged(int level); // one level's picture or label figures
    void notesChanged();

private:
    void connectDocument();
    void collectTiles();
    void redrawLevels(const std::set<int>& levels);
    void measureBanks(const std::set<int>& banks);
    void markLevel(int level);
    void markLevels(const std::vector<int>& levels);
    void markBankOf(int level);
    void forget();
    int tableLevels() const;
    // Whether the options or swatches the thumbnails were drawn with changed.
    bool drawingChanged() const;

    Document& doc_;
    Config& config_;
    Options& options_;
    LevelChooser& chooser_;
    const LevelView& view_;
    std::unique_ptr<ThumbnailDrawer> drawer_; // made on the first drawing
    int zoom_ = 1;
    bool drawn_ = false;
    std::vector<OverviewTile> tiles_;
    std::vector<OverviewGroup> groups_;
    std::vector<QImage> pictures_;     // by level
    std::vector<int> sprites_;         // by level
    std::vector<BankMeter> meters_;    // by level
    std::set<int> dirty_, dirtyBanks_; // waiting for the timer
    Options drawnWith_;                // the options of the last drawing
    Palette4 drawnSwatches_{}, drawnPalette_{};
    QHash<int, QString> notes_;
    QTimer later_;
};
