#include "ui/option_binding.h"

#include "workspace/editor.h"

#include <QAbstractButton>

void bindOption(QAbstractButton* box, Editor& editor, OptionId id) {
    box->setCheckable(true);
    auto sync = [box, &editor, id] {
        QSignalBlocker block(box);
        box->setChecked(editor.option(id));
        box->setEnabled(editor.optionEnabled(id));
    };
    sync();
    QObject::connect(box, &QAbstractButton::clicked, &editor,
                     [&editor, id](bool checked) { editor.setOption(id, checked); });
    QObject::connect(&editor, &Editor::optionsChanged, box, sync);
}
