/*
 * Mirrors the status log's main view in a tab and lets the user filter or clear it. The controls
 * act on the log, not on the view: after the first fill, text reaches the view through the log's
 * signals, as a whole on viewsRebuilt and line by line on mainLineAppended.
 */
#include "ui/status_page.h"

#include "ui/control_names.h"
#include "ui/log_view.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StatusPage::StatusPage(workspace::Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    auto* label = named(new QLabel("Detail level:", this), "Label18");
    auto* filter = named(new QComboBox(this), "Combo4");
    filter->addItems(StatusLog::filterNames());
    // Set before the signal is connected below, so showing the stored filter does not set it
    // again.
    filter->setCurrentIndex(ws_.document.log.mainFilter());
    view_ = new LogView(this);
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
            [this](int i) { ws_.document.log.setMainFilter(i); });
    connect(clear, &QPushButton::clicked, this, [this] { ws_.document.log.clearFromMain(); });
    connect(&ws_.document.log, &StatusLog::viewsRebuilt, this,
            [this] { view_->showText(ws_.document.log.mainView()); });
    connect(&ws_.document.log, &StatusLog::mainLineAppended, view_, &LogView::appendLine);
    // The signals report later changes only, so lines logged before this page existed are fetched
    // here.
    view_->showText(ws_.document.log.mainView());
}
