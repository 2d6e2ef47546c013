#pragma once
// An editor on the demo ROM of "Tumbo 2" with a WorkKeeper, and a set of
// edits that touches every kind of part a journal carries.
#include "workspace/editor.h"
#include "recovery/journal.h"
#include "recovery/work_keeper.h"
#include "support/demo_fixture.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

QCoreApplication& recoveryApp();
// Runs the event loop until done() holds or ms pass; done() at the end.
bool waitUntil(const std::function<bool()>& done, int ms);

// The credits rows with one change that keeps them the same size packed.
QByteArray swappedCredits(const Editor& e);

class RecoveryTest : public DemoTest {
protected:
    void SetUp() override;

    // A fresh editor on the same demo ROM, as a restart would make it.
    std::unique_ptr<Editor> openEditor();
    // A pen stroke of block `block` on cell (x, y) of the current level.
    void penStroke(Editor& e, int x, int y, int block);
    // Edits of two levels (map, blocks, sprites, borders), the credits and a tile map.
    void editEverything();
    // The image a build of the editor's work gives (nothing written).
    static Bytes builtImage(Editor& e);
    QString writeFile(const QString& name, const QByteArray& data);

    std::unique_ptr<Editor> editor;
    std::unique_ptr<WorkKeeper> keeper;
};
