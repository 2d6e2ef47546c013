#pragma once
// The credits as edited: the expanded rows and the text box they come from
// or go to. A build writes them, so the document keeps them.
#include "core/bytes.h"

#include <QString>

struct EditedCredits {
    // Expanded rows: 20 tile codes per row (the last row may be shorter);
    // empty means "not built yet" (the text box is the source then).
    Bytes Credits_Rows;
    // The text box credits_Text1: one line per row, "<FADE>" after every
    // fourth row, lines ended by CR LF.
    QString credits_Text1;
};
