// Opening a ROM for the command line, and the file checks of its commands.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/atomic_file.h"
#include "core/editor.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<Editor> cliOpenEditor(const CliArgs& args, const QString& romPath) {
    if (romPath.isEmpty()) {
        cliError("no ROM given");
        return nullptr;
    }
    std::unique_ptr<Editor> editor = cliMakeEditor(args);
    // The command line only reads: a failed load must not clear the window's autoload path.
    editor->writeAutoload = false;
    const qsizetype before = editor->log.records().size();
    editor->Load_ROM(romPath);
    if (editor->game.loaded()) return editor;
    const QList<LogRecord> records = editor->log.records();
    bool reported = false;
    for (qsizetype i = before; i < records.size(); ++i)
        if (records[i].level == 4) {
            cliError(records[i].text);
            reported = true;
        }
    if (!reported) cliError("could not load " + romPath);
    return nullptr;
}

bool cliReadFile(const QString& path, QByteArray& out, qint64 maxSize) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cliError("cannot read " + path + ": " + file.errorString());
        return false;
    }
    // One byte more than allowed tells a file that is too big, even from a device.
    out = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        cliError("cannot read " + path + ": " + file.errorString());
        return false;
    }
    if (out.size() > maxSize) {
        cliError(QString("%1 is more than %2 bytes").arg(path).arg(maxSize));
        return false;
    }
    return true;
}

bool cliCheckOutput(const QString& input, const QString& output) {
    if (sameFile(input, output) ||
        QFileInfo(input).absoluteFilePath() == QFileInfo(output).absoluteFilePath()) {
        cliError("refusing to write " + output + ": it is the input file " + input);
        return false;
    }
    return true;
}
