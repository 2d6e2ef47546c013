#include "ui/picker_tips.h"

namespace {
QString hex2(int n) {
    return "0x" + QString::number(n, 16).toUpper().rightJustified(2, '0');
}
} // namespace

QString blockTip(int block) {
    return QString("Block %1 (%2)").arg(block).arg(hex2(block));
}

// Codes 128-255 come first on the sheet.
QString tileTip(int sheetCell) {
    return "Tile " + hex2((sheetCell + 128) & 0xFF);
}
