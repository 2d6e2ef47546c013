/*
 * Flips border bits of the current level through the document. screenPressed checks the screen,
 * wraps the plain flip of toggleScreenBorder and records the result as an undo step.
 */
#include "objects/border_editor.h"

#include "core/run_error.h"
#include "doc/document.h"
#include "doc/edit_commands.h"
#include "objects/borders.h"

BorderEditor::BorderEditor(Document& document, QObject* parent) : QObject(parent), doc_(document) {}

void BorderEditor::toggleScreenBorder(int px, int py) {
    const Level_Info* level = doc_.game.current();
    const BorderPress press = borderPress(px, py);
    if (!level || press.screen < 0) return;
    const Bytes& table = level->Border_Data;
    const size_t s = size_t(press.screen);
    const uint8_t old = s < table.size() ? table[s] : 0;
    // XOR flips just the pressed edges: 0x05 with mask 0x04 becomes 0x01.
    doc_.setBorder(doc_.game.CL, press.screen, old ^ press.mask);
}

void BorderEditor::screenPressed(QPoint p, const QString& text) {
    const int level = doc_.game.CL;
    const Level_Info* lv = doc_.levelAt(level);
    const int column = p.x() / 256, row = p.y() / 256;
    // Without the column limit, x = 4096 in row 0 would pass as screen 16, the first of row 1.
    if (!lv || p.x() < 0 || p.y() < 0 || column > 15 ||
        16 * row + column >= int(lv->Border_Data.size()))
        throwOutOfRange(QStringLiteral("no border data for screen %1").arg(16 * row + column));
    // A copy, taken before the flip, since undo needs the old bytes.
    const Bytes before = lv->Border_Data;
    toggleScreenBorder(p.x(), p.y());
    doc_.pushEdit(BytesEditCommand::field(doc_, level, &Level_Info::Border_Data, before, text));
}
