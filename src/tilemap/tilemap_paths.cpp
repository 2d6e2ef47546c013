// The overworld paths: traced from a start node, each path drawn as a line
// of direction markers.
#include "core/config.h"
#include "core/rom_read.h"
#include "doc/document.h"
#include "gfx/config_picture.h"
#include "gfx/raster.h"
#include "tilemap/tilemap_editor.h"

namespace {

bool validNode(int node) {
    return node >= 0 && node <= OverworldPaths::Max_Node;
}

} // namespace

// The four path markers from the special-blocks picture; when no block set
// has loaded it, from the configured file. A picture without them gives
// invisible (all green) markers.
void TileMapEditor::loadPathMarkers() {
    QImage source = specialBlocks_;
    if (source.isNull()) {
        const QString name = config_.getText("config", "blocks");
        if (!name.isEmpty())
            source = pictures_.load(config_.pathInConfig(name), doc_.log, "special-blocks picture",
                                    "drawing paths without markers");
    }
    source = source.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < 4; ++j) {
        const QRect area(288 + 8 * j, 0, 8, 8);
        QImage& m = state.markers[size_t(j)];
        if (!source.isNull() && source.rect().contains(area)) {
            m = source.copy(area);
        } else {
            m = QImage(8, 8, QImage::Format_RGB32);
            m.fill(KeyGreen);
        }
    }
}

int64_t TileMapEditor::Path_Segment_Address(int node, int direction) const {
    if (!validNode(node) || direction < 0 || direction > 3) return 0;
    return readPathSegment(doc_.game.Rom_Image, node, direction).address;
}

void TileMapEditor::tracePaths(int node) {
    if (!validNode(node)) return;
    PathNode& n = state.Path_Nodes[size_t(node)];
    n.visited = true;
    for (int d = 0; d < 4; ++d) {
        drawPathSegment(node, d);
        const int next = n.dest[size_t(d)];
        // Visited flags end every loop; the node table bounds the depth.
        if (next > 0 && validNode(next) && !state.Path_Nodes[size_t(next)].visited)
            tracePaths(next);
    }
}

void TileMapEditor::drawPathSegment(int node, int direction) {
    if (!validNode(node) || direction < 0 || direction > 3) return;
    QImage& layer = state.Tile_Map_Layer;
    // Only the part the last segment drew needs clearing.
    fillRect(layer, state.layerDirty, KeyGreen);
    state.layerDirty = QRect();

    const PathSegment seg = readPathSegment(doc_.game.Rom_Image, node, direction);
    if (!seg.error.isEmpty()) {
        doc_.log.Status("Overworld " + seg.error + "; the path is not drawn", 3);
        return;
    }
    if (seg.address == 0) return;

    PathNode& n = state.Path_Nodes[size_t(node)];
    float x = n.X, y = n.Y;
    auto mark = [&](int marker) {
        const QPoint at(qRound(8 * x), qRound(8 * y));
        const QImage& m = state.markers[size_t(marker)];
        if (!m.isNull()) copyRect(layer, at, m, m.rect());
        state.layerDirty |= QRect(at, QSize(8, 8));
    };
    using namespace OverworldPaths;
    for (uint8_t step : seg.steps) {
        const float len = stepLength(step);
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
    PathNode& end = state.Path_Nodes[size_t(seg.end)];
    if (!end.visited) {
        end.X = x;
        end.Y = y;
    }
    n.dest[size_t(direction)] = int16_t(seg.end);
    state.layerDirty &= layer.rect();
    keyCopy(state.tilemap2, state.layerDirty.topLeft(), layer, state.layerDirty, KeyGreen);
}
