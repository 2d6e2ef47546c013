// The overworld paths: traced from a start node, each path drawn as a line
// of direction markers.
#include "core/editor.h"
#include "core/rom_read.h"
#include "gfx/raster.h"

namespace {

bool validNode(int node) {
    return node >= 0 && node <= OverworldPaths::Max_Node;
}

} // namespace

// Gives 0 alike for an invalid argument, an absent path and unusable path data.
int64_t Editor::Path_Segment_Address(int node, int direction) const {
    if (!validNode(node) || direction < 0 || direction > 3) return 0;
    return readPathSegment(game.Rom_Image, node, direction).address;
}

// Goes depth first. Each segment is drawn before the recursion because drawing it sets the
// destination and that node's position, from which its own paths start.
void Editor::Trace_Paths(int node) {
    if (!validNode(node)) return;
    PathNode& n = tilemap.Path_Nodes[size_t(node)];
    n.visited = true;
    for (int d = 0; d < 4; ++d) {
        Draw_Path_Segment(node, d);
        const int next = n.dest[size_t(d)];
        // Visited flags end every loop; the node table bounds the depth.
        if (next > 0 && validNode(next) && !tilemap.Path_Nodes[size_t(next)].visited)
            Trace_Paths(next);
    }
}

// Draws the markers on a scratch layer, then copies the touched area onto the map with green left
// out.
void Editor::Draw_Path_Segment(int node, int direction) {
    if (!validNode(node) || direction < 0 || direction > 3) return;
    QImage& layer = gfx.Tile_Map_Layer;
    // Only the part the last segment drew needs clearing.
    fillRect(layer, tilemap.layerDirty, KeyGreen);
    tilemap.layerDirty = QRect();

    const PathSegment seg = readPathSegment(game.Rom_Image, node, direction);
    if (!seg.error.isEmpty()) {
        log.Status("Overworld " + seg.error + "; the path is not drawn", 3);
        return;
    }
    if (seg.address == 0) return;

    PathNode& n = tilemap.Path_Nodes[size_t(node)];
    float x = n.X, y = n.Y;
    auto mark = [&](int marker) {
        // Node positions count cells, so x = 17.5 is pixel 140.
        const QPoint at(qRound(8 * x), qRound(8 * y));
        const QImage& m = tilemap.markers[size_t(marker)];
        if (!m.isNull()) copyRect(layer, at, m, m.rect());
        tilemap.layerDirty |= QRect(at, QSize(8, 8));
    };
    using namespace OverworldPaths;
    for (uint8_t step : seg.steps) {
        const float len = stepLength(step);
        // The marker is placed before the move, so the final position gets none from this path.
        // Right wins over left and up over down. Step 0x11 marks right and moves half a cell.
        if (step & 0x01) {
            mark(Right);
            x += len;
        } else if (step & 0x02) {
            mark(Left);
            x -= len;
        }
        if (step & 0x04) {
            mark(Up);
            y -= len;
        } else if (step & 0x08) {
            mark(Down);
            y += len;
        }
    }
    PathNode& end = tilemap.Path_Nodes[size_t(seg.end)];
    // A visited node keeps its position, because paths may already have been drawn from it.
    if (!end.visited) {
        end.X = x;
        end.Y = y;
    }
    n.dest[size_t(direction)] = int16_t(seg.end);
    // A path may run off the layer, so the area is clipped before it is copied and later cleared.
    tilemap.layerDirty &= layer.rect();
    keyCopy(tilemap.tilemap2, tilemap.layerDirty.topLeft(), layer, tilemap.layerDirty, KeyGreen);
}
