/*
 * Joins the arguments with spaces, so an unquoted path with single blanks stays whole, and picks
 * the request by the text's ending.
 */
#include "core/command_line.h"

StartupRequest parseCommandLine(const QStringList& arguments) {
    QString text = arguments.join(' ');
    text.remove('"');
    if (text.isEmpty()) return {};
    const QString lower = text.toLower();
    if (lower.endsWith(".gb")) return {StartupRequest::OpenRom, text};
    if (lower.endsWith(".tpf")) return {StartupRequest::ImportPatch, text};
    return {StartupRequest::Nothing, text};
}
