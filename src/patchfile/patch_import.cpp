// File > Import: the sections of a patch file into the loaded game.
#include "core/editor.h"
#include "core/run_error.h"
#include "objects/sprite_table.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"
#include "patchfile/import_command.h"
#include "patchfile/tiled_import.h"
#include "patchfile/tiled_map.h"
#include "patchfile/tpf_format.h"
#include "rom/shared_blocks.h"

namespace {

constexpr qint64 MaxPatchFile = 64 << 20;

const QString QuestionTitle = QStringLiteral("Which level?");
const QString QuestionText =
    QStringLiteral("Each part of this import has an assosiated level.\n"
                   "Would you like to import them there? (Y) or this level? (N)");

// The sizes each level part can take: anything else would be read past its
// end when drawn, or break the table it is written into. An empty border table
// is what a game without border tables exports; where the game has them it
// would leave the drawing, the border tool and the builder disagreeing.
QString sizeProblem(const QString& type, int64_t size, bool borderTables) {
    if (type == "map" && size != Map_Size)
        return QString("it holds %1 bytes; a map needs exactly %2").arg(size).arg(Map_Size);
    if ((type == "block" || type == "blocks") && size != 0 && size != 512)
        return QString("it holds %1 bytes; block data is 512").arg(size);
    if (type == "borders" && size != 48 && (size != 0 || borderTables))
        return QString("it holds %1 bytes; a border table is 48").arg(size);
    if (type == "sprites" && size % 3 != 0)
        return QString("it holds %1 bytes, not whole 3-byte sprite records").arg(size);
    return {};
}

// Levels whose copy of shared block bytes an import overwrote: the import
// wins, and the log says where else it shows.
void reportSharedBlocks(StatusLog& log, int target, const std::vector<int>& changed) {
    if (changed.empty()) return;
    QStringList names;
    for (int n : changed)
        names << QString::number(n);
    log.Status(QString("Block data of level %1 shares bytes with level(s) %2; they now hold the "
                       "imported bytes")
                   .arg(target)
                   .arg(names.join(", ")),
               3);
}

// Bytes painted into the image (tile maps) go back where they were painted.
void importRomBytes(ImportRecorder& record, Editor& e, const QString& fileName,
                    const TpfSection& s) {
    RomBytes bytes;
    QString why;
    if (!decodeRomBytes(s.data, int64_t(e.game.Rom_Image.size()), bytes, &why))
        throw tpfSectionError(fileName, s.number, s.typeWord, why);
    record.romBytes(bytes);
    for (const auto& [offset, byte] : bytes)
        e.game.Rom_Image[size_t(offset)] = byte;
    if (e.tilemap.current > 0) e.Draw_Tile_Map(e.tilemap.current);
}

} // namespace

bool Editor::Import_File(QString fileName) {
    if (fileName.isEmpty() && chooseImportFile) fileName = chooseImportFile();
    if (fileName.isEmpty()) return false;

    QByteArray buffer;
    try {
        buffer = readWholeFile(fileName, MaxPatchFile);
    } catch (const RunError& e) {
        log.Error_Handler("Display_export", e.desc(), e.number());
        return false;
    }
    if (looksLikeTiledMap(buffer)) return importTiledMap(*this, fileName, buffer);

    ImportRecorder record(*this);
    bool ok = true;
    try {
        // The working sprite list goes into Sprite_Data first, so that a
        // sprites section replaces it and nothing of it is lost otherwise.
        Store_Sprites();
        log.Status("Importing: Started", 2);
        TpfReader reader(buffer, fileName);
        bool useFileLevels = false;
        TpfSection s;
        while (reader.next(s)) {
            if (s.hasLevelKey && !useFileLevels)
                useFileLevels = askYesNo(QuestionTitle, QuestionText);
            log.Status(", " + s.typeWord, 2, true);
            const QString type = s.typeWord.toLower();
            if (type.isEmpty()) {
                log.Status("Invalid Import File", 4);
                continue;
            }
            if (type == "credits") {
                if (!game.isTumbo()) { // the game has no credits block to take them
                    log.Status(tpfSectionError(fileName, s.number, s.typeWord,
                                               (game.Game_Name.isEmpty() ? QString("this ROM")
                                                                         : game.Game_Name) +
                                                   " has no credits; the section was not imported")
                                   .desc(),
                               4);
                    continue;
                }
                record.credits();
                credits.Credits_Rows = toBytes(s.data);
                continue;
            }
            if (type == "tilemaps") {
                importRomBytes(record, *this, fileName, s);
                continue;
            }
            if (type == "log") {
                log.setText(QString::fromUtf8(s.data));
                continue;
            }
            if (!tpfKnownType(type)) continue; // a part this program does not know

            const int target = useFileLevels ? s.level - 1 : game.CL;
            const int count = tableLevelCount(game);
            if (target < 0 || target >= count)
                throw tpfSectionError(
                    fileName, s.number, s.typeWord,
                    useFileLevels ? QString("level %1 does not exist (this ROM has levels 1-%2)")
                                        .arg(s.level)
                                        .arg(count)
                                  : QString("no level is open to import into"));
            const QString problem = sizeProblem(type, s.size, game.hasHeaders());
            if (!problem.isEmpty()) throw tpfSectionError(fileName, s.number, s.typeWord, problem);
            if (type == "sprites" && game.hasHeaders())
                if (const QString why =
                        spriteListProblem(toBytes(s.data), QString("level %1").arg(target + 1));
                    !why.isEmpty())
                    throw tpfSectionError(fileName, s.number, s.typeWord, why);

            record.level(target);
            if (type == "block" || type == "blocks")
                for (int n : levelsSharingBlocks(game, target))
                    record.level(n); // their copies of the shared bytes change too
            Level_Info& lv = game.Levels[size_t(target)];
            const Bytes data = toBytes(s.data);
            if (type == "map") {
                lv.Map_Data = data;
            } else if (type == "sprites") {
                lv.Sprite_Data = data;
                sprites.sprites_Loaded = false; // the stale working list must not be stored over it
                if (data.empty())
                    sprites.storedEmpty.insert(target); // no sprites, not "read again"
                else
                    sprites.forgetStoredEmpty(target);
            } else if (type == "borders") {
                lv.Border_Data = data;
            } else {
                lv.Block_Data = data;
                reportSharedBlocks(log, target, shareBlockBytes(game, target));
                if (target == game.CL) {
                    if (game.hasHeaders())
                        Draw_Block_Set(lv.Block_Index, 0x1C000);
                    else
                        Draw_Block_Set(game.CL, 0x2C60A);
                }
            }
        }
    } catch (const RunError& e) {
        log.Error_Handler("Display_export", e.desc(), e.number());
        ok = false;
    }
    // Sections stored before an error stay stored; all of them are one undo step.
    // The screen shows what was stored, also when a later section failed.
    const bool stored = record.finish(fileName);
    if ((ok || stored) && game.validLevel(game.CL)) Load_Level(game.CL, 1);
    return ok;
}
