/*
 * Copies data into an image without growing it: a negative offset writes nothing, and bytes past
 * the end are dropped.
 */
#include "demo/demo_pieces.h"

namespace demo {

void putBytes(Bytes& rom, int64_t offset, const Bytes& data) {
    if (offset < 0) return;
    for (size_t i = 0; i < data.size() && size_t(offset) + i < rom.size(); ++i)
        rom[size_t(offset) + i] = data[i];
}

} // namespace demo
