// The credits editor: the text form, the rows picture and tile painting.
#include "credits/credits_editor.h"

#include "core/prompts.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "credits/credits_codec.h"
#include "credits/credits_host.h"
#include "credits/credits_picture.h"
#include "doc/credits_commands.h"
#include "doc/document.h"

#include <cmath>

namespace {

// Only CR LF pairs are turned into LF, so two texts that differ just in those line ends compare
// equal in setTextBox().
QString withLf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The rows a stored block shows: its padding is room, not rows, so a block
// shows the same rows before and after a build that re-pads it.
Bytes storedRows(const Bytes& stored) {
    return creditsContentRows(expandCredits(stored));
}

} // namespace

// `state` holds references into the document's credits, so what doc_.editCredits() writes is seen
// through `state` at once, with no copying back.
CreditsEditor::CreditsEditor(Document& document, CreditsHost& host, Palette4& palette,
                             Palette4& shownPalette)
    : state(document.credits), doc_(document), host_(host), palette_(palette),
      shownPalette_(shownPalette) {
    // An undo or redo swapped the credits: shown again.
    connect(&doc_, &Document::creditsChanged, this, [this] { show(); });
    // An import's rows: the pages show them as they are.
    connect(&doc_, &Document::creditsRowsChanged, this, [this] { emit changed(); });
}

void CreditsEditor::expand() {
    // Text typed into the box (rows cleared, text kept) is the source until
    // Refresh or Save: the stored block must not replace it.
    if (!state.Credits_Rows.empty() || doc_.Credits_Text.empty() || !state.credits_Text1.isEmpty())
        return;
    doc_.editCredits(storedRows(doc_.Credits_Text), state.credits_Text1);
}

// Rows win over text and text over the stored block, so a caller that wants a source read again
// must clear the ones before it first.
void CreditsEditor::show() {
    if (state.Credits_Rows.empty()) {
        if (state.credits_Text1.isEmpty())
            expand();
        else
            doc_.editCredits(Encode_Credits_Text(state.credits_Text1), state.credits_Text1);
    }
    // The cells are copied from the tile sheet, so a sheet that changed has to be redrawn before
    // this runs.
    state.credits1 =
        drawCreditsRows(state.Credits_Rows, state.credits_tiles1, state.showBorderLines);
    // The text is written anew from the rows, so typed text comes back in the form
    // creditsTextForm() gives it.
    doc_.editCredits(state.Credits_Rows, creditsTextForm(state.Credits_Rows));
    emit changed();
}

void CreditsEditor::showNewBlock() {
    // Both go: rows or text left from the ROM before would keep show() from reaching the new
    // stored block.
    doc_.editCredits({}, {});
    state.refreshEnabled = false;
    state.revertMenuEnabled = false;
    show();
}

// Takes the built rows only; text still waiting in the box does not count until show() or
// refresh() has encoded it.
void CreditsEditor::pack() {
    doc_.setCreditsBlock(packCredits(state.Credits_Rows));
}

void CreditsEditor::revert() {
    const CreditsSnapshot before = CreditsSnapshot::of(doc_);
    try {
        // The read comes before any change, so when it throws, the block, rows and text stay as
        // they were and no undo step is pushed.
        doc_.setCreditsBlock(readCreditsBlock(doc_.game.Rom_Image));
    } catch (const RunError& e) {
        doc_.log.Error_Handler("Revert_Credits", e.desc(), e.number());
        return;
    }
    doc_.editCredits({}, {});
    show();
    // Pushed after show(), so the step's later state holds the rebuilt rows and text too.
    pushCreditsStep(doc_, QStringLiteral("Revert Credits"), before);
}

void CreditsEditor::refresh() {
    const CreditsSnapshot before = CreditsSnapshot::of(doc_);
    // The text is encoded even when rows exist; the stored block stays as it is until save() or
    // pack().
    doc_.editCredits(Encode_Credits_Text(state.credits_Text1), state.credits_Text1);
    show();
    pushCreditsStep(doc_, QStringLiteral("Refresh Credits"), before);
}

bool CreditsEditor::save() {
    const CreditsSnapshot before = CreditsSnapshot::of(doc_);
    const Bytes rows = Encode_Credits_Text(state.credits_Text1);
    // Packed into a local first: a refusal leaves rows, text and stored block untouched, and the
    // typed text can be shortened and saved again.
    Bytes packed;
    QString problem;
    if (!packCreditsBlock(rows, packed, &problem, doc_.Credits_Text)) {
        const QString why = "Credits not saved: " + problem;
        doc_.log.Status(why, 3);
        host_.prompts().tell(QStringLiteral("Save Credits"), why);
        return false;
    }
    // Trailing padding is dropped from the rows kept, while the count in the status message below
    // is of the rows as encoded from the text.
    doc_.editCredits(creditsContentRows(rows), state.credits_Text1);
    doc_.setCreditsBlock(std::move(packed));
    show();
    doc_.log.Status(QString("Credits saved: %1 rows").arg(rows.size() / Credits::Row_Length), 1);
    pushCreditsStep(doc_, QStringLiteral("Save Credits"), before);
    return true;
}

CreditsKey CreditsEditor::keyPressed(char16_t key) {
    state.revertMenuEnabled = true;
    state.refreshEnabled = true;
    // Empty rows beside kept text is the mark expand() and show() read as "the text box is the
    // source". The picture keeps the old rows until the next show().
    doc_.editCredits({}, state.credits_Text1);
    const CreditsKey k = filterCreditsKey(key);
    if (k.beep) emit beep();
    return k;
}

void CreditsEditor::setTextBox(const QString& text) {
    // A text widget hands back LF line ends; only a real change of content
    // (a paste, a cut) makes the text box the source of the rows.
    if (withLf(text) == withLf(state.credits_Text1)) return;
    const CreditsSnapshot before = CreditsSnapshot::of(doc_);
    doc_.editCredits({}, text);
    state.refreshEnabled = true;
    state.revertMenuEnabled = true;
    pushCreditsTyping(doc_, before);
}

void CreditsEditor::textTabShown() {
    expand();
    show();
}

void CreditsEditor::graphicsTabShown() {
    shownPalette_ = palette_;
    // The sheet comes first, because show() copies its cells into the rows picture.
    drawSheet();
    show();
    state.refreshEnabled = false;
    state.grabMenuEnabled = true;
}

void CreditsEditor::drawSheet() {
    // drawCreditsSheet() leaves tiles past the end of the ROM as they were, so those cells stay in
    // this colour.
    state.credits_tiles1.fill(KeyGreen);
    const int missing = drawCreditsSheet(state.credits_tiles1, doc_.game.Rom_Image, palette_);
    // Without a game the missing tiles are expected and not reported.
    if (missing > 0 && doc_.game.loaded())
        doc_.log.Status(
            QString("Credits tiles: %1 of the 256 tiles at %2 lie past the end of the ROM")
                .arg(missing)
                .arg(hexOffset(Credits::Tile_Base)),
            3);
    emit changed();
}

// The selection follows a drag while the button is down. Position (37.5, 20) selects the tile at
// (32, 16), which selectedCode() reads as 16 * 2 + 4 = 36.
void CreditsEditor::sheetMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    if (phase == MousePhase::Press) state.sheetPressed = true;
    if (phase == MousePhase::Release) state.sheetPressed = false;
    if (!state.sheetPressed) return;
    const double x = pos.x(), y = pos.y();
    if (x < 0 || y < 0 || x > 127 || y > 127) return;
    state.Shape6 = QPoint(8 * int(std::floor(x / 8)), 8 * int(std::floor(y / 8)));
    emit changed();
}

// One stroke, from press to release, makes one undo step: the rows and text are kept at the press
// and compared with nothing until the button comes up.
void CreditsEditor::pictureMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    state.refreshEnabled = true;
    state.revertMenuEnabled = true;
    if (phase == MousePhase::Press) {
        state.picturePressed = true;
        state.strokeRowsBefore = state.Credits_Rows;
        state.strokeTextBefore = state.credits_Text1;
        state.strokeChanged = false;
    }
    if (phase == MousePhase::Release) {
        // Cleared before paintCell() is called, so the release itself paints no cell.
        state.picturePressed = false;
        // A stroke that changed no cell leaves no step behind.
        if (state.strokeChanged) {
            state.strokeChanged = false;
            pushCreditsStep(doc_, QStringLiteral("Paint Credits"),
                            {doc_.Credits_Text, state.strokeRowsBefore, state.strokeTextBefore});
        }
    }
    paintCell(phase, pos);
}

void CreditsEditor::paintCell(MousePhase phase, QPointF pos) {
    const QImage& pic = state.credits1;
    const double x = pos.x(), y = pos.y();
    if (x < 0 || y < 0 || x > pic.width() - 1 || y > pic.height() - 1) return;
    if (!state.picturePressed) return;
    const int cx = int(std::floor(x / 8)), cy = int(std::floor(y / 8));
    // Rows lie one after another: position (17, 9) is column 2 of row 1, so index Row_Length + 2.
    const size_t at = size_t(cx) + size_t(Credits::Row_Length) * size_t(cy);
    // The picture is 10 pixels high even with no rows, so a point inside it may still have no cell
    // behind it.
    if (cx >= Credits::Row_Length || at >= state.Credits_Rows.size()) return;
    const int code = state.selectedCode();
    // This is the sheet's last tile, 16 * 15 + 15 = 255. The message and beep come on the press
    // only, so a drag does not repeat them.
    if (code == Credits::Blank_Row) {
        // 0xFF stands for a whole blank row in the ROM; a cell cannot hold it.
        if (phase == MousePhase::Press) {
            doc_.log.Status("Credits: tile 255 cannot be painted, the ROM reads it as a blank row",
                            3);
            emit beep();
        }
        return;
    }
    // On false neither the picture nor the stroke mark is touched.
    if (!doc_.paintCreditsCell(at, uint8_t(code))) return;
    // Just the painted cell is copied, which spares a redraw of the whole picture at each mouse
    // move.
    copyCreditsCell(state.credits1, state.credits_tiles1, code, cx, cy);
    state.strokeChanged = true;
    emit changed();
}

void CreditsEditor::setSwatch(int index, QRgb colour) {
    // A palette has four colours; an index outside 0..3 is ignored.
    if (index < 0 || index > 3) return;
    palette_[size_t(index)] = colour;
    shownPalette_[size_t(index)] = colour;
    drawSheet();
    show();
}

void CreditsEditor::setBorderLines(bool on) {
    state.showBorderLines = on;
    show();
}

// The same order of sources as show(), but nothing is stored, so block() can build from typed text
// without changing the document.
Bytes CreditsEditor::currentRows() const {
    if (!state.Credits_Rows.empty()) return state.Credits_Rows;
    if (!state.credits_Text1.isEmpty()) return Encode_Credits_Text(state.credits_Text1);
    return storedRows(doc_.Credits_Text);
}

bool CreditsEditor::block(Bytes& block, QString* error) const {
    block.clear();
    const Bytes rows = currentRows();
    // No credits at all is a success with an empty block, so callers must tell it from a full one
    // by its size.
    if (rows.empty()) return true;
    const Bytes& stored = doc_.Credits_Text;
    const size_t size = size_t(Credits::Block_Size);
    // Both sides are compared without their padding, so a difference in trailing blank rows alone
    // does not cause a repack.
    if (!stored.empty() && creditsContentRows(rows) == storedRows(stored)) {
        // Unchanged: the stored bytes as read, which need not be in the
        // form packing gives.
        block.assign(stored.begin(), stored.begin() + std::min(size, stored.size()));
        // A stored block shorter than Block_Size is filled up with blank-row bytes; a longer one
        // was already cut by the copy above.
        block.resize(size, Credits::Blank_Row);
        return true;
    }
    return packCreditsBlock(rows, block, error, stored);
}
