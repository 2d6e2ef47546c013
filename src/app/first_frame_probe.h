#pragma once
#include <QObject>

class Editor;
class QWidget;

// For measuring start-up (bench/gui_startup.sh): when QUORVEL_FIRST_FRAME is
// set, the first paint of the level canvas with a level loaded prints the
// wall-clock time in milliseconds since the epoch ("first frame: <ms>") and
// ends the program, so the caller can take the time from its own start.
class FirstFrameProbe : public QObject {
public:
    // Installs itself on the canvas of `window` when the variable is set.
    static void installIfAsked(QWidget& window, const Editor& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    FirstFrameProbe(const Editor& editor, QObject* parent) : QObject(parent), editor_(editor) {}
    const Editor& editor_;
    bool done_ = false;
};
