/*
 * Shows a measurement of the current level's bank as coloured text with a tooltip. Signals from
 * the level editor, level view, ROM opener and undo stack do not measure directly; they start one
 * shared timer, whose timeout calls refresh.
 */
#include "ui/bank_meter_label.h"

#include "rom/bank_meter.h"
#include "workspace/workspace.h"

BankMeterLabel::BankMeterLabel(workspace::Workspace& ws, QWidget* parent)
    : QLabel(parent), ws_(ws) {
    setObjectName("bankMeter");
    later_.setSingleShot(true);
    later_.setInterval(50); // a drag changes many cells; measure once it pauses
    connect(&later_, &QTimer::timeout, this, &BankMeterLabel::refresh);
    // Starting a running timer begins its wait again: changes at 0, 30 and 60 ms give a single
    // measurement at about 110 ms.
    const auto soon = [this] { later_.start(); };
    connect(&ws_.levelEditor, &LevelEditor::mapChanged, this, soon);
    connect(&ws_.levelView, &LevelView::levelChanged, this, soon);
    connect(&ws_.levelView, &LevelView::viewComposed, this, soon);
    connect(&ws_.romOpener, &RomOpener::romLoaded, this, soon);
    connect(&ws_.romOpener, &RomOpener::romUnloaded, this, soon);
    connect(&ws_.document.undo, &QUndoStack::indexChanged, this, soon);
    refresh();
}

void BankMeterLabel::refresh() {
    // A negative CL means there is no level to measure, so the label goes blank as it does without
    // a ROM.
    if (!ws_.document.game.loaded() || ws_.document.game.CL < 0) {
        clear();
        setToolTip(QString());
        return;
    }
    const BankMeter m = measureBank(ws_.document.game, ws_.config, ws_.document.game.CL);
    if (!m.valid) {
        setText("Bank: cannot measure");
        setToolTip(m.error);
        setStyleSheet("color: rgb(255, 0, 0);");
        return;
    }
    QString text = QString("Bank %1: %2 bytes").arg(m.bank).arg(m.used);
    // A capacity of zero or less is left out of the text, which then gives only the bytes used and
    // the room left.
    if (m.capacity > 0) text += QString(" of %1").arg(m.capacity);
    text += QString(" (room to bank end %1)").arg(m.room);
    setText(text);
    switch (m.state()) {
    case BankMeter::Fits:
        setStyleSheet(QString());
        setToolTip("The maps of this bank fit.");
        break;
    case BankMeter::OverCapacity:
        setStyleSheet("color: rgb(255, 128, 0);");
        setToolTip("Larger than the configured capacity ([Max] Bank" + QString::number(m.bank) +
                   "); the build will warn.");
        break;
    case BankMeter::OverBank:
        setStyleSheet("color: rgb(255, 0, 0); font-weight: bold;");
        setToolTip("The maps run past the end of the bank; the build will refuse it.");
        break;
    }
}
