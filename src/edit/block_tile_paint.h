#pragma once
// The editor's old name for the block painter's paint, kept while callers
// move to the level editor. Calling it paints as a drag over the painter
// does (one undo step per drag). Assigning a function hands the painter's
// paints to it instead of the level editor: a test watching them sets it,
// the program never does, so nothing is called back through it at run time.
#include "edit/level_editor.h"
#include "level/level_view.h"

#include <cstdint>
#include <functional>
#include <utility>

class BlockTilePaint {
public:
    BlockTilePaint(LevelEditor& editor, LevelView& view) : editor_(editor), view_(view) {}
    BlockTilePaint(const BlockTilePaint&) = delete;

    void operator()(int byteIndex, uint8_t code) const { editor_.paintBlockTile(byteIndex, code); }

    BlockTilePaint& operator=(std::function<void(int byteIndex, uint8_t code)> paint) {
        QObject::disconnect(&view_, &LevelView::blockTilePainted, &editor_, nullptr);
        QObject::connect(&view_, &LevelView::blockTilePainted, &editor_, std::move(paint));
        return *this;
    }

private:
    LevelEditor& editor_;
    LevelView& view_;
};
