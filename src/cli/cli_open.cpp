// Opening a ROM for the command line, and the file checks of its commands.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/atomic_file.h"
#include "core/editor.h"
#include "core/input_file.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<Editor> cliOpenEditor(const CliArgs& args, const QString& romPath,
                                      const std::function<void(Editor&)>& beforeLoad) {
    if (romPath.isEmpty()) {
        cliError("no ROM given");
        return nullptr;
    }
    std::unique_ptr<Editor> editor = cliMakeEditor(args);
    // The command line only reads: a failed load must not clear the window's autoload path.
    editor->writeAutoload = false;
    if (beforeLoad) beforeLoad(*editor);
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
    InputFile in = readInputFile(path, maxSize);
    if (!in.ok()) {
        cliError(in.error == InputFileError::TooBig ? in.message : "cannot read " + in.message);
        return false;
    }
    out = std::move(in.data);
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
