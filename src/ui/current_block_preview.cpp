/*
 * Paints one cell of the block set, enlarged and framed, above a label with its number. showBlock
 * stores the number and requests a repaint, and paintEvent cuts the cell from the image, which is
 * held by reference and must outlive the widget.
 */
#include "ui/current_block_preview.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int Side = 16 * CurrentBlockPreview::Scale;
constexpr int Margin = 2; // a frame around the picture
} // namespace

CurrentBlockPreview::CurrentBlockPreview(const QImage& blocks, QWidget* parent)
    : QWidget(parent), blocks_(blocks) {
    setObjectName("CurrentBlockPreview");
    setToolTip("Current block ([ and ] pick the previous and next)");
    number_ = new QLabel(this);
    number_->setObjectName("CurrentBlockNumber");
    number_->setAlignment(Qt::AlignCenter);
    auto* v = new QVBoxLayout(this);
    // Leaves 32 + 4 + 1 = 37 pixels above the label for the painted picture.
    v->setContentsMargins(0, Side + 2 * Margin + 1, 0, 0);
    v->addWidget(number_);
    setFixedWidth(53);
    showBlock(0);
}

void CurrentBlockPreview::showBlock(int block) {
    block_ = block;
    // Decimal, then at least two hex digits: 26 reads "26 (1A)".
    number_->setText(QString("%1 (%2)").arg(block).arg(block, 2, 16, QChar('0')).toUpper());
    update();
}

void CurrentBlockPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect picture((width() - Side) / 2, Margin, Side, Side);
    p.setPen(palette().windowText().color());
    // The outline falls just outside the picture, which does not cover it.
    p.drawRect(picture.adjusted(-1, -1, 0, 0));
    // Block 35 is column 3, row 2, so its corner is (48, 32). A cell outside the image leaves the
    // frame empty.
    const QRect source(16 * (block_ % 16), 16 * (block_ / 16), 16, 16);
    if (blocks_.rect().contains(source)) p.drawImage(picture, blocks_, source);
}
