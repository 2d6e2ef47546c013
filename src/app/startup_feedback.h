#pragma once
// A copy that hands its files to the running window ends without a window
// of its own, so the launcher's busy cursor (the desktop entry's
// StartupNotify) would wait for its time-out. On X11 this sends the
// startup-notification "remove" message for the copy's $DESKTOP_STARTUP_ID
// (read before the application starts: Qt takes it out of the environment),
// as a copy that opens a window does; elsewhere, or without an id, it does
// nothing.
#include <QByteArray>

void endStartupFeedback(const QByteArray& startupId);
