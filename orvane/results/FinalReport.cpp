#include "results/FinalReport.h"

#include "common/VbNumber.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "results/NavigationPenalties.h"
#include "results/ResultReportParts.h"

#include <algorithm>
#include <iterator>

#include <tuple>

namespace orvane {

namespace {


QFont font(double size = 8, bool bold = false)
{
    return reportFont(QStringLiteral("Arial"), size, bold);
}

// The club column, wider than designed for eight of the widest letters and
// a little further left, so that they stand two blanks clear of the first
// test's planning figure.
constexpr int kClubLeft = 2650;
constexpr int kClubWidth = 1100;

// The line under the heading that names the route of each test whose
// number heads a column, and the one test of a list of one: two tests may
// fly one route.
void addTestsLine(ReportSection& head, const FinalReportValues& v, int top, int width)
{
    ReportControl& c = head.addLabel(QStringLiteral("lblTests"), 0, top, width, 240,
                                     testsLine(v.testNumbers, v.testNames), font());
    c.minPointSize = 6;   // three long route names print smaller
    c.visible = !v.testNumbers.isEmpty();
}

} // namespace

Report rptResFinal(const FinalReportValues& v)
{
    // The column heads stand a line lower than designed, under the line that
    // names each test's route.
    constexpr int down = 270;
    Report rpt = resultReport(QStringLiteral("rptResFinal"), QStringLiteral("Final results"), 2310 + down, 315, 900,
                              10650);

    ReportSection& head = rpt.pageHeader();
    addCentredLabel(head, QStringLiteral("lblCompetition"), 0, 9085, 345, v.competitionName, 14, true);
    addPageNumbers(head, 10495);
    // A route or crew that is not the master's marks the list on the
    // preliminary mark's line.
    const QString mark = v.routeLacks.isEmpty() ? kPreliminaryLabel
                         : v.preliminary        ? kPreliminaryLabel + QStringLiteral(". ") + v.routeLacks
                                                : v.routeLacks;
    ReportControl& preliminary = addCentredLabel(head, QStringLiteral("lblPreliminary"), 340, 9085, 240, mark, 9, true);
    preliminary.visible = v.preliminary || !v.routeLacks.isEmpty();
    preliminary.minPointSize = 6;
    // Routes and crews that differ from the master's may take two lines.
    preliminary.wordWrap = true;
    QString heading = QStringLiteral("Final results");
    if (v.list == FinalList::Debutant)
        heading = QStringLiteral("Final results Deb ");
    else if (v.list == FinalList::Female)
        heading = QStringLiteral("Final results Female ");
    addCentredLabel(head, QStringLiteral("lblHeading"), 567, 9085, 420, heading + v.headingRoute, 16, true);

    QString eval = v.trophy;
    QString gate = QStringLiteral("Gate width: +/- ") + CStr(v.gateHalfWidth) + QStringLiteral(" NM");
    bool handicapNote = false;
    if (v.handicap && v.gateWidthDiffers && v.allClasses) {
        handicapNote = true;
        gate = QStringLiteral("Gate width: +/- ") + CStr(v.classZeroHalfWidth) + QStringLiteral(" NM (+/- ")
            + CStr(v.otherClassHalfWidth) + QStringLiteral(" NM)*");
    } else if (v.handicap) {
        eval = v.handiClass != 0 ? QStringLiteral("Handicap class ") + QString::number(v.handiClass)
                                 : QStringLiteral("No handicap");
    }
    addCentredLabel(head, QStringLiteral("lblEval"), 1134, 9085, 300, eval, 12, true);
    head.addLabel(QStringLiteral("lblHandicap"), 0, 1440, 4535, 240, v.handicap ? kHandicapLabel : QString(), font())
        .visible = handicapNote;
    head.addLabel(QStringLiteral("lblGateWidth"), 5102, 1430, 2805, 240, gate, font());
    head.addLabel(QStringLiteral("lblLandingfactor"), 8695, 1430, 1800, 240,
                  QStringLiteral("LandingFactor: ") + v.landingFactor, font());

    const QFont bold = font(8, true);
    addTestsLine(head, v, 1701, 10495);
    addHeading(head, QStringLiteral("Label1"), 0, 1940 + down, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("Label2"), 650, 1940 + down, 750, QStringLiteral(" Name"));
    head.addLabel(QStringLiteral("Label3"), kClubLeft, 1701 + down, kClubWidth, 480, QStringLiteral("Country/Club"), bold)
        .wordWrap = true;
    struct Group {
        const char* label;
        int left, width;
        const char* caption;
        const char* subs[3];
        int subLeft[3];
        int subWidth[3]; // of the values under them
    };
    const Group groups[] = {
        {"Label4", 3850, 1350, "Planning", {"Label5", "Label15", "Label6"}, {3850, 4300, 4750}, {350, 350, 350}},
        {"Label7", 5250, 1800, "Flight", {"Label8", "Label16", "Label9"}, {5250, 5850, 6450}, {495, 500, 500}},
        {"Label10", 7100, 1800, "Observation", {"Label11", "Label17", "Label12"}, {7100, 7700, 8300}, {500, 500, 500}},
    };
    const QStringList heads = testColumnHeads(v.testNumbers);
    // A list of one test prints each group's one figure at the group's right
    // end (see the detail below): the group's heading heads that column and
    // ends where its figures end, as every heading over right-aligned values.
    const bool oneTest = !v.landingFactorOne && !v.allThree;
    for (const Group& g : groups) {
        const int valuesEnd = g.subLeft[2] + g.subWidth[2];
        addHeading(head, QLatin1String(g.label), g.left, 1701 + down, oneTest ? valuesEnd - g.left : g.width,
                   QLatin1String(g.caption), oneTest ? Qt::AlignRight : Qt::AlignHCenter);
        head.addLine(QLatin1String(g.label) + QStringLiteral("Line"), g.left, 1950 + down, g.left + g.width,
                     1950 + down);
        for (int t = 0; t < 3; ++t) {
            // Each test's number ending where its right-aligned values end,
            // clear of the next, in one size in every group.
            const int next = t < 2 ? g.subLeft[t + 1] : g.left + g.width;
            const int width = std::min(560, next - g.subLeft[t] - 10);
            const int right = g.subLeft[t] + g.subWidth[t];
            ReportControl& sub = head.addLabel(QLatin1String(g.subs[t]), right - width, 1970 + down, width, 240,
                                               heads.value(t), font(7));
            sub.alignment = Qt::AlignRight;
            sub.visible = t < 2 ? v.landingFactorOne : v.allThree;
        }
    }
    // Over their right-aligned numbers, as wide as their columns.
    const std::tuple<const char*, int, int, const char*> totals[] = {{"Label13", 8950, 600, "Lan- dings"},
                                                                     {"Label14", 9700, 700, "Total penalty"}};
    for (const auto& [name, left, width, caption] : totals) {
        ReportControl& c =
            head.addLabel(QLatin1String(name), left, 1701 + down, width, 480, QLatin1String(caption), bold);
        c.wordWrap = true;
        c.alignment = Qt::AlignRight;
    }
    head.addLine(QStringLiteral("linHeader"), 0, 2268 + down, 10345, 2268 + down);
    // A mark of a sub's list that is not the master's takes three lines of
    // its own: what stands under it moves down.
    if (!v.routeLacks.isEmpty()) {
        constexpr int more = 480;
        for (ReportControl& c : head.controls)
            if (c.top > 340)
                c.top += more;
        head.control(QStringLiteral("lblPreliminary")).height += more;
        head.height += more;
    }

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("txtPos"), 0, 450, QStringLiteral("Pos"));
    // A name of two lines prints in the size of the other columns.
    wrapName(det.addField(QStringLiteral("txtCompetitor"), 650, 0, kClubLeft - 50 - 650, 270, QStringLiteral("Competitor"),
                          QString(), font()),
             rpt, 6.5, 8, nameLines(v.notFlownMarks));
    addClubField(det, QStringLiteral("txtCountry"), kClubLeft, kClubWidth).height = 270;
    struct Column {
        const char* field;
        const char* star;
        int left, width, starLeft;
    };
    const Column columns[] = {
        {"PenPlanT1", "StarPlan1", 3850, 350, 4200},      {"PenPlanT2", "StarPlan2", 4300, 350, 4650},
        {"PenPlanT3", "StarPlan3", 4750, 350, 5100},      {"PenFlightT1", "StarFlight1", 5250, 495, 5750},
        {"PenFlightT2", "StarFlight2", 5850, 500, 6350},  {"PenFlightT3", "StarFlight3", 6450, 500, 6950},
        {"PenObsT1", "StarObs1", 7100, 500, 7600},        {"PenObsT2", "StarObs2", 7700, 500, 8200},
        {"PenObsT3", "StarObs3", 8300, 500, 8800},        {"PenLanding", "StarLand", 8950, 600, 9550},
        {"PenTot", "StarTot", 9700, 700, 10400},
    };
    // A list of one test prints each group's one figure right-aligned at the
    // group's right end, where the three-test list prints its last figure;
    // the columns of the tests it does not hold stay empty.
    for (int i = 0; i < int(std::size(columns)); ++i) {
        const Column& c = columns[i];
        const int test = i < 9 ? i % 3 : -1;   // 0 to 2 in a group, -1 for landing and total
        int left = c.left, width = c.width, starLeft = c.starLeft;
        if (oneTest && test == 0) {
            const Column& last = columns[i + 2];
            width = last.left + last.width - c.left;
            starLeft = last.starLeft;
        }
        const bool shown = test <= 0 || (test == 1 ? v.landingFactorOne : v.allThree);
        addNumberField(det, QStringLiteral("txt") + QLatin1String(c.field), left, width, QLatin1String(c.field))
            .visible = shown;
        det.addField(QStringLiteral("txt") + QLatin1String(c.star), starLeft, 0, 100, 270, QLatin1String(c.star),
                     QString(), font())
            .visible = shown;
    }

    ReportSection& foot = rpt.pageFooter();
    foot.height = 2010;
    const bool leftBlock = v.hasJury || v.hasDirector;
    foot.addLine(QStringLiteral("linJury"), 567, 567, 567 + 3390, 567).visible = leftBlock;
    QString leftName;
    if (v.hasJury)
        leftName = v.jury;
    if (v.hasDirector)
        leftName = v.director;
    // A signature's name takes the width of its line and prints smaller
    // where long (a name of 50 characters).
    foot.addLabel(QStringLiteral("lblDirector"), 567, 600, 3390, 240, leftName, font()).minPointSize = 6.5;
    foot.addLabel(QStringLiteral("lblJury1"), 1134, 894, 2265, 240, QStringLiteral("Chairman of Jury"), font()).visible =
        v.hasJury;
    foot.addLabel(QStringLiteral("lblDirector1"), 1134, 894, 2265, 240, QStringLiteral("Championship director"), font())
        .visible = v.hasDirector;
    foot.addLine(QStringLiteral("linJudge"), 6236, 567, 6236 + 3390, 567).visible = v.hasJudge;
    foot.addLabel(QStringLiteral("lblJudge"), 6236, 600, 3390, 240, v.hasJudge ? v.judge : QString(), font())
        .minPointSize = 6.5;
    foot.addLabel(QStringLiteral("lblJudge1"), 6803, 894, 2265, 240, QStringLiteral("Chief judge"), font()).visible =
        v.hasJudge;
    foot.addLine(QStringLiteral("linFooter"), 0, 1701, 10495, 1701);
    foot.addLabel(QStringLiteral("lblApplication"), 0, 1730, 7935, 240, reportFooterText(), font());
    foot.addLabel(QStringLiteral("lblDate"), 8205, 1730, 2290, 240, QStringLiteral("%d at %t"), font()).alignment =
        Qt::AlignRight;
    return rpt;
}

Report rptResFinalTeam(const FinalReportValues& v)
{
    Report rpt = resultReport(QStringLiteral("rptResFinalTeam"), QStringLiteral("Final Team Results"), 2880, 330);
    // A team (its separator row, members and total) is never split by a page.
    rpt.groupStartsWhereEmpty = QStringLiteral("Competitor");
    ReportSection& head = rpt.pageHeader();
    addCentredLabel(head, QStringLiteral("lblCompetition"), 0, 8504, 345, v.competitionName, 14, true);
    addPageNumbers(head, 10043);
    addCentredLabel(head, QStringLiteral("lblHeading"), 567, 8504, 450, QStringLiteral("Final Team Results"), 16, true);
    addCentredLabel(head, QStringLiteral("lblEval"), 1134, 8505, 300, v.trophy, 12, true);
    head.addLabel(QStringLiteral("lblGateWidth"), 4200, 1900, 2100, 240,
                  QStringLiteral("Gate width: +/-") + CStr(v.gateHalfWidth) + QStringLiteral(" NM"), font());
    head.addLabel(QStringLiteral("lblLandingfactor"), 6400, 1900, 2200, 240,
                  QStringLiteral("LandingFactor: ") + v.landingFactor, font());
    // A list of one test prints its navigation figure at the group's right
    // end, under the end of the heading that heads it.
    const bool oneTest = !v.landingFactorOne && !v.allThree;
    constexpr int kNavigationEnd = 5820 + 800;
    addHeading(head, QStringLiteral("Label9"), 3969, 2250, oneTest ? kNavigationEnd - 3969 : 2670,
               QStringLiteral("Navigation"), oneTest ? Qt::AlignRight : Qt::AlignHCenter);
    head.addLine(QStringLiteral("Line1"), 3969, 2500, 3969 + 2670, 2500);
    const int top = 2550;
    addHeading(head, QStringLiteral("Label1"), 0, top, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("Label2"), 650, top, 2100, QStringLiteral(" Name"));
    addHeading(head, QStringLiteral("Label3"), 2835, top, 1100, QStringLiteral("Country/Club"));
    addTestsLine(head, v, 1530, 10005);
    const QStringList heads = testColumnHeads(v.testNumbers);
    const std::tuple<const char*, int, bool> tests[] = {
        {"Label4", 3969, v.landingFactorOne}, {"Label5", 4895, v.landingFactorOne}, {"Label8", 5820, v.allThree}};
    for (int t = 0; t < 3; ++t) {
        const auto& [name, left, shown] = tests[t];
        // Over its right-aligned numbers.
        addHeading(head, QLatin1String(name), left, top, 800, heads.value(t), Qt::AlignRight).visible = shown;
    }
    // Over their right-aligned numbers, as wide as their columns.
    addHeading(head, QStringLiteral("Label6"), 6845, top, 900, QStringLiteral("Landing"), Qt::AlignRight);
    // The two penalty headings reach left of their columns, whole in the
    // size of their row.
    addHeading(head, QStringLiteral("Label7"), 7880, top, 1000, QStringLiteral("Total penalty"), Qt::AlignRight);
    addHeading(head, QStringLiteral("lblHeading8"), 8921, top, 1050, QStringLiteral("Team penalty"), Qt::AlignRight);
    head.addLine(QStringLiteral("Line2"), 0, 2830, 10005, 2830);

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("Text1"), 0, 450, QStringLiteral("Pos"));
    wrapName(det.addField(QStringLiteral("Text2"), 650, 0, 2100, 240, QStringLiteral("Competitor"), QString(), font()),
             rpt, 6.5, 0, nameLines(v.notFlownMarks));
    addClubField(det, QStringLiteral("Text3"), 2800, 1100);
    // One test's figure right-aligned where the three-test list's last one
    // ends, at the right end of the navigation group.
    addNumberField(det, QStringLiteral("Text10"), 3969, oneTest ? kNavigationEnd - 3969 : 800, QStringLiteral("PenFlightT1"));
    addNumberField(det, QStringLiteral("text4"), 4895, 800, QStringLiteral("PenFlightT2")).visible = v.landingFactorOne;
    addNumberField(det, QStringLiteral("text6"), 5820, 800, QStringLiteral("PenFlightT3")).visible = v.allThree;
    addNumberField(det, QStringLiteral("Text5"), 6845, 900, QStringLiteral("PenLanding"));
    addNumberField(det, QStringLiteral("Text8"), 7980, 900, QStringLiteral("PenTot"));
    addNumberField(det, QStringLiteral("Text9"), 9071, 900, QStringLiteral("PenTeamTot"));
    addResultFooter(rpt);
    return rpt;
}

} // namespace orvane
