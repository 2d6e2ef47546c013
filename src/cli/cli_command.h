#pragma once
// The command table of quorvel-cli. Each command file registers its commands
// with QUORVEL_CLI_COMMAND; main() looks them up by name.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct Game;
class LevelSession;
class RomOpener;
class StatusLog;
namespace workspace {
class Workspace;
}

// Exit statuses: 0 ok, 1 error (message on stderr), 2 usage error.
enum CliExit { CliOk = 0, CliError = 1, CliUsage = 2 };

// Arguments after the command name: positionals, and options that take a value
// ("--level 3", "-o out.png"); flags are options without a value.
class CliArgs {
public:
    QStringList positional;
    QMap<QString, QStringList> values; // option -> every value given, in order
    QStringList flags;

    bool has(const QString& flag) const { return flags.contains(flag) || values.contains(flag); }
    QString value(const QString& opt, const QString& def = QString()) const {
        return values.contains(opt) ? values[opt].last() : def;
    }
    QStringList all(const QString& opt) const { return values.value(opt); }
    // Whole number option; false (and a message on stderr) when it is not one.
    bool intValue(const QString& opt, int& out, bool required = true) const;
};

struct CliCommand {
    QString name;
    QString usage;
    QStringList valueOptions; // options that take a value, besides --config-dir
    std::function<int(const CliArgs&)> run;
};

class CliRegistry {
public:
    static QMap<QString, CliCommand>& commands();
    static bool add(CliCommand c);
};

#define QUORVEL_CLI_CAT2(a, b) a##b
#define QUORVEL_CLI_CAT(a, b) QUORVEL_CLI_CAT2(a, b)
#define QUORVEL_CLI_COMMAND(...)                                                                   \
    static const bool QUORVEL_CLI_CAT(cli_registered_, __LINE__) =                                 \
        CliRegistry::add(CliCommand{__VA_ARGS__})

// Helpers shared by the commands.
void cliError(const QString& message); // "quorvel-cli: message" on stderr
int cliUsage(const QString& command);  // usage line on stderr, returns CliUsage
// A workspace on the config folder of --config-dir (or the one beside the
// program), with the ROM loaded; nullptr (message printed) when the load
// failed. beforeLoad sets up the workspace (its options) before the ROM's
// first level is drawn, so that the command does not pay for drawing what it
// turns off.
std::unique_ptr<workspace::Workspace>
cliOpenWorkspace(const CliArgs& args, const QString& romPath,
                 const std::function<void(workspace::Workspace&)>& beforeLoad = {});
// The same with a level session: for the commands that draw or read the ROM
// and edit nothing.
std::unique_ptr<LevelSession>
cliOpenSession(const CliArgs& args, const QString& romPath,
               const std::function<void(LevelSession&)>& beforeLoad = {});
std::unique_ptr<workspace::Workspace> cliMakeWorkspace(const CliArgs& args);
// False (message printed) when no ROM is named.
bool cliRomGiven(const QString& romPath);
// Opens romPath with `opener`, leaving the window's autoload path alone; false
// (the errors of the load printed) when it failed.
bool cliLoadRom(RomOpener& opener, const StatusLog& log, const QString& romPath);
bool cliWriteFile(const QString& path, const QByteArray& data); // whole or not at all
// Prints the log records from index `from` on whose level is at least
// minLevel (3 warnings and errors, 4 errors only) on stderr; returns how many
// errors (level 4) there were. to (when not negative) ends the records looked at.
int cliPrintLog(const StatusLog& log, qsizetype from, int minLevel, qsizetype to = -1);
// False (message printed) when level is not a level of the loaded table.
bool cliCheckLevel(const Game& game, int level);
// Imports .tpf patch files and Tiled maps as build --import does; false
// (every problem printed) when any did not import as written.
bool cliImportFiles(workspace::Workspace& work, const QStringList& files, const CliArgs& args);
// The level drawn as render draws it with its default options, as a PNG at
// the session's zoom; empty (the reason printed) when it cannot be drawn.
QByteArray cliRenderLevel(LevelSession& session, int level);
// For a command whose error status is 2 (compare, as diff and cmp): no usage
// line follows its error.
void cliNoUsageLine();
