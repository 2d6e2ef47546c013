// Fuzzes the Tiled map readers (TMX and JSON) and the check of a map as a
// level: any bytes end as a TiledError or a list of problems, never a crash,
// a hang or an allocation the size of what a header claims.
#include "patchfile/tiled_level.h"
#include "patchfile/tiled_map.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // An external tileset reads as the map's own bytes, so its reader is fuzzed too.
    const TiledFileReader tileset = [&bytes](const QString&) { return bytes; };
    try {
        const TiledLevel level = readTiledLevel(readTiledMap(bytes, tileset));
        (void)level;
    } catch (const TiledError&) {
    }
    return 0;
}
