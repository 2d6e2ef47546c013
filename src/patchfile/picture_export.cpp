// File > Save Images: what a picture of the editor shows, as an image file.
#include "core/editor.h"
#include "core/run_error.h"
#include "patch/output_file.h"
#include "patchfile/picture_file.h"

QString Editor::pictureDefaultName(PictureKind kind) const {
    switch (kind) {
    case PictureKind::Level:
        return "map " + QString::number(game.CL) + ".jpg";
    case PictureKind::TileMap:
        return "tilemap.jpg";
    case PictureKind::Credits:
        return "credits.jpg";
    }
    return {};
}

QImage Editor::pictureOf(PictureKind kind) {
    switch (kind) {
    case PictureKind::Level:
        return renderMapView(QRect(QPoint(0, 0), mapViewSize())); // the whole canvas at Map_Zoom
    case PictureKind::TileMap:
        return tilemap.tilemap2;
    case PictureKind::Credits:
        return credits.credits1;
    }
    return {};
}

bool Editor::Save_Picture(PictureKind kind, const QString& path) {
    QString target = path;
    if (target.isEmpty()) target = prompts().chooseImageFile(pictureDefaultName(kind));
    if (target.isEmpty()) return false;
    try {
        const QImage image = pictureOf(kind);
        const QByteArray bytes = image.isNull() ? QByteArray() : encodePicture(image, target);
        if (bytes.isEmpty())
            throw RunError("The picture could not be encoded as " +
                               pictureFormatFor(target).toUpper(),
                           ErrNum::BadFormat);
        writeOutputFile(target, bytes, game.romPath);
        return true;
    } catch (const RunError& e) {
        prompts().tell("Save Images", e.desc()); // a message box only, as for any picture save
        return false;
    }
}
