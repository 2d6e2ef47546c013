/*
 * Lays out a cell for each level tile under its group's heading, paints thumbnails, labels and
 * notes there, and turns clicks into level choices. layoutFor works out the positions for a width
 * without changing the widget; relayout stores them in cells_ and headings_, which painting and
 * hit testing read, so a change of tiles, zoom or width must lead to relayout. The scroll area
 * around the grid asks for the pictures to be drawn and passes the grid's signals on.
 */
#include "ui/levels_page.h"

#include "workspace/workspace.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int Margin = 8, Gap = 12, Frame = 2, LabelLines = 4;
const QColor CurrentFrame(40, 90, 220), NoteFrame(255, 128, 0), NoteBack(255, 224, 64);

} // namespace

struct LevelsOverviewView::Layout {
    std::vector<QRect> cells;
    std::vector<QPoint> headings;
    int height = 0;
};

LevelsOverviewView::LevelsOverviewView(workspace::Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws), overview_(ws.levelOverview) {
    setObjectName("LevelsOverview");
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto repaint = [this] { update(); };
    connect(&overview_, &LevelOverview::overviewChanged, this, &LevelsOverviewView::relayout);
    connect(&overview_, &LevelOverview::thumbnailChanged, this, repaint);
    connect(&overview_, &LevelOverview::notesChanged, this, repaint);
    connect(&ws_.levelView, &LevelView::levelChanged, this, repaint);
    connect(&ws_.levelChooser, &LevelChooser::levelListChanged, this, repaint);
}

QSize LevelsOverviewView::cellSize() const {
    // At zoom 1 the width is 256 + 2 * 2 = 260; the height adds room for four text lines under the
    // thumbnail.
    const int z = overview_.zoom();
    return {256 * z + 2 * Frame, 48 * z + 2 * Frame + LabelLines * fontMetrics().height() + 4};
}

LevelsOverviewView::Layout LevelsOverviewView::layoutFor(int width) const {
    Layout l;
    const QSize cell = cellSize();
    // n cells have only n - 1 gaps between them, hence the added Gap. At zoom 1 and width 800,
    // (800 - 16 + 12) / 272 gives 2 columns. The minimum of 1 also keeps the divisions below from
    // dividing by zero.
    const int columns = std::max(1, (width - 2 * Margin + Gap) / (cell.width() + Gap));
    const int heading = fontMetrics().height() + 4;
    // Indexed by tile number, not by group order. A tile that no group names keeps a null
    // rectangle, which contains no point and is skipped when painting.
    l.cells.assign(overview_.tiles().size(), QRect());
    int y = Margin;
    for (const OverviewGroup& g : overview_.groups()) {
        l.headings.push_back(QPoint(Margin, y));
        y += heading;
        for (size_t i = 0; i < g.tiles.size(); ++i)
            l.cells[size_t(g.tiles[i])] =
                QRect(QPoint(Margin + int(i % size_t(columns)) * (cell.width() + Gap),
                             y + int(i / size_t(columns)) * (cell.height() + Gap)),
                      cell);
        // Rounds up so that a partly filled last row counts whole: 5 tiles in 2 columns move y
        // down 3 rows, an empty group none.
        y += int((g.tiles.size() + size_t(columns) - 1) / size_t(columns)) * (cell.height() + Gap);
    }
    l.height = y + Margin;
    return l;
}

void LevelsOverviewView::relayout() {
    Layout l = layoutFor(width());
    cells_ = std::move(l.cells);
    headings_ = std::move(l.headings);
    // The height needed for this width may have changed, so the surrounding scroll area has to ask
    // for it again.
    updateGeometry();
    update();
}

int LevelsOverviewView::heightForWidth(int width) const {
    return layoutFor(width).height;
}

QSize LevelsOverviewView::sizeHint() const {
    const int w = 2 * Margin + 2 * cellSize().width() + Gap;
    return {w, heightForWidth(w)};
}

void LevelsOverviewView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

int LevelsOverviewView::tileAt(QPoint p) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].contains(p)) return int(i);
    return -1;
}

QRect LevelsOverviewView::thumbnailRect(int tile) const {
    if (tile < 0 || size_t(tile) >= cells_.size() || cells_[size_t(tile)].isNull()) return {};
    const int z = overview_.zoom();
    return QRect(cells_[size_t(tile)].topLeft() + QPoint(Frame, Frame), QSize(256 * z, 48 * z));
}

void LevelsOverviewView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().base());
    const auto& groups = overview_.groups();
    QFont bold = font();
    bold.setBold(true);
    for (size_t g = 0; g < groups.size() && g < headings_.size(); ++g) {
        p.setFont(bold);
        p.setPen(palette().text().color());
        p.drawText(QRect(headings_[g], QSize(width(), fontMetrics().height() + 4)),
                   Qt::AlignLeft | Qt::AlignVCenter, groups[g].name);
    }
    p.setFont(font());
    const int current = overview_.currentTile();
    const int line = fontMetrics().height();
    for (size_t t = 0; t < cells_.size(); ++t) {
        const QRect cell = cells_[t];
        if (cell.isNull() || !cell.intersects(e->rect())) continue;
        const int level = overview_.tiles()[t].level;
        const QRect thumb = thumbnailRect(int(t));
        const QString note = overview_.levelNote(level);
        const QRect outer = thumb.adjusted(-Frame, -Frame, Frame - 1, Frame - 1);
        // The current tile's colour wins when it has a note as well; a tile with neither gets no
        // frame.
        if (int(t) == current || !note.isEmpty()) {
            p.setPen(QPen(int(t) == current ? CurrentFrame : NoteFrame, Frame, Qt::SolidLine,
                          Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(outer.adjusted(Frame / 2, Frame / 2, -Frame / 2, -Frame / 2));
        }
        const QImage picture = overview_.thumbnail(level);
        if (!picture.isNull()) p.drawImage(thumb.topLeft(), picture);
        QRect text(thumb.left(), thumb.bottom() + 4, thumb.width(), line);
        const BankMeter& bank = overview_.figures(level).bank;
        // An invalid meter counts as not fitting, and is tested first so that state() is asked
        // only of a valid one.
        const bool over = !bank.valid || bank.state() != BankMeter::Fits;
        const QStringList lines = overview_.labelLines(int(t));
        for (int k = 0; k < lines.size(); ++k) {
            // The bank line in the bank meter's warning colour when it does not fit.
            p.setPen(k == 1 && over ? QColor(255, 0, 0) : palette().text().color());
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
            text.translate(0, line);
        }
        // The text rectangle has moved down one line per label, so after three labels the note
        // takes the fourth line that cellSize reserves.
        if (!note.isEmpty()) {
            const QRect back(text.topLeft(),
                             QSize(fontMetrics().horizontalAdvance(note) + 6, line));
            p.fillRect(back.intersected(text), NoteBack);
            p.setPen(Qt::black);
            p.drawText(back.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, note);
        }
    }
}

void LevelsOverviewView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    choose(tileAt(e->position().toPoint()));
}

void LevelsOverviewView::choose(int tile) {
    // A point outside the cells arrives here as -1 and is ignored. When the overview does not take
    // the choice, only a tile with a negative zone is passed on to the window; for the others
    // nothing more happens.
    if (tile < 0 || overview_.choose(tile)) return;
    const OverviewTile& t = overview_.tiles()[size_t(tile)];
    if (t.zone < 0) emit unlistedLevelChosen(t.level);
}

void LevelsOverviewView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    const int tile = tileAt(e->position().toPoint());
    if (tile < 0) return;
    choose(tile); // nothing more when its press chose it already
    // Sent even when choose had nothing to do, since the first press of a double click has already
    // gone through mousePressEvent.
    emit levelOpened();
}

LevelsPage::LevelsPage(workspace::Workspace& ws, QWidget* parent)
    : QScrollArea(parent), ws_(ws), view_(new LevelsOverviewView(ws, this)) {
    setObjectName("LevelsPage");
    setWidget(view_);
    setWidgetResizable(true);
    connect(view_, &LevelsOverviewView::levelOpened, this, &LevelsPage::levelOpened);
    connect(view_, &LevelsOverviewView::unlistedLevelChosen, this,
            &LevelsPage::unlistedLevelChosen);
    // Another ROM while the tab is up: drawn once its opening has finished.
    connect(&ws_.levelOverview, &LevelOverview::overviewChanged, this, [this] {
        // While the tab is hidden nothing is drawn here, because showEvent asks for it later.
        if (!isVisible() || ws_.levelOverview.drawn()) return;
        // A zero timer fires from the event loop, after the present chain of calls has returned.
        // The user may have left the tab by then, so visibility is checked again; with this as
        // context, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) ws_.levelOverview.ensureDrawn();
        });
    });
}

// The thumbnails are drawn when the tab is first shown, never at load.
void LevelsPage::showEvent(QShowEvent* e) {
    QScrollArea::showEvent(e);
    ws_.levelOverview.ensureDrawn();
}
