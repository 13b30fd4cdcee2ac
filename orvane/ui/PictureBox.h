#pragma once
// PictureBox: a picture box with a persistent image (AutoRedraw). Drawing
// goes through a TwipCanvas (platform/TwipCanvas.h) onto the image, which
// paintEvent shows, so the same draw function paints the screen, a printer
// page and a QImage in a test.
//
//   picRoute = new PictureBox(this);
//   picRoute->setObjectName("picRoute");
//   picRoute->setDraw([this](TwipCanvas& c) { DrawRoute(c); });  // redrawn on resize and redraw()
//   picRoute->paint([](TwipCanvas& c) { c.Line(0, 0, 500, 500); }); // drawn once onto the image
//   picRoute->Cls();                                               // the image back to BackColor
//   QImage shot = picRoute->image();
//
// As a picture box does, it keeps its drawing state from one paint() to the
// next: colours, fill, DrawWidth, font, CurrentX/CurrentY and a Scale set by
// an earlier call hold for the next one (canvasState()). Cls puts the current
// point back to the top-left corner; setDraw's drawing starts from the
// state it finds, and what it leaves set holds afterwards too.

#include "platform/TwipCanvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace orvane {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QColor BackColor = Qt::white;
    using DrawFunction = std::function<void(TwipCanvas&)>;

    // The drawing of the whole picture, run on Cls'd image at every resize and
    // redraw(). Without one, a resize keeps the image at the top-left corner.
    void setDraw(DrawFunction draw);
    void redraw();
    // Draws onto the persistent image (kept until Cls, resize or redraw).
    void paint(const DrawFunction& draw);
    void Cls();
    QImage image() const { return m_image; }
    // The drawing state the next paint() starts from.
    const TwipCanvas::State& canvasState() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawFunction m_draw;
    QImage m_image;
    TwipCanvas::State m_state;
    bool m_stateSet = false;
};

} // namespace orvane
