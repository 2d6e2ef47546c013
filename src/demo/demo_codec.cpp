#include "demo/demo_parts.h"

#include <algorithm>

namespace demo {

// The same greedy encoder the patch builder uses, so a map stored by the
// demo is exactly what the editor would write back for it.
Bytes compressDemoMap(const Bytes& map) {
    Bytes out;
    const size_t n = map.size();
    if (n == 0) return out;
    out.reserve(n / 4);
    for (size_t i = 0;; ++i) {
        const uint8_t v = map[i];
        size_t e = 1;
        while (i + e < n && map[i + e] == v && e < 256)
            ++e;
        const size_t r = std::min({e, size_t(256 - i % 256), n - 1 - i});
        if (r >= 3) {
            out.push_back(uint8_t(v + 0x80));
            out.push_back(uint8_t(r - 1));
            i += r - 1;
        } else {
            out.push_back(v);
        }
        if (i >= n - 1) break;
    }
    return out;
}

void putBytes(Bytes& rom, int64_t offset, const Bytes& data) {
    if (offset < 0) return;
    for (size_t i = 0; i < data.size() && size_t(offset) + i < rom.size(); ++i)
        rom[size_t(offset) + i] = data[i];
}

} // namespace demo
