/*
 * Keeps a picture in an off-screen image that paintEvent copies to the screen. paint runs a draw
 * function on that image and carries the canvas state over to the next call; redraw clears the
 * image and runs the stored function again, as a resize does when one is set.
 */
#include "ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace orvane {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setDraw(DrawFunction draw)
{
    m_draw = std::move(draw);
    redraw();
}

void PictureBox::Cls()
{
    // At least 1 by 1 pixel, since QPainter cannot draw on a null image.
    const QSize s = size().expandedTo(QSize(1, 1));
    if (m_image.size() != s)
        m_image = QImage(s, QImage::Format_RGB32);
    m_image.fill(BackColor);
    m_state.currentX = m_state.userScale ? m_state.left : 0;
    m_state.currentY = m_state.userScale ? m_state.top : 0;
    update();
}

void PictureBox::redraw()
{
    Cls();
    if (m_draw)
        paint(m_draw);
}

void PictureBox::paint(const DrawFunction& draw)
{
    if (m_image.isNull())
        Cls();
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    TwipCanvas c(p, m_image.size(), logicalDpiX());
    // Until one paint has finished there is no saved canvas state, so the canvas starts from its
    // own defaults.
    if (m_stateSet)
        c.setState(m_state);
    c.BackColor = BackColor;
    draw(c);
    m_state = c.state();
    m_stateSet = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_image.isNull())
        p.fillRect(event->rect(), BackColor);
    else
        p.drawImage(event->rect(), m_image, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_draw || m_image.isNull()) {
        redraw();
        return;
    }
    // Without a drawing of its own the picture keeps its image at its
    // top-left corner; new room takes the back colour.
    const QSize s = size().expandedTo(QSize(1, 1));
    QImage grown(s, QImage::Format_RGB32);
    grown.fill(BackColor);
    QPainter p(&grown);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = grown;
    update();
}

} // namespace orvane
