#include "app_usage.h"
#include "workspace/editor.h"
#include "core/user_dirs.h"
#include "first_frame_probe.h"
#include "handed_files.h"
#include "startup_feedback.h"
#include "ui/main_window.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ignoreRelativeXdgPaths();
    // Answered before the application exists, so they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(qPrintable(appUsage()), stdout);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quorvel %s\n", QUORVEL_VERSION);
            return 0;
        }
    }
    // Qt takes these out of the environment as it starts.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    QApplication app(argc, argv);
    app.setApplicationName("Quorvel");
    app.setApplicationVersion(QUORVEL_VERSION);
    // The desktop entry's name: docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName("org.quorvel.quorvel");
    QApplication::setWindowIcon(
        QIcon::fromTheme("org.quorvel.quorvel", QIcon(":/icons/org.quorvel.quorvel.png")));
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    // A second copy hands its arguments to the first and ends, without a
    // window and without asking.
    SingleInstance instance;
    if (!instance.isFirst()) {
        QString error;
        const QByteArray token = activationToken.isEmpty() ? startupId : activationToken;
        const bool handedOver = instance.forward(arguments, QString::fromUtf8(token), &error);
        endStartupFeedback(startupId); // this copy opens no window either way
        if (handedOver) return 0;
        std::fprintf(stderr, "quorvel: another copy is running, but %s\n", qPrintable(error));
        return 1;
    }

    Editor editor;
    Main window(editor);
    HandedFiles handed(window);
    QObject::connect(&instance, &SingleInstance::received, &handed, &HandedFiles::take);
    FirstFrameProbe::installIfAsked(window, editor);
    // Scripts and the crash test drive the window without anyone to answer it.
    const QString answers = qEnvironmentVariable("QUORVEL_TEST_ANSWERS");
    if (!answers.isEmpty()) window.answerWith(answers.split(',', Qt::SkipEmptyParts));
    window.Form_Load(arguments);
    window.show();
    return app.exec();
}
