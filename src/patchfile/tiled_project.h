#pragma once
// The whole game as one Tiled project: every level a map, laid out in a
// .world one row per zone, tilesets shared by the levels that share their
// graphics, and a .tiled-project naming the sprite types and border bits.
// Several maps, or a whole world, come back as one undo step.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class LevelChooser;
class Transfer;

class TiledProject {
public:
    enum class Format { Tmx, Json };

    TiledProject(Transfer& transfer, LevelChooser& chooser);

    // Writes the project into dir; an unchanged game writes the same bytes
    // again. False when anything could not be written (the log says why).
    bool exportGame(const QString& dir, Format format = Format::Tmx);

    // Level n's map alone into a folder a TMX export wrote, the same bytes
    // the whole-game export writes for it, with any tileset it needs that is
    // not there yet. False when it could not be written (the log says why).
    bool writeLevel(const QString& dir, int level);

    // Told of every whole-game TMX export once all of it is written.
    using TmxExported = std::function<void(const QString& dir, const QList<int>& levels)>;
    void setTmxExported(TmxExported told) { tmxExported_ = std::move(told); }

    // Maps, .world files (all their maps) and folders (the one .world in
    // each). Nothing is taken when any map is refused; every problem is logged.
    bool importFiles(const QStringList& paths);

    // The levels row by row as the world lays them out: each zone's in its
    // list's order, then any level no zone lists.
    QList<QList<int>> levelRows();

    static QString mapFileName(int level, Format format);
    static inline const QString WorldFile = QStringLiteral("game.world");
    static inline const QString ProjectFile = QStringLiteral("game.tiled-project");

private:
    QStringList mapsOf(const QString& path, QStringList& problems);

    Transfer& transfer_;
    LevelChooser& chooser_;
    QStringList worlds_; // the .world files of the import under way
    TmxExported tmxExported_;
};
