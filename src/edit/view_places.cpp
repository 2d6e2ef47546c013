#include "edit/view_places.h"

#include "doc/document.h"
#include "edit/level_editor.h"
#include "level/level_view.h"

ViewPlaces::ViewPlaces(Document& document, LevelView& view, LevelEditor& editor, QObject* parent)
    : QObject(parent), doc_(document), editor_(editor) {
    connect(&editor.state.view, &MapView::changed, this, &ViewPlaces::record);
    connect(&view, &LevelView::centreOnBlock, this, &ViewPlaces::arrive);
    // Another ROM has other levels.
    auto forget = [this] {
        places_.clear();
        shown_ = -1;
        restored_ = false;
    };
    connect(&doc_, &Document::reset, this, forget);
    connect(&doc_, &Document::unloaded, this, forget);
}

const ViewPlaces::Place* ViewPlaces::placeOf(int level) const {
    const auto it = places_.find(level);
    return it == places_.end() ? nullptr : &it->second;
}

// Between a level switch and its centring the view still shows the level
// left, so only a view of the level it shows is recorded.
void ViewPlaces::record() {
    const int cl = doc_.game.CL;
    if (cl < 0 || cl != shown_) return;
    const MapView& view = editor_.state.view;
    places_[cl] = {view.Map_Zoom(), view.hScroll().value, view.vScroll().value};
}

// A centring after a level switch: the level comes back where it was left.
void ViewPlaces::arrive() {
    const int cl = doc_.game.CL;
    restored_ = false;
    if (cl == shown_) return; // the same level centred again
    shown_ = cl;
    const auto it = places_.find(cl);
    if (it == places_.end()) {
        record();
        return;
    }
    const Place place = it->second;
    MapView& view = editor_.state.view;
    if (view.Map_Zoom() != place.zoom) view.setZoom(place.zoom);
    editor_.updateScrollRanges();
    view.setHValue(place.h);
    view.setVValue(place.v);
    restored_ = true;
}
