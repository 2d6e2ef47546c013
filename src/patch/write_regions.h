#pragma once
// The places one build writes. Each write names the area it must stay inside
// and whether it may lie in a bank that holds level maps; before anything is
// written out the builder checks that every write stayed where it belongs and
// that no two writes share a byte. Only block data may overlap block data
// (levels that share block bytes), and only where both write the same bytes.
#include "core/bytes.h"

#include <QString>
#include <cstdint>
#include <set>
#include <vector>

class WriteRegions {
public:
    enum class Kind { Header, Maps, BlockData, Sprites, Borders, Credits };

    // mapBanks: the banks that hold level maps; only maps, border tables and
    // the cartridge header may lie in them.
    explicit WriteRegions(std::set<int> mapBanks) : mapBanks_(std::move(mapBanks)) {}

    // A write of `bytes` at `at`, which must lie inside [areaFrom, areaTo).
    void add(Kind kind, int64_t at, const Bytes& bytes, const QString& what, int64_t areaFrom,
             int64_t areaTo);

    // Empty when every write is in place and none overlaps another; else the
    // first problem found.
    QString problem() const;

private:
    struct Region {
        Kind kind;
        int64_t from, to;         // [from, to)
        int64_t areaFrom, areaTo; // where it belongs
        Bytes bytes;
        QString what;
    };
    static QString range(const Region& r);
    QString misplaced(const Region& r) const;

    std::set<int> mapBanks_;
    std::vector<Region> regions_;
};
