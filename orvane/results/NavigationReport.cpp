/*
 * Lays out three printed navigation result lists as labels, lines and number fields at fixed
 * positions. A report function takes the prepared values, fills the page header through shared
 * title and name-column helpers, adds its own penalty columns and returns the Report without any
 * rows. The number fields carry the column names of the recordset that the caller binds
 * afterwards, so a column renamed in the row builders must be renamed here too. Text that depends
 * on the competition is settled while the report is built, and nothing is kept between calls.
 */
#include "common/VbNumber.h"
#include "results/NavigationReport.h"

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "results/NavigationPenalties.h"
#include "results/ResultReportParts.h"
#include "results/ResultRows.h"

namespace orvane {

namespace {

// The club column, wider than designed for eight of the widest letters.
constexpr int kClubLeft = 2700;

// The value is half the gate, hence the "+/-": a half width of 0.5 stands for a gate 1 NM wide.
QString gateLine(double halfWidth)
{
    return QStringLiteral("Gate width: +/-") + CStr(halfWidth) + QStringLiteral(" NM");
}

// Competition name, page numbers, preliminary line, heading and trophy line.
void addTitles(Report& rpt, const NavigationReportValues& v, const QString& heading)
{
    // The titles go into the page header, so they stand at the top of the list's pages and not
    // among its rows.
    ReportSection& head = rpt.pageHeader();
    addCentredLabel(head, QStringLiteral("lblCompetition"), 0, 8504, 345, v.competitionName, 14, true);
    addPageNumbers(head, 10043);
    // The label is added in either case and only its visibility follows the flag, so the control
    // exists under its name for final results as well.
    addCentredLabel(head, QStringLiteral("lblPreliminary"), 320, 8500, 240, kPreliminaryLabel, 9, true).visible =
        v.preliminary;
    addCentredLabel(head, QStringLiteral("lblHeading"), 567, 8504, 450, heading, 16, true);
    addCentredLabel(head, QStringLiteral("lblEval"), 1134, 8505, 300, v.trophy, 12, true);
}

// "<title>, Route <name>, test <n>"; without a route only the title.
QString testHeading(const QString& title, const NavigationReportValues& v)
{
    // With route "A" and test 2 the heading ends in ", Route A, test 2"; with route "A" and number
    // 0 the test part is dropped and it ends in ", Route A".
    if (v.routeName.isEmpty() && v.navTestNr <= 0)
        return title;
    return title + QStringLiteral(", Route ") + v.routeName
        + (v.navTestNr > 0 ? QStringLiteral(", test %1").arg(v.navTestNr) : QString());
}

// Adds place, name and club, the part common to the three reports. The caller passes only the
// height of the headings, because reports with group captions need them lower; the row fields
// below stay at the same positions.
void addNameColumns(Report& rpt, int headingTop, bool notFlownMarks)
{
    ReportSection& head = rpt.pageHeader();
    addHeading(head, QStringLiteral("Label1"), 0, headingTop, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("Label2"), 650, headingTop, 750, QStringLiteral(" Name"));
    // Two lines where one is too narrow: "Country/" over "Club".
    ReportControl& country = addHeading(head, QStringLiteral("Label3"), kClubLeft, headingTop, 900,
                                        QStringLiteral("Country/Club"));
    country.wordWrap = true;
    country.height = 480;
    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("Text1"), 0, 450, QStringLiteral("Pos"));
    // The name is 2700 - 50 - 650 = 2000 wide and ends at 2650, which leaves a gap of 50 before
    // the club. Moving kClubLeft therefore resizes the name as well.
    wrapName(det.addField(QStringLiteral("Text2"), 650, 0, kClubLeft - 50 - 650, 240, QStringLiteral("Competitor"),
                          QString(), reportFont(QStringLiteral("Arial"), 8)),
             rpt, 6.5, 0, nameLines(notFlownMarks));
    // The club field ends at 2700 + 1050 = 3750, just short of the first penalty column at 3800 in
    // the two navigation test reports. A wider field would run into the planning figures.
    addClubField(det, QStringLiteral("Text3"), kClubLeft, 1050);
}

} // namespace

Report rptResNavTest(const NavigationReportValues& v)
{
    Report rpt = resultReport(QStringLiteral("rptResNavTest"), QStringLiteral("Result of Navigation Test"), 3120, 330);
    addTitles(rpt, v, testHeading(QStringLiteral("Navigation results"), v));
    ReportSection& head = rpt.pageHeader();
    // Starts with the single gate width; the handicap branch below replaces it only when two
    // widths have to be shown.
    QString gate = gateLine(v.gateHalfWidth);
    QString eval;
    bool handicapNote = false;
    if (v.handicap) {
        // Both widths are printed only when classes with different gates share one list. With 0.5
        // and 0.7 the line shows +/-0.5 / +/-0.7 NM, the class zero width first, and the class
        // caption stays empty since no single class applies.
        if (v.gateWidthDiffers && v.allClasses) {
            handicapNote = true;
            gate = QStringLiteral("Gate width: +/-") + CStr(v.classZeroHalfWidth) + QStringLiteral(" / +/-")
                + CStr(v.otherClassHalfWidth) + QStringLiteral(" NM");
        } else {
            eval = v.handiClass != 0 ? QStringLiteral("Handicap class ") + QString::number(v.handiClass)
                                     : QStringLiteral("No handicap");
        }
    }
    head.addLabel(QStringLiteral("lblGateWidth"), 5102, 1970, 3402, 240, gate, reportFont(QStringLiteral("Arial"), 8));
    head.addLabel(QStringLiteral("lblEvalClass"), 0, 1970, 4000, 240, eval, reportFont(QStringLiteral("Arial"), 8));
    // The text is set whenever handicap scoring is on, but it shows only beside the two gate
    // widths.
    head.addLabel(QStringLiteral("lblHandicap"), 0, 1700, 4535, 240, v.handicap ? kHandicapLabel : QString(),
                  reportFont(QStringLiteral("Arial"), 8))
        .visible = handicapNote;
    addNameColumns(rpt, 2537, v.notFlownMarks);
    // "Flight" spans 4500 to 5900, over Timing and Other; "Special Observations" spans 5900 to
    // 8000, over WP, Canvas and Photo. Moving a column in the table below means moving these
    // captions and the line under them.
    addHeading(head, QStringLiteral("LabelFlight"), 4500, 2268, 1400, QStringLiteral("Flight"), Qt::AlignHCenter);
    addHeading(head, QStringLiteral("LabelSpecial"), 5900, 2268, 2100, QStringLiteral("Special Observations"),
               Qt::AlignHCenter);
    head.addLine(QStringLiteral("Line1"), 4500, 2520, 8000, 2520);
    struct Column {
        const char* heading;
        const char* field;
        int left, width;
        int headingWidth = 0;   // a heading that reaches left of its column
    };
    const Column columns[] = {
        {"Planning", "PenPlanning", 3800, 600, 700}, {"Timing", "PenTiming", 4500, 650},
        {"Other", "PenOtherObs", 5200, 650},    {"WP", "PenObsWP", 5900, 650},
        {"Canvas", "PenObsCanv", 6600, 650},    {"Photo", "PenObsPhoto", 7300, 500},
        {"Total penalty", "PenTot", 8600, 795},
    };
    int n = 0;
    for (const Column& c : columns) {
        const bool photo = QLatin1String(c.field) == QLatin1String("PenObsPhoto");
        // Without photos the column grows from 500 to 630 and ends at 7930, still inside the group
        // line that ends at 8000.
        const int width = photo && v.withoutPhotos ? 630 : c.width;
        // Each heading stands over its numbers as they stand: right-aligned
        // in the column's own width, apart from its neighbour.
        const int headingWidth = std::max(width, c.headingWidth);
        // A wide heading grows to the left so that its right edge stays on the numbers: Planning
        // starts at 3800 + 600 - 700 = 3700 and ends at 4400, as its field does.
        ReportControl& heading = addHeading(head, QStringLiteral("LabelCol%1").arg(++n), c.left + width - headingWidth,
                                            2537, headingWidth, QLatin1String(c.heading), Qt::AlignRight);
        heading.wordWrap = true;  // "Total penalty" takes two lines
        heading.height = 480;
        addNumberField(rpt.detail(), photo ? QStringLiteral("Text8") : QStringLiteral("txt") + QLatin1String(c.field),
                       c.left, width, QLatin1String(c.field));
    }
    head.addLine(QStringLiteral("Line2"), 0, 3070, 10005, 3070);
    addResultFooter(rpt);
    return rpt;
}

Report rptResNavAll(const NavigationReportValues& v)
{
    Report rpt = resultReport(QStringLiteral("rptResNavAll"), QStringLiteral("Result of Navigation Test"), 3120, 330);
    addTitles(rpt, v, QStringLiteral("Navigation results"));
    ReportSection& head = rpt.pageHeader();
    head.addLabel(QStringLiteral("lblGateWidth"), 5102, 1970, 3402, 240, gateLine(v.gateHalfWidth),
                  reportFont(QStringLiteral("Arial"), 8));
    addNameColumns(rpt, 2507, v.notFlownMarks);
    // Two tests may fly one route: the columns are headed by the tests'
    // numbers under a line naming each test's route.
    const bool numbered = !v.testNumbers.isEmpty();
    // Numbers take precedence over names as column heads; the names then appear only in the line
    // added below.
    const QStringList heads = numbered ? testColumnHeads(v.testNumbers) : v.testNames;
    if (numbered) {
        ReportControl& tests = head.addLabel(QStringLiteral("lblTests"), 0, 1620, 10005, 240,
                                             testsLine(v.testNumbers, v.testNames), reportFont(QStringLiteral("Arial"), 8));
        tests.minPointSize = 6;
    }
    addHeading(head, QStringLiteral("Label4"), 5400, 2268, 3000, QStringLiteral("Flight"), Qt::AlignHCenter);
    head.addLine(QStringLiteral("Line1"), 5400, 2537, 8400, 2537);
    addHeading(head, QStringLiteral("Label12"), 3800, 2537, 1400, QStringLiteral("Planning"));
    addHeading(head, QStringLiteral("Label6"), 5380, 2537, 1415, QStringLiteral("Timing"));
    addHeading(head, QStringLiteral("Label5"), 7000, 2537, 1400, QStringLiteral("Other"));
    // This heading starts higher than its neighbours: two lines from 2268 end at 2748, above the
    // row of test heads at 2800.
    ReportControl& total = addHeading(head, QStringLiteral("Label11"), 8600, 2268, 795, QStringLiteral("Total penalty"));
    total.wordWrap = true;
    total.height = 480;
    // One kind of penalty over three tests. The arrays run in parallel, so index 0 to 2 is the
    // test in each of them.
    struct Group {
        const char* labels[3];
        const char* fields[3];
        int lefts[3];
        int widths[3];
        const char* boxes[3];
    };
    const Group groups[] = {
        {{"Label8", "Label15", "Label7"}, {"PenPlanT1", "PenPlanT2", "PenPlanT3"}, {3800, 4300, 4800}, {400, 400, 400},
         {"Text10", "Text12", "Text13"}},
        {{"Label9", "Label16", "Label10"}, {"PenFlightT1", "PenFlightT2", "PenFlightT3"}, {5380, 5890, 6400},
         {495, 500, 500}, {"Text4", "Text8", "Text11"}},
        {{"Label13", "Label17", "Label14"}, {"PenOtherObsT1", "PenOtherObsT2", "PenOtherObsT3"}, {7000, 7500, 8000},
         {400, 400, 400}, {"Text5", "Text6", "Text7"}},
    };
    for (const Group& g : groups)
        for (int t = 0; t < 3; ++t) {
            // QStringList::value gives an empty string past the end, so with two tests the third
            // head stays blank instead of failing. The heads are 495 wide and the columns at least
            // 500 apart, so neighbours do not overlap.
            testNameOverColumn(head.addLabel(QLatin1String(g.labels[t]), g.lefts[t], 2800, 495, 240,
                                             heads.value(t), reportFont(QStringLiteral("Arial"), 7)));
            addNumberField(rpt.detail(), QLatin1String(g.boxes[t]), g.lefts[t], g.widths[t], QLatin1String(g.fields[t]));
        }
    addNumberField(rpt.detail(), QStringLiteral("Text9"), 8600, 600, QStringLiteral("PenTot"));
    head.addLine(QStringLiteral("Line2"), 0, 3070, 10005, 3070);
    addResultFooter(rpt);
    return rpt;
}

Report rptResNavigationTeam(const NavigationReportValues& v)
{
    Report rpt = resultReport(QStringLiteral("rptResNavigationTeam"),
                              QStringLiteral("Team Result of Navigation and Observation  "), 2895, 315);
    // Two tests on one route: their pages differ by the test's number.
    addTitles(rpt, v, testHeading(QStringLiteral("Navigation Team Results"), v));
    // A team (its separator row, members and total) is never split by a page.
    rpt.groupStartsWhereEmpty = QStringLiteral("Competitor");
    ReportSection& head = rpt.pageHeader();
    head.addLabel(QStringLiteral("lblGateWidth"), 5102, 1970, 1995, 240, gateLine(v.gateHalfWidth),
                  reportFont(QStringLiteral("Arial"), 8));
    // There are no group captions here, so the name headings stand on the same line as the penalty
    // headings.
    addNameColumns(rpt, 2268, v.notFlownMarks);
    struct Column {
        const char* label;
        const char* heading;
        const char* box;
        const char* field;
        int left, width;
    };
    // The first four fields are member columns named by buildNavigationTeams; PenTeamTot is the
    // team's own sum. Headings are 1100 wide and the closest columns 1133 apart, so a column can
    // hardly move without touching its neighbour.
    const Column columns[] = {
        {"Label4", "Planning", "Text10", "PenPlanning", 3969, 510},
        {"Label5", "Flight", "Text4", "PenFlight", 5102, 510},
        {"Label6", "Special Observations", "Text5", "PenObs", 6236, 510},
        {"Label7", "Total penalty", "Text8", "PenTot", 7937, 510},
        {"lblHeading8", "Team penalty", "Text9", "PenTeamTot", 9071, 600},
    };
    for (const Column& c : columns) {
        ReportControl& heading = addHeading(head, QLatin1String(c.label), c.left, 2268, 1100, QLatin1String(c.heading));
        heading.wordWrap = true;  // "Special Observations" takes two lines
        heading.height = 480;
        addNumberField(rpt.detail(), QLatin1String(c.box), c.left, c.width, QLatin1String(c.field));
    }
    head.addLine(QStringLiteral("Line3"), 0, 2835, 10005, 2835);
    addResultFooter(rpt);
    return rpt;
}

} // namespace orvane
