/*
 * Each constructor tries its mount and leaves either mounted_ set or the reason in why_, so a
 * caller checks mounted() before relying on the object. On the small file system a test puts its
 * inputs first and calls fill() after that, as nothing fits later. The destructors undo only a
 * mount that succeeded, and they do it before the QTemporaryDir members remove their folders.
 */
#include "support/test_mounts.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
constexpr const char* FillerName = ".filler";
}

FullFileSystem::FullFileSystem() {
    root_ = base_.path() + "/full";
    if (!base_.isValid() || !QDir().mkpath(root_)) {
        why_ = "no scratch folder";
        return;
    }
    // 1 MiB leaves room for the inputs a test puts there first.
    if (::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=1m,mode=0755") != 0) {
        why_ = QString("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

FullFileSystem::~FullFileSystem() {
    // MNT_DETACH takes the mount away even while a file in it is still open.
    if (mounted_) ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
}

QString FullFileSystem::path(const QString& name) const {
    return name.isEmpty() ? root_ : root_ + "/" + name;
}

bool FullFileSystem::put(const QString& name, const QByteArray& data) const {
    QFile f(path(name));
    // QFile buffers what it writes, so a full disk may show only at flush().
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush();
}

bool FullFileSystem::fill() const {
    const int fd = ::open(QFile::encodeName(path(FillerName)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    // Big steps, then single bytes up to the last page.
    const QByteArray chunk(64 * 1024, 'F');
    // A short or failed write ends a step size; a single byte cannot be written in part, so the
    // last step ends with errno set.
    for (qsizetype step : {chunk.size(), qsizetype(4096), qsizetype(1)})
        while (::write(fd, chunk.constData(), size_t(step)) == step) {
        }
    // Read before close(), which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

BusyFile::BusyFile(const QString& path) : path_(path) {
    const QString source = source_.filePath("source");
    // A bind mount needs both files to exist. Opening them this way also empties a file already at
    // path.
    for (const QString& f : {source, path}) {
        QFile file(f);
        if (!file.open(QIODevice::WriteOnly)) {
            why_ = "cannot make " + f;
            return;
        }
    }
    if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(path).constData(), nullptr,
                MS_BIND, nullptr) != 0) {
        why_ = QString("cannot bind-mount a file: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

BusyFile::~BusyFile() {
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}
