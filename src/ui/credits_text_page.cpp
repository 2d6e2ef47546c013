#include "ui/credits_text_page.h"

#include "ui/control_names.h"
#include "workspace/workspace.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString withLf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A key with Ctrl (or Meta) is a command of the text box (select all, cut,
// copy, paste, word moves), never a typed character.
bool commandKey(const QKeyEvent* e) {
    return e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

// The character code a key types, as the credits filter sees it: Enter 13,
// Backspace 8; 0 for keys that type nothing (commands, arrows, Delete, Tab,
// which moves the focus) and are left to the text box.
char16_t typedCode(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    if (commandKey(e)) return 0;
    const QString text = e->text();
    // Control characters some platforms put into the text are not typed either.
    return text.isEmpty() || text.at(0).category() == QChar::Other_Control ? 0
                                                                           : text.at(0).unicode();
}

// Undo and redo belong to the Edit menu (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z): the
// text box neither claims them for its own history nor types them.
bool editMenuKey(const QKeyEvent* e) {
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                                        Qt::MetaModifier);
    if (mods == Qt::ControlModifier) return e->key() == Qt::Key_Z || e->key() == Qt::Key_Y;
    return mods == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_Z;
}

} // namespace

CreditsTextPage::CreditsTextPage(workspace::Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws) {
    text_ = named(new QPlainTextEdit(this), "credits_Text1");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setTabChangesFocus(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->installEventFilter(this);
    revert_ = named(new QPushButton("Revert", this), "Command1");
    refresh_ = named(new QPushButton("Refresh", this), "Command2");
    save_ = named(new QPushButton("Save", this), "Command4");
    refresh_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(revert_);
    buttons->addWidget(refresh_);
    buttons->addWidget(save_);
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(text_, 1);
    v->addLayout(buttons);

    CreditsEditor& credits = ws_.creditsEditor;
    connect(revert_, &QPushButton::clicked, &credits, &CreditsEditor::revert);
    connect(refresh_, &QPushButton::clicked, &credits, &CreditsEditor::refresh);
    connect(save_, &QPushButton::clicked, &credits, &CreditsEditor::save);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_) return;
        // Pastes, cuts and deletes change the text without a filtered key.
        ws_.creditsEditor.setTextBox(text_->toPlainText());
        showCommands();
    });
    connect(&credits, &CreditsEditor::changed, this, &CreditsTextPage::showCredits);
}

void CreditsTextPage::showCredits() {
    const QString text = withLf(ws_.creditsEditor.state.credits_Text1);
    if (text != text_->toPlainText()) {
        showing_ = true;
        text_->setPlainText(text);
        showing_ = false;
    }
    showCommands();
}

void CreditsTextPage::showCommands() {
    refresh_->setEnabled(ws_.creditsEditor.state.refreshEnabled);
    emit commandsChanged();
}

bool CreditsTextPage::filterKey(QKeyEvent* e) {
    const char16_t code = typedCode(e);
    if (code == 0) return false;
    const CreditsKey k = ws_.creditsEditor.keyPressed(code);
    showCommands();
    if (k.key == code) return false; // passes unchanged
    text_->insertPlainText(QString(QChar(k.key)));
    return true;
}

bool CreditsTextPage::eventFilter(QObject* watched, QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (watched == text_ && key && editMenuKey(static_cast<QKeyEvent*>(e))) {
        // Left unclaimed, the override lets the menu's shortcut run; a key press
        // that arrives anyway (nothing to undo) types nothing.
        e->ignore();
        return true;
    }
    if (watched == text_ && e->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent*>(e));
    return QWidget::eventFilter(watched, e);
}
