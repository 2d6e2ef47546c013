// The select and flood-fill buttons of the Edit page's tool box.
#include "edit/canvas_tools.h"
#include "ui/edit_page.h"
#include "ui/tool_icons.h"
#include "workspace/workspace.h"

#include <QGridLayout>
#include <QShortcut>
#include <QToolButton>

// Puts two checkable buttons, select and flood fill, in row 9 of the tool box grid and gives each
// a one-letter shortcut. A click and the key run the same lambda: the editor takes the tool pair
// first, then showTools() runs, so it finds the new choice already made. Both buttons are kept in
// members for use after this call.
void EditPage::addClipTools(QWidget* box, QGridLayout* grid) {
    struct Entry {
        const char* name;
        int pair;
        const char* tip;
        Qt::Key key;
    };
    const Entry entries[] = {
        {"SelectTool", SelectPair, "Select (S): drag a box of cells; Shift+drag extends it",
         Qt::Key_S},
        {"FillTool", FloodFillPair,
         "Flood Fill (F): the touching cells of one block; Shift+click: all of that block",
         Qt::Key_F},
    };
    for (const Entry& e : entries) {
        auto* b = new QToolButton(box);
        b->setObjectName(e.name);
        b->setToolTip(e.tip);
        b->setFixedSize(26, 26);
        b->setCheckable(true);
        b->setIcon(toolIcon(e.pair));
        b->setIconSize(QSize(20, 20));
        // The lambda outlives the loop and its table, so it holds its own copy of the pair number.
        const int pair = e.pair;
        auto choose = [this, pair] {
            ws_.levelEditor.selectTool(pair);
            showTools();
        };
        connect(b, &QToolButton::clicked, this, choose);
        // The keys work while the page shows (a text box keeps its letters).
        auto* key = new QShortcut(QKeySequence(e.key), this);
        connect(key, &QShortcut::activated, this, [this, choose] {
            if (isVisible()) choose();
        });
        grid->addWidget(b, 9, pair == SelectPair ? 0 : 1);
        (pair == SelectPair ? selectTool_ : fillTool_) = b;
    }
}
