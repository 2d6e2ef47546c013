#pragma once
#include <QWidget>

class PickerBox;
class QScrollBar;

// A picker in a viewport with its scroll bars: the picker wraps to the
// viewport's width, the vertical bar scrolls what does not fit below, the
// horizontal one appears only when a single cell is wider than the viewport.
class PickerPane : public QWidget {
    Q_OBJECT
public:
    // The box goes into the pane's viewport; an empty name leaves a bar unnamed.
    PickerPane(const QString& name, PickerBox* box, QWidget* parent,
               const QString& vScrollName = QString(), const QString& hScrollName = QString());

    PickerBox* box() { return box_; }
    QWidget* viewport() { return viewport_; }
    QScrollBar* vScroll() { return vScroll_; }
    QScrollBar* hScroll() { return hScroll_; }
    // At most this high, shrinking to the picker's height; 0: the height the layout gives.
    void setHeightCap(int pixels);
    // The vertical bar shows whenever the pane does, not only when there is something to scroll.
    void setBarAlwaysShown(bool shown);

    bool hasHeightForWidth() const override { return heightCap_ > 0; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void relayout();
    void placeParts();
    bool needsHScroll(int width) const; // a single cell is wider than the viewport

    PickerBox* box_;
    QWidget* viewport_;
    QScrollBar* vScroll_;
    QScrollBar* hScroll_;
    int heightCap_ = 0;
    bool barAlwaysShown_ = false;
};
