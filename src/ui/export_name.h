#pragma once
#include <QString>

namespace workspace {
class Workspace;
}

// The name the Export dialog proposes: for a part of the current level the
// level's number and name as the level list shows them ("Level 4 - Night
// Garden.tpf", "Level 4 - Night Garden - map.tpf"); other files keep the
// editor's own name ("Credits.tpf").
QString exportFileName(const workspace::Workspace& ws, const QString& editorName);
