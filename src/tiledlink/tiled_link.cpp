#include "tiledlink/tiled_link.h"

#include "codec/map_shape.h"
#include "core/config.h"
#include "core/input_file.h"
#include "core/prompts.h"
#include "core/status_log.h"
#include "core/user_dirs.h"
#include "doc/document.h"
#include "patchfile/tiled_project.h"
#include "patchfile/transfer.h"
#include "patchfile/transfer_host.h"
#include "rom/game.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

const QString Title = QStringLiteral("Edit in Tiled");

QString counted(qsizetype n, const QString& one) {
    return QString("%1 %2%3").arg(n).arg(one, n == 1 ? "" : "s");
}

std::vector<std::array<uint8_t, 3>> records(const Bytes& sprites) {
    std::vector<std::array<uint8_t, 3>> out;
    for (size_t k = 0; k + 2 < sprites.size(); k += 3)
        out.push_back({sprites[k], sprites[k + 1], sprites[k + 2]});
    std::sort(out.begin(), out.end());
    return out;
}

// A sprite moved or retyped counts once: the larger of the records that went
// and the records that came.
qsizetype spritesChanged(const Bytes& before, const Bytes& after) {
    const auto a = records(before), b = records(after);
    std::vector<std::array<uint8_t, 3>> gone, came;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(came));
    return qsizetype(std::max(gone.size(), came.size()));
}

qsizetype bytesChanged(const Bytes& before, const Bytes& after) {
    qsizetype n =
        qsizetype(std::max(before.size(), after.size()) - std::min(before.size(), after.size()));
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        n += before[i] != after[i];
    return n;
}

} // namespace

TiledLink::TiledLink(Document& document, Config& config, Transfer& transfer, TiledProject& project,
                     Prompts*& prompts, QObject* parent)
    : QObject(parent), document_(document), config_(config), transfer_(transfer), project_(project),
      prompts_(prompts) {
    project_.setTmxExported(
        [this](const QString& dir, const QList<int>& levels) { exported(dir, levels); });
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &TiledLink::checkFiles);
    // A rename over the file drops it from the watch; the folder's change
    // still arrives, and the check arms the file again.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    // Maps of another ROM mean nothing in this one.
    connect(&document_, &Document::reset, this, &TiledLink::forget);
    connect(&document_, &Document::unloaded, this, &TiledLink::forget);
}

QString TiledLink::folder() const {
    if (!folder_.isEmpty()) return QDir(folder_).absolutePath();
    const QString rom = QFileInfo(document_.game.romPath).completeBaseName();
    return QDir(stateDir(config_)).absoluteFilePath("Tiled/" + (rom.isEmpty() ? "level" : rom));
}

QString TiledLink::fileOf(int level) const {
    const auto found = links_.find(level);
    return found == links_.end() ? QString() : found->second.path;
}

bool TiledLink::editLevel() {
    const Game& game = document_.game;
    if (!game.loaded() || !game.validLevel(game.CL)) {
        emit failed("Edit in Tiled: open a ROM and choose a level first");
        return false;
    }
    const int level = game.CL;
    if (!startProject()) return false;
    Link& link = links_[level];
    if (link.path.isEmpty() || !QFileInfo::exists(link.path)) {
        if (!writeLevel(level, link)) return false;
    } else {
        // A save not read yet comes first; then the editor's side, when it is
        // the newer one, goes to the file for Tiled to show, unless the file
        // holds a save of Tiled's that could not be imported.
        checkFile(level, link);
        transfer_.host.storeSprites();
        const bool changed = copyOf(level) != link.copy ||
                             document_.game.Levels[size_t(level)].Block_Data != link.blocks;
        if (!link.broken && changed && !writeLevel(level, link)) return false;
    }
    return startTiled(level, link.path);
}

bool TiledLink::startProject() {
    if (started_) return true;
    // An export of this run is used while it is there; else the game goes
    // (again) into the link's folder or that one.
    if (projectDir_.isEmpty() || !QDir(projectDir_).exists(TiledProject::WorldFile)) {
        const qsizetype from = document_.log.records().size();
        const QString dir = projectDir_.isEmpty() ? folder() : projectDir_;
        const std::optional<QString> aside = setAside(dir);
        if (!aside) return false;
        if (!project_.exportGame(dir) || projectDir_.isEmpty())
            return exportFailed("The game", from); // the copies, if any, stay
        keepIfTheyDiffer(*aside, dir);
    }
    started_ = true;
    for (const auto& [level, link] : links_)
        watch(link.path);
    return true;
}

// Maps an earlier run left in the folder may hold saves of Tiled's that never
// came back: before the export writes over them they are copied to a folder
// beside it (only the maps: the folder may hold the user's own files). The
// folder of the copies ("" when there were no maps); nullopt when they could
// not be copied, and the export must not go there.
std::optional<QString> TiledLink::setAside(const QString& dir) {
    const QStringList maps = QDir(dir).entryList({"*.tmx"}, QDir::Files);
    if (maps.isEmpty()) return QString();
    const QString aside =
        dir + " (earlier " + QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss") + ")";
    bool copied = !QFileInfo::exists(aside) && QDir().mkpath(aside);
    for (const QString& map : maps)
        copied = copied && QFile::copy(QDir(dir).filePath(map), QDir(aside).filePath(map));
    if (!copied) {
        emit failed("Edit in Tiled: the maps in " + dir + " could not be copied to " + aside +
                    " first; nothing was exported over them");
        return std::nullopt;
    }
    return aside;
}

// The copies are dropped again when each map is what the export wrote now;
// else they stay, and the log says where.
void TiledLink::keepIfTheyDiffer(const QString& aside, const QString& dir) {
    if (aside.isEmpty()) return;
    const QStringList maps = QDir(aside).entryList({"*.tmx"}, QDir::Files);
    for (const QString& map : maps) {
        const InputFile earlier = readInputFile(QDir(aside).filePath(map), MaxMapFile);
        const InputFile now = readInputFile(QDir(dir).filePath(map), MaxMapFile);
        if (!earlier.ok() || !now.ok() || earlier.data != now.data) {
            document_.log.Status("Edit in Tiled: maps left in " + dir +
                                     " differ from the game as it is; they were kept in " + aside,
                                 3);
            return;
        }
    }
    for (const QString& map : maps)
        QFile::remove(QDir(aside).filePath(map));
    QDir().rmdir(aside);
}

void TiledLink::exported(const QString& dir, const QList<int>& levels) {
    const QString path = QDir(dir).absolutePath();
    // Once Tiled works on the link's project, an export elsewhere is the user's copy.
    if (started_ && path != projectDir_) return;
    if (!started_) links_.clear();
    projectDir_ = path;
    for (const int level : levels) {
        Link& link = links_[level];
        link.path = QDir(path).absoluteFilePath(
            TiledProject::mapFileName(level, TiledProject::Format::Tmx));
        link.seen = readInputFile(link.path, MaxMapFile).data;
        link.copy = copyOf(level); // the export stored the working sprite list
        link.blocks = document_.game.Levels[size_t(level)].Block_Data;
        link.broken = false;
        if (started_) watch(link.path);
    }
}

bool TiledLink::writeLevel(int level, Link& link) {
    const QString path =
        QDir(projectDir_)
            .absoluteFilePath(TiledProject::mapFileName(level, TiledProject::Format::Tmx));
    // A save that arrived since the last check is Tiled's work: it is read
    // by the watch, never written over.
    if (!link.path.isEmpty() && QFileInfo::exists(path) &&
        readInputFile(path, MaxMapFile).data != link.seen)
        return true;
    const qsizetype from = document_.log.records().size();
    if (!project_.writeLevel(projectDir_, level))
        return exportFailed(QString("Level %1").arg(level), from);
    link.path = path;
    link.seen = readInputFile(link.path, MaxMapFile).data;
    link.copy = copyOf(level); // the export stored the working sprite list
    link.blocks = document_.game.Levels[size_t(level)].Block_Data;
    link.broken = false;
    watch(link.path);
    return true;
}

bool TiledLink::exportFailed(const QString& what, qsizetype from) {
    emit failed(what + " could not be exported for Tiled: " + problemsLoggedSince(from).join("; "));
    return false;
}

bool TiledLink::startTiled(int level, const QString& file) {
    const QString configured = config_.getText("config", "tiled", {}, config_.mainFile()).trimmed();
    const QString program = findTiled(configured);
    const QString where = "; the map is " + QDir::toNativeSeparators(file);
    QString why;
    if (program.isEmpty())
        why = configured.isEmpty() ? "Tiled was not found: install it, or name it with tiled= "
                                     "under [config] in config.ini"
                                   : "The program '" + configured +
                                         "' named by tiled= under [config] in config.ini was not "
                                         "found or cannot be run";
    // The path is absolute, so Tiled never reads it as an option.
    else if (!starter_(program, {file}, why))
        why = "Tiled (" + program + ") could not be started: " + why;
    if (!why.isEmpty()) {
        document_.log.Status("Edit in Tiled: " + why + where, 3);
        emit failed(why + where);
        return false;
    }
    document_.log.Status(QString("Tiled: editing level %1 in %2").arg(level).arg(file), 2);
    return true;
}

TiledLink::LevelCopy TiledLink::copyOf(int level) {
    const Level_Info& lv = document_.game.Levels[size_t(level)];
    const size_t cells = std::min(lv.Map_Data.size(), size_t(Map_Size));
    return {Bytes(lv.Map_Data.begin(), lv.Map_Data.begin() + qsizetype(cells)), lv.Sprite_Data,
            lv.Border_Data};
}

void TiledLink::watch(const QString& path) {
    if (!watcher_.files().contains(path)) watcher_.addPath(path);
    const QString dir = QFileInfo(path).absolutePath();
    if (!watcher_.directories().contains(dir)) watcher_.addPath(dir);
}

void TiledLink::checkFiles() {
    // Not in the middle of a drag on the canvas, nor inside the question of
    // an earlier save.
    if (busy_ || document_.strokeId() != 0) {
        settle_.start();
        return;
    }
    busy_ = true;
    for (auto& [level, link] : links_)
        checkFile(level, link);
    busy_ = false;
}

void TiledLink::checkFile(int level, Link& link) {
    // Missing between Tiled's removal and its rename: the folder's watch
    // brings it back.
    if (!QFileInfo::exists(link.path)) return;
    watch(link.path);
    const InputFile in = readInputFile(link.path, MaxMapFile);
    const QString name = QFileInfo(link.path).fileName();
    if (!in.ok()) {
        if (link.seen.isNull()) return; // said already
        link.seen = QByteArray();
        emit failed("Tiled: " + in.message);
        return;
    }
    if (in.data == link.seen || !document_.game.loaded()) return;
    link.seen = in.data;
    transfer_.host.storeSprites();
    if (copyOf(level) != link.copy && !takeTiledsSide(level, link)) {
        link.broken = false; // set aside by choice: the editor's level may replace it
        return;
    }
    importSave(level, link, in.data);
}

bool TiledLink::takeTiledsSide(int level, const Link& link) {
    const QString name = QFileInfo(link.path).fileName();
    const QString text = QString("Level %1 was changed here and in Tiled (%2) since it last went "
                                 "between them.\n\nTaking Tiled's save replaces the level's "
                                 "map, sprites and screens with the save's (Undo brings the "
                                 "editor's back); keeping the editor's leaves the save unread.")
                             .arg(level)
                             .arg(name);
    if (prompts_->choose(Title, text, {"Take Tiled's", "Keep the Editor's"}) == 0) return true;
    const QString kept =
        QString("Tiled: %1 was not taken; level %2 keeps the editor's edits").arg(name).arg(level);
    document_.log.Status(kept, 2);
    emit arrived(kept);
    return false;
}

void TiledLink::importSave(int level, Link& link, const QByteArray& bytes) {
    const QString name = QFileInfo(link.path).fileName();
    const LevelCopy before = copyOf(level);
    const qsizetype from = document_.log.records().size();
    int into = level;
    link.broken = !transfer_.importTiledMap(link.path, bytes, level, &into, "Tiled: " + name);
    if (link.broken) {
        emit failed("Tiled: " + name +
                    " was not taken: " + problemsLoggedSince(from, name).join("; "));
        return;
    }
    if (into != level) { // the map names another level
        emit arrived(
            QString("Tiled: %1 went into level %2, the level its map names").arg(name).arg(into));
        return;
    }
    link.copy = copyOf(level);
    emit arrived(summary(before, link.copy, name));
}

QString TiledLink::summary(const LevelCopy& before, const LevelCopy& after,
                           const QString& name) const {
    QStringList what;
    if (const qsizetype n = bytesChanged(before.map, after.map)) what << counted(n, "cell");
    if (const qsizetype n = spritesChanged(before.sprites, after.sprites))
        what << counted(n, "sprite");
    if (const qsizetype n = bytesChanged(before.borders, after.borders))
        what << counted(n, "screen");
    if (what.isEmpty()) return "Tiled: " + name + " brought no changes";
    return "Tiled: " + what.join(", ") + " from " + name;
}

QStringList TiledLink::problemsLoggedSince(qsizetype from, const QString& file) const {
    const QList<LogRecord> all = document_.log.records();
    const QString error = StatusLog::recordText({}, 4);
    QStringList out;
    for (qsizetype i = from; i < all.size(); ++i) {
        if (all[i].level < 4) continue;
        QString text = all[i].text;
        if (text.startsWith(error)) text.remove(0, error.size());
        if (!file.isEmpty() && text.startsWith(file + ": ")) text.remove(0, file.size() + 2);
        if (!text.endsWith("nothing was imported")) out << text;
    }
    return out.isEmpty() ? QStringList{"see the Status tab"} : out;
}

void TiledLink::forget() {
    links_.clear();
    projectDir_.clear();
    started_ = false;
    settle_.stop();
    for (const QStringList& paths : {watcher_.files(), watcher_.directories()})
        if (!paths.isEmpty()) watcher_.removePaths(paths);
}
