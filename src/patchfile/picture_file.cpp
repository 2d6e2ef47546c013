/*
 * Chooses an image format from a file name and encodes a picture with it in memory; encodePicture
 * asks pictureFormatFor itself, so a caller that names the format in a message gets the one used.
 */
#include "patchfile/picture_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

QByteArray pictureFormatFor(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray format = "bmp";
    if (ext == "png") format = "png";
    else if (ext == "jpg" || ext == "jpeg") format = "jpeg";
    // The JPEG writer is a plugin; without it the file still gets a picture.
    if (!QImageWriter::supportedImageFormats().contains(format)) format = "bmp";
    return format;
}

QByteArray encodePicture(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, pictureFormatFor(path));
    if (!writer.write(image)) return {};
    return bytes;
}
