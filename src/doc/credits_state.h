#pragma once
// The expanded credits rows and the credits pictures.
#include "core/bytes.h"

#include <QImage>
#include <QPoint>
#include <QString>

struct CreditsState {
    // Expanded rows: 20 tile codes per row (the last row may be shorter);
    // empty means "not built yet" (the text box is the source then).
    Bytes Credits_Rows;
    // The text box credits_Text1: one line per row, "<FADE>" after every
    // fourth row, lines ended by CR LF.
    QString credits_Text1;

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

    CreditsState() {
        credits_tiles1.fill(0xFF808080);
        credits1.fill(0xFF808080);
    }
};
