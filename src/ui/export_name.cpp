#include "ui/export_name.h"

#include "workspace/editor.h"

namespace {

// "Night Garden" from the entry "Night Garden - 4"; an unnamed map ("Map - 4")
// is named by its zone.
QString levelName(const Editor& e) {
    const ZoneLists& z = e.zones;
    const QString suffix = " - " + QString::number(e.game.CL);
    const QString entry = z.levelEntries.value(z.entryIndex);
    if (entry.endsWith(suffix)) {
        const QString name = entry.chopped(suffix.size());
        if (!name.isEmpty() && name != "Map") return name;
    }
    return z.zoneNames.value(z.zoneIndex);
}

} // namespace

QString exportFileName(const Editor& editor, const QString& editorName) {
    const QString kind = editorName.section('.', 0, 0).section(' ', 0, 0);
    static const QStringList levelKinds{"Level", "Map", "Block", "Sprites", "Borders"};
    if (!levelKinds.contains(kind) || !editor.game.validLevel(editor.game.CL)) return editorName;
    QString stem = "Level " + QString::number(editor.game.CL);
    const QString name = levelName(editor);
    if (!name.isEmpty()) stem += " - " + name;
    if (kind != "Level") stem += " - " + kind.toLower();
    // A name config.ini gave may hold characters no file name can.
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : stem)
        if (unsafe.contains(c)) c = '_';
    return stem + ".tpf";
}
