/*
 * Runs the command line: main answers the general help and version requests, looks up the named
 * command, parses the other arguments against its usage text and returns the status of its run
 * function. The commands come from a table that CliRegistry fills. The helpers for messages,
 * usage, whole-number options and file writing are shared by the commands. usageShown links them
 * to main, so that a usage error shows the usage at most once from there.
 */
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_usage.h"
#include "core/atomic_file.h"
#include "core/user_dirs.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

// The table is created on the first call, so commands can be added during static initialisation in
// whatever order the source files come.
QMap<QString, CliCommand>& CliRegistry::commands() {
    static QMap<QString, CliCommand> table;
    return table;
}

// A later command with the same name replaces the earlier one.
bool CliRegistry::add(CliCommand c) {
    commands().insert(c.name, std::move(c));
    return true;
}

void cliError(const QString& message) {
    QTextStream(stderr) << "quorvel-cli: " << message << "\n";
}

namespace {

// An unknown or empty name gets the general usage with every command, sorted by name because QMap
// iterates in key order.
void writeUsage(QTextStream& out, const QString& command) {
    const auto& table = CliRegistry::commands();
    if (table.contains(command)) {
        out << "usage: quorvel-cli " << table[command].usage << "\n";
    } else {
        out << "usage: quorvel-cli COMMAND [ARGS] [--config-dir DIR]\n"
               "       quorvel-cli --help | --version\ncommands:\n";
        for (const auto& c : table)
            out << "  " << c.usage << "\n";
    }
}

} // namespace

namespace {
bool usageShown = false;
} // namespace

// Marks the usage as shown without printing it, so a command can return CliUsage and main adds
// nothing.
void cliNoUsageLine() {
    usageShown = true;
}

int cliUsage(const QString& command) {
    QTextStream err(stderr);
    writeUsage(err, command);
    usageShown = true;
    return CliUsage;
}

// A missing optional option returns true and leaves out untouched, so the caller's default stands.
// After a bad number out has been overwritten, so callers must stop on false.
bool CliArgs::intValue(const QString& opt, int& out, bool required) const {
    if (!values.contains(opt)) {
        if (required) cliError("missing " + opt);
        return !required;
    }
    bool ok = false;
    const QString v = value(opt);
    // Hexadecimal needs the 0x prefix: 0x1F gives 31, while 010 is read as decimal 10.
    out = v.startsWith("0x", Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    if (!ok) cliError(opt + " wants a whole number, not '" + v + "'");
    return ok;
}

bool cliWriteFile(const QString& path, const QByteArray& data) {
    QString error;
    if (writeFileAtomically(path, data, &error)) return true;
    cliError("cannot write " + path + ": " + error);
    return false;
}

int main(int argc, char** argv) {
    // The raster work (QImage, QPainter) draws no text, so a core application
    // is enough; it starts far faster than a GUI one and needs no platform.
    ignoreRelativeXdgPaths();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return cliUsage(QString());
    // Asked for, help and version are ordinary output (the man page is made from the help).
    if (args[0] == "--help" || args[0] == "-h") {
        QTextStream out(stdout);
        writeFullHelp(out);
        return CliOk;
    }
    if (args[0] == "--version") {
        QTextStream(stdout) << "quorvel-cli " << QUORVEL_VERSION << "\n";
        return CliOk;
    }
    const QString name = args.takeFirst();
    const auto& table = CliRegistry::commands();
    if (!table.contains(name)) {
        cliError("unknown command '" + name + "'");
        return cliUsage(QString());
    }
    const CliCommand& cmd = table[name];
    // Tested before the arguments are parsed, so help works even when required arguments are
    // absent.
    if (args.contains("--help") || args.contains("-h")) {
        QTextStream out(stdout);
        writeUsage(out, name);
        const QString summary = commandSummary(name);
        if (!summary.isEmpty()) out << summary << "\n";
        return CliOk;
    }
    CliArgs parsed;
    const QString problem =
        parseCommandArgs(CommandUsage(cmd.usage, cmd.valueOptions), args, parsed);
    if (!problem.isEmpty()) {
        cliError(name + ": " + problem);
        return cliUsage(name);
    }
    // Exceptions that a command lets through end here as a message and CliError instead of
    // terminating the program.
    try {
        const int status = cmd.run(parsed);
        // Every usage error shows the usage, also where the command only said what was wrong.
        if (status == CliUsage && !usageShown) cliUsage(name);
        return status;
    } catch (const std::exception& e) {
        cliError(QString::fromUtf8(e.what()));
        return CliError;
    }
}
