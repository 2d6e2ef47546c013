#pragma once

// The tile-map editor's current map, its cells and pictures.
struct TileMapState {
};
