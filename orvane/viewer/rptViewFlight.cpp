/*
 * Builds the one-picture report of a flight view. recordView turns a drawing callback into a
 * replayable QPicture, viewFlightHeading words the title for a view code, and rptViewFlight sets
 * both into a page with header, footer and a scaled image. The recording's size in twips has to
 * accompany it into rptViewFlight, because the scale is worked out from that size and not from the
 * picture.
 */
#include "viewer/rptViewFlight.h"

#include "database/Schema.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"

#include <QPainter>

namespace orvane::viewer {

QPicture recordView(QSizeF twips, const std::function<bool(QPainter&, QSizeF)>& draw)
{
    QPicture picture;
    QPainter p(&picture);
    // The white ground is laid first so that the drawing lands on top of it. Twips are 1/1440
    // inch, so at 96 dpi a width of 14400 twips fills 960 units.
    p.fillRect(QRectF(QPointF(0, 0), twips * (picture.logicalDpiX() / 1440.0)), Qt::white);
    // The callback's result is not used: whatever it drew, even nothing, is returned on the white
    // ground.
    draw(p, twips);
    // Ending the painter completes the recording, so it must come before the picture is returned.
    p.end();
    return picture;
}

// Codes 2 to 4 put the point name before the route, so code 3 with "A" and "B" gives "View Flight
// A, B". Codes 6 and 7 share one heading, and an unlisted code drops the route text too.
QString viewFlightHeading(int code, const QString& pointName, const QString& routeText)
{
    switch (code) {
    case 1:
        return QStringLiteral("View Flight, ") + routeText;
    case 2:
    case 3:
    case 4:
        return QStringLiteral("View Flight ") + pointName + QStringLiteral(", ") + routeText;
    case 5:
        return QStringLiteral("View Flight Time diff, ") + routeText;
    case 6:
    case 7:
        return QStringLiteral("View Flight Altitude, ") + routeText;
    default:
        return QStringLiteral("View Flight");
    }
}

Report rptViewFlight(const ViewFlightTexts& t, const QPicture& picture, QSizeF pictureTwips, const QPageSize& paper)
{
    Report rpt(QStringLiteral("rptViewFlight"));
    rpt.caption = QStringLiteral("View Flight");
    rpt.pageSize = paper;
    rpt.previewWidth = 12990;
    rpt.leftMargin = 800;
    rpt.rightMargin = 300;
    rpt.topMargin = 1000;
    rpt.bottomMargin = 500;
    rpt.reportWidth = 10750;
    const QFont small = reportFont(QStringLiteral("Arial"), 8.25);
    const QFont line = reportFont(QStringLiteral("Arial"), 11.25, true);

    ReportSection& head = rpt.pageHeader();
    head.height = 3105;
    head.addLabel(QStringLiteral("lblCompetition"), 0, 0, 8504, 345, t.competition, line).alignment = Qt::AlignHCenter;
    ReportControl& heading = head.addLabel(QStringLiteral("lblHeading"), 0, 567, 8505, 450, t.heading,
                                           reportFont(QStringLiteral("Arial"), 15.75, true));
    heading.alignment = Qt::AlignHCenter;
    heading.minPointSize = 10;
    ReportControl& eval = head.addLabel(QStringLiteral("lblEval"), 0, 1134, 8505, 300, QString(),
                                        reportFont(QStringLiteral("Arial"), 12, true));
    eval.alignment = Qt::AlignHCenter;
    eval.foreColor = QColor(255, 0, 0);
    head.addLabel(QStringLiteral("lblStartNo"), 30, 1797, 1850, 270, t.startNo, line);
    // A long name takes a second line (the picture starts below the header).
    ReportControl& name = head.addLabel(QStringLiteral("lblName"), 1920, 1797, 4700, 540, t.name, line);
    name.wordWrap = true;
    name.minPointSize = 9;
    head.addLabel(QStringLiteral("lblACReg"), 6700, 1797, 3495, 270, t.aircraft, line);
    head.addLabel(QStringLiteral("lblPage"), 8550, 0, 450, 240, QStringLiteral("Page"), small);
    head.addLabel(QStringLiteral("lblPAgeNum"), 9000, 0, 300, 240, QStringLiteral("%p"), small);
    head.addLabel(QStringLiteral("lblOf"), 9350, 0, 225, 240, QStringLiteral("of"), small);
    head.addLabel(QStringLiteral("lblPageNumTot"), 9638, 0, 405, 240, QStringLiteral("%P"), small);

    ReportSection& foot = rpt.pageFooter();
    foot.height = 420;
    foot.addLine(QStringLiteral("Line3"), 0, 50, 10005, 50);
    addPrintedAtLine(foot, 120, 10005, 240, small);
    // Looked up by name, so the label must already be in the footer; addPrintedAtLine has to run
    // first.
    foot.control(QStringLiteral("lblApplication")).caption = reportFooterText();

    // The picture as large as it was drawn, or smaller where the paper
    // leaves less room, its proportions kept.
    const QSizeF paperTwips = paper.sizePoints() * 20.0;
    // Header and footer heights must be set by now. A4 is 16840 twips high, which leaves 16840 -
    // 1000 - 500 - 3105 - 420 = 11815.
    const double room = paperTwips.height() - rpt.topMargin - rpt.bottomMargin - head.height - foot.height;
    double k = 1;
    // The picture is only ever shrunk. With room for 11815, one of 9000 by 14000 gets k = 0.844
    // and becomes 7595 by 11815. Without the room > 0 test, k could turn zero or negative.
    if (pictureTwips.height() > room && room > 0)
        k = room / pictureTwips.height();
    ReportSection& detail = rpt.detail();
    const int w = int(pictureTwips.width() * k), h = int(pictureTwips.height() * k);
    ReportControl& img = detail.addImage(QStringLiteral("imgRoute"), 0, 0, w, h);
    img.vector = picture;
    // Stays the unscaled size, while the control itself has the reduced one.
    img.vectorSize = pictureTwips;
    detail.height = h;

    ReportData data;
    data.columns = {QStringLiteral("StartNr"), QStringLiteral("Competitor"), QStringLiteral("AircraftReg")};
    // A single row, so the detail section with its picture has one record to print.
    data.rows.append(QVariantList{t.startNr, firstCharacters(t.competitor, 40), t.aircraftReg});
    rpt.setData(data);
    return rpt;
}

} // namespace orvane::viewer
