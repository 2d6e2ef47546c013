/*
 * Loads pictures and keeps the decoded result per path for as long as the file's time and size
 * stay the same. Failures are not cached, so each later call tries the file again, but the warning
 * is given once until a load succeeds.
 */
#include "gfx/config_picture.h"

#include "core/status_log.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QImage readPicture(const QString& path, QString& why, bool keepPalette) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        why = "file not found";
        return {};
    }
    QImageReader reader(path);
    // The size is asked for before decoding, so an oversized picture is refused without reading
    // its pixels. Where the reader cannot tell the size, this limit does not apply.
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > PictureCache::MaxSide || size.height() > PictureCache::MaxSide)) {
        why = QString("picture too large (%1 x %2)").arg(size.width()).arg(size.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        why = reader.errorString();
        return {};
    }
    if (keepPalette && image.format() == QImage::Format_Indexed8) {
        QList<QRgb> table = image.colorTable();
        // Transparent palette entries become opaque, matching the RGB32 result of the other path.
        for (QRgb& c : table)
            c |= 0xFF000000u;
        image.setColorTable(table);
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage PictureCache::load(const QString& path, StatusLog& log, const QString& what,
                          const QString& fallback, bool keepPalette) {
    const QFileInfo info(path);
    auto it = cache_.find(path);
    // A deleted file is not served from the cache. There is one entry per path, so asking with the
    // other keepPalette decodes again and replaces it.
    if (it != cache_.end() && info.isFile() && it->modified == info.lastModified() &&
        it->size == info.size() && it->keepPalette == keepPalette)
        return it->image;
    QString why;
    QImage image = readPicture(path, why, keepPalette);
    if (image.isNull()) {
        cache_.remove(path);
        if (!warned_.contains(path)) {
            warned_.insert(path);
            log.Status(QString("Cannot read the %1 '%2' (%3); %4").arg(what, path, why, fallback),
                       3);
        }
        return {};
    }
    // A later failure of the same path will be reported anew.
    warned_.remove(path);
    cache_.insert(path, Entry{info.lastModified(), info.size(), image, keepPalette});
    return image;
}
