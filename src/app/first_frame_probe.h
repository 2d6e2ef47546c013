#pragma once
#include <QObject>

class Editor;
class QWidget;

// For measuring start-up (bench/gui_startup.sh): when QUORVEL_FIRST_FRAME is
// set, the first paint of the level canvas with a level loaded prints the
// wall-clock time in milliseconds since the epoch ("first frame: <ms>") and
// ends the program, so the caller can take the time from its own start.
// Before that line it prints the configuration folders and the recent ROMs
// as this start read them ("writable: <dir>", "recent: <path>"), so the
// install check sees where the settings went and that they are read back.
class FirstFrameProbe : public QObject {
public:
    // Installs itself on the canvas of `window` when the variable is set.
    static void installIfAsked(QWidget& window, Editor& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    FirstFrameProbe(Editor& editor, QObject* parent) : QObject(parent), editor_(editor) {}
    void printSettings();
    Editor& editor_;
    bool done_ = false;
};
