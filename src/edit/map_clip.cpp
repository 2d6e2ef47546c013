/*
 * Carries a rectangle of map cells to and from the clipboard as a versioned binary record and as
 * rows of comma-separated ids. Copying puts both into one mime object. Pasting looks at the text
 * only when the binary format is absent, so a damaged record is refused instead of falling back to
 * its text. The readers fill a local clip and hand it out only once the whole input has passed;
 * otherwise they write the reason to *why, which must point to a string.
 */
#include "edit/map_clip.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>

namespace {
constexpr quint32 ClipMagic = 0x51434C50; // "QCLP"
constexpr quint16 ClipVersion = 1;
constexpr int MaxSide = 256; // no map is wider; keeps a damaged clip from asking for gigabytes
constexpr quint32 MaxSprites = 4096;
} // namespace

// The order and integer widths written here are the format: decodeClip reads the same sequence, so
// a change to one needs the other and a new ClipVersion.
QByteArray encodeClip(const MapClip& clip) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << ClipMagic << ClipVersion << clip.game << qint32(clip.width) << qint32(clip.height);
    // The cells go out without a length of their own. The reader takes width * height bytes, so
    // cells must hold exactly that many or all that follows shifts.
    s.writeRawData(reinterpret_cast<const char*>(clip.cells.data()), int(clip.cells.size()));
    s << quint32(clip.sprites.size());
    for (const ClipSprite& sp : clip.sprites)
        s << qint16(sp.dx) << qint16(sp.dy) << quint8(sp.type);
    return out;
}

std::optional<MapClip> decodeClip(const QByteArray& bytes, QString* why) {
    QDataStream s(bytes);
    quint32 magic = 0;
    quint16 version = 0;
    MapClip clip;
    qint32 w = 0, h = 0;
    s >> magic >> version >> clip.game >> w >> h;
    if (s.status() != QDataStream::Ok || magic != ClipMagic || version != ClipVersion) {
        *why = QStringLiteral("the copied cells are not in a form this version reads");
        return std::nullopt;
    }
    // Must come before the resize below: it limits the buffer to 256 * 256 = 65536 bytes whatever
    // the input claims.
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) {
        *why = QStringLiteral("the copied cells claim %1 x %2 cells").arg(w).arg(h);
        return std::nullopt;
    }
    clip.width = w;
    clip.height = h;
    clip.cells.resize(size_t(w) * size_t(h));
    const int n = int(clip.cells.size());
    quint32 sprites = 0;
    const bool cellsRead = s.readRawData(reinterpret_cast<char*>(clip.cells.data()), n) == n;
    s >> sprites;
    // A count above MaxSprites skips the loop. A count larger than the data ends it at the first
    // failed read; the zero sprite added by that pass goes away with the refused clip.
    if (cellsRead && s.status() == QDataStream::Ok && sprites <= MaxSprites)
        for (quint32 k = 0; k < sprites && s.status() == QDataStream::Ok; ++k) {
            qint16 dx = 0, dy = 0;
            quint8 type = 0;
            s >> dx >> dy >> type;
            clip.sprites.push_back({dx, dy, type});
        }
    if (!cellsRead || s.status() != QDataStream::Ok || sprites > MaxSprites || !s.atEnd()) {
        *why = QStringLiteral("the copied cells are cut short or have bytes left over");
        return std::nullopt;
    }
    return clip;
}

QString clipCsv(const MapClip& clip) {
    QString out;
    for (int y = 0; y < clip.height; ++y) {
        for (int x = 0; x < clip.width; ++x) {
            const int block = clip.at(x, y);
            // Block 0 becomes id 1 and block 127 id 128. A block of 128 or more becomes 0, which
            // parseClipCsv refuses.
            out += QString::number(block < ClipBlocks ? block + 1 : 0); // as the TMX export
            // Only the very last id lacks a comma, so a 2 x 2 clip of block 0 gives "1,1," and
            // then "1,1".
            if (x < clip.width - 1 || y < clip.height - 1) out += ',';
        }
        out += '\n';
    }
    return out;
}

std::optional<MapClip> parseClipCsv(const QString& text, QString* why) {
    MapClip clip;
    int row = 0;
    for (QString line : text.split('\n')) {
        // Trimming also takes off the carriage return of Windows line ends.
        line = line.trimmed();
        if (line.endsWith(',')) line.chop(1); // Tiled ends every row but the last with a comma
        if (line.isEmpty()) continue;
        // Blank lines are not counted, so row is both the number shown in messages and the final
        // height.
        ++row;
        const QStringList ids = line.split(',');
        if (row == 1) clip.width = int(ids.size());
        if (int(ids.size()) != clip.width) {
            *why = QStringLiteral("row %1 has %2 ids, the first row %3: the cells are not a "
                                  "rectangle")
                       .arg(row)
                       .arg(ids.size())
                       .arg(clip.width);
            return std::nullopt;
        }
        if (clip.width > MaxSide || row > MaxSide) {
            *why = QStringLiteral("more than %1 cells across or down").arg(MaxSide);
            return std::nullopt;
        }
        for (int col = 0; col < ids.size(); ++col) {
            bool ok = false;
            const int id = ids[col].trimmed().toInt(&ok);
            if (!ok || id < 1 || id > ClipBlocks) {
                *why = QStringLiteral("row %1, column %2: \"%3\" is no tile id from 1 to %4")
                           .arg(row)
                           .arg(col + 1)
                           .arg(ids[col].trimmed())
                           .arg(ClipBlocks);
                return std::nullopt;
            }
            // The range check above leaves 1..128, so id - 1 fits the byte as 0..127.
            clip.cells.push_back(uint8_t(id - 1));
        }
    }
    if (row == 0) {
        *why = QStringLiteral("the text holds no tile ids");
        return std::nullopt;
    }
    clip.height = row;
    return clip;
}

// The object has no parent: the caller owns it until it passes it on, for example to
// QClipboard::setMimeData, which takes ownership.
QMimeData* clipMimeData(const MapClip& clip) {
    auto* data = new QMimeData;
    data->setData(MapClipMime, encodeClip(clip));
    data->setText(clipCsv(clip));
    return data;
}

std::optional<MapClip> readClipMime(const QMimeData& data, QString* why) {
    if (data.hasFormat(MapClipMime)) return decodeClip(data.data(MapClipMime), why);
    if (data.hasText()) return parseClipCsv(data.text(), why);
    *why = QStringLiteral("the clipboard holds no map cells");
    return std::nullopt;
}
