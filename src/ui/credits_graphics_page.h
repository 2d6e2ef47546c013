#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

namespace workspace {
class Workspace;
}
class FlickerClock;
class OutlineShape;
class PictureBox;
class QCheckBox;
class QScrollBar;
class SwatchRow;

// The "Credits (Graphics)" page: the rows picture credits1 in its viewport
// credits_Picture1 with credits_VScroll1, and the tools: the credits tile
// sheet with the selection Shape6, the palette3 swatches and Check4.
class CreditsGraphicsPage : public QWidget {
    Q_OBJECT
public:
    CreditsGraphicsPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent);

    std::function<QColor(const QColor& initial)> chooseColor;

    void showCredits();

signals:
    // Painting changed which credits commands are enabled.
    void commandsChanged();

private:
    QWidget* buildViewport();
    QWidget* buildTools(FlickerClock& clock);
    void connectEditor();

    workspace::Workspace& ws_;
    QWidget* viewport_ = nullptr;
    PictureBox* credits1_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    PictureBox* sheet_ = nullptr;
    OutlineShape* shape6_ = nullptr;
    SwatchRow* palette3_ = nullptr;
    QCheckBox* check4_ = nullptr;
};
