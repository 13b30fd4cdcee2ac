// Every report of the program, built by name from a competition with the
// longest values its columns hold (the competition name of 55 characters,
// surnames and first names of 30 each (and a short name beside them), clubs
// of 8, registrations of 12,
// aircraft types and route names of 30, judges' names of 50, descriptions of
// 100, four-digit competitor numbers), prints every text whole and apart: no
// label or field is cut by its box or by the paper, no two labels of a line
// run into each other, every column heading stands over its values as the
// column aligns them, a wrapped name keeps apart from the row below, a row of
// headings and a column's values print in one size, and no heading keeps a
// hyphenated word on one line, in the user's locale (its date and time in
// the footers, its digits and decimal sign in the numbers).
#include "support/CompetitionFixture.h"

#include "common/Locale.h"
#include "common/VbFormat.h"
#include "competitors/AircraftRegister.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "judging/LandingPenalty.h"
#include "pentathlon/rptJudgingPent.h"
#include "pentathlon/rptPentNav.h"
#include "pentathlon/rptPentResults.h"
#include "platform/ReportClipCheck.h"
#include "platform/ReportPattern.h"
#include "reports/CheckPointTimes.h"
#include "reports/CompetitorLists.h"
#include "reports/CompetitorWorksheet.h"
#include "reports/Debriefing.h"
#include "reports/FlightPlan.h"
#include "reports/JudgingForms.h"
#include "reports/LandingOrder.h"
#include "reports/PlanningTimes.h"
#include "reports/RouteSheets.h"
#include "reports/WindConditions.h"
#include "results/FinalReport.h"
#include "results/FlightDetails.h"
#include "results/FlightSummary.h"
#include "results/LandingResults.h"
#include "results/NavigationReport.h"
#include "results/ObservationResults.h"
#include "results/PlanningResults.h"
#include "shell/ShellReports.h"
#include "viewer/rptViewFlight.h"

#include <QMap>
#include <QSet>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace orvane;

namespace {

// The longest texts a competition holds, as organisers write them, each as
// long as its column (orvane/database/Schema.cpp).
const QString kCompetition = QStringLiteral("Czech Open Precision Flying Championship Hradec Kralove");  // CompName 55
// The name may also be typed in capitals (NamesInCapitals), wider letters
// that take more lines than the same name in small letters.
QString kFirstName = QStringLiteral("Maximiliano Alejandro Wolfgang");   // FirstName 30
QString kSurname = QStringLiteral("Echeverria-Oberhuber Lindqvist");     // Surname 30
QString kName = kSurname + ' ' + kFirstName;                               // as the lists join them
const QString kShortFirstName = QStringLiteral("Bo");
const QString kShortSurname = QStringLiteral("Berg");
const QString kClub = QStringLiteral("Aeroklub");                                // Country 8
// A club of eight of the widest letters (the timing sheets' club column).
const QString kWideClub = QStringLiteral("WWWWWWWW");
const QString kReg = QStringLiteral("OK-WWM 12345");                             // AircraftReg 12
const QString kType = QStringLiteral("Cessna FR172K Hawk XP II Reims");         // AircraftType 30
const QString kRoute = QStringLiteral("Hradec Kralove Northern Circle");         // RouteName 30
const QString kPerson = QStringLiteral("Annabella Maximiliana Wickstrom-Hoffmann Oberhuber");  // Judge 50
const QString kDescription = QStringLiteral(
    "Church with a tall white tower at the eastern end of the village, 300 m north of the railway bridge.");  // 100
const int kNumber = 9999;
// A leg's distance as the lists write it, in the user's decimal sign.
QString distance()
{
    return vbFormat(123.45, QStringLiteral("##0.00"));
}
const QVariant kTakeOff = QDateTime(QDate(2026, 8, 14), QTime(10, 58, 50));

bool isTimeFormat(const QString& format)
{
    const QString f = format.toLower();
    return !f.contains('0') && (f.contains('h') || f.contains('n') || f.contains('s'));
}

// A value of the longest kind for a bound field, chosen by its column name
// and display format, for reports whose rows are bound after they are built.
QVariant longValue(const ReportControl& c, int row)
{
    static const QRegularExpression targetColumn(QStringLiteral("^pen(wp|canv|ph)\\d+$"));
    const QString f = c.dataField.toLower();
    if (f.startsWith("star") || f == "maxpoint")
        return QStringLiteral("*");
    if (f == "dns")
        return QStringLiteral("DNS");
    if (isTimeFormat(c.format))
        return kTakeOff;
    if (f.endsWith("time") || f == "start" || f == "fin")
        return QStringLiteral("10:58:50");
    if (f == "timed")
        return QStringLiteral("Not timed");
    if (f == "legdist")
        return 123.45;
    if (f == "pos")
        return 100;
    if (f.contains("compnr") || f.contains("startnr"))
        return kNumber;
    // The middle row holds a short name: a column prints it in the size of
    // the long ones.
    if (f.contains("firstname"))
        return row == 1 ? kShortFirstName : kFirstName;
    if (f.contains("surname"))
        return row == 1 ? kShortSurname : kSurname;
    if (f == "competitor")
        return row == 1 ? kShortSurname + ' ' + kShortFirstName : kName;
    if (f.contains("name"))
        return kName;
    if (f.contains("country"))
        return kClub;
    if (f.contains("aircraftreg"))
        return kReg;
    if (f.contains("aircrafttype"))
        return kType;
    if (f == "winddir")
        return 360;
    if (f == "windspeed")
        return 45;
    if (f == "tas")
        return 180;
    if (f.contains("points") || f == "point" || f == "nav" || f == "swim" || f == "punkt" || f == "land"
        || f == "run")
        return row == 2 ? 1000.0 : 987.5;
    // A competitor who flew without photos reads "Without" in the photo column.
    if (row == 2 && f == "penobsphoto")
        return QStringLiteral("Without");
    // One target costs at most a three-digit penalty.
    if (targetColumn.match(f).hasMatch())
        return 999;
    if (f == "error")
        return 999;
    return kNumber;
}

// Binds three rows of the longest values to every field of the report.
void bindLongRows(Report& rpt)
{
    ReportData d;
    QList<const ReportControl*> fields;
    for (const ReportSection& s : rpt.sections())
        for (const ReportControl& c : s.controls)
            if (c.kind == ReportControlKind::Field && d.column(c.dataField) < 0) {
                d.columns << c.dataField;
                fields << &c;
            }
    for (int row = 0; row < 3; ++row) {
        QVariantList values;
        for (const ReportControl* c : fields)
            values << longValue(*c, row);
        d.rows << values;
    }
    rpt.setData(d);
}

// The fields of a page whose values print in more than one size (a long
// name fitted smaller than the short ones of the same column).
QStringList columnsInTwoSizes(const QString& reportName, const ReportLayout& layout)
{
    QStringList out;
    QSet<QString> found;
    for (int i = 0; i < layout.pages.size(); ++i) {
        QMap<QString, QPair<double, QString>> sizes;
        for (const PlacedControl& pc : layout.pages[i].items) {
            if (pc.control.kind != ReportControlKind::Field || !pc.control.visible || pc.text.trimmed().isEmpty())
                continue;
            const double size = pc.control.font.pointSizeF();
            const auto seen = sizes.constFind(pc.control.name);
            if (seen == sizes.constEnd())
                sizes.insert(pc.control.name, {size, pc.text});
            else if (std::abs(seen->first - size) > 0.01 && !found.contains(pc.control.name)) {
                found.insert(pc.control.name);
                out << QStringLiteral("%1 %2 (page %3): \"%4\" in %5 pt, \"%6\" in %7 pt")
                           .arg(reportName, pc.control.name)
                           .arg(i + 1)
                           .arg(seen->second)
                           .arg(seen->first)
                           .arg(pc.text)
                           .arg(size);
            }
        }
    }
    return out;
}

// What a print window does before it shows a report.
Report printed(Report rpt)
{
    applyPrintWindowSetup(rpt, kCompetition);
    return rpt;
}

Report boundLong(Report rpt)
{
    bindLongRows(rpt);
    return rpt;
}

// A report built over rows of its own, bound with the longest values.
template <class Build>
Report overLongRows(Build build)
{
    MemRecordset rows;
    return boundLong(build(rows));
}

// The values of a final list of one test or of all three, as the window
// sets them.
FinalReportValues finalListOf(int tests)
{
    FinalReportValues v;
    v.competitionName = kCompetition;
    for (int t = 1; t <= tests; ++t) {
        v.testNames << kRoute;
        v.testNumbers << t;
    }
    v.landingFactorOne = v.allThree = tests == 3;
    return v;
}

// The longest competitor on a report's row: name, club and aircraft.
template <class Row>
void longCompetitor(Row& r)
{
    r.firstName = kFirstName;
    r.surname = kSurname;
    r.country = kClub;
    if constexpr (requires { r.aircraftReg; })
        r.aircraftReg = kReg;
}

JudgingFormRow judgingRow(int i)
{
    JudgingFormRow r;
    r.startNr = kNumber - i;
    longCompetitor(r);
    r.aircraftType = kType;
    r.handiClass = i % 2;
    r.toTime = 46248.45752;   // 10:58:50
    r.fpTime = 46248.50104;
    return r;
}

LandingListRow landingRow(int i)
{
    LandingListRow r;
    r.compNr = kNumber - i;
    r.startNr = kNumber - i;
    longCompetitor(r);
    r.tas = 180;
    return r;
}

std::vector<RouteObsRow> routeObsRows()
{
    std::vector<RouteObsRow> rows;
    for (int i = 0; i < 4; ++i) {
        RouteObsRow r;
        r.legNr = QString::number(i + 1);
        r.wp = i % 2 ? "TP9" : "";
        r.legDist = distance();
        r.distLeg = distance();
        r.legTT = "359";
        r.latitude = "S 59° 59.99'";
        r.longitude = "W 179° 59.99'";
        r.canvas = "AB";
        r.photoNr = "20";
        rows.push_back(r);
    }
    return rows;
}

// Every answer box of the debriefing sheets: nine route points, fifteen
// canvas targets, ten photos.
DebriefingBoxes allBoxes()
{
    std::vector<DebriefingPoint> points;
    for (int k = 1; k <= 9; ++k)
        points.push_back(DebriefingPoint{k, "A"});
    return debriefingBoxes(points, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

FlightPlan longFlightPlan(bool msl)
{
    FlightPlan plan;
    plan.msl = msl;
    plan.heading = kRoute;
    plan.startNo = QString::number(kNumber);
    plan.name = kName;
    plan.acReg = kReg;
    plan.wind = windText(360, 45);
    plan.tas = "180";
    plan.endPlanning = "10:58:50";
    for (int i = 0; i < 10; ++i) {
        FlightPlanRow r;
        r.leg = QStringLiteral("TP%1-TP%2").arg(i).arg(i + 1);
        r.legDist = distance();
        r.legTT = "359";
        r.legHeading = "359";
        r.legGS = "225";
        r.legTime = "59:59";
        r.accTime = "10:58:50";
        r.wp = "TP9";
        r.msl = "12500";
        r.procTurn = "1 minute procedure turn.";
        r.wp1 = "TP9";
        r.description1 = kDescription;
        r.wp2 = "TP8";
        r.description2 = kDescription;
        plan.rows.push_back(r);
    }
    return plan;
}

struct ReportCase {
    const char* name;
    std::function<Report()> build;
};

std::vector<ReportCase> everyReport()
{
    // A director or a jury, never both.
    const PentReportLabels pent{kCompetition, true, QStringLiteral("The Wickstrom-Hoffmann Trophy 2026"),
                                true, false, true, kPerson, kPerson, kPerson,
                                QStringLiteral("Route ") + routeTestName(kRoute, 3)};
    std::vector<JudgingFormRow> judging = {judgingRow(0), judgingRow(1), judgingRow(2)};
    std::vector<LandingListRow> landing = {landingRow(0), landingRow(1), landingRow(2), landingRow(3)};

    NavigationReportValues nav;
    nav.competitionName = kCompetition;
    nav.routeName = kRoute;
    nav.testNames = {kRoute, kRoute, kRoute};
    nav.trophy = QStringLiteral("The Wickstrom-Hoffmann Trophy 2026");
    nav.preliminary = true;
    nav.gateHalfWidth = 0.25f;
    nav.withoutPhotos = true;

    FinalReportValues fin;
    fin.competitionName = kCompetition;
    fin.judge = fin.jury = fin.director = kPerson;
    fin.hasJudge = fin.hasDirector = true;   // a director or a jury, never both
    fin.trophy = nav.trophy;
    fin.testNames = {kRoute, kRoute, kRoute};
    fin.testNumbers = {kNumber, kNumber - 1, kNumber - 2};
    fin.landingFactorOne = fin.allThree = true;
    fin.preliminary = true;
    fin.landingFactor = "0.75";
    fin.gateHalfWidth = 0.25f;

    ObservationCaptions obs;
    obs.competition = kCompetition;
    obs.routeName = kRoute;
    obs.preliminary = true;
    obs.trophy = nav.trophy;

    LandingListCaptions land{kCompetition, nav.trophy, 0.75f, true, ClassChoice{}};
    PlanningListCaptions plan{kCompetition, nav.trophy, true, ClassChoice{}};

    std::vector<ReportCase> cases = {
        {"rptAircraft", [] {
             QList<QPair<QString, QString>> rows = {{kReg, kType.left(12)}, {kReg, kType.left(12)}};
             return rptAircraft(rows, kCompetition, gstrAppVersion);
         }},
        {"rptCompetition", [] {
             CompetitionSheet s;
             s.name = kCompetition;
             s.date = QStringLiteral("14 - 22 August 2026, Hradec K.");               // 30
             s.organizer = QStringLiteral("Aeroklub Hradec Kralove and the Czech FA");  // 40
             s.airport = QStringLiteral("Hradec Kralove Airport LKHK 18");            // 30
             s.runway = 18;
             s.view = 360;
             s.judge = s.jury = s.director = kPerson;
             s.trophySet = QStringLiteral("The Wickstrom-Hoffmann Trophy 2026");
             s.pentathlon = s.shared = s.useDap = true;
             s.masterFile = QStringLiteral("/home/judge/Documents/Orvane/Nationals 2026 master.mdb");
             return rptCompetition(s);
         }},
        {"rptPenalty", [] {
             PenaltyValues values;
             values.fill(32000);
             return rptPenalty(1, values, kCompetition);
         }},
        {"rptViewFlight", [] {
             const QSizeF size(viewer::ViewFlightWidth, viewer::ViewFlightHeight);
             const QPicture pic = viewer::recordView(size, [](QPainter& p, QSizeF t) {
                 p.drawRect(QRectF(QPointF(0, 0), t));
                 return true;
             });
             viewer::ViewFlightTexts t;
             t.competition = kCompetition;
             t.heading = viewer::viewFlightHeading(7, "TP9", "Route " + kRoute);
             t.startNo = "Start No: " + QString::number(kNumber);
             t.name = "Competitor: " + kName;
             t.aircraft = "Aircraft reg.: " + kReg;
             t.startNr = QString::number(kNumber);
             t.competitor = kName;
             t.aircraftReg = kReg;
             return rptViewFlight(t, pic, size);
         }},
        {"rptCompetitors", [] {
             std::vector<CompetitorListRow> rows;
             for (int i = 0; i < 3; ++i) {
                 CompetitorListRow r;
                 r.compNr = kNumber - i;
                 r.tas = 180;
                 longCompetitor(r);
                 r.aircraftType = kType;
                 r.pent = r.deb = true;
                 rows.push_back(r);
             }
             return printed(rptCompetitors(rows, kRoute, true, true));
         }},
        {"rptValidityDate", [] {
             std::vector<ValidityRow> rows;
             for (int i = 0; i < 3; ++i) {
                 ValidityRow r;
                 r.compNr = kNumber - i;
                 longCompetitor(r);
                 r.fai = QDateTime(QDate(2026, 12, 31), QTime());
                 r.medical = i == 1 ? QVariant() : r.fai;
                 r.sep = r.fai;
                 rows.push_back(r);
             }
             return printed(rptValidityDate(rows));
         }},
        {"rptCompWorkSheet", [] {
             WorksheetLegs legs{kRoute, {123.45, 99.99, 100.5, 8.25, 45.6, 77.7, 12.34, 56.78}};
             return printed(rptCompWorkSheet(legs));
         }},
        {"rptCheckPoint", [] {
             std::vector<CpLine> lines;
             for (int i = 0; i < 3; ++i) {
                 CpLine l;
                 l.row.startNr = kNumber - i;
                 longCompetitor(l.row);
                 l.time.status = CpPassTime::Status::Ok;
                 l.time.text = "23:59:59";
                 lines.push_back(l);
             }
             return printed(rptCheckPoint(lines, kRoute + " Leg 9, SC 12 pass time for each competitor"));
         }},
        {"rptJudgingTo", [judging] { return printed(rptJudgingTo(judging, kRoute, true)); }},
        {"rptJudgingChartMarkUp",
         [judging] { return printed(rptJudgingChartMarkUp(judging, kRoute, 45, true)); }},
        {"rptJudgingLanding", [landing] {
             Report rpt = printed(rptJudgingLanding(landingProtocolLines(landing, "3", "b")));
             applyLandingProtocolLayout(rpt);
             return rpt;
         }},
        {"rptJudgingVideo (one by one)",
         [landing] { return printed(rptJudgingVideo(videoOneByOne(landing), false)); }},
        {"rptJudgingVideo (touch and go)", [landing] {
             return printed(rptJudgingVideo(videoTouchAndGo(landing, 3, 1, "b", "2+2"), true));
         }},
        {"rptOrderTimes", [] {
             std::vector<PlanningRow> rows;
             for (int i = 0; i < 3; ++i) {
                 PlanningRow r;
                 r.startNr = kNumber - i;
                 longCompetitor(r);
                 r.tas = 180;
                 r.handiClass = i % 2;
                 r.toTime = kTakeOff;
                 r.date = QDateTime(QDate(2026, 8, 14), QTime());
                 rows.push_back(r);
             }
             return printed(rptOrderTimes(rows, kRoute, 120, true));
         }},
        {"rptComputerFlightPlan", [] { return printed(rptComputerFlightPlan(longFlightPlan(false))); }},
        {"rptComputerFlightPlanMSL", [] { return printed(rptComputerFlightPlan(longFlightPlan(true))); }},
        {"rptRoute", [] {
             RouteSheetInput in;
             in.routeName = kRoute;
             in.mapScale = 500000;
             std::vector<RouteSheetRow> rows;
             for (int i = 0; i < 4; ++i) {
                 RouteSheetRow r;
                 r.legNr = i;
                 r.wp = i % 2 ? "TP9" : "SC12";
                 // As the route sheet writes them, in the user's decimal sign.
                 r.legDist = distance() + QStringLiteral(" NM");
                 r.distLeg = vbFormat(123.4, QStringLiteral("000.0")) + QStringLiteral(" mm");
                 r.legTT = "359";
                 r.latitude = "S 59° 59.99'";
                 r.longitude = "W 179° 59.99'";
                 r.timeCalc = "128:34";
                 r.description = kDescription;
                 rows.push_back(r);
             }
             return printed(rptRoute(in, rows, true));
         }},
        {"rptRouteObs", [] {
             return printed(rptRouteObs(kRoute, routeObsRows(), false));
         }},
        {"rptRouteObs_New", [] {
             return printed(rptRouteObs(kRoute, routeObsRows(), true));
         }},
        {"rptMetFlightPlanning", [] { return printed(rptMetFlightPlanning(kRoute, PlanningWind{360, 45})); }},
        {"rptMetrology", [] {
             std::vector<WindRow> rows;
             for (int i = 0; i < 3; ++i)
                 rows.push_back(WindRow{kNumber - i, kFirstName, kSurname, 360, 45});
             return printed(rptMetrology(rows, kRoute, PlanningWind{360, 45}));
         }},
        {"rptDebriefingEmpty", [] {
             const DebriefingBoxes boxes = allBoxes();
             const SketchSquare sq = sketchSquare(12000, kDebriefingEmptyHeader);
             Report rpt = printed(rptDebriefingEmpty(kRoute, boxes, sq, QPicture()));
             rpt.leftMargin = 800;   // the debriefing window's page
             rpt.reportWidth = 10750;
             return rpt;
         }},
        {"rptDebriefingComp", [] {
             const DebriefingBoxes boxes = allBoxes();
             const SketchSquare sq = sketchSquare(12000, kDebriefingCompHeader);
             Report rpt = printed(rptDebriefingComp(
                 kRoute, DebriefingCompetitor{QString::number(kNumber), kName, kReg}, boxes, sq, QPicture()));
             rpt.leftMargin = 800;   // the debriefing window's page
             rpt.reportWidth = 10750;
             return rpt;
         }},
        {"rptJudgingPent (swimming)", [] { return overLongRows([](MemRecordset& r) { return rptJudgingPent(PentSheet::Swim, r, kCompetition); }); }},
        {"rptJudgingPent (orientation)", [] { return overLongRows([](MemRecordset& r) { return rptJudgingPent(PentSheet::Punkt, r, kCompetition); }); }},
        {"rptJudgingPent (cross-country)", [] { return overLongRows([](MemRecordset& r) { return rptJudgingPent(PentSheet::Run, r, kCompetition); }); }},
        {"rptResPentDiscipline (swimming)", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentDiscipline(PentDiscipline::Swim, r, pent); }); }},
        {"rptResPentDiscipline (orientation)", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentDiscipline(PentDiscipline::Punkt, r, pent); }); }},
        {"rptResPentDiscipline (cross-country)", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentDiscipline(PentDiscipline::Run, r, pent); }); }},
        {"rptResPentFinal", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentFinal(r, pent); }); }},
        {"rptResPentFinalTeam", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentFinalTeam(r, pent); }); }},
        {"rptResPentLand", [pent] { return overLongRows([&](MemRecordset& r) { return rptResPentLand(r, pent); }); }},
        {"rptResPentNav", [pent] {
             PentNavList list;
             list.rows = std::make_unique<MemRecordset>();
             list.withoutPhotos = true;
             return boundLong(rptResPentNav(list, pent));
         }},
        {"rptResNavTest", [nav] { return boundLong(rptResNavTest(nav)); }},
        {"rptResNavAll", [nav] { return boundLong(rptResNavAll(nav)); }},
        {"rptResNavigationTeam", [nav] { return boundLong(rptResNavigationTeam(nav)); }},
        {"rptResFinal", [fin] { return boundLong(rptResFinal(fin)); }},
        {"rptResFinalTeam", [fin] { return boundLong(rptResFinalTeam(fin)); }},
        {"rptResFlightSummary", [] {
             FlightSummary s;
             s.routeName = kRoute;
             s.trophy = QStringLiteral("The Wickstrom-Hoffmann Trophy 2026");
             s.compName = kCompetition;
             s.halfWidth = 0.25f;
             s.photoWithout = true;
             FlightSummaryRequest req;
             req.includeTargets = true;
             req.preliminary = true;
             req.compName = kCompetition;
             return boundLong(rptResFlightSummary(s, req));
         }},
        {"rptResFlightDetails", [] {
             FlightDetails d;
             d.compName = kCompetition;
             d.routeName = kRoute;
             d.testDate = 46248.0;   // 14 August 2026
             d.startNr = kNumber;
             d.name = kName;
             d.aircraftReg = kReg;
             d.halfWidth = 0.25f;
             FlightDetailsRequest req;
             req.includeTargets = true;
             req.compName = kCompetition;
             return boundLong(rptResFlightDetails(d, req));
         }},
        {"rptResLandingDetails", [] {
             std::vector<LandingRow> rows;
             for (int k = 1; k <= 4; ++k) {
                 LandingRow r;
                 r.landing = int16_t(k);
                 r.box = 3;
                 r.landingDist = 120;
                 for (std::size_t f = 0; f < r.flags.size(); ++f)
                     r.flags[f] = f < 2 ? 1 : 0;
                 rows.push_back(r);
             }
             const LandingSheet sheet = buildLandingSheet(rows, 0.75f, gintPenalty);
             return rptResLandingDetails(sheet, LandingSheetCaptions{kCompetition, kName, kReg});
         }},
        {"rptResLandingSummary", [land] { return overLongRows([&](MemRecordset& r) { return rptResLandingSummary(r, land); }); }},
        {"rptResLandingTeam", [land] { return overLongRows([&](MemRecordset& r) { return rptResLandingTeam(r, land); }); }},
        {"rptResFlightPlanning", [] {
             PlanningSheet s;
             s.routeName = kRoute;
             s.firstName = kFirstName;
             s.surname = kSurname;
             s.aircraftReg = kReg;
             s.startNr = kNumber;
             s.tas = 180;
             s.windDir = 360;
             s.windSpeed = 45;
             s.handiClass = 9;
             s.handicap = true;
             return boundLong(rptResFlightPlanning(s, kCompetition));
         }},
        {"rptResFlightPlanSummary", [plan] {
             PlanningList list;
             list.routeName = kRoute;
             return boundLong(rptResFlightPlanSummary(list, plan));
         }},
        {"rptResObsSummary", [obs] {
             MemRecordset rows;
             std::vector<SummaryTest> tests = {{1, kRoute}, {2, kRoute}, {3, kRoute}};
             return boundLong(rptResObsSummary(rows, tests, obs));
         }},
    };
    const std::pair<const char*, const TargetReportKind*> kinds[] = {
        {"rptTargetReport (turning points)", &waypointTargets()},
        {"rptTargetReport (canvas)", &canvasTargets()},
        {"rptTargetReport (photos)", &photoTargets()}};
    for (const auto& [name, kind] : kinds) {
        cases.push_back({name, [kind, obs] {
                             TargetRows rows;
                             rows.rows.AppendField("Pos", MemRecordset::FieldType::Integer);
                             rows.rows.AddRow({1});
                             rows.highestTarget = kind->columns;
                             rows.differentTargets = kind->columns;
                             return boundLong(rptTargetReport(*kind, rows, obs));
                         }});
    }
    return cases;
}

// Gives a column of a bound report one value in every row; false when the
// report has no such column.
bool setEveryRow(Report& rpt, const QString& column, const QString& value)
{
    ReportData d = rpt.data();
    const int at = d.column(column);
    if (at < 0)
        return false;
    for (QVariantList& row : d.rows)
        row[at] = value;
    rpt.setData(d);
    return true;
}

// A report of long rows with a club of eight of the widest letters in
// every row prints it whole and apart from the next column.
void expectWideClubWhole(Report rpt)
{
    SCOPED_TRACE(rpt.name.toStdString());
    ASSERT_TRUE(setEveryRow(rpt, QStringLiteral("Country"), kWideClub));
    const ReportLayout pages = rpt.layout();
    ASSERT_TRUE(pages.text().contains(kWideClub));
    const QList<ClippedText> cut = clippedTexts(rpt.name, pages);
    EXPECT_TRUE(cut.isEmpty()) << describeClippedTexts(cut).toStdString();
    const QList<TouchingTexts> touching = touchingTexts(rpt.name, pages);
    EXPECT_TRUE(touching.isEmpty()) << describeTouchingTexts(touching).toStdString();
    // The club and the value after it stand apart as two columns.
    QList<TouchingTexts> close;
    for (const TouchingTexts& t : valuesTooClose(rpt.name, pages))
        if (t.text == kWideClub)
            close << t;
    EXPECT_TRUE(close.isEmpty()) << describeTouchingTexts(close).toStdString();
}

} // namespace

// A handicap class 1 with allowances of its own.
void addHandicapClassOne()
{
    const PenaltyTable standard = gintPenalty;
    gintPenalty.resize(1);
    for (int i = 0; i < PenaltyTable::IndexCount; ++i) {
        gintPenalty.set(i, 0, standard(i, 0));
        gintPenalty.set(i, 1, int16_t(standard(i, 0) + (i == 9 || (i >= 78 && i <= 80) ? 15 : 0)));
    }
}

// Every report built, laid out and held to every check of the printed page.
void checkEveryReport()
{
    for (const ReportCase& c : everyReport()) {
        SCOPED_TRACE(c.name);
        Report rpt;
        try {
            rpt = c.build();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << " not built: " << e.what();
            continue;
        }
        // The longest date and time of the locale: a two-digit day and month,
        // two-digit hours (the twelve-hour clock too).
        rpt.setPrintTime(QDateTime(QDate(2026, 12, 28), QTime(12, 48, 58)));
        const ReportLayout pages = rpt.layout();
        const QList<ClippedText> cut = clippedTexts(rpt.name, pages);
        EXPECT_TRUE(cut.isEmpty()) << c.name << ":\n" << describeClippedTexts(cut).toStdString();
        const QList<TouchingTexts> touching = touchingTexts(rpt.name, pages);
        EXPECT_TRUE(touching.isEmpty()) << c.name << ":\n" << describeTouchingTexts(touching).toStdString();
        {
            const QList<HeadingOffColumn> off = headingsOffTheirColumns(rpt, pages);
            EXPECT_TRUE(off.isEmpty()) << c.name << ":\n" << describeHeadingsOffTheirColumns(off).toStdString();
        }
        const QList<TouchingTexts> crowded = wrappedTextsTouchingBelow(rpt.name, pages);
        EXPECT_TRUE(crowded.isEmpty()) << c.name << ":\n" << describeTouchingTexts(crowded).toStdString();
        const QList<UnevenHeadings> uneven = headingsInDifferentSizes(rpt.name, pages);
        EXPECT_TRUE(uneven.isEmpty()) << c.name << ":\n" << describeHeadingsInDifferentSizes(uneven).toStdString();
        const QStringList split = wordsSplitOnOneLine(rpt.name, pages);
        EXPECT_TRUE(split.isEmpty()) << c.name << ":\n" << split.join('\n').toStdString();
        const QStringList sizes = columnsInTwoSizes(rpt.name, pages);
        EXPECT_TRUE(sizes.isEmpty()) << c.name << ":\n" << sizes.join('\n').toStdString();
        // For a look by eye: ORVANE_REPORT_PDF_DIR=/tmp/pdfs writes each report there.
        const QString folder = qEnvironmentVariable("ORVANE_REPORT_PDF_DIR");
        if (!folder.isEmpty())
            writeReportPdf(rpt, folder + '/' + QString::fromLatin1(c.name).replace(' ', '_') + ".pdf");
    }
}

TEST(EveryReport, PrintsEveryTextWholeWithTheLongestValues)
{
    testsupport::CompetitionFixture fx;   // the standard penalty values
    fx.addCompetition(kCompetition);
    addHandicapClassOne();
    ASSERT_EQ(kCompetition.size(), 55);
    ASSERT_EQ(kFirstName.size(), 30);
    ASSERT_EQ(kSurname.size(), 30);
    ASSERT_EQ(kType.size(), 30);
    ASSERT_EQ(kPerson.size(), 50);
    ASSERT_EQ(kDescription.size(), 100);
    checkEveryReport();
}

// The longest name typed in capitals, as many organisers enter them: every
// name column holds the lines it takes, every label beside its name keeps it
// whole.
TEST(EveryReport, NamesInCapitalsPrintWhole)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    addHandicapClassOne();
    const QString firstName = kFirstName, surname = kSurname;
    kFirstName = firstName.toUpper();
    kSurname = surname.toUpper();
    kName = kSurname + ' ' + kFirstName;
    checkEveryReport();
    kFirstName = firstName;
    kSurname = surname;
    kName = kSurname + ' ' + kFirstName;
}

// The timing sheets of the pentathlon, on which the judges write beside the
// club, print a club of eight of the widest letters whole and apart from the
// next column.
TEST(EveryReport, TimingSheetsPrintAClubOfWideLettersWhole)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    for (const PentSheet sheet : {PentSheet::Swim, PentSheet::Punkt, PentSheet::Run})
        expectWideClubWhole(overLongRows([&](MemRecordset& r) { return rptJudgingPent(sheet, r, kCompetition); }));
}

// So do the pentathlon result lists.
TEST(EveryReport, PentathlonListsPrintAClubOfWideLettersWhole)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    PentReportLabels pent;
    pent.competition = kCompetition;
    pent.preliminary = true;
    pent.trophy = QStringLiteral("The Wickstrom-Hoffmann Trophy 2026");
    for (const PentDiscipline d : {PentDiscipline::Swim, PentDiscipline::Punkt, PentDiscipline::Run})
        expectWideClubWhole(overLongRows([&](MemRecordset& r) { return rptResPentDiscipline(d, r, pent); }));
    expectWideClubWhole(overLongRows([&](MemRecordset& r) { return rptResPentFinal(r, pent); }));
    expectWideClubWhole(overLongRows([&](MemRecordset& r) { return rptResPentFinalTeam(r, pent); }));
    expectWideClubWhole(overLongRows([&](MemRecordset& r) { return rptResPentLand(r, pent); }));
}

// The final and navigation result lists print a club of eight of the
// widest letters whole, apart from the penalty columns beside it.
TEST(EveryReport, ResultListsPrintAClubOfWideLettersWhole)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    const FinalReportValues fin = finalListOf(3);
    NavigationReportValues nav;
    nav.competitionName = kCompetition;
    nav.routeName = kRoute;
    nav.testNames = {kRoute, kRoute, kRoute};
    // The list of one test as the window lays it out.
    const FinalReportValues one = finalListOf(1);
    const Report reports[] = {boundLong(rptResFinal(fin)), boundLong(rptResFinal(one)), boundLong(rptResFinalTeam(fin)),
                              boundLong(rptResNavTest(nav)), boundLong(rptResNavAll(nav)),
                              boundLong(rptResNavigationTeam(nav))};
    for (const Report& rpt : reports)
        expectWideClubWhole(rpt);
}

// The final lists of one test print each figure right-aligned where the
// three-test lists print their last figure of its group: at the group's
// right end, never at its left, and the group's heading, which heads that
// one column, ends where its figures end.
TEST(EveryReport, OneTestFinalListsEndTheirFiguresWhereTheThreeTestListsDo)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    const FinalReportValues three = finalListOf(3);
    const FinalReportValues one = finalListOf(1);
    // Where a field's printed text ends on the first page (-1 when it prints none).
    const auto rightEnd = [](const ReportLayout& pages, const QString& field) {
        for (const PlacedControl& pc : pages.pages.value(0).items)
            if (pc.control.dataField == field && pc.control.visible && !pc.text.trimmed().isEmpty())
                return pc.rect.right();
        return -1.0;
    };
    struct Case {
        const char* list;
        Report (*build)(const FinalReportValues&);
        const char* oneTestField;
        const char* threeTestField;
    };
    const Case cases[] = {
        {"final", rptResFinal, "PenPlanT1", "PenPlanT3"},
        {"final", rptResFinal, "StarPlan1", "StarPlan3"},
        {"final", rptResFinal, "PenFlightT1", "PenFlightT3"},
        {"final", rptResFinal, "PenObsT1", "PenObsT3"},
        {"final", rptResFinal, "StarObs1", "StarObs3"},
        {"final", rptResFinal, "PenLanding", "PenLanding"},
        {"final", rptResFinal, "PenTot", "PenTot"},
        {"team", rptResFinalTeam, "PenFlightT1", "PenFlightT3"},
        {"team", rptResFinalTeam, "PenLanding", "PenLanding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.oneTestField);
        const ReportLayout onePages = boundLong(c.build(one)).layout();
        const ReportLayout threePages = boundLong(c.build(three)).layout();
        const double expected = rightEnd(threePages, QLatin1String(c.threeTestField));
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(rightEnd(onePages, QLatin1String(c.oneTestField)), expected, 1.0);
    }
    for (const Report& rpt : {boundLong(rptResFinal(one)), boundLong(rptResFinalTeam(one))}) {
        const QList<HeadingOffColumn> off = headingsOffTheirColumns(rpt);
        EXPECT_TRUE(off.isEmpty()) << describeHeadingsOffTheirColumns(off).toStdString();
    }
    // The columns of tests a one-test list does not hold print nothing.
    const ReportLayout onePages = boundLong(rptResFinal(one)).layout();
    for (const char* field : {"PenPlanT2", "PenPlanT3", "PenFlightT3", "StarObs2"})
        EXPECT_EQ(rightEnd(onePages, QLatin1String(field)), -1.0) << field;
}

// A name of 40 characters takes two lines of the final lists in the size of
// the columns beside it: no name of the list prints smaller, and none runs
// on toward the club.
TEST(EveryReport, FinalListsPrintANameOfTwoLinesInTheListSize)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition(kCompetition);
    const QString name = QStringLiteral("Wickstrom-Hoffmann Annabella Maximiliana");
    ASSERT_EQ(name.size(), 40);
    FinalReportValues one;
    one.competitionName = kCompetition;
    one.testNames = {kRoute};
    one.testNumbers = {1};
    PentReportLabels pent;
    pent.competition = kCompetition;
    const Report reports[] = {boundLong(rptResFinal(one)),
                              overLongRows([&](MemRecordset& r) { return rptResPentFinal(r, pent); })};
    for (Report rpt : reports) {
        SCOPED_TRACE(rpt.name.toStdString());
        ASSERT_TRUE(setEveryRow(rpt, QStringLiteral("Competitor"), name));
        const ReportLayout pages = rpt.layout();
        const QList<ClippedText> cut = clippedTexts(rpt.name, pages);
        EXPECT_TRUE(cut.isEmpty()) << describeClippedTexts(cut).toStdString();
        double nameSize = 0, clubSize = 0;
        for (const PlacedControl& pc : pages.pages[0].items) {
            if (pc.control.dataField == QLatin1String("Competitor"))
                nameSize = pc.control.font.pointSizeF();
            if (pc.control.dataField == QLatin1String("Country"))
                clubSize = pc.control.font.pointSizeF();
        }
        EXPECT_GT(nameSize, 0);
        EXPECT_EQ(nameSize, clubSize);
        const QList<TouchingTexts> close = valuesTooClose(rpt.name, pages);
        EXPECT_TRUE(close.isEmpty()) << describeTouchingTexts(close).toStdString();
    }
}
