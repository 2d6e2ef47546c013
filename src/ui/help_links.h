#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The help page and the examples folder beside the program. Opening goes
// through the system's associated program; anything missing is ignored.
struct HelpLinks {
    QString programDir;
    // Replaced by tests; by default the desktop's "open" operation.
    std::function<bool(const QUrl&)> openUrl;

    explicit HelpLinks(QString dir);
    QString helpPage() const;       // help/help.htm
    QString examplesFolder() const; // help/examples
    // True when the system took it (a program opens it).
    bool openHelp() const { return openIfPresent(helpPage()); }
    bool openExamples() const { return openIfPresent(examplesFolder()); }

private:
    bool openIfPresent(const QString& path) const;
};
