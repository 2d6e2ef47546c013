#pragma once
// What the window does with the arguments a later copy handed over: a ROM
// is opened as from Recent ROMs (after the question about unbuilt edits), a
// patch file or Tiled map is imported as File > Import does, and the window
// comes to the front, also when nothing was handed over. With
// QUORVEL_TRACE_HANDOFF set each hand-over is printed ("handed over: ARGS")
// for the tests that drive two real processes.
#include <QObject>
#include <QStringList>

class Main;

class HandedFiles : public QObject {
public:
    explicit HandedFiles(Main& window) : QObject(nullptr), window_(window) {}
    void take(const QStringList& arguments, const QString& activationToken);

    enum class Kind { Rom, Import, Other };
    static Kind kindOf(const QString& path);

private:
    void handleWhenFree(const QStringList& arguments);
    void handle(const QStringList& arguments);
    void raise(const QString& activationToken);
    Main& window_;
};
