// What the window remembers from one run to the next in config.ini, section
// "window": its size, place and maximised state, and the level last shown
// with the ROM it belongs to; and the start panel shown while no ROM is open.
#include "core/atomic_file.h"
#include "ui/main_window.h"
#include "ui/start_panel.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString Section = QStringLiteral("window");
} // namespace

// The demo ROM beside the program, or in the shared data of an installed one.
QString Main::demoRom() const {
    const QDir program(ws_.programDir());
    for (const QString& candidate : {program.filePath("demo/Tumbo2-demo.gb"),
                                     program.filePath("../../share/quorvel/demo/Tumbo2-demo.gb")})
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
    return QString();
}

void Main::showStartPanel() {
    startPanel_->setDemoRom(demoRom());
    startPanel_->setVisible(!ws_.document.game.loaded());
}

void Main::restoreWindowState() {
    Config& c = ws_.config;
    const QString file = c.mainFile();
    const int w = c.getInt(Section, "width", 0, file), h = c.getInt(Section, "height", 0, file);
    if (w > 0 && h > 0) resize(QSize(w, h).expandedTo(minimumSize()));
    const QPoint at(c.getInt(Section, "x", -1, file), c.getInt(Section, "y", -1, file));
    // Only a place on one of today's screens; a screen unplugged since is not.
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (at.x() >= 0 && at.y() >= 0 && screen) move(at);
    if (c.getInt(Section, "maximized", 0, file) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Where the History dock was, and whether it was open.
    const QString docks = c.getText(Section, "docks", {}, file);
    if (!docks.isEmpty()) restoreState(QByteArray::fromBase64(docks.toLatin1()));
}

void Main::restoreLastLevel() {
    Config& c = ws_.config;
    const QString rom = c.getText(Section, "rom", {}, c.mainFile());
    const int level = c.getInt(Section, "level", -1, c.mainFile());
    if (level >= 0 && ws_.document.game.loaded() && !rom.isEmpty() &&
        sameFile(rom, ws_.document.game.romPath) && level < int(ws_.document.game.Levels.size()))
        showLevel(level);
}

void Main::saveWindowState() {
    Config& c = ws_.config;
    const QString file = c.mainFile();
    const bool maximized = isMaximized();
    // The size and place the window has when it is not maximised.
    const QRect normal = maximized ? normalGeometry() : geometry();
    const QPoint at = maximized ? normal.topLeft() : pos();
    const QList<QPair<QString, QString>> values = {
        {"width", QString::number(normal.width())},
        {"height", QString::number(normal.height())},
        {"x", QString::number(at.x())},
        {"y", QString::number(at.y())},
        {"maximized", maximized ? "1" : "0"},
        {"rom", ws_.document.game.loaded() ? ws_.document.game.romPath : QString()},
        {"level", QString::number(ws_.document.game.loaded() ? ws_.document.game.CL : -1)},
        {"docks", QString::fromLatin1(saveState().toBase64())},
    };
    for (const auto& [key, value] : values)
        c.writeValue(file, Section, key, value);
}
