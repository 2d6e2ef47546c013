/*
 * Prints the time of the first useful paint of one widget and then ends the program. An event
 * filter on that widget lets paints pass until a level is loaded, then queues the report. Printing
 * and exit run from the event loop, after that paint has been delivered.
 */
#include "first_frame_probe.h"

#include "workspace/editor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

void FirstFrameProbe::installIfAsked(QWidget& window, Editor& editor) {
    if (qEnvironmentVariableIsEmpty("QUORVEL_FIRST_FRAME")) return;
    QWidget* canvas = window.findChild<QWidget*>("TileMap1");
    if (!canvas) return;
    // The canvas is the probe's parent, so it deletes the probe.
    canvas->installEventFilter(new FirstFrameProbe(editor, canvas));
}

void FirstFrameProbe::printSettings() {
    Config& config = editor_.config;
    std::printf("writable: %s\n", qPrintable(config.writableDir()));
    for (int i = 1; i <= 8; ++i) {
        const QString path =
            config.getText("recent", QString("rom%1").arg(i), {}, config.mainFile());
        if (!path.isEmpty()) std::printf("recent: %s\n", qPrintable(path));
    }
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* e) {
    // done_ is set before the report is queued, so a second paint arriving before the timer fires
    // cannot queue another.
    if (e->type() == QEvent::Paint && !done_ && editor_.game.loaded() && editor_.game.CL >= 0) {
        done_ = true;
        // Reported once the paint itself is done; exit() skips the exit question.
        QTimer::singleShot(0, this, [this] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            printSettings();
            std::printf("first frame: %lld\n", now);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, e);
}
