/*
 * Turns the credits font and the credits rows into pictures. The tiles are first drawn into a
 * sheet of 16 x 16 cells, and both copying functions then pick cells from it by code, so the sheet
 * must be filled before anything is copied from it.
 */
#include "credits/credits_picture.h"

#include "credits/credits_codec.h"

#include <QPainter>

int drawCreditsSheet(QImage& sheet, const Bytes& rom, const Palette4& palette) {
    int missing = 0;
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r)
            if (!Draw_Tile(sheet, rom, Credits::Tile_Base, 16 * r + c, c, r, palette)) ++missing;
    // The game shows code 0x20 as an empty cell whatever the font holds there.
    QPainter(&sheet).fillRect(0, 16, 8, 8, QColor(Qt::white));
    return missing;
}

void copyCreditsCell(QImage& picture, const QImage& sheet, int code, int column, int row) {
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(8 * column, 8 * row, sheet, 8 * (code % 16), 8 * (code / 16), 8, 8);
}

QImage drawCreditsRows(const Bytes& rows, const QImage& sheet, bool borderLines) {
    const int n = Credits::Row_Length;
    // Rounds up so that a partial last row gets its own line: 21 codes at 20 per row give (21 +
    // 19) / 20 = 2 rows, and the unused cells stay grey.
    const int rowCount = int((rows.size() + n - 1) / n);
    QImage picture(8 * n, rowCount == 0 ? 10 : 8 * rowCount, QImage::Format_RGB32);
    picture.fill(CreditsBackground);
    if (rowCount == 0) return picture;
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int code = rows[i];
        p.drawImage(8 * int(i % n), 8 * int(i / n), sheet, 8 * (code % 16), 8 * (code / 16), 8, 8);
    }
    if (borderLines) {
        p.setPen(QColor(CreditsLineRed));
        // Eight rows with four per screen give lines at y = 31 and y = 63; an incomplete last
        // screen gets none.
        for (int r = Credits::Rows_Per_Screen; r <= rowCount; r += Credits::Rows_Per_Screen)
            p.drawLine(0, 8 * r - 1, 8 * n - 1, 8 * r - 1);
    }
    return picture;
}
