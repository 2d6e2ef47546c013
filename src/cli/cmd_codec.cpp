// decompress and compress: the map codec on raw files.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "codec/map_codec.h"
#include "core/run_error.h"

namespace {

// Checks run from cheap to costly: argument shape, offset, output conflict, then reading.
// Parse_Map finishes before cliWriteFile is called, so a RunError from it leaves OUT untouched.
int runDecompress(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("decompress");
    const QString in = a.positional[0], out = a.value("-o");
    int offset = 0;
    // intValue has already printed what is wrong, so only the usage status is returned.
    if (!a.intValue("--offset", offset)) return CliUsage;
    if (!cliCheckOutput(a, out, {in})) return CliError;
    QByteArray data;
    if (!cliReadFile(in, data)) return CliError;
    try {
        const ParsedMap map = Parse_Map(toBytes(data), offset);
        return cliWriteFile(out, toQByteArray(map.data)) ? CliOk : CliError;
    } catch (const RunError& e) {
        cliError(e.desc());
        return CliError;
    }
}

int runCompress(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("compress");
    const QString in = a.positional[0], out = a.value("-o");
    if (!cliCheckOutput(a, out, {in})) return CliError;
    QByteArray data;
    if (!cliReadFile(in, data)) return CliError;
    if (data.isEmpty()) {
        cliError(in + " is empty: there is no map to compress");
        return CliError;
    }
    try {
        const Bytes map = toBytes(data);
        // Looks at the raw bytes before packing; a RunError from here or from Compress_map ends in
        // the catch below, before anything is written.
        checkBlockNumbers(map, in);
        return cliWriteFile(out, toQByteArray(Compress_map(map))) ? CliOk : CliError;
    } catch (const RunError& e) {
        cliError(e.desc());
        return CliError;
    }
}

} // namespace

// Registers while static objects are set up. The macro builds the variable's name from the line
// number, so two registrations in one file need different lines.
QUORVEL_CLI_COMMAND("decompress", "decompress FILE --offset N -o OUT", {"--offset", "-o"},
                    runDecompress);
QUORVEL_CLI_COMMAND("compress", "compress MAPFILE -o OUT", {"-o"}, runCompress);
