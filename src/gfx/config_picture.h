#pragma once
// Pictures read from the config folder (the special-blocks picture, the
// sprite sheet). A picture is decoded again only when its file changes; a
// missing or unreadable one is reported once until it can be read again.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

class StatusLog;

class PictureCache {
public:
    // The picture as RGB32, or a null image (with one warning in the log
    // naming `what` and the fallback) when the file cannot be read. With
    // keepPalette a palette picture stays Indexed8 (opaque colours): for
    // callers that only copy parts of it with copyRect, which saves
    // converting a whole large sheet.
    QImage load(const QString& path, StatusLog& log, const QString& what, const QString& fallback,
                bool keepPalette = false);

    // Largest picture accepted; the config pictures are a few hundred pixels.
    static constexpr int MaxSide = 8192;

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
        bool keepPalette = false;
    };
    QHash<QString, Entry> cache_;
    QSet<QString> warned_;
};
