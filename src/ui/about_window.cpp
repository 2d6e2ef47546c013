/*
 * Lays out the About dialog once, in the constructor, as a stack of centred rows with fixed texts.
 * Two clicks lead out of it: the one on Label5 is passed on as developerSwitch for whoever created
 * the window to handle, and the one on Command1 closes it. Closing also destroys the object, so
 * each showing needs a new one.
 */
#include "ui/about_window.h"

#include "ui/clickable_label.h"
#include "ui/control_names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = named(new QLabel(text, parent), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// Static, so the text can be had without opening a window. The numbers come from build macros: 1,
// 2 and 3 would give "version 1.2.3".
QString About::versionText() {
    return QStringLiteral("version %1.%2.%3")
        .arg(QUORVEL_VERSION_MAJOR)
        .arg(QUORVEL_VERSION_MINOR)
        .arg(QUORVEL_VERSION_PATCH);
}

About::About(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("About");
    setWindowTitle("About");
    // Requires the dialog to be created with new, and a pointer kept by the owner dangles after
    // closing unless it is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* title = label("Label1", "Quorvel", this);
    QFont big("Arial");
    big.setPointSizeF(21.75);
    title->setFont(big);
    title->setStyleSheet("color: rgb(128, 0, 128);");
    auto* version = label("version", versionText(), this);
    version->setStyleSheet("color: rgb(128, 128, 128);");
    // Replaces the centring that label() set, so the small version text sits low beside the larger
    // title.
    version->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    auto* head = new QHBoxLayout;
    head->addStretch();
    head->addWidget(title);
    head->addWidget(version);
    head->addStretch();

    auto* subtitle = label("Label2", "A level editor for Tumbo 2 and Vargo", this);
    auto* byLine = new QHBoxLayout;
    byLine->addStretch();
    byLine->addWidget(named(new QLabel("Written by", this), "Label3"));
    auto* author = named(new ClickableLabel("the Quorvel team", this), "Label5");
    author->setStyleSheet("color: rgb(128, 0, 128); font-weight: bold;");
    author->setCursor(Qt::PointingHandCursor);
    // Signal to signal: the window itself does nothing on the click.
    connect(author, &ClickableLabel::clicked, this, &About::developerSwitch);
    byLine->addWidget(author);
    byLine->addStretch();

    auto* thanks = label("Label7", "Thanks to:", this);
    auto* names = new QGridLayout;
    const char* people[8] = {
        "the testers",   "the map makers", "the translators", "the artists",
        "the reviewers", "the packagers",  "the documenters", "everyone who reported a bug"};
    for (int i = 0; i < 8; ++i) {
        auto* l = namedAt(new QLabel(people[i], this), "Label6", i);
        l->setAlignment(Qt::AlignCenter);
        // Fills column by column, four rows each: i = 5 lands in row 1 of column 1.
        names->addWidget(l, i % 4, i / 4);
    }
    auto* contact = label("Label4", "Questions and bug reports: see the help page.", this);
    auto* licence = label("license",
                          "Free software under the GNU General Public License, version 3 or "
                          "later (GPL-3.0-or-later), with no warranty.",
                          this);
    licence->setWordWrap(true);

    auto* close = named(new QPushButton("Close", this), "Command1");
    close->setDefault(true);
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(subtitle);
    v->addLayout(byLine);
    v->addWidget(thanks);
    v->addLayout(names);
    v->addWidget(contact);
    v->addWidget(licence);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    // This row must be in place before the size is fixed, because sizeHint() measures the filled
    // layout. At 15 twips to a pixel the minimum is 3975 / 15 = 265 by 3735 / 15 = 249.
    v->addLayout(buttons);
    // 3975 x 3735 twips, or more where the texts need it in the system's font.
    setFixedSize(QSize(265, 249).expandedTo(sizeHint()));
}
