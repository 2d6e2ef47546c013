#pragma once
// Patch files, Tiled maps and pictures in and out of the document: File >
// Export, Import and Save Images, and the level export for Tiled.
#include "core/bytes.h"
#include "patchfile/patch_import.h"
#include "patchfile/patchfile_kinds.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <utility>

class BuildService;
class Config;
class Document;
class StatusLog;
class TransferHost;
struct CreditsState;
struct Game;
struct LevelGraphics;
struct SpriteState;
struct TileMapState;

class Transfer {
public:
    Transfer(Document& document, Config& config, BuildService& build, SpriteState& sprites,
             CreditsState& credits, TileMapState& tilemap, const LevelGraphics& gfx,
             TransferHost& host);

    // A one-section patch file, and a file of complete sections; an empty path
    // asks the prompts for one. False when nothing was written.
    bool exportSection(const Bytes& data, const QString& fileType, QString defaultName,
                       int levelNum, const QString& path = QString());
    bool exportSections(const QByteArray& sections, QString defaultName,
                        const QString& path = QString());
    // The File > Export entries; "current" is the level shown.
    bool exportPatchFile(PatchFileKind kind, const QString& path = QString());

    // A patch file (.tpf) or a Tiled map into the loaded game; an empty name
    // asks the prompts for a file.
    ImportReport importPatchFile(QString fileName, const ImportOptions& options = {});
    // A level edited in Tiled (patchfile/tiled_import.h): the level comes from
    // the map's "level" property, else from `level` when given, else the
    // prompts ask whether to use the level shown now. `into`, when given,
    // receives the level the map was imported into (or found equal to). False
    // when nothing could be imported (the log says why). The undo step reads
    // "Import <file name>" unless `stepText` is given.
    bool importTiledMap(const QString& fileName, const QByteArray& content,
                        std::optional<int> level = std::nullopt, int* into = nullptr,
                        const QString& stepText = QString());
    // Several maps, each naming its level, as one undo step `stepName`;
    // nothing is taken when any map is refused (tiled_project.h).
    bool importTiledMaps(const QList<std::pair<QString, QByteArray>>& maps,
                         const QString& stepName);

    // File > Save Images: PNG, JPEG or BMP by the name's extension, BMP otherwise.
    bool savePicture(PictureKind kind, const QString& path = QString());
    QString pictureName(PictureKind kind) const;
    QImage picture(PictureKind kind);

    // Level n for Tiled: dir/<name>.tmx, its block tileset picture and the sprites.
    bool exportTmx(int level, const QString& dir);

    // What the imports read and write, as the editor holds it.
    Document& document;
    Game& game;
    StatusLog& log;
    Config& config;
    BuildService& build;
    SpriteState& sprites;
    CreditsState& credits;
    TileMapState& tilemap;
    const LevelGraphics& gfx;
    TransferHost& host;
};
