/*
 * Runs a save dialog that refuses the opened ROM as its target. The check sits in accept, which
 * the dialog calls before closing, so a refused name leaves it open for another choice.
 */
#include "ui/save_dialog.h"

#include "patch/output_file.h"

#include <QFileInfo>
#include <QMessageBox>

SaveDialog::SaveDialog(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter, const QString& openedRom)
    : QFileDialog(parent, caption, proposed, filter), openedRom_(openedRom) {
    setObjectName("saveDialog");
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Only Qt's own dialog lets the name be checked before it closes.
    setOption(QFileDialog::DontUseNativeDialog);
    if (!proposed.isEmpty()) selectFile(proposed);
    // A default that can be reassigned, since accept calls whatever refuse holds.
    refuse = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

void SaveDialog::accept() {
    const QStringList files = selectedFiles();
    // An empty openedRom_ switches the check off.
    if (!openedRom_.isEmpty() && !files.isEmpty() && namesOpenedRom(files.first(), openedRom_)) {
        refuse(QString("%1 is the opened ROM, which is never written.\nChoose another name.")
                   .arg(QFileInfo(files.first()).fileName()));
        return;
    }
    // The base class does its own checks, such as confirming an overwrite, and then closes the
    // dialog.
    QFileDialog::accept();
}

QString SaveDialog::choose(QWidget* parent, const QString& caption, const QString& proposed,
                           const QString& filter, const QString& openedRom) {
    SaveDialog dialog(parent, caption, proposed, filter, openedRom);
    // Cancelling yields an empty string, which callers must test for.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}
