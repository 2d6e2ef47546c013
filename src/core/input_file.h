#pragma once
// Reading a whole input file (ROM, patch, config, picture) with a size limit.
// Only regular files are read: opening a FIFO blocks until something writes to
// it, and a device can be endless, so either would hang or exhaust memory.
#include <QByteArray>
#include <QString>

enum class InputFileError { None, Missing, NotAFile, Unreadable, TooBig };

struct InputFile {
    QByteArray data;
    InputFileError error = InputFileError::None;
    QString message; // says what is wrong with which path; empty when read
    bool ok() const { return error == InputFileError::None; }
};

// Reads at most maxSize bytes; a longer file is refused, not cut.
InputFile readInputFile(const QString& path, qint64 maxSize);
