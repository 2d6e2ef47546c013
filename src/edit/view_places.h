#pragma once
// Where each level was looked at, for the run: its zoom and scroll. Coming
// back to a level shows it as it was left instead of at its start.
#include <QObject>
#include <map>

class Document;
class LevelEditor;
class LevelView;

class ViewPlaces : public QObject {
    Q_OBJECT
public:
    struct Place {
        int zoom = 0;
        int h = 0, v = 0; // scroll values
    };

    // Listens to the level view's centring after the level editor does, so
    // a remembered place replaces the start the editor just centred on.
    ViewPlaces(Document& document, LevelView& view, LevelEditor& editor, QObject* parent = nullptr);

    // The place level was left at, or nullptr when it was not shown this run.
    const Place* placeOf(int level) const;
    // The last centring brought back a remembered place (the window then
    // does not centre the level again once its viewport is laid out).
    bool restored() const { return restored_; }

private:
    void record();
    void arrive();

    Document& doc_;
    LevelEditor& editor_;
    std::map<int, Place> places_;
    int shown_ = -1; // the level whose place the view holds
    bool restored_ = false;
};
