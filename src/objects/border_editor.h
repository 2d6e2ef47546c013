#pragma once
// Editing the screen borders of the current level (objects/borders.h has the
// table's layout). Changes go through the document, which announces them.
#include <QObject>
#include <QPoint>
#include <QString>

class Document;

class BorderEditor : public QObject {
    Q_OBJECT
public:
    explicit BorderEditor(Document& document, QObject* parent = nullptr);

    // Flips the edges near map pixel (px, py) of the current level's screen
    // (borderPress); the screen is announced even when nothing flips.
    void toggleScreenBorder(int px, int py);
    // The border tool's press: the same flip as one undo step named `text`.
    // Throws an out-of-range error, changing nothing, when the level holds
    // no border byte for that screen.
    void screenPressed(QPoint mapPixel, const QString& text);

private:
    Document& doc_;
};
