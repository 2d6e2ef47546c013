#pragma once
// The user's folders by the XDG base-directory rules: a variable that holds
// a relative path is ignored, as the rules say, and the default below the
// home folder used instead.
#include <QString>
#include <QStringList>

class Config;

// $var when it is an absolute path, else the home folder + "/" + fallback.
QString xdgBaseDir(const char* var, const QString& fallbackBelowHome);
// $XDG_CONFIG_HOME/Quorvel, by default ~/.config/Quorvel.
QString userConfigDir();
// $XDG_STATE_HOME/Quorvel, by default ~/.local/state/Quorvel.
QString userStateDir();
// Where the program keeps state such as the recovery journal: the folder it
// writes its settings to when that is its own config folder (run from the
// build folder), the user's state folder otherwise. Not made here: the
// first write makes it.
QString stateDir(const Config& config);
// Every folder a journal of an earlier run may be in: the state folder, and
// the settings folder where earlier versions kept it.
QStringList journalDirs(const Config& config);
// The user's documents folder when it exists, else the home folder.
QString documentsDir();
// Drops relative paths from the XDG_* variables of this process (a relative
// variable is unset, a list keeps its absolute entries), so that Qt's own
// lookups (the runtime folder of the single-instance lock among them)
// ignore them too. Called first thing by the programs.
void ignoreRelativeXdgPaths();
