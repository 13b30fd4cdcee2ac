/*
 * Scores the pentathlon from the database into in-memory tables and lays those tables out as
 * printed reports. The row builders read the competitors, price them, rank the table and return
 * it, or return null, their messages going to the hooks; an Error raised on the way is caught
 * there and shown as a box. The team builder works on the finished final table instead of the
 * database. The report builders start from pentReportFrame, place their columns from left to right
 * and bind the table last. Field names tie both halves together, so a renamed field must change in
 * both.
 */
#include "pentathlon/rptPentResults.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "judging/LandingPenalty.h"
#include "navigation/PlanningPenalty.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonRow.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "results/ResultRows.h"
#include "results/TeamRanking.h"

#include <initializer_list>
#include <utility>

namespace orvane {

namespace {

using FT = MemRecordset::FieldType;

// The wording that differs between the three discipline lists. The row builder uses noRows and
// errorTitle, the report builder the other three, and all are plain Latin-1 text converted where
// they are used.
struct DisciplineText {
    const char* caption;
    const char* heading;
    const char* noRows;
    const char* errorTitle;
    const char* pointsCaption;
};
// Looks the texts up by the numeric value of the discipline.
const DisciplineText& textOf(PentDiscipline d)
{
    // The order must follow the enumerators of PentDiscipline: swimming, orientation,
    // cross-country. A new or moved enumerator needs its entry at the same position, since the
    // index is not checked.
    static const DisciplineText texts[] = {
        {"Result Pentathlon Swimming", "Swimming Results Pentathlon", "No Swimming records in database.",
         "Report, View Sim", "Points Swim."},
        {"Result Pentathlon Orientation", "Orientation Results Pentathlon", "No Orientation records in database.",
         "Report, View Punkt", "Points Orent."},
        {"Result Pentathlon Cross-country ", "Cross-country  Results Pentathlon",
         "No Cross-country records in database.", "Report, View Run", "Points Cross."},
    };
    return texts[int(d)];
}

// One competitor as the lists need him: his printed name and country, the sex that the point rules
// ask for, and his raw Pentathlon row, still unparsed.
struct ListedRow {
    int16_t compNr = 0;
    QString name;
    QString country;
    bool female = false;
    PentathlonRow row;
};

// The in-competition pentathlon competitors with a Pentathlon row (their
// first), by number.
std::vector<ListedRow> listedRows()
{
    // The subquery keeps the lowest rowid of each CompNr, so a competitor with two Pentathlon rows
    // is listed once, with the earlier one. The inner join drops a competitor who has no
    // Pentathlon row at all.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT Competitor.CompNr, Competitor.Surname, Competitor.FirstName, Competitor.Country, "
                                "Competitor.Female, Pentathlon.SimTid, Pentathlon.PunktStart, Pentathlon.PunktMal, "
                                "Pentathlon.PunktFel, Pentathlon.PunktTid, Pentathlon.RunStart, Pentathlon.RunMal, "
                                "Pentathlon.RunTid FROM Competitor INNER JOIN Pentathlon ON "
                                "Competitor.CompNr = Pentathlon.CompNr WHERE Pentathlon.rowid IN "
                                "(SELECT min(rowid) FROM Pentathlon GROUP BY CompNr) AND Competitor.InComp <> 0 "
                                "AND Competitor.Pent <> 0 ORDER BY Competitor.CompNr"));
    // The rows are copied out in full, so this query is finished before the callers start scoring
    // and run queries of their own.
    std::vector<ListedRow> rows;
    while (st.step()) {
        ListedRow r;
        // The column numbers below follow the SELECT list, so a column added in its middle shifts
        // each one after it.
        r.compNr = int16_t(st.columnInt64(0));
        r.name = st.value(1).toString() + QLatin1Char(' ') + st.value(2).toString();
        r.country = st.value(3).toString();
        r.female = isTrue(st.value(4));
        r.row.compNr = r.compNr;
        // The times stay variants as stored; readPentathlon turns them into times and fault texts
        // later, so a bad entry does not stop the reading here.
        r.row.simTid = st.value(5);
        r.row.punktStart = st.value(6);
        r.row.punktMal = st.value(7);
        r.row.punktFel = st.value(8);
        r.row.punktTid = st.value(9);
        r.row.runStart = st.value(10);
        r.row.runMal = st.value(11);
        r.row.runTid = st.value(12);
        rows.push_back(r);
    }
    return rows;
}

// The show hook is optional. Without one the message is dropped, and a caller learns of a failure
// only from the null result.
void show(const PentListHooks& hooks, const Diagnostic& d)
{
    if (hooks.show)
        hooks.show(d);
}

// A rule's points: its boxes shown, its text read as a 16-bit number (the
// empty text of a failed rule: 13).
int16_t pointsOf(const PentPoints& p, const PentListHooks& hooks)
{
    // The boxes go out before the conversion, because CInt may raise an Error on the text and the
    // rule's own explanation would then be lost.
    for (const Diagnostic& d : p.boxes)
        show(hooks, d);
    return CInt(p.points);
}

// The box for a list with nobody on it; the callers return null right after it.
void missingData(const PentListHooks& hooks, const QString& text)
{
    Diagnostic d;
    d.title = QStringLiteral("Missing Data");
    d.text = text;
    d.icon = MsgIcon::Critical;
    show(hooks, d);
}

// An entry that is not a time gives an empty cell, so the list still prints a competitor whose
// start or finish was never entered.
QVariant clockOrEmpty(const QVariant& v) { return isEnteredTime(v) ? pentClockText(v.toString()) : QString(); }

// The times of a list that cannot be scored, one line a competitor and time.
void addFaults(QStringList& lines, const QString& name, const QStringList& faults)
{
    // Empty texts mean no fault and are skipped, so callers can pass each reading's fault without
    // testing it first. A fault F of competitor N becomes the line "N: F".
    for (const QString& f : faults)
        if (!f.isEmpty())
            lines << name + QStringLiteral(": ") + f;
}

// Called once after the whole list is read, so the faults of all competitors share one box instead
// of interrupting the loop. No box is shown when pentFaultBox returns none.
void showFaults(const PentListHooks& hooks, const QStringList& lines)
{
    if (const auto box = pentFaultBox(lines))
        show(hooks, *box);
}

// Arial at the given point size, the one typeface of the frame and footer texts here.
QFont font(int size, bool bold = false) { return reportFont(QStringLiteral("Arial"), size, bold); }

} // namespace

// Builds the table of one discipline: reads each listed competitor's row, fills the columns that
// discipline has, and ranks by points once all are in.
std::unique_ptr<MemRecordset> pentDisciplineRows(PentDiscipline d, const PentListHooks& hooks)
{
    // Made outside the try block, so it still stands while the catch block shows its box, and it
    // ends on each way out of the function.
    const PentWait wait(hooks);
    try {
        const std::vector<ListedRow> listed = listedRows();
        if (listed.empty()) {
            missingData(hooks, QString::fromLatin1(textOf(d).noRows));
            return nullptr;
        }
        auto rs = std::make_unique<MemRecordset>();
        rs->AppendField(QStringLiteral("Pos"), FT::Text, 3);
        rs->AppendField(QStringLiteral("Competitor"), FT::Text, 42);
        rs->AppendField(QStringLiteral("Country"), FT::Text, 10);
        // Swimming is stored as a single time, while the other two have a start and a finish. The
        // switch below must set just the fields appended here for its discipline, and
        // rptResPentDiscipline makes the same distinctions.
        if (d != PentDiscipline::Swim) {
            rs->AppendField(QStringLiteral("Start"), FT::Text, 8);
            rs->AppendField(QStringLiteral("Fin"), FT::Text, 12);
        }
        if (d == PentDiscipline::Punkt)
            rs->AppendField(QStringLiteral("Error"), FT::Integer);
        rs->AppendField(QStringLiteral("Time"), FT::Text, 8);
        rs->AppendField(QStringLiteral("Points"), FT::Integer);
        // Collected over the loop and shown after it. If a conversion raises an Error first, the
        // catch block shows that error alone and these lines are not shown.
        QStringList faults;
        for (const ListedRow& l : listed) {
            const PentReading r = readPentathlon(l.row);
            // Only the fault of the listed discipline is reported: a bad run time says nothing in
            // the swimming list.
            addFaults(faults, l.name,
                      {d == PentDiscipline::Swim ? r.swimFault : d == PentDiscipline::Punkt ? r.punktFault : r.runFault});
            rs->AddNew();
            rs->setValue(QStringLiteral("Competitor"), l.name);
            rs->setValue(QStringLiteral("Country"), l.country);
            switch (d) {
            case PentDiscipline::Swim:
                rs->setValue(QStringLiteral("Time"), r.swimTime);
                // The sex goes to the point rule together with the reading, here and in the two
                // cases below.
                rs->setValue(QStringLiteral("Points"), int(pointsOf(swimPoints(r, l.female), hooks)));
                break;
            case PentDiscipline::Punkt:
                rs->setValue(QStringLiteral("Start"), clockOrEmpty(l.row.punktStart));
                rs->setValue(QStringLiteral("Fin"), clockOrEmpty(l.row.punktMal));
                // The error is passed on as stored, not as a number, so an empty entry is not
                // turned into 0 here.
                rs->setValue(QStringLiteral("Error"), l.row.punktFel);
                rs->setValue(QStringLiteral("Time"), r.punktTime);
                rs->setValue(QStringLiteral("Points"), int(pointsOf(punktPoints(r, l.female), hooks)));
                break;
            case PentDiscipline::Run:
                rs->setValue(QStringLiteral("Start"), clockOrEmpty(l.row.runStart));
                rs->setValue(QStringLiteral("Fin"), clockOrEmpty(l.row.runMal));
                rs->setValue(QStringLiteral("Time"), r.runTime);
                rs->setValue(QStringLiteral("Points"), int(pointsOf(runPoints(r, l.female), hooks)));
                break;
            }
            rs->Update();
        }
        showFaults(hooks, faults);
        // Ranking needs the finished table, because a place depends on the points of all the
        // others. It fills Pos, which the loop leaves unset.
        RankByPenalty(*rs, QStringLiteral("Points"), true);
        return rs;
    } catch (const Error& e) {
        // The half-filled table is released with its unique_ptr, so a caller gets either the
        // complete list or null.
        show(hooks, errorDiagnostic(QString::fromLatin1(textOf(d).errorTitle), e, false, MsgIcon::None));
        return nullptr;
    }
}

// Builds the final table: navigation, swimming, orientation, landing and run points side by side
// with their sum. It is also the input of pentTeamRows.
std::unique_ptr<MemRecordset> pentFinalRows(int16_t navTestNr, const PentListHooks& hooks)
{
    const PentWait wait(hooks);
    try {
        // Checked before the timing context is built, so a missing test gives its own explanation
        // instead of a list scored against nothing.
        if (!pentTestExists(navTestNr)) {
            show(hooks, pentNoTestBox());
            return nullptr;
        }
        const std::vector<ListedRow> listed = listedRows();
        if (listed.empty()) {
            missingData(hooks, QStringLiteral("No Swimming records in database."));
            return nullptr;
        }
        auto rs = std::make_unique<MemRecordset>();
        rs->AppendField(QStringLiteral("Pos"), FT::Text, 3);
        rs->AppendField(QStringLiteral("Competitor"), FT::Text, 42);
        rs->AppendField(QStringLiteral("Country"), FT::Text, 10);
        for (const char* f : {"Nav", "Swim", "Punkt", "Land", "Run", "Points"})
            rs->AppendField(QLatin1String(f), FT::Integer);
        // Holds 0 or 1 and is handed to the ranking below, which uses it to place those who did
        // not fly after the others.
        rs->AppendField(kNotFlownField, FT::Integer);
        // One context for the test serves the CountNav call of each competitor, so it is built
        // once, outside the loop.
        FlightTimingContext test(navTestNr, pentNavTimingOptions(false));
        int step = 0;
        if (hooks.progress)
            hooks.progress(0, int(listed.size()));
        QStringList faults;
        PlanningGaps gaps;
        for (const ListedRow& l : listed) {
            const PentPoints navPoints = CountNav(test, l.compNr);
            // Tested before pointsOf, so a competitor with such gaps adds no row and shows no
            // boxes of his own. The loop goes on, so that one box can name everyone concerned.
            if (!navPoints.planningLegsWithoutAnswer.isEmpty()) {
                // No navigation points without every leg's answer: the crews
                // are named together below, and the list is not made.
                gaps.add(navTestNr, l.compNr, navPoints.planningLegsWithoutAnswer);
                continue;
            }
            const int16_t nav = pointsOf(navPoints, hooks);
            const PentReading r = readPentathlon(l.row);
            // Unlike the single lists, this one reports the faults of all the timed disciplines,
            // because each of them enters the total.
            addFaults(faults, l.name, pentFaults(r));
            const int16_t swim = pointsOf(swimPoints(r, l.female), hooks);
            const int16_t punkt = pointsOf(punktPoints(r, l.female), hooks);
            // Landings are not in the joined row, so CountLand gets only the number of the
            // competitor.
            const int16_t land = pointsOf(CountLand(l.compNr), hooks);
            const int16_t run = pointsOf(runPoints(r, l.female), hooks);
            int16_t total = 0;
            // The sum is formed in double and brought back to 16 bits after each step, so a total
            // that does not fit is raised as an Error at the addition that passes the limit. Five
            // results of 1000 run 1000, 2000, 3000, 4000, 5000.
            for (int16_t p : {nav, swim, punkt, land, run})
                total = CInt(double(total) + double(p));
            // A crew who did not fly the test has the navigation points of a
            // discipline not entered: marked as every list that scores the
            // test marks him, and ranked after every crew who flew it.
            const std::vector<int> notFlown = navPoints.notFlown ? std::vector<int>{int(navTestNr)} : std::vector<int>{};
            // Values go in by position and must keep the order of the AppendField calls: Pos,
            // Competitor, Country, the five disciplines, Points, then the not-flown count. The
            // empty first value leaves Pos to the ranking.
            rs->AddRow({QVariant(), l.name + notFlownMark(notFlown, true), l.country, int(nav), int(swim), int(punkt),
                        int(land), int(run), int(total), int(notFlown.size())});
            if (hooks.progress)
                hooks.progress(++step, int(listed.size()));
        }
        // With gaps the list is given up before ranking, as places worked out without the skipped
        // competitors would be wrong. The collected time faults are not shown in that case.
        if (const auto box = gaps.box()) {
            show(hooks, *box);
            return nullptr;
        }
        showFaults(hooks, faults);
        RankByPenalty(*rs, QStringLiteral("Points"), true, kNotFlownField);
        return rs;
    } catch (const Error& e) {
        show(hooks, errorDiagnostic(QStringLiteral("Report, View Final"), e, false, MsgIcon::None));
        return nullptr;
    }
}

// Builds the landing table: four penalties, their sum and the points for it. It asks for a Landing
// row but not for a Pentathlon row, so it can list other competitors than the final table.
std::unique_ptr<MemRecordset> pentLandingRows(const PentListHooks& hooks)
{
    const PentWait wait(hooks);
    try {
        Statement st(gcnnDatabase,
                     QStringLiteral("SELECT CompNr, Surname, FirstName, Country FROM Competitor WHERE InComp <> 0 "
                                    "AND Pent <> 0 AND CompNr IN (SELECT CompNr FROM Landing) ORDER BY CompNr"));
        auto rs = std::make_unique<MemRecordset>();
        rs->AppendField(QStringLiteral("Pos"), FT::Text, 3);
        rs->AppendField(QStringLiteral("Competitor"), FT::Text, 42);
        rs->AppendField(QStringLiteral("Country"), FT::Text, 10);
        for (const char* f : {"PenL1", "PenL2", "PenL3", "PenL4", "PenTot"})
            rs->AppendField(QLatin1String(f), FT::Double);
        rs->AppendField(QStringLiteral("Points"), FT::Integer);
        // Set from landing type 1 alone and read again after the ranking to replace the place.
        rs->AppendField(QStringLiteral("DNS"), FT::Boolean);
        while (st.step()) {
            const int compNr = int(st.columnInt64(0));
            rs->AddNew();
            rs->setValue(QStringLiteral("Competitor"), st.value(1).toString() + QLatin1Char(' ') + st.value(2).toString());
            rs->setValue(QStringLiteral("Country"), st.value(3));
            // A landing type without a row is priced as a landing not made,
            // as the final list prices it.
            double total = 0;
            // All landings of the competitor are read once, and the loop then picks the one of
            // each type from them.
            const std::vector<LandingRow> rows = readLandings(gcnnDatabase, compNr);
            for (int type = 1; type <= 4; ++type) {
                const LandingPenalty p = landingPenalty(pentLandingOfType(rows, type), type, gintPenalty, 0);
                rs->setValue(QStringLiteral("PenL%1").arg(type), double(p.penalty));
                // Summed in double from the same values that the PenL columns show, so the printed
                // total matches its parts.
                total += p.penalty;
                if (type == 1)
                    rs->setValue(QStringLiteral("DNS"), p.didNotStart);
            }
            rs->setValue(QStringLiteral("PenTot"), total);
            rs->setValue(QStringLiteral("Points"), int(pentPenaltyPoints(1050, 0.75, total)));
            rs->Update();
        }
        // The query is read row by row, so an empty list shows only after the loop.
        if (rs->RecordCount() == 0) {
            missingData(hooks, QStringLiteral("No landing records in database."));
            return nullptr;
        }
        RankByPenalty(*rs);
        // This pass comes after the ranking, which would otherwise overwrite the DNS text. The
        // other competitors keep the places they were given; nobody is renumbered.
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
            // Called for its range check alone, the result being dropped: a total beyond 16 bits
            // ends the list through the catch block.
            CInt(rs->value(QStringLiteral("PenTot")).toDouble()); // the place is held in 16 bits
            if (isTrue(rs->value(QStringLiteral("DNS")))) {
                rs->setValue(QStringLiteral("Pos"), QStringLiteral("DNS"));
                rs->Update();
            }
        }
        // The loop leaves the table at its end, so it is set back to the first row for the caller.
        rs->MoveFirst();
        return rs;
    } catch (const Error& e) {
        show(hooks, errorDiagnostic(QStringLiteral("Report View Summary"), e, false, MsgIcon::None));
        return nullptr;
    }
}

// Forms teams from the table of pentFinalRows, whose field names the rule below repeats. Those
// columns must exist there under the same names.
std::unique_ptr<MemRecordset> pentTeamRows(MemRecordset& finalRows, const QString& teamSize,
                                           const PentListHooks& hooks)
{
    const PentWait wait(hooks);
    try {
        TeamRule rule;
        rule.memberColumns = {QStringLiteral("Competitor"), QStringLiteral("Nav"), QStringLiteral("Swim"),
                              QStringLiteral("Punkt"),      QStringLiteral("Land"), QStringLiteral("Run"),
                              QStringLiteral("Points")};
        rule.totalField = QStringLiteral("Points");
        rule.needsSlash = false;
        // Points are earned here, not penalties, so the highest team total comes first.
        rule.lowestFirst = false;
        rule.sortField = QStringLiteral("PointsTeamSort");
        rule.teamTotalField = QStringLiteral("PointsTeamTot");
        rule.noTeamTitle = QStringLiteral("Orvane Final pentathlon team report.");
        auto teams = std::make_unique<MemRecordset>();
        Diagnostics diag;
        const bool formed = RankTeams(finalRows, teamSizeText(teamSize), rule, *teams, &diag);
        // Messages are shown before the result is tested, so they appear both when teams were
        // formed and when none could be.
        for (const Diagnostic& d : diag)
            show(hooks, d);
        if (!formed)
            return nullptr;
        return teams;
    } catch (const Error& e) {
        show(hooks, errorDiagnostic(QStringLiteral("Report, navigation team"), e, false, MsgIcon::None));
        return nullptr;
    }
}

// Gives the choice of navigation tests, which is one entry or none. There is no catch block here,
// so an Error from the database reaches the caller.
std::vector<PentTestItem> pentNavTests(int pentTestNr)
{
    // Two tests may fly the pentathlon's route: only its own is offered, by
    // its number.
    Statement st(gcnnDatabase, QStringLiteral("SELECT NavTest.NavTestNr, Route.RouteName FROM NavTest LEFT JOIN Route "
                                              "ON NavTest.RouteNr = Route.RouteNr WHERE NavTest.NavTestNr > 0 "
                                              "AND NavTest.NavTestNr = ?"));
    st.bind({pentTestNr});
    std::vector<PentTestItem> items;
    while (st.step())
        items.push_back({int(st.columnInt64(0)),
                         QStringLiteral("Route ") + routeTestName(st.value(1).toString(), int(st.columnInt64(0)))});
    return items;
}

bool pentTestExists(int16_t navTestNr)
{
    // Zero and negative numbers stand for no test and are answered without asking the database.
    return navTestNr > 0
        && gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM NavTest WHERE NavTestNr = ?"), {int(navTestNr)})
                   .toLongLong()
            > 0;
}

// Only builds the box; showing it is left to the caller, as pentFinalRows does through its hooks.
Diagnostic pentNoTestBox()
{
    Diagnostic d;
    d.title = QStringLiteral("Missing Data");
    d.text = QStringLiteral("No route is marked \"Pentathlon Route: yes\", so the pentathlon has no navigation test "
                            "to score: nothing is listed. Mark the pentathlon's route in Data Entry Forms > Routes.");
    d.icon = MsgIcon::Exclamation;
    return d;
}

// Sets up what the lists share: caption, page header, column position and fonts, detail height and
// footer. Call it before adding columns, since it sets the heading top, height and fonts meant for
// them.
void pentReportFrame(Report& rpt, const QString& caption, const QString& heading, const PentReportLabels& labels,
                     bool withPreliminary)
{
    rpt.caption = caption;
    applyPrintWindowLayout(rpt);
    // Read after the layout call, which may change the report's width; all right-hand positions
    // below derive from it.
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    head.height = 1700;
    head.addLabel(QStringLiteral("lblPage"), width - 2200, 0, 2200, 250, QStringLiteral("Page %p of %P"), font(8))
        .alignment = Qt::AlignRight;
    // Ends 100 twips before the page number, which starts at width - 2200.
    head.addLabel(QStringLiteral("lblHeading"), 0, 0, width - 2300, 350, heading, font(14, true));
    head.addLabel(QStringLiteral("lblCompetition"), 0, 380, width, 280, labels.competition, font(10, true));
    head.addLabel(QStringLiteral("lblEval"), 0, 680, width, 280, labels.trophy, font(10));
    if (withPreliminary) {
        head.addLabel(QStringLiteral("lblPreliminary"), width - 4000, 680, 4000, 280,
                      QStringLiteral("Preliminary and subject to protest"), font(10, true))
            .alignment = Qt::AlignRight;
        // The label is always made when the list has one, and the caller's flag only hides or
        // shows it.
        head.control(QStringLiteral("lblPreliminary")).visible = labels.preliminary;
    }
    // The test a list scores has a line of its own, the columns below it.
    int down = 0;
    if (!labels.test.isEmpty()) {
        ReportControl& test = head.addLabel(QStringLiteral("lblTest"), 0, 980, width, 260, labels.test, font(10));
        test.minPointSize = 7;   // a long route name prints smaller
        down = 280;
    }
    head.height += down;
    // Group headings of some lists stand between the labels and the columns.
    rpt.columnHeadingTop = 1250 + down;
    rpt.columnHeight = 420;
    rpt.columnHeadingFont = font(8, true);
    rpt.columnFont = font(8);
    head.addLine(QStringLiteral("linHead"), 0, 1680 + down, width, 1680 + down);
    // Room for a long name on two lines.
    rpt.detail().height = 330;
    pentPageFooter(rpt);
}

// Kept apart from the frame so that a report with another header can have the same footer.
void pentPageFooter(Report& rpt)
{
    const int width = rpt.reportWidth;
    ReportSection& foot = rpt.pageFooter();
    foot.height = 500;
    foot.addLine(QStringLiteral("linFoot"), 0, 50, width, 50);
    foot.addLabel(QStringLiteral("lblApplication"), 0, 150, 5000, 250, reportFooterText(), font(8));
    foot.addLabel(QStringLiteral("lblDate"), width - 3500, 150, 3500, 250, QStringLiteral("%d at %t"), font(8))
        .alignment = Qt::AlignRight;
}

namespace {

// Header and detail sections that the columns go to; addPointColumns also finds its heading
// controls again through the first name.
const QString kColumnHeader = QStringLiteral("Section2");
const QString kColumnDetail = QStringLiteral("Section1");

// Place, Name and Country/Club from the left edge, 50 twips apart (the club
// wide enough for eight of the widest letters); returns the left of the next
// column. namesInListSize: the rows hold a name of two lines in the list's
// size. lines: 3 where a name carries the mark of a crew who did not fly.
int addPlaceColumns(Report& rpt, int posWidth, int nameWidth, int countryWidth, bool namesInListSize = false,
                    int lines = 2)
{
    const QString& h = kColumnHeader;
    const QString& b = kColumnDetail;
    rpt.addColumn(h, b, QStringLiteral("Pos"), 0, posWidth, QStringLiteral("Place"), QStringLiteral("Pos"));
    const int nameLeft = posWidth + 50;
    ReportControl& name = rpt.addColumn(h, b, QStringLiteral("Competitor"), nameLeft, nameWidth, QStringLiteral(" Name"),
                                        QStringLiteral("Competitor"));
    // Passes the size of the column's own font only when asked to; otherwise 0 is handed over.
    wrapName(name, rpt, 6.5, namesInListSize ? name.font.pointSizeF() : 0, lines);
    const int countryLeft = nameLeft + nameWidth + 50;
    rpt.addColumn(h, b, QStringLiteral("Country"), countryLeft, countryWidth, QStringLiteral("Country/Club"),
                  QStringLiteral("Country"));
    return countryLeft + countryWidth + 50;
}

// Right-aligned points columns (field and caption) from `left` on, each
// `width` wide and `step` from the last, their headings wrapped.
void addPointColumns(Report& rpt, int left, int width, int step,
                     std::initializer_list<std::pair<const char*, const char*>> points)
{
    for (const auto& [field, caption] : points) {
        rpt.addColumn(kColumnHeader, kColumnDetail, QLatin1String(field), left, width, QLatin1String(caption),
                      QLatin1String(field), QStringLiteral("0"), Qt::AlignRight);
        // The heading is fetched by its control name, "lbl" plus the field. Captions such as
        // "Cross- country" hold a blank where the line can break.
        rpt.control(kColumnHeader, QStringLiteral("lbl") + QLatin1String(field)).wordWrap = true;
        left += step;
    }
}

} // namespace

// Lays out the table of pentDisciplineRows for the same discipline; another discipline's table
// would lack some of the fields bound here.
Report rptResPentDiscipline(PentDiscipline d, MemRecordset& rows, const PentReportLabels& labels)
{
    const DisciplineText& t = textOf(d);
    Report rpt(d == PentDiscipline::Swim    ? QStringLiteral("rptResPentSwim")
               : d == PentDiscipline::Punkt ? QStringLiteral("rptResPentOrientation")
                                            : QStringLiteral("rptResPentCross"));
    pentReportFrame(rpt, QString::fromLatin1(t.caption), QString::fromLatin1(t.heading), labels, true);
    const QString& h = kColumnHeader;
    const QString& b = kColumnDetail;
    // A name of two lines prints in the size of the club beside it.
    int left = addPlaceColumns(rpt, 600, 2850, 1350, true);
    if (d != PentDiscipline::Swim) {
        rpt.addColumn(h, b, QStringLiteral("Start"), left, 1000, QStringLiteral("Strat time"), QStringLiteral("Start"));
        rpt.addColumn(h, b, QStringLiteral("Fin"), left + 1050, 1100, QStringLiteral("Finish time"), QStringLiteral("Fin"));
        // Covers both columns and their gaps: 1000 + 50 + 1100 + 50. For orientation the columns
        // then start at 4950, 6000, 7150, 8200 and 8950, and Points ends at 9850.
        left += 2200;
    }
    rpt.addColumn(h, b, QStringLiteral("Time"), left, 1000,
                  d == PentDiscipline::Swim ? QStringLiteral("Swim Time") : QStringLiteral("Runing time"),
                  QStringLiteral("Time"));
    left += 1050;
    if (d == PentDiscipline::Punkt) {
        rpt.addColumn(h, b, QStringLiteral("Error"), left, 700, QStringLiteral("mm Error"), QStringLiteral("Error"),
                      QStringLiteral("0"), Qt::AlignRight);
        left += 750;
    }
    rpt.addColumn(h, b, QStringLiteral("Points"), left, 900, QString::fromLatin1(t.pointsCaption),
                  QStringLiteral("Points"), QStringLiteral("0"), Qt::AlignRight);
    rpt.bind(rows);
    return rpt;
}

Report rptResPentFinal(MemRecordset& rows, const PentReportLabels& labels)
{
    Report rpt(QStringLiteral("rptResPentFinal"));
    pentReportFrame(rpt, QStringLiteral("Final Result Pentathlon"), QStringLiteral("Final Results Pentathlon"), labels,
                    true);
    // Headings a blank apart: "Cross- country" and "Total points" never meet.
    // A name of two lines prints in the size of the points beside it.
    addPointColumns(rpt, addPlaceColumns(rpt, 500, 2450, 1350, true, nameLines(holdsNotFlownMark(rows))), 870, 930,
                    {{"Nav", "Navigation"}, {"Swim", "Swimming"}, {"Punkt", "Orientation"}, {"Land", "Landing"},
                     {"Run", "Cross- country"}, {"Points", "Total points"}});
    // The signature block: the chief judge at the right, the jury chairman
    // or the championship director at the left.
    ReportSection& foot = rpt.pageFooter();
    foot.height = 1500;
    // Moves the standard footer below the signatures: its rule goes from 50 to 1050 and its texts
    // from 150 to 1150. This must run before the signature controls are added, or they would move
    // as well.
    for (ReportControl& c : foot.controls)
        c.top += 1000;
    const int width = rpt.reportWidth;
    foot.addLine(QStringLiteral("linJudge"), width - 3500, 500, width, 500).visible = labels.judgeSet;
    // A name of 50 characters prints smaller.
    foot.addLabel(QStringLiteral("lblJudge"), width - 3500, 550, 3500, 250, labels.judgeSet ? labels.judge : QString(),
                  font(9))
        .minPointSize = 7;
    foot.addLabel(QStringLiteral("lblJudge1"), width - 3500, 800, 3500, 250, QStringLiteral("Chief judge"), font(8))
        .visible = labels.judgeSet;
    // One line and one name label serve both roles, and the two titles stand in the same spot, so
    // each title is shown by its own flag.
    foot.addLine(QStringLiteral("linJury"), 0, 500, 3500, 500).visible = labels.jurySet || labels.directorSet;
    QString left1;
    if (labels.jurySet)
        left1 = labels.jury;
    if (labels.directorSet)
        left1 = labels.director;
    foot.addLabel(QStringLiteral("lblDirector"), 0, 550, 3500, 250, left1, font(9)).minPointSize = 7;
    foot.addLabel(QStringLiteral("lblJury1"), 0, 800, 3500, 250, QStringLiteral("Chairman of Jury"), font(8)).visible =
        labels.jurySet;
    foot.addLabel(QStringLiteral("lblDirector1"), 0, 800, 3500, 250, QStringLiteral("Championship director"), font(8))
        .visible = labels.directorSet;
    rpt.bind(rows);
    return rpt;
}

// Lays out the table of pentTeamRows. Seven point columns have to fit, so they are narrower: from
// 4200 in steps of 830, the last ends at 9980.
Report rptResPentFinalTeam(MemRecordset& teams, const PentReportLabels& labels)
{
    Report rpt(QStringLiteral("rptResPentFinalTeam"));
    pentReportFrame(rpt, QStringLiteral("Team Result Pentathlon"), QStringLiteral("Team Results Pentathlon"), labels,
                    false);
    addPointColumns(rpt, addPlaceColumns(rpt, 500, 2250, 1300), 800, 830,
                    {{"Nav", "Navi- gation"}, {"Swim", "Swim- ming"}, {"Punkt", "Orien- tation"},
                     {"Land", "Landing"}, {"Run", "Cross- Country"}, {"Points", "Total points"},
                     {"PointsTeamTot", "Team points"}});
    rpt.bind(teams);
    return rpt;
}

Report rptResPentLand(MemRecordset& rows, const PentReportLabels& labels)
{
    Report rpt(QStringLiteral("rptResPentLand"));
    pentReportFrame(rpt, QStringLiteral("Result Pentathlon Landing"), QStringLiteral("Landing Results Pentathlon"),
                    labels, true);
    const QString& h = kColumnHeader;
    const QString& b = kColumnDetail;
    int left = addPlaceColumns(rpt, 550, 2450, 1350, true);
    // A heading over the four landing columns: 3600 is four steps of 900. It ends at 1240, just
    // above the column headings at 1250 of a list without a test line.
    rpt.pageHeader().addLabel(QStringLiteral("lblPenalty"), left, 1020, 3600, 220, QStringLiteral("Penalty"),
                              reportFont(QStringLiteral("Arial"), 8, true)).alignment = Qt::AlignHCenter;
    for (int i = 1; i <= 4; ++i) {
        rpt.addColumn(h, b, QStringLiteral("PenL%1").arg(i), left, 850, QStringLiteral("Landing %1").arg(i),
                      QStringLiteral("PenL%1").arg(i), QStringLiteral("0"), Qt::AlignRight);
        left += 900;
    }
    rpt.addColumn(h, b, QStringLiteral("PenTot"), left, 1000, QStringLiteral("Total penalty"), QStringLiteral("PenTot"),
                  QStringLiteral("0"), Qt::AlignRight);
    // The landing columns start at 4500 and take 900 each, so the total stands at 8100 and the
    // points from 9150 to 10050.
    rpt.addColumn(h, b, QStringLiteral("Points"), left + 1050, 900, QStringLiteral("Points Land."),
                  QStringLiteral("Points"), QStringLiteral("0"), Qt::AlignRight);
    rpt.bind(rows);
    return rpt;
}

} // namespace orvane
