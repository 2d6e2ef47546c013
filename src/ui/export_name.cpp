#include "ui/export_name.h"

#include "workspace/workspace.h"

namespace {

// "Night Garden" from the entry "Night Garden - 4"; an unnamed map ("Map - 4")
// is named by its zone.
QString levelName(const workspace::Workspace& ws) {
    const ZoneLists& z = ws.levelChooser.lists;
    const QString suffix = " - " + QString::number(ws.document.game.CL);
    const QString entry = z.levelEntries.value(z.entryIndex);
    if (entry.endsWith(suffix)) {
        const QString name = entry.chopped(suffix.size());
        if (!name.isEmpty() && name != "Map") return name;
    }
    return z.zoneNames.value(z.zoneIndex);
}

} // namespace

QString exportFileName(const workspace::Workspace& ws, const QString& editorName) {
    const QString kind = editorName.section('.', 0, 0).section(' ', 0, 0);
    static const QStringList levelKinds{"Level", "Map", "Block", "Sprites", "Borders"};
    if (!levelKinds.contains(kind) || !ws.document.game.validLevel(ws.document.game.CL))
        return editorName;
    QString stem = "Level " + QString::number(ws.document.game.CL);
    const QString name = levelName(ws);
    if (!name.isEmpty()) stem += " - " + name;
    if (kind != "Level") stem += " - " + kind.toLower();
    // A name config.ini gave may hold characters no file name can.
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : stem)
        if (unsafe.contains(c)) c = '_';
    return stem + ".tpf";
}
