#pragma once
// Helpers of the bad-input suite: a scratch folder, the command-line program
// run as a child, and snapshots that show nothing was written or changed.
#include "core/bytes.h"
#include "support/cli_run.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hostile {

using ::cliPath;
using ::CliResult;
using ::runCli;

// The run ended normally with exit status 1 and a "quorvel-cli: " message on
// stderr that holds every fragment.
::testing::AssertionResult refused(const CliResult& r, const QStringList& fragments = {});

// A scratch folder with a config/ subfolder.
class Scratch {
public:
    Scratch();
    QString path(const QString& name = QString()) const;
    QString configDir() const { return path("config"); }
    QString write(const QString& name, const QByteArray& data) const;
    QString write(const QString& name, const Bytes& data) const {
        return write(
            name, QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    }

private:
    QTemporaryDir dir_;
};

QByteArray readFile(const QString& path);
// Writes a file in place (replacing it), creating its folder.
void writeFile(const QString& path, const QByteArray& data);

// Every file below a folder, by relative path, with its bytes.
using Snapshot = QMap<QString, QByteArray>;
Snapshot snapshot(const QString& dir);
// The folder holds the same files with the same bytes as in the snapshot;
// the failure names the files written, changed or removed.
::testing::AssertionResult unchanged(const Snapshot& before, const QString& dir);

// True when this process can write into a folder whose write bits are off
// (root can), so a read-only folder proves nothing.
bool writesIgnorePermissions(const QString& scratchDir);

} // namespace hostile
