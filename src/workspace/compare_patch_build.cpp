// The other side of a comparison with a patch file or a Tiled map: the opened
// ROM with it imported and built in a workspace of its own, in memory, so the
// work in this one is left alone.
#include "core/run_error.h"
#include "patch/output_file.h"
#include "patchfile/patch_import.h"
#include "patchfile/tiled_map.h"
#include "recovery/journal.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

// The last error the other workspace logged since `from`.
QString lastError(const StatusLog& log, qsizetype from, const QString& otherwise) {
    const QList<LogRecord> records = log.records();
    for (qsizetype i = records.size() - 1; i >= from; --i)
        if (records[i].level >= 4) return records[i].text;
    return otherwise;
}

} // namespace

std::optional<Bytes> Workspace::buildPatchFile(const QString& file, QString* why) {
    Workspace other(programDir_, config.configDir());
    other.romOpener.writeAutoload = false;
    if (other.romOpener.load(document.game.romPath)) {
        *why = "the opened ROM cannot be read again";
        return std::nullopt;
    }
    StatusLog& log = other.document.log;
    const qsizetype from = log.records().size();
    const QByteArray content = readWholeFile(file, 64 << 20);
    if (content.startsWith("<Type=Journal")) { // refused unless made for the opened ROM
        if (!restoreJournal(other, file)) {
            *why = lastError(log, from, "the journal was not restored");
            return std::nullopt;
        }
    } else if (looksLikeTiledMap(content)) {
        if (!other.transfer.importTiledMap(file, content)) {
            *why = lastError(log, from, "the map was not imported");
            return std::nullopt;
        }
    } else {
        ImportOptions options;
        options.ask = false;
        const ImportReport report = other.transfer.importPatchFile(file, options);
        if (!report.ok || report.errorCount() > 0) {
            *why = report.reasons.isEmpty() ? QString("the patch file was not imported")
                                            : report.reasons.join("; ");
            return std::nullopt;
        }
    }
    if (!other.build.build(PatchOutputs{QString(), false, QString(), QString()})) {
        *why = lastError(log, from, "the build stopped");
        return std::nullopt;
    }
    return other.document.game.Rom_Image;
}

} // namespace workspace
