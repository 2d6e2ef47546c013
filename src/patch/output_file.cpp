#include "patch/output_file.h"

#include "core/atomic_file.h"
#include "core/run_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <memory>
#include <vector>

QByteArray readWholeFile(const QString& path, qint64 maxSize) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw RunError(QString("Cannot open %1: %2").arg(path, f.errorString()),
                       ErrNum::FileNotFound);
    if (f.size() > maxSize)
        throw RunError(
            QString("%1 is too large (%2 bytes; at most %3)").arg(path).arg(f.size()).arg(maxSize),
            ErrNum::FileAccess);
    QByteArray data = f.read(maxSize + 1);
    if (data.size() > maxSize || (data.isEmpty() && f.error() != QFile::NoError))
        throw RunError(QString("Cannot read %1: %2").arg(path, f.errorString()),
                       ErrNum::FileAccess);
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

namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A target replaced by a new file, and where its old contents wait until
// every target is written (empty: there was no file before).
struct Replaced {
    QString target;
    QString backup;
};

// A free name beside path for its old contents.
QString backupName(const QString& path) {
    for (int n = 0;; ++n) {
        const QString name = path + QString(".old%1~").arg(n);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink()) return name;
    }
}

// Undoes the replacements made so far, newest first.
void putBack(const QList<Replaced>& done) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        std::error_code ec;
        if (it->backup.isEmpty())
            std::filesystem::remove(fsPath(it->target), ec);
        else
            std::filesystem::rename(fsPath(it->backup), fsPath(it->target), ec);
    }
}

} // namespace

void writeOutputFiles(const QList<QPair<QString, QByteArray>>& files, const QString& romPath) {
    for (int i = 0; i < files.size(); ++i) {
        if (namesOpenedRom(files[i].first, romPath)) writeOutputFile(files[i].first, {}, romPath);
        for (int j = 0; j < i; ++j)
            if (QFileInfo(files[i].first).absoluteFilePath() ==
                    QFileInfo(files[j].first).absoluteFilePath() ||
                sameFile(files[i].first, files[j].first))
                throw RunError(
                    QString("%1 is named for two outputs; nothing was written").arg(files[i].first),
                    ErrNum::FileAccess);
    }
    if (files.size() == 1) return writeOutputFile(files[0].first, files[0].second, romPath);

    // Every file complete beside its target before any target changes.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& f : files) {
        auto file = std::make_unique<QSaveFile>(f.first);
        file->setDirectWriteFallback(false);
        if (!file->open(QIODevice::WriteOnly) || file->write(f.second) != f.second.size())
            throw RunError(QString("Cannot write %1: %2; nothing was written")
                               .arg(f.first, file->errorString()),
                           ErrNum::FileAccess);
        pending.push_back(std::move(file));
    }
    QList<Replaced> done;
    for (size_t i = 0; i < pending.size(); ++i) {
        const QString target = files[int(i)].first;
        Replaced r{target, {}};
        std::error_code ec;
        if (QFileInfo::exists(target)) {
            r.backup = backupName(target);
            std::filesystem::create_hard_link(fsPath(target), fsPath(r.backup), ec);
            if (ec) std::filesystem::copy_file(fsPath(target), fsPath(r.backup), ec);
        }
        if (ec || !pending[i]->commit()) {
            const QString why =
                ec ? QString::fromStdString(ec.message()) : pending[i]->errorString();
            if (!r.backup.isEmpty()) std::filesystem::remove(fsPath(r.backup), ec);
            putBack(done);
            throw RunError(QString("Cannot write %1: %2; nothing was written").arg(target, why),
                           ErrNum::FileAccess);
        }
        done.append(r);
    }
    for (const Replaced& r : done) {
        std::error_code ec;
        if (!r.backup.isEmpty()) std::filesystem::remove(fsPath(r.backup), ec);
    }
}
