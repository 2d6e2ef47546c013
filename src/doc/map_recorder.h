#pragma once
// Collects the map cells a handler changes, with their values from before the
// change, so that the handler can push them as one undo step.
#include "rom/level_info.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class MapEditRecorder {
public:
    MapEditRecorder() : before_(Map_Size, -1) {}

    // On while a tool handler runs; Set_Map_Block notes its changes only then.
    bool active = false;

    // Notes that cell `offset` of `level` held `old`; the first note of a cell wins.
    void note(int level, int offset, uint8_t old) {
        if (!active || (level != level_ && !touched_.empty())) return; // one level per step
        level_ = level;
        if (offset < 0 || offset >= Map_Size || before_[size_t(offset)] >= 0) return;
        before_[size_t(offset)] = old;
        touched_.push_back(uint16_t(offset));
    }
    bool empty() const { return touched_.empty(); }
    int level() const { return level_; }

    // Hands the noted cells over, sorted by offset, and starts afresh.
    template <class F> void take(F&& each) {
        if (touched_.size() > 1024) {
            // Large areas (fills): one sweep over the map is cheaper than a sort.
            for (size_t off = 0; off < before_.size(); ++off) {
                if (before_[off] < 0) continue;
                each(uint16_t(off), uint8_t(before_[off]));
                before_[off] = -1;
            }
        } else {
            std::sort(touched_.begin(), touched_.end());
            for (uint16_t off : touched_) {
                each(off, uint8_t(before_[off]));
                before_[off] = -1;
            }
        }
        touched_.clear();
    }
    void clear() {
        for (uint16_t off : touched_)
            before_[off] = -1;
        touched_.clear();
    }

private:
    int level_ = -1;
    std::vector<int16_t> before_;
    std::vector<uint16_t> touched_;
};
