/*
 * Builds four square labels that report clicks by index and can be recoloured. The labels are not
 * stored: showColours() finds them again by the names the constructor gave them.
 */
#include "ui/swatch_row.h"

#include "ui/clickable_label.h"
#include "ui/control_names.h"

#include <QHBoxLayout>

// Only the pointer is kept, so the name must outlive the row, as a string literal does.
SwatchRow::SwatchRow(const char* name, QWidget* parent) : QWidget(parent), name_(name) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* s = namedAt(new ClickableLabel(this), name, i);
        s->setFixedSize(20, 20);
        s->setFrameShape(QFrame::Box);
        s->setAutoFillBackground(true);
        connect(s, &ClickableLabel::clicked, this, [this, i] { emit clicked(i); });
        h->addWidget(s);
    }
    h->addStretch();
}

void SwatchRow::showColours(const Palette4& colours) {
    for (int i = 0; i < 4; ++i) {
        auto* s = findChild<QLabel*>(arrayName(name_, i));
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(colours[size_t(i)]));
        s->setPalette(pal);
    }
}
