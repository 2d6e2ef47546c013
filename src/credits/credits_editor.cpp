// The credits editor: the text form, the rows picture and tile painting.
#include "core/editor.h"
#include "core/rom_read.h"
#include "credits/credits_picture.h"
#include "doc/credits_commands.h"

#include <cmath>

namespace {

QString withLf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The rows a stored block shows: its padding is room, not rows, so a block
// shows the same rows before and after a build that re-pads it.
Bytes storedRows(const Bytes& stored) {
    return creditsContentRows(expandCredits(stored));
}

} // namespace

void Editor::Expand_Credits() {
    // Text typed into the box (rows cleared, text kept) is the source until
    // Refresh or Save: the stored block must not replace it.
    if (!credits.Credits_Rows.empty() || Credits_Text.empty() || !credits.credits_Text1.isEmpty())
        return;
    credits.Credits_Rows = storedRows(Credits_Text);
}

// Brings picture and text in step with the rows. The source is the first that is not empty: the
// rows, the typed text, then the stored block. The text is rewritten from the rows, so a typed
// line "HI" comes back padded to 20 characters and the "<FADE>" lines fall after every fourth row
// again.
void Editor::Show_Credits() {
    if (credits.Credits_Rows.empty()) {
        if (credits.credits_Text1.isEmpty())
            Expand_Credits();
        else
            credits.Credits_Rows = Encode_Credits_Text(credits.credits_Text1);
    }
    credits.credits1 =
        drawCreditsRows(credits.Credits_Rows, credits.credits_tiles1, credits.showBorderLines);
    credits.credits_Text1 = creditsTextForm(credits.Credits_Rows);
    emit creditsChanged();
}

// Stores the bare packed rows, without the padding and the size check that packCreditsBlock adds.
void Editor::Pack_Credits() {
    Credits_Text = packCredits(credits.Credits_Rows);
}

void Editor::Revert_Credits() {
    const CreditsSnapshot before = CreditsSnapshot::of(document);
    try {
        // Throws before anything is assigned, so a failed read leaves the stored block, rows and
        // text as they were.
        Credits_Text = readCreditsBlock(game.Rom_Image);
    } catch (const RunError& e) {
        log.Error_Handler("Revert_Credits", e.desc(), e.number());
        return;
    }
    // Both must go: Show_Credits falls back to the stored block only when rows and text are empty.
    credits.Credits_Rows.clear();
    credits.credits_Text1.clear();
    Show_Credits();
    pushCreditsStep(document, QStringLiteral("Revert Credits"), before);
}

void Editor::Refresh_Credits() {
    const CreditsSnapshot before = CreditsSnapshot::of(document);
    // Encodes even when rows are present, so here the text wins over them. The stored block stays
    // as it is until Save_Credits.
    credits.Credits_Rows = Encode_Credits_Text(credits.credits_Text1);
    Show_Credits();
    pushCreditsStep(document, QStringLiteral("Refresh Credits"), before);
}

bool Editor::Save_Credits() {
    const CreditsSnapshot before = CreditsSnapshot::of(document);
    const Bytes rows = Encode_Credits_Text(credits.credits_Text1);
    Bytes packed;
    QString problem;
    // Packs into a local block first, so a refusal changes no credits data. Passing the current
    // block lets unchanged rows keep their stored form.
    if (!packCreditsBlock(rows, packed, &problem, Credits_Text)) {
        const QString why = "Credits not saved: " + problem;
        log.Status(why, 3);
        prompts().tell(QStringLiteral("Save Credits"), why);
        return false;
    }
    // Drops blank rows at the end, as storedRows does, so the rows match what the new block would
    // expand to.
    credits.Credits_Rows = creditsContentRows(rows);
    Credits_Text = std::move(packed);
    Show_Credits();
    log.Status(QString("Credits saved: %1 rows").arg(rows.size() / Credits::Row_Length), 1);
    pushCreditsStep(document, QStringLiteral("Save Credits"), before);
    return true;
}

CreditsKey Editor::Credits_Key_Press(char16_t key) {
    credits.revertMenuEnabled = true;
    credits.refreshEnabled = true;
    // With the rows gone the text box is the source for the next Show_Credits, even when the key
    // was refused. 'a' returns 'A' without a beep, '-' returns a blank with one.
    credits.Credits_Rows.clear();
    const CreditsKey k = filterCreditsKey(key);
    if (k.beep) emit beep();
    return k;
}

void Editor::Set_Credits_Text_Box(const QString& text) {
    // A text widget hands back LF line ends; only a real change of content
    // (a paste, a cut) makes the text box the source of the rows.
    if (withLf(text) == withLf(credits.credits_Text1)) return;
    const CreditsSnapshot before = CreditsSnapshot::of(document);
    credits.credits_Text1 = text;
    credits.Credits_Rows.clear();
    credits.refreshEnabled = true;
    credits.revertMenuEnabled = true;
    pushCreditsTyping(document, before);
}

// Painting changes only the rows and the picture; Show_Credits here carries those cells over into
// the text.
void Editor::Show_Credits_Text_Tab() {
    Expand_Credits();
    Show_Credits();
}

void Editor::Show_Credits_Graphics_Tab() {
    const Palette4& p = gfx.palette3;
    set_palette(p[0], p[1], p[2], p[3]);
    // The sheet comes before the rows, because drawCreditsRows takes its tiles from
    // credits_tiles1.
    Draw_Credits_Tiles();
    Show_Credits();
    credits.refreshEnabled = false;
    credits.grabMenuEnabled = true;
}

void Editor::Draw_Credits_Tiles() {
    credits.credits_tiles1.fill(KeyGreen);
    const int missing = drawCreditsSheet(credits.credits_tiles1, game.Rom_Image, gfx.Tile_Palette);
    if (missing > 0 && game.loaded())
        log.Status(QString("Credits tiles: %1 of the 256 tiles at %2 lie past the end of the ROM")
                       .arg(missing)
                       .arg(hexOffset(Credits::Tile_Base)),
                   3);
    emit creditsChanged();
}

// Phase 0 is the press and 2 the release; another phase counts as a drag while the button is down.
// The sheet is 128 pixels square, and the choice snaps to its 8-pixel tile: (21, 9) selects (16,
// 8).
void Editor::Credits_Tile_Picker_Mouse(int phase, double x, double y) {
    if (phase == 0) credits.sheetPressed = true;
    if (phase == 2) credits.sheetPressed = false;
    if (!credits.sheetPressed) return;
    if (x < 0 || y < 0 || x > 127 || y > 127) return;
    credits.Shape6 = QPoint(8 * int(std::floor(x / 8)), 8 * int(std::floor(y / 8)));
    emit creditsChanged();
}

// Paints the selected tile into the cell under the mouse. A press keeps the rows and text as they
// were, drags change cells, and the release records the whole stroke as one step, or none if no
// cell changed.
void Editor::Credits_Picture_Mouse(int phase, double x, double y) {
    credits.refreshEnabled = true;
    credits.revertMenuEnabled = true;
    if (phase == 0) {
        credits.picturePressed = true;
        credits.strokeRowsBefore = credits.Credits_Rows;
        credits.strokeTextBefore = credits.credits_Text1;
        credits.strokeChanged = false;
    }
    // Handled before the bounds check, so a release outside the picture still ends the stroke.
    if (phase == 2) {
        credits.picturePressed = false;
        if (credits.strokeChanged) {
            credits.strokeChanged = false;
            pushCreditsStep(document, QStringLiteral("Paint Credits"),
                            {Credits_Text, credits.strokeRowsBefore, credits.strokeTextBefore});
        }
    }
    const QImage& pic = credits.credits1;
    if (x < 0 || y < 0 || x > pic.width() - 1 || y > pic.height() - 1) return;
    if (!credits.picturePressed) return;
    const int cx = int(std::floor(x / 8)), cy = int(std::floor(y / 8));
    // At (30, 17) cx is 3 and cy 2, giving cell 43. The check on cx is needed besides the one on
    // pos: column 20 of row 0 would otherwise land on the first cell of row 1.
    const size_t pos = size_t(cx) + size_t(Credits::Row_Length) * size_t(cy);
    if (cx >= Credits::Row_Length || pos >= credits.Credits_Rows.size()) return;
    const int code = credits.selectedCode();
    if (code == Credits::Blank_Row) {
        // 0xFF stands for a whole blank row in the ROM; a cell cannot hold it.
        if (phase == 0) {
            log.Status("Credits: tile 255 cannot be painted, the ROM reads it as a blank row", 3);
            emit beep();
        }
        return;
    }
    // A drag can report the same cell many times; an equal code neither redraws nor marks the
    // stroke as changed.
    if (credits.Credits_Rows[pos] == code) return;
    copyCreditsCell(credits.credits1, credits.credits_tiles1, code, cx, cy);
    credits.Credits_Rows[pos] = uint8_t(code);
    credits.strokeChanged = true;
    emit creditsChanged();
}

void Editor::Set_Credits_Palette(int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    // palette3 is what Show_Credits_Graphics_Tab starts from, Tile_Palette what Draw_Credits_Tiles
    // draws with, so the colour goes into both.
    gfx.palette3[size_t(index)] = colour;
    gfx.Tile_Palette[size_t(index)] = colour;
    Draw_Credits_Tiles();
    Show_Credits();
}

void Editor::Set_Credits_Border_Lines(bool on) {
    credits.showBorderLines = on;
    Show_Credits();
}

// Follows the same order of sources as Show_Credits, but changes no state, so text not yet
// refreshed is encoded afresh on each call.
Bytes Editor::Current_Credits_Rows() const {
    if (!credits.Credits_Rows.empty()) return credits.Credits_Rows;
    if (!credits.credits_Text1.isEmpty()) return Encode_Credits_Text(credits.credits_Text1);
    return storedRows(Credits_Text);
}

// Gives the block to write to the ROM. True with an empty block means there are no credits at all;
// otherwise true comes with exactly Block_Size bytes. On false the block stays empty, since it is
// cleared first and packCreditsBlock leaves it alone when it fails.
bool Editor::Credits_Block(Bytes& block, QString* error) const {
    block.clear();
    const Bytes rows = Current_Credits_Rows();
    if (rows.empty()) return true;
    const size_t size = size_t(Credits::Block_Size);
    if (!Credits_Text.empty() && creditsContentRows(rows) == storedRows(Credits_Text)) {
        // Unchanged: the stored bytes as read, which need not be in the
        // form packing gives.
        block.assign(Credits_Text.begin(),
                     Credits_Text.begin() + std::min(size, Credits_Text.size()));
        block.resize(size, Credits::Blank_Row);
        return true;
    }
    return packCreditsBlock(rows, block, error, Credits_Text);
}
