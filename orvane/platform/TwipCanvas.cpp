/*
 * Turns drawing calls in logical units into QPainter calls in device pixels. Scale and ScaleTwips
 * set the logical area, toDevice maps each point through it, and pen chooses the line width and
 * colour for the outlines. The drawing calls share the public colours, DrawWidth and the current
 * point, which most of them move, so the order of calls matters to LineTo, Print and PrintOn.
 * state and setState carry these settings from one canvas to another.
 */
#include "platform/TwipCanvas.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace orvane {

QColor QBColor(int color)
{
    // Entries are written red, green, blue: 1 is 0x000080, a dark blue, and 4 is 0x800000, a dark
    // red.
    static const QRgb table[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return (color >= 0 && color < 16) ? QColor(table[color]) : QColor(Qt::black);
}

// A dpi of 0 or less would spoil the twips scale, which divides by it, so 96 stands in.
TwipCanvas::TwipCanvas(QPainter& painter, QSizeF sizePx, double dpi)
    : m_p(painter), m_sizePx(sizePx), m_dpi(dpi > 0 ? dpi : 96.0), m_font(reportFont(QStringLiteral("Arial"), 8))
{
    ScaleTwips();
}

void TwipCanvas::Scale(double x1, double y1, double x2, double y2)
{
    // A zero extent becomes 1 because pxPerUnitX and pxPerUnitY divide by it. A negative extent is
    // kept and flips the axis: after Scale(0, 100, 200, 0) the height is -100, y 100 maps to the
    // top edge and y 0 to the bottom.
    m_left = x1;
    m_top = y1;
    m_width = (x2 - x1) != 0 ? x2 - x1 : 1;
    m_height = (y2 - y1) != 0 ? y2 - y1 : 1;
    m_userScale = true;
}

void TwipCanvas::ScaleTwips()
{
    // 1440 twips make an inch, so 800 pixels at 96 dpi are 12000 twips wide. Scale marks the scale
    // as the user's, hence the flag is cleared only after the call.
    Scale(0, 0, m_sizePx.width() * 1440.0 / m_dpi, m_sizePx.height() * 1440.0 / m_dpi);
    m_userScale = false;
}

TwipCanvas::State TwipCanvas::state() const
{
    // The values are matched by position, so their order must follow the fields of State.
    return {ForeColor, BackColor, FillColor, FillStyleSolid, DrawWidth, CurrentX, CurrentY, m_font,
            m_userScale, m_left, m_top, m_width, m_height};
}

void TwipCanvas::setState(const State& s)
{
    ForeColor = s.foreColor;
    BackColor = s.backColor;
    FillColor = s.fillColor;
    FillStyleSolid = s.fillStyleSolid;
    DrawWidth = s.drawWidth;
    CurrentX = s.currentX;
    CurrentY = s.currentY;
    m_font = s.font;
    // A user scale is restored as stored, but the twips scale is worked out anew from this
    // canvas's own size and dpi, so a state taken at another size still gives true twips.
    if (s.userScale)
        Scale(s.left, s.top, s.left + s.width, s.top + s.height);
    else
        ScaleTwips();
}

void TwipCanvas::setFont(const QFont& font) { m_font = font; }

QPointF TwipCanvas::toDevice(double x, double y) const
{
    return {(x - m_left) * pxPerUnitX(), (y - m_top) * pxPerUnitY()};
}

QPointF TwipCanvas::fromDevice(QPointF px) const
{
    return {m_left + px.x() / pxPerUnitX(), m_top + px.y() / pxPerUnitY()};
}

QPen TwipCanvas::pen(const QColor& color) const
{
    // An invalid colour, the default argument of the drawing calls, stands for ForeColor.
    QPen p(color.isValid() ? color : ForeColor);
    // In the twips scale, DrawWidth 2 with LineTwips 15 is 30 twips: 2 pixels at 96 dpi, 12.5 at
    // 600 dpi. The lower bound of 1 keeps thin lines visible, and the absolute value allows for a
    // mirrored x axis.
    if (LineTwips > 0) {
        p.setWidthF(std::max(1.0, DrawWidth * LineTwips * std::abs(pxPerUnitX())));
        p.setCapStyle(Qt::FlatCap);
    } else if (DrawWidth <= 1) {
        p.setWidth(0);
        p.setCosmetic(true);
    } else {
        p.setWidthF(DrawWidth);
    }
    return p;
}

void TwipCanvas::Cls()
{
    m_p.fillRect(QRectF(QPointF(0, 0), m_sizePx), BackColor);
    CurrentX = m_left;
    CurrentY = m_top;
}

void TwipCanvas::Line(double x1, double y1, double x2, double y2, const QColor& color)
{
    m_p.setPen(pen(color));
    m_p.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    CurrentX = x2;
    CurrentY = y2;
}

void TwipCanvas::LineTo(double x, double y, const QColor& color) { Line(CurrentX, CurrentY, x, y, color); }

void TwipCanvas::Box(double x1, double y1, double x2, double y2, const QColor& color, bool fill)
{
    // Swapped corners or a flipped axis would give a negative width or height, which normalized
    // turns round.
    const QRectF r = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
    const QColor c = color.isValid() ? color : ForeColor;
    // With fill set the line's own colour fills the box and FillColor is ignored; the outline
    // follows in either case, on top of the filling.
    if (fill)
        m_p.fillRect(r, c);
    else if (FillStyleSolid)
        m_p.fillRect(r, FillColor);
    m_p.setPen(pen(c));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(r);
    CurrentX = x2;
    CurrentY = y2;
}

void TwipCanvas::Circle(double x, double y, double r, const QColor& color)
{
    const QPointF c = toDevice(x, y);
    const double rx = std::abs(r * pxPerUnitX());
    const double ry = std::abs(r * pxPerUnitX()); // VB measures the radius on the x scale
    m_p.setPen(pen(color));
    m_p.setBrush(FillStyleSolid ? QBrush(FillColor) : QBrush(Qt::NoBrush));
    m_p.drawEllipse(c, rx, ry);
    m_p.setBrush(Qt::NoBrush);
    CurrentX = x;
    CurrentY = y;
}

void TwipCanvas::PSet(double x, double y, const QColor& color)
{
    m_p.setPen(pen(color));
    m_p.drawPoint(toDevice(x, y));
    CurrentX = x;
    CurrentY = y;
}

double TwipCanvas::TextWidth(const QString& text) const
{
    QFontMetricsF fm(m_font, m_p.device());
    // The sign of the x scale is kept: on a mirrored axis the width is negative, so PrintOn still
    // moves the current point rightwards on the device.
    return fm.horizontalAdvance(text) / pxPerUnitX();
}

double TwipCanvas::TextHeight(const QString& text) const
{
    QFontMetricsF fm(m_font, m_p.device());
    const int lines = int(text.count('\n')) + 1;
    return lines * fm.height() / std::abs(pxPerUnitY());
}

void TwipCanvas::PrintOn(const QString& text)
{
    m_p.setFont(m_font);
    m_p.setPen(ForeColor);
    QFontMetricsF fm(m_font, m_p.device());
    const QPointF at = toDevice(CurrentX, CurrentY);
    // drawText takes the baseline, while CurrentY is the top of the text, so the ascent is added.
    m_p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
    CurrentX += TextWidth(text);
}

void TwipCanvas::Print(const QString& text)
{
    const double y = CurrentY;
    PrintOn(text);
    CurrentX = m_left;
    CurrentY = y + TextHeight(text);
}

} // namespace orvane
