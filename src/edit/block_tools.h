#pragma once
// Tools that change or read map cells.
#include "edit/canvas_tools.h"

// 0 "Block Pen" (and 9): puts Selected_Block down under the mouse.
class PenTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Block Pen"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 1, 5, 7 "Sample Block Type": Selected_Block becomes the block under the mouse.
class SampleTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Sample Block Type"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 2 "Pattern Brush": paints from the pattern; a modifier moves its origin.
class PatternBrushTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Pattern Brush"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
    void release(LevelEditor& ed, const CanvasEvent& e) const override;

private:
    void paint(LevelEditor& ed, const CanvasEvent& e) const;
};

// A box dragged from the press cell to the release cell, shown by Shape3.
class BoxTool : public CanvasTool {
public:
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 3 "Copy to Pattern Brush".
class CopyToPatternTool : public BoxTool {
public:
    QString name() const override { return QStringLiteral("Copy to Pattern Brush"); }
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 4 "Block Fill": fills the box with Selected_Block.
class BoxFillTool : public BoxTool {
public:
    QString name() const override { return QStringLiteral("Block Fill"); }
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 6 "Fill Line": fills the whole block row of the release with Selected_Block.
class LineFillTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Fill Line"); }
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 8 "History Brush": paints back the map as first decompressed.
class HistoryBrushTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("History Brush"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
};
