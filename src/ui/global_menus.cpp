// The Global tab in the window: its tab click, the colour chooser of its
// swatches, and the menu entries of the tile map and the credits.
#include "core/editor.h"
#include "ui/global_page.h"
#include "ui/main_window.h"

#include <QMenuBar>
#include <QTabWidget>

namespace {
const QString PictureFilter = QStringLiteral("Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)");
} // namespace

void Main::connectGlobalPage() {
    global_->setColorChooser([this](const QColor& initial) { return chooseColor(initial); });
    connect(SSTab2_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) global_->globalTabChosen();
    });

    auto* bar = menuBar();
    auto* grabTileMap = bar->findChild<QAction*>("menu_grab_tilemap");
    auto* grabCredits = bar->findChild<QAction*>("menu_grab_credits");
    auto* revertCredits = bar->findChild<QAction*>("menu_revert_credits");
    // Save Images: the picture as the canvas holds it, under the name chosen.
    auto savePicture = [this](PictureKind kind) {
        const QString path =
            saveFileName("Save Image", editor_.pictureDefaultName(kind), PictureFilter);
        if (path.isEmpty()) return; // cancelled: nothing written, no message
        editor_.transfer.savePicture(kind, path);
    };
    connect(grabTileMap, &QAction::triggered, this,
            [savePicture] { savePicture(PictureKind::TileMap); });
    connect(grabCredits, &QAction::triggered, this,
            [savePicture] { savePicture(PictureKind::Credits); });
    connect(revertCredits, &QAction::triggered, &editor_, &Editor::Revert_Credits);

    auto showEntries = [this, grabCredits, revertCredits] {
        grabCredits->setEnabled(editor_.credits.grabMenuEnabled);
        revertCredits->setEnabled(editor_.credits.revertMenuEnabled);
    };
    connect(global_, &GlobalPage::creditsCommandsChanged, this, showEntries);
    connect(&editor_, &Editor::creditsChanged, this, showEntries);
    showEntries();
}
