/*
 * Builds a comparison report in memory: three pictures for each changed level and one HTML page
 * that shows them and lists the changes. compareReportFiles drives it. For each level it draws
 * both sides, has changesPicture outline the changes on the after picture, and adds the text from
 * levelSection; restSection then covers what belongs to no level. Drawing a level also loads it
 * into its session, and changesPicture relies on that map, so the drawing comes first. The picture
 * names are put together in two places, levelSection and compareReportFiles, and must stay the
 * same in both.
 */
#include "cli/compare_report.h"

#include "cli/cli_command.h"
#include "compare/compare_json.h"
#include "compare/rom_compare.h"
#include "gfx/png_export.h"
#include "workspace/level_session.h"

#include <QImage>
#include <QPainter>
#include <set>

namespace {

QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

// The prefix is added after toUpper, so the x stays small: 255 gives 0xFF.
QString hex(int64_t v) {
    return "0x" + QString::number(v, 16).toUpper();
}

// The after picture with each change outlined: cells red, cells showing a
// changed block orange, sprites yellow, screens with other borders or warps blue.
QByteArray changesPicture(const QByteArray& afterPng, const LevelChanges& l, const Game& after,
                          int zoom) {
    // Converted to 32-bit colour because QPainter cannot paint on an indexed image, which a PNG
    // may decode to.
    QImage picture = QImage::fromData(afterPng, "PNG").convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) return {};
    QPainter p(&picture);
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the line, so the box is drawn 1 pixel further in to keep
    // its outline inside the cell. A 16 by 16 cell at 0,0 gives a rectangle from 1,1 to 15,15.
    auto box = [&](QColor colour, QRectF r) {
        p.setPen(QPen(colour, 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    };
    const double z = zoom; // pixels per block of 16 map pixels
    // Four consecutive tile indices make one block: tile 9 belongs to block 2. The set keeps a
    // block with several changed tiles from being listed twice.
    std::set<int> blocks;
    for (const ByteChange& b : l.blockTiles)
        blocks.insert(b.index / 4);
    const Bytes& map = after.Levels[size_t(l.level)].Map_Data;
    // The map is 256 blocks wide, so byte 515 is column 3, row 2. These boxes come before the cell
    // boxes, so a cell that also changed ends up red.
    for (size_t k = 0; k < map.size() && !blocks.empty(); ++k)
        if (blocks.count(map[k])) box(QColor(255, 140, 0), {z * (k % 256), z * (k / 256), z, z});
    for (const CellChange& c : l.cells)
        box(Qt::red, {z * c.x, z * c.y, z, z});
    for (const SpriteChange& s : l.sprites) {
        // A removed sprite is outlined where it was, any other at its new place.
        const SpriteAt& at = s.kind == SpriteChange::Kind::Removed ? s.before : s.after;
        // Sprite positions count half blocks: at zoom 16, h = 5 lies at pixel 40. As z is a
        // double, odd positions keep their half.
        box(Qt::yellow, {z * at.h / 2, z * at.v / 2, z, z});
    }
    std::set<int> screens;
    // Borders and warps share one set, so a screen with both changed gets a single box.
    for (const auto* list : {&l.borders, &l.warps})
        for (const ByteChange& b : *list)
            screens.insert(b.index);
    // A screen is 16 by 16 blocks, with 16 screens in a row. At zoom 16, screen 18 is column 2,
    // row 1, and its box starts at pixel 512,256.
    for (int s : screens)
        box(Qt::blue, {16 * z * (s % 16), 16 * z * (s / 16), 16 * z, 16 * z});
    p.end();
    return encodePng(picture);
}

QString levelSection(const LevelChanges& l) {
    QString h = QString("<h2 id=\"level-%1\">Level %1</h2>\n<ul>\n").arg(l.level);
    // A count of zero adds no list entry.
    auto item = [&](int count, const QString& what) {
        if (count > 0) h += QString("<li>%1 %2</li>\n").arg(count).arg(what);
    };
    item(int(l.cells.size()), "map cells");
    item(int(l.blockTiles.size()), "block tiles");
    for (const SpriteChange& s : l.sprites)
        h += QString("<li>sprite %1: type %2 at (%3, %4) &rarr; type %5 at (%6, %7)</li>\n")
                 .arg(spriteChangeName(s))
                 .arg(s.before.type)
                 .arg(s.before.h)
                 .arg(s.before.v)
                 .arg(s.after.type)
                 .arg(s.after.h)
                 .arg(s.after.v);
    item(int(l.borders.size()), "screen borders");
    item(int(l.warps.size()), "warps");
    h += "</ul>\n";
    // Each name must match a file added by compareReportFiles, such as level-5-before.png;
    // otherwise the page shows a broken picture.
    for (const char* side : {"before", "after", "changes"})
        h += QString("<figure><img src=\"level-%1-%2.png\" alt=\"level %1 %2\">"
                     "<figcaption>%2</figcaption></figure>\n")
                 .arg(l.level)
                 .arg(side);
    return h;
}

// Each heading appears only if its list has entries, so the result is empty when nothing outside
// the levels changed.
QString restSection(const RomComparison& c) {
    QString h;
    if (!c.credits.empty()) {
        h += "<h2>Credits</h2>\n<ul>\n";
        for (const CreditsRowChange& r : c.credits)
            h += QString("<li>row %1</li>\n").arg(r.row);
        h += "</ul>\n";
    }
    if (!c.tileMaps.empty()) {
        h += "<h2>Tile maps</h2>\n<ul>\n";
        for (const TileMapCellChange& t : c.tileMaps)
            h += QString("<li>map %1, cell (%2, %3): %4 &rarr; %5</li>\n")
                     .arg(t.map)
                     .arg(t.x)
                     .arg(t.y)
                     .arg(t.before)
                     .arg(t.after);
        h += "</ul>\n";
    }
    if (!c.otherBytes.empty()) {
        h += "<h2>Other bytes</h2>\n<ul>\n";
        // The range's end is exclusive, hence the minus one: from 0x100 to 0x110 reads as 0x100 to
        // 0x10F, 16 bytes.
        for (const ByteRange& r : c.otherBytes)
            h += QString("<li>%1 to %2 (%3 bytes, %4)</li>\n")
                     .arg(hex(r.from), hex(r.to - 1))
                     .arg(r.to - r.from)
                     .arg(r.header ? "cartridge header" : "code or other data");
        h += "</ul>\n";
    }
    return h;
}

} // namespace

QList<QPair<QString, QByteArray>> compareReportFiles(const RomComparison& c, ReportSide before,
                                                     ReportSide after) {
    QList<QPair<QString, QByteArray>> files;
    QString body;
    for (const LevelChanges& l : c.levels) {
        const QString name = QString("level-%1-").arg(l.level);
        const QByteArray was = cliRenderLevel(before.session, l.level);
        const QByteArray now = cliRenderLevel(after.session, l.level);
        // The outlines use the after session's zoom, the same one cliRenderLevel drew with;
        // another value would shift every box.
        const QByteArray marked =
            now.isEmpty() ? QByteArray()
                          : changesPicture(now, l, after.session.game, after.session.zoom);
        // One level that fails drops the whole report, including the pictures already gathered, so
        // the caller never gets a partial one.
        if (was.isEmpty() || marked.isEmpty()) {
            cliError(QString("level %1 could not be drawn; no report written").arg(l.level));
            return {};
        }
        files.append({name + "before.png", was});
        files.append({name + "after.png", now});
        files.append({name + "changes.png", marked});
        body += levelSection(l);
    }
    body += restSection(c);
    if (c.equal()) body += "<p>The two are the same.</p>\n";
    const QString html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Comparison</title>\n<style>\nbody { font-family: sans-serif; }\n"
        "img { max-width: 100%; image-rendering: pixelated; border: 1px solid #888; }\n"
        "figure { margin: 0.5em 0; }\n</style>\n</head>\n<body>\n<h1>Comparison</h1>\n"
        "<p>Before: " +
        esc(before.name) + "<br>\nAfter: " + esc(after.name) + "</p>\n" + body +
        "</body>\n</html>\n";
    // The page is finished last, since its body grows with the levels, but it goes first in the
    // list.
    files.prepend({"index.html", html.toUtf8()});
    return files;
}
