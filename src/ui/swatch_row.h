#pragma once
#include "gfx/tile_draw.h"

#include <QWidget>

// The four colour swatches of a palette (palette2, palette3): bordered labels
// named <name>_0 .. <name>_3 that report a click with their index.
class SwatchRow : public QWidget {
    Q_OBJECT
public:
    SwatchRow(const char* name, QWidget* parent);
    void showColours(const Palette4& colours);

signals:
    void clicked(int index);

private:
    const char* name_;
};
