#pragma once

// The zone list and the level list of the Level tab, as model data.
struct ZoneLists {
};
