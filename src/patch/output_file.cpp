#include "patch/output_file.h"

#include "core/atomic_file.h"
#include "core/run_error.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

QByteArray readWholeFile(const QString& path, qint64 maxSize) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw RunError(QString("Cannot open %1: %2").arg(path, f.errorString()), ErrNum::FileNotFound);
    if (f.size() > maxSize)
        throw RunError(QString("%1 is too large (%2 bytes; at most %3)").arg(path).arg(f.size()).arg(maxSize),
                       ErrNum::FileAccess);
    QByteArray data = f.read(maxSize + 1);
    if (data.size() > maxSize || (data.isEmpty() && f.error() != QFile::NoError))
        throw RunError(QString("Cannot read %1: %2").arg(path, f.errorString()), ErrNum::FileAccess);
    return data;
}

bool namesOpenedRom(const QString& path, const QString& romPath) {
    if (path.isEmpty() || romPath.isEmpty()) return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(QFile::encodeName(path).toStdString(),
                                                  QFile::encodeName(romPath).toStdString(), ec);
    return !ec && same;
}

void writeOutputFile(const QString& path, const QByteArray& data, const QString& romPath) {
    if (namesOpenedRom(path, romPath))
        throw RunError(QString("%1 is the opened ROM, which is never written; choose another name")
                           .arg(QFileInfo(path).fileName()),
                       ErrNum::FileAccess);
    QString error;
    if (!writeFileAtomically(path, data, &error))
        throw RunError(QString("Cannot write %1: %2").arg(path, error), ErrNum::FileAccess);
}
