#pragma once
// Finding and starting Tiled for Level > Edit in Tiled.
#include <QString>
#include <QStringList>
#include <functional>

// Starts `program` with `args` as a process of its own; false, with `why`
// set, when it could not be started. Tests put one in that only notes the call.
using TiledStarter =
    std::function<bool(const QString& program, const QStringList& args, QString& why)>;

// The program named by `configured` (the tiled= key of config.ini's [config]
// section: an absolute path, or a name looked up on the PATH), else "tiled"
// on the PATH. Empty when there is none that can be run.
QString findTiled(const QString& configured);

// Starts the program with QProcess and the argument list as given: no shell,
// so a file name with spaces or quotes stays one argument.
bool startTiledProcess(const QString& program, const QStringList& args, QString& why);
