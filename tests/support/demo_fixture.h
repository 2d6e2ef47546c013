#pragma once
// A fresh program folder holding the demo: config/ (the ini files and the two
// pictures) and demo/ (both ROMs) in a temporary directory that disappears
// with the object. The demo is generated in-process once per test program and
// copied into each folder, so each test may change its own copy.
//
//     DemoFolder demo;
//     ASSERT_TRUE(demo.ok()) << demo.error();
//     auto editor = demo.makeEditor();
//     editor->Load_ROM(demo.romPath("Tumbo 2"));
#include "core/bytes.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class Editor;

class DemoFolder {
public:
    DemoFolder();

    bool ok() const { return ok_; }
    const QString& error() const { return error_; }

    QString path() const { return dir_.path(); } // the program folder
    QString configDir() const { return dir_.path() + "/config"; }
    QString demoDir() const { return dir_.path() + "/demo"; }
    // The demo ROM of a game: "Tumbo 2" or "Vargo".
    QString romPath(const QString& game) const;
    // A config file or picture, by name ("Tumbo 2.ini").
    QString configFile(const QString& name) const { return configDir() + "/" + name; }
    // The bytes of a demo ROM as written.
    Bytes romBytes(const QString& game) const;
    // Writes a file below the folder (replacing it); for tests that want a
    // changed config or a hostile ROM next to the demo ones.
    bool writeFile(const QString& relativePath, const QByteArray& data) const;

    // An editor whose program folder is this folder (config in config/).
    std::unique_ptr<Editor> makeEditor() const;

private:
    QTemporaryDir dir_;
    bool ok_ = false;
    QString error_;
};

// A test fixture with its own demo folder.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.ok()) << demo.error().toStdString(); }
    DemoFolder demo;
};
