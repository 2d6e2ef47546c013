// Outputs that cannot or must not be written: a path below a regular file, a
// read-only folder, a full file system, the opened ROM itself (by its own
// name, by another spelling and through a link) and the configuration. Each
// command refuses with a message, exit 1, and leaves every file as it was.
#include "demo_inputs.h"
#include "hostile_fixture.h"

#include "workspace/editor.h"
#include "patch/ips_patch.h"
#include "patchfile/tpf_format.h"
#include "support/test_journal.h"
#include "support/test_mounts.h"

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
        if (a == "ROM")
            a = d.rom;
        else if (a == "MAP")
            a = d.map;
        else if (a == "OUT")
            a = out;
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
    const QString other =
        rom.absolutePath() + "/../" + rom.dir().dirName() + "/./" + rom.fileName();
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

// The configuration is read by every command and written by none: not by its
// own name, another spelling or a link, nor as a new INI file of its folder
// (lookups would read it as configuration) or a journal there.
TEST(HostileOutput, TheConfigurationIsNeverTheOutput) {
    DemoInputs d;
    const QString config = d.configDir();
    const QString link = d.root() + "/ini-link";
    ASSERT_TRUE(QFile::link(config + "/config.ini", link));
    const QString outputs[] = {config + "/Tumbo 2.ini",      config + "/TUMBO 2.INI",
                               config + "/demo-sprites.png", config + "/new.ini",
                               config + "/recovery.tpf",     link};
    for (const WritingCommand& c : writingCommands()) {
        for (const QString& out : outputs) {
            SCOPED_TRACE(std::string(c.name) + " -o " + out.toStdString());
            const Snapshot before = snapshot(d.root());
            EXPECT_TRUE(
                refused(runCli(expand(c.args, d, out)), {"refusing to write", "configuration"}));
            EXPECT_TRUE(unchanged(before, d.root()));
        }
    }
    // Other files may go there: an installed program keeps its patched ROM there.
    const CliResult other = runCli(expand(writingCommands()[0].args, d, config + "/level.map"));
    EXPECT_EQ(other.code, 0) << other.err.toStdString();
}

// On a full disk every command fails with the reason and exit 1, and the file
// it was to replace keeps its old contents, small outputs (held in a buffer
// until the end) as well as large ones.
TEST(HostileOutput, FullFileSystemKeepsTheOldFile) {
    DemoInputs d;
    FullFileSystem full;
    if (!full.mounted()) GTEST_SKIP() << full.why().toStdString();
    QByteArray modified = readFile(d.rom);
    modified[0x20000] = char(modified[0x20000] ^ 0x55);
    const QString mod = d.demo.path() + "/mod.gb";
    writeFile(mod, modified);
    const QString ips = d.demo.path() + "/p.ips";
    writeFile(ips, toQByteArray(makeIpsPatch(toBytes(readFile(d.rom)), toBytes(modified))));
    const QString journal = d.demo.path() + "/journal.tpf";
    writeFile(journal, journalFor(d.rom, tpfSection("Borders", QByteArray(48, 2), 1)));

    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"export", {"export", "ROM", "--level", "2", "--what", "borders", "-o", "OUT"}},
        {"export log", {"export", "ROM", "--what", "log", "-o", "OUT"}},
        {"build -o", {"build", "ROM", "-o", "OUT"}},
        {"build --ips", {"build", "ROM", "--ips", "OUT"}},
        {"build --bps", {"build", "ROM", "--bps", "OUT"}},
        {"diff --ips", {"diff", "ROM", mod, "--ips", "OUT"}},
        {"diff --bps", {"diff", "ROM", mod, "--bps", "OUT"}},
        {"apply", {"apply", "ROM", ips, "-o", "OUT"}},
        {"recover", {"recover", journal, "-o", "OUT"}},
        {"map", {"map", "ROM", "--level", "0", "-o", "OUT"}},
        {"map --compressed", {"map", "ROM", "--level", "1", "--compressed", "-o", "OUT"}},
        {"render", {"render", "ROM", "--level", "2", "--zoom", "1", "-o", "OUT"}},
        {"decompress", {"decompress", "ROM", "--offset", "0x24500", "-o", "OUT"}},
        {"compress", {"compress", "MAP", "-o", "OUT"}},
    };
    ASSERT_TRUE(full.put("old", "old contents"));
    ASSERT_TRUE(full.fill());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot before = snapshot(full.path());
        const CliResult r = runCli(expand(c.args, d, full.path("old")));
        EXPECT_TRUE(refused(r, {"No space left on device"}));
        EXPECT_TRUE(unchanged(before, full.path())); // no temporary file is left either
    }
}

// The editor's own files: config.ini keeps its old contents and the log says
// why the new value was not stored.
TEST(HostileOutput, FullFileSystemKeepsConfigIni) {
    FullFileSystem full;
    if (!full.mounted()) GTEST_SKIP() << full.why().toStdString();
    const QByteArray old = "[config]\nrom=/old/game.gb\n";
    ASSERT_TRUE(QDir().mkpath(full.path("config")));
    ASSERT_TRUE(full.put("config/config.ini", old));
    ASSERT_TRUE(full.fill());
    Editor e(full.path(), full.path("config"));
    EXPECT_FALSE(e.config.setAutoload("/new/game.gb"));
    EXPECT_EQ(readFile(full.path("config/config.ini")), old);
    EXPECT_TRUE(e.log.text().contains("No space left on device")) << e.log.text().toStdString();
    EXPECT_EQ(QDir(full.path("config")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"config.ini"});
}
