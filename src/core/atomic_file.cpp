#include "core/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

bool writeAndSync(QFileDevice& file, const QByteArray& data, QString* error) {
    if (file.write(data) != data.size() || !file.flush()) {
        if (error) *error = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    // Some file systems report a lack of room only when asked to sync; those
    // that cannot sync at all say so with EINVAL, which is no failure.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // QSaveFile::commit() renames even when its last flush failed, so a
    // short file would replace the old one: every write is checked first.
    if (!writeAndSync(file, data, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

QString finalTarget(const QString& path) {
    QString p = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(p);
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (!dir.isEmpty()) p = QDir(dir).filePath(info.fileName());
        const QFileInfo resolved(p);
        if (!resolved.isSymLink()) return QDir::cleanPath(p);
        p = resolved.symLinkTarget();
    }
    return QString();
}

bool sameFile(const QString& a, const QString& b) {
    QFileInfo fa(a), fb(b);
    if (!fa.exists() || !fb.exists()) return false;
    if (fa.canonicalFilePath() == fb.canonicalFilePath()) return true;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), ec);
    return !ec && same;
}
