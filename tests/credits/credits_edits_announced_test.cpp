// The credits editor writes the rows and the text box only through the
// document, and the document announces each change: a listener that follows
// the document's signals knows the rows and the text whenever the editor says
// it has drawn, and at the end of every gesture. The editor's own redraws,
// undo steps and log lines stay as they were.
#include "credits/credits_codec.h"
#include "credits/credits_editor.h"
#include "credits/credits_host.h"
#include "doc/credits_commands.h"
#include "doc/document.h"
#include "support/scripted_prompts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct StubHost final : CreditsHost {
    Prompts& prompts() override { return told; }
    ScriptedPrompts told;
};

// A document whose stored block holds one row of 'A' and a credits editor
// over it, with a listener that keeps its own copy of the rows and the text
// from the document's signals alone.
struct Bench {
    Bench() {
        Bytes& rom = doc.game.Rom_Image;
        rom.assign(size_t(Credits::Block_Offset + Credits::Block_Size), 0x00);
        Bytes block(20, 'A');
        block.resize(size_t(Credits::Block_Size), Credits::Blank_Row);
        std::copy(block.begin(), block.end(), rom.begin() + Credits::Block_Offset);
        doc.Credits_Text = block;

        const auto reread = [this] {
            rows = doc.credits.Credits_Rows;
            text = doc.credits.credits_Text1;
        };
        for (auto signal :
             {&Document::creditsEdited, &Document::creditsChanged, &Document::creditsRowsChanged})
            QObject::connect(&doc, signal, reread);
        QObject::connect(&doc, &Document::creditsCellPainted, [this](int at) {
            Bytes expected = rows;
            ASSERT_LT(size_t(at), expected.size());
            expected[size_t(at)] = doc.credits.Credits_Rows[size_t(at)];
            EXPECT_EQ(doc.credits.Credits_Rows, expected) << "a cell changed unannounced";
            rows = std::move(expected);
        });
        QObject::connect(&credits, &CreditsEditor::changed, [this] {
            ++changes;
            expectKnown("when the editor drew");
        });
    }

    void expectKnown(const char* when) const {
        EXPECT_EQ(rows, doc.credits.Credits_Rows) << "rows changed unannounced, " << when;
        EXPECT_EQ(text.toStdString(), doc.credits.credits_Text1.toStdString())
            << "text changed unannounced, " << when;
    }
    void pick(int code) {
        const QPointF at(8 * (code % 16) + 1, 8 * (code / 16) + 1);
        credits.sheetMouse(MousePhase::Press, Qt::LeftButton, at);
        credits.sheetMouse(MousePhase::Release, Qt::LeftButton, at);
    }
    void stroke(std::initializer_list<double> xs) {
        credits.pictureMouse(MousePhase::Press, Qt::LeftButton, QPointF(*xs.begin(), 2));
        for (double x : xs)
            credits.pictureMouse(MousePhase::Move, Qt::LeftButton, QPointF(x, 2));
        credits.pictureMouse(MousePhase::Release, Qt::LeftButton, QPointF(*(xs.end() - 1), 2));
    }
    QString editedText() const { return "CHANGED" + doc.credits.credits_Text1.mid(7); }

    Document doc;
    StubHost host;
    Palette4 palette{0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF0000DD};
    Palette4 shown = palette;
    CreditsEditor credits{doc, host, palette, shown};
    Bytes rows;
    QString text;
    int changes = 0;
};

} // namespace

TEST(CreditsEditsAnnounced, EveryChangeOfTheRowsOrTheTextIsHeard) {
    using Step = std::function<void(Bench&)>;
    const Step none = [](Bench&) {};
    struct Case {
        const char* name;
        Step prepare, edit;
        int changes;      // the editor's redraws during `edit`
        const char* step; // the undo step `edit` pushes; nullptr: none
        int logLines;     // lines `edit` logs
    } cases[] = {
        {"first showing builds the rows", none, [](Bench& b) { b.credits.textTabShown(); }, 1,
         nullptr, 0},
        {"typing", [](Bench& b) { b.credits.textTabShown(); },
         [](Bench& b) {
             b.credits.keyPressed(u'C');
             b.credits.setTextBox("C" + b.doc.credits.credits_Text1);
             b.credits.keyPressed(u'D');
             b.credits.setTextBox("D" + b.doc.credits.credits_Text1);
         },
         0, "Type Credits", 0},
        {"paint stroke",
         [](Bench& b) {
             b.credits.graphicsTabShown();
             b.pick('B');
         },
         [](Bench& b) {
             b.stroke({2, 10, 18, 18});
         },
         3, "Paint Credits", 0},
        {"refresh",
         [](Bench& b) {
             b.credits.textTabShown();
             b.credits.setTextBox(b.editedText());
         },
         [](Bench& b) { b.credits.refresh(); }, 1, "Refresh Credits", 0},
        {"save",
         [](Bench& b) {
             b.credits.textTabShown();
             b.credits.setTextBox(b.editedText());
         },
         [](Bench& b) { EXPECT_TRUE(b.credits.save()); }, 1, "Save Credits", 2},
        {"revert",
         [](Bench& b) {
             b.credits.graphicsTabShown();
             b.pick('B');
             b.stroke({2, 10});
             b.credits.setTextBox(b.editedText());
         },
         [](Bench& b) { b.credits.revert(); }, 1, "Revert Credits", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        c.prepare(b);
        const CreditsSnapshot before = CreditsSnapshot::of(b.doc);
        const int steps = b.doc.undo.count();
        const qsizetype lines = b.doc.log.records().size();
        b.changes = 0;
        c.edit(b);
        b.expectKnown("after the gesture");
        EXPECT_NE(CreditsSnapshot::of(b.doc), before) << "the gesture changed nothing";
        EXPECT_EQ(b.changes, c.changes);
        EXPECT_EQ(b.doc.log.records().size() - lines, c.logLines);
        EXPECT_EQ(b.doc.undo.count() - steps, c.step ? 1 : 0);
        if (c.step && b.doc.undo.count() > steps) {
            EXPECT_EQ(b.doc.undo.text(b.doc.undo.count() - 1), c.step);
        }
    }
}
