#pragma once
// The HTML report of a comparison: index.html with, for every changed level,
// its picture before and after (as render draws them) and a third one with
// the changes outlined, and the other changes as lists.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class LevelSession;
struct RomComparison;

struct ReportSide {
    LevelSession& session; // the side's ROM opened
    QString name;          // how the report names it
};

// The files of the report, named inside its folder; empty (the reason
// printed) when a level cannot be drawn.
QList<QPair<QString, QByteArray>> compareReportFiles(const RomComparison& c, ReportSide before,
                                                     ReportSide after);
