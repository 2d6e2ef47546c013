// How configuration files are read and written: their text encoding, values
// a file cannot hold, names that differ only in case, and where the writes go
// when the shipped folder is not ours to write.
#include "core/config.h"
#include "core/data_dir.h"
#include "workspace/editor.h"
#include "core/ini_file.h"
#include "core/status_log.h"
#include "core/user_dirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString warnings(const StatusLog& log) {
    QString s;
    for (const LogRecord& r : log.records())
        if (r.level >= 3) s += r.text + "\n";
    return s;
}

// A shipped config folder, and XDG_CONFIG_HOME pointed at a second temporary
// folder for as long as the test runs.
class ConfigFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped.isValid() && home.isValid());
        oldXdg = qgetenv("XDG_CONFIG_HOME");
        hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        config.setConfigDir(shipped.path());
    }
    void TearDown() override {
        if (hadXdg)
            qputenv("XDG_CONFIG_HOME", oldXdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString shippedFile(const QString& name) const { return shipped.filePath(name); }
    QString userFile(const QString& name) const { return home.filePath("Quorvel/" + name); }
    void markInstalled() { writeBytes(shippedFile(Config::InstalledMarker), "installed\n"); }

    QTemporaryDir shipped, home;
    QByteArray oldXdg;
    bool hadXdg = false;
    StatusLog log;
    Config config{log};
};

} // namespace

TEST_F(ConfigFolders, EncodingIsReadAndKeptWhenAKeyIsWritten) {
    const struct {
        const char* name;
        QByteArray before;
        QString zone;     // [maps] 0 as read
        QString rom;      // the value written
        QByteArray after; // the whole file afterwards
    } cases[] = {
        {"Utf8", "[maps]\n0=Сад\n[config]\n", "Сад", "/home/Юля/Tumbo.gb",
         "[maps]\n0=Сад\n[config]\nrom=/home/Юля/Tumbo.gb\n"},
        {"Utf8WithByteOrderMark", "\xEF\xBB\xBF[maps]\n0=Café\n[config]\n", "Café", "/é.gb",
         "\xEF\xBB\xBF[maps]\n0=Café\n[config]\nrom=/é.gb\n"},
        {"Latin1", "[maps]\n0=Caf\xE9\n[config]\n", "Café", "/r\xC3\xA9sum\xC3\xA9.gb",
         "[maps]\n0=Caf\xE9\n[config]\nrom=/r\xE9sum\xE9.gb\n"},
        {"NewFileIsUtf8", "", "", "/Юля.gb", "[config]\nrom=/Юля.gb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = shippedFile("config.ini");
        QFile::remove(file);
        if (!c.before.isEmpty()) writeBytes(file, c.before);
        config.store().clear();
        EXPECT_EQ(config.getText("maps", "0"), c.zone);
        ASSERT_TRUE(config.setAutoload(c.rom));
        EXPECT_EQ(config.getText("config", "rom"), c.rom);
        EXPECT_EQ(readBytes(file), c.after);
    }
}

TEST_F(ConfigFolders, ValuesThatWouldBreakTheFileAreRefused) {
    const QByteArray before = "[config]\nrom=/old.gb\n[maps]\n0=Caf\xE9\n"; // Latin-1
    const QString file = shippedFile("config.ini");
    const struct {
        const char* name;
        QString value;
    } cases[] = {
        {"LineFeed", "/a.gb\nemulator=/bin/sh"},
        {"CarriageReturn", "/a.gb\r[config]"},
        {"Nul", QString::fromUtf8("/a\0.gb", 6)},
        {"Escape", "/a\x1b[2J.gb"},
        {"LineSeparator", QString("/a") + QChar(0x2028) + ".gb"},
        {"LetterLatin1CannotHold", "/Юля.gb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, before);
        StatusLog caseLog;
        Config cfg(caseLog);
        cfg.setConfigDir(shipped.path());
        EXPECT_FALSE(cfg.setAutoload(c.value));
        EXPECT_EQ(readBytes(file), before);
        EXPECT_EQ(cfg.getText("config", "rom"), "/old.gb");
        EXPECT_EQ(cfg.getText("config", "emulator"), "");
        EXPECT_TRUE(warnings(caseLog).contains("Could not write [config] rom")) << c.name;
    }
    // A tab is a blank like any other, not a break.
    writeBytes(file, before);
    EXPECT_TRUE(config.setAutoload("/a\tb.gb"));
}

TEST_F(ConfigFolders, NamesDifferingInCaseResolveToOneFile) {
    writeBytes(shippedFile("Config.ini"), "[config]\nrom=/upper.gb\n");
    writeBytes(shippedFile("config.ini"), "[config]\nrom=/lower.gb\n");
    // Without a game, the default file and the main file are the same file.
    EXPECT_EQ(config.getText("config", "rom"), "/lower.gb");
    ASSERT_TRUE(config.setAutoload("/new.gb"));
    EXPECT_EQ(config.getText("config", "rom"), "/new.gb");
    EXPECT_EQ(config.getText("config", "rom", {}, config.mainFile()), "/new.gb");
    EXPECT_EQ(readBytes(shippedFile("Config.ini")), "[config]\nrom=/upper.gb\n");

    // With only other spellings present, the first by name is the one.
    QFile::remove(shippedFile("config.ini"));
    writeBytes(shippedFile("CONFIG.INI"), "[config]\nrom=/caps.gb\n");
    EXPECT_EQ(config.getText("config", "rom"), "/caps.gb");
    ASSERT_TRUE(config.setAutoload("/again.gb"));
    EXPECT_EQ(readBytes(shippedFile("CONFIG.INI")), "[config]\nrom=/again.gb\n");
    EXPECT_EQ(readBytes(shippedFile("Config.ini")), "[config]\nrom=/upper.gb\n");
}

TEST_F(ConfigFolders, WritableShippedFolderIsWrittenInPlace) {
    EXPECT_EQ(config.writableDir(), shipped.path());
    ASSERT_TRUE(config.setAutoload("/x.gb"));
    EXPECT_TRUE(readBytes(shippedFile("config.ini")).contains("rom=/x.gb"));
    EXPECT_FALSE(QFileInfo::exists(userFile("config.ini")));
}

TEST_F(ConfigFolders, InstalledFolderIsNeverWrittenAndStaysTheFallback) {
    writeBytes(shippedFile("config.ini"), "[config]\nrom=/shipped.gb\nemulator=/usr/bin/emu\n");
    writeBytes(shippedFile("Tumbo 2.ini"), "[config]\nzones=3\nlevels=14\n");
    writeBytes(shippedFile("sprites.png"), "shipped");
    markInstalled();
    const QByteArray shippedMain = readBytes(shippedFile("config.ini"));
    EXPECT_EQ(config.writableDir(), home.filePath("Quorvel"));

    ASSERT_TRUE(config.setAutoload("/mine.gb"));
    EXPECT_EQ(readBytes(userFile("config.ini")), "[config]\nrom=/mine.gb\n");
    EXPECT_EQ(config.getText("config", "rom"), "/mine.gb");
    EXPECT_EQ(config.getText("config", "emulator"), "/usr/bin/emu");
    // A cleared key in the user's file wins over the shipped value.
    ASSERT_TRUE(config.setAutoload(""));
    EXPECT_EQ(config.getText("config", "rom"), "");
    EXPECT_EQ(readBytes(shippedFile("config.ini")), shippedMain);

    // The user's copy of a game file or picture is read first, key by key.
    config.setGameName("Tumbo 2");
    writeBytes(userFile("Tumbo 2.ini"), "[config]\nzones=5\n");
    EXPECT_EQ(config.getInt("config", "zones", 0), 5);
    EXPECT_EQ(config.getInt("config", "levels", 0), 14);
    EXPECT_EQ(config.pathInConfig("sprites.png"), shippedFile("sprites.png"));
    writeBytes(userFile("sprites.png"), "mine");
    EXPECT_EQ(config.pathInConfig("sprites.png"), userFile("sprites.png"));
    EXPECT_EQ(warnings(log), "");
}

TEST_F(ConfigFolders, ReadOnlyShippedFolderSendsWritesToTheUser) {
    writeBytes(shippedFile("config.ini"), "[config]\nemulator=/usr/bin/emu\n");
    QFile::setPermissions(shipped.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(shippedFile("probe"));
    const bool rootWrites = probe.open(QIODevice::WriteOnly);
    if (rootWrites) {
        probe.remove();
        QFile::setPermissions(shipped.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders; the install marker covers that";
    }
    EXPECT_EQ(config.writableDir(), home.filePath("Quorvel"));
    EXPECT_TRUE(config.setAutoload("/mine.gb"));
    EXPECT_EQ(config.getText("config", "rom"), "/mine.gb");
    EXPECT_EQ(config.getText("config", "emulator"), "/usr/bin/emu");
    QFile::setPermissions(shipped.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An environment variable set for one scope, restored after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

TEST_F(ConfigFolders, PatchedRomGoesWhereTheUserFindsIt) {
    const QString program = QFileInfo(shipped.path()).absolutePath();
    QTemporaryDir roms, docs;
    writeBytes(home.filePath("user-dirs.dirs"),
               "XDG_DOCUMENTS_DIR=\"" + docs.path().toUtf8() + "\"\n");
    {
        Editor editor(program, shipped.path());
        editor.game.romPath = roms.filePath("game.gb");
        EXPECT_EQ(QFileInfo(editor.Patched_File_Name()).absolutePath(), program);
    }
    markInstalled();
    Editor editor(program, shipped.path());
    editor.game.Game_Name = "Tumbo 2";
    editor.game.romPath = roms.filePath("game.gb");
    EXPECT_EQ(editor.Patched_File_Name(), roms.filePath("Tumbo 2 Patched.gb"));
    // A folder the user cannot write (even root cannot write into a process's
    // folder of /proc): the documents.
    editor.game.romPath = "/proc/1/game.gb";
    if (::access("/proc/1", W_OK) != 0) {
        EXPECT_EQ(editor.Patched_File_Name(), docs.filePath("Tumbo 2 Patched.gb"));
    }
    editor.game.romPath.clear();
    EXPECT_EQ(editor.Patched_File_Name(), docs.filePath("Tumbo 2 Patched.gb"));
    // Asking where things go makes no folder.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Quorvel")));
}

// The journal is state: the user's state folder for an installed program, the
// config folder for one run from its build folder; both are searched for
// journals of earlier runs. Relative XDG values are ignored.
TEST_F(ConfigFolders, JournalFolders) {
    QTemporaryDir state;
    ScopedEnv xdgState("XDG_STATE_HOME", state.path());
    EXPECT_EQ(journalDirs(config), QStringList{shipped.path()});
    markInstalled();
    Config installed(log);
    installed.setConfigDir(shipped.path());
    EXPECT_EQ(stateDir(installed), state.filePath("Quorvel"));
    EXPECT_EQ(journalDirs(installed),
              QStringList({state.filePath("Quorvel"), home.filePath("Quorvel")}));

    ScopedEnv home("HOME", state.path());
    ScopedEnv relativeState("XDG_STATE_HOME", "relative/state");
    ScopedEnv relativeConfig("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(userStateDir(), state.filePath(".local/state/Quorvel"));
    EXPECT_EQ(userConfigDir(), state.filePath(".config/Quorvel"));
}

// What Qt reads itself (the runtime folder of the lock, the data folders)
// loses its relative paths too.
TEST(XdgVariables, RelativePathsAreDropped) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", "run");
    ScopedEnv data("XDG_DATA_DIRS", "share:/usr/share:also/relative:/opt/share");
    ScopedEnv config("XDG_CONFIG_DIRS", "etc");
    ScopedEnv cache("XDG_CACHE_HOME", "/var/cache/me");
    ignoreRelativeXdgPaths();
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_DIRS"), "/usr/share:/opt/share");
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"));
    EXPECT_EQ(qEnvironmentVariable("XDG_CACHE_HOME"), "/var/cache/me");
}

// The read-only data is found from the program's folder: beside it in a
// build folder, in PREFIX/share/quorvel for PREFIX/libexec/quorvel/quorvel.
TEST(DataFolder, FoundFromTheProgramFolder) {
    QTemporaryDir root;
    const QString build = root.filePath("build/bin"), prefix = root.filePath("usr");
    QDir().mkpath(build + "/config");
    QDir().mkpath(prefix + "/libexec/quorvel");
    QDir().mkpath(prefix + "/share/quorvel/config");
    EXPECT_EQ(dataDirFor(build), build);
    EXPECT_EQ(dataDirFor(prefix + "/libexec/quorvel"), prefix + "/share/quorvel");
    EXPECT_EQ(dataDirFor(root.path()), root.path()); // neither: the program folder
}
