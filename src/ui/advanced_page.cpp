/*
 * Builds a page of named form boxes and fills them from the workspace. The boxes are not kept as
 * members: the constructor gives each one an object name, and the show methods look it up again
 * with findChild, so the names on both sides must agree. Level values arrive through the
 * levelSettingsChanged signal, while the ROM boxes are filled when showRom is called. The one
 * value that flows back is the version number, written into the game as the user types.
 */
#include "ui/advanced_page.h"

#include "ui/control_names.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The index becomes part of the object name, and showLevelSettings finds the box by it, so a box's
// number must match its value's place in that method's array.
QLineEdit* settingBox(QFormLayout* form, QWidget* parent, int index, const QString& label) {
    auto* t = namedAt(new QLineEdit(parent), "Text1", index);
    t->setReadOnly(true);
    t->setEnabled(false);
    t->setFixedWidth(80);
    form->addRow(label, t);
    return t;
}
} // namespace

AdvancedPage::AdvancedPage(workspace::Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    auto* level = named(new QGroupBox("Level Settings", this), "Frame3");
    auto* f3 = new QFormLayout(level);
    settingBox(f3, level, 0, "Music:");
    settingBox(f3, level, 1, "Time Limit:");
    auto* scrolling = named(new QCheckBox("Scrolling", level), "Check10");
    scrolling->setEnabled(false);
    f3->addRow(scrolling);

    auto* advanced = named(new QGroupBox("Advanced Settings", this), "Frame5");
    auto* f5 = new QFormLayout(advanced);
    settingBox(f5, advanced, 2, "Map Bank:");
    settingBox(f5, advanced, 3, "Sub Bank:");
    settingBox(f5, advanced, 4, "Block Data:");

    auto* global = named(new QGroupBox("Global Settings", this), "Frame8");
    auto* f8 = new QFormLayout(global);
    auto* name = named(new QLineEdit(global), "Text2");
    name->setEnabled(false);
    f8->addRow("Rom Name:", name);

    auto* version = named(new QGroupBox("Developer", this), "Frame9");
    auto* f9 = new QFormLayout(version);
    auto* text3 = named(new QLineEdit(version), "Text3");
    text3->setFixedWidth(60);
    // The patch builder writes this number back as the cartridge's version byte.
    text3->setValidator(new QIntValidator(0, 255, text3));
    // textEdited fires for typing but not for setText, so showRom can fill the box without writing
    // back into the game. The validator lets unfinished text through, such as an empty box or 999,
    // hence the second check: the game keeps its last number until the text reads as 0 to 255.
    connect(text3, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok && v >= 0 && v <= 255) ws_.document.game.versionByte = v;
    });
    f9->addRow("Rom Version:", text3);
    version->hide();

    auto* row = new QHBoxLayout;
    row->addWidget(level, 0, Qt::AlignTop);
    row->addWidget(advanced, 0, Qt::AlignTop);
    row->addStretch();
    auto* row2 = new QHBoxLayout;
    row2->addWidget(global, 0, Qt::AlignTop);
    row2->addWidget(version, 0, Qt::AlignTop);
    row2->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addLayout(row2);
    v->addStretch();
    connect(&ws_.levelView, &LevelView::levelSettingsChanged, this,
            &AdvancedPage::showLevelSettings);
}

void AdvancedPage::showLevelSettings() {
    const LevelSettings& s = ws_.levelView.levelSettings;
    // Music, time and scrolling live in the level headers; a game without
    // them shows those boxes empty.
    const bool headers = ws_.document.game.hasHeaders();
    // The order follows the Text1 indexes given in the constructor: music 0, time limit 1, map
    // bank 2, sub bank 3, block data 4.
    const QString values[5] = {
        headers ? s.music : QString(), headers ? QString::number(s.timeLimit) : QString(),
        QString::number(s.mapBank), QString::number(s.subBank), QString::number(s.blockData)};
    for (int i = 0; i < 5; ++i)
        findChild<QLineEdit*>(arrayName("Text1", i))->setText(values[i]);
    findChild<QCheckBox*>("Check10")->setChecked(headers && s.scrolling);
    // Enabling the frame does not make its boxes editable, since each was disabled on its own and
    // Qt keeps that state.
    findChild<QWidget*>("Frame3")->setEnabled(headers);
}

// With no ROM loaded both boxes are emptied, so nothing of an earlier ROM stays on show.
void AdvancedPage::showRom() {
    const Game& g = ws_.document.game;
    findChild<QLineEdit*>("Text2")->setText(g.loaded() ? g.title : QString());
    findChild<QLineEdit*>("Text3")->setText(g.loaded() ? QString::number(g.versionByte)
                                                       : QString());
}

void AdvancedPage::showVersionFrame() {
    findChild<QWidget*>("Frame9")->show();
}
