#pragma once
#include <QIcon>

// The pictures of the tool box buttons, drawn by code so the program ships no
// image files. index is the ToolBox1 index (0..14; 15 shows a caption), or
// the pair of the select (16) or flood-fill (18) tool.
QIcon toolIcon(int index);
// The sprite button of the Edit page's display toggles.
QIcon spriteToggleIcon();
