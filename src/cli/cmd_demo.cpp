#include "cli/cli_command.h"

#include <QDir>
#include <QFile>

// Placeholder until the demo generator lands: makes the folders the build expects.
QUORVEL_CLI_COMMAND("make-demo", "make-demo DIR", {}, [](const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("make-demo");
    QDir(a.positional[0]).mkpath("demo");
    QDir(a.positional[0]).mkpath("config");
    for (const char* n : {"demo/Tumbo2-demo.gb", "demo/Vargo-demo.gb"}) {
        QFile f(QDir(a.positional[0]).filePath(n));
        f.open(QIODevice::WriteOnly);
    }
    return int(CliOk);
});
