#pragma once

// Tool box, zoom, pattern brush and view geometry of the level editor.
struct EditState {
};
