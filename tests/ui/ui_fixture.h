#pragma once
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"
#include "ui/main_window.h"
#include "workspace/editor.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// One QApplication for the whole test program (offscreen platform).
QApplication& testApp();

// A main window on an editor whose program folder is a fresh copy of the demo
// (config/ and demo/), with every dialog answered by the test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the window as the program does: Form_Load with these arguments, then show.
    void start(const QStringList& arguments = {});
    // The demo ROM opened and level 0 shown on the Level tab; a page >= 0 of
    // it (0: Edit) also brought to the front.
    void startOnLevelTab(int page = -1);

    template <class T> T* control(const QString& name) {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
        return c;
    }
    QAction* action(const QString& name);
    // Lines of a log view, without the time in square brackets.
    static QStringList viewLines(const QString& text);

    // A path below the program folder.
    QString file(const QString& relative) const { return demo.path() + "/" + relative; }
    QString demoRom(const QString& game = "Tumbo 2") const { return demo.romPath(game); }

    DemoFolder demo;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<Main> window;
    int exitQuestions = 0;
    bool exitAnswer = true;
    // Questions with their own buttons: each one's buttons joined by "/", and
    // the button the test answers with (the last one when not offered).
    QStringList choices;
    QString choiceAnswer = "Discard";
};
