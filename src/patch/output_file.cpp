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
// every target is written (empty: there was no file before). Targets are the
// files at the end of any links, never a link, so that renaming the backup
// back puts back the contents the user had.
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

// Undoes the replacements made so far, newest first; the targets that could
// not be put back, each with where its old contents are.
QStringList putBack(const QList<Replaced>& done) {
    QStringList failed;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        std::error_code ec;
        if (it->backup.isEmpty())
            std::filesystem::remove(fsPath(it->target), ec);
        else
            std::filesystem::rename(fsPath(it->backup), fsPath(it->target), ec);
        if (ec)
            failed << (it->backup.isEmpty()
                           ? it->target + " could not be removed"
                           : it->target + " could not be put back; its old contents are in " +
                                 it->backup);
    }
    return failed;
}

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw RunError(QString("Cannot write %1: %2; nothing was written").arg(path, why),
                   ErrNum::FileAccess);
}

// Where each output lands, links followed; refuses the opened ROM and a file
// named for two outputs (also through links or as hard links of one file).
QStringList outputTargets(const QList<QPair<QString, QByteArray>>& files, const QString& romPath) {
    QStringList targets;
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i].first;
        if (namesOpenedRom(path, romPath)) writeOutputFile(path, {}, romPath);
        const QString target = finalTarget(path);
        if (target.isEmpty()) refuse(path, "its links go round in a loop");
        for (int j = 0; j < i; ++j)
            if (target == targets[j] || sameFile(path, files[j].first))
                throw RunError(
                    QString("%1 is named for two outputs; nothing was written").arg(path),
                    ErrNum::FileAccess);
        targets << target;
    }
    return targets;
}

} // namespace

void writeOutputFiles(const QList<QPair<QString, QByteArray>>& files, const QString& romPath) {
    const QStringList targets = outputTargets(files, romPath);
    if (files.size() == 1) return writeOutputFile(files[0].first, files[0].second, romPath);

    // Every file complete beside its target before any target changes.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (int i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<QSaveFile>(targets[i]);
        file->setDirectWriteFallback(false);
        QString why;
        if (!file->open(QIODevice::WriteOnly)) refuse(files[i].first, file->errorString());
        if (!writeAndSync(*file, files[i].second, &why)) refuse(files[i].first, why);
        pending.push_back(std::move(file));
    }
    QList<Replaced> done;
    for (int i = 0; i < files.size(); ++i) {
        Replaced r{targets[i], {}};
        std::error_code ec;
        if (QFileInfo::exists(r.target)) {
            r.backup = backupName(r.target);
            std::filesystem::create_hard_link(fsPath(r.target), fsPath(r.backup), ec);
            if (ec) {
                ec.clear();
                std::filesystem::copy_file(fsPath(r.target), fsPath(r.backup), ec);
            }
        }
        if (ec || !pending[size_t(i)]->commit()) {
            QString why =
                ec ? QString::fromStdString(ec.message()) : pending[size_t(i)]->errorString();
            if (!r.backup.isEmpty()) std::filesystem::remove(fsPath(r.backup), ec);
            const QStringList stuck = putBack(done);
            if (!stuck.isEmpty())
                throw RunError(
                    QString("Cannot write %1: %2; %3").arg(files[i].first, why, stuck.join("; ")),
                    ErrNum::FileAccess);
            refuse(files[i].first, why);
        }
        done.append(r);
    }
    for (const Replaced& r : done) {
        std::error_code ec;
        if (!r.backup.isEmpty()) std::filesystem::remove(fsPath(r.backup), ec);
    }
}
