/*
 * Lays out the debriefing sheet of a navigation test: a sketch of the route and, below it, rows of
 * answer boxes for turning points, canvas targets and photos. readDebriefingInput supplies the
 * points and target numbers in the order the boxes need, and debriefingBoxes turns them into one
 * state per box. sketchSquare finds the space left for the sketch, and sketchPicture records the
 * drawing at that side. Both report functions hand these results to debriefingReport for the
 * common layout and add their own header. The header height given to sketchSquare should be that
 * of the report being built.
 */
#include "reports/Debriefing.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "platform/TwipCanvas.h"
#include "reports/Handouts.h"
#include "routes/RouteSketch.h"
#include "viewer/rptViewFlight.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane {

namespace {

// Null, an empty text and a single space all mean no canvas. Anything else counts as one, even a
// text "0".
bool withoutCanvas(const QVariant& canvas)
{
    return !canvas.isValid() || canvas.isNull() || canvas.toString().isEmpty() || canvas.toString() == QLatin1String(" ");
}

// The step of 650 equals the width of a turning point box, so neighbours touch. The finish box
// takes its place from finishLeft instead of the tenth entry, because it moves up when boxes are
// hidden.
const int kPairLefts[10] = {2068, 2718, 3368, 4018, 4668, 5318, 5968, 6618, 7268, 7918};
const int kTargetLefts[15] = {2068, 2635, 3202, 3769, 4336, 4903, 5470, 6036, 6603, 7170, 7737, 8304, 8871, 9438, 10005};
const QColor kGrey(224, 224, 224);

// A label of the answer boxes: opaque, with a single border.
void boxLabel(ReportSection& s, const QString& name, int left, int top, int width, const QString& caption)
{
    // The frame is a separate shape named after the label with "Border" added. answerBox relies on
    // that name when it hides a box.
    ReportControl& c = s.addLabel(name, left, top, width, 270, caption, reportFont(QStringLiteral("Arial"), 9.75));
    c.alignment = Qt::AlignHCenter;
    c.backColor = Qt::white;
    s.addShape(name + QStringLiteral("Border"), left, top, width, 270);
}

void answerBox(ReportSection& s, const QString& label, const QString& shape, int left, int labelTop, int boxTop,
               int width, int height, BoxState state, const QString& caption)
{
    boxLabel(s, label, left, labelTop, width, caption);
    ReportControl& box = s.addShape(shape, left, boxTop, width, height, state == BoxState::Grey ? kGrey : QColor(Qt::white));
    box.filled = true;
    // Hidden boxes are still created, so their names exist in every report. Label, frame and box
    // must be hidden together, or parts of an unused box would print.
    if (state == BoxState::Hidden) {
        s.control(label).visible = false;
        s.control(label + QStringLiteral("Border")).visible = false;
        box.visible = false;
    }
}

Report debriefingReport(const QString& name, int headerHeight, const QString& routeName, const DebriefingBoxes& boxes,
                        const SketchSquare& square, const QPicture& sketch)
{
    // The detail height is the side rounded up, so the image, whose side is rounded to the nearest
    // twip, still fits into it.
    Report rpt = handoutReport(name, QStringLiteral("Debriefing sheet"), headerHeight, int(std::ceil(square.side)),
                               kDebriefingFooter);
    rpt.leftMargin = 800;
    // sketchSquare centres the sketch on this same width of 10750; the two must change together.
    rpt.reportWidth = 10750;
    ReportSection& head = rpt.pageHeader();
    head.addLabel(QStringLiteral("lblHeading"), 0, 567, 8505, 450, QStringLiteral("Debriefing sheet, Route ") + routeName,
                  reportFont(QStringLiteral("Arial"), 15.75, true))
        .alignment = Qt::AlignHCenter;
    head.addLine(QStringLiteral("Line6"), 0, 2835, 10005, 2835);

    // With no room for a sketch the report has no imgRoute control at all, and the picture is not
    // used.
    if (square.side > 0) {
        ReportControl& img = rpt.detail().addImage(QStringLiteral("imgRoute"), int(std::lround(square.left)), 0,
                                                   int(std::lround(square.side)), int(std::lround(square.side)));
        img.vector = sketch;
        // Has to be the side the picture was recorded with, so the same value must go to
        // sketchPicture and into square.
        img.vectorSize = QSizeF(square.side, square.side);
    }

    ReportSection& foot = rpt.pageFooter();
    const QFont text = reportFont(QStringLiteral("Arial"), 9.75);
    const QFont bold = reportFont(QStringLiteral("Arial"), 9.75, true);
    foot.addLine(QStringLiteral("Line7"), 0, 0, 10005, 0);
    foot.addLabel(QStringLiteral("Label21"), 2268, 670, 7370, 270,
                  QStringLiteral("Enter C, N or I in the boxes below.    C = correct,    N = not seen,    I = incorrect"),
                  text);
    foot.addLabel(QStringLiteral("Label22"), 0, 1134, 2265, 270, QStringLiteral("Wayppoints"), bold);
    // Box 0 is the start and box 9 the finish; boxes 1 to 8 are the turning points. The shapes are
    // numbered straight through, only the labels have special names at the two ends.
    for (int i = 0; i < 10; ++i) {
        const QString label = i == 0 ? QStringLiteral("lblSP") : i == 9 ? QStringLiteral("lblFP") : QStringLiteral("lblTP%1").arg(i);
        const QString caption = i == 0 ? QStringLiteral("Start") : i == 9 ? QStringLiteral("Finish") : QStringLiteral("TP%1").arg(i);
        answerBox(foot, label, QStringLiteral("shpTP%1").arg(i), i == 9 ? boxes.finishLeft : kPairLefts[i], 1134, 1390,
                  650, 405, boxes.turningPoints[std::size_t(i)], caption);
    }
    foot.addLabel(QStringLiteral("Label31"), 0, 1985, 2265, 270, QStringLiteral("Canvas targets"), bold);
    for (int i = 0; i < 15; ++i)
        answerBox(foot, QStringLiteral("lblC%1").arg(i + 1), QStringLiteral("shpC%1").arg(i + 1), kTargetLefts[i], 1985,
                  2258, 570, 390, boxes.canvas[std::size_t(i)], QStringLiteral("C%1").arg(i + 1));
    foot.addLabel(QStringLiteral("Label42"), 0, 2835, 2265, 270, QStringLiteral("Photographic targets"), bold);
    // The ten photo boxes use the first ten canvas positions, so both rows line up. Their captions
    // come from the data, since photos carry their own numbers.
    for (int i = 0; i < 10; ++i)
        answerBox(foot, QStringLiteral("lblPh%1").arg(i + 1), QStringLiteral("shpPh%1").arg(i + 1), kTargetLefts[i], 2835,
                  3108, 570, 390, boxes.photos[std::size_t(i)], boxes.photoCaptions[std::size_t(i)]);
    foot.addLabel(QStringLiteral("Label4"), 7745, 3969, 2260, 270, QStringLiteral("Sig."), text);
    foot.addLine(QStringLiteral("Line5"), 7745, 4240, 10005, 4240);
    foot.addLine(QStringLiteral("Line3"), 0, 4535, 10005, 4535);
    addHandoutPrintedAtLine(foot, 4586);
    return rpt;
}

} // namespace

DebriefingBoxes debriefingBoxes(const std::vector<DebriefingPoint>& points, const std::vector<int>& canvasNumbers,
                                const std::vector<int>& photoNumbers)
{
    // All boxes start white; each of the three parts below then greys or hides its own row. Points
    // must come in ascending sort key order, and both number lists in the order in which their
    // boxes stand.
    DebriefingBoxes b;
    b.turningPoints.fill(BoxState::White);
    b.canvas.fill(BoxState::White);
    b.photos.fill(BoxState::White);

    // The points: a box without canvas is grey; K is the last key below 9.
    int lastKey = 0;
    for (const DebriefingPoint& p : points) {
        if (withoutCanvas(p.canvas)) {
            // Key 1 is the start in box 0, and keys 2 to 8 are the turning points in boxes 1 to 7.
            // The finish, key 9, would land in box 8 by the same sum and is sent to box 9 instead.
            const int box = p.sortKey == 9 ? 9 : p.sortKey - 1;
            if (box < 0 || box > 9)
                throw Error(err::SubscriptOutOfRange);
            b.turningPoints[std::size_t(box)] = BoxState::Grey;
        }
        // This keeps the latest key and not the largest, which is why the points have to be in
        // order.
        if (p.sortKey < 9)
            lastKey = p.sortKey;
    }
    // Without a point before the finish the loop below would start at 0 and hide the start box
    // too.
    if (lastKey < 1)
        throw Error(err::SubscriptOutOfRange);
    // The pairs after the last turning point go; the finish pair follows it.
    for (int i = lastKey; i <= 8; ++i) {
        // Keys 1, 2, 3, 4 and 9 give lastKey 4: boxes 0 to 3 stay (start and TP1 to TP3) and boxes
        // 4 to 8 go. The finish moves left by 5 × 650 = 3250, the distance from the tenth place,
        // 7918, to the fifth, 4668.
        b.turningPoints[std::size_t(i)] = BoxState::Hidden;
        b.finishLeft -= 650;
    }

    // Canvas: box i grey when the i-th target is not number i; from the last
    // target's number (without its sign) + 1 on, the boxes go.
    for (std::size_t i = 0; i < canvasNumbers.size(); ++i) {
        // For the numbers 1, -2, 3 the second target differs from its position, so box 2 turns
        // grey, and the boxes from 4 on are hidden. A target beyond the 15th raises the error only
        // if its number differs from its position; otherwise no box is touched.
        const int position = int(i) + 1;
        if (canvasNumbers[i] == position)
            continue;
        if (position > 15)
            throw Error(err::SubscriptOutOfRange);
        b.canvas[i] = BoxState::Grey;
    }
    // Uses the number of the last target, not the count of targets: 1 and 3 keep three boxes, with
    // box 2 grey. Without targets the whole row goes. Hiding comes after greying, so it wins where
    // both apply.
    const int firstHidden = canvasNumbers.empty() ? 1 : std::abs(canvasNumbers.back()) + 1;
    for (int i = std::max(firstHidden, 1); i <= 15; ++i)
        b.canvas[std::size_t(i - 1)] = BoxState::Hidden;

    // Photos: box i captioned with the i-th photo's number, grey when it is
    // below 0; the boxes after the last photo go.
    if (photoNumbers.size() > 10)
        throw Error(err::SubscriptOutOfRange);
    // The numbers 3 and -7 give a white box P3, a grey box P7 and eight hidden ones. A photo's
    // place in the list need not match its number, because the caption shows it.
    for (std::size_t i = 0; i < 10; ++i) {
        if (i < photoNumbers.size()) {
            b.photoCaptions[i] = QStringLiteral("P") + QString::number(std::abs(photoNumbers[i]));
            if (photoNumbers[i] < 0)
                b.photos[i] = BoxState::Grey;
        } else {
            b.photos[i] = BoxState::Hidden;
        }
    }
    return b;
}

SketchSquare sketchSquare(double scaleHeight, int headerHeight, double pageHeight)
{
    const double bands = headerHeight + kDebriefingFooter;
    // The 1000 and 500 are kept free on the page besides header and footer. The lower limit of 0
    // is needed because std::clamp is undefined when its upper bound is below its lower one.
    const double most = std::max(0.0, pageHeight - 1000 - 500 - bands);
    SketchSquare s;
    // With bands of 8000, a page height of 16838 and a scaleHeight of 15000, most is 7338 and the
    // side 7000, which puts left at 5375 - 3500 = 1875. A scaleHeight of 16000 would ask for 8000
    // and get 7338.
    s.side = std::clamp(scaleHeight - bands, 0.0, most);
    s.left = 10750 / 2.0 - s.side / 2;
    return s;
}

QPicture sketchPicture(int routeNr, double side)
{
    // The route is read once, before the recording, so the drawing function itself only draws.
    const SketchInput input = sketchInputForRoute(int16_t(routeNr));
    return viewer::recordView(QSizeF(side, side), [&](QPainter& p, QSizeF twips) {
        const double dpi = p.device()->logicalDpiX();
        // Twips are 1/1440 inch, and the canvas wants device pixels: a side of 7200 twips is 5
        // inches, or 480 pixels at 96 dpi.
        TwipCanvas canvas(p, twips * (dpi / 1440.0), dpi);
        canvas.BackColor = Qt::white;
        SketchFrame frame;
        drawRouteSketch(canvas, input, frame);
        return true;
    });
}

DebriefingInput readDebriefingInput(int navTestNr, bool photosByLocation)
{
    DebriefingInput in;
    // Sort keys 1 to 9 leave out the gates before the start and after the finish, which have no
    // box. debriefingBoxes depends on this range and on the ORDER BY.
    Statement pts(gcnnDatabase, QStringLiteral("SELECT r.RouteNr, r.RouteName, w.WpSortKey, w.Canvas FROM NavTest t "
                                               "INNER JOIN Route r ON r.RouteNr = t.RouteNr "
                                               "INNER JOIN Waypoint w ON w.RouteNr = r.RouteNr "
                                               "WHERE t.NavTestNr = ? AND w.WpSortKey > 0 AND w.WpSortKey < 10 "
                                               "ORDER BY w.WpSortKey"));
    pts.bind({navTestNr});
    while (pts.step()) {
        in.routeNr = int(pts.columnInt64(0));
        in.routeName = pts.value(1).toString();
        in.points.push_back({int(pts.columnInt64(2)), pts.value(3)});
    }
    // A test without route points cannot be printed, so it stops here. Missing canvas targets or
    // photos are no error; their lists just stay empty.
    if (in.points.empty())
        throw noCurrentRecordError();
    // Sorted by leg and distance along it, so a target's position in the list is its place on the
    // route, which debriefingBoxes compares with its number.
    Statement canvas(gcnnDatabase, QStringLiteral("SELECT c.CanvasNr FROM Canvas c INNER JOIN NavTest t ON t.RouteNr = c.RouteNr "
                                                  "WHERE t.NavTestNr = ? ORDER BY c.LegNr, c.LegDistMap"));
    canvas.bind({navTestNr});
    while (canvas.step())
        in.canvasNumbers.push_back(int(canvas.columnInt64(0)));
    // The flag picks one of two fixed orders, by place on the route or by number, and so decides
    // the order of the photo boxes on the sheet.
    Statement photos(gcnnDatabase,
                     QStringLiteral("SELECT p.PhotoNr FROM Photo p INNER JOIN NavTest t ON t.RouteNr = p.RouteNr "
                                    "WHERE t.NavTestNr = ? ORDER BY ") +
                         (photosByLocation ? QStringLiteral("p.LegNr, p.LegDistMap") : QStringLiteral("p.PhotoNr")));
    photos.bind({navTestNr});
    while (photos.step())
        in.photoNumbers.push_back(int(photos.columnInt64(0)));
    return in;
}

DebriefingCompetitor readDebriefingCompetitor(int navTestNr, int startNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname, c.AircraftReg FROM Competitor c "
                                              "INNER JOIN \"Order\" o ON c.CompNr = o.CompNr "
                                              "WHERE o.NavTestNr = ? AND o.StartNr = ?"));
    st.bind({navTestNr, startNr});
    // A start number that is not in this test raises an error, so no sheet is printed without a
    // name.
    if (!st.step())
        throw noCurrentRecordError();
    DebriefingCompetitor c;
    c.startNr = QString::number(st.columnInt64(0));
    // The joined name is limited to 40 characters and the registration to 12, as in the competitor
    // lists.
    c.name = fieldText(st.value(1).toString() + QLatin1Char(' ') + st.value(2).toString(), 40);
    c.aircraftReg = fieldText(st.value(3).toString(), 12);
    return c;
}

Report rptDebriefingEmpty(const QString& routeName, const DebriefingBoxes& boxes, const SketchSquare& square,
                          const QPicture& sketch)
{
    Report rpt = debriefingReport(QStringLiteral("rptDebriefingEmpty"), kDebriefingEmptyHeader, routeName, boxes, square, sketch);
    ReportSection& head = rpt.pageHeader();
    const QFont text = reportFont(QStringLiteral("Arial"), 9.75);
    head.addLabel(QStringLiteral("Label1"), 0, 1701, 4530, 270, QStringLiteral("Name:            "), text);
    head.addLine(QStringLiteral("Line1"), 0, 1967, 4530, 1967);
    head.addLabel(QStringLiteral("Label2"), 0, 2268, 4530, 270, QStringLiteral("Aircraft registration:            "), text);
    head.addLine(QStringLiteral("Line2"), 0, 2517, 4530, 2517);
    head.addLabel(QStringLiteral("Label3"), 7745, 1701, 2260, 270, QStringLiteral("Strat No:            "), text);
    head.addLine(QStringLiteral("Line4"), 7745, 1967, 10005, 1967);
    // The sheet has no data of its own, so a single row with a dummy value stands in as its one
    // record; no control added here refers to the Row column.
    ReportData data;
    data.columns = {QStringLiteral("Row")};
    data.rows.append(QVariantList{1});
    rpt.setData(std::move(data));
    return rpt;
}

Report rptDebriefingComp(const QString& routeName, const DebriefingCompetitor& competitor,
                         const DebriefingBoxes& boxes, const SketchSquare& square, const QPicture& sketch)
{
    Report rpt = debriefingReport(QStringLiteral("rptDebriefingComp"), kDebriefingCompHeader, routeName, boxes, square, sketch);
    ReportSection& head = rpt.pageHeader();
    const QFont text = reportFont(QStringLiteral("Arial"), 9.75);
    // The competitor's values are set larger and bold, while their captions keep the normal text
    // font. They are plain labels filled directly, not fields bound to the data.
    const QFont big = reportFont(QStringLiteral("Arial"), 12, true);
    head.addLabel(QStringLiteral("Label1"), 0, 1750, 650, 270, QStringLiteral("Name:     "), text);
    // A long name (in capitals too) prints smaller, up to the start number.
    head.addLabel(QStringLiteral("lblName"), 650, 1701, 7187, 270, competitor.name, big).minPointSize = 8;
    head.addLabel(QStringLiteral("Label2"), 7937, 1750, 850, 270, QStringLiteral("Start No:"), text);
    head.addLabel(QStringLiteral("lblStart"), 8787, 1701, 1320, 270, competitor.startNr, big);
    head.addLabel(QStringLiteral("Label3"), 0, 2320, 1750, 270, QStringLiteral("Aircraft registration:            "), text);
    head.addLabel(QStringLiteral("lblReg"), 1750, 2268, 2835, 270, competitor.aircraftReg, big);
    // One row makes one sheet for one competitor. It repeats the values already written into the
    // labels, under column names of their own.
    ReportData data;
    data.columns = {QStringLiteral("StartNr"), QStringLiteral("Competitor"), QStringLiteral("AircraftReg")};
    data.rows.append(QVariantList{competitor.startNr, competitor.name, competitor.aircraftReg});
    rpt.setData(std::move(data));
    return rpt;
}

} // namespace orvane
