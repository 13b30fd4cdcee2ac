// The printed view: the report's texts, its picture replayed at the page's
// resolution, and the scaling on short paper.
#include "AlphaFixture.h"

#include "platform/TwipCanvas.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerLoad.h"
#include "viewer/rptViewFlight.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::viewer;

namespace {

// A red vertical line 1440 twips (one inch) from the picture's left edge.
QPicture inchLine()
{
    return recordView(QSizeF(2880, 2880), [](QPainter& p, QSizeF t) {
        // The view size arrives in twips and the canvas wants device pixels, so each side is
        // scaled by the device's logical resolution over 1440. At 96 dpi 2880 twips become 192
        // pixels.
        TwipCanvas c(p, QSizeF(t.width() * p.device()->logicalDpiX() / 1440.0, t.height() * p.device()->logicalDpiY() / 1440.0),
                     p.device()->logicalDpiX());
        c.Line(1440, 0, 1440, 2880, QColor(255, 0, 0));
        return true;
    });
}

// Scans one pixel row from the left and returns the first column that is exactly pure red, or -1.
// A blended edge pixel does not match, and -1 lies far outside the tolerance of the checks that
// use it.
int redColumn(const QImage& img, int row)
{
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, row) == QColor(255, 0, 0))
            return x;
    return -1;
}

} // namespace

TEST(ViewerReport, TheVectorPictureLandsAtItsPlaceOnEveryDevice)
{
    for (double dpi : {96.0, 300.0, 600.0}) {
        SCOPED_TRACE(dpi);
        ReportPage page;
        ReportControl c;
        c.kind = ReportControlKind::Image;
        c.vector = inchLine();
        c.vectorSize = QSizeF(2880, 2880);
        page.items.append({c, QRectF(0, 0, 2880, 2880), QString()});
        // The picture is 2880 twips, two inches, so the image side is twice the resolution: 192,
        // 600 and 1200 pixels. The line one inch in is then due at column 96, 300 or 600.
        const int side = int(2 * dpi);
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        renderReportPage(p, page, dpi);
        p.end();
        EXPECT_NEAR(redColumn(img, side / 2), dpi, 1.5);
        // Half the place: half the picture.
        page.items[0].rect = QRectF(0, 0, 1440, 1440);
        // Wiped again so that the red found below can come only from the second drawing.
        img.fill(Qt::white);
        QPainter q(&img);
        renderReportPage(q, page, dpi);
        q.end();
        // The halved picture covers just the upper left quarter of the image, so the row is taken
        // at a quarter of the side, the middle of that picture.
        EXPECT_NEAR(redColumn(img, side / 4), dpi / 2, 1.5);
    }
}

TEST(ViewerReport, TextsPlacesAndShortPaper)
{
    ViewFlightTexts t;
    t.competition = QStringLiteral("Test Cup");
    t.heading = viewFlightHeading(1, QString(), QStringLiteral("Route Alpha"));
    t.startNo = QStringLiteral("Start No: 2");
    t.name = QStringLiteral("Competitor: Bo Berg");
    t.aircraft = QStringLiteral("Aircraft reg.: SE-BBB");
    t.startNr = QStringLiteral("2");
    // Five characters over the forty that the report's data row keeps.
    t.competitor = QString(45, QLatin1Char('x'));
    const Report a4 = rptViewFlight(t, inchLine(), QSizeF(ViewFlightWidth, ViewFlightHeight));
    const ReportLayout l = a4.layout();
    ASSERT_EQ(l.pageCount(), 1);
    const QString text = l.pageText(0);
    for (const char* s : {"Test Cup", "View Flight, Route Alpha", "Start No: 2", "Competitor: Bo Berg",
                          "Aircraft reg.: SE-BBB", "Velmarka, Orvane, ver. "})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    EXPECT_EQ(a4.data().rows[0][1].toString().size(), 40);
    // Forty characters, never half of one outside the Basic Multilingual
    // Plane (U+20BB7 as the fortieth).
    ViewFlightTexts wide = t;
    // The last wanted character takes two UTF-16 units, numbers 40 and 41. A plain cut at 40 units
    // would leave a lone surrogate, so the expected text is 41 units long.
    wide.competitor = QString(39, QLatin1Char('x')) + QString::fromUcs4(U"\U00020BB7") + QStringLiteral("yz");
    const QString cut = rptViewFlight(wide, inchLine(), QSizeF(ViewFlightWidth, ViewFlightHeight)).data().rows[0][1].toString();
    EXPECT_EQ(cut, QString(39, QLatin1Char('x')) + QString::fromUcs4(U"\U00020BB7"));
    const ReportControl& img = a4.section(QStringLiteral("Section1")).control(QStringLiteral("imgRoute"));
    EXPECT_EQ(img.width, 10750);
    EXPECT_EQ(img.height, 11100);
    EXPECT_EQ(a4.previewWidth, 12990);
    // Letter leaves less room: the picture shrinks, its proportions kept, on one page.
    const Report letter = rptViewFlight(t, inchLine(), QSizeF(ViewFlightWidth, ViewFlightHeight), QPageSize(QPageSize::Letter));
    const ReportControl& small = letter.section(QStringLiteral("Section1")).control(QStringLiteral("imgRoute"));
    EXPECT_LT(small.height, 11100);
    // Full size gives a ratio of about 0.968. The tolerance leaves room for sides rounded after
    // shrinking.
    EXPECT_NEAR(double(small.width) / small.height, 10750.0 / 11100.0, 0.01);
    EXPECT_EQ(letter.layout().pageCount(), 1);
    // The headings by view.
    EXPECT_EQ(viewFlightHeading(3, QStringLiteral("SC 2/1"), QStringLiteral("Route Alpha")),
              QStringLiteral("View Flight SC 2/1, Route Alpha"));
    // Views 5 and 7 name themselves in the heading, while view 3 shows the point name passed in
    // and view 1 adds nothing before the comma.
    EXPECT_EQ(viewFlightHeading(5, QString(), QStringLiteral("Route Alpha")), QStringLiteral("View Flight Time diff, Route Alpha"));
    EXPECT_EQ(viewFlightHeading(7, QString(), QStringLiteral("Route Alpha")), QStringLiteral("View Flight Altitude, Route Alpha"));
}
