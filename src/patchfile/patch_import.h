#pragma once
// Importing a patch file (.tpf) or a Tiled map into the loaded game, with
// what the import itself reported (Transfer::importPatchFile does the work).
#include "core/status_log.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ImportOptions {
    // The window asks whether sections go to the levels they name or to the
    // level shown. Without asking (the command line, journals) every section
    // goes to the level it names.
    bool ask = true;
    // Without asking: the level (0-based) for a level section whose header,
    // and every header before it, names no level. Unset: such a section is
    // refused.
    std::optional<int> unnamedLevel;
};

struct ImportReport {
    bool ok = false;     // nothing stopped the import (false also when cancelled)
    bool stored = false; // something was stored (one undo step)
    // Warnings and errors the import logged, in order, as the log holds them;
    // kept apart from the log, which a "Log" section replaces.
    QList<LogRecord> problems;
    // The errors in words, for a message to the user.
    QStringList reasons;

    int errorCount() const;
};

