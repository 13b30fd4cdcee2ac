// The twip canvas draws lines, boxes, circles and text at the right pixels of
// a QImage, in twips or in a user scale, and Print ends its line.
#include "platform/TwipCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// 144 dpi: 10 twips per pixel.
constexpr double kDpi = 144;

QImage blank() { return QImage(200, 100, QImage::Format_RGB32); }

} // namespace

TEST(TwipCanvas, LinesBoxesAndCirclesLandOnTheirPixels)
{
    QImage img = blank();
    {
        QPainter p(&img);
        TwipCanvas c(p, img.size(), kDpi);
        EXPECT_DOUBLE_EQ(c.ScaleWidth(), 2000);
        c.BackColor = QBColor(15);
        c.Cls();
        c.ForeColor = QBColor(12);
        c.Line(0, 500, 1990, 500);              // y = 50 px, red
        c.Box(100, 100, 300, 300, QBColor(9), true);   // 10..30 px, blue, filled
        c.FillStyleSolid = true;
        c.FillColor = QBColor(10);
        c.Circle(1500, 500, 200, QBColor(0));    // centre 150,50 px, radius 20 px
        EXPECT_DOUBLE_EQ(c.CurrentX, 1500);
    }
    EXPECT_EQ(img.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(150, 60), QColor(Qt::green));  // inside the circle
    EXPECT_EQ(img.pixelColor(100, 80), QColor(Qt::white));
    EXPECT_EQ(QBColor(7), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(QBColor(99), QColor(Qt::black));
}

TEST(TwipCanvas, UserScaleWithTheYAxisUp)
{
    QImage img = blank();
    {
        QPainter p(&img);
        TwipCanvas c(p, img.size(), kDpi);
        c.Cls();
        c.Scale(0, 10, 20, 0);                   // y grows upwards
        c.PSet(0, 0, Qt::black);
        c.Line(10, 0, 10, 10, QBColor(4));       // a vertical line at x = 100 px
        EXPECT_EQ(c.toDevice(20, 0), QPointF(200, 100));
    }
    EXPECT_EQ(img.pixelColor(100, 30), QColor(0x80, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 30), QColor(Qt::white));
}

TEST(TwipCanvas, PrintEndsItsLineAndPrintOnDoesNot)
{
    QImage img = blank();
    QPainter p(&img);
    TwipCanvas c(p, img.size(), kDpi);
    c.Cls();
    c.CurrentX = 200;
    c.CurrentY = 100;
    const double h = c.TextHeight();
    c.PrintOn("AB");
    EXPECT_NEAR(c.CurrentX, 200 + c.TextWidth("AB"), 1e-6);
    EXPECT_DOUBLE_EQ(c.CurrentY, 100);
    c.Print("C");
    EXPECT_DOUBLE_EQ(c.CurrentX, 0);
    EXPECT_NEAR(c.CurrentY, 100 + h, 1e-6);
    p.end();
    bool ink = false;
    for (int x = 20; x < 60 && !ink; ++x)
        for (int y = 10; y < 30 && !ink; ++y)
            ink = img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink);
}
