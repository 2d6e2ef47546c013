#include "core/input_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    const auto tooBig = [&] {
        return failure(InputFileError::TooBig,
                       QString("%1 is larger than %2 bytes").arg(path).arg(maxSize));
    };
    if (info.size() > maxSize) return tooBig();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(InputFileError::Unreadable, path + ": " + file.errorString());
    InputFile result;
    // The read buffer is as large as asked for, so ask for the size seen, plus
    // one byte that tells a file that grew past the limit since the check.
    result.data = file.read(std::min(maxSize, info.size()) + 1);
    if (result.data.size() > info.size() && result.data.size() <= maxSize)
        result.data += file.read(maxSize + 1 - result.data.size()); // it grew: read the rest
    if (file.error() != QFileDevice::NoError)
        return failure(InputFileError::Unreadable, path + ": " + file.errorString());
    if (result.data.size() > maxSize) return tooBig();
    return result;
}
