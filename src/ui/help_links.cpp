#include "ui/help_links.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

HelpLinks::HelpLinks(QString dir) : programDir(std::move(dir)) {
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString HelpLinks::helpPage() const { return QDir(programDir).filePath("help/help.htm"); }

QString HelpLinks::examplesFolder() const { return QDir(programDir).filePath("help/examples"); }

bool HelpLinks::openIfPresent(const QString& path) const {
    if (!QFileInfo::exists(path) || !openUrl) return false;
    // False as well when the desktop has no program for it (no browser set up).
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
