/*
 * Keeps a button or menu entry in step with one option in both directions. User input goes to the
 * options controller, and the change signals of three services run a sync that reads value and
 * enabled state back.
 */
#include "ui/option_binding.h"

#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QAction>

void bindOption(QAbstractButton* box, workspace::Workspace& ws, OptionId id) {
    box->setCheckable(true);
    OptionsController& options = ws.optionsController;
    auto sync = [box, &options, id] {
        // Setting the check state emits toggled, which listeners could take for user input, so
        // signals are held back.
        QSignalBlocker block(box);
        box->setChecked(options.value(id));
        box->setEnabled(options.enabled(id));
    };
    sync();
    // The workspace is the context object, so the connection ends with it; the sync connections
    // below end with the box.
    QObject::connect(box, &QAbstractButton::clicked, &ws,
                     [&options, id](bool checked) { options.set(id, checked); });
    // Every service that changes the options says so; the box only mirrors
    // them, so it may hear of a change after anyone else.
    QObject::connect(&ws.levelView, &LevelView::optionsChanged, box, sync);
    QObject::connect(&ws.romOpener, &RomOpener::optionsChanged, box, sync);
    QObject::connect(&options, &OptionsController::optionsChanged, box, sync);
}

void bindOption(QAction* entry, workspace::Workspace& ws, OptionId id) {
    entry->setCheckable(true);
    OptionsController& options = ws.optionsController;
    auto sync = [entry, &options, id] {
        QSignalBlocker block(entry);
        entry->setChecked(options.value(id));
        entry->setEnabled(options.enabled(id));
    };
    sync();
    // Unlike toggled, triggered is not emitted by setChecked, so sync cannot set the option again.
    QObject::connect(entry, &QAction::triggered, &ws,
                     [&options, id](bool checked) { options.set(id, checked); });
    QObject::connect(&ws.levelView, &LevelView::optionsChanged, entry, sync);
    QObject::connect(&ws.romOpener, &RomOpener::optionsChanged, entry, sync);
    QObject::connect(&options, &OptionsController::optionsChanged, entry, sync);
}
