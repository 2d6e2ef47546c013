/*
 * Searches the levels for a block, tile, sprite type or border value, lists the places and lets
 * the user jump to one or replace values. The last result lives in ws_.levelSearch, not here: the
 * panel starts a search there, and the searched signal then refreshes list and summary, while
 * wentOutOfDate offers the same search again. A jump looks its row up in that shared result, so
 * list rows and hits must keep the same order. A replace that changed something searches again for
 * the old value.
 */
#include "ui/find_panel.h"

#include "ui/control_names.h"
#include "ui/find_results_model.h"
#include "ui/map_canvas.h"
#include "ui/place_flash.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

FindPanel::FindPanel(workspace::Workspace& ws, MapCanvas* canvas,
                     std::function<void(int)> showLevel, QWidget* parent)
    : QDialog(parent), ws_(ws), canvas_(canvas), showLevel_(std::move(showLevel)) {
    setObjectName("FindPanel");
    setWindowTitle("Find");
    setModal(false);
    flash_ = new PlaceFlash("findFlash", canvas_);
    // The place is one of the level it was found in: another level's map hides it.
    connect(&ws_.levelView, &LevelView::levelChanged, flash_, &QWidget::hide);

    kind_ = named(new QComboBox(this), "findKind");
    // kind() casts the row number straight to FindKind, so these entries must stay in the order of
    // that enum.
    kind_->addItems({"Block", "Tile", "Sprite type", "Border bits"});
    value_ = named(new QLineEdit(this), "findValue");
    value_->setPlaceholderText("12 or 0x0C");
    findButton_ = named(new QPushButton("&Find", this), "findButton");
    // Return in the value box finds; in the list it jumps, and presses no button.
    findButton_->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(kind_);
    top->addWidget(value_, 1);
    top->addWidget(findButton_);

    summary_ = named(new QLabel(this), "findSummary");
    summary_->setWordWrap(true);
    // Shown while the list is out of date: the search it shows, run again.
    findAgainButton_ = named(new QPushButton("Find &Again", this), "findAgainButton");
    findAgainButton_->setAutoDefault(false);
    findAgainButton_->hide();
    auto* status = new QHBoxLayout;
    status->addWidget(summary_, 1);
    status->addWidget(findAgainButton_, 0, Qt::AlignTop);
    model_ = new FindResultsModel(ws_.levelSearch, this);
    results_ = named(new QTreeView(this), "findResults");
    results_->setModel(model_);
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true); // a search may list thousands of cells
    results_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    target_ = named(new QLineEdit(this), "replaceValue");
    target_->setPlaceholderText("new value");
    levels_ = named(new QComboBox(this), "replaceLevels");
    levels_->addItems({"Current level", "All levels"});
    replaceButton_ = named(new QPushButton("&Replace", this), "replaceButton");
    replaceButton_->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Replace with", this));
    bottom->addWidget(target_, 1);
    bottom->addWidget(levels_);
    bottom->addWidget(replaceButton_);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(status);
    v->addWidget(results_, 1);
    v->addLayout(bottom);
    resize(460, 420);

    connect(findButton_, &QPushButton::clicked, this, &FindPanel::find);
    connect(value_, &QLineEdit::returnPressed, this, &FindPanel::find);
    connect(results_, &QTreeView::activated, this, &FindPanel::jumpTo);
    connect(replaceButton_, &QPushButton::clicked, this, &FindPanel::replace);
    connect(kind_, &QComboBox::currentIndexChanged, this, &FindPanel::kindChosen);
    connect(findAgainButton_, &QPushButton::clicked, this, &FindPanel::findAgain);
    connect(&ws_.levelSearch, &LevelSearch::searched, this, &FindPanel::showResults);
    connect(&ws_.levelSearch, &LevelSearch::wentOutOfDate, this, &FindPanel::showOutOfDate);
    // The first entry became current before the signal was connected, so the replace controls are
    // set once by hand.
    kindChosen();
}

// Takes decimal, or hexadecimal after 0x in either case, with blanks around it trimmed: "0x0C" is
// cut to "0C" and gives 12. Empty text, a negative number or one above max returns false and
// leaves *value untouched.
bool FindPanel::readValue(const QString& text, int max, int* value) {
    const QString t = text.trimmed();
    bool ok = false;
    const int v =
        t.startsWith("0x", Qt::CaseInsensitive) ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok, 10);
    if (!ok || v < 0 || v > max) return false;
    *value = v;
    return true;
}

FindKind FindPanel::kind() const {
    return FindKind(kind_->currentIndex());
}

// Only blocks and sprite types are replaced.
void FindPanel::kindChosen() {
    const bool replaceable = kind() == FindKind::Block || kind() == FindKind::Sprite;
    for (QWidget* w : {static_cast<QWidget*>(target_), static_cast<QWidget*>(levels_),
                       static_cast<QWidget*>(replaceButton_)})
        w->setEnabled(replaceable);
}

// Only starts the search. The list is filled by showResults when levelSearch reports back.
void FindPanel::find() {
    int value = 0;
    const int max = LevelSearch::maxValue(kind());
    if (!readValue(value_->text(), max, &value)) {
        summary_->setText(QString("A %1 is a number from 0 to %2 (decimal or 0x hexadecimal).")
                              .arg(LevelSearch::kindName(kind()))
                              .arg(max));
        return;
    }
    ws_.levelSearch.find(kind(), value);
}

void FindPanel::findAgain() {
    const FindResult& r = ws_.levelSearch.last();
    // Uses the kind and value stored with the result, since the boxes above may have been edited
    // after that search. A negative value means there is no search to repeat.
    if (r.value >= 0) ws_.levelSearch.find(r.kind, r.value);
}

void FindPanel::showOutOfDate() {
    summary_->setText(summary_->text() + " The levels changed since: the list may be out of date.");
    findAgainButton_->show();
}

void FindPanel::showResults() {
    const FindResult& r = ws_.levelSearch.last();
    model_->refresh();
    findAgainButton_->hide();
    if (r.value < 0) { // another ROM: nothing searched in it yet
        summary_->clear();
        return;
    }
    int levels = 0;
    // Each comparison adds 0 or 1, so levels without a hit are not counted: counts of 3, 0 and 2
    // read as "5 places in 2 levels" when there are five hits.
    for (int n : r.countsPerLevel)
        levels += n > 0;
    QString text = QString("%1 %2 in %3 %4.")
                       .arg(r.hits.size())
                       .arg(r.hits.size() == 1 ? "place" : "places")
                       .arg(levels)
                       .arg(levels == 1 ? "level" : "levels");
    if (!r.problems.isEmpty()) text += " " + r.problems.join(" ");
    summary_->setText(text);
}

void FindPanel::jumpTo(const QModelIndex& index) {
    const FindResult& r = ws_.levelSearch.last();
    const size_t k = size_t(index.row());
    // The row is checked against the current hits as well, because the result can be replaced
    // independently of the index handed in.
    if (!index.isValid() || k >= r.hits.size()) return;
    // A copy, so the hit stays usable even if showing its level changes the result that r refers
    // to.
    const FindHit hit = r.hits[k];
    showLevel_(hit.level);
    if (ws_.document.game.CL != hit.level) return; // the level could not be shown
    // Hit areas are measured at 16 units to a block, and dividing a QPoint rounds to the nearest
    // integer. An area at 32,16 sized 16 by 16 has its centre at 39,23, which gives block 2,1.
    const QPoint centre = hit.area.center() / 16;
    ws_.levelEditor.state.view.Center_View_On(centre.x(), centre.y());
    // Scales from 16 units a block to the current zoom. At zoom 8 the factor is 0.5, so 32,16
    // sized 16 by 16 becomes 16,8 sized 8 by 8. The lower limit of 1 keeps a very small area from
    // shrinking to an empty rectangle.
    const double z = ws_.levelEditor.Map_Zoom() / 16.0;
    const QRect area(
        QPoint(int(hit.area.x() * z), int(hit.area.y() * z)),
        QSize(std::max(1, int(hit.area.width() * z)), std::max(1, int(hit.area.height() * z))));
    flash_->flash(MapCanvas::toCanvas(area));
}

void FindPanel::replace() {
    const FindKind k = kind();
    const int max = LevelSearch::maxValue(k);
    int from = 0, to = 0;
    // The old value comes from the Find box as it stands now, not from the last search. Both
    // numbers must be valid before anything is changed.
    if (!readValue(value_->text(), max, &from) || !readValue(target_->text(), max, &to)) {
        summary_->setText(QString("Replace wants two numbers from 0 to %1.").arg(max));
        return;
    }
    std::vector<int> levels;
    // "All levels" leaves the list empty and passes it on like that. "Current level" needs one to
    // be open, so a negative CL ends the replace here.
    if (levels_->currentIndex() == 0) {
        if (ws_.document.game.CL < 0) return;
        levels.push_back(ws_.document.game.CL);
    }
    // kindChosen enables the button for blocks and sprite types alone, so whatever is not a block
    // here is a sprite type.
    const ReplaceOutcome out = k == FindKind::Block
                                   ? ws_.levelSearch.replaceBlock(from, to, levels)
                                   : ws_.levelSearch.replaceSpriteType(from, to, levels);
    emit statusMessage(out.message);
    if (out.replaced) ws_.levelSearch.find(k, from); // the places listed hold `from` no more
    // Comes after the new search, because showResults overwrites the summary. The outcome is put
    // in front of whatever count stands there.
    summary_->setText(out.message + ". " + summary_->text());
}
