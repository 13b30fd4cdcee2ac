/*
 * Builds the rows behind the navigation result lists in memory, from start lists in the database
 * and penalties counted per competitor. The one-test and side-by-side builders share one sequence:
 * fill the rows, check the route, prepare the timing, count and store the penalties, then mark and
 * rank. The timing step reads its competitors from the rows, so the rows must be filled first.
 * ListStopped breaks off a list, other exceptions end in an error box, and in both cases the run
 * comes back with completed still false. The team builder works on finished one-test rows and
 * regroups them by country.
 */
#include "results/NavigationResults.h"
#include "navigation/PlanningPenalty.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "platform/ReportPattern.h"

#include <map>
#include <set>

namespace orvane {

namespace {

using FT = MemRecordset::FieldType;

// Wind, speed and time stay QVariants so that a missing entry differs from zero: a wind speed of 0
// is a valid calm, a null stops the one-test list.
struct StartListRow {
    int16_t compNr = 0;
    QString competitor, country;
    QVariant tas, windDir, windSpeed, toTime;
    bool inComp = false;
};

// The test's start list in start order; only those in competition unless all.
std::vector<StartListRow> readStartList(int16_t navTestNr, bool all)
{
    // Order is an SQL keyword and needs the quotes. The %1 takes either nothing or the extra
    // condition, while the test number is bound to the question mark. True is stored as -1, as in
    // Visual Basic.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT Competitor.CompNr, Competitor.Surname, Competitor.FirstName, "
                                "Competitor.Country, Competitor.TAS, Competitor.InComp, \"Order\".WindDir, "
                                "\"Order\".WindSpeed, \"Order\".ToTime "
                                "FROM Competitor INNER JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr "
                                "WHERE \"Order\".NavTestNr = ?%1 ORDER BY \"Order\".StartNr")
                     .arg(all ? QString() : QStringLiteral(" AND Competitor.InComp = -1")));
    st.bind({int(navTestNr)});
    std::vector<StartListRow> rows;
    while (st.step()) {
        StartListRow r;
        // The column numbers follow the order of the SELECT above; a column inserted there shifts
        // the ones after it.
        r.compNr = int16_t(st.columnInt64(0));
        r.competitor = st.value(1).toString() + QLatin1Char(' ') + st.value(2).toString();
        r.country = st.value(3).toString();
        r.tas = st.value(4);
        r.inComp = isTrue(st.value(5));
        r.windDir = st.value(6);
        r.windSpeed = st.value(7);
        r.toTime = st.value(8);
        rows.push_back(r);
    }
    return rows;
}

// Kept apart from the new-row code because later tests of a side-by-side list overwrite these four
// values in existing rows. Such a list ends up with the values of the last test.
void putStartValues(MemRecordset& rows, const StartListRow& r)
{
    rows.setValue(QStringLiteral("WindDir"), r.windDir);
    rows.setValue(QStringLiteral("WindSpeed"), r.windSpeed);
    rows.setValue(QStringLiteral("TAS"), r.tas);
    rows.setValue(QStringLiteral("ToTime"), r.toTime);
}

// Leaves the new row open: the caller has to call Update to store it. PenTot starts at 0.
void addCompetitorRow(MemRecordset& rows, const StartListRow& r)
{
    rows.AddNew();
    rows.setValue(QStringLiteral("CompNr"), r.compNr);
    rows.setValue(QStringLiteral("Competitor"), r.competitor);
    rows.setValue(QStringLiteral("Country"), r.country);
    rows.setValue(QStringLiteral("PenTot"), 0);
    putStartValues(rows, r);
}

// Lets the timing source evaluate the listed competitors of a test ahead.
void prepareTiming(TestTiming& timing, int16_t navTestNr, float gateHalfWidth, MemRecordset& rows)
{
    // Walks the rows to their end, so callers go back to the first row before their own loop.
    std::vector<int16_t> compNrs;
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
        compNrs.push_back(int16_t(rows.value(QStringLiteral("CompNr")).toInt()));
    timing.prepare(navTestNr, gateHalfWidth, compNrs);
}

// Ends a list: each crew who did not fly a test of it marked, the rows
// ranked, or the last message when there are none.
bool rankRows(MemRecordset& rows, const std::map<int, std::vector<int>>& notFlown, bool oneTest,
              const ReportEvents& events)
{
    if (rows.RecordCount() == 0) {
        sendWait(events, false);
        sendBox(events, resultMessage(QStringLiteral("There is no information to print!")));
        return false;
    }
    // The marks must be in place before ranking, because the ranking is given the not-flown column
    // to work with.
    markNotFlown(rows, notFlown, oneTest);
    RankByPenalty(rows, QStringLiteral("PenTot"), false, kNotFlownField);
    return true;
}

QString mismatch(const char* more, const QString& testName)
{
    // The name is joined on after arg() has run, so a route name that contains a percent sign and
    // a digit is left as it is.
    return QStringLiteral("There are %1 competitors in navigation ").arg(QLatin1String(more)) + testName
        + QStringLiteral(" than in other navigations.\r\nCheck the In competition box in Competitors window");
}

} // namespace

int16_t planningClassOf(int compNr, const ClassChoice& classes)
{
    // Tested first, so a class still chosen in the box has no effect while handicap scoring is
    // off.
    if (!classes.handicap)
        return 0;
    // With all classes listed, crews in one list can be judged by different limits; with class 2
    // chosen, every crew is read at class 2, whatever its own class.
    return classes.allClasses ? HandicapClassOf(compNr) : int16_t(classes.handiClass);
}

NavigationRun buildNavigationResults(const NavigationRequest& request, TestTiming& timing, const ReportEvents& events)
{
    NavigationRun run;
    run.rows = std::make_unique<MemRecordset>();
    MemRecordset& rows = *run.rows;
    appendStartListFields(rows, FT::Integer);
    // The penalty columns are text because they must hold the missing-data mark as well as
    // numbers. Only the total is numeric, so that it can be ranked.
    for (const char* f : {"PenPlanning", "PenTiming", "PenOtherObs", "PenObsWP", "PenObsCanv"})
        rows.AppendField(QLatin1String(f), FT::Text, 6);
    rows.AppendField(QStringLiteral("PenObsPhoto"), FT::Text, 7);
    rows.AppendField(QStringLiteral("PenTot"), FT::Integer);
    rows.AppendField(kNotFlownField, FT::Integer);
    std::map<int, std::vector<int>> notFlown;
    PlanningGaps gaps;

    sendProgress(events, 0, 1);
    sendWait(events, true);
    try {
        // at() throws on an empty request, and inside the try that ends in the error box. Further
        // tests in the request are not read here.
        const ResultTest& test = request.tests.at(0);
        // Reads crews out of competition too: a missing wind on any of them stops the list,
        // although only those in competition get a row below.
        const std::vector<StartListRow> startList = readStartList(test.navTestNr, true);
        for (const StartListRow& r : startList)
            if (IsNull(r.windDir) || IsNull(r.windSpeed)) {
                sendWait(events, false);
                sendBox(events, resultMessage(
                    QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!")));
                throw ListStopped{};
            }
        // The maximum is at least 1, so an empty start list does not give a progress range of
        // zero.
        sendProgress(events, 0, std::max<int>(1, int(startList.size())));
        for (const StartListRow& r : startList)
            if (r.inComp) {
                addCompetitorRow(rows, r);
                rows.Update();
            }
        if (!CheckTestRoute(test.navTestNr, request.gateHalfWidth, events))
            throw ListStopped{};

        prepareTiming(timing, test.navTestNr, request.gateHalfWidth, rows);
        TestPenaltyOptions options;
        options.includeTargets = request.includeTargets;
        options.errorObject = kNavigationWindow;
        options.errorProcedure = QStringLiteral("Report_Navigation");
        int position = 0;
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            const int compNr = rows.value(QStringLiteral("CompNr")).toInt();
            // Set anew for each crew, since the same options object serves the whole loop and the
            // class may change from row to row.
            options.planningClass = planningClassOf(compNr, request.classes);
            const TestPenalties p =
                CountTestPenalties(test.navTestNr, int16_t(compNr), request.gateHalfWidth, options, timing, events);
            rows.setValue(QStringLiteral("PenPlanning"), p.planning);
            // An empty timing is shown as the missing-data mark, so the reader can tell it from a
            // penalty of 0.
            rows.setValue(QStringLiteral("PenTiming"), p.timing.isEmpty() ? kMissingData : p.timing);
            rows.setValue(QStringLiteral("PenOtherObs"), p.otherObs);
            rows.setValue(QStringLiteral("PenObsWP"), p.obsWP);
            rows.setValue(QStringLiteral("PenObsCanv"), p.obsCanv);
            rows.setValue(QStringLiteral("PenObsPhoto"), p.obsPhoto);
            const auto total = p.total();
            // Without a total the field is set to null, replacing the starting 0, which would
            // otherwise rank the crew as if it had no penalties.
            rows.setValue(QStringLiteral("PenTot"), total ? QVariant(*total) : QVariant());
            rows.Update();
            if (!p.flown)
                notFlown[compNr].push_back(test.navTestNr);
            run.withoutPhotos = run.withoutPhotos || p.withoutPhotos;
            gaps.add(test.navTestNr, compNr, p.planningLegsWithoutAnswer);
            // The maximum counts the whole start list but only crews in competition have rows:
            // with 20 listed and 18 competing the progress ends at 18 of 20.
            sendProgress(events, ++position, std::max<int>(1, int(startList.size())));
        }
        // The crews whose planning lacks answers to legs: one box for all.
        if (const auto box = gaps.box())
            sendBox(events, *box);
        run.completed = rankRows(rows, notFlown, true, events);
    } catch (const ListStopped&) {
    } catch (const std::exception& e) {
        // The wait state ends before the box appears. Rows filled so far stay in run.rows, so
        // callers must look at completed and not at the row count.
        sendWait(events, false);
        sendBox(events, loggedErrorDiagnostic(kNavigationWindow, QStringLiteral("Report_Navigation"), e));
    }
    // Reached on success and after a stop alike, and ends the wait state for paths that have not
    // done so themselves.
    sendWait(events, false);
    return run;
}

NavigationRun buildNavigationAll(const NavigationRequest& request, TestTiming& timing, const ReportEvents& events)
{
    NavigationRun run;
    run.rows = std::make_unique<MemRecordset>();
    MemRecordset& rows = *run.rows;
    appendStartListFields(rows, FT::Integer);
    // Columns for three tests are made even when two are requested, because the report has fields
    // for all nine; those of the absent test stay unfilled.
    for (int t = 1; t <= 3; ++t)
        for (const char* kind : {"PenPlanT", "PenFlightT", "PenOtherObsT"})
            rows.AppendField(QLatin1String(kind) + QString::number(t), FT::Text, 6);
    rows.AppendField(QStringLiteral("PenTot"), FT::Double);
    rows.AppendField(kNotFlownField, FT::Integer);

    const QString procedure = QStringLiteral("Report_Navigation_All");
    // Crews without a full evaluation are only collected during the loop. Blanking the total at
    // once would not last: the next test would read the null as 0 and write a number again.
    std::set<int> unevaluated;
    std::map<int, std::vector<int>> notFlown;
    PlanningGaps gaps;
    try {
        for (size_t k = 0; k < request.tests.size(); ++k) {
            const ResultTest& test = request.tests[k];
            sendCompetitionCheck(events);
            sendProgress(events, 0, 1);
            sendWait(events, true);
            const std::vector<StartListRow> startList = readStartList(test.navTestNr, false);
            for (const StartListRow& r : startList) {
                // The first test creates the rows and fixes who is in the list; later tests only
                // look crews up and refresh their start values.
                if (k == 0) {
                    addCompetitorRow(rows, r);
                } else {
                    // A crew that starts in this test but not in the first has no row to add its
                    // penalties to, so the list stops with the "more" message.
                    if (!rows.Find(QStringLiteral("CompNr"), r.compNr, true)) {
                        sendWait(events, false);
                        sendBox(events, resultMessage(mismatch("more", routeTestName(test.routeName, test.navTestNr)),
                                                 QStringLiteral("Number of competitors mismatch")));
                        throw ListStopped{};
                    }
                    putStartValues(rows, r);
                }
                rows.Update();
            }
            const int maximum = std::max<int>(1, int(startList.size()));
            if (!CheckTestRoute(test.navTestNr, request.gateHalfWidth, events))
                throw ListStopped{};

            prepareTiming(timing, test.navTestNr, request.gateHalfWidth, rows);
            TestPenaltyOptions options;
            options.includeTargets = false;
            options.errorObject = kNavigationWindow;
            options.errorProcedure = procedure;
            // The suffix of the column names counts from 1: the first test (k = 0) writes
            // PenPlanT1, PenFlightT1 and PenOtherObsT1. Columns exist up to 3, which limits the
            // request to three tests.
            const QString t = QString::number(k + 1);
            int position = 0;
            for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
                const int compNr = rows.value(QStringLiteral("CompNr")).toInt();
                options.planningClass = planningClassOf(compNr, request.classes);
                const TestPenalties p =
                    CountTestPenalties(test.navTestNr, int16_t(compNr), request.gateHalfWidth, options, timing, events);
                // The opposite mismatch: a crew has a row but no planning answers in this test, so
                // the list stops with the "less" message rather than give it a total that lacks a
                // test.
                if (p.noPlanningAnswers) {
                    sendWait(events, false);
                    sendBox(events, resultMessage(mismatch("less", routeTestName(test.routeName, test.navTestNr)),
                                             QStringLiteral("Number of competitors mismatch")));
                    throw ListStopped{};
                }
                if (!p.evaluated())
                    unevaluated.insert(compNr);
                gaps.add(test.navTestNr, compNr, p.planningLegsWithoutAnswer);
                if (!p.flown)
                    notFlown[compNr].push_back(test.navTestNr);
                const QString flight = p.timing.isEmpty() ? kMissingData : p.timing;
                rows.setValue(QStringLiteral("PenPlanT") + t, p.planning);
                rows.setValue(QStringLiteral("PenFlightT") + t, flight);
                rows.setValue(QStringLiteral("PenOtherObsT") + t, p.otherObs);
                // The total runs on from test to test through the stored row: 100 after the first
                // test and 20, 30 and 0 in the second give 150.
                const double before = k == 0 ? 0.0 : rows.value(QStringLiteral("PenTot")).toDouble();
                // Rounding to four decimals removes binary remainders, as when 0.1 + 0.2 gives
                // slightly more than 0.3, so that sums equal on paper are also equal when ranked.
                rows.setValue(QStringLiteral("PenTot"),
                              roundHalfEven(before + columnTotal({p.planning, flight, p.otherObs}), 4));
                rows.Update();
                // The rows come from the first test and may outnumber this test's start list, so
                // the count stops at the maximum.
                if (position < maximum)
                    sendProgress(events, ++position, maximum);
            }
        }
        // The crews whose planning lacks answers to legs: one box for all.
        if (const auto box = gaps.box())
            sendBox(events, *box);
        // Now that no test will add to the totals, those of the collected crews are cleared. One
        // unevaluated test is enough to lose the total, and this must precede the ranking.
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
            if (unevaluated.count(rows.value(QStringLiteral("CompNr")).toInt())) {
                rows.setValue(QStringLiteral("PenTot"), QVariant());
                rows.Update();
            }
        run.completed = rankRows(rows, notFlown, request.tests.size() == 1, events);
    } catch (const ListStopped&) {
    } catch (const std::exception& e) {
        sendWait(events, false);
        sendBox(events, loggedErrorDiagnostic(kNavigationWindow, procedure, e));
    }
    sendWait(events, false);
    return run;
}

bool buildNavigationTeams(MemRecordset& navRows, const QString& sizeText, bool includeTargets, MemRecordset& teams,
                          bool& planningMissing, Diagnostics* diag)
{
    // Intermediate rows, one per crew, in the column layout that the team ranking reads. Planning
    // is a number here and cannot hold the missing-data mark, so NoPlanning carries that fact
    // beside it.
    MemRecordset members;
    members.AppendField(QStringLiteral("Country"), FT::Text, 8);
    members.AppendField(QStringLiteral("Competitor"), FT::Text, 60);
    members.AppendField(QStringLiteral("PenPlanning"), FT::Double);
    members.AppendField(QStringLiteral("PenFlight"), FT::Text, 8);
    members.AppendField(QStringLiteral("PenObs"), FT::Text, 8);
    members.AppendField(QStringLiteral("PenTot"), FT::Integer);
    members.AppendField(QStringLiteral("NoPlanning"), FT::Boolean);
    for (navRows.MoveFirst(); !navRows.isEOF(); navRows.MoveNext()) {
        const QString planning = navRows.text(QStringLiteral("PenPlanning"));
        const QString timing = navRows.text(QStringLiteral("PenTiming"));
        // Looks for the mark anywhere in the planning text, whereas the timing below must equal it
        // exactly.
        const bool noPlanning = planning.contains(kMissingData);
        // The mark is tested before the conversion because it is not a number. Otherwise timing 40
        // and other observations 10 give a flight penalty of 50.
        const QString flight = timing == kMissingData
            ? kMissingData
            : CStr(CDbl(timing) + plainValue(navRows.text(QStringLiteral("PenOtherObs"))));
        // Photo, canvas and WP penalties are summed into one column: 20, 0 and 50 give 70.
        const QString obs = includeTargets
            ? CStr(columnTotal({navRows.text(QStringLiteral("PenObsPhoto")), navRows.text(QStringLiteral("PenObsCanv")),
                                       navRows.text(QStringLiteral("PenObsWP"))}))
            : QStringLiteral("    ");
        // The values are positional and must keep the order of the AppendField calls above. The
        // total is taken over as it stands, null included, and not added up again from the parts.
        members.AddRow({navRows.value(QStringLiteral("Country")), navRows.value(QStringLiteral("Competitor")),
                        noPlanning ? 0.0 : plainValue(planning), flight, obs, navRows.value(QStringLiteral("PenTot")),
                        noPlanning});
    }
    // Puts the caller's list back on its first row after the loop has run it to the end.
    navRows.MoveFirst();
    TeamRule rule;
    rule.memberColumns = {QStringLiteral("Competitor"), QStringLiteral("PenPlanning"), QStringLiteral("PenFlight"),
                          QStringLiteral("PenObs"), QStringLiteral("PenTot"), QStringLiteral("NoPlanning")};
    rule.noTeamTitle = QStringLiteral("Orvane Navigation team report.");
    // Cleared before ranking, so the caller gets a definite false even when no team is formed.
    planningMissing = false;
    if (!RankTeams(members, teamSizeText(sizeText), rule, teams, diag))
        return false;
    // Checks the ranked team rows and not the members, so a crew that was left out of the teams
    // does not raise the flag.
    for (teams.MoveFirst(); !teams.isEOF(); teams.MoveNext())
        planningMissing = planningMissing || isTrue(teams.value(QStringLiteral("NoPlanning")));
    teams.MoveFirst();
    return true;
}

} // namespace orvane
