#include "core/input_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

InputFile failure(InputFileError error, const QString& message) {
    InputFile f;
    f.error = error;
    f.message = message;
    return f;
}

} // namespace

InputFile readInputFile(const QString& path, qint64 maxSize) {
    const QFileInfo info(path);
    if (!info.exists()) return failure(InputFileError::Missing, "File not found: " + path);
    if (!info.isFile())
        return failure(InputFileError::NotAFile,
                       path + (info.isDir() ? " is a folder" : " is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(InputFileError::Unreadable, path + ": " + file.errorString());
    InputFile result;
    // One byte more than allowed tells a file that grew past the limit since the check.
    result.data = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(InputFileError::Unreadable, path + ": " + file.errorString());
    if (result.data.size() > maxSize)
        return failure(InputFileError::TooBig,
                       QString("%1 is larger than %2 bytes").arg(path).arg(maxSize));
    return result;
}
