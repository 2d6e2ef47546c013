/*
 * Builds throwaway program folders for tests from one set of files held in memory. The first
 * DemoFolder to be constructed triggers the generation; later ones write the stored bytes into
 * their own directory. Errors travel as text: a failed generation stays in the shared template and
 * reaches each later folder, while a failed copy concerns one folder.
 */
#include "support/demo_fixture.h"

#include "core/atomic_file.h"
#include "workspace/editor.h"
#include "demo/demo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The demo is generated once per test program with writeDemo and held in
// memory; every DemoFolder gets its own copy on disk, so a test may change its
// files freely.
struct Template {
    std::vector<std::pair<QString, QByteArray>> files; // path below the folder, bytes
    bool ok = false;
    QString error;

    // ok turns true on the last line, so an early return leaves a template that no folder copies
    // from.
    Template() {
        QTemporaryDir dir;
        if (!dir.isValid()) {
            error = "cannot make a temporary folder: " + dir.errorString();
            return;
        }
        if (!writeDemo(dir.path(), &error)) return;
        for (const char* sub : {"config", "demo"}) {
            const QDir src(dir.filePath(sub));
            for (const QString& name : src.entryList(QDir::Files)) {
                QFile f(src.filePath(name));
                if (!f.open(QIODevice::ReadOnly)) {
                    error = "cannot read " + f.fileName();
                    return;
                }
                // The name keeps its subfolder, as in "config/Tumbo 2.ini", so writeCopy can put
                // it below another root.
                files.emplace_back(QString(sub) + "/" + name, f.readAll());
            }
        }
        ok = true;
    }
};

const Template& demoTemplate() {
    // A local static is built on the first call and once, so a failure is not retried.
    static const Template t;
    return t;
}

bool writeCopy(const QString& root, const Template& t, QString* error) {
    for (const char* sub : {"config", "demo"})
        if (!QDir(root).mkpath(sub)) {
            *error = QString("cannot create %1/%2").arg(root, sub);
            return false;
        }
    // Both subfolders must exist by now, since QFile does not create missing directories.
    for (const auto& [name, data] : t.files) {
        QFile f(root + "/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
            *error = "cannot write " + f.fileName() + ": " + f.errorString();
            return false;
        }
    }
    return true;
}

} // namespace

DemoFolder::DemoFolder() {
    const Template& t = demoTemplate();
    if (!t.ok) {
        error_ = t.error;
        return;
    }
    if (!dir_.isValid()) {
        error_ = "cannot make a temporary folder: " + dir_.errorString();
        return;
    }
    ok_ = writeCopy(dir_.path(), t, &error_);
}

QString DemoFolder::romPath(const QString& game) const {
    // A name other than "Vargo" gives the Tumbo 2 ROM.
    return demoDir() + (game == "Vargo" ? "/Vargo-demo.gb" : "/Tumbo2-demo.gb");
}

Bytes DemoFolder::romBytes(const QString& game) const {
    QFile f(romPath(game));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return toBytes(f.readAll());
}

bool DemoFolder::writeFile(const QString& relativePath, const QByteArray& data) const {
    const QString path = dir_.path() + "/" + relativePath;
    // Lets relativePath name a subfolder that does not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    return writeFileAtomically(path, data);
}

std::unique_ptr<Editor> DemoFolder::makeEditor() const {
    return std::make_unique<Editor>(path());
}
