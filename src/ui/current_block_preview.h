#pragma once
#include <QWidget>

class QLabel;

// Beside the tool box: the block the pen and fills put down, twice its size,
// with its number, so the current block is seen without looking at the bar.
class CurrentBlockPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int Scale = 2;

    // blocks: the block set (16 blocks to a row of 16 x 16 pixels).
    CurrentBlockPreview(const QImage& blocks, QWidget* parent);

    // The block shown; the picture is read again at each paint.
    void showBlock(int block);
    QLabel* numberLabel() { return number_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const QImage& blocks_;
    QLabel* number_;
    int block_ = 0;
};
