#pragma once
// rptViewFlight: the one-page report of a printed viewer view. The view is
// drawn by its drawing function (viewer/ViewerDraw.h) into one vector
// picture, which the report's image imgRoute scales into its place, so the
// preview, a printer and a PDF replay the same drawing.
//
//   QPicture pic = recordView(size, [&](QPainter& p, QSizeF t) { return DrawRouteMap(p, copy, s, t, out); });
//   Report rpt = rptViewFlight({competition, heading, "Start No: 3", "Competitor: Bo Berg", "Aircraft reg.: SE-BBB"},
//                              pic, size);
//   showReport(rpt);
#include "platform/Report.h"

#include <QPicture>
#include <QSizeF>

#include <functional>

class QPainter;

namespace orvane::viewer {

// The picture's size in the report: 10750 × 11100 twips.
constexpr double ViewFlightWidth = 10750;
constexpr double ViewFlightHeight = 11100;

struct ViewFlightTexts {
    QString competition;   // lblCompetition
    QString heading;       // lblHeading
    QString startNo;       // lblStartNo, with its "Start No: "
    QString name;          // lblName, with its "Competitor: "
    QString aircraft;      // lblACReg, with its "Aircraft reg.: "
    QString startNr, competitor, aircraftReg;  // the report's row
};

// The view drawn at a size in twips into a vector picture recorded in twips.
QPicture recordView(QSizeF twips, const std::function<bool(QPainter&, QSizeF)>& draw);

// The report with its texts and the picture; on paper whose printable
// height is too small the picture is scaled down with its proportions kept.
Report rptViewFlight(const ViewFlightTexts& texts, const QPicture& picture, QSizeF pictureTwips,
                     const QPageSize& paper = QPageSize(QPageSize::A4));

// The heading of a printed view by its code (1 route map, 2-4 an enlarged
// point, 5 time deviation, 6 altitude, 7 altitude zoom).
QString viewFlightHeading(int code, const QString& pointName, const QString& routeText);

} // namespace orvane::viewer
