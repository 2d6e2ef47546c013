/*
 * Collects a build's writes and reports the first one out of place or in conflict. add() only
 * records; problem() tests each region alone through misplaced(), then sorts pointers by start and
 * looks for overlaps, so regions_ keeps its order. An empty string means that no problem was
 * found.
 */
#include "patch/write_regions.h"

#include "core/rom_read.h"
#include "rom/level_info.h"

#include <algorithm>

void WriteRegions::add(Kind kind, int64_t at, const Bytes& bytes, const QString& what,
                       int64_t areaFrom, int64_t areaTo) {
    // Empty writes are dropped because range() and the bank loop take to - 1 as the last byte.
    if (bytes.empty()) return;
    regions_.push_back({kind, at, at + int64_t(bytes.size()), areaFrom, areaTo, bytes, what});
}

QString WriteRegions::range(const Region& r) {
    return hexOffset(r.from) + "-" + hexOffset(r.to - 1);
}

QString WriteRegions::misplaced(const Region& r) const {
    if (r.from < r.areaFrom || r.to > r.areaTo)
        return QString("%1 (%2) does not lie within %3-%4, where it belongs")
            .arg(r.what, range(r), hexOffset(r.areaFrom), hexOffset(r.areaTo - 1));
    if (r.kind == Kind::Maps || r.kind == Kind::Borders || r.kind == Kind::Header) return {};
    // A region may cross banks, so each one it touches is tested; to - 1 keeps a write ending
    // exactly on a boundary out of the next bank.
    for (int64_t bank = r.from / Bank_Size; bank <= (r.to - 1) / Bank_Size; ++bank)
        if (mapBanks_.count(int(bank)))
            return QString("%1 (%2) lies in bank %3, which holds level maps")
                .arg(r.what, range(r))
                .arg(bank);
    return {};
}

QString WriteRegions::problem() const {
    for (const Region& r : regions_)
        if (QString why = misplaced(r); !why.isEmpty()) return why;
    std::vector<const Region*> order;
    for (const Region& r : regions_)
        order.push_back(&r);
    std::stable_sort(order.begin(), order.end(),
                     [](const Region* a, const Region* b) { return a->from < b->from; });
    // Each region against the later ones that start before it ends.
    for (size_t i = 0; i < order.size(); ++i) {
        const Region& a = *order[i];
        for (size_t j = i + 1; j < order.size() && order[j]->from < a.to; ++j) {
            const Region& b = *order[j];
            // The shared bytes are [lo, hi): for a = [10, 20) and b = [15, 30) that is 15 up to
            // 20, compared from index 5 of a and index 0 of b.
            const int64_t lo = b.from, hi = std::min(a.to, b.to);
            const bool sameBytes =
                a.kind == Kind::BlockData && b.kind == Kind::BlockData &&
                std::equal(a.bytes.begin() + (lo - a.from), a.bytes.begin() + (hi - a.from),
                           b.bytes.begin() + (lo - b.from));
            if (!sameBytes)
                return QString("%1 (%2) and %3 (%4) overlap")
                    .arg(a.what, range(a), b.what, range(b));
        }
    }
    return {};
}
