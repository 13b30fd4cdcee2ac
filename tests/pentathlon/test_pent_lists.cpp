// The pentathlon result lists: their rows, places and laid-out pages.
#include "pentathlon/rptPentResults.h"
#include "pentathlon/rptPentNav.h"
#include "pentathlon/modPentathlon.h"
#include "pentathlon/PentathlonRow.h"

#include "PentFixture.h"
#include "support/ReportFixture.h"

#include "database/Globals.h"
#include "results/ResultRows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

using Recorder = PentRecorder;

// One row of a result list, reduced to what the tests compare. The place is kept as text, since a
// list may hold a word such as DNS there, and the time is empty for a recordset without a Time
// field.
struct Line {
    QString pos, name, time;
    int points;
};

// Walks the recordset from its first row, so it can be called whatever row the cursor is on. It
// leaves the cursor past the last row, and a caller that reads rows afterwards has to move first.
std::vector<Line> linesOf(MemRecordset& rs)
{
    std::vector<Line> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out.push_back({rs.value(QStringLiteral("Pos")).toString(), rs.value(QStringLiteral("Competitor")).toString(),
                       rs.fieldIndex(QStringLiteral("Time")) >= 0 ? rs.value(QStringLiteral("Time")).toString() : QString(),
                       rs.value(QStringLiteral("Points")).toInt()});
    return out;
}

// Adds a crew entered in the pentathlon together with its Pentathlon row. Only the fields in pent
// are set, so a test can leave a time out altogether. The first name is X, which is why the lists
// show "Alm X" for the surname Alm.
void competitor(CompetitionFixture& fx, int nr, const char* surname, const QVariantMap& pent)
{
    fx.addCompetitor(nr, QStringLiteral("X"), QString::fromLatin1(surname), QStringLiteral("SWE"), QString(), 120,
                     {{QStringLiteral("Pent"), true}});
    QVariantMap row = pent;
    row.insert(QStringLiteral("CompNr"), nr);
    fx.insertRow(QStringLiteral("Pentathlon"), row);
}

} // namespace

TEST(PentDisciplineLists, SwimmingPlacesAndTheZeroForm)
{
    CompetitionFixture fx;
    fx.addCompetition();
    const auto swim = [](const char* t) { return QVariantMap{{QStringLiteral("SimTid"), QString::fromLatin1(t)}}; };
    // Five seconds cost 50 points: 1:25,05 gives 950 and 1:30,05 gives 900. Berg is entered before
    // Alm with the same time, so neither number nor order of entry can put Alm first below.
    competitor(fx, 1, "Dahl", swim("1:30,05"));   // 900
    competitor(fx, 2, "Berg", swim("1:25,05"));   // 950
    competitor(fx, 3, "Alm", swim("1:25,05"));    // 950
    competitor(fx, 4, "Ek", swim("1:20,04"));     // 1000
    competitor(fx, 5, "Fors", swim("0:00,00"));   // visited, left empty: 300
    competitor(fx, 6, "Gran", {{QStringLiteral("PunktStart"), QStringLiteral("09:00:00")}}); // only the timing sheet's start
    // Out of competition with the fastest time of all. If the list let this crew in, it would take
    // first place and the row count would be seven.
    fx.addCompetitor(7, QStringLiteral("X"), QStringLiteral("Out"), QStringLiteral("SWE"), QString(), 120,
                     {{QStringLiteral("Pent"), true}, {QStringLiteral("InComp"), false}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 7}, {QStringLiteral("SimTid"), QStringLiteral("1:00,00")}});

    Recorder rec;
    auto rs = pentDisciplineRows(PentDiscipline::Swim, rec.hooks());
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rec.boxes.empty());
    const std::vector<Line> lines = linesOf(*rs);
    ASSERT_EQ(lines.size(), 6u);
    // Equal points share a place and the next place is skipped: two at 2, then 4. Within a shared
    // place the names are in alphabetical order. A zero time and a missing time both give 300, so
    // Fors and Gran share place 5.
    const char* expected[][3] = {{"1", "Ek X", "1000"},  {"2", "Alm X", "950"}, {"2", "Berg X", "950"},
                                 {"4", "Dahl X", "900"}, {"5", "Fors X", "300"}, {"5", "Gran X", "300"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].pos, QString::fromLatin1(expected[i][0])) << i;
        EXPECT_EQ(lines[i].name, QString::fromLatin1(expected[i][1])) << i;
        EXPECT_EQ(lines[i].points, QString::fromLatin1(expected[i][2]).toInt()) << i;
    }
    EXPECT_TRUE(lines[4].time.isEmpty()); // the zero form prints no time

    PentReportLabels labels;
    labels.competition = QStringLiteral("Pent Cup");
    Report rpt = rptResPentDiscipline(PentDiscipline::Swim, *rs, labels);
    // cutTexts gives back the texts that did not fit their controls, so an empty answer means that
    // the whole report is readable.
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Swimming Results Pentathlon")));
    EXPECT_TRUE(page.contains(QStringLiteral("Points Swim.")));
    EXPECT_TRUE(page.contains(QStringLiteral("1:25,05")));
    EXPECT_FALSE(page.contains(QStringLiteral("Preliminary")));
    // The labels are read when a report is built, so a new one is built here to show the line.
    labels.preliminary = true;
    EXPECT_TRUE(rptResPentDiscipline(PentDiscipline::Swim, *rs, labels).layout().pageText(0).contains(
        QStringLiteral("Preliminary and subject to protest")));
}

TEST(PentDisciplineLists, OrientationTimesFromTheClocksAndEmptyCells)
{
    CompetitionFixture fx;
    fx.addCompetition();
    // The time field holds only its unfilled mask, so the time has to come from the clocks:
    // 10:12:34,56 less 10:00:00 is 12:34,56.
    competitor(fx, 1, "Alm", {{QStringLiteral("PunktStart"), QStringLiteral("10:00:00")},
                             {QStringLiteral("PunktMal"), QStringLiteral("10:12:34,56")},
                             {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}, {QStringLiteral("PunktFel"), 0}});
    competitor(fx, 2, "Berg", {{QStringLiteral("PunktStart"), QStringLiteral("10:00:00")},
                              {QStringLiteral("PunktMal"), QStringLiteral("10:05:07,89")},
                              {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}, {QStringLiteral("PunktFel"), 2}});
    // The opposite case: the clocks hold a mask and zeros, and the stored time of 40:20,00 counts.
    // Both clock cells must then print empty, not as a mask or as midnight.
    competitor(fx, 3, "Carl", {{QStringLiteral("PunktStart"), QStringLiteral("__:__:__")},
                              {QStringLiteral("PunktMal"), QStringLiteral("00:00:00,00")},
                              {QStringLiteral("PunktTid"), QStringLiteral("40:20,00")}, {QStringLiteral("PunktFel"), 1}});
    Recorder rec;
    auto rs = pentDisciplineRows(PentDiscipline::Punkt, rec.hooks());
    ASSERT_TRUE(rs);
    // The rows come by points, highest first, not by number: Berg with 1279, then Alm, then Carl
    // with 937.
    rs->MoveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("Time")).toString(), QStringLiteral("5:07,89")); // 5.1 min + 2 mm: 1279
    EXPECT_EQ(rs->value(QStringLiteral("Points")).toInt(), 1279);
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Time")).toString(), QStringLiteral("12:34,56"));
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Start")).toString(), QString());
    EXPECT_EQ(rs->value(QStringLiteral("Fin")).toString(), QString());
    EXPECT_EQ(rs->value(QStringLiteral("Points")).toInt(), 937);
    const Report pageReport = rptResPentDiscipline(PentDiscipline::Punkt, *rs, {});
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    // The headings are compared letter for letter with what the report prints, so a change of
    // spelling there has to be made here too.
    for (const char* t : {"Strat time", "Finish time", "Runing time", "mm Error", "Points Orent.", "12:34,56"})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;
}

// Times stored with one digit after the comma (an older version's "1:23,5",
// FormatMinSec's "09:05,2", a finish "10:43:07,5") are printed and ranked as
// the same times with two.
TEST(PentDisciplineLists, TimesWithOneDigitOfHundredths)
{
    CompetitionFixture fx;
    fx.addCompetition();
    // Both the swimming time and the finish vary, while the start and the error of 1 mm stay the
    // same. The orientation time is left as a mask so that it is worked out from the finish.
    const auto row = [](const char* swim, const char* finish) {
        return QVariantMap{{QStringLiteral("SimTid"), QString::fromLatin1(swim)},
                           {QStringLiteral("PunktStart"), QStringLiteral("10:02:00")},
                           {QStringLiteral("PunktMal"), QString::fromLatin1(finish)},
                           {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")},
                           {QStringLiteral("PunktFel"), 1}};
    };
    // The comma part "5" means 50 hundredths, not 5. Read as 1:23,05 it would beat Carl's 1:23,25
    // and put Alm first; read rightly, Alm and Berg are equal and both come after Carl.
    competitor(fx, 1, "Alm", row("1:23,5", "10:43:07,5"));
    competitor(fx, 2, "Berg", row("1:23,50", "10:43:07,50"));
    competitor(fx, 3, "Carl", row("1:23,25", "10:43:07,25")); // 968: before both
    Recorder rec;
    auto swim = pentDisciplineRows(PentDiscipline::Swim, rec.hooks());
    ASSERT_TRUE(swim);
    const std::vector<Line> lines = linesOf(*swim);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Carl X"));
    EXPECT_EQ(lines[0].points, 968);
    // Row 0 is Carl. The other two must agree in place, printed time and points, whichever of the
    // two forms was stored.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(lines[i].pos, QStringLiteral("2")) << lines[i].name.toStdString();
        EXPECT_EQ(lines[i].time, QStringLiteral("1:23,50")) << lines[i].name.toStdString();
        EXPECT_EQ(lines[i].points, 966) << lines[i].name.toStdString();
    }
    auto punkt = pentDisciplineRows(PentDiscipline::Punkt, rec.hooks());
    ASSERT_TRUE(punkt);
    for (punkt->MoveFirst(); !punkt->isEOF(); punkt->MoveNext()) {
        // Carl's finish really differs, by 25 hundredths. For the other two, 10:43:07,50 less
        // 10:02:00 is 41:07,50.
        if (punkt->value(QStringLiteral("Competitor")).toString() == QLatin1String("Carl X"))
            continue;
        EXPECT_EQ(punkt->value(QStringLiteral("Fin")).toString(), QStringLiteral("10:43:07,50"));
        EXPECT_EQ(punkt->value(QStringLiteral("Time")).toString(), QStringLiteral("41:07,50"));
        EXPECT_EQ(punkt->value(QStringLiteral("Points")).toInt(), 929);
    }
    EXPECT_TRUE(rec.boxes.empty());
}

TEST(PentDisciplineLists, MessageWithoutRowsAndAnUnreadableTime)
{
    CompetitionFixture fx;
    fx.addCompetition();
    Recorder rec;
    // With no rows there is no recordset at all: the caller gets null, and the reason has already
    // been shown through the hooks.
    EXPECT_FALSE(pentDisciplineRows(PentDiscipline::Run, rec.hooks()));
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, QStringLiteral("No Cross-country records in database."));
    EXPECT_EQ(rec.boxes[0].title, QStringLiteral("Missing Data"));

    // A time that cannot be read is named in words; the list is made with
    // it counted as no time.
    competitor(fx, 1, "Alm", {{QStringLiteral("RunTid"), QStringLiteral("12:3x,00")}});
    // Emptied so that the count below covers the second call alone.
    rec.boxes.clear();
    auto rs = pentDisciplineRows(PentDiscipline::Run, rec.hooks());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].title, QStringLiteral("Pentathlon times"));
    EXPECT_EQ(rec.boxes[0].text, storedTimeFaultBox(QStringLiteral(
                                     "Alm X: cross-country time \"12:3x,00\": it is no time of minutes, seconds and hundredths")));
    rs->MoveFirst();
    // The same 300 as for a crew without a time, so a fault costs the crew its score in this
    // discipline but not its line on the list.
    EXPECT_EQ(rs->value(QStringLiteral("Points")).toInt(), 300);
}

TEST(PentFinalList, PointsTiesSignatureAndPdf)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // 1234 swims 0:20,55 (1595): 995 + 1595 + 300 + 1050 + 300 = 4240, level with 123.
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 1234}, {QStringLiteral("SimTid"), QStringLiteral("0:20,55")}});
    Recorder rec;
    // No test, or one the file does not hold: said in words.
    for (int16_t test : {0, 5}) {
        EXPECT_FALSE(pentFinalRows(test, rec.hooks()));
        EXPECT_EQ(rec.boxes.back().text, pentNoTestBox().text);
        EXPECT_EQ(rec.boxes.back().title, QStringLiteral("Missing Data"));
        // The navigation list comes back as a structure, so a list not made shows as null rows
        // inside it, not as a null result.
        EXPECT_FALSE(pentNavigationRows(test, rec.hooks()).rows);
        EXPECT_EQ(rec.boxes.back().text, pentNoTestBox().text);
    }
    EXPECT_TRUE(pentNoTestBox().text.startsWith(QStringLiteral("No route is marked \"Pentathlon Route: yes\"")));
    // Two test numbers, two lists for each, and the hourglass put on and taken off for each list:
    // 2 x 2 x 2 = 8. A list that returned early without taking it off would leave fewer.
    EXPECT_EQ(rec.waits.size(), 8u);  // the hourglass goes also when the list ends
    EXPECT_EQ(rec.waits.back(), false);
    // Both records are emptied, since the successful run below is checked for having no box and
    // exactly one on and off of the hourglass.
    rec.boxes.clear();
    rec.waits.clear();

    auto rs = pentFinalRows(1, rec.hooks());
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rec.boxes.empty());
    // The last progress report has the step equal to the total, so the bar ends full.
    EXPECT_EQ(rec.steps.back(), std::make_pair(3, 3));
    EXPECT_EQ(rec.waits, (std::vector<bool>{true, false}));
    const std::vector<Line> lines = linesOf(*rs);
    ASSERT_EQ(lines.size(), 3u);
    // Berg and Carlsson tie at 4240 and share place 1, in the order of their names. The next crew
    // is therefore third, not second.
    EXPECT_EQ(lines[0].pos, QStringLiteral("1"));
    EXPECT_EQ(lines[0].name, QStringLiteral("Berg X"));
    EXPECT_EQ(lines[0].points, 4240);
    EXPECT_EQ(lines[1].pos, QStringLiteral("1"));
    EXPECT_EQ(lines[1].name, QStringLiteral("Carlsson X"));
    EXPECT_EQ(lines[2].pos, QStringLiteral("3"));
    // Alm's sum in the order navigation, swimming, orientation, landing, cross-country: 3686. She
    // has no orientation or cross-country time.
    EXPECT_EQ(lines[2].points, 995 + 1041 + 300 + 1050 + 300);

    PentReportLabels labels;
    labels.competition = QStringLiteral("Pent Cup");
    labels.trophy = QStringLiteral("The Golden Wing");
    labels.jurySet = true;
    labels.jury = QStringLiteral("Jan Jury");
    // The one test offered, and named, though a second test flies its route.
    fx.addNavTest(2, 1, QDate(2023, 6, 11));
    const std::vector<PentTestItem> tests = pentNavTests(1);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].navTestNr, 1);
    EXPECT_EQ(tests[0].text, QStringLiteral("Route Equator, test 1"));
    // The argument picks the test itself: asked for 2, the function offers test 2 on the same
    // route, and asked for 0 it offers nothing.
    EXPECT_EQ(pentNavTests(2).at(0).text, QStringLiteral("Route Equator, test 2"));
    EXPECT_TRUE(pentNavTests(0).empty());
    labels.test = tests[0].text;
    Report rpt = rptResPentFinal(*rs, labels);
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    QString page = rpt.layout().pageText(0);
    for (const char* t : {"Final Results Pentathlon", "Route Equator, test 1", "The Golden Wing", "Jan Jury",
                          "Chairman of Jury", "4240"})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;
    // With the jury alone set, only its signature is printed, and the titles of the other two
    // signers must not stand there without a name.
    EXPECT_FALSE(page.contains(QStringLiteral("Chief judge")));
    EXPECT_FALSE(page.contains(QStringLiteral("Championship director")));
    // jurySet stays true from above, so all three signers are now set. Director and judge are
    // printed and the jury gives way to them.
    labels.directorSet = true;
    labels.director = QStringLiteral("Dora Director");
    labels.judgeSet = true;
    labels.judge = QStringLiteral("Judy Judge");
    page = rptResPentFinal(*rs, labels).layout().pageText(0);
    for (const char* t : {"Dora Director", "Championship director", "Judy Judge", "Chief judge"})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;
    EXPECT_FALSE(page.contains(QStringLiteral("Jan Jury")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("final.pdf"));
    // rpt was built before the director and judge were set; the page checked just above came from
    // a report of its own. The text is read back from the written file, so this covers the PDF
    // output and not only the layout.
    ASSERT_TRUE(writeReportPdf(rpt, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Final Results Pentathlon")));
    EXPECT_TRUE(text.contains(QStringLiteral("Carlsson X")));
}

TEST(PentLandingList, DnsAndMissingLandingsPricedAsNotMade)
{
    CompetitionFixture fx;
    fx.addCompetition();
    // Writes one landing with every fault flag at 0, so that the penalty comes from the box and
    // the distance alone. The box numbers used below are 1 for B, 2 for the line, 3 for C, 4 for D
    // and 99 for a landing not made.
    const auto landing = [&](int nr, int type, int box, int dist = 0) {
        QVariantMap row{{QStringLiteral("CompNr"), nr}, {QStringLiteral("Landing"), type}, {QStringLiteral("Box"), box},
                        {QStringLiteral("LandingDist"), dist}};
        for (const char* flag : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                                 "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                                 "FlapsOut", "Obstacle"})
            row.insert(QLatin1String(flag), 0);
        fx.insertRow(QStringLiteral("Landing"), row);
    };
    for (const auto& [nr, name] : {std::pair{1, "Alm"}, {2, "Berg"}, {3, "Carl"}, {4, "Dahl"}})
        fx.addCompetitor(nr, QStringLiteral("X"), QString::fromLatin1(name), QStringLiteral("SWE"), QString(), 120,
                         {{QStringLiteral("Pent"), true}});
    // 1 did not start: 400 + 200 + 200 + 400 = 1200.
    for (int t = 1; t <= 4; ++t)
        landing(1, t, 99);
    // 2: box C 6 m on landing 1 (30), the rest on the line: 30.
    landing(2, 1, 3, 6);
    for (int t = 2; t <= 4; ++t)
        landing(2, t, 2);
    // 3: no landing 1 and no 3 or 4: each priced as a landing not made, as
    // the final list prices them; landing 2 box B 5 m (30): 400 + 30 + 200 +
    // 400 = 1030, and without landing 1 he did not start.
    landing(3, 2, 1, 5);
    // 4: box D on landing 1 (125), landings 2 to 4 not made: 925.
    landing(4, 1, 4);
    fx.reconnect();

    Recorder rec;
    auto rs = pentLandingRows(rec.hooks());
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rec.boxes.empty());
    std::vector<std::tuple<QString, QString, double, int>> got;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
        got.emplace_back(rs->value(QStringLiteral("Pos")).toString(), rs->value(QStringLiteral("Competitor")).toString(),
                         rs->value(QStringLiteral("PenTot")).toDouble(), rs->value(QStringLiteral("Points")).toInt());
    ASSERT_EQ(got.size(), 4u);
    // The placed crews fit 1050 points less 0.75 for each penalty point: 30 gives 1027.5, rounded
    // to 1028, and 925 gives 356.25, so 356.
    EXPECT_EQ(got[0], std::make_tuple(QStringLiteral("1"), QStringLiteral("Berg X"), 30.0, 1028));
    EXPECT_EQ(got[1], std::make_tuple(QStringLiteral("2"), QStringLiteral("Dahl X"), 925.0, 356));
    // Crews that did not start come after all placed ones, with 300 points each. Between them the
    // lower penalty goes first: Carl's 1030 before Alm's 1200, although Alm has the lower number
    // and the earlier name.
    EXPECT_EQ(got[2], std::make_tuple(QStringLiteral("DNS"), QStringLiteral("Carl X"), 1030.0, 300));
    EXPECT_EQ(got[3], std::make_tuple(QStringLiteral("DNS"), QStringLiteral("Alm X"), 1200.0, 300));
    // The list's landing points are the final list's.
    for (const auto& [nr, row] : {std::pair{1, 3}, {2, 0}, {3, 2}, {4, 1}})
        EXPECT_EQ(CountLand(nr).points, QString::number(std::get<3>(got[size_t(row)]))) << nr;

    const Report pageReport = rptResPentLand(*rs, {});

    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole

    const QString page = pageReport.layout().pageText(0);
    for (const char* t : {"Landing Results Pentathlon", "Landing 4", "Total penalty", "Points Land.", "DNS"})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;

    // Without landings the list is refused. No box has been recorded before this, so the message
    // is the first one.
    fx.db().execute(QStringLiteral("DELETE FROM Landing"));
    EXPECT_FALSE(pentLandingRows(rec.hooks()));
    EXPECT_EQ(rec.boxes.at(0).text, QStringLiteral("No landing records in database."));
}

TEST(PentTeamList, SizesFiveMembersAndEqualTeams)
{
    CompetitionFixture fx;
    fx.addCompetition();
    // Swimming alone decides (navigation and landing fail without a test: use the discipline rows' shape).
    MemRecordset finals;
    using FT = MemRecordset::FieldType;
    // A final list built by hand with the fields the team list reads, so the totals can be chosen
    // freely. The five discipline columns stay at 0 and only Points counts.
    finals.AppendField(QStringLiteral("Pos"), FT::Text, 3);
    finals.AppendField(QStringLiteral("Competitor"), FT::Text, 42);
    finals.AppendField(QStringLiteral("Country"), FT::Text, 10);
    for (const char* f : {"Nav", "Swim", "Punkt", "Land", "Run", "Points"})
        finals.AppendField(QLatin1String(f), FT::Integer);
    // SWE/1 has more members than a team needs, DEN has one, and J has the best total but no club,
    // so he may not turn up in any team. H writes his club in small letters: taken as NOR/1, his
    // 4950 would replace G's 4900 and lift that team to 9950.
    const std::tuple<const char*, const char*, int> rows[] = {
        {"A", "SWE/1", 5000}, {"B", "SWE/1", 4900}, {"C", "SWE/1", 4800}, {"D", "SWE/1", 4700}, {"E", "SWE/1", 4600},
        {"F", "NOR/1", 5000}, {"G", "NOR/1", 4900}, {"H", "nor/1", 4950}, {"I", "DEN", 4000}, {"J", "", 5500}};
    for (const auto& [name, country, points] : rows)
        finals.AddRow({QVariant(), QString::fromLatin1(name), QString::fromLatin1(country), 0, 0, 0, 0, 0, points});
    // The places are set before the teams are made, as the team list is drawn from a ranked final
    // list.
    RankByPenalty(finals, QStringLiteral("Points"), true);

    Recorder rec;
    // The size is passed as text, the form in which the window's size box holds it.
    auto teams = pentTeamRows(finals, QStringLiteral("2"), rec.hooks());
    ASSERT_TRUE(teams);
    QStringList lines;
    for (teams->MoveFirst(); !teams->isEOF(); teams->MoveNext())
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(teams->value(QStringLiteral("Pos")).toString(), teams->value(QStringLiteral("Country")).toString(),
                          teams->value(QStringLiteral("Competitor")).toString(),
                          teams->value(QStringLiteral("PointsTeamSort")).toString(),
                          teams->value(QStringLiteral("PointsTeamTot")).toString());
    // NOR/1 and SWE/1 both 9900: in the order of their texts, numbered 1 and 2; "nor/1" has one member.
    const QStringList expected = {"||||", "1|NOR/1|F|9900|", "|NOR/1|G|9900|9900", "||||",
                                  "2|SWE/1|A|9900|", "|SWE/1|B|9900|9900"};
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < lines.size(); ++i) {
        // Rows 0 and 3 are those extra rows. Their contents are not compared; only their positions
        // count, through the number of rows and the members around them.
        if (i != 0 && i != 3) {
            EXPECT_EQ(lines[i], expected[i]) << i;
        }
    }

    // Size 3: SWE/1 counts its three best of five.
    teams = pentTeamRows(finals, QStringLiteral("3"), rec.hooks());
    ASSERT_TRUE(teams);
    int members = 0;
    // The extra rows have no competitor and are passed over, so the count is of members alone.
    for (teams->MoveFirst(); !teams->isEOF(); teams->MoveNext())
        if (!teams->value(QStringLiteral("Competitor")).toString().isEmpty())
            ++members;
    EXPECT_EQ(members, 3);
    const Report pageReport = rptResPentFinalTeam(*teams, {});
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Team Results Pentathlon")));
    EXPECT_TRUE(page.contains(QStringLiteral("14700")));

    // Size 6: no team.
    EXPECT_FALSE(pentTeamRows(finals, QStringLiteral("6"), rec.hooks()));
    ASSERT_FALSE(rec.boxes.empty());
    EXPECT_EQ(rec.boxes.back().title, QStringLiteral("Orvane Final pentathlon team report."));
    EXPECT_TRUE(rec.boxes.back().text.startsWith(QStringLiteral("There is no team with 6 competitors.")));
}

// Every stored time of the table read alike by the rules and by every list:
// the swimming, orientation and cross-country lists print it as it is read
// and place it by its points, the final list adds them; a time that cannot
// be scored counts 300, is named in one box, and never ranks first.
TEST(PentStoredTimes, ThroughTheRulesAndEveryList)
{
    // Every case gets a database of its own, so a time stored for one case cannot affect the
    // places in the next. The trace names the case in a failure.
    for (const StoredTimeCase& c : storedTimeCases()) {
        SCOPED_TRACE(c.what);
        CompetitionFixture fx;
        buildPentathlon(fx, 1);
        fx.insertRow(QStringLiteral("Pentathlon"), storedTimeRow(c));
        const std::optional<PentathlonRow> row = readPentathlonRow(fx.db(), 1234);
        ASSERT_TRUE(row);

        // The rules.
        const PentReading r = readPentathlon(*row);
        const QString shown = QString::fromLatin1(c.shown);
        const QString fault = QString::fromLatin1(c.fault);
        // Chooses from three values the one belonging to the field that the case varies, so one
        // set of checks serves swimming, orientation and cross-country.
        const auto pick = [&](const QString& swim, const QString& punkt, const QString& run) {
            return c.field == PentStoredField::Swim ? swim : c.field == PentStoredField::Punkt ? punkt : run;
        };
        EXPECT_EQ(pick(r.swimTime, r.punktTime, r.runTime), shown);
        EXPECT_EQ(pick(r.swimFault, r.punktFault, r.runFault), fault);
        // The array is in the order swimming, orientation, cross-country and is indexed below by
        // the number of PentStoredField and of PentDiscipline. Both enumerations must keep that
        // order, starting from 0.
        const int points[3] = {swimPoints(r, false).points.toInt(), punktPoints(r, false).points.toInt(),
                               runPoints(r, false).points.toInt()};
        const int own = int(c.field);
        EXPECT_EQ(points[own], c.points);
        // What the two fields not under test score. Checking them shows that a bad time in one
        // discipline leaves the others as they were.
        const int others[3] = {966, 937, 700};
        for (int d = 0; d < 3; ++d)
            if (d != own) {
                EXPECT_EQ(points[d], others[d]) << d;
            }
        // A row with a time that cannot be scored does not count as complete, even though the
        // field is filled.
        EXPECT_EQ(isPentathlonComplete(row), fault.isEmpty());

        // The three discipline lists: the time as read, the points, the place;
        // the box only on the list of the time it names.
        const QString expectedBox = storedTimeFaultBox(QStringLiteral("Carlsson X: ") + fault);
        for (const PentDiscipline discipline : {PentDiscipline::Swim, PentDiscipline::Punkt, PentDiscipline::Run}) {
            SCOPED_TRACE(int(discipline));
            const bool ownList = int(discipline) == own;
            Recorder rec;
            auto list = pentDisciplineRows(discipline, rec.hooks());
            ASSERT_TRUE(list);
            // The fault concerns one field, so the lists of the other two disciplines must come
            // without a box even for a faulty row.
            if (fault.isEmpty() || !ownList) {
                EXPECT_TRUE(rec.boxes.empty());
            } else {
                ASSERT_EQ(rec.boxes.size(), 1u);
                EXPECT_EQ(rec.boxes[0].text, expectedBox);
            }
            bool found = false;
            for (const Line& l : linesOf(*list)) {
                if (l.name != QLatin1String("Carlsson X"))
                    continue;
                found = true;
                EXPECT_EQ(l.points, points[int(discipline)]);
                if (ownList) {
                    EXPECT_EQ(l.time, shown);
                }
                // A faulty time must not be taken for a very short one, which would put the crew
                // at the top.
                if (ownList && !fault.isEmpty()) {
                    EXPECT_NE(l.pos, QStringLiteral("1"));
                }
            }
            // The checks in the loop run only for Carlsson's row; without this a list that had
            // lost him would pass.
            EXPECT_TRUE(found);
            EXPECT_EQ(cutTexts(rptResPentDiscipline(discipline, *list, {})), "");
        }

        // The final list: navigation 995 and landings 1050 beside the three.
        Recorder rec;
        auto finalRows = pentFinalRows(1, rec.hooks());
        ASSERT_TRUE(finalRows);
        if (fault.isEmpty()) {
            EXPECT_TRUE(rec.boxes.empty());
        } else {
            // The final list reads all three times, yet the fault is still told once and in the
            // same words as on the discipline list.
            ASSERT_EQ(rec.boxes.size(), 1u);
            EXPECT_EQ(rec.boxes[0].text, expectedBox);
        }
        for (const Line& l : linesOf(*finalRows)) {
            if (l.name != QLatin1String("Carlsson X"))
                continue;
            EXPECT_EQ(l.points, 995 + 1050 + points[0] + points[1] + points[2]);
            if (!fault.isEmpty()) {
                EXPECT_NE(l.pos, QStringLiteral("1"));
            }
        }
    }
}

// The five discipline lists print a name of 40 characters on two lines in
// the size of the club beside it, never smaller.
TEST(PentLists, ALongNamePrintsInTheListsSize)
{
    // One small recordset serves all five reports. It holds only the columns that matter here, and
    // the other columns of each list are simply absent.
    MemRecordset rows;
    rows.AppendField("Pos", MemRecordset::FieldType::Integer);
    rows.AppendField("Competitor", MemRecordset::FieldType::Text, 60);
    rows.AppendField("Country", MemRecordset::FieldType::Text, 10);
    rows.AppendField("Points", MemRecordset::FieldType::Integer);
    const QString name = "Wolfeschlegelsteinhausen Maximiliana Jo";
    // The name is 39 characters here and gets its last letter when the row is added, which makes
    // the 40 the test is about.
    ASSERT_EQ(name.size() + 1, 40);
    rows.AddRow({1, name + "n", "SWE/1", 1000});
    rows.AddRow({2, "Berg Bo", "NOR/1", 900});
    PentReportLabels labels;
    labels.competition = "Pentathlon Cup";
    PentNavList nav;
    // The navigation list owns its rows, so it is given a copy and the other four reports go on
    // using the original.
    nav.rows = std::make_unique<MemRecordset>(rows);
    struct Case {
        const char* list;
        Report rpt;
    } cases[] = {{"swimming", rptResPentDiscipline(PentDiscipline::Swim, rows, labels)},
                 {"orientation", rptResPentDiscipline(PentDiscipline::Punkt, rows, labels)},
                 {"cross-country", rptResPentDiscipline(PentDiscipline::Run, rows, labels)},
                 {"landing", rptResPentLand(rows, labels)},
                 {"navigation", rptResPentNav(nav, labels)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const ReportLayout layout = c.rpt.layout();
        // Both start at 0 and are set only when the control is found. The check that clubSize is
        // above 0 is needed for that reason: otherwise 0 would equal 0 when neither was on the
        // page.
        double nameSize = 0, clubSize = 0;
        for (const PlacedControl& p : layout.pages[0].items) {
            if (p.control.name == "txtCompetitor" && p.text.startsWith("Wolfe"))
                nameSize = p.control.font.pointSizeF();
            if (p.control.name == "txtCountry" && p.text == "SWE/1")
                clubSize = p.control.font.pointSizeF();
        }
        EXPECT_GT(clubSize, 0);
        EXPECT_EQ(nameSize, clubSize);
        // The size alone is not enough: a name kept at full size could be cut off, so the whole
        // text must be shown as well.
        EXPECT_EQ(cutTexts(c.rpt), "");
    }
}

// Crews whose planning lacks answers to legs of the route (a route changed
// after they were given) have no navigation points: the final list names
// them all in one box and is not made, never "13 Type mismatch".
TEST(PentFinalList, CrewsLackingPlanningAnswersAreNamedInOneBox)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // Stores one planning answer for a crew and a leg. The time on the leg is a fraction of a day,
    // so 300 / 86400.0 is five minutes.
    const auto answer = [&](int comp, int leg) {
        fx.insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), comp},
                                                   {QStringLiteral("LegNr"), leg}, {QStringLiteral("CalcLegTH"), 90},
                                                   {QStringLiteral("CalcTimeOnLeg"), 300 / 86400.0},
                                                   {QStringLiteral("OptFlightPlan"), 0},
                                                   {QStringLiteral("OptLeaveRoom"), 0}});
    };
    // Each crew answers one leg and lacks the other: 7 has leg 2 and lacks leg 1, 123 has leg 1
    // and lacks leg 2. Different gaps show that the box works out the legs crew by crew.
    answer(7, 2);
    answer(123, 1);
    Recorder rec;
    EXPECT_FALSE(pentFinalRows(1, rec.hooks()));
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].title, QStringLiteral("Missing Data"));
    // No error number goes with the box: the gap was found by looking for it, not by a failed
    // calculation. One box has to name both crews, so the list may not stop at the first.
    EXPECT_EQ(rec.boxes[0].number, 0);
    for (const char* crew : {"competitor 7: leg 1", "competitor 123: leg 2"})
        EXPECT_TRUE(rec.boxes[0].text.contains(QLatin1String(crew))) << rec.boxes[0].text.toStdString();
}
