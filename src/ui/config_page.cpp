/*
 * Builds two groups of check boxes side by side, all but one tied to an entry of the workspace's
 * options by bindOption. The page keeps no option values itself, and the constructor is all the
 * code it has.
 */
#include "ui/config_page.h"

#include "ui/control_names.h"
#include "ui/option_binding.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

ConfigPage::ConfigPage(workspace::Workspace& ws, QWidget* parent) : QWidget(parent) {
    // Adds to the frame's own layout, so each group box must be given its layout before the first
    // call.
    auto box = [&](QWidget* frame, const char* name, int index, const QString& text, OptionId id) {
        auto* b = namedAt(new QCheckBox(text, frame), name, index);
        bindOption(b, ws, id);
        frame->layout()->addWidget(b);
        return b;
    };

    auto* graphics = named(new QGroupBox("Graphics", this), "Frame1");
    new QVBoxLayout(graphics);
    // The index goes into the object name, not the position: this first box is "Check1_2". Keep
    // each index with its text when moving rows.
    box(graphics, "Check1", 2, "Smooth shrink (slower)", OptionId::SmoothShrink);
    box(graphics, "Check1", 1, "Smart (hidden blocks)", OptionId::SmartHidden);
    box(graphics, "Check1", 3, "Type guess mode", OptionId::TypeGuess);
    // Bound to no option: it stays ticked and greyed.
    auto* colorize = named(new QCheckBox("Colorize", graphics), "Check5");
    colorize->setChecked(true);
    colorize->setEnabled(false);
    graphics->layout()->addWidget(colorize);
    box(graphics, "Check1", 0, "Display Sprites", OptionId::DisplaySprites);

    auto* function = named(new QGroupBox("Function Config", this), "Frame2");
    new QVBoxLayout(function);
    box(function, "Check2", 0, "Load unsupported ROMs", OptionId::LoadUnsupported);
    box(function, "Check2", 4, "Load config from .ini", OptionId::LoadConfigFromIni);
    box(function, "Check2", 1, "Use headers", OptionId::UseHeaders);
    box(function, "Check2", 2, "Use Block data", OptionId::UseBlockData);
    box(function, "Check2", 3, "Use Tile set", OptionId::UseTileSet);

    auto* row = new QHBoxLayout;
    row->addWidget(graphics, 0, Qt::AlignTop);
    row->addWidget(function, 0, Qt::AlignTop);
    row->addStretch();
    // The two stretches take the spare room, which keeps the groups at the top left.
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addStretch();
}
