#pragma once
// A set of byte offsets kept as ranges [from, to): gathered in any order,
// then merged once, then asked about.
#include <cstdint>
#include <utility>
#include <vector>

class OffsetRanges {
public:
    void add(int64_t from, int64_t to) {
        if (from < to) ranges_.emplace_back(from, to);
    }
    // Sorts the ranges and joins those that touch or overlap; call before contains().
    void merge();
    bool contains(int64_t offset) const;
    const std::vector<std::pair<int64_t, int64_t>>& ranges() const { return ranges_; }

private:
    std::vector<std::pair<int64_t, int64_t>> ranges_;
};
