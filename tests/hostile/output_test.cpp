// Outputs that cannot or must not be written: a path below a regular file, a
// read-only folder, and the opened ROM itself (by its own name, by another
// spelling and through a link). Each command refuses with a message, exit 1,
// and leaves every file as it was.
#include "demo_inputs.h"
#include "hostile_fixture.h"

#include <QDir>
#include <QFile>

using namespace hostile;

namespace {

// A command that writes one file; OUT stands for the output path, ROM for
// the demo ROM, and MAP for a raw map file.
struct WritingCommand {
    const char* name;
    QStringList args;
};

std::vector<WritingCommand> writingCommands() {
    return {
        {"map", {"map", "ROM", "--level", "0", "-o", "OUT"}},
        {"map --compressed", {"map", "ROM", "--level", "1", "--compressed", "-o", "OUT"}},
        {"decompress", {"decompress", "ROM", "--offset", "0x24500", "-o", "OUT"}},
        {"compress", {"compress", "MAP", "-o", "OUT"}},
        {"render", {"render", "ROM", "--level", "2", "--zoom", "4", "-o", "OUT"}},
        {"tiles", {"tiles", "ROM", "--level", "0", "-o", "OUT"}},
        {"blocks", {"blocks", "ROM", "--level", "0", "-o", "OUT"}},
        {"credits", {"credits", "ROM", "-o", "OUT"}},
        {"tilemap", {"tilemap", "ROM", "--map", "1", "-o", "OUT"}},
    };
}

QStringList expand(QStringList args, const DemoInputs& d, const QString& out) {
    for (QString& a : args) {
        if (a == "ROM") a = d.rom;
        else if (a == "MAP") a = d.map;
        else if (a == "OUT") a = out;
    }
    return args << "--config-dir" << d.configDir();
}

} // namespace

TEST(HostileOutput, PathBelowARegularFileIsRefused) {
    DemoInputs d;
    for (const WritingCommand& c : writingCommands()) {
        SCOPED_TRACE(c.name);
        const Snapshot before = snapshot(d.root());
        const QString out = d.rom + "/out.png"; // no folder can be made there, not even by root
        EXPECT_TRUE(refused(runCli(expand(c.args, d, out)), {"cannot write", out}));
        EXPECT_TRUE(unchanged(before, d.root()));
    }
}

TEST(HostileOutput, ReadOnlyFolderIsRefused) {
    DemoInputs d;
    if (writesIgnorePermissions(d.root()))
        GTEST_SKIP() << "this user writes into read-only folders (root); the path below a file "
                        "covers the refusal";
    const QString locked = d.root() + "/locked";
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    for (const WritingCommand& c : writingCommands()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(refused(runCli(expand(c.args, d, locked + "/out.png")), {"cannot write"}));
        EXPECT_TRUE(QDir(locked).isEmpty());
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(HostileOutput, TheOpenedRomIsNeverTheOutput) {
    DemoInputs d;
    const QString link = d.root() + "/link.gb";
    ASSERT_TRUE(QFile::link(d.rom, link));
    const QFileInfo rom(d.rom);
    const QString other = rom.absolutePath() + "/../" + rom.dir().dirName() + "/./" + rom.fileName();
    for (const WritingCommand& c : writingCommands()) {
        if (!c.args.contains("ROM")) continue;
        for (const QString& out : {d.rom, other, link}) {
            SCOPED_TRACE(std::string(c.name) + " -o " + out.toStdString());
            const Snapshot before = snapshot(d.root());
            EXPECT_TRUE(refused(runCli(expand(c.args, d, out)), {"refusing to write"}));
            EXPECT_TRUE(unchanged(before, d.root()));
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
}
