#pragma once
// Level > Edit in Tiled: the whole game goes to Tiled as a project (once a
// run, into a folder of the program's own or the one File > Export to Tiled
// wrote last), Tiled is started on the level's map, and every save of any
// map of the project comes back into its level as one undo step.
#include "core/bytes.h"
#include "tiledlink/tiled_program.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <optional>

class Config;
class Document;
class Prompts;
class TiledProject;
class Transfer;

class TiledLink : public QObject {
    Q_OBJECT
public:
    // Saves settle this long before the file is read: Tiled's save through a
    // temporary file and a rename sends several signals.
    static constexpr int SettleMs = 300;
    // A map larger than this is no level of ours.
    static constexpr qint64 MaxMapFile = 16 << 20;

    TiledLink(Document& document, Config& config, Transfer& transfer, TiledProject& project,
              Prompts*& prompts, QObject* parent = nullptr);

    // The first time a run: exports the game as a project (unless File >
    // Export to Tiled wrote one already) and watches every map of it. Then,
    // when the level shown changed here, writes its map anew, and starts
    // Tiled on it. False when there is nothing to export or Tiled could not
    // be started (failed() says why; the maps are watched all the same, so
    // they can be opened by hand).
    bool editLevel();

    // Where the link's own export goes: a folder for the ROM below the
    // program's state folder, unless another one was set.
    QString folder() const;
    // The project's folder; empty before the first Edit in Tiled or export.
    QString projectFolder() const { return projectDir_; }
    void setFolder(const QString& dir) { folder_ = dir; }
    void setStarter(TiledStarter starter) { starter_ = std::move(starter); }
    void setSettleMs(int ms) { settle_.setInterval(ms); }

    // The watched map of a level; empty when the level was not sent to Tiled.
    QString fileOf(int level) const;
    // Reads every watched map now, as the end of a save's settling does.
    void checkFiles();

signals:
    // What a save brought in (or why it was kept out), for the status bar.
    void arrived(const QString& text);
    // A save or a start that went wrong, with its reasons, for the message bar.
    void failed(const QString& text);

private:
    // What a map carries of a level (cells, sprites, screens), as the editor holds it.
    struct LevelCopy {
        Bytes map, sprites, borders;
        bool operator==(const LevelCopy&) const = default;
    };
    struct Link {
        QString path;
        QByteArray seen;     // the file's bytes as last exported or imported
        LevelCopy copy;      // the level as it was then
        Bytes blocks;        // its block data then, which the map's tileset draws
        bool broken = false; // the last save could not be imported: it is Tiled's work still
    };

    LevelCopy copyOf(int level);
    bool startProject();
    std::optional<QString> setAside(const QString& dir);
    void keepIfTheyDiffer(const QString& aside, const QString& dir);
    void exported(const QString& dir, const QList<int>& levels);
    bool writeLevel(int level, Link& link);
    bool exportFailed(const QString& what, qsizetype from);
    bool startTiled(int level, const QString& file);
    void watch(const QString& path);
    void checkFile(int level, Link& link);
    bool takeTiledsSide(int level, const Link& link);
    void importSave(int level, Link& link, const QByteArray& bytes);
    QString summary(const LevelCopy& before, const LevelCopy& after, const QString& name) const;
    // The errors logged from record `from` on, each without "<file>: ".
    QStringList problemsLoggedSince(qsizetype from, const QString& file = QString()) const;
    void forget();

    Document& document_;
    Config& config_;
    Transfer& transfer_;
    TiledProject& project_;
    Prompts*& prompts_;
    TiledStarter starter_ = startTiledProcess;
    QString folder_;
    QString projectDir_;   // where the maps are
    bool started_ = false; // Edit in Tiled was asked: the maps are watched
    std::map<int, Link> links_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    bool busy_ = false; // checking: a question is open, or a save is read
};
