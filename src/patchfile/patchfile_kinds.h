#pragma once

// The File > Export entries that write patch files.
enum class PatchFileKind {
    Credits, // the credits rows
    Level,   // map, borders, sprites and block data of the current level
    Map,
    Block,
    Sprites,
    Borders,
    Log,     // the status log
};

// The File > Save Images entries.
enum class PictureKind {
    Level,   // the map canvas at the current zoom
    TileMap, // the tile-map canvas
    Credits, // the credits rows picture
};
