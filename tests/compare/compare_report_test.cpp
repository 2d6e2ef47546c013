// compare --html: the report's pictures are render's, the third one outlines
// the changed cells, and a browser opens the page.
#include "support/cli_run.h"
#include "support/demo_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CompareReport : public DemoTest {
protected:
    CliResult cli(QStringList args) const {
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        EXPECT_TRUE(r.finished && !r.crashed);
        return r;
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString tumbo() const { return demo.romPath("Tumbo 2"); }
    // The demo ROM with the bridge example (row 40, columns 16 to 47 of level 0) built in.
    void buildBridge() const {
        ASSERT_EQ(runCli({"make-examples", demo.path()}).code, 0);
        const CliResult r = cli({"build", tumbo(), "--import",
                                 path("help/examples/Level 1 - bridge.tpf"), "-o", path("b.gb")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    QByteArray render(const QString& rom, int level) const {
        const CliResult r =
            cli({"render", rom, "--level", QString::number(level), "-o", path("r.png")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return readAll(path("r.png"));
    }
};

} // namespace

TEST_F(CompareReport, PicturesAreRendersAndTheThirdOutlinesTheChangedCells) {
    ASSERT_NO_FATAL_FAILURE(buildBridge());
    const QString dir = path("report/new"); // made, with its parent
    const CliResult r = cli({"compare", tumbo(), path("b.gb"), "--html", dir});
    ASSERT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files),
              QStringList({"index.html", "level-0-after.png", "level-0-before.png",
                           "level-0-changes.png"}));
    EXPECT_EQ(readAll(dir + "/level-0-before.png"), render(tumbo(), 0));
    EXPECT_EQ(readAll(dir + "/level-0-after.png"), render(path("b.gb"), 0));

    // Outlines only around the bridge's cells, 16 pixels each at render's zoom.
    const QImage after(dir + "/level-0-after.png"), marked(dir + "/level-0-changes.png");
    ASSERT_EQ(marked.size(), after.size());
    const QRect bridge(16 * 16, 16 * 40, 16 * 32, 16);
    bool outlined = false;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == marked.pixel(x, y)) continue;
            ASSERT_TRUE(bridge.contains(x, y)) << "changed at " << x << ", " << y;
            outlined = outlined || marked.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_TRUE(outlined);

    const QString html = QString::fromUtf8(readAll(dir + "/index.html"));
    const QRegularExpression img("<img src=\"([^\"]+)\"");
    QStringList shown;
    for (const auto& m : img.globalMatch(html))
        shown << m.captured(1);
    EXPECT_EQ(shown,
              QStringList({"level-0-before.png", "level-0-after.png", "level-0-changes.png"}));
}

TEST_F(CompareReport, TheSameRomGivesAPageWithoutPictures) {
    const CliResult r = cli({"compare", tumbo(), tumbo(), "--html", path("same")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(path("same")).entryList(QDir::Files), QStringList{"index.html"});
    EXPECT_TRUE(readAll(path("same/index.html")).contains("The two are the same."));
}

// A folder that cannot be made: nothing written, error status 2, no JSON.
TEST_F(CompareReport, AReportThatCannotBeWrittenIsAnError) {
    ASSERT_TRUE(demo.writeFile("file", "x"));
    const CliResult r = cli({"compare", tumbo(), tumbo(), "--html", path("file/report")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(readAll(path("file")), "x");
}

TEST_F(CompareReport, ABrowserOpensThePage) {
    QString browser;
    for (const char* name : {"chromium", "chromium-browser", "firefox-esr"})
        if (browser.isEmpty()) browser = QStandardPaths::findExecutable(name);
    if (browser.isEmpty()) GTEST_SKIP() << "neither chromium nor firefox-esr is installed";
    ASSERT_NO_FATAL_FAILURE(buildBridge());
    ASSERT_EQ(cli({"compare", tumbo(), path("b.gb"), "--html", path("report")}).code, 1);
    const QString shot = path("shot.png");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString page = "file://" + path("report/index.html");
    const bool firefox = browser.contains("firefox");
    QStringList args = firefox ? QStringList{"--headless", "--screenshot", shot, page}
                               : QStringList{"--headless",
                                             "--no-sandbox",
                                             "--disable-gpu",
                                             "--enable-logging=stderr",
                                             "--v=0",
                                             "--screenshot=" + shot,
                                             page};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", demo.path()); // a profile of its own
    p.setProcessEnvironment(env);
    p.start(browser, args);
    ASSERT_TRUE(p.waitForFinished(120000)) << "the browser did not finish";
    const QString said = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << said.toStdString();
    // What the page made the browser say: its console (a script error, a
    // refused resource) and error lines naming it. The browser's own lines
    // about a machine without a GPU or a message bus, or its inner messages
    // under load, are not the page's.
    QStringList errors;
    for (const QString& line : said.split('\n'))
        if (line.contains(":CONSOLE") || (line.contains(":ERROR:") && line.contains("report/")))
            errors << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The browser says nothing of a picture it cannot find: each one the page
    // shows must be there.
    const QString html = QString::fromUtf8(readAll(path("report/index.html")));
    const QRegularExpression img("<img[^>]*src=\"([^\"]+)\"");
    int pictures = 0;
    for (auto m = img.globalMatch(html); m.hasNext(); ++pictures) {
        const QString src = m.next().captured(1);
        EXPECT_FALSE(QImage(path("report/" + src)).isNull()) << src.toStdString();
    }
    EXPECT_GT(pictures, 0);
    EXPECT_FALSE(QImage(shot).isNull()) << said.toStdString();
}
