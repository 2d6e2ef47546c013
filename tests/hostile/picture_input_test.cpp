// Config pictures that are missing or broken: the level still loads and draws
// with the plain fallback, the log says which picture and why, once, and the
// picture file is left as it was.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "demo_inputs.h"
#include "hostile_fixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <zlib.h>

using namespace hostile;

namespace {

// Big-endian, as PNG stores its numbers: the shifts 24, 16, 8, 0 put the high byte first and
// char() keeps the low eight bits, so 13 becomes 00 00 00 0D.
void put32(QByteArray& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.append(char(v >> s));
}

// A PNG signature and one IHDR chunk (valid CRC) claiming the given size, no data.
QByteArray pngHeader(uint32_t width, uint32_t height) {
    // The type goes into the same buffer as the fields because a PNG chunk's CRC covers type and
    // data, but not the length in front of them.
    QByteArray chunk = "IHDR";
    put32(chunk, width);
    put32(chunk, height);
    chunk.append("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The length counts the data only: 4 + 4 + 5 = 13 bytes, without the four of "IHDR".
    put32(png, 13);
    png += chunk;
    put32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))));
    return png;
}

// An empty fragment is contained in any text, so count(e, 4, "") gives the number of all records
// at level 4. The level must match exactly; higher ones are not included.
int count(const Editor& e, int level, const QString& fragment) {
    int n = 0;
    for (const LogRecord& r : e.log.records())
        n += r.level == level && r.text.contains(fragment);
    return n;
}

} // namespace

TEST(HostilePicture, BrokenPicturesFallBackWithOneWarning) {
    const QByteArray good = readFile(DemoInputs().demo.configFile(demo::SpecialBlocksFile));
    ASSERT_GT(good.size(), 100);
    // Each make turns a good picture path into one kind of damage. The FIFO has no writer, so a
    // plain blocking open for reading would hang there instead of failing.
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"Missing", [](const QString& p) { QFile::remove(p); }},
        {"Empty", [](const QString& p) { writeFile(p, QByteArray()); }},
        {"NotAPicture", [](const QString& p) { writeFile(p, QByteArray(3000, '\x5A')); }},
        {"SignatureThenNoise",
         [](const QString& p) { writeFile(p, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, '\x11')); }},
        {"CutInHalf", [&good](const QString& p) { writeFile(p, good.left(good.size() / 2)); }},
        {"HugeDimensions", [](const QString& p) { writeFile(p, pngHeader(60000, 60000)); }},
        {"ZeroDimensions", [](const QString& p) { writeFile(p, pngHeader(0, 0)); }},
        {"AFolder", [](const QString& p) { QFile::remove(p), QDir().mkpath(p); }},
        {"AFifo",
         [](const QString& p) { QFile::remove(p), mkfifo(QFile::encodeName(p).constData(), 0644); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoInputs d;
        for (const QString& name : {demo::SpecialBlocksFile, demo::SpriteSheetFile})
            c.make(d.demo.configFile(name));
        // Taken after the damage is done, so the comparison below also notices a load that
        // repairs, replaces or removes the broken picture.
        const Snapshot before = snapshot(d.configDir());

        Editor editor(d.root());
        editor.writeAutoload = false;
        editor.options.displaySprites = true;
        editor.Load_ROM(d.rom);
        ASSERT_TRUE(editor.game.loaded());
        EXPECT_GE(editor.game.CL, 0);
        editor.Load_Level(1, 1);
        editor.Load_Level(0, 1);
        EXPECT_EQ(count(editor, 4, ""), 0);
        // Two in total, one for each damaged picture, even after loading two more levels; the next
        // loop then ties one warning to each file name.
        for (const QString& name : {demo::SpecialBlocksFile, demo::SpriteSheetFile})
            EXPECT_EQ(count(editor, 3, "Cannot read the"), 2) << name.toStdString();
        for (const QString& name : {demo::SpecialBlocksFile, demo::SpriteSheetFile})
            EXPECT_EQ(count(editor, 3, name), 1) << name.toStdString();
        EXPECT_TRUE(unchanged(before, d.configDir()));

        const QString out = d.root() + "/level.png";
        const CliResult r = runCli({"render", d.rom, "--level", "0", "-o", out, "--config-dir", d.configDir()});
        EXPECT_TRUE(r.finished && !r.crashed) << r.err.toStdString();
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // QImage is null with width 0 when the file is missing or unreadable, so this proves that
        // a picture was written.
        EXPECT_TRUE(QImage(out).width() > 0);
    }
}
