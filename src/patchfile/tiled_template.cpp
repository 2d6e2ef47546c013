// Object templates (.tx, .tj): an instance is its template's object with the
// instance's own position and whatever else it overrides. The template's tile
// counts from the template's own tileset, which is renumbered here into the
// map's gids.
#include "patchfile/tiled_map.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Templates one map may name; each is a file read from disk.
constexpr int MaxTemplates = 256;

// A file named inside `file` (relative to its folder), as the map names it.
QString besides(const QString& file, const QString& name) {
    if (QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
    return QDir::cleanPath(QFileInfo(file).path() + "/" + name);
}

} // namespace

TiledTileset readTilesetFile(const QByteArray& data, const QString& source) {
    return looksLikeTiledJson(data) ? readTsjTileset(data, source) : readTsxTileset(data, source);
}

const TiledObject& TiledTemplates::object(const QString& file) {
    const QString key = QDir::cleanPath(file);
    if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    if (cache_.size() >= MaxTemplates)
        throw TiledError(QString("the map names more than %1 object templates").arg(MaxTemplates));
    TiledObject o;
    try {
        const QByteArray data = readFile_(key);
        const TiledTemplateFile t =
            looksLikeTiledJson(data) ? readTjTemplate(data, key) : readTxTemplate(data, key);
        o = t.object;
        if (o.gid) o.gid = mapGid(t, key);
    } catch (const TiledError& e) {
        throw TiledError("the object template " + file + ": " + e.text());
    }
    return *cache_.insert(key, o);
}

uint32_t TiledTemplates::mapGid(const TiledTemplateFile& t, const QString& file) {
    const uint32_t flags = t.object.gid & TiledFlipBits;
    const uint32_t tile = t.object.gid & ~TiledFlipBits;
    if (t.tilesetSource.isEmpty() || t.tilesetFirstGid < 1 || tile < uint32_t(t.tilesetFirstGid))
        throw TiledError(QString("its tile %1 is from no tileset of the template").arg(tile));
    const uint32_t id = tile - uint32_t(t.tilesetFirstGid);
    const QString source = besides(file, t.tilesetSource);
    const TiledTileset* found = nullptr;
    int64_t next = 1;
    for (const TiledTileset& s : map_.tilesets) {
        if (!s.source.isEmpty() && QDir::cleanPath(s.source) == source) found = &s;
        next = std::max(next, int64_t(s.firstGid) + std::max(s.tileCount, 1));
    }
    if (!found) {
        TiledTileset s = readTilesetFile(readFile_(source), source);
        s.source = source;
        s.firstGid = int(std::min<int64_t>(next, int64_t(~TiledFlipBits)));
        map_.tilesets.push_back(s);
        found = &map_.tilesets.back();
    }
    const int64_t gid = int64_t(found->firstGid) + id;
    if (gid > int64_t(~TiledFlipBits))
        throw TiledError(
            QString("its tile %1 of %2 is past the last tile number").arg(id).arg(source));
    return uint32_t(gid) | flags;
}
