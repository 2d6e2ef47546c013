#pragma once
// Where the levels use a block, a tile, a sprite type or border bits, and the
// replacement of a block or a sprite type across levels. Searching reads the
// levels as the document holds them (maps not read yet are expanded from the
// ROM into a copy) and changes nothing; a replace writes through the
// document's writers as one undo step, or is refused before it writes.
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class Config;
class Document;
class LevelChooser;
class Prompts;

enum class FindKind { Block, Tile, Sprite, Border };

struct FindHit {
    FindKind kind = FindKind::Block;
    int level = -1;
    // Block and tile hits: the map cell. Sprite hits: H and V of the sprite
    // (half blocks). Border hits: the screen's column and row.
    int x = 0, y = 0;
    int screen = -1;   // border hits: 16 * row + column
    int block = -1;    // tile hits: the block in the cell that draws the tile
    int entry = -1;    // sprite hits: the sprite's place in its list, from 1
    QRect area;        // the map pixels the hit covers
    QString zoneEntry; // "zone name: entry text" of the first entry naming the level
};

struct FindResult {
    FindKind kind = FindKind::Block;
    int value = -1;
    std::vector<FindHit> hits; // by level, then in map order
    // Hits of each level of the table, by level number.
    std::vector<int> countsPerLevel;
    QStringList problems; // levels that could not be read, and why
};

struct ReplaceOutcome {
    bool replaced = false;
    int count = 0;   // cells or sprites changed
    int levels = 0;  // levels they lie in
    QString message; // the status note, or why nothing was replaced
};

class LevelSearch : public QObject {
    Q_OBJECT
public:
    // prompts: where the owner keeps the prompts in use (it may swap them).
    LevelSearch(Document& document, Config& config, LevelChooser& chooser, Prompts* const& prompts,
                QObject* parent = nullptr);

    // The largest value a search of `kind` takes: the last block of the
    // table, tile 255, sprite type 127, all four border bits.
    static int maxValue(FindKind kind);
    static QString kindName(FindKind kind);

    // Every place of every level of the table holding `value`. A border
    // search matches the screens with all the given bits set (0: the
    // screens without any border). The result is kept as last() until the
    // next search or another ROM (or none), which empties it.
    const FindResult& find(FindKind kind, int value);
    const FindResult& last() const { return last_; }
    // The work changed (an edit, an undo or a redo) after last() was found,
    // so its places may no longer hold the value. A search brings it up to date.
    bool outOfDate() const { return outOfDate_; }
    std::vector<int> countsPerLevel() const { return last_.countsPerLevel; }

    // Block `from` becomes `to` in every map cell of `levels` (empty: every
    // level of the table); sprite type `from` becomes `to` in their sprite
    // lists. One undo step; refused, changing nothing, when a map bank would
    // overflow or a retyped sprite could not be stored. Both are logged and
    // told, the count of a replace is logged.
    ReplaceOutcome replaceBlock(int from, int to, std::vector<int> levels = {});
    ReplaceOutcome replaceSpriteType(int from, int to, std::vector<int> levels = {});

signals:
    // last() changed: a search ran, or another ROM emptied it.
    void searched();
    // outOfDate() became true.
    void wentOutOfDate();
    void replaced(const ReplaceOutcome& outcome);

private:
    std::vector<int> chosenLevels(std::vector<int> levels) const;
    QStringList zoneEntryTexts() const;
    ReplaceOutcome refuse(const QString& text);
    ReplaceOutcome finish(ReplaceOutcome outcome, const QString& what, const QString& none);
    void forget();
    void workChanged();

    Document& doc_;
    Config& config_;
    LevelChooser& chooser_;
    Prompts* const& prompts_;
    FindResult last_;
    bool outOfDate_ = false;
};
