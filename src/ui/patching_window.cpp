/*
 * Builds the patching window and keeps its text and detail level in step with the document's log.
 * The log owns both: the combo box only sends it a new filter, and the log's signals then rebuild
 * the view or append a line. Patching, exporting and help are passed on as signals for the owner
 * to carry out. Closing also closes the log's patching view, and the next showing centres the
 * window again.
 */
#include "ui/patching_window.h"

#include "ui/control_names.h"
#include "ui/log_view.h"
#include "workspace/workspace.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

Patching::Patching(workspace::Workspace& ws, QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      ws_(ws) {
    setObjectName("Patching");
    setWindowTitle("Patch Rom");

    auto* central = new QWidget(this);
    auto* label = named(new QLabel("Detail level:", central), "Label1");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filter_ = named(new QComboBox(central), "Combo1");
    filter_->addItems(StatusLog::patchFilterNames());
    // Set before the signal is connected below, so showing the log's present filter does not set
    // it again.
    filter_->setCurrentIndex(ws_.document.log.patchFilter());
    view_ = new LogView(central);
    auto* patchAll = named(new QPushButton("Patch All", central), "Command1");
    auto* patchLevel = named(new QPushButton("Patch Level", central), "Command2");
    patchLevel->setEnabled(false);
    auto* clear = named(new QPushButton("Clear Log", central), "Command3");

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(label);
    top->addWidget(filter_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(patchAll);
    buttons->addWidget(patchLevel);
    buttons->addStretch();
    buttons->addWidget(clear);
    auto* v = new QVBoxLayout(central);
    v->addLayout(top);
    v->addWidget(view_);
    v->addLayout(buttons);
    setCentralWidget(central);
    buildMenus();
    // At 15 twips to the pixel, 6135 / 15 = 409 and 3720 / 15 = 248.
    setFixedSize(409, 248); // 6135 x 3720 twips

    connect(filter_, &QComboBox::currentIndexChanged, this,
            [this](int i) { ws_.document.log.setPatchFilter(i); });
    connect(patchAll, &QPushButton::clicked, this, [this] {
        // Directly connected slots have finished when emit returns, so the scroll comes after the
        // lines they logged.
        emit patchAllRequested();
        view_->scrollToEnd();
    });
    connect(clear, &QPushButton::clicked, this, [this] { ws_.document.log.clearFromPatching(); });
    connect(&ws_.document.log, &StatusLog::viewsRebuilt, this, &Patching::rebuildView);
    connect(&ws_.document.log, &StatusLog::patchLineAppended, view_, &LogView::appendLine);
    // The signals report only later changes; text already in the log has to be fetched once here.
    rebuildView();
}

void Patching::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menu_file");
    QAction* exportLog = file->addAction("&Export Log");
    exportLog->setObjectName("menu_export_log");
    connect(exportLog, &QAction::triggered, this, &Patching::exportLogRequested);
    file->addSeparator();
    QAction* exit = file->addAction("&Exit");
    exit->setObjectName("menu_exit");
    // Goes through close, so closeEvent does the same clean-up as for the window's close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("menu_help");
    QAction* howto = help->addAction("&Howto Guide");
    howto->setObjectName("menu_howto");
    connect(howto, &QAction::triggered, this, &Patching::howtoRequested);
    QAction* about = help->addAction("&About");
    about->setObjectName("menu_about");
    connect(about, &QAction::triggered, this, &Patching::aboutRequested);
}

void Patching::rebuildView() {
    // A new patching view (the first message after the window was closed)
    // starts again at "Warnings".
    if (filter_->currentIndex() != ws_.document.log.patchFilter()) {
        // Without the blocker the new index would be sent back to the log as if the user had
        // picked it.
        QSignalBlocker block(filter_);
        filter_->setCurrentIndex(ws_.document.log.patchFilter());
    }
    view_->showText(ws_.document.log.patchView());
}

void Patching::showCentred() {
    // Centred only at the first showing after creation or a close; in between, the window stays
    // where the user moved it.
    if (!placed_ && parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        // For an owner at (100, 100) of 1000 x 700 the centres are (599, 449) and (204, 123), so
        // the window moves to (395, 326).
        move(owner.center() - rect().center());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void Patching::closeEvent(QCloseEvent* e) {
    // Closing drops the patching view; the next message creates it again.
    ws_.document.log.closePatchView();
    // Lets the next showCentred place the window over its owner again, wherever that is by then.
    placed_ = false;
    e->accept();
}
