/*
 * Checks two encoders in memory, without an editor or a ROM: encodePicture picks the image format
 * from a file name, and makeTmx turns a level into Tiled's XML. Each result is read back with Qt's
 * own readers. In the map a cell holds block + 1, because 0 means empty, so blocks take 1 to 128
 * and sprite types start at 129.
 */
#include "patchfile/picture_file.h"
#include "patchfile/tmx_format.h"

#include <QImageReader>
#include <QImageWriter>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

TEST(PictureFile, FormatFollowsTheExtension) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Qt reads and writes JPEG through a plugin that may be absent; without it the two JPEG names
    // are expected to give BMP.
    const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg");
    const struct {
        const char* name;
        QByteArray magic;
    } cases[] = {
        {"map 3.bmp", "BM"},
        {"map 3.gif", "BM"}, // no GIF writer: the picture still gets written
        {"noextension", "BM"},
        {"MAP.PNG", "\x89PNG"},
        {"map.jpg", jpeg ? QByteArray("\xFF\xD8") : QByteArray("BM")},
        {"map.jpeg", jpeg ? QByteArray("\xFF\xD8") : QByteArray("BM")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = encodePicture(image, c.name);
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.name;
        const QImage back = QImage::fromData(bytes);
        // The first bytes could be right with a broken picture behind them, so the data is decoded
        // as well.
        EXPECT_EQ(back.size(), image.size()) << c.name;
    }
}

TEST(TmxFormat, MapCellsAndSpriteObjects) {
    TmxLevel level;
    // 0x3000 cells are 48 rows of 256.
    level.map.assign(0x3000, 0);
    level.map[0] = 5;
    level.map[1] = 200; // no block of the tileset: an empty cell
    level.map[0x2FFF] = 127;
    level.blocksImage = "level-3-blocks.png";
    level.spritesImage = "level-3-sprites.png";
    level.start = QPoint(100, 200);
    // One record of three bytes and two left over. Bit 7 of the third byte is no part of v: 0x8C
    // gives 0x0C, which is 12.
    level.sprites = decodeSpriteRecords(Bytes{0x35, 0x4A, 0x8C, 0x00, 0x01});
    ASSERT_EQ(level.sprites.size(), 1u); // trailing bytes are no record
    EXPECT_EQ(level.sprites[0].type, 26);
    EXPECT_EQ(level.sprites[0].h, 170);
    EXPECT_EQ(level.sprites[0].v, 12);

    QXmlStreamReader x(makeTmx(level));
    QStringList cells;
    QList<QXmlStreamAttributes> objects;
    QStringList images;
    // atEnd() also becomes true on an XML error, so hasError() has to be checked after the loop.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("map")) {
            EXPECT_EQ(x.attributes().value("width"), QLatin1String("256"));
            EXPECT_EQ(x.attributes().value("height"), QLatin1String("48"));
            EXPECT_EQ(x.attributes().value("tilewidth"), QLatin1String("16"));
        } else if (x.name() == QLatin1String("image")) {
            images << x.attributes().value("source").toString();
        } else if (x.name() == QLatin1String("data")) {
            // simplified() turns line breaks into spaces and remove() drops them, leaving bare
            // numbers between the commas.
            cells = x.readElementText().simplified().remove(' ').split(',');
        } else if (x.name() == QLatin1String("object")) {
            objects << x.attributes();
        }
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(images, QStringList({"level-3-blocks.png", "level-3-sprites.png"}));
    ASSERT_EQ(cells.size(), 0x3000);
    EXPECT_EQ(cells[0], "6");
    EXPECT_EQ(cells[1], "0");
    EXPECT_EQ(cells[2], "1");
    EXPECT_EQ(cells[0x2FFF], "128");
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].value("name"), QLatin1String("start"));
    EXPECT_EQ(objects[0].value("x"), QLatin1String("100"));
    EXPECT_EQ(objects[0].value("y"), QLatin1String("232")); // tile objects hang from their bottom
    EXPECT_EQ(objects[1].value("gid"), QLatin1String("155")); // 129 + type 26
    EXPECT_EQ(objects[1].value("x"), QLatin1String("1352"));  // 8 * (170 + 1) - 16
    EXPECT_EQ(objects[1].value("y"), QLatin1String("96"));    // 8 * 12 - 32, plus the height
}
