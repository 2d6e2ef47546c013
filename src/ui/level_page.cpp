#include "ui/level_page.h"

#include "ui/advanced_page.h"
#include "ui/control_names.h"
#include "ui/edit_page.h"
#include "ui/sprites_page.h"
#include "ui/tiles_page.h"
#include "workspace/editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

LevelPage::LevelPage(Editor& editor, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    combo1_ = named(new QComboBox(this), "combo1");
    combo1_->setPlaceholderText("Zone");
    combo1_->setMinimumWidth(150);
    combo1_->setEnabled(false);
    // The zone list can only be chosen from; typed keys are dropped.
    combo1_->installEventFilter(this);
    combo2_ = named(new QComboBox(this), "Combo2");
    combo2_->setPlaceholderText("Level");
    combo2_->setMinimumWidth(150);
    combo2_->setEnabled(false);
    label11_ = named(new QLabel(this), "Label11");
    QFont bold = label11_->font();
    bold.setBold(true);
    label11_->setFont(bold);

    sstab1_ = named(new QTabWidget(this), "SSTab1");
    // The pages hold the workspace; the ROM's coming and going reaches them
    // here, each in the place among the editor's listeners it always had.
    edit_ = new EditPage(editor_, clock, sstab1_);
    connect(&editor_, &Editor::romUnloaded, edit_, &EditPage::romClosed);
    connect(&editor_, &Editor::romLoaded, edit_, &EditPage::romOpened);
    tiles_ = new TilesPage(editor_, clock, sstab1_);
    sprites_ = new SpritesPage(editor_, sstab1_);
    connect(&editor_, &Editor::romLoaded, sprites_, &SpritesPage::showGame);
    connect(&editor_, &Editor::romUnloaded, sprites_, &SpritesPage::showGame);
    advanced_ = new AdvancedPage(editor_, sstab1_);
    sstab1_->addTab(edit_, "Edit");
    sstab1_->addTab(tiles_, "Tiles");
    sstab1_->addTab(sprites_, "Sprites");
    sstab1_->addTab(advanced_, "Advanced");

    // Only the user's choices reach the model; refills from the model do not.
    LevelChooser& chooser = editor_.levelChooser;
    connect(combo1_, &QComboBox::activated, &chooser, &LevelChooser::chooseZone);
    connect(combo2_, &QComboBox::activated, this, [&chooser](int i) {
        if (!chooser.lists.levelListLocked) chooser.chooseLevelEntry(i);
    });
    connect(&chooser, &LevelChooser::zonesChanged, this, &LevelPage::showZones);
    connect(&chooser, &LevelChooser::levelListChanged, this, &LevelPage::showLevelList);
    connect(&editor_, &Editor::romLoaded, this, &LevelPage::showRom);
    connect(&editor_, &Editor::romUnloaded, this, &LevelPage::showRom);
    // Whether the game has level headers is known only once the catalogue is
    // built (romLoaded); enabling the controls comes before that.
    connect(&editor_, &Editor::controlsEnabled, this, [this](bool enabled) {
        if (!enabled) sstab1_->setTabEnabled(3, false);
    });
    // A game without level headers still has a ROM name and map banks to show.
    connect(&editor_, &Editor::romLoaded, this,
            [this] { sstab1_->setTabEnabled(3, editor_.game.controlsEnabled); });

    auto* top = new QHBoxLayout;
    top->addWidget(combo1_);
    top->addWidget(combo2_);
    top->addWidget(label11_);
    top->addStretch();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(top);
    v->addWidget(sstab1_, 1);
}

namespace {
void fill(QComboBox* box, const QStringList& items, int current, bool enabled,
          const QString& placeholder) {
    QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(current);
    box->setPlaceholderText(placeholder);
    box->setEnabled(enabled);
}
} // namespace

void LevelPage::showZones() {
    const ZoneLists& z = editor_.zones;
    fill(combo1_, z.zoneNames, z.zoneIndex, z.zonesEnabled, z.zoneText);
}

void LevelPage::showLevelList() {
    const ZoneLists& z = editor_.zones;
    fill(combo2_, z.levelEntries, z.entryIndex, z.levelsEnabled, z.levelText);
    // A zone may have been chosen by the model (the first zone at load).
    if (combo1_->currentIndex() != z.zoneIndex) {
        QSignalBlocker block(combo1_);
        combo1_->setCurrentIndex(z.zoneIndex);
    }
}

void LevelPage::showRom() {
    const Game& g = editor_.game;
    label11_->setText(g.loaded() ? g.romLabel : QString());
    QPalette pal = label11_->palette();
    pal.setColor(QPalette::WindowText, g.romLabelColour);
    label11_->setPalette(pal);
    advanced_->showRom();
}

bool LevelPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == combo1_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QWidget::eventFilter(watched, e);
}
