// File > Save Images: what a picture of the editor shows, as an image file.
#include "patchfile/transfer.h"

#include "core/prompts.h"
#include "core/run_error.h"
#include "credits/credits_state.h"
#include "doc/document.h"
#include "patch/output_file.h"
#include "patchfile/picture_file.h"
#include "patchfile/transfer_host.h"
#include "tilemap/tilemap_state.h"

QString Transfer::pictureName(PictureKind kind) const {
    switch (kind) {
    case PictureKind::Level:
        // The level number goes in as game.CL holds it, without adding 1: CL 5 proposes "map
        // 5.jpg".
        return "map " + QString::number(game.CL) + ".jpg";
    case PictureKind::TileMap:
        return "tilemap.jpg";
    case PictureKind::Credits:
        return "credits.jpg";
    }
    return {};
}

QImage Transfer::picture(PictureKind kind) {
    switch (kind) {
    case PictureKind::Level:
        return host.levelPicture(); // the whole canvas at Map_Zoom
    case PictureKind::TileMap:
        return tilemap.tilemap2;
    case PictureKind::Credits:
        return credits.credits1;
    }
    return {};
}

bool Transfer::savePicture(PictureKind kind, const QString& path) {
    QString target = path;
    // The dialog is asked only when the caller gave no path. An empty answer means cancelled and
    // returns false without a message, unlike a failure below.
    if (target.isEmpty()) target = host.prompts().chooseImageFile(pictureName(kind));
    if (target.isEmpty()) return false;
    try {
        const QImage image = picture(kind);
        // A null picture is not handed to the encoder; it becomes empty bytes, the same result as
        // a failed encoding, so the one check below covers both. The error names the format taken
        // from the target's extension, which is "BMP" for a name ending in ".gif".
        const QByteArray bytes = image.isNull() ? QByteArray() : encodePicture(image, target);
        if (bytes.isEmpty())
            throw RunError("The picture could not be encoded as " +
                               pictureFormatFor(target).toUpper(),
                           ErrNum::BadFormat);
        writeOutputFile(target, bytes, game.romPath);
        return true;
    } catch (const RunError& e) {
        host.prompts().tell("Save Images", e.desc()); // a message box only, as for any picture save
        return false;
    }
}
