// What a build writes changes only through the document, and every change is
// announced: a listener on the document hears each ROM byte and each change of
// the credits that an edit makes, so a view or a journal that follows the
// signals never misses one.
#include "doc/document.h"
#include "patchfile/rom_bytes_section.h"
#include "patchfile/tpf_format.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <QFile>
#include <functional>
#include <set>

namespace {

// Filled by the signal handlers that open() connects and emptied when it starts again, so it holds
// what one case's edit announced and nothing from the case before.
struct Heard {
    std::set<int64_t> rom; // every offset inside an announced range
    bool credits = false;
};

Bytes builtCredits(const Editor& e) {
    Bytes block;
    e.creditsEditor.block(block);
    return block;
}

class DocumentWriters : public DemoTest {
public:
    // A fresh editor on the demo ROM, with the credits and tile map 1 shown.
    void open() {
        // The order matters: the ROM is loaded and the tabs are shown before the handlers are
        // connected, so signals sent while loading are not mistaken for announcements of the edit.
        heard = {};
        e = demo.makeEditor();
        e->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(e->game.loaded());
        e->Show_Credits_Text_Tab();
        e->Select_Tile_Map(0);
        Document& doc = e->document;
        // A range is spread into its offsets: from 0x100 with length 3 records 0x100, 0x101 and
        // 0x102. Each changed byte can then be looked up by itself.
        QObject::connect(&doc, &Document::romBytesChanged, [this](int64_t from, int64_t n) {
            for (int64_t k = from; k < from + n; ++k)
                heard.rom.insert(k);
        });
        QObject::connect(&doc, &Document::romBytePainted,
                         [this](int64_t offset) { heard.rom.insert(offset); });
        // Any of the three signals raises the same flag, since the test asks whether a credits
        // change was heard, not which signal told it.
        for (auto signal : {&Document::creditsChanged, &Document::creditsRowsChanged,
                            &Document::creditsBlockChanged})
            QObject::connect(&doc, signal, [this] { heard.credits = true; });
    }

    QString writeFile(const QString& name, const QByteArray& data) const {
        const QString path = demo.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }

    std::unique_ptr<Editor> e;
    Heard heard;
};

} // namespace

TEST_F(DocumentWriters, EveryChangedByteIsAnnounced) {
    struct Case {
        const char* name;
        std::function<void(DocumentWriters&, Editor&)> edit;
        // What the edit must really change. Without these flags an edit that silently did nothing
        // would pass, because there would be no changed byte left to look up.
        bool romChanges, creditsChange;
    } cases[] = {
        {"tile-map paint drag",
         [](DocumentWriters&, Editor& e) {
             e.Tile_Map_Mouse(0, Qt::LeftButton, 4, 4);
             for (double x : {12.0, 20.0, 28.0})
                 e.Tile_Map_Mouse(1, Qt::LeftButton, x, 4);
             e.Tile_Map_Mouse(2, Qt::LeftButton, 28, 4);
         },
         true, false},
        {"credits save",
         [](DocumentWriters&, Editor& e) {
             QStringList lines = e.credits.credits_Text1.split("\r\n");
             lines[0] = "A NEW FIRST LINE";
             e.Set_Credits_Text_Box(lines.join("\r\n"));
             ASSERT_TRUE(e.Save_Credits());
         },
         false, true},
        {"import of tile maps and credits",
         [](DocumentWriters& t, Editor& e) {
             const int64_t cell = e.Tile_Map_Cell_Offset(1, 1);
             // Flipping the lowest bit gives a value that differs from whatever the cell holds
             // now, so the import is sure to change this byte. The first credits row below is
             // switched between 1 and 2 for the same reason.
             const RomBytes bytes{{cell, uint8_t(e.game.Rom_Image[size_t(cell)] ^ 1)}};
             Bytes rows = e.creditsEditor.currentRows();
             rows[0] = rows[0] == 1 ? 2 : 1;
             const QByteArray file =
                 tpfSection("TileMaps", encodeRomBytes(bytes), 0) +
                 tpfSection(
                     "Credits",
                     QByteArray(reinterpret_cast<const char*>(rows.data()), qsizetype(rows.size())),
                     0);
             ASSERT_TRUE(e.Import_File(t.writeFile("both.tpf", file)));
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const Bytes rom = e->game.Rom_Image;
        const Bytes credits = builtCredits(*e);
        c.edit(*this, *e);
        const Bytes& now = e->game.Rom_Image;
        ASSERT_EQ(now.size(), rom.size());
        std::set<int64_t> changed;
        for (size_t k = 0; k < rom.size(); ++k)
            if (now[k] != rom[k]) changed.insert(int64_t(k));
        EXPECT_EQ(!changed.empty(), c.romChanges);
        // The check runs one way only. A byte that changed must have been heard, but an announced
        // range may also span bytes that kept their value.
        for (int64_t offset : changed)
            EXPECT_TRUE(heard.rom.count(offset)) << "unannounced ROM byte " << offset;
        EXPECT_EQ(builtCredits(*e) != credits, c.creditsChange);
        if (c.creditsChange) EXPECT_TRUE(heard.credits);
    }
}
