/*
 * Mirrors the main view of the editor's status log as read-only text. The log owns the text and
 * the filter: the page hands it the chosen filter index and the clear request, then follows its
 * signals, replacing the whole text or appending one line. Both ways end scrolled to the last
 * line.
 */
#include "ui/status_page.h"

#include "core/editor.h"
#include "ui/control_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

StatusPage::StatusPage(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    auto* label = named(new QLabel("Detail level:", this), "Label18");
    auto* filter = named(new QComboBox(this), "Combo4");
    filter->addItems(StatusLog::filterNames());
    // Set before the signal is connected, so showing the current filter does not set it again.
    filter->setCurrentIndex(editor_.log.mainFilter());
    view_ = named(new QPlainTextEdit(this), "status_text");
    view_->setReadOnly(true);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* clear = named(new QPushButton("Clear Log", this), "Command3");

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(filter);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(clear);
    bottom->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(view_, 1);
    v->addLayout(bottom);

    connect(filter, &QComboBox::currentIndexChanged, this,
            [this](int i) { editor_.log.setMainFilter(i); });
    connect(clear, &QPushButton::clicked, this, [this] { editor_.log.clearFromMain(); });
    connect(&editor_.log, &StatusLog::viewsRebuilt, this, &StatusPage::rebuild);
    connect(&editor_.log, &StatusLog::mainLineAppended, this, &StatusPage::append);
    // The signals tell only of later changes; lines logged before the page existed are fetched
    // here.
    rebuild();
}

void StatusPage::rebuild() {
    QString text = editor_.log.mainView();
    // A closing line end would show as an empty last line, and appendPlainText() starts a new
    // paragraph by itself, so the next line would follow a gap.
    if (text.endsWith('\n')) text.chop(1);
    view_->setPlainText(text);
    scrollToEnd();
}

void StatusPage::append(const QString& line) {
    view_->appendPlainText(line);
    scrollToEnd();
}

void StatusPage::scrollToEnd() {
    view_->moveCursor(QTextCursor::End);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}
