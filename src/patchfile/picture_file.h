#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The format a picture file is written in: "png", "jpeg" or "bmp" as the
// name's extension asks, "bmp" for any other name (".gif" among them).
QByteArray pictureFormatFor(const QString& path);

// The picture encoded in that format; empty when encoding failed.
QByteArray encodePicture(const QImage& image, const QString& path);
