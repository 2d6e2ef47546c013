#pragma once
class MainMenus;
class Main;
class MessageBar;
class QMenu;
class QMenuBar;
namespace workspace {
class Workspace;
}

// The Level menu: Edit in Tiled. What a save in Tiled brought shows in the
// status bar, a save or a start that failed in the message bar, without a
// dialog in the way of the user's work in Tiled.
QMenu* addLevelMenu(QMenuBar* bar, Main& window, workspace::Workspace& ws, MessageBar& messages);
