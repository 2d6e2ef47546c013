#include "cli/cli_command.h"
#include "demo/demo.h"

// make-demo DIR: the demo ROMs in DIR/demo, their config and pictures in DIR/config.
QUORVEL_CLI_COMMAND("make-demo", "make-demo DIR", {}, [](const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("make-demo");
    QString error;
    if (!writeDemo(a.positional[0], &error)) {
        cliError(error);
        return int(CliError);
    }
    return int(CliOk);
});
