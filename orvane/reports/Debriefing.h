#pragma once
// The debriefing sheets of a navigation test, UI-free: the box step (which
// answer boxes of the page footer are white, grey or hidden, where the
// finish pair stands, the photo captions), the sketch step (the route
// sketch's square and its drawing) and the two reports, blank and per
// competitor.
//
//   DebriefingInput in = readDebriefingInput(navTestNr, byLocation);    // 3021 without route points
//   DebriefingBoxes boxes = debriefingBoxes(in.points, in.canvasNumbers, in.photoNumbers);  // 9 beyond the footer
//   SketchSquare sq = sketchSquare(kA4HeightTwips, kDebriefingCompHeader);   // all the page leaves
//   Report rpt = rptDebriefingComp(in.routeName, competitor, boxes, sq, sketchPicture(in.routeNr, sq.side));

#include "platform/Report.h"

#include <QPicture>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace orvane {

enum class BoxState { White, Grey, Hidden };

struct DebriefingPoint {
    int sortKey = 0;   // 1 start point, 2-8 turning points, 9 finish point
    QVariant canvas;   // Null or " ": the point carries no canvas
};

struct DebriefingBoxes {
    std::array<BoxState, 10> turningPoints{};   // shpTP0 (start) .. shpTP9 (finish)
    int finishLeft = 7918;                       // lblFP and shpTP9
    std::array<BoxState, 15> canvas{};           // shpC1 .. shpC15
    std::array<BoxState, 10> photos{};           // shpPh1 .. shpPh10
    std::array<QString, 10> photoCaptions{};     // lblPh1 .. lblPh10
};

// The answer boxes for the route's points (start, turning and finish points
// in order), its canvas numbers in flying order and its photo numbers in
// the chosen order. Throws 9 "Subscript out of range" for an eleventh photo,
// a route without start point and turning points, and a canvas target
// beyond the fifteenth whose number differs from its position.
DebriefingBoxes debriefingBoxes(const std::vector<DebriefingPoint>& points, const std::vector<int>& canvasNumbers,
                                const std::vector<int>& photoNumbers);

// The page-header heights of the two sheets and their common footer.
constexpr int kDebriefingEmptyHeader = 2970;
constexpr int kDebriefingCompHeader = 3105;
constexpr int kDebriefingFooter = 4905;

// The sketch square: side = the MDI area's height less the header and the
// footer, never below 0 and never more than keeps the three bands on one
// page of pageHeight twips (less its margins); centred on the report width.
struct SketchSquare {
    double side = 0;
    double left = 0;
};
constexpr double kA4HeightTwips = 16838;
SketchSquare sketchSquare(double scaleHeight, int headerHeight, double pageHeight = kA4HeightTwips);

// The route's sketch as a vector picture in twips, side x side, on white,
// without gates and departure and arrival points.
QPicture sketchPicture(int routeNr, double side);

struct DebriefingInput {
    int routeNr = 0;
    QString routeName;
    std::vector<DebriefingPoint> points;
    std::vector<int> canvasNumbers;   // in flying order
    std::vector<int> photoNumbers;    // by number, or in flying order
};
// The test's route points (3021 when it has none), canvas and photo targets.
DebriefingInput readDebriefingInput(int navTestNr, bool photosByLocation);

// The competitor of a per-competitor sheet (3021 without the start-list row).
struct DebriefingCompetitor {
    QString startNr, name, aircraftReg;
};
DebriefingCompetitor readDebriefingCompetitor(int navTestNr, int startNr);

// The sheets; a picture that is null leaves the square empty.
Report rptDebriefingEmpty(const QString& routeName, const DebriefingBoxes& boxes, const SketchSquare& square,
                          const QPicture& sketch);
Report rptDebriefingComp(const QString& routeName, const DebriefingCompetitor& competitor,
                         const DebriefingBoxes& boxes, const SketchSquare& square, const QPicture& sketch);

} // namespace orvane
