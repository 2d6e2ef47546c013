// File > Import: the sections of a patch file into the loaded game.
#include "core/editor.h"
#include "core/run_error.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"
#include "patchfile/import_command.h"
#include "patchfile/tpf_format.h"

namespace {

constexpr qint64 MaxPatchFile = 64 << 20;

const QString QuestionTitle = QStringLiteral("Which level?");
const QString QuestionText =
    QStringLiteral("Each part of this import has an assosiated level.\n"
                   "Would you like to import them there? (Y) or this level? (N)");

// The sizes each level part can take: anything else would be read past its
// end when drawn, or break the table it is written into.
QString sizeProblem(const QString& type, int64_t size) {
    if (type == "map" && size < Map_Size)
        return QString("it holds %1 bytes; a map needs %2").arg(size).arg(Map_Size);
    if ((type == "block" || type == "blocks") && size != 0 && size != 512)
        return QString("it holds %1 bytes; block data is 512").arg(size);
    if (type == "borders" && size != 0 && size != 48)
        return QString("it holds %1 bytes; a border table is 48").arg(size);
    if (type == "sprites" && size % 3 != 0)
        return QString("it holds %1 bytes, not whole 3-byte sprite records").arg(size);
    return {};
}

} // namespace

bool Editor::Import_File(QString fileName) {
    if (fileName.isEmpty() && chooseImportFile) fileName = chooseImportFile();
    if (fileName.isEmpty()) return false;

    ImportRecorder record(*this);
    bool ok = true;
    try {
        const QByteArray buffer = readWholeFile(fileName, MaxPatchFile);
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
            const QString problem = sizeProblem(type, s.size);
            if (!problem.isEmpty()) throw tpfSectionError(fileName, s.number, s.typeWord, problem);

            record.level(target);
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
