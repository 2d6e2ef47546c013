#pragma once
// The text of `quorvel-cli --help`: every command with its usage line and a
// sentence, every option, the exit statuses and the files. The build makes
// the man page from it, so its layout is fixed: a section title ends in ':'
// at the start of a line, an entry starts two blanks in, its text six.
#include <QTextStream>

void writeFullHelp(QTextStream& out);
// What the command does, or an empty text for one without a description.
QString commandSummary(const QString& command);
