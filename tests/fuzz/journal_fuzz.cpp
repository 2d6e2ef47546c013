// Fuzzes the recovery journal reader: arbitrary bytes as a journal, and
// arbitrary sections behind a valid header of the demo ROM of "Tumbo 2", so
// the restore itself runs too. A bad journal must be refused with a logged
// message, never crash; after the undo the editor is as it was.
#include "workspace/editor.h"
#include "core/run_error.h"
#include "demo/demo.h"
#include "patchfile/tpf_format.h"
#include "recovery/journal.h"

#include <QCryptographicHash>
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
    QString journalPath;
    QByteArray header;
    Editor* editor = nullptr;
    Bytes image;

    Demo() {
        QString error;
        if (!dir.isValid() || !writeDemo(dir.path(), &error)) {
            fprintf(stderr, "cannot write the demo: %s\n", qPrintable(error));
            std::abort();
        }
        journalPath = QDir("/dev/shm").exists()
                          ? QString("/dev/shm/quorvel-journal-fuzz-%1.tpf").arg(getpid())
                          : dir.filePath("fuzz.tpf");
        editor = new Editor(dir.path());
        editor->writeAutoload = false;
        const QString rom = dir.filePath("demo/Tumbo2-demo.gb");
        editor->Open_ROM(rom);
        if (!editor->game.loaded()) std::abort();
        image = editor->game.Rom_Image;
        const QByteArray bytes = toQByteArray(image);
        header =
            tpfSection("Journal",
                       "rom=" + QFileInfo(rom).absoluteFilePath().toUtf8() + "\nsha256=" +
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() +
                           "\nsize=" + QByteArray::number(bytes.size()) + "\n",
                       0);
    }
    ~Demo() { QFile::remove(journalPath); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Demo demo;
    if (size == 0) return 0;
    // The first byte chooses: the bytes as they are, or behind a valid header.
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray journal = (data[0] & 1) ? demo.header + rest : rest;
    try {
        checkJournal(journal, "fuzz.tpf");
    } catch (const RunError&) {
        return 0;
    }
    QFile f(demo.journalPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(journal);
    f.close();
    Editor& e = *demo.editor;
    if (restoreJournal(e, demo.journalPath) && e.game.validLevel(e.game.CL))
        e.Load_Level(e.game.CL, 1);
    while (e.undo.canUndo())
        e.undo.undo();
    if (e.game.Rom_Image != demo.image) std::abort(); // the undo gives the image back
    e.undo.clear();
    return 0;
}
