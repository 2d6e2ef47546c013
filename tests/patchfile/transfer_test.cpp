// Transfer reaches the editing around it only through TransferHost: a
// stand-in host's working sprite list is what the exports write.
#include "workspace/editor.h"
#include "patchfile/transfer.h"
#include "patchfile/transfer_host.h"
#include "support/demo_fixture.h"

#include <QFile>

namespace {

struct StubHost final : TransferHost {
    explicit StubHost(Editor& e) : e_(e) {}
    Prompts& prompts() override { return e_.prompts(); }
    void storeSprites() override { e_.game.current()->Sprite_Data = working; }
    void loadLevel(int level) override { e_.Load_Level(level, 1); }
    void drawBlockSet(int32_t p, int32_t q) override { e_.Draw_Block_Set(p, q); }
    void drawTileMap(int n) override { e_.Draw_Tile_Map(n); }
    QImage levelPicture() override { return {}; }
    Bytes creditsRows() const override { return {}; }

    Editor& e_;
    Bytes working{0x10, 0x20, 0x05};
};

class TransferTest : public DemoTest {};

TEST_F(TransferTest, SpriteExportsWriteTheHostsWorkingList) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Tumbo 2"));
    ASSERT_TRUE(e->game.loaded());
    StubHost host(*e);
    Transfer transfer(e->document, e->config, e->build, e->sprites, e->credits, e->tilemap, e->gfx,
                      host);
    for (const PatchFileKind kind : {PatchFileKind::Sprites, PatchFileKind::Level}) {
        SCOPED_TRACE(int(kind));
        const QString path = demo.path() + QString("/export%1.tpf").arg(int(kind));
        ASSERT_TRUE(transfer.exportPatchFile(kind, path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(toQByteArray(host.working)));
        host.working = {0x30, 0x40, 0x06}; // the next export sees the list as it is then
    }
}

// A picture the host cannot draw is refused with a message, and no file appears.
TEST_F(TransferTest, EmptyPictureIsRefused) {
    auto e = demo.makeEditor();
    StubHost host(*e);
    Transfer transfer(e->document, e->config, e->build, e->sprites, e->credits, e->tilemap, e->gfx,
                      host);
    const QString path = demo.path() + "/level.png";
    EXPECT_FALSE(transfer.savePicture(PictureKind::Level, path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
