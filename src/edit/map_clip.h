#pragma once
// A rectangle of map cells on its way through the clipboard: in the program's
// own form (block numbers, the game they belong to) and as rows of Tiled's
// CSV tile ids, as the TMX export writes them (block b is id b + 1).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

// A sprite among the cells: its place in half blocks from the clip's
// top-left corner (as the sprite tool places it, X - 2 and Y - 2) and its type.
struct ClipSprite {
    int16_t dx = 0, dy = 0;
    uint8_t type = 0;
    bool operator==(const ClipSprite&) const = default;
};

struct MapClip {
    QString game; // empty: from text, fits any game
    int width = 0, height = 0;
    std::vector<uint8_t> cells;      // row by row, width * height
    std::vector<ClipSprite> sprites; // only in the program's own form

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t at(int x, int y) const { return cells[size_t(y * width + x)]; }
};

// The MIME type of the program's own form.
inline constexpr const char* MapClipMime = "application/x-quorvel-map-cells";

// Blocks a map can store; the CSV ids run from 1 to this.
inline constexpr int ClipBlocks = 128;

QByteArray encodeClip(const MapClip& clip);
// Nothing, with the reason in *why, when the bytes are not a whole clip.
std::optional<MapClip> decodeClip(const QByteArray& bytes, QString* why);

// Rows of ids separated by commas, one row a line, as Tiled copies a layer.
QString clipCsv(const MapClip& clip);
// Reads rows of ids back; every row must be as long as the first and every id
// 1..ClipBlocks. Nothing, with the reason in *why, otherwise.
std::optional<MapClip> parseClipCsv(const QString& text, QString* why);

// Both forms, for the clipboard.
QMimeData* clipMimeData(const MapClip& clip);
// The clip the data holds (the program's form first, else the text); nothing,
// with the reason in *why, when neither form reads.
std::optional<MapClip> readClipMime(const QMimeData& data, QString* why);
