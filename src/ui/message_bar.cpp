/*
 * Builds a red-tinted strip that stays hidden until showError fills and shows it. Either button
 * hides it again, and the log button also emits a signal, leaving it to the receiver to bring up
 * the log.
 */
#include "ui/message_bar.h"

#include "ui/control_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
    setObjectName("messageBar");
    setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint its own Window colour, and the tint set below
    // would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 228, 225));
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    setPalette(pal);
    text_ = named(new QLabel(this), "messageText");
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* showLog = named(new QPushButton("Show Log", this), "messageShowLog");
    auto* close = named(new QToolButton(this), "messageClose");
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip("Close");
    close->setAutoRaise(true);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 2, 2, 2);
    h->addWidget(text_, 1);
    h->addWidget(showLog);
    h->addWidget(close);
    connect(showLog, &QPushButton::clicked, this, [this] {
        hide();
        emit showLogRequested();
    });
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    // An explicit hide keeps the bar hidden when its parent is shown; only showError brings it up.
    hide();
}

void MessageBar::showError(const QString& text) {
    text_->setText(text);
    show();
}

QString MessageBar::text() const {
    return text_->text();
}
