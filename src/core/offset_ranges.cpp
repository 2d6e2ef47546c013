/*
 * Sorts and joins the gathered ranges so that a lookup needs just one binary search.
 */
#include "core/offset_ranges.h"

#include <algorithm>
#include <climits>

void OffsetRanges::merge() {
    std::sort(ranges_.begin(), ranges_.end());
    std::vector<std::pair<int64_t, int64_t>> merged;
    for (const auto& r : ranges_) {
        // The max matters for nested ranges: [2, 5) after [0, 10) must leave the end at 10.
        if (!merged.empty() && r.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    ranges_ = std::move(merged);
}

bool OffsetRanges::contains(int64_t offset) const {
    // INT64_MAX puts a range starting exactly at offset before the result, so the preceding range
    // is the sole candidate.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), std::make_pair(offset, INT64_MAX));
    return it != ranges_.begin() && offset < std::prev(it)->second;
}
