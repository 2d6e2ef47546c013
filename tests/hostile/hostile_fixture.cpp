/*
 * Judges child runs and compares folders before and after them. A test takes a snapshot, runs a
 * command, passes the result to refused() and the snapshot to unchanged(), which walks the folder
 * again. Both return an AssertionResult, so a failure carries its own explanation into the test
 * output.
 */
#include "hostile_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace hostile {

::testing::AssertionResult refused(const CliResult& r, const QStringList& fragments) {
    const std::string err = r.err.toStdString();
    // This comes first because a run that never finished has no meaningful exit status.
    if (!r.finished) return ::testing::AssertionFailure() << "hung; stderr: " << err;
    if (r.crashed) return ::testing::AssertionFailure() << "ended by a signal; stderr: " << err;
    if (r.code != 1)
        return ::testing::AssertionFailure() << "exit " << r.code << "; stderr: " << err;
    // Qt may warn about the environment first; the program's own line must be there.
    if (!r.err.startsWith("quorvel-cli: ") && !r.err.contains("\nquorvel-cli: "))
        return ::testing::AssertionFailure() << "no message on stderr: '" << err << "'";
    for (const QString& f : fragments)
        if (!QString::fromUtf8(r.err).contains(f, Qt::CaseInsensitive))
            return ::testing::AssertionFailure()
                   << "stderr lacks '" << f.toStdString() << "': " << err;
    return ::testing::AssertionSuccess();
}

Scratch::Scratch() {
    EXPECT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("config");
}

QString Scratch::path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

QString Scratch::write(const QString& name, const QByteArray& data) const {
    const QString p = path(name);
    writeFile(p, data);
    return p;
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(f.write(data), data.size());
}

// A file that cannot be opened gives an empty array, just like an empty file, so a comparison with
// empty data cannot tell them apart.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Snapshot snapshot(const QString& dir) {
    Snapshot s;
    // Hidden files are included so that leftover dot files show up. Folders are not recorded, so a
    // new empty folder goes unnoticed.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        s.insert(QDir(dir).relativeFilePath(file), readFile(file));
    }
    return s;
}

::testing::AssertionResult unchanged(const Snapshot& before, const QString& dir) {
    const Snapshot after = snapshot(dir);
    QStringList changes;
    // The first pass finds new and altered files, but a deleted file is absent from the later
    // snapshot and needs the second pass.
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            changes << "written: " + it.key();
        else if (before[it.key()] != it.value())
            changes << "changed: " + it.key();
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key())) changes << "removed: " + it.key();
    if (changes.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << changes.join(", ").toStdString();
}

bool writesIgnorePermissions(const QString& scratchDir) {
    const QString probeDir = scratchDir + "/.probe";
    QDir().mkpath(probeDir);
    // Read and execute stay on, so only the missing write bit can make the open below fail.
    QFile::setPermissions(probeDir, QFile::ReadOwner | QFile::ExeOwner);
    QFile f(probeDir + "/x");
    const bool wrote = f.open(QIODevice::WriteOnly);
    f.close();
    // The write bit has to come back before the cleanup, or an ordinary user could not delete a
    // file inside the folder.
    QFile::setPermissions(probeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(probeDir).removeRecursively();
    return wrote;
}

} // namespace hostile
