#pragma once
// A user's session on one ROM, driven through the editor object the way the
// window drives it: random gestures on random levels, undo and redo, imports
// of patch files, and an expected model of every edit kept beside it.
#include "journey/rom_parts.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <random>

class Editor;
class WorkKeeper;

class Journey {
public:
    // `editor` may hold another ROM with edits of its own; opening this one
    // drops them, as the window does after its question.
    Journey(Editor& editor, std::mt19937& rng, const QString& romPath, const QString& workDir,
            std::function<std::unique_ptr<Editor>()> freshEditor);
    ~Journey();

    bool opened() const { return !input_.game.isEmpty(); }
    // Runs `steps` random gestures; stops at the first disagreement.
    void run(int steps);
    // Builds into `out` (sometimes with IPS and BPS patches beside it),
    // reloads it with a fresh editor and compares. Before the build the
    // recovery journal of the work may be restored into a fresh editor and
    // built too: it must hold the same work.
    void buildAndCheck(const QString& out);

    const QString& failure() const { return failure_; }
    // The gestures so far, one per line, for the report of a failure.
    QString trace() const { return trace_.join("\n"); }

private:
    // Gestures; each works out the model it expects and hands it to expect().
    void switchLevel();
    void penStroke();
    void boxFill();
    void lineFill();
    void historyBrush();
    void paintBlockTiles();
    void spriteGesture();
    void retypeSprite();
    void toggleBorder();
    void editCreditsText(bool last);
    void paintCredits();
    void paintTileMap();
    void importPatchFile();
    void exportLevel();
    void importExport();
    void tiledTrip();
    void tiledRefused();
    // journey_clip.cpp: the select tool's copy, paste (often on another
    // level than the copy's) and flood fill.
    void copyCells();
    void pasteCells();
    void floodFill();
    bool refusedForItsBank(int logLines) const;
    bool exportForTiled(int level, const QString& dir, QByteArray& tmx);
    QString throughTiled(const QString& tmx);
    void undoOrRedo(bool undo);
    void checkPatches(const QString& out, const QString& ips, const QString& bps);
    void checkJournal(const QString& out);
    void checkLevelThroughCli(const QString& out);

    // Runs a gesture that should make one undo step and leave `expected`.
    void expect(const QString& what, const RomParts& expected, bool spritesTouched = false);
    void checkState(const QString& what);
    void checkWorkingSprites(const QString& what);
    static QString errorsOf(const Editor& e);
    static QString blockDifference(const Bytes& held, const Bytes& want);
    void pickBlock(int block);
    bool fail(const QString& why);

    int level() const;
    QPointF cellCentre(int x, int y) const;
    int random(int n) { return int(rng_() % unsigned(n)); }
    bool hasSprites() const;

    Editor& e_;
    std::mt19937& rng_;
    QString romPath_, dir_;
    std::unique_ptr<WorkKeeper> keeper_;
    std::function<std::unique_ptr<Editor>()> fresh_;
    RomParts input_, model_;
    bool spritesTouched_ = false;
    int idx0_ = 0; // the undo index before the running gesture
    // model after each undo index, so undo and redo know what to expect
    std::vector<std::pair<RomParts, bool>> history_;
    struct Export {
        QString path;
        int level;
        RomParts parts;
    };
    std::vector<Export> exports_;
    int fileCount_ = 0;
    bool tileMapsShown_ = false;
    struct Clip {
        int width = 0, height = 0;
        Bytes cells; // as the model held them when copied
        QByteArray mime;
        QString text;
        std::vector<SpriteKey> sprites; // type, then half blocks from the corner as placed
    } clip_;
    QString failure_;
    QStringList trace_;
};
