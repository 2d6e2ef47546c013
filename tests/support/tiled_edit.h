#pragma once
// Edits of an exported Tiled map as a user makes them in Tiled, done on the
// file's text, and the re-encodings Tiled can save it in.
#include <QByteArray>
#include <QString>
#include <vector>

namespace tiled_edit {

// Whole files; reading a missing one gives an empty array.
QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& data);

// The CSV cells of the first tile layer, and the same text with new cells.
std::vector<uint32_t> cells(const QByteArray& tmx);
QByteArray withCells(const QByteArray& tmx, const std::vector<uint32_t>& cells);
// The <data> element rewritten: "csv", "xml" (<tile> elements) or "base64"
// with compression "", "zlib", "gzip" (or any word, written as given).
QByteArray withEncoding(const QByteArray& tmx, const QString& encoding,
                        const QString& compression = QString());
// An attribute of the <object> with this id, or of <map> (id 0); added when missing.
QByteArray withObjectAttribute(const QByteArray& tmx, int id, const QString& name,
                               const QString& value);
QByteArray withMapAttribute(const QByteArray& tmx, const QString& name, const QString& value);
// The value of property `name` inside the <object> with this id (0: the map's).
QByteArray withProperty(const QByteArray& tmx, int id, const QString& name, const QString& value);
QByteArray withoutProperty(const QByteArray& tmx, const QString& name);
// A copy of the <object> with this id under a new id, placed after it.
QByteArray withCopiedObject(const QByteArray& tmx, int id, int newId, int copies = 1);
// The first <tileset> whose name is `name` moved into `file` (a .tsx), the map
// naming it by source instead.
QByteArray withExternalTileset(const QByteArray& tmx, const QString& name, QByteArray& tsx,
                               const QString& file);

} // namespace tiled_edit
