#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

// A short highlight over a place of a picture: a filled, framed rectangle
// that ignores the mouse and hides itself after a moment.
class PlaceFlash : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShownMs = 1500;
    static inline const QColor Frame{255, 0, 255};

    PlaceFlash(const QString& name, QWidget* picture);
    // Shows the highlight over `rect` (the picture's pixels) for ShownMs.
    void flash(const QRect& rect);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer hide_;
};
