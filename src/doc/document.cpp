#include "doc/document.h"

#include "core/run_error.h"
#include "rom/shared_blocks.h"

#include <algorithm>

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document() = default;

Level_Info* Document::levelAt(int level) {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

const Level_Info* Document::levelAt(int level) const {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

namespace {
bool onMap(int x, int y) {
    return x >= 0 && x < Map_Width && y >= 0 && y < Map_Height;
}
} // namespace

int Document::mapCell(int level, int x, int y) const {
    const Level_Info* lv = levelAt(level);
    if (!lv || !onMap(x, y)) return 0;
    const size_t off = size_t(y * Map_Width + x);
    return off < lv->Map_Data.size() ? lv->Map_Data[off] : 0;
}

bool Document::setMapCell(int level, int x, int y, int block) {
    Level_Info* lv = levelAt(level);
    if (!lv || lv->Map_Data.empty() || !onMap(x, y)) return false;
    const int off = y * Map_Width + x;
    if (off >= int(lv->Map_Data.size())) return false;
    if (block < 0 || block > 255)
        throw RunError(QStringLiteral("Overflow: block %1").arg(block), ErrNum::Overflow);
    const uint8_t old = lv->Map_Data[size_t(off)];
    if (old != block) recorder.note(level, off, old);
    lv->Map_Data[size_t(off)] = uint8_t(block);
    mapChangedAt(level, QRect(x, y, 1, 1));
    return true;
}

uint8_t Document::setBlockTile(int level, int byteIndex, uint8_t code) {
    Level_Info* lv = levelAt(level);
    if (!lv || byteIndex < 0 || size_t(byteIndex) >= lv->Block_Data.size()) return code;
    const uint8_t old = lv->Block_Data[size_t(byteIndex)];
    lv->Block_Data[size_t(byteIndex)] = code;
    shareBlockBytes(game, level, byteIndex, 1);
    blocksChangedAt(level, byteIndex, 1);
    return old;
}

// ---- signals, now or at the end of a batch --------------------------------------

Document::Pending& Document::pendingFor(int level) {
    for (auto& [l, p] : pending_)
        if (l == level) return p;
    pending_.emplace_back(level, Pending{});
    return pending_.back().second;
}

void Document::mapChangedAt(int level, const QRect& cells) {
    if (batchDepth_ == 0) {
        emit mapCellsChanged(level, cells);
        return;
    }
    Pending& p = pendingFor(level);
    p.cells |= cells;
}

void Document::blocksChangedAt(int level, int from, int count) {
    if (batchDepth_ == 0) {
        emit blockDataChanged(level, from, count);
        return;
    }
    Pending& p = pendingFor(level);
    p.blockFrom = p.blockFrom < 0 ? from : std::min(p.blockFrom, from);
    p.blockTo = std::max(p.blockTo, from + count);
}

Document::Batch::Batch(Document& doc) : doc_(doc) {
    ++doc_.batchDepth_;
}

Document::Batch::~Batch() {
    if (--doc_.batchDepth_ > 0) return;
    auto pending = std::move(doc_.pending_);
    doc_.pending_.clear();
    for (const auto& [level, p] : pending) {
        if (!p.cells.isEmpty()) emit doc_.mapCellsChanged(level, p.cells);
        if (p.blockFrom >= 0)
            emit doc_.blockDataChanged(level, p.blockFrom, p.blockTo - p.blockFrom);
    }
}
