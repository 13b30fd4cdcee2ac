/*
 * Turns the stored target answers of the competitors into result rows and printable reports, for
 * one kind of target in one test or summed over up to three tests. readObservationRows gives one
 * ordered list over the tests, with charged rows in place of stored ones for crews who have no
 * track. buildTargetRows and buildObservationSummary pick their tests out of that list and leave
 * Pos empty, so DataSort has to rank a target set before rptTargetReport prints it. The layout
 * also depends on the target counts gathered while the rows were built. The three kinds share this
 * code and differ in their TargetReportKind entry.
 */
#include "results/ObservationResults.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "results/ResultReportParts.h"

#include <algorithm>
#include <map>
#include <set>

namespace orvane {

namespace {

using T = MemRecordset::FieldType;

// The parameters follow the member order of TargetReportKind. Several neighbours have the same
// type (the three counts, the last two flags, the four report texts), so the compiler does not
// notice two swapped arguments.
TargetReportKind makeKind(const char* target, const char* prefix, int fields, int columns, int countryWidth,
                          bool zero, bool (*differs)(int), bool exclude, bool tp, const char* report,
                          const char* caption, const char* heading, const char* over, int left, int width)
{
    TargetReportKind k;
    k.target = QString::fromLatin1(target);
    k.prefix = QString::fromLatin1(prefix);
    k.fields = fields;
    k.columns = columns;
    k.countryWidth = countryWidth;
    k.otherAnswerZero = zero;
    k.differs = differs;
    k.excludesNoPhotoClasses = exclude;
    k.turningPointHeadings = tp;
    k.reportName = QString::fromLatin1(report);
    k.caption = QString::fromLatin1(caption);
    k.heading = QString::fromLatin1(heading);
    k.columnsCaption = QString::fromLatin1(over);
    k.leftMargin = left;
    k.reportWidth = width;
    return k;
}

// A Null and an empty string both mean that no answer was given; the Null test comes first.
bool answered(const QVariant& observation) { return !IsNull(observation) && !observation.toString().isEmpty(); }

// The comparison is exact and case-sensitive: "c" counts, "C" or "cn" does not.
bool countedAnswer(const QString& a)
{
    return a == QLatin1String("c") || a == QLatin1String("n") || a == QLatin1String("i");
}

// The penalty of one row at class 0, as the observation rule gives it.
int16_t rowPenalty(const ObservationRow& r, const PenaltyTable& table)
{
    TargetObservation t;
    t.target = r.target;
    // buildTargetRows has already held the number between 1 and the kind's column count, 15 at
    // most, so the narrowing to 16 bits loses nothing.
    t.targetNr = int16_t(r.targetNr);
    t.observation = r.observation.toString();
    return targetRowPenalty(t, table, 0);
}

QFont small() { return reportFont(QStringLiteral("Arial"), 8); }

// "Route Equator, test 1" (the route alone where no test is given).
QString routeOfTest(const QString& routeName, int navTestNr)
{
    return QStringLiteral("Route ") + (navTestNr > 0 ? routeTestName(routeName, navTestNr) : routeName);
}

} // namespace

// The entry is built on the first call and the same object is returned afterwards, so the
// reference stays valid. This kind sets otherAnswerZero: an answer other than "c", "n" or "i"
// still goes through the penalty rule and fills its cell.
const TargetReportKind& waypointTargets()
{
    static const TargetReportKind k =
        makeKind("w", "PenWP", 9, 9, 10, true, DiffersTpCanvas, false, true, "rptResObsWpSummary",
                 "Result Waypoint Observations Summary", "Penalties waypoint target observation, ", "Waypoint target",
                 1500, 10050);
    return k;
}

// Fifteen columns need a wider sheet. The margin of 800 and the width of 10750 end at the same
// right edge as the 1500 and 10050 of the other two kinds, since both pairs add up to 11550.
const TargetReportKind& canvasTargets()
{
    static const TargetReportKind k =
        makeKind("c", "PenCanv", 15, 15, 12, false, DiffersEnroute, false, false, "rptResObsCanvasSummary",
                 "Result Canvas Observations Summary", "Penalties canvas target observation, ", "Canvas target", 800,
                 10750);
    return k;
}

// The result set has 20 target fields but the report has 10 columns. buildTargetRows checks target
// numbers against the columns, so PenPh11 to PenPh20 exist and stay empty. They still count in the
// position of the total field.
const TargetReportKind& photoTargets()
{
    static const TargetReportKind k =
        makeKind("p", "PenPh", 20, 10, 12, false, DiffersEnroute, true, false, "rptResObsPhotoSummary",
                 "Result Photo Observations Summary", "Penalties photo target observation, ", "Photo target", 1500,
                 10050);
    return k;
}

std::vector<ObservationRow> readObservationRows(Database& db, const PenaltyTable& table)
{
    Statement st(db, QStringLiteral(
                         "SELECT Competitor.CompNr, Competitor.FirstName, Competitor.Surname, Competitor.Country, "
                         "Observations.NavTestNr, Observations.Target, Observations.TargetNr, Observations.Observation "
                         "FROM Competitor INNER JOIN Observations ON Competitor.CompNr = Observations.CompNr "
                         "WHERE Competitor.InComp = ? "
                         "ORDER BY Observations.NavTestNr, Competitor.CompNr, Observations.Target, Observations.TargetNr"));
    // InComp holds -1 for a competitor in competition, so comparing with 1 would find nobody.
    st.bind({-1});
    std::vector<ObservationRow> rows;
    while (st.step()) {
        ObservationRow r;
        r.compNr = int(st.columnInt64(0));
        // The query names FirstName before Surname, so column 2 comes before column 1 to give the
        // surname first.
        r.competitor = st.value(2).toString() + QLatin1Char(' ') + st.value(1).toString();
        r.country = st.value(3);
        r.navTestNr = int(st.columnInt64(4));
        r.target = st.value(5).toString();
        r.targetNr = int(st.columnInt64(6));
        r.observation = st.value(7);
        rows.push_back(std::move(r));
    }

    // The crews of each start list who have no track in the test: the rows
    // they are charged with take the place of their stored ones.
    std::vector<ObservationRow> crews;
    // The table name is quoted because ORDER is a keyword of SQL.
    Statement order(db, QStringLiteral("SELECT \"Order\".NavTestNr, Competitor.CompNr, Competitor.FirstName, "
                                       "Competitor.Surname, Competitor.Country "
                                       "FROM Competitor INNER JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr "
                                       "WHERE Competitor.InComp = ? AND \"Order\".NavTestNr > 0 "
                                       "ORDER BY \"Order\".NavTestNr, Competitor.CompNr"));
    order.bind({-1});
    while (order.step()) {
        ObservationRow crew;
        crew.navTestNr = int(order.columnInt64(0));
        crew.compNr = int(order.columnInt64(1));
        crew.competitor = order.value(3).toString() + QLatin1Char(' ') + order.value(2).toString();
        crew.country = order.value(4);
        crews.push_back(std::move(crew));
    }
    // Remembers the crews who flew for each test, so crewsWhoFlew runs once per test and not once
    // per crew. With 3 tests of 40 crews that is 3 calls instead of 120.
    std::map<int, std::set<int>> flownIn;
    std::set<std::pair<int, int>> notFlown;
    std::vector<ObservationRow> charged;
    for (const ObservationRow& crew : crews) {
        auto flown = flownIn.find(crew.navTestNr);
        if (flown == flownIn.end())
            flown = flownIn.emplace(crew.navTestNr, crewsWhoFlew(db, crew.navTestNr)).first;
        // The insert does two things: it records the pair for the removal below, and it tells
        // whether the pair was there already. A crew found twice on a start list is thus charged
        // once. Crews who flew are caught by the first condition and do not enter notFlown.
        if (flown->second.count(crew.compNr) || !notFlown.insert({crew.navTestNr, crew.compNr}).second)
            continue;
        for (const TargetObservation& t : chargedObservations(db, crew.navTestNr, crew.compNr, false, table).targets) {
            // The copy brings name, country, test and competitor number; only the target part and
            // the mark are added.
            ObservationRow r = crew;
            r.target = t.target;
            r.targetNr = t.targetNr;
            r.observation = t.observation;
            r.notFlown = true;
            charged.push_back(std::move(r));
        }
    }
    // With nobody to charge, the rows are still in the order of the query and need no sorting.
    if (notFlown.empty())
        return rows;
    // The stored rows must go before the charged ones come in. Both carry the same pair of test
    // and competitor, so the other order would remove the charged rows as well.
    std::erase_if(rows, [&](const ObservationRow& r) { return notFlown.count({r.navTestNr, r.compNr}) > 0; });
    rows.insert(rows.end(), charged.begin(), charged.end());
    // Brings the appended rows back into the order of the query. Charged rows of competitor 7 in
    // test 1 move from the end of the list to between those of competitors 6 and 8.
    // buildTargetRows needs this, because it closes a result row as soon as the competitor number
    // changes.
    std::stable_sort(rows.begin(), rows.end(), [](const ObservationRow& a, const ObservationRow& b) {
        if (a.navTestNr != b.navTestNr)
            return a.navTestNr < b.navTestNr;
        if (a.compNr != b.compNr)
            return a.compNr < b.compNr;
        if (const int c = QString::compare(a.target, b.target); c != 0)
            return c < 0;
        return a.targetNr < b.targetNr;
    });
    return rows;
}

// Works in one pass: a result row stays open while the competitor number repeats and is written
// when it changes. The observations must therefore hold a competitor's rows of the test next to
// each other; scattered rows would give him several result rows.
TargetRows buildTargetRows(const TargetReportKind& kind, const std::vector<ObservationRow>& observations,
                           const TargetReportRequest& req, const PenaltyTable& table)
{
    TargetRows out;
    // The count is read through the global connection, which must be open for the turning-point
    // kind even though the observations are passed in. For the other kinds routePoints stays 0.
    if (kind.turningPointHeadings)
        out.routePoints = gcnnDatabase
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM Waypoint INNER JOIN NavTest ON Waypoint.RouteNr = "
                                                     "NavTest.RouteNr WHERE NavTest.NavTestNr = ? AND WpSortKey >= 1 AND "
                                                     "WpSortKey <= 9"),
                                      {req.navTestNr})
                              .toInt();
    MemRecordset& rs = out.rows;
    rs.AppendField(QStringLiteral("Pos"), T::Integer);
    rs.AppendField(QStringLiteral("Competitor"), T::Text, 40);
    rs.AppendField(QStringLiteral("Country"), T::Text, kind.countryWidth);
    for (int i = 1; i <= kind.fields; ++i)
        rs.AppendField(kind.prefix + QString::number(i), T::Integer);
    rs.AppendField(QStringLiteral("PenTot"), T::Integer);
    rs.AppendField(QStringLiteral("StarTot"), T::Text, 1);
    rs.AppendField(kNotFlownField, T::Integer);
    // Pos, Competitor and Country take positions 0 to 2, and the target fields follow. With 9
    // target fields the total is at 12, its star at 13 and the not flown flag at 14, which makes a
    // row of 15 cells.
    const int totalField = 3 + kind.fields;

    std::set<int> targetsMet;
    QVariantList row;
    int previous = 0;
    bool started = false;
    // The started flag keeps an empty row from being written before the first competitor. As a row
    // is written only when the next one begins, the loop needs one more call after it for the last
    // competitor.
    auto flush = [&] {
        if (started)
            rs.AddRow(row);
    };
    for (const ObservationRow& r : observations) {
        if (r.navTestNr != req.navTestNr)
            continue;
        const int cls = HandicapClassOf(r.compNr);
        // Set before the filter below, so the class of a competitor who is left out counts here
        // too.
        out.lastClass = cls;
        // Stars belong only in a list that mixes the classes; in a list of one class, or at class
        // 0, there is nothing to mark.
        const bool marks = req.classes.handicap && req.classes.allClasses && cls > 0;
        const bool star = marks && kind.differs(cls);
        // marks already implies a class above 0, so the conversion to size_t cannot wrap. A class
        // beyond the end of classNoPhoto counts as not excluded.
        const bool excluded = marks && kind.excludesNoPhotoClasses && size_t(cls) < req.classNoPhoto.size() &&
                              req.classNoPhoto[size_t(cls)];
        // Three cases: without handicap everybody is taken; over all classes everybody but the
        // excluded ones; otherwise only the chosen class. With handiClass 2, a competitor of class
        // 2 is taken and one of class 0 is not.
        const bool taken = !req.classes.handicap || (req.classes.allClasses && !excluded) ||
                           (!req.classes.allClasses && cls == req.classes.handiClass);
        if (!taken)
            continue;
        // The row is opened before the target kind is looked at. A competitor whose rows of this
        // test are all of other kinds is therefore still listed, with empty target cells and an
        // empty total.
        if (!started || r.compNr != previous) {
            flush();
            started = true;
            previous = r.compNr;
            row = QVariantList(totalField + 3);
            row[1] = r.competitor + notFlownMark(r.notFlown ? std::vector<int>{r.navTestNr} : std::vector<int>{}, true);
            row[2] = r.country;
            // DataSort hands this field to the ranking, so it is filled for those who flew as
            // well.
            row[totalField + 2] = r.notFlown ? 1 : 0;
        }
        if (r.target != kind.target)
            continue;
        const bool hasAnswer = answered(r.observation);
        if (r.targetNr < 1 || r.targetNr > kind.columns) {
            if (!hasAnswer)
                continue; // written for targets without a column; nothing to show
            throw Error(err::SubscriptOutOfRange);
        }
        // Counted before the answer is examined, so a target that nobody answered still gets its
        // column in the report.
        targetsMet.insert(r.targetNr);
        out.highestTarget = std::max(out.highestTarget, r.targetNr);
        if (!hasAnswer)
            continue;
        const QString answer = r.observation.toString();
        // For canvases and photos an unknown answer leaves the cell empty and adds nothing to the
        // total.
        if (!kind.otherAnswerZero && !countedAnswer(answer))
            continue;
        const int16_t pen = rowPenalty(r, table);
        // Target 1 belongs at position 3, the first after Country, hence the offset of 2.
        row[2 + r.targetNr] = int(pen);
        // An empty total reads as 0, so the first answer needs no case of its own: penalties of 50
        // and 30 take the cell from empty to 50 and then to 80.
        row[totalField] = int(CInt(double(row[totalField].toInt()) + pen));
        // Set only once a penalty has been entered, so a competitor without a counted answer
        // carries no star on his empty total.
        if (star)
            row[totalField + 1] = QStringLiteral("*");
    }
    flush();
    // This differs from highestTarget when numbers are left out: targets 1, 2 and 5 give 3
    // different targets and a highest of 5. targetColumnLeft needs both.
    out.differentTargets = int(targetsMet.size());
    // An empty set is returned as it is; DataSort is the one that refuses it.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return out;
}

void DataSort(MemRecordset& rows, const QString& sortText)
{
    if (rows.RecordCount() == 0)
        throw noCurrentRecordError();
    // Ranking comes before the sort by name, because the places follow from the penalties and have
    // to be in the rows before these are reordered. The not flown field is passed on only if the
    // set has one.
    RankByPenalty(rows, QStringLiteral("PenTot"), false,
                  rows.fieldIndex(kNotFlownField) >= 0 ? kNotFlownField : QString());
    // Any other text leaves the order of the ranking. Sorted by name, the places no longer run
    // upwards; PenTot as the second key orders rows with equal names.
    if (sortText == QLatin1String("Competitor")) {
        rows.Sort(QStringLiteral("Competitor, PenTot"));
        rows.MoveFirst();
    }
}

// Spreads the columns over the 5550 units that start at 3650. Targets 1, 2 and 5 give m = max(3,
// 4) = 4 and a step of 1110, so column 5 starts at 8090. Counting only the 3 different targets
// would give a step of 1387.5 and put column 5 at 9200, where the band ends. Without targets m is
// 0 and the divisor 1.
double targetColumnLeft(int i, const TargetRows& rows)
{
    const int m = std::max(rows.differentTargets, rows.highestTarget - 1);
    return 3650.0 + (i - 1) * 5550.0 / (m + 1);
}

namespace {

// The page-header labels every observation report shows: the competition,
// the heading, the evaluation caption and the two result labels.
void addObservationHeader(Report& rpt, const QString& heading, int evalTop)
{
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    // The competition label is made empty, like lblEval below; the callers find both by name and
    // fill them in.
    addTitleBesidePageNumbers(head, QStringLiteral("lblCompetition"), width, 360, QString());
    addResultLabels(head, QRect(0, evalTop + 330, 4535, 240), QRect(0, 320, width, 240), small());
    head.control(QStringLiteral("lblPreliminary")).alignment = Qt::AlignHCenter;
    addCentredLabel(head, QStringLiteral("lblHeading"), 567, width, 330, heading, 12, true);
    addCentredLabel(head, QStringLiteral("lblEval"), evalTop, width, 300, QString(), 11, true);
}

} // namespace

// The set must be built and ranked beforehand: this routine only places controls and binds them.
// rows is not const because its position is moved here and its set is bound to the report.
Report rptTargetReport(const TargetReportKind& kind, TargetRows& rows, const ObservationCaptions& c)
{
    // Room for a long name on two lines.
    Report rpt = resultReport(kind.reportName, kind.caption, 2300, 300, kind.leftMargin, kind.reportWidth);
    const int width = rpt.reportWidth;
    addObservationHeader(rpt, kind.heading + routeOfTest(c.routeName, c.navTestNr), 1000);
    ReportSection& head = rpt.pageHeader();
    head.control(QStringLiteral("lblCompetition")).caption = c.competition;
    addHeading(head, QStringLiteral("lblHeading0"), 0, 1940, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("lblHeading1"), 650, 1940, 1900, QStringLiteral(" Name"));
    addHeading(head, QStringLiteral("lblHeading2"), 2600, 1940, 1040, QStringLiteral("Country/Club"));
    addHeading(head, QStringLiteral("lblTargets"), 3650, 1700, 5550, kind.columnsCaption, Qt::AlignHCenter);
    // The total follows the report width. At 10050 it starts at 8850, clear of the ninth waypoint
    // column, which ends at 8790, and of the tenth photo column, which ends at 8531.
    const int totalLeft = width - 1200;
    // "Total" over "Penalty" over the total's numbers, clear of the last
    // target's heading.
    ReportControl& total = addHeading(head, QStringLiteral("lblTotal"), totalLeft, 1840, 550,
                                      QStringLiteral("Total Penalty"), Qt::AlignRight);
    total.wordWrap = true;
    total.height = 370;
    head.addLine(QStringLiteral("Line3"), 0, 2220, width - 50, 2220);

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("Text1"), 0, 400, QStringLiteral("Pos"));
    // The number of lines kept for a name depends on whether a row of the set carries the not
    // flown mark, which makes the name longer.
    wrapName(addTextField(det, QStringLiteral("Text2"), 650, 1900, QStringLiteral("Competitor")), rpt, 6.5, 0,
             nameLines(holdsNotFlownMark(rows.rows)));
    addTextField(det, QStringLiteral("Text3"), 2600, 1000, QStringLiteral("Country"));
    for (int i = 1; i <= kind.columns; ++i) {
        const QString field = kind.prefix + QString::number(i);
        // Turning points stand at fixed steps of 540. Their headings are made hidden and without
        // text, and are named further down once the number of route points is known. The field
        // names start at Text4 because Text1 to Text3 are place, name and country.
        if (kind.turningPointHeadings) {
            const int left = 3970 + (i - 1) * 540;
            addHeading(head, QStringLiteral("Label%1").arg(i), left, 1940, 500, QString(), Qt::AlignRight).visible =
                false;
            addNumberField(det, QStringLiteral("Text%1").arg(i + 3), left, 500, field);
        } else {
            // Columns above the highest target are made too, but hidden and parked at 3650. Their
            // computed position would lie far off the sheet: with targets 1 to 3 the step is
            // 1387.5, and column 15 would start at 23075.
            const bool shown = i <= rows.highestTarget;
            const int left = int(std::lround(targetColumnLeft(i, rows)));
            addHeading(head, QStringLiteral("Label%1").arg(i), shown ? left : 3650, 1940, 340, QString::number(i),
                       Qt::AlignRight)
                .visible = shown;
            addNumberField(det, QStringLiteral("Text%1").arg(i + 3), shown ? left : 3650, 340, field).visible = shown;
        }
    }
    addNumberField(det, QStringLiteral("txtPenTot"), totalLeft, 550, QStringLiteral("PenTot"));
    addNumberField(det, QStringLiteral("txtStarTot"), totalLeft + 560, 150, QStringLiteral("StarTot"));
    addResultFooter(rpt);

    if (kind.turningPointHeadings) {
        rows.rows.MoveFirst();
        if (rows.rows.isEOF())
            throw noCurrentRecordError();
        // The headings name the route's points by their place: the last
        // place answered is the finish point only where the route ends there.
        const int points = rows.routePoints > 0 ? rows.routePoints : rows.highestTarget;
        // A route of 6 points with 5 as the highest target gives n = 6 and the headings SP, TP1 to
        // TP4 and FP. If target 7 was met on that route, n is 7 and the seventh heading reads TP6.
        // The first place is tested first, so a single point is headed SP.
        const int n = std::min(kind.columns, std::max(rows.highestTarget, points));
        for (int i = 1; i <= n; ++i) {
            ReportControl& label = head.control(QStringLiteral("Label%1").arg(i));
            label.visible = true;
            label.caption = i == 1        ? QStringLiteral("SP")
                            : i == points ? QStringLiteral("FP")
                                          : QStringLiteral("TP") + QString::number(i - 1);
        }
    }

    bool handicapNote = false;
    if (c.classes.handicap) {
        ReportControl& eval = head.control(QStringLiteral("lblEval"));
        if (c.classes.allClasses) {
            // One text replaces the other: where the exclusion is announced, the general handicap
            // note stays off.
            if (kind.excludesNoPhotoClasses && c.lastClassWithoutPhotos)
                eval.caption = QStringLiteral("Handicap pilots without photos is excluded");
            else
                handicapNote = true;
        } else {
            eval.caption = c.classes.handiClass == 0
                               ? QStringLiteral("No handicap")
                               : QStringLiteral("Handicap class ") + QString::number(c.classes.handiClass);
        }
    }
    showResultLabels(rpt, c.preliminary, handicapNote);
    rpt.bind(rows.rows);
    return rpt;
}

// ---- Summary

std::vector<SummaryTest> summaryTests(const QList<PreparedTest>& prepared, int route1, int route2)
{
    // Route 1's test is entered first even if route 2's comes earlier among the prepared tests,
    // and this order decides which column group of the summary a test fills. Tests that are not
    // prepared add nothing, so the result can be empty.
    std::vector<SummaryTest> tests;
    auto add = [&](const PreparedTest& t) { tests.push_back({t.navTestNr, t.routeName}); };
    if (route1 < 0) {
        for (int i = 0; i < 3 && i < prepared.size(); ++i)
            add(prepared[i]);
        return tests;
    }
    for (const PreparedTest& t : prepared)
        if (t.navTestNr == route1)
            add(t);
    if (route2 > 0)
        for (const PreparedTest& t : prepared)
            if (t.navTestNr == route2)
                add(t);
    return tests;
}

// The first test fixes the competitors and their rows, and the later tests are checked against it.
// The rows go into the set only after the last test has passed, so a refusal leaves rs with its
// fields but no rows. An empty list of tests gives an empty set and true.
bool buildObservationSummary(const std::vector<SummaryTest>& tests, const std::vector<ObservationRow>& observations,
                             const PenaltyTable& table, MemRecordset& rs, Diagnostics* diag)
{
    rs = MemRecordset();
    rs.AppendField(QStringLiteral("Pos"), T::Integer);
    rs.AppendField(QStringLiteral("CompNr"), T::Integer);
    rs.AppendField(QStringLiteral("Competitor"), T::Text, 60);
    rs.AppendField(QStringLiteral("Country"), T::Text, 10);
    // The test is the outer loop: PenWpT1, PenCaT1 and PenPhT1 come first, then the three of test
    // 2. The positions computed from k below rely on this order.
    for (int k = 1; k <= 3; ++k)
        for (const char* kind : {"PenWpT", "PenCaT", "PenPhT"})
            rs.AppendField(QLatin1String(kind) + QString::number(k), T::Double);
    rs.AppendField(QStringLiteral("NoPhoto"), T::Text, 7);
    rs.AppendField(QStringLiteral("PenTot"), T::Double);
    rs.AppendField(kNotFlownField, T::Integer);
    const int totalField = rs.fieldIndex(QStringLiteral("PenTot"));

    // Returns false so that a check can report and leave the function in one statement.
    auto refuse = [&](const QString& title, const QString& text) {
        Diagnostic d;
        d.title = title;
        d.text = text;
        d.icon = MsgIcon::Exclamation;
        addDiagnostic(diag, std::move(d));
        return false;
    };
    const QString missing = QStringLiteral("There is at least one competitor without observations results in navigation ");

    std::vector<QVariantList> rows;
    std::map<int, size_t> rowOf; // CompNr -> result row
    std::map<int, std::vector<int>> notFlown; // CompNr -> the tests he did not fly
    for (size_t k = 0; k < tests.size() && k < 3; ++k) {
        const SummaryTest& test = tests[k];
        // The competitor's rows of this test, in their order.
        std::map<int, std::vector<TargetObservation>> answers;
        std::vector<int> order;
        for (const ObservationRow& r : observations) {
            if (r.navTestNr != test.navTestNr)
                continue;
            auto [it, added] = answers.try_emplace(r.compNr);
            // True on a competitor's first row of this test. His result row, the check against the
            // first test and the note of a test not flown are thus handled once and not per
            // target.
            if (added) {
                order.push_back(r.compNr);
                if (k == 0) {
                    QVariantList row(rs.fieldCount());
                    row[1] = r.compNr;
                    row[2] = r.competitor;
                    row[3] = r.country;
                    // Taken before the push_back, so it is the index of the row about to be added.
                    // An index stays valid when the vector grows; a pointer would not.
                    rowOf[r.compNr] = rows.size();
                    rows.push_back(row);
                } else if (!rowOf.count(r.compNr)) {
                    return refuse(QStringLiteral("Number of competitors mismatch"),
                                  QStringLiteral("There are more competitors in navigation ") + routeTestName(test.routeName, test.navTestNr) +
                                      QStringLiteral(" than in other navigations.\nCheck the In competition box in "
                                                     "Competitors window"));
                }
                if (r.notFlown)
                    notFlown[r.compNr].push_back(test.navTestNr);
            }
            it->second.push_back({r.target, int16_t(r.targetNr), r.observation.toString()});
        }
        // Competitors unknown to the first test were refused above, so equal numbers mean the same
        // competitors. If test 1 has 30 and test 2 has 29, the summary is refused here. In the
        // first test itself only an empty list can lead to this.
        if (order.empty() || order.size() < rows.size())
            return refuse(QStringLiteral("Results missing"), missing + routeTestName(test.routeName, test.navTestNr));
        for (int compNr : order) {
            const TargetPenalty p = TargetObsPenalty(answers[compNr], table, 0);
            QVariantList& row = rows[rowOf[compNr]];
            // For the second test k is 1 and first is 7: waypoints at 7, canvases at 8 and photos
            // at 9.
            const int first = 4 + int(k) * 3;
            row[first] = double(p.turningPoints);
            row[first + 1] = double(p.canvas);
            row[first + 2] = double(p.photos);
        }
    }
    for (QVariantList& row : rows) {
        double total = 0;
        // Positions 4 to 12 are the nine penalty fields. Cells of tests that were not chosen are
        // empty and add 0.
        for (int i = 4; i < 13; ++i)
            total += row[i].toDouble();
        row[totalField] = total;
        rs.AddRow(row);
    }
    markNotFlown(rs, notFlown, tests.size() == 1);
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return true;
}

// Lays out three groups of three columns whatever the number of tests. With fewer tests the
// surplus heads are hidden and the surplus fields print nothing, as their cells are empty.
Report rptResObsSummary(MemRecordset& rows, const std::vector<SummaryTest>& tests, const ObservationCaptions& c)
{
    Report rpt = resultReport(QStringLiteral("rptResObsSummary"), QStringLiteral("Result Observation Summary"), 2310,
                              298);
    const bool multi = tests.size() > 1;
    addObservationHeader(rpt,
                         multi || tests.empty()
                             ? QStringLiteral("Observation results")
                             : QStringLiteral("Observation results, ") + routeOfTest(tests[0].routeName,
                                                                                     tests[0].navTestNr),
                         1134);
    ReportSection& head = rpt.pageHeader();
    head.control(QStringLiteral("lblCompetition")).caption = c.competition;
    head.control(QStringLiteral("lblEval")).caption = c.trophy;
    // Both lists keep the order of the tests, which is also the order of the column numbers 1 to 3
    // in the set.
    QList<int> numbers;
    QStringList routes;
    for (const SummaryTest& t : tests) {
        numbers << t.navTestNr;
        routes << t.routeName;
    }
    if (multi) {
        // The columns are headed by the tests' numbers; this line names the
        // route of each (the summary's handicap note is never shown).
        ReportControl& line = head.addLabel(QStringLiteral("lblTests"), 0, 1440, rpt.reportWidth, 240,
                                            testsLine(numbers, routes), small());
        line.alignment = Qt::AlignHCenter;
        line.minPointSize = 6.5;
    }
    addHeading(head, QStringLiteral("LblHeading0"), 0, 1940, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("lblHeading1"), 650, 1940, 2100, QStringLiteral(" Name"));
    twoLineHeading(addHeading(head, QStringLiteral("lblHeading2"), 2800, 1701, 795, QStringLiteral("Country/Club")));
    const int groupLeft[3] = {3850, 5550, 7300};
    const char* groups[3] = {"Waypoints", "En route canvas", "Photos"};
    for (int g = 0; g < 3; ++g) {
        addHeading(head, QStringLiteral("lblHeading%1").arg(g + 4), groupLeft[g], 1701, 1550,
                   QString::fromLatin1(groups[g]), Qt::AlignHCenter);
        head.addLine(QStringLiteral("Line%1").arg(g + 4), groupLeft[g], 1968, groupLeft[g] + 1545, 1968);
    }
    twoLineHeading(addHeading(head, QStringLiteral("lblHeading7"), 9000, 1701, 795, QStringLiteral("Total penalty")));
    head.addLine(QStringLiteral("Line7"), 0, 2268, 10005, 2268);
    // Positions of the three tests within a group. The third waypoint field starts at 3850 + 1090
    // = 4940 and, being 460 wide, ends at 5400, before the canvas group at 5550.
    const int offsets[3] = {0, 530, 1090};
    const QStringList heads = testColumnHeads(numbers);
    for (int g = 0; g < 3; ++g)
        for (int t = 0; t < 3; ++t) {
            // Each head ends over its column's numbers, a little wider to the
            // left so "Test 3" prints whole.
            ReportControl& label = addHeading(head, QStringLiteral("Label%1").arg(g * 3 + t + 1),
                                              groupLeft[g] + offsets[t] - 50, 2000, 510, heads.value(t),
                                              Qt::AlignRight);
            // One test needs no test heads; the first two appear together from two tests on, the
            // third with three.
            label.visible = t < 2 ? multi : tests.size() >= 3;
        }

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("txtPos"), 0, 450, QStringLiteral("Pos"));
    wrapName(addTextField(det, QStringLiteral("txtCompetitor"), 650, 2100, QStringLiteral("Competitor")), rpt, 6.5, 0,
             nameLines(holdsNotFlownMark(rows)));
    addTextField(det, QStringLiteral("txtCountry"), 2800, 945, QStringLiteral("Country"));
    const char* kinds[3] = {"PenWpT", "PenCaT", "PenPhT"};
    for (int g = 0; g < 3; ++g)
        for (int t = 0; t < 3; ++t) {
            // The sheet runs by kind and then by test, the set by test and then by kind. Binding
            // by field name bridges the two orders, so these names must match those of
            // buildObservationSummary.
            const QString field = QLatin1String(kinds[g]) + QString::number(t + 1);
            addNumberField(det, QStringLiteral("txt") + field, groupLeft[g] + offsets[t], 460, field);
        }
    addNumberField(det, QStringLiteral("txtNoPhoto"), 7780, 724, QStringLiteral("NoPhoto"));
    addNumberField(det, QStringLiteral("txtPenTot"), 9000, 555, QStringLiteral("PenTot"));
    addResultFooter(rpt);
    showResultLabels(rpt, c.preliminary, false);
    rpt.bind(rows);
    return rpt;
}

} // namespace orvane
