#pragma once
// What the credits editor works on: the document's rows and text box, under
// the names the editor has always used, and the editor's own pictures,
// selection, mouse marks and enabled states.
#include "core/bytes.h"
#include "doc/edited_credits.h"

#include <QImage>
#include <QPoint>
#include <QString>

struct CreditsState {
    explicit CreditsState(EditedCredits& edited)
        : Credits_Rows(edited.Credits_Rows), credits_Text1(edited.credits_Text1) {
        credits_tiles1.fill(0xFF808080);
        credits1.fill(0xFF808080);
    }
    CreditsState(const CreditsState&) = delete;
    CreditsState& operator=(const CreditsState&) = delete;

    // The document's (EditedCredits).
    Bytes& Credits_Rows;
    QString& credits_Text1;

    QImage credits_tiles1{128, 128, QImage::Format_RGB32}; // the 256 credits tiles
    QImage credits1{160, 10, QImage::Format_RGB32};        // the rows picture
    QPoint Shape6{0, 0};          // top-left pixel of the selected tile in credits_tiles1
    bool showBorderLines = false; // Check4 "Display screen border lines"

    // Enabled states the editor changes (the UI mirrors them).
    bool refreshEnabled = false;    // Command2 "Refresh"
    bool revertMenuEnabled = false; // menu_revert_credits
    bool grabMenuEnabled = false;   // menu_grab_credits

    // Mouse marks: set on button down, cleared on button up.
    bool sheetPressed = false;
    bool picturePressed = false;
    // The rows as they were when the current paint stroke began (for undo).
    Bytes strokeRowsBefore;
    QString strokeTextBefore;
    bool strokeChanged = false;

    // The code of the tile under Shape6.
    int selectedCode() const { return 16 * (Shape6.y() / 8) + Shape6.x() / 8; }
};
