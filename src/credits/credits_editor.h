#pragma once
// The credits editor: the text box and the rows picture over the document's
// credits rows, the credits tile sheet and painting tiles into the rows. It
// writes the rows and the stored block through the document's undo steps,
// draws with its own palette and tells what it changed with `changed`.
#include "codec/credits_codec.h"
#include "core/bytes.h"
#include "core/mouse_phase.h"
#include "credits/credits_state.h"
#include "gfx/tile_draw.h"

#include <QObject>
#include <QPointF>
#include <QString>

class CreditsHost;
class Document;

class CreditsEditor : public QObject {
    Q_OBJECT
public:
    // palette: the credits swatches (palette3) the sheet is drawn with;
    // shownPalette: the display palette, which shows the credits swatches
    // while the graphics tab does.
    CreditsEditor(Document& document, CreditsHost& host, Palette4& palette, Palette4& shownPalette);

    CreditsState state;

    // Builds the rows from the stored block unless the rows exist (or the
    // text box is their source).
    void expand();
    // Makes sure the rows exist (from the text box, else from the stored
    // block), then fills the text box and draws the rows picture from them.
    void show();
    // The stored block is a newly opened ROM's (or none): the rows and text
    // of the ROM before are dropped, then the block is shown.
    void showNewBlock();
    // The stored block = the rows in their stored form.
    void pack();
    // "Revert" and Edit > Revert > Credits: the stored block again from the ROM.
    void revert();
    // "Refresh": the rows from the text box, then shown again.
    void refresh();
    // "Save": the rows from the text box, packed into the stored block and
    // padded with blank rows to the block size; refused (false) when they do
    // not fit.
    bool save();
    // A key typed into the text box, which becomes the source of the rows;
    // returns the key to insert (and whether to beep).
    CreditsKey keyPressed(char16_t key);
    // The text box's content as the user left it; a change of content makes
    // the text box the source of the rows.
    void setTextBox(const QString& text);
    // The credits tabs brought to the front.
    void textTabShown();
    void graphicsTabShown();
    // The tile sheet under the credits palette.
    void drawSheet();
    // Mouse on the tile sheet (chooses the tile) and on the rows picture
    // (paints it); pos in picture pixels, any button.
    void sheetMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);
    void pictureMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);
    // Swatch `index` of the credits palette set to `colour`: both pictures redraw.
    void setSwatch(int index, QRgb colour);
    // Check4 "Display screen border lines".
    void setBorderLines(bool on);

    // The credits block as the patch builder writes it: exactly Block_Size
    // bytes (the stored block when the rows are unchanged, else the packed
    // rows padded with blank rows). Empty when there are no credits. False,
    // with the reason in *error, when the edited credits do not fit.
    bool block(Bytes& block, QString* error = nullptr) const;
    // The rows as they stand: the built rows, else those of the text box,
    // else those of the stored block.
    Bytes currentRows() const;

signals:
    void changed(); // the rows, the text box or a picture
    void beep();    // a key or a tile refused

private:
    void paintCell(MousePhase phase, QPointF pos);

    Document& doc_;
    CreditsHost& host_;
    Palette4& palette_;
    Palette4& shownPalette_;
};
