// Fuzzes File > Import: arbitrary bytes as a patch file into the demo ROM of
// "Tumbo 2" with a level shown, then the imported level drawn again and the
// import undone. A bad file must end as a logged error, never as a crash, and
// the undo must leave the editor as it was.
#include "workspace/editor.h"
#include "demo/demo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

struct Demo {
    QTemporaryDir dir;
    QString patchPath;
    Editor* editor = nullptr;

    Demo() {
        QString error;
        if (!dir.isValid() || !writeDemo(dir.path(), &error)) {
            fprintf(stderr, "cannot write the demo: %s\n", qPrintable(error));
            std::abort();
        }
        patchPath = QDir("/dev/shm").exists()
                        ? QString("/dev/shm/quorvel-import-fuzz-%1.tpf").arg(getpid())
                        : dir.filePath("fuzz.tpf");
        editor = new Editor(dir.path());
        editor->writeAutoload = false;
        editor->Open_ROM(dir.filePath("demo/Tumbo2-demo.gb"));
        if (!editor->game.loaded()) std::abort();
    }
    ~Demo() { QFile::remove(patchPath); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Demo d;
    Editor& e = *d.editor;
    {
        QFile f(d.patchPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // The first byte picks the level shown, so sections with and without a
    // level number meet different current levels.
    // Drawing a level is slow under the sanitizers: only now and then.
    const int count = int(e.game.Levels.size());
    const int level = size > 0 ? data[0] % count : 0;
    const bool redraw = size > 1 && data[1] == 0xA5;
    if (level != e.game.CL) e.Load_Level(level, 1);
    e.log.setText(QString());
    const int steps = e.undo.index();
    e.Import_File(d.patchPath);
    if (redraw && e.game.CL >= 0) e.Load_Level(e.game.CL, 1); // draws whatever was imported
    while (e.undo.index() > steps)
        e.undo.undo();
    e.undo.clear();
    return 0;
}
