#include "core/editor.h"
#include "first_frame_probe.h"
#include "ui/main_window.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the application exists, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Quorvel %s\n", QUORVEL_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    app.setApplicationName("Quorvel");
    // A second copy ends at once, without a window and without asking.
    SingleInstance instance;
    if (!instance.isFirst()) return 0;

    Editor editor;
    Main window(editor);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    FirstFrameProbe::installIfAsked(window, editor);
    // Scripts and the crash test drive the window without anyone to answer it.
    const QString answers = qEnvironmentVariable("QUORVEL_TEST_ANSWERS");
    if (!answers.isEmpty()) window.answerWith(answers.split(',', Qt::SkipEmptyParts));
    window.Form_Load(arguments);
    window.show();
    return app.exec();
}
