// Fuzzes the readers of outside patch data: .tpf sections, IPS and BPS.
#include "core/run_error.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patchfile/tpf_format.h"

#include <cstddef>
#include <cstdint>

// Hands the same bytes to three readers in separate try blocks, so a RunError from one still lets
// the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes input(data, data + size);
    const Bytes source(4096, 0x5A);
    try {
        TpfReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), "fuzz.tpf");
        TpfSection s;
        // The body is empty because reading is the test; it ends when next() returns false or
        // throws.
        while (reader.next(s)) {
        }
    } catch (const RunError&) {
    }
    try {
        (void)applyIpsPatch(source, input);
    } catch (const RunError&) {
    }
    try {
        (void)applyBpsPatch(source, input);
    } catch (const RunError&) {
    }
    return 0;
}
