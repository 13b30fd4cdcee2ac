/*
 * Scores the crews of the requested navigation tests into one ranked list and forms the team rows
 * from it. buildFinalResults hands the request to FinalBuilder, which has CheckDataComplete read
 * and check each start list, joins the lists by competitor number and scores test after test into
 * the recordset of newFinalRows. CollectLandingTotals then adds the landings before the rows are
 * ranked. A refusal sends its box through ReportEvents and ends the run without setting completed.
 * buildFinalTeams works afterwards, from the finished rows. The steps share one recordset and its
 * current row, so a step that moves the row affects the next.
 */
#include "common/Locale.h"
#include "results/FinalResults.h"

#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "judging/LandingPenalty.h"
#include "judging/ObservationRecords.h"
#include "platform/ReportPattern.h"

#include <map>
#include <set>

namespace orvane {

namespace {

using FT = MemRecordset::FieldType;

// The competitors of the test's start list, in competition, with rows of
// the table in the test. Rows kept of a competitor taken off the start list
// are not counted: they are neither missing nor in the way.
std::set<int> competitorsWithRows(const QString& table, int16_t navTestNr)
{
    // The table name is pasted into the text, as a table cannot be bound as a parameter, so pass
    // only fixed names from the code. The join to Order on both crew and test is what leaves out
    // rows of a crew no longer on the start list.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT DISTINCT Competitor.CompNr FROM (Competitor INNER JOIN %1 "
                                "ON Competitor.CompNr = %1.CompNr) INNER JOIN \"Order\" "
                                "ON \"Order\".CompNr = %1.CompNr AND \"Order\".NavTestNr = %1.NavTestNr "
                                "WHERE Competitor.InComp = -1 AND %1.NavTestNr = ?")
                     .arg(table));
    st.bind({int(navTestNr)});
    std::set<int> nrs;
    while (st.step())
        nrs.insert(int(st.columnInt64(0)));
    return nrs;
}

// A crew as the refusals name him: "4 Dahl Dagny".
QString crewText(const FinalCompetitor& c)
{
    return QStringLiteral("%1 %2 %3").arg(c.compNr).arg(c.surname, c.firstName);
}

// The lines of a refusal, at most ten and a count of the others.
QString boundedLines(const QStringList& all)
{
    // With 13 lines the first 10 are kept and the last one reads "and 3 more"; with exactly 10
    // nothing is added.
    constexpr int MaxLines = 10;
    QStringList lines = all.mid(0, MaxLines);
    if (all.size() > MaxLines)
        lines << QStringLiteral("and %1 more").arg(all.size() - MaxLines);
    return lines.join(QLatin1Char('\n'));
}

// The crews of the list without a take-off time in the test: the timing
// cannot place their gates. "" when every crew has one.
QString noTakeOffText(int16_t navTestNr, const std::vector<FinalCompetitor>& comps)
{
    QStringList lines;
    for (const FinalCompetitor& c : comps)
        if (IsNull(c.toTime))
            lines << crewText(c) + QStringLiteral(": no take-off time in test %1").arg(navTestNr);
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("A take-off time is missing for at least one competitor!\n"
                          "The report request will be cancelled!\n\n")
        + boundedLines(lines)
        + QStringLiteral("\n\nGive each a take-off time on the start list of the test "
                         "(Navigation Tests: Optimize Takeoff Times, or Change ToT for a single competitor).");
}

// The crews of the list whose stored other observations hold a count the
// count rule refuses (stored by an older version or a copy): no total can
// be taken from it. "" when every count passes.
QString outOfRangeCountText(int16_t navTestNr, const std::vector<FinalCompetitor>& comps)
{
    // Each refused row gives its own line, so a crew with several such rows is named more than
    // once and takes up several of the ten lines.
    QStringList lines;
    for (const FinalCompetitor& c : comps)
        for (const OtherObservation& row : readOtherObservations(gcnnDatabase, navTestNr, c.compNr))
            if (const QString refusal = otherObservationRowRefusal(row); !refusal.isEmpty())
                lines << crewText(c) + QStringLiteral(" in test %1: ").arg(navTestNr) + refusal;
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("A count of the other observations is out of range for at least one competitor!\n"
                          "The report request will be cancelled!\n\n")
        + boundedLines(lines) + QStringLiteral("\n\nCorrect it in Data Entry > Other Observations.");
}

// Who of the list lacks which kind of data in the test, a line each
// ("3 Carlsson Carl: planning, target observations") under "Missing in test
// 2:", at most ten lines and a count of the others; "" when nobody does.
QString missingDataText(int16_t navTestNr, const std::vector<FinalCompetitor>& comps)
{
    const bool targets = testHasTargets(gcnnDatabase, navTestNr);
    struct Kind {
        QString name;
        std::set<int> withRows;
        bool ofTheFlight; // observed in flight: not asked of a crew without a track
    };
    std::vector<Kind> kinds;
    kinds.push_back({QStringLiteral("planning"), competitorsWithRows(QStringLiteral("GroundRes"), navTestNr), false});
    kinds.push_back(
        {QStringLiteral("other observations"), competitorsWithRows(QStringLiteral("NavTestOther"), navTestNr), true});
    if (targets)
        kinds.push_back(
            {QStringLiteral("target observations"), competitorsWithRows(QStringLiteral("Observations"), navTestNr), true});
    // Planning is asked of every crew, the two in-flight kinds only of crews in this set. A crew
    // with no rows at all that is not in the set is listed with planning alone; one that is in it
    // is listed with planning, other observations and, where the test has targets, target
    // observations.
    const std::set<int> flown = crewsWhoFlew(gcnnDatabase, navTestNr);
    QStringList lines;
    for (const FinalCompetitor& c : comps) {
        QStringList lacking;
        for (const Kind& kind : kinds)
            if (!kind.withRows.count(c.compNr) && (!kind.ofTheFlight || flown.count(c.compNr)))
                lacking << kind.name;
        if (!lacking.isEmpty())
            lines << crewText(c) + QStringLiteral(": ") + lacking.join(QStringLiteral(", "));
    }
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Missing in test %1:\n").arg(navTestNr) + boundedLines(lines);
}

} // namespace

// Gives the crews of the test's start list in number order, or nullopt once a box has been sent,
// so the caller need not send another. An empty start list is no refusal and gives an empty
// vector. The class choice is not known here, so a crew that FinalBuilder would leave out by class
// can still cause a refusal. Wind, take-off time and counts are checked for each kind of list,
// missing rows for the main list alone.
std::optional<std::vector<FinalCompetitor>> CheckDataComplete(int16_t navTestNr, FinalList list, const ReportEvents& events)
{
    try {
        // Narrowing the query itself keeps the checks below from refusing a debutant or female
        // list because of a crew it does not print.
        QString tail;
        if (list == FinalList::Debutant)
            tail = QStringLiteral(" AND Competitor.Deb = -1");
        else if (list == FinalList::Female)
            tail = QStringLiteral(" AND Competitor.Female = -1");
        Statement st(gcnnDatabase,
                     QStringLiteral("SELECT Competitor.CompNr, Competitor.Surname, Competitor.FirstName, "
                                    "Competitor.Country, Competitor.TAS, Competitor.Deb, \"Order\".WindDir, "
                                    "\"Order\".WindSpeed, \"Order\".ToTime "
                                    "FROM Competitor INNER JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr "
                                    "WHERE Competitor.InComp = -1 AND \"Order\".NavTestNr = ?%1 "
                                    "ORDER BY Competitor.CompNr")
                         .arg(tail));
        st.bind({int(navTestNr)});
        std::vector<FinalCompetitor> comps;
        while (st.step()) {
            FinalCompetitor c;
            c.compNr = int16_t(st.columnInt64(0));
            c.surname = st.value(1).toString();
            c.firstName = st.value(2).toString();
            c.country = st.value(3).toString();
            c.tas = st.value(4);
            c.deb = isTrue(st.value(5));
            c.windDir = st.value(6);
            c.windSpeed = st.value(7);
            c.toTime = st.value(8);
            // The first crew without wind ends the reading at once. The checks after the loop name
            // all the crews concerned, so they wait until the list is whole.
            if (IsNull(c.windDir) || IsNull(c.windSpeed)) {
                sendBox(events, resultMessage(QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!"),
                                   QString()));
                return std::nullopt;
            }
            comps.push_back(c);
        }
        // The timing starts from the take-off time: without it nothing of
        // the crew's flight can be computed.
        const QString noTakeOff = noTakeOffText(navTestNr, comps);
        if (!noTakeOff.isEmpty()) {
            sendWait(events, false);
            sendBox(events, resultMessage(noTakeOff, QString()));
            return std::nullopt;
        }
        const QString counts = outOfRangeCountText(navTestNr, comps);
        if (!counts.isEmpty()) {
            sendWait(events, false);
            sendBox(events, resultMessage(counts, QString()));
            return std::nullopt;
        }
        if (list != FinalList::Main)
            return comps;
        // Every competitor of the list has rows in each table; a route
        // without targets needs no target observations.
        const QString missing = missingDataText(navTestNr, comps);
        if (!missing.isEmpty()) {
            sendBox(events, resultMessage(QStringLiteral("Data for planning or other observations or target observations\n"
                                                         "is missing for at least one competitor in test %1!\n"
                                                         "The report request will be cancelled!\n\n")
                                                  .arg(navTestNr)
                                              + missing,
                                          QString()));
            sendWait(events, false);
            return std::nullopt;
        }
        return comps;
    } catch (const std::exception& e) {
        sendBox(events, loggedErrorDiagnostic(kFinalWindow, QStringLiteral("CheckDataComplete"), e));
        return std::nullopt;
    }
}

// The field names are a contract: rptResFinal prints by them and buildFinalTeams reads them, both
// as strings, so a name changed here must change there too. Test penalties are text because a test
// that could not be evaluated holds kMissingData in place of a number; landing and total are
// numbers, to be added and ranked. The digits 1 to 3 follow the order of the tests in the request,
// not their numbers: tests 2 and 5 fill the columns ending in 1 and 2.
std::unique_ptr<MemRecordset> newFinalRows()
{
    auto rs = std::make_unique<MemRecordset>();
    rs->AppendField(QStringLiteral("Pos"), FT::Integer);
    rs->AppendField(QStringLiteral("CompNr"), FT::Integer);
    rs->AppendField(QStringLiteral("Competitor"), FT::Text, 60);
    rs->AppendField(QStringLiteral("Country"), FT::Text, 8);
    rs->AppendField(QStringLiteral("WindDir"), FT::Integer);
    rs->AppendField(QStringLiteral("WindSpeed"), FT::Integer);
    rs->AppendField(QStringLiteral("TAS"), FT::Integer);
    rs->AppendField(QStringLiteral("ToTime"), FT::Double);
    for (int t = 1; t <= 3; ++t)
        for (const char* kind : {"PenPlanT", "PenFlightT", "PenObsT", "PenOtherObsT"})
            rs->AppendField(QLatin1String(kind) + QString::number(t), FT::Text, 6);
    rs->AppendField(QStringLiteral("PenLanding"), FT::Double);
    rs->AppendField(QStringLiteral("PenTot"), FT::Double);
    for (const char* kind : {"StarPlan", "StarFlight", "StarObs"})
        for (int t = 1; t <= 3; ++t)
            rs->AppendField(QLatin1String(kind) + QString::number(t), FT::Text, 1);
    rs->AppendField(QStringLiteral("StarLand"), FT::Text, 1);
    rs->AppendField(QStringLiteral("StarTot"), FT::Text, 1);
    rs->AppendField(kNotFlownField, FT::Integer);
    return rs;
}

// Adds the landing penalties to rows already scored. Run it once per list, since each run raises
// PenTot again, and only after the totals of unevaluated crews are set to null. When there are no
// landing records at all it sends a box yet returns true, and the list goes on without landings;
// false means an error whose box has been sent.
bool CollectLandingTotals(MemRecordset& rows, const QString& landingFactor, const ClassChoice& classes,
                          const ReportEvents& events)
{
    try {
        // Written by the window with a point or the user's sign: either reads.
        const double factor = CDbl(decimalSign(landingFactor));
        const QVariant landings = gcnnDatabase.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Competitor INNER JOIN Landing ON Competitor.CompNr = Landing.CompNr "
                           "WHERE Competitor.InComp = -1"));
        if (landings.toLongLong() == 0) {
            sendBox(events, resultMessage(QStringLiteral("No landing records in database."), QStringLiteral("Missing Data"),
                               MsgIcon::Critical));
            return true;
        }
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            const int compNr = rows.value(QStringLiteral("CompNr")).toInt();
            // A crew without landings keeps the PenLanding of 0 that putStartValues wrote, and its
            // total stays as it is.
            const std::vector<LandingRow> own = readLandings(gcnnDatabase, compNr);
            if (own.empty())
                continue;
            // Example: a landingTotal of 45 with a factor of 1.5 gives 67.5, and a PenTot of 240
            // becomes 307.5. Product and sum are both rounded to four places, which keeps tiny
            // binary remainders from parting equal totals in the ranking.
            const double total = roundHalfEven(double(landingTotal(own, gintPenalty, 0)) * factor, 4);
            rows.setValue(QStringLiteral("PenLanding"), total);
            const QVariant penTot = rows.value(QStringLiteral("PenTot"));
            if (!IsNull(penTot))
                rows.setValue(QStringLiteral("PenTot"), roundHalfEven(penTot.toDouble() + total, 4));
            const int cls = HandicapClassOf(compNr);
            if (gbolHandicap && classes.allClasses && cls > 0 && DiffersLanding(cls)) {
                rows.setValue(QStringLiteral("StarLand"), QStringLiteral("*"));
                rows.setValue(QStringLiteral("StarTot"), QStringLiteral("*"));
            }
            rows.Update();
        }
        return true;
    } catch (const Error& e) {
        Diagnostic d = errorDiagnostic(QStringLiteral("Report View Summary"), e, false, MsgIcon::None);
        sendBox(events, d);
        return false;
    }
}

namespace {

// One object serves one run: m_unevaluated and m_notFlown are not cleared between runs, and the
// request, the timing and the events are held by reference, so they must outlive it. The methods
// work on the current row of m_rows: scoreRow writes to the row its caller stands on, while
// findRow and resultsMissing move it.
class FinalBuilder {
public:
    FinalBuilder(const FinalRequest& request, TestTiming& timing, const ReportEvents& events)
        : m_req(request), m_timing(timing), m_events(events)
    {
    }

    // Returns a FinalRun after a refusal as well. completed is then not set and the rows may be
    // empty or half scored, so the caller has to test it before printing. ListStopped is the quiet
    // way out, thrown where the box has already been sent; other exceptions get their box here.
    FinalRun run()
    {
        FinalRun out;
        out.rows = newFinalRows();
        out.gateHalfWidth = m_req.gateHalfWidth;
        m_rows = out.rows.get();
        m_halfWidth = m_req.gateHalfWidth;
        sendProgress(m_events, 0, 1);
        sendWait(m_events, true);
        try {
            // Every test's list is checked and the lists are joined before
            // anything is computed: a refusal comes before the first box of
            // the scoring.
            std::vector<std::vector<FinalCompetitor>> lists;
            for (const ResultTest& test : m_req.tests) {
                auto comps = CheckDataComplete(test.navTestNr, m_req.list, m_events);
                if (!comps)
                    throw ListStopped{};
                std::vector<FinalCompetitor> kept;
                for (const FinalCompetitor& c : *comps)
                    if (included(c))
                        kept.push_back(c);
                lists.push_back(std::move(kept));
            }
            if (!listsJoin(lists))
                throw ListStopped{};
            // One test is scored for all crews before the next begins, because each test adds to
            // the PenTot left by the one before.
            for (size_t k = 0; k < m_req.tests.size(); ++k)
                if (!scoreTest(k, lists[k]))
                    throw ListStopped{};
            // Not evaluated: no total, whatever the other tests gave.
            for (m_rows->MoveFirst(); !m_rows->isEOF(); m_rows->MoveNext())
                if (m_unevaluated.count(m_rows->value(QStringLiteral("CompNr")).toInt())) {
                    // This waits until the last test is scored: scoreRow reads a null total as 0,
                    // so one cleared earlier would be filled again by the next test. It also has
                    // to precede the landings, which pass over a null.
                    m_rows->setValue(QStringLiteral("PenTot"), QVariant());
                    m_rows->Update();
                }
            markNotFlown(*m_rows, m_notFlown, m_req.tests.size() == 1);
            if (!CollectLandingTotals(*m_rows, m_req.landingFactor, m_req.classes, m_events))
                throw ListStopped{};
            // An empty list gets as far as this, since CheckDataComplete accepts it and empty
            // lists join with one another.
            if (m_rows->RecordCount() == 0) {
                sendWait(m_events, false);
                sendBox(m_events, resultMessage(QStringLiteral("There is no information to print!"), QString()));
                throw ListStopped{};
            }
            // Ranking comes last, as it needs the whole total, landings included, and the marks
            // that markNotFlown has set.
            RankByPenalty(*m_rows, QStringLiteral("PenTot"), false, kNotFlownField);
            out.completed = true;
        } catch (const ListStopped&) {
        } catch (const std::exception& e) {
            sendWait(m_events, false);
            sendBox(m_events, loggedErrorDiagnostic(kFinalWindow, procedure(), e));
        }
        out.gateHalfWidth = m_halfWidth;
        sendWait(m_events, false);
        return out;
    }

private:
    // The procedure name that error boxes carry, for errors caught in run and for those met inside
    // CountTestPenalties.
    QString procedure() const
    {
        return m_req.allThree ? QStringLiteral("Report_View_All") : QStringLiteral("Report_View");
    }

    // "Equator, test 2": two tests may fly one route.
    QString testName(size_t k) const { return routeTestName(m_req.tests[k].routeName, m_req.tests[k].navTestNr); }

    // Gives false so that a check can send its box and fail in one statement, as listsJoin and
    // resultsMissing do.
    bool stop(const QString& text, const QString& title)
    {
        sendWait(m_events, false);
        sendBox(m_events, resultMessage(text, title));
        return false;
    }

    bool included(const FinalCompetitor& c) const
    {
        // A second filter after the query of CheckDataComplete. Its main work is the class choice,
        // which that query does not know; debutants are tested again, while female crews are
        // selected by the query alone.
        if (m_req.list == FinalList::Debutant && !c.deb)
            return false;
        return isListed(QVariant(-1), c.compNr, m_req.classes);
    }

    // Writes the start-list values of the test into the current row.
    void putStartValues(const FinalCompetitor& c)
    {
        // Each test overwrites these, so a finished row holds the wind, TAS and take-off time of
        // the last test in the request. Setting PenLanding to 0 each time loses nothing, because
        // landings are added only after the last test.
        m_rows->setValue(QStringLiteral("WindDir"), c.windDir);
        m_rows->setValue(QStringLiteral("WindSpeed"), c.windSpeed);
        m_rows->setValue(QStringLiteral("TAS"), c.tas);
        m_rows->setValue(QStringLiteral("ToTime"), c.toTime);
        m_rows->setValue(QStringLiteral("PenLanding"), 0.0);
    }

    // On success the match is the current row, which the caller then writes to. On failure the
    // recordset stands past its last row.
    bool findRow(int compNr)
    {
        for (m_rows->MoveFirst(); !m_rows->isEOF(); m_rows->MoveNext())
            if (m_rows->value(QStringLiteral("CompNr")).toInt() == compNr)
                return true;
        return false;
    }

    // The crews of one test of the request that no other list holds, a line each.
    QStringList crewsOnlyIn(size_t k, const std::vector<std::vector<FinalCompetitor>>& lists, size_t other) const
    {
        // The difference is taken against the one list given by other. The scan through all lists
        // further down only serves the text: a crew on tests 1 and 3 but not on 2 gets both of its
        // tests named.
        std::set<int> there;
        for (const FinalCompetitor& c : lists[other])
            there.insert(c.compNr);
        QStringList lines;
        for (const FinalCompetitor& c : lists[k]) {
            if (there.count(c.compNr))
                continue;
            std::vector<int> on;
            for (size_t t = 0; t < lists.size(); ++t)
                for (const FinalCompetitor& o : lists[t])
                    if (o.compNr == c.compNr)
                        on.push_back(m_req.tests[t].navTestNr);
            lines << crewText(c) + QStringLiteral(": on the start list of ") + testsText(on)
                    + QStringLiteral(", not of test %1").arg(m_req.tests[other].navTestNr);
        }
        return lines;
    }

    // What a list over these tests needs of a crew in a test he is not on:
    // one way, step by step, each step once.
    QString whatToDo(size_t missingIn) const
    {
        // missingIn is a position in the request, not a test number: listsJoin passes 0 when a
        // later test has a crew the first lacks, and k when test k lacks a crew of the first. The
        // steps in the text mirror what CheckDataComplete asks of the main list, so a change to
        // its checks has to be carried over here.
        const int16_t nr = m_req.tests[missingIn].navTestNr;
        const QString observations = testHasTargets(gcnnDatabase, nr)
            ? QStringLiteral("the crew's other observations and target observations")
            : QStringLiteral("the crew's other observations");
        return QStringLiteral("\n\nA list over these tests needs every crew in each of them. For each crew "
                              "named:\n"
                              "1. Navigation Tests, test %1: put the crew on the start list (Comp) and give it a "
                              "take-off time (Change ToT for a single competitor).\n"
                              "2. Flight Planning, test %1: enter the crew's planning.\n"
                              "3. If the crew flew test %1: load its track, then enter %2. If it did not fly the test, "
                              "nothing more: the lists charge it as a flight that missed every gate and "
                              "answered no target, mark it \"not flown\" and rank it after every crew who "
                              "flew it.\n"
                              "Or choose only tests every crew is on.")
            .arg(nr)
            .arg(observations);
    }

    // Joined by competitor number: the same crews on every list.
    bool listsJoin(const std::vector<std::vector<FinalCompetitor>>& lists)
    {
        // Comparing each list with the first in both directions is enough, since lists equal to
        // the first are equal to one another. With crews 1, 2, 3 in the first test and 1, 2, 4 in
        // the second, crew 4 is found first and the list is refused as "Too many results" before
        // crew 3 is looked for. A request of one test passes without a comparison.
        for (size_t k = 1; k < lists.size(); ++k) {
            const QStringList extra = crewsOnlyIn(k, lists, 0);
            if (!extra.isEmpty())
                return stop(QStringLiteral("There is at least one more competitor in navigation ") + testName(k)
                                + QStringLiteral(" than in navigation ") + testName(0) + QStringLiteral("\n\n")
                                + boundedLines(extra) + whatToDo(0),
                            QStringLiteral("Too many results"));
            const QStringList missing = crewsOnlyIn(0, lists, k);
            if (!missing.isEmpty())
                return stop(QStringLiteral("There is at least one competitor without results in navigation ")
                                + testName(k) + QStringLiteral("\n\n") + boundedLines(missing) + whatToDo(k),
                            QStringLiteral("Results missing"));
        }
        return true;
    }

    bool scoreTest(size_t k, const std::vector<FinalCompetitor>& comps)
    {
        const ResultTest& test = m_req.tests[k];
        sendCompetitionCheck(m_events);
        sendProgress(m_events, 0, std::max<int>(1, int(comps.size())));
        sendWait(m_events, true);

        for (const FinalCompetitor& c : comps) {
            // The first test creates the rows and later tests write into them. setValue acts on
            // the current row, which AddNew or findRow has just set, so nothing may move it before
            // Update.
            if (k == 0) {
                m_rows->AddNew();
                m_rows->setValue(QStringLiteral("CompNr"), c.compNr);
                m_rows->setValue(QStringLiteral("Competitor"), c.surname + QLatin1Char(' ') + c.firstName);
                m_rows->setValue(QStringLiteral("Country"), c.country);
                m_rows->setValue(QStringLiteral("PenTot"), 0.0);
            } else if (!findRow(c.compNr)) {
                throw noCurrentRecordError(); // the lists were joined above
            }
            putStartValues(c);
            m_rows->Update();
        }

        if (!CheckTestRoute(test.navTestNr, m_halfWidth, m_events))
            return false;

        // The timing is prepared for all crews together where one gate width serves them all. With
        // allThree and handicap scoring, scoreRow fetches a width for each crew, so there is no
        // common one to prepare with.
        if (!(m_req.allThree && gbolHandicap)) {
            std::vector<int16_t> compNrs;
            for (m_rows->MoveFirst(); !m_rows->isEOF(); m_rows->MoveNext())
                compNrs.push_back(int16_t(m_rows->value(QStringLiteral("CompNr")).toInt()));
            m_timing.prepare(test.navTestNr, m_halfWidth, compNrs);
        }
        int position = 0;
        const int total = m_rows->RecordCount();
        // scoreRow must leave the loop's row current. It moves away only through resultsMissing,
        // whose false ends the loop.
        for (m_rows->MoveFirst(); !m_rows->isEOF(); m_rows->MoveNext()) {
            if (!scoreRow(k))
                return false;
            sendProgress(m_events, ++position, std::max(1, total));
        }
        return true;
    }

    // CheckDataComplete looks for planning rows for the main list alone, so a debutant or female
    // list can come this far before a crew without planning is noticed.
    bool resultsMissing(size_t k, int compNr)
    {
        QString crew;
        for (m_rows->MoveFirst(); !m_rows->isEOF(); m_rows->MoveNext())
            if (m_rows->value(QStringLiteral("CompNr")).toInt() == compNr)
                crew = QStringLiteral("%1 %2").arg(compNr).arg(m_rows->text(QStringLiteral("Competitor")));
        return stop(QStringLiteral("There is at least one competitor without results in navigation ") + testName(k)
                        + QStringLiteral("\n\n") + crew
                        + QStringLiteral(": no planning in test %1").arg(m_req.tests[k].navTestNr),
                    QStringLiteral("Results missing"));
    }

    // Scores the current row for test k: writes planning, flight and target penalties to the
    // columns ending in k + 1 and raises PenTot. False means a refusal whose box has been sent.
    bool scoreRow(size_t k)
    {
        const int compNr = m_rows->value(QStringLiteral("CompNr")).toInt();
        const int16_t cls = HandicapClassOf(compNr);
        if (m_req.allThree && gbolHandicap)
            m_halfWidth = GetGateHalfWidth(compNr);
        // Stars mark a crew whose class is scored by values that differ, so they are set only
        // where all classes stand in one list, and not for class 0.
        const bool stars = m_req.allThree && gbolHandicap && m_req.classes.allClasses && cls > 0;

        TestPenaltyOptions options;
        options.includeTargets = true;
        options.finalForm = true;
        options.planningClass = cls;
        options.errorObject = kFinalWindow;
        options.errorProcedure = procedure();
        const TestPenalties p =
            CountTestPenalties(m_req.tests[k].navTestNr, int16_t(compNr), m_halfWidth, options, m_timing, m_events);
        // A run-time error of the timing (its box shown): no list.
        if (p.timingError)
            throw ListStopped{};
        // Without allThree the user gets a refusal that names the crew; with it the same state is
        // raised as a run-time error, which ends the run.
        if (p.noPlanningAnswers) {
            if (!m_req.allThree)
                return resultsMissing(k, compNr);
            throw noCurrentRecordError();
        }

        // The flight column takes timing and other observations together: 120 for the timing and
        // 30 for the observations are stored as 150. An empty timing leaves kMissingData, as a 0
        // would read like a flight without penalty.
        QString flight = kMissingData;
        if (!p.timing.isEmpty())
            flight = CStr(CDbl(p.timing) + plainValue(p.otherObs));
        // One test that could not be evaluated costs the crew its total, even when its other tests
        // were scored; run clears it at the end.
        if (!p.evaluated())
            m_unevaluated.insert(compNr);
        if (!p.flown)
            m_notFlown[compNr].push_back(m_req.tests[k].navTestNr);

        const QString t = QString::number(k + 1);
        m_rows->setValue(QStringLiteral("PenPlanT") + t, p.planning);
        m_rows->setValue(QStringLiteral("PenFlightT") + t, flight);
        m_rows->setValue(QStringLiteral("PenObsT") + t, p.obsAll);
        // Example: planning 20, flight 150 and targets 40 give 210, and a sum of 90 in the second
        // test raises PenTot to 300. The first test starts from 0 whatever the row holds.
        const double sum = columnTotal({p.planning, flight, p.obsAll});
        const double before = k == 0 ? 0.0 : m_rows->value(QStringLiteral("PenTot")).toDouble();
        m_rows->setValue(QStringLiteral("PenTot"), roundHalfEven(before + sum, 4));
        if (stars) {
            const bool plan = DiffersPlanning(cls, true), fly = DiffersFlight(cls, true), obs = DiffersTargets(cls),
                       land = DiffersLanding(cls);
            if (plan)
                m_rows->setValue(QStringLiteral("StarPlan1"), QStringLiteral("*"));
            if (fly)
                m_rows->setValue(QStringLiteral("StarFlight1"), QStringLiteral("*"));
            if (obs)
                m_rows->setValue(QStringLiteral("StarObs1"), QStringLiteral("*"));
            if (land)
                m_rows->setValue(QStringLiteral("StarLand"), QStringLiteral("*"));
            // One differing part is enough to mark the total, since the total contains it.
            if (plan || fly || obs || land)
                m_rows->setValue(QStringLiteral("StarTot"), QStringLiteral("*"));
        }
        m_rows->Update();
        return true;
    }

    const FinalRequest& m_req;
    TestTiming& m_timing;
    const ReportEvents& m_events;
    // Borrowed from the FinalRun that run builds, which owns the recordset; run sets it before any
    // other method needs it.
    MemRecordset* m_rows = nullptr;
    // Starts as the width of the request; scoreRow replaces it crew by crew when allThree and
    // handicap scoring are both on.
    float m_halfWidth = 0.5f;
    // Competitor numbers with at least one test that could not be evaluated.
    std::set<int> m_unevaluated;
    std::map<int, std::vector<int>> m_notFlown; // by competitor: the tests he did not fly
};

} // namespace

FinalRun buildFinalResults(const FinalRequest& request, TestTiming& timing, const ReportEvents& events)
{
    return FinalBuilder(request, timing, events).run();
}

// Copies the finished rows into a members recordset of its own, so finalRows keeps its values and
// only has its current row moved. PenFlightT1 to PenFlightT3 mean something else here than in
// finalRows: the whole navigation penalty of a test, not its flight part, which rptResFinalTeam
// prints under its Navigation heading.
bool buildFinalTeams(MemRecordset& finalRows, const QString& sizeText, MemRecordset& teams, Diagnostics* diag)
{
    MemRecordset members;
    members.AppendField(QStringLiteral("Country"), FT::Text, 8);
    members.AppendField(QStringLiteral("Competitor"), FT::Text, 60);
    for (int t = 1; t <= 3; ++t)
        members.AppendField(QStringLiteral("PenFlightT%1").arg(t), FT::Text, 8);
    members.AppendField(QStringLiteral("PenLanding"), FT::Double);
    members.AppendField(QStringLiteral("PenTot"), FT::Double);
    for (finalRows.MoveFirst(); !finalRows.isEOF(); finalRows.MoveNext()) {
        // AddRow takes the values by position, so they must be put together in the order of the
        // AppendField calls above.
        QVariantList row{finalRows.value(QStringLiteral("Country")), finalRows.value(QStringLiteral("Competitor"))};
        for (int t = 1; t <= 3; ++t) {
            QStringList texts;
            // scoreRow has already put the other observations into PenFlightT and does not write
            // PenOtherObsT, so they count once. Filling both columns would charge them twice in
            // the team list.
            for (const char* kind : {"PenPlanT", "PenFlightT", "PenOtherObsT", "PenObsT"})
                texts << finalRows.text(QLatin1String(kind) + QString::number(t));
            // Planning or flight not evaluated in this test.
            const bool open = texts[0] == kMissingData || texts[1] == kMissingData;
            // Planning 20, flight 150 and targets 40 become "210". If planning or flight is
            // missing, the whole test is, because a sum of the remaining parts would pass for a
            // low penalty.
            row << (open ? kMissingData : CStr(columnTotal(texts)));
        }
        row << finalRows.value(QStringLiteral("PenLanding")) << finalRows.value(QStringLiteral("PenTot"));
        members.AddRow(row);
    }
    // The loop has left finalRows past its end; this puts it back on the first row for whoever
    // reads it next.
    finalRows.MoveFirst();
    TeamRule rule;
    // These name columns of members, not of finalRows, so a field renamed in the AppendField calls
    // above has to be renamed here too.
    rule.memberColumns = {QStringLiteral("Competitor"), QStringLiteral("PenFlightT1"), QStringLiteral("PenFlightT2"),
                          QStringLiteral("PenFlightT3"), QStringLiteral("PenLanding"), QStringLiteral("PenTot")};
    rule.noTeamTitle = QStringLiteral("Orvane Final team report.");
    return RankTeams(members, orvane::teamSizeText(sizeText), rule, teams, diag);
}

} // namespace orvane
