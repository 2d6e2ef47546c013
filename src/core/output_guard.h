#pragma once
// The files a command must not write: those it reads, and the configuration.
#include <QString>
#include <QStringList>

// Why `output` must not be written by a command that reads `inputs` with the
// configuration of `configDirs`; empty when it may. An output names an input
// by the same path, through links (of folders too) or as a hard link of it.
// In a configuration folder no INI name may be written (lookups match names
// without regard to case, so a new one would be read as configuration), nor
// a picture the INI files name, nor the program's own state there (the
// installed marker, the recovery journals). Other files may: an installed
// program's patched ROM goes there. The reason reads as the rest of
// "refusing to write OUT: ".
QString outputConflict(const QString& output, const QStringList& inputs,
                       const QStringList& configDirs);
