#pragma once
#include <QString>
#include <QStringList>

// What the command line asks for at start: the remembered ROM (empty command
// line), a ROM, a patch file imported into the remembered ROM, or nothing.
struct StartupRequest {
    enum Kind { Autoload, OpenRom, ImportPatch, Nothing } kind = Autoload;
    QString path; // as given, without its double quotes
};

// The arguments after the program name are taken as one text. The extension
// is tested without regard to case; the path keeps its case so that it opens
// on file systems whose names are case-sensitive.
StartupRequest parseCommandLine(const QStringList& arguments);
