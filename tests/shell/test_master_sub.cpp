// A sub competition taking from its master what the day changed after the
// first import, case by case through the import functions: competitors
// (another person under a held number, a renamed competitor, his aircraft
// and flags, a competitor the master stores without a country), start
// lists (take-off times and wind changed, a test's values changed), a sub's
// own competitor under a number the master gives to another person (start
// list, share, fetch), and which result kinds the share marks as changed. After
// every case each stored row of both files is checked: the master is never
// written, the sub holds exactly what the case says and nothing else moved.
#include "common/DateText.h"
#include "competitors/CompetitorImport.h"
#include "database/Globals.h"
#include "database/RowCopy.h"
#include "database/Schema.h"
#include "exchange/RouteDbImport.h"
#include "judging/RouteLacks.h"
#include "routes/RouteChangePlan.h"
#include "shell/SharedCopies.h"
#include "shell/SharedResults.h"
#include "support/CompetitionFixture.h"
#include "SharedFixture.h"
#include "support/QueryText.h"

#include <QDate>
#include <QTime>

#include <array>
#include <functional>
#include <map>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// Every row of every table of a file, table by table, rows sorted.
std::map<QString, QString> allRows(Database& db)
{
    std::map<QString, QString> out;
    for (const QString& table : competitionTables()) {
        QStringList lines = queryText(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table)).split(QLatin1Char('\n'));
        lines.sort();
        out[table] = lines.join(QLatin1Char('\n'));
    }
    return out;
}

// The tables whose rows differ between two readings.
QStringList changedTables(const std::map<QString, QString>& before, const std::map<QString, QString>& after)
{
    QStringList out;
    for (const auto& [table, rows] : before)
        if (after.at(table) != rows)
            out << table;
    return out;
}

const QString kCompetitors = QStringLiteral(
    "SELECT CompNr, FirstName, Surname, Country, AircraftReg, TAS, Female, Deb, Pent, HandiClass FROM Competitor ORDER BY 1");
const QString kAircraft = QStringLiteral("SELECT * FROM Aircraft ORDER BY 1");
// The start-list rows of the crews both files hold, every column but the
// sub's own mark of an invalid track.
const QString kOrder = QStringLiteral("SELECT NavTestNr, CompNr, StartNr, WindDir, WindSpeed, ToTime, FPTime, LeapSec, "
                                      "StartRw, LandingRw, Locked FROM \"Order\" WHERE CompNr IN (1, 2) ORDER BY 1, 2");

// Master and sub after the first import: both hold Anna Berg 1 and Bernd
// Vogel 2 with their aircraft, route 1 and test 1 with their start-list
// rows; the master also holds Olle Ek 4 and his row.
struct MasterSub {
    CompetitionFixture sub;  // the open competition
    CompetitionFixture master{false};

    MasterSub()
    {
        master.addCompetition(QStringLiteral("Cup"), 9, {{QStringLiteral("Sub"), -1}});
        sub.addCompetition(QStringLiteral("Cup S"), 9, {{QStringLiteral("Sub"), -1}, {QStringLiteral("MasterFile"), master.path()}});
        for (CompetitionFixture* fx : {&master, &sub}) {
            fx->addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"), QStringLiteral("Red"));
            fx->addAircraft(QStringLiteral("D-EBVO"), QStringLiteral("PA28-161"), QStringLiteral("White"));
            fx->addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"),
                              QStringLiteral("SE-ABC"), 90,
                              {{QStringLiteral("Female"), -1}, {QStringLiteral("FAI"), QDate(2027, 3, 31)},
                               {QStringLiteral("Email"), QStringLiteral("anna@berg.se")}});
            fx->addCompetitor(2, QStringLiteral("Bernd"), QStringLiteral("Vogel"), QStringLiteral("GER"),
                              QStringLiteral("D-EBVO"), 100);
            fx->addRouteRow(1, QStringLiteral("R1"));
            addRouteLegs(*fx, 3);
            fx->addNavTest(1, 1, QDate(2026, 5, 1), QTime(10, 0));
            fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(11, 0));
            fx->addStartListEntry(1, 2, 2, QTime(10, 5), QTime(11, 5));
        }
        master.addAircraft(QStringLiteral("SE-OLL"), QStringLiteral("PA28"), QStringLiteral("Blue"));
        master.addCompetitor(4, QStringLiteral("Olle"), QStringLiteral("Ek"), QStringLiteral("NOR"), QStringLiteral("SE-OLL"),
                             95, {{QStringLiteral("Deb"), -1}});
        master.addStartListEntry(1, 4, 3, QTime(10, 10), QTime(11, 10));
        // What the sub judged itself: a landing of Anna, a track of Bernd.
        sub.addLanding(1, 1, 2);
        sub.addTrackPoint(1, 2, QDateTime(QDate(2026, 5, 1), QTime(10, 30), Qt::UTC), 59.0, 18.0);
    }

    QList<SourceCompetitor> masterRows(const QList<int>& numbers)
    {
        QList<SourceCompetitor> out;
        for (const SourceCompetitor& c : readSourceCompetitors(master.path()))
            if (numbers.contains(c.compNr))
                out << c;
        return out;
    }
};

// The competitor import, as the import window runs it: both steps in one
// transaction.
struct CompetitorCase {
    const char* what;
    std::function<void(MasterSub&)> change;
    QList<int> ticked;
    bool samePersonAnswer;  // the user's Yes to the question naming both
    QString conflicts;      // numberConflicts, "4:Bo Lund/Olle Ek"
    QString refusal;        // the sentence of a refused import ("" when none)
    CompetitorLoad counts;
    QStringList changed;    // the sub's tables that change
    QString competitors;    // the sub's Competitor rows afterwards (kCompetitors), "" when unchanged
    QString aircraft;       // the sub's Aircraft rows afterwards, "" when unchanged
};

TEST(MasterSub, CompetitorCases)
{
    const QString anna = QStringLiteral("1|Anna|Berg|SWE|SE-ABC|90|-1|0|0|0|\n");
    const QString bernd = QStringLiteral("2|Bernd|Vogel|GER|D-EBVO|100|0|0|0|0|\n");
    const QString aircraftBefore =
        QStringLiteral("D-EBVO|PA28-161|White|\nSE-ABC|C172|Red|\n");
    const CompetitorCase cases[] = {
        {"another person under a held number",
         [](MasterSub& t) {
             t.sub.addCompetitor(4, QStringLiteral("Bo"), QStringLiteral("Lund"), QStringLiteral("SWE"),
                                 QStringLiteral("SE-BOL"), 90);
             t.sub.addLanding(4, 1, 1);
         },
         {4}, false, QStringLiteral("4:Bo Lund/Olle Ek"),
         QStringLiteral("Competitor 4 of this competition is Bo Lund, the master's competitor 4 is Olle Ek: a number held "
                        "by another person is not taken; nothing was imported."),
         {}, {}, {}, {}},
        {"the same person: aircraft type, colour and flags changed",
         [](MasterSub& t) {
             t.master.db().execute(QStringLiteral(
                 "UPDATE Aircraft SET AircraftType = 'PA28-181', AircraftColor = 'Green' WHERE AircraftReg = 'D-EBVO'"));
             t.master.db().execute(QStringLiteral("UPDATE Competitor SET Deb = -1, Pent = -1, HandiClass = 2 WHERE CompNr = 2"));
         },
         {1, 2}, false, {}, {}, {0, 1, 1, 0, 1}, {QStringLiteral("Aircraft"), QStringLiteral("Competitor")},
         anna + QStringLiteral("2|Bernd|Vogel|GER|D-EBVO|100|0|-1|-1|2|\n"),
         QStringLiteral("D-EBVO|PA28-181|Green|\nSE-ABC|C172|Red|\n")},
        {"renamed and faster, taken as the same person",
         [](MasterSub& t) {
             t.master.db().execute(QStringLiteral("UPDATE Competitor SET Surname = 'Berg-Lund', TAS = 95 WHERE CompNr = 1"));
         },
         {1}, true, QStringLiteral("1:Anna Berg/Anna Berg-Lund"), {}, {0, 1, 0, 0, 0}, {QStringLiteral("Competitor")},
         QStringLiteral("1|Anna|Berg-Lund|SWE|SE-ABC|95|-1|0|0|0|\n") + bernd, {}},
        {"renamed, the question answered No",
         [](MasterSub& t) {
             t.master.db().execute(QStringLiteral("UPDATE Competitor SET Surname = 'Berg-Lund' WHERE CompNr = 1"));
         },
         {1, 4}, false, QStringLiteral("1:Anna Berg/Anna Berg-Lund"),
         QStringLiteral("Competitor 1 of this competition is Anna Berg, the master's competitor 1 is Anna Berg-Lund: a "
                        "number held by another person is not taken; nothing was imported."),
         {}, {}, {}, {}},
        {"held and unchanged, and a new one with his aircraft and flags",
         [](MasterSub&) {}, {1, 2, 4}, false, {}, {}, {1, 0, 2, 0, 0},
         {QStringLiteral("Aircraft"), QStringLiteral("Competitor")},
         anna + bernd + QStringLiteral("4|Olle|Ek|NOR|SE-OLL|95|0|-1|0|0|\n"),
         aircraftBefore + QStringLiteral("SE-OLL|PA28|Blue|\n")},
        {"a competitor the master stores without a country",
         [](MasterSub& t) {
             t.master.insertRow(QStringLiteral("Competitor"),
                                {{QStringLiteral("CompNr"), 7}, {QStringLiteral("FirstName"), QStringLiteral("Per")},
                                 {QStringLiteral("Surname"), QStringLiteral("Olsson")}, {QStringLiteral("AircraftReg"), QStringLiteral("SE-OLL")},
                                 {QStringLiteral("TAS"), 90}});
         },
         {4, 7}, false, {},
         QStringLiteral("Competitor 7 (Per Olsson) of the file %1 has no country. Enter it in that file, or leave the crew out "
                        "of the import; nothing was imported."),
         {}, {}, {}, {}},
        {"a competitor the master stores without a surname",
         [](MasterSub& t) {
             t.master.insertRow(QStringLiteral("Competitor"),
                                {{QStringLiteral("CompNr"), 8}, {QStringLiteral("FirstName"), QStringLiteral("Eva")},
                                 {QStringLiteral("Country"), QStringLiteral("SWE")}, {QStringLiteral("AircraftReg"), QStringLiteral("SE-OLL")}});
         },
         {8}, false, {},
         QStringLiteral("Competitor 8 (Eva) of the file %1 has no surname. Enter it in that file, or leave the crew out of "
                        "the import; nothing was imported."),
         {}, {}, {}, {}},
    };
    for (const CompetitorCase& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSub t;
        c.change(t);
        const auto masterBefore = allRows(t.master.db());
        const auto subBefore = allRows(gcnnDatabase);
        const QList<SourceCompetitor> rows = t.masterRows(c.ticked);
        ASSERT_EQ(rows.size(), c.ticked.size());
        QStringList conflicts;
        for (const NumberConflict& n : numberConflicts(gcnnDatabase, rows))
            conflicts << QStringLiteral("%1:%2/%3").arg(QString::number(n.compNr), n.here, n.master);
        EXPECT_EQ(conflicts.join(QLatin1Char(',')), c.conflicts);
        CompetitorLoad n;
        QString refused;
        try {
            gcnnDatabase.transaction([&] {
                const int aircraft = loadAircrafts(gcnnDatabase, rows, true);
                n = loadCompetitors(gcnnDatabase, rows, true, c.samePersonAnswer);
                n.aircraft = aircraft;
            });
        } catch (const Error& e) {
            refused = e.description();
        }
        EXPECT_EQ(refused, c.refusal.contains(QLatin1String("%1")) ? c.refusal.arg(t.master.path()) : c.refusal);
        EXPECT_EQ(n.added, c.counts.added);
        EXPECT_EQ(n.updated, c.counts.updated);
        EXPECT_EQ(n.same, c.counts.same);
        EXPECT_EQ(n.aircraft, c.counts.aircraft);
        const auto subAfter = allRows(gcnnDatabase);
        EXPECT_EQ(changedTables(subBefore, subAfter), c.changed);
        if (!c.competitors.isEmpty()) {
            EXPECT_EQ(queryText(gcnnDatabase, kCompetitors), c.competitors);
        }
        if (!c.aircraft.isEmpty()) {
            EXPECT_EQ(queryText(gcnnDatabase, kAircraft), c.aircraft);
        }
        EXPECT_EQ(allRows(t.master.db()), masterBefore);
    }
}

// Held start-list rows and tests the master changed after the first
// import are brought up to date; the crews' results stay.
struct StartListCase {
    const char* what;
    std::function<void(MasterSub&)> change;
    qint64 updatedRows;
    int updatedTests;
    QString summary;
    QStringList changed;
};

TEST(MasterSub, StartListCases)
{
    const StartListCase cases[] = {
        {"every take-off five minutes later, one crew's wind",
         [](MasterSub& t) {
             t.master.db().execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr IN (1, 2)"));
             t.master.addStartListEntry(1, 1, 1, QTime(10, 5), QTime(), 270, 15);
             t.master.addStartListEntry(1, 2, 2, QTime(10, 10));
         },
         2, 0,
         QStringLiteral("No new start-list row was taken from the master. 2 rows of its crews were updated from the master "
                        "(take-off times, wind or other values differed); their results are kept. The other row belongs "
                        "to a crew this competition does not hold (4)."),
         {QStringLiteral("Order")}},
        {"one crew's take-off changed, the other the same",
         [](MasterSub& t) {
             t.master.db().execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr = 2"));
             t.master.addStartListEntry(1, 2, 2, QTime(10, 15));
         },
         1, 0,
         QStringLiteral("No new start-list row was taken from the master. 1 row of its crews was updated from the master "
                        "(take-off times, wind or other values differed); their results are kept. 1 row of its crews "
                        "was the same as in the master. The other row belongs to a crew this competition does not hold (4)."),
         {QStringLiteral("Order")}},
        {"the test's time constants changed",
         [](MasterSub& t) { t.master.db().execute(QStringLiteral("UPDATE NavTest SET TimeToRoute = 7 WHERE NavTestNr = 1")); },
         0, 1,
         QStringLiteral("No new start-list row was taken from the master. 1 navigation test held already was brought up to "
                        "date from the master. This competition had 2 rows of its crews already. The other row belongs to "
                        "a crew this competition does not hold (4)."),
         {QStringLiteral("NavTest")}},
        {"nothing changed",
         [](MasterSub&) {}, 0, 0,
         QStringLiteral("No start-list row was taken from the master. This competition had 2 rows of its crews already. "
                        "The other row belongs to a crew this competition does not hold (4)."),
         {}},
    };
    for (const StartListCase& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSub t;
        c.change(t);
        const auto masterBefore = allRows(t.master.db());
        const auto subBefore = allRows(gcnnDatabase);
        Database m;
        m.open(t.master.path(), Database::ReadOnly);
        const NavTestImport r = importNavTests(m, t.master.path());
        m.close();
        EXPECT_EQ(r.updatedRows, c.updatedRows);
        EXPECT_EQ(r.updatedTests, c.updatedTests);
        EXPECT_EQ(navTestImportSummary(r), c.summary);
        EXPECT_EQ(changedTables(subBefore, allRows(gcnnDatabase)), c.changed);
        // The sub's rows of its crews are the master's now.
        EXPECT_EQ(queryText(gcnnDatabase, kOrder), queryText(t.master.db(), kOrder));
        EXPECT_NE(queryText(gcnnDatabase, kOrder), QString());
        if (c.updatedTests > 0) {
            EXPECT_EQ(queryText(gcnnDatabase, QStringLiteral("SELECT * FROM NavTest ORDER BY 1")),
                      queryText(t.master.db(), QStringLiteral("SELECT * FROM NavTest ORDER BY 1")));
        }
        EXPECT_EQ(allRows(t.master.db()), masterBefore);
    }
}

// The master's 12 Bartosz Wilk with a start-list row and results of every
// kind; the sub's own 12 Jerzy Mazur, another person. No door between the
// files gives Mazur anything of Wilk's, and each names the two.
struct OtherPersonCase {
    const char* what;
    bool ownRow;  // Mazur holds a start-list row of his own
    std::function<QString(MasterSub&)> door;  // runs the copy, returns its words
};

TEST(MasterSub, OtherPersonUnderAMastersNumber)
{
    const QString named = QStringLiteral(
        "12: this competition's \"Jerzy Mazur\" is not the master's \"Bartosz Wilk\"; his row and results are not taken");
    const auto startList = [](MasterSub& t) {
        Database m;
        m.open(t.master.path(), Database::ReadOnly);
        return navTestImportSummary(importNavTests(m, t.master.path()));
    };
    const auto fetch = [](MasterSub& t) {
        Database m;
        m.open(t.master.path(), Database::ReadOnly);
        // The user ticks Wilk and every kind all the same.
        copyResults(m, gcnnDatabase, t.master.path(), {1, {12}, {true, true, true, true, true}});
        QStringList out;
        for (const NumberConflict& n : otherPersons(gcnnDatabase, m))
            out << otherPersonSentence(n);
        return out.join(QLatin1Char('\n'));
    };
    const auto share = [](MasterSub& t) {
        // The master is the open file: the sub is written on a connection of its own.
        Database sub;
        sub.open(t.sub.path(), Database::ReadWrite);
        copyResults(t.master.db(), sub, t.sub.path(), {1, {12}, {true, true, true, true, true}});
        QStringList out;
        for (const NumberConflict& n : otherPersons(sub, t.master.db()))
            out << otherPersonSentence(n);
        return out.join(QLatin1Char('\n'));
    };
    const OtherPersonCase cases[] = {
        {"start-list import, Mazur without a row", false, startList},
        {"start-list import, Mazur with his own row", true, startList},
        {"fetch in the sub", true, fetch},
        {"share from the master", true, share},
    };
    for (const OtherPersonCase& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSub t;
        t.master.addCompetitor(12, QStringLiteral("Bartosz"), QStringLiteral("Wilk"), QStringLiteral("POL"),
                               QStringLiteral("SP-BWI"), 100);
        t.master.addStartListEntry(1, 12, 4, QTime(10, 10), QTime(10, 31, 59), 270, 12);
        t.master.addTrackLine(1, 12, QDateTime(QDate(2026, 5, 1), QTime(10, 10), Qt::UTC), 20);
        t.master.addPlanningAnswer(1, 12, 1, 50, QTime(0, 6, 0));
        t.master.addObservation(1, 12, QStringLiteral("w"), 1, QStringLiteral("Y"));
        t.master.addOtherObservations(1, 12);
        t.master.addLanding(12, 1, 5);
        t.sub.addCompetitor(12, QStringLiteral("Jerzy"), QStringLiteral("Mazur"), QStringLiteral("POL"),
                            QStringLiteral("SP-JMA"), 80);
        if (c.ownRow)
            t.sub.addStartListEntry(1, 12, 4, QTime(10, 40));
        const auto masterBefore = allRows(t.master.db());
        const auto subBefore = allRows(gcnnDatabase);
        // Neither window offers Wilk's results to Mazur.
        for (const KindAvailability& k : resultAvailability(t.master.db(), gcnnDatabase, 1))
            EXPECT_FALSE(k.enabled);
        const QString words = c.door(t);
        EXPECT_TRUE(words.contains(named)) << words.toStdString();
        EXPECT_EQ(changedTables(subBefore, allRows(gcnnDatabase)), QStringList());
        EXPECT_EQ(allRows(t.master.db()), masterBefore);
    }
}

// The master added TP3 between TP2 and FP after the sub took the route, and
// both hold answers: a share and a fetch put each planning answer on the
// leg with the same two ends and each turning-point answer on the same
// point; an answer to a leg or point the other route lacks is left out and
// named, never stored on another leg or point. The sub then takes the
// master's route again without a database message, and its answers stand
// where the master's do.
TEST(MasterSub, AnswersAreCopiedByTheirLegsEndsAndTheRouteImportMeetsNoCopiedRow)
{
    MasterSub t;
    t.master.addWaypoint(1, 4, QStringLiteral("TP3"), 59.25, -18.3);
    // Master: SP TP1 TP2 TP3 FP. Sub: SP TP1 TP2 FP.
    for (int leg : {1, 2, 3, 4})
        t.master.addPlanningAnswer(1, 1, leg, 10 * leg, QTime(0, leg, 0));
    const char* masterPoints[] = {"c", "n", "i", "c", "n"};
    for (int p = 1; p <= 5; ++p)
        t.master.addObservation(1, 1, QStringLiteral("w"), p, QString::fromLatin1(masterPoints[p - 1]));
    for (int leg : {1, 2, 3})
        t.sub.addPlanningAnswer(1, 2, leg, 100 + leg, QTime(0, 10 + leg, 0));
    const char* subPoints[] = {"i", "i", "n", "c"};
    for (int p = 1; p <= 4; ++p)
        t.sub.addObservation(1, 2, QStringLiteral("w"), p, QString::fromLatin1(subPoints[p - 1]));
    // Each file's own answers to what the other's route lacks: no copy's
    // to replace (the sub's leg TP2-FP, the master's leg TP2-TP3 and TP3).
    t.sub.addPlanningAnswer(1, 1, 3, 77, QTime(0, 7, 0));
    t.master.addPlanningAnswer(1, 2, 3, 55, QTime(0, 5, 0));
    t.master.addObservation(1, 2, QStringLiteral("w"), 4, QStringLiteral("i"));

    const auto leftOutText = [](const std::vector<LeftOutAnswers>& out) {
        QStringList parts;
        for (const LeftOutAnswers& a : out)
            parts << QStringLiteral("%1: %2 / %3").arg(a.compNr).arg(a.legs.join(", "), a.targets.join(", "));
        return parts.join("; ");
    };
    const std::array<bool, 5> answers{true, false, true, false, false};

    // Share: the master's answers of crew 1 into the sub.
    {
        Database sub;
        sub.open(t.sub.path(), Database::ReadWrite);
        std::vector<LeftOutAnswers> leftOut;
        copyResults(t.master.db(), sub, t.sub.path(), {1, {1}, answers}, {}, &leftOut);
        EXPECT_EQ(leftOutText(leftOut), QStringLiteral("1: leg TP2\u2013TP3, leg TP3\u2013FP / TP3"));
    }
    // Legs SP-TP1 and TP1-TP2 kept their numbers; the sub's leg 3 (TP2-FP)
    // keeps its own answer. FP's answer (the master's point 5) is the sub's 4.
    EXPECT_EQ(queryText(gcnnDatabase, "SELECT LegNr, CalcLegTH FROM GroundRes WHERE CompNr = 1 ORDER BY LegNr"),
              QStringLiteral("1|10|\n2|20|\n3|77|\n"));
    EXPECT_EQ(queryText(gcnnDatabase, "SELECT TargetNr, Observation FROM Observations WHERE CompNr = 1 ORDER BY TargetNr"),
              QStringLiteral("1|c|\n2|n|\n3|i|\n4|n|\n"));

    // Fetch into the master (as the master's window does from the sub):
    // crew 2's answer to TP2-FP is a leg the master lacks; his FP answer
    // (the sub's point 4) is the master's point 5.
    {
        Database sub;
        sub.open(t.sub.path(), Database::ReadOnly);
        std::vector<LeftOutAnswers> leftOut;
        copyResults(sub, t.master.db(), t.sub.path(), {1, {2}, answers}, {}, &leftOut);
        EXPECT_EQ(leftOutText(leftOut), QStringLiteral("2: leg TP2\u2013FP / "));
    }
    EXPECT_EQ(queryText(t.master.db(), "SELECT LegNr, CalcLegTH FROM GroundRes WHERE CompNr = 2 ORDER BY LegNr"),
              QStringLiteral("1|101|\n2|102|\n3|55|\n"));
    EXPECT_EQ(queryText(t.master.db(), "SELECT TargetNr, Observation FROM Observations WHERE CompNr = 2 ORDER BY TargetNr"),
              QStringLiteral("1|i|\n2|i|\n3|n|\n4|i|\n5|c|\n"));

    // The sub takes the master's route again: the plan moves the sub's FP
    // answers onto point 5 and meets no copied row there.
    const RouteSource source = readRouteSource(t.master.db());
    RouteImportKinds all;
    all.points = all.checkpoints = all.canvas = all.photo = true;
    const RouteChange change{RouteChangeKind::RouteReplaced, 1, QStringLiteral("Importing route R1 from the master"),
                             [&] { importRoute(source, 1, all, true, 0); }, {}};
    QString refusal;
    EXPECT_TRUE(changeRoute(change, QStringLiteral("Import the route?"), [](const QString&) { return true; },
                            [&](const QString& r) { refusal = r; }))
        << refusal.toStdString();
    EXPECT_EQ(queryText(gcnnDatabase, "SELECT TargetNr, Observation FROM Observations WHERE CompNr = 1 ORDER BY TargetNr"),
              QStringLiteral("1|c|\n2|n|\n3|i|\n5|n|\n"));
}

// The master's route of test 1 gained a leg and a canvas after the sub took
// it; planning and target answers were given to both. The sub's lists name
// them until its route is taken again.
TEST(MasterSub, WhatTheSubsRouteLacksOfTheMastersIsNamed)
{
    MasterSub t;
    addRouteLegs(t.master, 4);
    addRouteLegs(t.sub, 3);
    t.master.addCanvas(1, 1, 5.0, QStringLiteral("C1"), 1);
    t.master.addPlanningAnswer(1, 1, 4, 94, QTime(0, 10, 0));
    t.master.addObservation(1, 2, QStringLiteral("c"), 1, QStringLiteral("i"));
    EXPECT_EQ(routeLacksAnswered(gcnnDatabase, t.master.db(), 1),
              QStringList({QStringLiteral("leg TP3\u2013FP"), QStringLiteral("canvas 1")}));
    EXPECT_EQ(routeLacksLine({{1, routeLacksAnswered(gcnnDatabase, t.master.db(), 1)}, {2, {}}}),
              QStringLiteral("Not final: the route of test 1 lacks the master's leg TP3\u2013FP, canvas 1; take the route again."));
    // A leg is its two ends: TP3 added where the master has it, the sub's FP
    // still lies elsewhere, so the leg into it is still lacking.
    t.sub.addWaypoint(1, 4, QStringLiteral("TP3"), 59.3, -18.1);
    EXPECT_EQ(routeLacksAnswered(gcnnDatabase, t.master.db(), 1),
              QStringList({QStringLiteral("leg TP3\u2013FP"), QStringLiteral("canvas 1")}));
    // The route taken again: nothing lacks.
    t.sub.db().execute(QStringLiteral("UPDATE Waypoint SET Latitude = 59.4 WHERE Waypoint = 'FP'"));
    t.sub.addCanvas(1, 1, 5.0, QStringLiteral("C1"), 1);
    EXPECT_EQ(routeLacksAnswered(gcnnDatabase, t.master.db(), 1), QStringList());
    EXPECT_EQ(routeLacksLine({{1, {}}}), QString());
}

// The master changed its route after the sub took it, before any answer
// was given (a point added, one moved, a mark set, a canvas added), and the
// sub changed a crew's speed: the sub's list names each until the route and
// the competitors are taken again, and a point reached through another name
// for its file is not asked about.
TEST(MasterSub, TheSubsRouteAndCrewsAreComparedWithTheMasters)
{
    struct RouteCase {
        const char* what;
        std::function<void(CompetitionFixture&)> change;  // made in the master
        QStringList differs;
    };
    const RouteCase cases[] = {
        {"a point added", [](CompetitionFixture& m) { m.addWaypoint(1, 4, QStringLiteral("TP3"), 59.35, -18.1); },
         {QStringLiteral("TP3 missing")}},
        {"a point moved",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'")); },
         {QStringLiteral("TP1 moved")}},
        {"a point deleted", [](CompetitionFixture& m) { m.db().execute(QStringLiteral("DELETE FROM Waypoint WHERE Waypoint = 'TP2'")); },
         {QStringLiteral("TP2 not in the master's")}},
        {"a mark set",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = 'A' WHERE Waypoint = 'TP2'")); },
         {QStringLiteral("mark of TP2")}},
        {"two points swapped",
         [](CompetitionFixture& m) {
             m.db().execute(QStringLiteral("UPDATE Waypoint SET WpSortKey = 7 WHERE Waypoint = 'TP1'"));
             m.db().execute(QStringLiteral("UPDATE Waypoint SET WpSortKey = 2 WHERE Waypoint = 'TP2'"));
             m.db().execute(QStringLiteral("UPDATE Waypoint SET WpSortKey = 3 WHERE Waypoint = 'TP1'"));
         },
         {QStringLiteral("order of the points")}},
        {"a canvas added and a photo moved",
         [](CompetitionFixture& m) {
             m.addCanvas(1, 1, 5.0, QStringLiteral("C1"), 1);
             m.addPhoto(1, 2, 1, 7.5, 1);
         },
         {QStringLiteral("canvas 1 missing"), QStringLiteral("photo 1 moved")}},
        {"a secret checkpoint added", [](CompetitionFixture& m) { m.addSecretCp(1, 2, 1, 59.15, -18.05, 2.5, 18.5); },
         {QStringLiteral("secret checkpoint 1 of leg 2 missing")}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSub r;
        r.sub.addPhoto(1, 2, 1, 5.0, 1);
        r.master.addPhoto(1, 2, 1, 5.0, 1);
        if (QLatin1String(c.what) == QLatin1String("a canvas added and a photo moved"))
            r.master.db().execute(QStringLiteral("DELETE FROM Photo"));
        c.change(r.master);
        EXPECT_EQ(routeDifferences(gcnnDatabase, r.master.db(), 1), c.differs);
    }

    MasterSub t;
    EXPECT_EQ(routeDifferences(gcnnDatabase, t.master.db(), 1), QStringList());
    EXPECT_EQ(notFinalLine(masterDifferences(gcnnDatabase, t.master.db(), {1})), QString());
    // A point added and one moved, and a crew's speed changed in the sub.
    t.master.addWaypoint(1, 4, QStringLiteral("TP3"), 59.35, -18.1);
    t.master.db().execute(QStringLiteral("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'"));
    t.sub.db().execute(QStringLiteral("UPDATE Competitor SET TAS = 95 WHERE CompNr = 2"));
    EXPECT_EQ(crewDifferences(gcnnDatabase, t.master.db()),
              QStringList(QStringLiteral("2 Bernd Vogel flies D-EBVO at 95 kt here and D-EBVO at 100 kt in the master")));
    EXPECT_EQ(notFinalLine(masterDifferences(gcnnDatabase, t.master.db(), {1})),
              QStringLiteral("Not final: the route of test 1 differs from the master's: TP1 moved, TP3 missing; 2 Bernd "
                             "Vogel flies D-EBVO at 95 kt here and D-EBVO at 100 kt in the master; take the route "
                             "again; take the competitors again (File > Import Data > From Master > Competitors)."));
    // An answered leg the route lacks is named once with what differs.
    t.master.addPlanningAnswer(1, 1, 4, 94, QTime(0, 10, 0));
    EXPECT_EQ(notFinalLine(masterDifferences(gcnnDatabase, t.master.db(), {1})).section(QLatin1Char(';'), 0, 0),
              QStringLiteral("Not final: the route of test 1 lacks the master's leg TP3\u2013FP and differs from it: TP1 moved, "
                             "TP3 missing"));
    // The route and the crew taken again: nothing differs.
    t.sub.addWaypoint(1, 4, QStringLiteral("TP3"), 59.35, -18.1);
    t.sub.db().execute(QStringLiteral("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'"));
    t.sub.db().execute(QStringLiteral("UPDATE Competitor SET TAS = 100 WHERE CompNr = 2"));
    EXPECT_EQ(notFinalLine(masterDifferences(gcnnDatabase, t.master.db(), {1})), QString());
}

// A woman is named as one: "her row and results", "until she flies".
TEST(MasterSub, AWomanIsNamedAsOne)
{
    MasterSub t;
    // Anna Berg (a woman in both files) at another speed here.
    t.sub.db().execute(QStringLiteral("UPDATE Competitor SET TAS = 95 WHERE CompNr = 1"));
    // The sub's 2 is another person, a woman.
    t.sub.db().execute(QStringLiteral("UPDATE Competitor SET FirstName = 'Berit', Female = -1 WHERE CompNr = 2"));
    QStringList sub, master;
    for (const NumberConflict& n : otherPersons(gcnnDatabase, t.master.db())) {
        sub << otherPersonSentence(n);
        master << otherPersonInSubSentence(n);
    }
    EXPECT_EQ(sub, QStringList({QStringLiteral("1 Anna Berg flies SE-ABC at 95 kt here and SE-ABC at 90 kt in the "
                                               "master: her row and results are not taken until she flies one "
                                               "aircraft at one speed in both (File > Import Data > From Master > "
                                               "Competitors gives her the master's)"),
                                QStringLiteral("2: this competition's \"Berit Vogel\" is not the master's \"Bernd "
                                               "Vogel\"; her row and results are not taken")}));
    // The master's window speaks of its own crew: Bernd is a man.
    EXPECT_EQ(master.at(1), QStringLiteral("2: the sub competition's \"Berit Vogel\" is not this competition's "
                                           "\"Bernd Vogel\"; his results are not given"));
}

// A held competitor whose name in the sub reads as the master's but is
// written otherwise: the competitor import says how, not "Anna → Anna".
TEST(MasterSub, ANameThatReadsAlikeSaysHowItDiffers)
{
    const QString blanks = QStringLiteral(
        " written with other blanks (a blank at an end, a run of blanks or a no-break space)");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Anna "), QStringLiteral("first name \"Anna\"") + blanks},
        {QStringLiteral("Anna\u00a0Maria"), QStringLiteral("first name \"Anna\"") + blanks},
        {QStringLiteral("A\u0301nna"), QStringLiteral("first name \"\u00c1nna\" with its accents written otherwise")},
    };
    for (const auto& [subName, differs] : cases) {
        SCOPED_TRACE(subName.toStdString());
        MasterSub t;
        t.sub.db().execute(QStringLiteral("UPDATE Competitor SET FirstName = ? WHERE CompNr = 1"), {subName});
        if (subName.contains(QChar(0x301)))
            t.master.db().execute(QStringLiteral("UPDATE Competitor SET FirstName = ? WHERE CompNr = 1"),
                                  {QStringLiteral("\u00c1nna")});
        if (subName.contains(QChar(0xa0)))
            t.master.db().execute(QStringLiteral("UPDATE Competitor SET FirstName = 'Anna Maria' WHERE CompNr = 1"));
        const QList<HeldCompetitor> held = heldCompetitors(gcnnDatabase, t.masterRows({1}));
        ASSERT_EQ(held.size(), 1);
        EXPECT_EQ(held[0].state, HeldCompetitor::Differs);
        EXPECT_EQ(held[0].differs.toStdString(),
                  subName.contains(QChar(0xa0)) ? QString(differs).replace(QStringLiteral("\"Anna\""),
                                                                          QStringLiteral("\"Anna Maria\""))
                                                      .toStdString()
                                                : differs.toStdString());
    }
}

// Rows of several kinds and crews that the rules refuse are named in one
// refusal, every value at once, and nothing is stored.
TEST(MasterSub, EveryRefusedRowOfACopyIsNamedAtOnce)
{
    MasterSub t;
    t.master.addLanding(1, 1, 4);
    t.master.db().execute(QStringLiteral("UPDATE Landing SET NoseWheel = 2, Obstacle = 3 WHERE CompNr = 1"));
    t.master.addPlanningAnswer(1, 2, 1, 400, QTime(0, 6, 0));
    t.master.db().execute(QStringLiteral("UPDATE GroundRes SET OptFlightPlan = 5 WHERE CompNr = 2"));
    const auto subBefore = allRows(gcnnDatabase);
    QString refused;
    try {
        Database m;
        m.open(t.master.path(), Database::ReadOnly);
        copyResults(m, gcnnDatabase, t.master.path(), {1, {1, 2}, {true, false, false, false, true}});
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_TRUE(causedByRow(e));
        refused = e.description();
    }
    EXPECT_EQ(refused.toStdString(),
              QStringLiteral("2 rows of the file %1 cannot be stored:\n"
                             "Landing row of competitor 1, landing 1 is refused: The fault \"Nosewheel not off the "
                             "ground\" is 2: a fault is ticked (1) or not (0).; The fault \"Touching, destroying the "
                             "obstacle or \"creeping\"\" is 3: a fault is ticked (1) or not (0).\n"
                             "GroundRes row of test 1, competitor 2, leg 1 is refused: Enter Trough Heading on leg 1 "
                             "between 0\u00b0 and 360\u00b0 deg!; The late flag \"Was flight plan delivered on time?\" is 5: "
                             "it is 0 or 1, as the planning window stores it.")
                  .arg(t.master.path())
                  .toStdString());
    EXPECT_EQ(changedTables(subBefore, allRows(gcnnDatabase)), QStringList());
}

// The master's 12 with a start-list row and results of every kind; the sub
// holds 12 with the name written another way. A name the user reads as the
// master's is the same crew at every door (his row and results are taken);
// a name read otherwise is another person, named in quotes as stored.
// The same person on another aircraft or at another speed (the master's
// FP time was reckoned for his) is another crew too, named with both; a
// registration written another way is the same aircraft.
struct WrittenNameCase {
    const char* what;
    QString masterFirst, masterSurname, subFirst, subSurname;
    QString named;  // the sentence of another person ("" when the same crew)
    QString subReg = QStringLiteral("SP-AKO");
    int subTas = 100;
};

TEST(MasterSub, SamePersonWrittenDifferently)
{
    const QString otherCrew = QStringLiteral(
        "12 Marek Zieli\u0144ski flies %1 here and SP-AKO at 100 kt in the master: his row and results are not taken "
        "until he flies one aircraft at one speed in both (File > Import Data > From Master > Competitors gives him "
        "the master's)");
    const WrittenNameCase cases[] = {
        {"a trailing blank", "Anna", "Kowal", "Anna ", "Kowal", ""},
        {"blanks before and a run inside", "Anna Maria", "Kowal", "  Anna   Maria", " Kowal", ""},
        {"a no-break space", "Anna Maria", "Kowal", QStringLiteral("Anna\u00A0Maria"), "Kowal", ""},
        {"a decomposed accent", "Anna", QStringLiteral("\u017Bak"), "Anna", QStringLiteral("Z\u0307ak"), ""},
        {"case", QStringLiteral("\u0141ucja"), "Kowal", QStringLiteral("\u0142UCJA"), "KOWAL", ""},
        {"swapped fields", "Anna", "Kowal", "Kowal", "Anna",
         "12: this competition's \"Kowal Anna\" is not the master's \"Anna Kowal\"; his row and results are not taken. "
         "If they are one person with the names swapped, make them one: File > Import Data > From Master > "
         "Competitors, tick him, Import and answer Yes"},
        {"a stray letter", "Anna", "Kowal", "Anna", "Kowall",
         "12: this competition's \"Anna Kowall\" is not the master's \"Anna Kowal\"; his row and results are not taken"},
        {"another aircraft and speed", "Marek", QStringLiteral("Zieli\u0144ski"), "Marek", QStringLiteral("Zieli\u0144ski"),
         otherCrew.arg("SP-XYZ at 90 kt"), "SP-XYZ", 90},
        {"the same aircraft at another speed", "Anna", "Kowal", "Anna", "Kowal",
         QString(otherCrew).replace(QStringLiteral("Marek Zieli\u0144ski"), "Anna Kowal").arg("SP-AKO at 95 kt"), "SP-AKO",
         95},
        {"another aircraft at the same speed", "Anna", "Kowal", "Anna", "Kowal",
         QString(otherCrew).replace(QStringLiteral("Marek Zieli\u0144ski"), "Anna Kowal").arg("SP-XYZ at 100 kt"),
         "SP-XYZ", 100},
        {"the registration written another way", "Anna", "Kowal", "Anna", "Kowal", "", " sp-ako", 100},
    };
    const QString crewOrder = QStringLiteral("SELECT NavTestNr, CompNr, StartNr, ToTime, FPTime FROM \"Order\" WHERE CompNr = 12");
    const QStringList results = {QStringLiteral("SELECT * FROM GroundRes WHERE CompNr = 12"),
                                 QStringLiteral("SELECT NavTestNr, CompNr, Time, Latitude, Longitude FROM Track WHERE CompNr = 12 ORDER BY Time"),
                                 QStringLiteral("SELECT * FROM Observations WHERE CompNr = 12"),
                                 QStringLiteral("SELECT * FROM NavTestOther WHERE CompNr = 12 ORDER BY ObsIndex"),
                                 QStringLiteral("SELECT * FROM Landing WHERE CompNr = 12")};
    const auto sentences = [](Database& here, Database& master) {
        QStringList out;
        for (const NumberConflict& n : otherPersons(here, master))
            out << otherPersonSentence(n);
        return out.join(QLatin1Char('\n'));
    };
    const ResultCopyRequest request{1, {12}, {true, true, true, true, true}};
    for (const WrittenNameCase& c : cases) {
        for (const char* door : {"start list", "share", "fetch"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + door);
            MasterSub t;
            t.master.addCompetitor(12, c.masterFirst, c.masterSurname, QStringLiteral("POL"), QStringLiteral("SP-AKO"), 100);
            t.master.addStartListEntry(1, 12, 4, QTime(10, 10), QTime(10, 31, 59));
            t.master.addTrackLine(1, 12, QDateTime(QDate(2026, 5, 1), QTime(10, 10), Qt::UTC), 3);
            t.master.addPlanningAnswer(1, 12, 1, 50, QTime(0, 6, 0));
            t.master.addObservation(1, 12, QStringLiteral("w"), 1, QStringLiteral("c"));
            t.master.addOtherObservations(1, 12);
            t.master.addLanding(12, 1, 5);
            t.sub.addCompetitor(12, c.subFirst, c.subSurname, QStringLiteral("POL"), c.subReg, c.subTas);
            const bool same = c.named.isEmpty();
            if (QLatin1String(door) == QLatin1String("start list")) {
                Database m;
                m.open(t.master.path(), Database::ReadOnly);
                const NavTestImport r = importNavTests(m, t.master.path());
                m.close();
                EXPECT_EQ(r.startList, same ? 1 : 0);
                EXPECT_EQ(queryText(gcnnDatabase, crewOrder), same ? queryText(t.master.db(), crewOrder) : QString());
                EXPECT_EQ(navTestImportSummary(r).contains(c.named), true) << navTestImportSummary(r).toStdString();
                continue;
            }
            t.sub.addStartListEntry(1, 12, 4, QTime(10, 10), QTime(10, 31, 59));
            qint64 written = 0;
            QString words;
            if (QLatin1String(door) == QLatin1String("share")) {
                Database sub;
                sub.open(t.sub.path(), Database::ReadWrite);
                written = copyResults(t.master.db(), sub, t.sub.path(), request);
                words = sentences(sub, t.master.db());
            } else {
                Database m;
                m.open(t.master.path(), Database::ReadOnly);
                written = copyResults(m, gcnnDatabase, t.master.path(), request);
                words = sentences(gcnnDatabase, m);
            }
            EXPECT_EQ(words, c.named);
            EXPECT_EQ(written > 0, same) << written;
            for (const QString& q : results)
                EXPECT_EQ(queryText(gcnnDatabase, q), same ? queryText(t.master.db(), q) : QString()) << q.toStdString();
        }
    }
}

// Both files hold the same results of Anna Berg (1); the master then
// changes one kind. The share window marks that kind alone.
struct ChangedKindCase {
    const char* what;
    std::function<void(CompetitionFixture&)> change;
    int kind;  // the kind marked (-1: none)
};

TEST(MasterSub, ShareMarksEveryKindTheMasterChanged)
{
    const auto sameResults = [](CompetitionFixture& fx) {
        fx.addPlanningAnswer(1, 1, 1, 50, QTime(0, 6, 0));
        fx.addTrackLine(1, 1, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC), 10);
        fx.addObservation(1, 1, QStringLiteral("w"), 1, QStringLiteral("c"));
        fx.addOtherObservations(1, 1);
    };
    const ChangedKindCase cases[] = {
        {"nothing changed", [](CompetitionFixture&) {}, -1},
        {"leg 1 heading 50 -> 58",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE GroundRes SET CalcLegTH = 58")); }, 0},
        {"a track point added",
         [](CompetitionFixture& m) {
             m.addTrackPoint(1, 1, QDateTime(QDate(2026, 5, 1), QTime(11, 0), Qt::UTC), 59.5, 18.5);
         },
         1},
        {"a target answer changed",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE Observations SET Observation = 'n'")); }, 2},
        {"an other observation's count changed",
         [](CompetitionFixture& m) {
             m.db().execute(QStringLiteral("UPDATE NavTestOther SET Nos = 2 WHERE ObsIndex = 2"));
         },
         3},
        {"the landing's box changed",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE Landing SET Box = 3")); }, 4},
    };
    for (const ChangedKindCase& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSub t;
        sameResults(t.master);
        sameResults(t.sub);
        t.master.addLanding(1, 1, 2);  // the sub's landing of Anna
        c.change(t.master);
        Database sub;
        sub.open(t.sub.path(), Database::ReadOnly);
        const auto kinds = resultAvailability(t.master.db(), sub, 1);
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(kinds[std::size_t(k)].enabled) << k;
            EXPECT_EQ(kinds[std::size_t(k)].ticked, k == c.kind) << k;
        }
    }
}

// A value of the master that a rule of its column refuses, sent through
// each door that copies the column into the sub: the copy is refused
// naming the file, the row and the rule; neither file changes.
struct RefusedValueCase {
    const char* what;
    const char* door;   // "start list", "share" or "fetch"
    std::function<void(CompetitionFixture&)> badValue;  // written into the master
    QString named;      // the row and the rule, as the refusal names them
};

TEST(MasterSub, EveryCopyRefusesWhatTheRulesRefuse)
{
    const QString wind = QStringLiteral("Order row of test 1, competitor 1 is refused: wind from 400") + QChar(176)
                         + QStringLiteral(" (Wind Direction between 5 and 360 degrees)");
    const QString heading = QStringLiteral("GroundRes row of test 1, competitor 1, leg 1 is refused: Enter Trough "
                                           "Heading on leg 1 between 0") + QChar(176) + QStringLiteral(" and 360")
                            + QChar(176) + QStringLiteral(" deg!");
    const QString answer = QStringLiteral("Observations row of test 1, competitor 1, target w, target number 1 is "
                                          "refused: \"Y\" is no answer (c, n, i)");
    const QString position = QStringLiteral("Track row of test 1, competitor 1 is refused: The position 95.000000, "
                                            "18.000000 is no place on earth.");
    const auto answered = [](CompetitionFixture& m) {
        m.addObservation(1, 1, QStringLiteral("w"), 1, QStringLiteral("Y"));
    };
    const auto headed = [](CompetitionFixture& m) { m.addPlanningAnswer(1, 1, 1, 400, QTime(0, 6, 0)); };
    const auto placed = [](CompetitionFixture& m) {
        m.addTrackPoint(1, 1, QDateTime(QDate(2026, 5, 1), QTime(10, 20), Qt::UTC), 95, 18);
    };
    const QString landing = QStringLiteral("Landing row of competitor 1, landing 1 is refused: Enter a value 1 to 20 "
                                           "meters!");
    const auto landed = [](CompetitionFixture& m) { m.addLanding(1, 1, 1, 0); };
    const QString count = QStringLiteral("NavTestOther row of test 1, competitor 1, observation 3 is refused: Number "
                                         "of times circling or backtracking: 512 is not a count from 0 to 99.");
    const auto counted = [](CompetitionFixture& m) { m.addOtherObservations(1, 1, {{3, 512}}); };
    const auto boxed = [](CompetitionFixture& m) { m.addLanding(1, 1, 42); };
    const QString box = QStringLiteral("Landing row of competitor 1, landing 1 is refused: Box 42 is no box of the landing "
                                       "strip: A, B, the zero line, C to H (0 to 8) or 99 for did not start.");
    const auto flagged = [](CompetitionFixture& m) {
        m.addLanding(1, 1, 4);
        m.db().execute(QStringLiteral("UPDATE Landing SET NoseWheel = 2 WHERE CompNr = 1"));
    };
    // A value is named in the words of the window that enters it.
    const QString fault = QStringLiteral("Landing row of competitor 1, landing 1 is refused: The fault \"Nosewheel not "
                                         "off the ground\" is 2: a fault is ticked (1) or not (0).");
    const auto late = [](CompetitionFixture& m) {
        m.addPlanningAnswer(1, 1, 1, 50, QTime(0, 6, 0));
        m.db().execute(QStringLiteral("UPDATE GroundRes SET OptFlightPlan = 5 WHERE CompNr = 1"));
    };
    const QString lateFlag = QStringLiteral("GroundRes row of test 1, competitor 1, leg 1 is refused: The late flag "
                                            "\"Was flight plan delivered on time?\" is 5: it is 0 or 1, as the "
                                            "planning window stores it.");
    // Track times as stored: seconds from 1989-12-31 00:00 (-1e6 is
    // 1989-12-19 10:13:20). Anna's flight window in the sub: take-off 10:00
    // to the finish 11:00, with the widest margins the readers' minute boxes
    // take (32767 minutes on each side: 8 Apr 15:53 to 24 May 05:07).
    const auto timed = [](double time) {
        return [time](CompetitionFixture& m) {
            m.insertRow(QStringLiteral("Track"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 1},
                                                  {QStringLiteral("Time"), time}, {QStringLiteral("Latitude"), 59.0},
                                                  {QStringLiteral("Longitude"), 18.0}, {QStringLiteral("Altitude"), 1500}});
        };
    };
    const double flightDay = 86400.0 * QDate(1989, 12, 31).daysTo(QDate(2026, 5, 1));
    const QString day = shownDate(QDate(2026, 5, 1));
    const auto outside = [&](const QString& point) {
        return QStringLiteral("Track row of test 1, competitor 1 is refused: the point at %1 lies outside the crew's "
                              "flight window in test 1, %2 15:53:00 to %3 05:07:00")
            .arg(point, shownDate(QDate(2026, 4, 8)), shownDate(QDate(2026, 5, 24)));
    };
    const auto untimed = [&](const char* column) {
        return [column, timed](CompetitionFixture& m) {
            timed(86400.0 * QDate(1989, 12, 31).daysTo(QDate(2026, 5, 1)) + 10 * 3600)(m);
            gcnnDatabase.execute(QStringLiteral("UPDATE \"Order\" SET %1 = NULL WHERE CompNr = 1").arg(QLatin1String(column)));
        };
    };
    const QString noWindow = QStringLiteral("Track row of test 1, competitor 1 is refused: the point at %1 10:00:00 has "
                                            "no flight window to lie in: the start list of test 1 in the file written "
                                            "holds no take-off and finish time of competitor 1")
                                 .arg(day);
    const auto undated = [timed](CompetitionFixture& m) {
        timed(86400.0 * QDate(1989, 12, 31).daysTo(QDate(2026, 5, 1)) + 10 * 3600)(m);
        gcnnDatabase.execute(QStringLiteral("UPDATE NavTest SET \"Date\" = NULL WHERE NavTestNr = 1"));
    };
    const QString noDate = QStringLiteral("Track row of test 1, competitor 1 is refused: the point at %1 10:00:00 has "
                                          "no flight window to lie in: test 1 has no date in the file written")
                               .arg(day);
    // Planning answers to legs the route of 3 legs in the sub does not have.
    const auto legged = [](int leg) {
        return [leg](CompetitionFixture& m) { m.addPlanningAnswer(1, 1, leg, 90, QTime(0, 6, 0)); };
    };
    const auto noLeg = [](int leg) {
        return QStringLiteral("GroundRes row of test 1, competitor 1, leg %1 is refused: Leg %1 is no leg of the test's "
                              "route, which has 3 legs (1 to 3)")
            .arg(leg);
    };
    // The master's route has 4 legs: an answer to its leg 4 is left out with
    // a word (not refused), one to a leg 5 neither route has is refused.
    const auto beyondBoth = [](CompetitionFixture& m) {
        addRouteLegs(m, 4);
        m.addPlanningAnswer(1, 1, 5, 90, QTime(0, 6, 0));
    };
    const RefusedValueCase cases[] = {
        {"a held row's wind direction 400", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = 400 WHERE CompNr = 1")); },
         wind},
        {"a new row's wind speed 45", "start list",
         [](CompetitionFixture& m) {
             m.db().execute(QStringLiteral("UPDATE \"Order\" SET WindSpeed = 45 WHERE CompNr = 2"));
             gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr = 2"));
         },
         QStringLiteral("Order row of test 1, competitor 2 is refused: wind of 45 kt (Wind Speed between 0 and 30 kt)")},
        {"a held row's take-off time -1e9", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE \"Order\" SET ToTime = -1e9 WHERE CompNr = 1")); },
         QStringLiteral("Order row of test 1, competitor 1 is refused: Take-off time -1000000000 (no time of day and no date "
                        "of the years from 1900 to 100 years ahead)")},
        {"a new row's finish-point time 1e300", "start list",
         [](CompetitionFixture& m) {
             m.db().execute(QStringLiteral("UPDATE \"Order\" SET FPTime = 1e300 WHERE CompNr = 2"));
             gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr = 2"));
         },
         QStringLiteral("Order row of test 1, competitor 2 is refused: FP time 1e+300 (no time of day and no date of the "
                        "years from 1900 to 100 years ahead)")},
        {"a held test's time to route 0", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE NavTest SET TimeToRoute = 0")); },
         QStringLiteral("NavTest row of test 1, route 1 is refused: time to route 0 (a value between 1 and 40 minutes)")},
        {"a new test dated 1850", "start list",
         [](CompetitionFixture& m) { m.addNavTest(2, 1, QDate(1850, 5, 1), QTime(10, 0)); },
         QStringLiteral("NavTest row of test 2, route 1 is refused: date 1850-05-01 (no date of the years from 1900 to 100 "
                        "years ahead)")},
        {"a held test's planning wind direction 400", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE NavTest SET CalcWindDir = 400")); },
         QStringLiteral("NavTest row of test 1, route 1 is refused: wind from 400") + QChar(176)
             + QStringLiteral(" (Wind Direction between 5 and 360 degrees)")},
        {"a new test's planning wind speed 95", "start list",
         [](CompetitionFixture& m) {
             m.addNavTest(2, 1, QDate(2026, 5, 2), QTime(10, 0));
             m.db().execute(QStringLiteral("UPDATE NavTest SET CalcWindSpeed = 95 WHERE NavTestNr = 2"));
         },
         QStringLiteral("NavTest row of test 2, route 1 is refused: wind of 95 kt (Wind Speed between 0 and 30 kt)")},
        {"a held test's planning wind speed -20", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE NavTest SET CalcWindSpeed = -20")); },
         QStringLiteral("NavTest row of test 1, route 1 is refused: wind of -20 kt (Wind Speed between 0 and 30 kt)")},
        {"a held test's first take-off time -1e9", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE NavTest SET FirstToT = -1e9")); },
         QStringLiteral("NavTest row of test 1, route 1 is refused: First Takeoff Time -1000000000 (no time of day and no "
                        "date of the years from 1900 to 100 years ahead)")},
        {"a new test's first take-off time 1e300", "start list",
         [](CompetitionFixture& m) {
             m.addNavTest(2, 1, QDate(2026, 5, 2), QTime(10, 0));
             m.db().execute(QStringLiteral("UPDATE NavTest SET FirstToT = 1e300 WHERE NavTestNr = 2"));
         },
         QStringLiteral("NavTest row of test 2, route 1 is refused: First Takeoff Time 1e+300 (no time of day and no "
                        "date of the years from 1900 to 100 years ahead)")},
        {"a held row's take-off runway 99", "start list",
         [](CompetitionFixture& m) { m.db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 99 WHERE CompNr = 1")); },
         QStringLiteral("Order row of test 1, competitor 1 is refused: take-off runway 99 (Runway No. must be "
                        "between 01 and 36)")},
        {"a new row's landing runway -5", "start list",
         [](CompetitionFixture& m) {
             m.db().execute(QStringLiteral("UPDATE \"Order\" SET LandingRw = -5 WHERE CompNr = 2"));
             gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr = 2"));
         },
         QStringLiteral("Order row of test 1, competitor 2 is refused: landing runway -5 (Runway No. must be "
                        "between 01 and 36)")},
        {"a heading 400", "share", headed, heading},
        {"a heading 400", "fetch", headed, heading},
        {"a time on a leg of a day and a half", "fetch",
         [](CompetitionFixture& m) { m.addPlanningAnswer(1, 1, 2, 90, 1.5); },
         QStringLiteral("GroundRes row of test 1, competitor 1, leg 2 is refused: Enter time on leg 2, 'tt:mm:ss' !")},
        {"a target answer \"Y\"", "share", answered, answer},
        {"a target answer \"Y\"", "fetch", answered, answer},
        {"a track point at latitude 95", "share", placed, position},
        {"a track point at latitude 95", "fetch", placed, position},
        {"a count of 512", "share", counted, count},
        {"a count of 512", "fetch", counted, count},
        {"a box B landing at 0 m", "share", landed, landing},
        {"a box B landing at 0 m", "fetch", landed, landing},
        {"a landing in box 42", "share", boxed, box},
        {"a landing in box 42", "fetch", boxed, box},
        {"a fault flag of 2", "share", flagged, fault},
        {"a fault flag of 2", "fetch", flagged, fault},
        {"a late flight plan flag of 5", "share", late, lateFlag},
        {"a late flight plan flag of 5", "fetch", late, lateFlag},
        {"a track point at time -1e6", "share", timed(-1e6), outside(shownDate(QDate(1989, 12, 19)) + QStringLiteral(" 10:13:20"))},
        {"a track point at time -1e6", "fetch", timed(-1e6), outside(shownDate(QDate(1989, 12, 19)) + QStringLiteral(" 10:13:20"))},
        {"a track point a second after the widest window", "share", timed(flightDay + 11 * 3600 + 32767 * 60 + 1),
         outside(shownDate(QDate(2026, 5, 24)) + QStringLiteral(" 05:07:01"))},
        {"a track point a second before the widest window", "fetch", timed(flightDay + 10 * 3600 - 32767 * 60 - 1),
         outside(shownDate(QDate(2026, 4, 8)) + QStringLiteral(" 15:52:59"))},
        {"a track point on the flight's time a year later", "fetch", timed(flightDay + 365 * 86400 + 10 * 3600),
         outside(shownDate(QDate(2027, 5, 1)) + QStringLiteral(" 10:00:00"))},
        {"a track point of a crew without a finish time in the sub", "share", untimed("FPTime"), noWindow},
        {"a track point of a crew without a take-off time in the sub", "fetch", untimed("ToTime"), noWindow},
        {"a track point of a test without a date in the sub", "fetch", undated, noDate},
        {"a planning answer to leg 4 of a route of 3 legs", "share", legged(4), noLeg(4)},
        {"a planning answer to leg 4 of a route of 3 legs", "fetch", legged(4), noLeg(4)},
        {"a planning answer to leg 0", "fetch", legged(0), noLeg(0)},
        {"a planning answer to a leg neither route has", "share", beyondBoth, noLeg(5)},
    };
    for (const RefusedValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.door) + ": " + c.what);
        MasterSub t;
        c.badValue(t.master);
        const auto masterBefore = allRows(t.master.db());
        const auto subBefore = allRows(gcnnDatabase);
        QString refused;
        try {
            const QString door = QLatin1String(c.door);
            if (door == QLatin1String("start list")) {
                Database m;
                m.open(t.master.path(), Database::ReadOnly);
                importNavTests(m, t.master.path());
            } else if (door == QLatin1String("fetch")) {
                Database m;
                m.open(t.master.path(), Database::ReadOnly);
                copyResults(m, gcnnDatabase, t.master.path(), {1, {1}, {true, true, true, true, true}});
            } else {
                Database sub;
                sub.open(t.sub.path(), Database::ReadWrite);
                copyResults(t.master.db(), sub, t.sub.path(), {1, {1}, {true, true, true, true, true}});
            }
            ADD_FAILURE() << "stored";
        } catch (const Error& e) {
            refused = e.description();
        }
        const QString expected =
            QLatin1String(c.door) == QLatin1String("start list")
                ? QStringLiteral("The master %1 holds values this competition does not take, so nothing was taken:\n%2\n"
                                 "Correct them in the master, then take the start list again.")
                      .arg(t.master.path(), c.named)
                : QStringLiteral("A row of the file %1 cannot be stored: its %2").arg(t.master.path(), c.named);
        EXPECT_EQ(refused.toStdString(), expected.toStdString());
        EXPECT_EQ(changedTables(subBefore, allRows(gcnnDatabase)), QStringList());
        EXPECT_EQ(allRows(t.master.db()), masterBefore);
    }
}

} // namespace
