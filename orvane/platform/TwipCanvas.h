#pragma once
// TwipCanvas: drawing over a QPainter in the picture box's terms, so one draw
// function paints the screen, the printer and a QImage in a test.
//
//   void DrawRoute(TwipCanvas& c) {
//       c.Cls();                                      // background
//       c.ForeColor = QBColor(12);                    // light red
//       c.Line(0, 0, 1440, 1440);                     // twips (or the Scale set)
//       c.Circle(720, 720, 200);
//       c.CurrentX = 100; c.CurrentY = 100;
//       c.Print("SP");                                // the text ends its line
//   }
//   QImage img(400, 300, QImage::Format_RGB32);
//   QPainter p(&img);
//   TwipCanvas c(p, img.size(), img.logicalDpiX());   // a widget: TwipCanvas(p, size(), logicalDpiX())
//
// Coordinates are twips from the top-left corner unless Scale sets a user
// scale (VB's Scale (x1, y1)-(x2, y2), which may turn the y axis up).
// DrawWidth is in device pixels as in VB; 1 draws a cosmetic line.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <QString>

namespace orvane {

// The 16 basic colours 0-15 (0 black, 7 light grey, 9 light blue, 12 light
// red, 15 white); other numbers give black.
QColor QBColor(int color);

class TwipCanvas {
public:
    // A canvas on painter covering sizePx device pixels at dpi dots per inch.
    TwipCanvas(QPainter& painter, QSizeF sizePx, double dpi);

    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    QColor FillColor = Qt::black;
    bool FillStyleSolid = false;  // Circle and box fill with FillColor
    int DrawWidth = 1;
    // When above 0, a DrawWidth of w draws w × LineTwips twips wide on every
    // device (15: w pixels at 96 dpi, as wide on paper as on the screen).
    double LineTwips = 0;
    double CurrentX = 0;
    double CurrentY = 0;

    // The drawing area in the current scale.
    double ScaleLeft() const { return m_left; }
    double ScaleTop() const { return m_top; }
    double ScaleWidth() const { return m_width; }
    double ScaleHeight() const { return m_height; }
    // A user scale: the top-left corner is (x1, y1) and the bottom-right (x2, y2).
    void Scale(double x1, double y1, double x2, double y2);
    // Back to twips from the top-left corner.
    void ScaleTwips();

    // Everything a drawing leaves set: colours, fill, draw width, font, the
    // current point and a user scale. A picture box keeps it from one
    // drawing call to the next (ui/PictureBox.h).
    struct State {
        QColor foreColor = Qt::black;
        QColor backColor = Qt::white;
        QColor fillColor = Qt::black;
        bool fillStyleSolid = false;
        int drawWidth = 1;
        double currentX = 0;
        double currentY = 0;
        QFont font;
        bool userScale = false;
        double left = 0, top = 0, width = 1, height = 1;
    };
    State state() const;
    void setState(const State& s);

    void setFont(const QFont& font);
    QFont font() const { return m_font; }

    // Fills the area with BackColor; CurrentX/CurrentY go to the top-left.
    void Cls();
    // A line from (x1, y1) to (x2, y2) in ForeColor (or color); CurrentX/Y end there.
    void Line(double x1, double y1, double x2, double y2, const QColor& color = QColor());
    // A line from the current point to (x, y).
    void LineTo(double x, double y, const QColor& color = QColor());
    // A rectangle ("B"); filled with its colour when fill is true ("BF").
    void Box(double x1, double y1, double x2, double y2, const QColor& color = QColor(), bool fill = false);
    // A circle of radius r (in the x scale) around (x, y).
    void Circle(double x, double y, double r, const QColor& color = QColor());
    // One point.
    void PSet(double x, double y, const QColor& color = QColor());
    // Text at CurrentX/CurrentY (its top-left); the text ends its line:
    // CurrentX goes back to ScaleLeft and CurrentY down by the text's height.
    void Print(const QString& text);
    // Text that does not end its line (Print text;): CurrentX moves past it.
    void PrintOn(const QString& text);
    // Size of a text in the current scale.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("A")) const;

    // Scale units to device pixels and back.
    QPointF toDevice(double x, double y) const;
    QPointF fromDevice(QPointF px) const;

    QPainter& painter() { return m_p; }

private:
    QPen pen(const QColor& color) const;
    double pxPerUnitX() const { return m_sizePx.width() / m_width; }
    double pxPerUnitY() const { return m_sizePx.height() / m_height; }

    QPainter& m_p;
    QSizeF m_sizePx;
    double m_dpi;
    double m_left = 0, m_top = 0, m_width = 1, m_height = 1;
    bool m_userScale = false;
    QFont m_font;
};

} // namespace orvane
