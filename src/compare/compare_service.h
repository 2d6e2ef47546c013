#pragma once
// The window's comparison: the opened ROM file against another ROM or a
// patch applied to it in memory, the list of changes to jump to, and the
// changed cells of a level to outline over its map.
#include "compare/rom_compare.h"
#include "core/bytes.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class Config;
class Document;

class CompareService : public QObject {
    Q_OBJECT
public:
    CompareService(Document& document, Config& config, QObject* parent = nullptr);

    // The opened ROM with a .tpf patch file or a Tiled map imported and built,
    // in memory; nullopt with the reason in *why. The workspace answers it.
    using PatchFileBuild = std::function<std::optional<Bytes>(const QString& file, QString* why)>;
    void setPatchFileBuild(PatchFileBuild build) { patchFileBuild_ = std::move(build); }

    // Compares the opened ROM file with `path`: another ROM, or an IPS, BPS,
    // .tpf or Tiled patch applied to it. False, the reason logged, when the
    // other side cannot be read (the comparison before stays).
    bool compareWith(const QString& path);
    void clear();
    bool active() const { return active_; }
    const RomComparison& comparison() const { return comparison_; }
    const QString& otherName() const { return other_; }
    // The levels with any change, for views that mark them.
    std::set<int> changedLevels() const { return comparison_.changedLevels(); }

    // One line of the list of changes; level -1 for what no level holds.
    // A level's changed blocks are listed one by one, each with the first
    // cell of the level's map, as the work holds it now, that uses it.
    struct Entry {
        int level = -1;
        QPoint block;       // the map block to show
        bool placed = true; // false: the map has no place to show for it
        QString text;
        int changedBlock = -1; // the entry of a changed block: its number
    };
    std::vector<Entry> entries() const;
    // The entries of level n's changed blocks alone, as entries() lists them:
    // what follows the map's edits.
    std::vector<Entry> blockEntries(int level) const;

    // Whether the changed cells are outlined over the map ("Show Changes").
    bool showChanges() const { return showChanges_; }
    void setShowChanges(bool shown);
    // The map blocks to outline on level n: the changed cells and the cell
    // listed for each changed block; nothing while not shown.
    std::vector<QPoint> outlinedBlocks(int level) const;

signals:
    void comparisonChanged();
    void showChangesChanged(bool shown);

private:
    std::optional<Bytes> otherImage(const QString& path, const Bytes& rom, QString* why);
    void fail(const QString& path, const QString& why);
    // Per changed block of level l (by number), the first cell using it.
    std::map<int, std::optional<QPoint>> changedBlockUses(const LevelChanges& l,
                                                          bool* mapRead) const;
    void addBlockEntries(const LevelChanges& l, std::vector<Entry>& out) const;

    Document& doc_;
    Config& config_;
    PatchFileBuild patchFileBuild_;
    RomComparison comparison_;
    QString other_;
    bool active_ = false;
    bool showChanges_ = true;
};
