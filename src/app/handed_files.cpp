#include "handed_files.h"

#include "workspace/editor.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace {
constexpr int ModalRetryMs = 200;
} // namespace

HandedFiles::Kind HandedFiles::kindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "gb" || suffix == "gbc") return Kind::Rom;
    if (suffix == "tpf" || suffix == "tmx" || suffix == "tmj" || suffix == "json")
        return Kind::Import;
    return Kind::Other;
}

void HandedFiles::take(const QStringList& arguments, const QString& activationToken) {
    raise(activationToken);
    handleWhenFree(arguments);
}

void HandedFiles::handleWhenFree(const QStringList& arguments) {
    // A question or dialog is open: its answer comes first, the files after it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(ModalRetryMs, this, [this, arguments] { handleWhenFree(arguments); });
        return;
    }
    handle(arguments);
}

void HandedFiles::handle(const QStringList& arguments) {
    if (!qEnvironmentVariableIsEmpty("QUORVEL_TRACE_HANDOFF")) {
        std::printf("handed over: %s\n", qPrintable(arguments.join(' ')));
        std::fflush(stdout);
    }
    QStringList roms, imports;
    for (const QString& a : arguments) {
        if (a.startsWith('-')) continue; // Qt's own options, already used by that copy
        switch (kindOf(a)) {
        case Kind::Rom:
            roms << a;
            break;
        case Kind::Import:
            imports << a;
            break;
        case Kind::Other:
            window_.editor().log.Status("Not opened: '" + a +
                                            "' is neither a ROM (.gb, .gbc) nor a patch file or "
                                            "Tiled map (.tpf, .tmx, .tmj)",
                                        3);
            break;
        }
    }
    // As at start: the ROM first, so that the patch files go into it; when
    // the user kept the open ROM instead, they are not put into that one.
    if (roms.size() > 1)
        window_.editor().log.Status(
            "Not opened: " + roms.mid(1).join(", ") + " (one ROM is open at a time)", 3);
    if (!roms.isEmpty()) {
        window_.openRom(roms.first());
        const QFileInfo opened(window_.editor().game.romPath);
        if (opened.absoluteFilePath() != QFileInfo(roms.first()).absoluteFilePath()) return;
    }
    for (const QString& f : imports)
        window_.importPatch(f);
}

void HandedFiles::raise(const QString& activationToken) {
    // Wayland lets a window take the focus only with the token the desktop
    // gave the copy the user started.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}
