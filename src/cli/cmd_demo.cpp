#include "cli/cli_command.h"
#include "demo/demo.h"
#include "workspace/demo_examples.h"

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

// make-examples DIR: example patch files from the demo ROM in DIR/help/examples.
QUORVEL_CLI_COMMAND("make-examples", "make-examples DIR", {}, [](const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("make-examples");
    QString error;
    if (!writeExamples(a.positional[0], &error)) {
        cliError(error);
        return int(CliError);
    }
    return int(CliOk);
});
