// build, export, diff, apply and export-tmx: the patch builder, patch files,
// IPS/BPS patches and the Tiled export from the command line.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"
#include "patchfile/patch_import.h"
#include "patchfile/tiled_import.h"
#include "patchfile/tiled_map.h"
#include "patchfile/tiled_project.h"
#include "patchfile/tpf_format.h"
#include "workspace/batch_prompts.h"
#include "workspace/workspace.h"

#include <QTextStream>

namespace {

constexpr qint64 MaxInput = 64 << 20;

// Errors the workspace logged since `from` go to stderr; returns how many.
int reportErrors(const StatusLog& log, qsizetype from) {
    return cliPrintLog(log, from, 4);
}

void printPatchLog(const StatusLog& log, qsizetype from) {
    QTextStream out(stdout);
    const QList<LogRecord> records = log.records();
    for (qsizetype i = from; i < records.size(); ++i)
        if (records[i].kind == "p") out << records[i].text << "\n";
}

// Warnings and errors the workspace logged since `from` go to stderr.
void reportProblems(const StatusLog& log, qsizetype from) {
    const QList<LogRecord> records = log.records();
    for (qsizetype i = from; i < records.size(); ++i)
        if (records[i].level >= 3) cliError(records[i].text);
}

// Answers "no" to the question whether a map goes into the level shown, and
// notes that it was asked; the workspace's own prompts come back at the end.
class NoLevelShown : public BatchPrompts {
public:
    explicit NoLevelShown(workspace::Workspace& e)
        : BatchPrompts(e.document.log, &e), e_(e), before_(&e.prompts()) {
        e.setPrompts(this);
    }
    ~NoLevelShown() override { e_.setPrompts(before_); }
    bool askYesNo(const QString&, const QString&) override { return !(asked = true); }
    bool asked = false;

private:
    workspace::Workspace& e_;
    Prompts* before_;
};

// A Tiled map takes its level from its own "level" property, else from
// --level. Two maps into one level would each undo the other's edits.
bool importTiled(workspace::Workspace& e, const QString& file, const CliArgs& a,
                 QHash<int, QString>& taken) {
    std::optional<int> level;
    if (a.values.contains("--level")) {
        int n = 0;
        if (!a.intValue("--level", n)) return false;
        level = n;
    }
    const QByteArray content = readWholeFile(file, MaxInput);
    // Without --level or a level property there is no level shown to ask about.
    NoLevelShown prompts(e);
    const qsizetype from = e.document.log.records().size();
    int into = -1;
    const bool ok = e.transfer.importTiledMap(file, content, level, &into);
    reportProblems(e.document.log, from);
    if (prompts.asked) cliError(file + " names no level; give --level N");
    if (ok && taken.contains(into)) {
        cliError(QString("%1 and %2 both go into level %3; give each map its own level")
                     .arg(taken[into], file)
                     .arg(into));
        return false;
    }
    if (ok) taken[into] = file;
    return ok;
}

// A patch file goes in without questions: each section to the level it
// names, a level section that names none to --level. Empty when --level is
// not a level (message printed).
std::optional<ImportReport> importTpf(workspace::Workspace& e, const QString& file,
                                      const CliArgs& a) {
    ImportOptions options;
    options.ask = false;
    if (a.values.contains("--level")) {
        int n = 0;
        if (!a.intValue("--level", n) || !cliCheckLevel(e.document.game, n)) return std::nullopt;
        options.unnamedLevel = n;
    }
    return e.transfer.importPatchFile(file, options);
}

// Imports every file and prints every problem of each: a section the import
// could not store or passed over is an error, so that a build never runs on a
// file that did not import as written. A Tiled map is told by its content.
// False when there was any problem.
bool importAll(workspace::Workspace& e, const QStringList& files, const CliArgs& a) {
    bool ok = true;
    QHash<int, QString> tiledLevels;
    for (const QString& f : files) {
        if (looksLikeTiledMap(readWholeFile(f, MaxInput))) {
            ok = importTiled(e, f, a, tiledLevels) && ok;
            continue;
        }
        QStringList skipped;
        try {
            skipped = tpfSkippedSections(readWholeFile(f, MaxInput), f);
        } catch (const RunError&) { // the import reports what cannot be read
        }
        std::optional<ImportReport> report = importTpf(e, f, a);
        if (!report) return false;
        for (const LogRecord& r : report->problems)
            cliError(r.text);
        for (const QString& problem : skipped)
            cliError(problem);
        const int errors = report->errorCount();
        if (!report->ok && errors == 0) cliError("nothing was imported from " + f);
        ok = ok && report->ok && errors == 0 && skipped.isEmpty();
    }
    return ok;
}

// Maps, worlds and exported folders together, all or nothing; they name their levels.
bool importTiledProject(workspace::Workspace& e, const QStringList& paths) {
    if (paths.isEmpty()) return true;
    const qsizetype from = e.document.log.records().size();
    const bool ok = e.tiledProject.importFiles(paths);
    reportProblems(e.document.log, from);
    return ok;
}

// The command line writes only the outputs it names: a build names at least one.
int runBuild(const CliArgs& a) {
    PatchOutputs out;
    out.rom = a.value("-o");
    out.writeRom = !out.rom.isEmpty();
    out.ips = a.value("--ips");
    out.bps = a.value("--bps");
    if (a.positional.size() != 1) return cliUsage("build");
    if (!out.writeRom && out.ips.isEmpty() && out.bps.isEmpty()) {
        cliError("build writes only the outputs it is given: name one with -o, --ips or --bps");
        return cliUsage("build");
    }
    if (a.values.contains("--level") && a.all("--import").isEmpty() &&
        !a.all("--import-tiled").isEmpty()) {
        cliError("--level is for the files of --import; the maps of --import-tiled name their "
                 "levels");
        return cliUsage("build");
    }
    const QStringList inputs =
        QStringList{a.positional[0]} + a.all("--import") + a.all("--import-tiled");
    for (const QString& o : {out.rom, out.ips, out.bps})
        if (!cliCheckOutput(a, o, inputs)) return CliError;
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, a.positional[0]);
    if (!e) return CliError;
    if (!importAll(*e, a.all("--import"), a)) return CliError;
    if (!importTiledProject(*e, a.all("--import-tiled"))) return CliError;
    const qsizetype from = e->document.log.records().size();
    const bool ok = e->build.build(out);
    printPatchLog(e->document.log, from);
    if (!ok) {
        reportErrors(e->document.log, from);
        return CliError;
    }
    return CliOk;
}

int runExport(const CliArgs& a) {
    static const QMap<QString, PatchFileKind> kinds{
        {"map", PatchFileKind::Map},         {"block", PatchFileKind::Block},
        {"sprites", PatchFileKind::Sprites}, {"borders", PatchFileKind::Borders},
        {"level", PatchFileKind::Level},     {"credits", PatchFileKind::Credits},
        {"log", PatchFileKind::Log}};
    const QString what = a.value("--what");
    if (a.positional.size() != 1 || !a.values.contains("-o") || !kinds.contains(what))
        return cliUsage("export");
    int level = 0;
    const bool levelKind = what != "credits" && what != "log";
    if (levelKind && !a.intValue("--level", level)) return CliUsage;
    if (!cliCheckOutput(a, a.value("-o"), {a.positional[0]})) return CliError;
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, a.positional[0]);
    if (!e) return CliError;
    const qsizetype from = e->document.log.records().size();
    if (levelKind) {
        if (!cliCheckLevel(e->document.game, level)) return CliError;
        e->levelView.Load_Level(level, 1);
    }
    if (!e->transfer.exportPatchFile(kinds[what], a.value("-o"))) {
        // The export names its own reason when it has one.
        if (reportErrors(e->document.log, from) == 0)
            cliError("nothing written: the " + what + " data is empty");
        return CliError;
    }
    return CliOk;
}

int runDiff(const CliArgs& a) {
    const bool ips = a.values.contains("--ips"), bps = a.values.contains("--bps");
    if (a.positional.size() != 2 || ips == bps) return cliUsage("diff");
    const QString out = ips ? a.value("--ips") : a.value("--bps");
    if (!cliCheckOutput(a, out, a.positional)) return CliError;
    const Bytes original = toBytes(readWholeFile(a.positional[0], MaxInput));
    const Bytes modified = toBytes(readWholeFile(a.positional[1], MaxInput));
    const Bytes patch = ips ? makeIpsPatch(original, modified) : makeBpsPatch(original, modified);
    writeOutputFile(out, toQByteArray(patch), {});
    return CliOk;
}

int runApply(const CliArgs& a) {
    if (a.positional.size() != 2 || !a.values.contains("-o")) return cliUsage("apply");
    const QString romPath = a.positional[0], patchPath = a.positional[1], out = a.value("-o");
    if (!cliCheckOutput(a, out, a.positional)) return CliError;
    const Bytes patch = toBytes(readWholeFile(patchPath, MaxInput));
    if (looksLikeIps(patch) || looksLikeBps(patch)) {
        const Bytes rom = toBytes(readWholeFile(romPath, MaxInput));
        const Bytes result =
            looksLikeIps(patch) ? applyIpsPatch(rom, patch) : applyBpsPatch(rom, patch);
        writeOutputFile(out, toQByteArray(result), romPath);
        return CliOk;
    }
    if (patch.empty() || (patch[0] != '<' && !looksLikeTiledMap(toQByteArray(patch)))) {
        cliError(patchPath + " is neither an IPS, a BPS, a patch file (.tpf) nor a Tiled map");
        return CliError;
    }
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, romPath);
    if (!e) return CliError;
    if (!importAll(*e, {patchPath}, a)) return CliError;
    const qsizetype from = e->document.log.records().size();
    if (!e->build.build(PatchOutputs{out, true, {}, {}})) {
        reportErrors(e->document.log, from);
        return CliError;
    }
    return CliOk;
}

int runExportTmx(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("export-tmx");
    int level = 0;
    if (!a.intValue("--level", level)) return CliUsage;
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, a.positional[0]);
    if (!e || !cliCheckLevel(e->document.game, level)) return CliError;
    const qsizetype from = e->document.log.records().size();
    if (!e->transfer.exportTmx(level, a.value("-o"))) {
        reportErrors(e->document.log, from);
        return CliError;
    }
    return CliOk;
}

} // namespace

bool cliImportFiles(workspace::Workspace& work, const QStringList& files, const CliArgs& args) {
    return importAll(work, files, args);
}

QUORVEL_CLI_COMMAND(
    "build",
    "build ROM [--import FILE.tpf|FILE.tmx]... [--import-tiled DIR|WORLD|MAP]... [--level N] "
    "[-o OUT.gb] [--ips OUT.ips] [--bps OUT.bps] [--config-dir DIR]",
    {"--import", "--import-tiled", "-o", "--ips", "--bps", "--level"}, runBuild);
QUORVEL_CLI_COMMAND(
    "export",
    "export ROM --level N --what map|block|sprites|borders|level|credits|log -o FILE.tpf "
    "[--config-dir DIR]",
    {"--level", "--what", "-o"}, runExport);
QUORVEL_CLI_COMMAND("diff", "diff ORIGINAL MODIFIED --ips FILE | --bps FILE", {"--ips", "--bps"},
                    runDiff);
QUORVEL_CLI_COMMAND("apply", "apply ROM PATCH -o OUT [--level N] [--config-dir DIR]",
                    {"-o", "--level"}, runApply);
QUORVEL_CLI_COMMAND("export-tmx", "export-tmx ROM --level N -o DIR [--config-dir DIR]",
                    {"--level", "-o"}, runExportTmx);
