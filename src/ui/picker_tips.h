#pragma once
#include <QString>

// What a picker's tooltip says of a cell.
QString blockTip(int block);    // "Block 37 (0x25)"
QString tileTip(int sheetCell); // the code block data stores for it: "Tile 0x80"
