#pragma once
// Fast PNG output of editor pictures. A Game Boy picture has a handful of
// colours: as a palette image it encodes several times faster (and smaller)
// than as 32-bit colour.
#include <QByteArray>
#include <QImage>
#include <functional>

// Draws the rows [top, top + band.height()) of a picture into `band` (RGB32,
// the picture's width) at (0, 0); the last band may be taller than needed.
using BandPainter = std::function<void(QImage& band, int top)>;

// PNG bytes of a picture of `size` produced band by band, so that a large
// picture never exists whole in 32-bit colour: a palette image when it has
// 256 colours or fewer, else 24-bit. Empty on failure.
QByteArray encodePng(QSize size, const BandPainter& paint);
QByteArray encodePng(const QImage& image);
