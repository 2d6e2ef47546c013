// The build asks the editing around it only through BuildHost: a stand-in
// host sees what the build asks, and its answers steer the build.
#include "workspace/editor.h"
#include "patch/build_host.h"
#include "patch/build_service.h"
#include "rom/sprite_table.h"
#include "support/demo_fixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Answers from plain fields that a test sets beforehand, and logs storeSprites and creditsBlock in
// the order they arrive. The other two queries leave no trace in the log, so tests can compare it
// exactly however often those are asked.
struct StubHost final : BuildHost {
    explicit StubHost(Prompts& p) : prompts_(p) {}
    void storeSprites() override { calls << "storeSprites"; }
    bool spritesStoredEmpty(int level) const override { return emptyLevels.contains(level); }
    // A non-empty creditsError turns the answer into a failure: block is left untouched, and the
    // text is passed on only if the caller gave somewhere to put it.
    bool creditsBlock(Bytes& block, QString* error) const override {
        calls << "creditsBlock";
        if (!creditsError.isEmpty()) {
            if (error) *error = creditsError;
            return false;
        }
        block = credits;
        return true;
    }
    Prompts& prompts() override { return prompts_; }

    Prompts& prompts_;
    // Mutable because creditsBlock is const and still has to log its call.
    mutable QStringList calls;
    QList<int> emptyLevels;
    Bytes credits;
    QString creditsError;
};

class BuildServiceTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        editor = demo.makeEditor();
        editor->writeAutoload = false;
        editor->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(editor->game.loaded());
    }
    QString out(int run = 0) const { return demo.path() + QString("/out%1.gb").arg(run); }
    // Makes a new service for each call over the same editor's document and config, so changes a
    // test makes to the game beforehand are what gets built. Only the ROM output is named.
    bool build(StubHost& host, int run = 0) {
        BuildService service(editor->document, editor->config, programDir, host);
        PatchOutputs outputs;
        outputs.rom = out(run);
        return service.build(outputs);
    }

    std::unique_ptr<Editor> editor;
    QString programDir = demo.path();
};

TEST_F(BuildServiceTest, AsksTheHostForSpritesThenCreditsAndWritesTheImage) {
    StubHost host(editor->prompts());
    // The stub hands over the editor's own credits, so the build gets a real block rather than an
    // empty one.
    ASSERT_TRUE(editor->Credits_Block(host.credits));
    ASSERT_TRUE(build(host));
    EXPECT_EQ(host.calls, QStringList({"storeSprites", "creditsBlock"}));
    EXPECT_TRUE(QFileInfo::exists(out()));
}

TEST_F(BuildServiceTest, CreditsThatDoNotFitStopTheBuildWithNothingWritten) {
    StubHost host(editor->prompts());
    host.creditsError = "the rows do not fit";
    // A full copy, to show that the refused build left the image in memory unchanged too.
    const Bytes image = editor->game.Rom_Image;
    EXPECT_FALSE(build(host));
    EXPECT_FALSE(QFileInfo::exists(out()));
    EXPECT_EQ(editor->game.Rom_Image, image);
    EXPECT_TRUE(editor->log.text().contains("Credits: the rows do not fit; nothing was written"));
}

// An empty list is either "no sprites" (which the game cannot take, so the
// build stops) or "read again from the ROM"; the host tells which.
TEST_F(BuildServiceTest, EmptiedSpriteListIsRefusedOrReadAgainAsTheHostSays) {
    const Bytes romSprites = Read_Sprite_List(editor->game.Rom_Image, 0);
    ASSERT_FALSE(romSprites.empty());
    for (const bool storedEmpty : {false, true}) {
        SCOPED_TRACE(storedEmpty ? "stored empty" : "to be read again");
        StubHost host(editor->prompts());
        ASSERT_TRUE(editor->Credits_Block(host.credits));
        if (storedEmpty) host.emptyLevels << 0;
        // Emptied on each pass, so the second does not depend on what the first build left in the
        // level.
        editor->game.Levels[0].Sprite_Data.clear();
        // The flag doubles as the run number: false writes out0.gb and must succeed, true names
        // out1.gb and must fail.
        ASSERT_EQ(build(host, storedEmpty), !storedEmpty) << editor->log.text().toStdString();
        if (storedEmpty) {
            EXPECT_TRUE(editor->log.text().contains("Level 0 has no sprites"));
            continue;
        }
        QFile f(out(storedEmpty));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(Read_Sprite_List(toBytes(f.readAll()), 0), romSprites);
    }
}

} // namespace
