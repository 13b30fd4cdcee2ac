// The competition record and penalty-allowance printouts, read on their
// page text.
#include "shell/ShellReports.h"

#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The report comes in by value and goes back out, so the call can wrap a builder and be followed
// by layout(). With a constant print time, nothing on the page depends on the clock.
Report fixedTime(Report rpt)
{
    rpt.setPrintTime(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
    return rpt;
}

} // namespace

TEST(CompetitionReport, OnePageWithTheRecordAsTheWindowShowsIt)
{
    CompetitionFixture fx;
    QSettings s;
    // Trophy/0 holds the heading row and the sets start at Trophy/1. The record below stores key
    // 2, so the page shows the first cell of Trophy/2: "Swedish Nationals: Silver" gives "Swedish
    // Nationals".
    s.setValue("Trophy/0", "Competition: Final");
    s.setValue("Trophy/1", "Nordic Cup: Gold");
    s.setValue("Trophy/2", "Swedish Nationals: Silver");
    gstrAppVersion = QStringLiteral("1.2.3");
    // The runway is stored as 9 and printed with its reciprocal, 9 + 18 = 27, as "09/27". The view
    // is the stored bearing, 95, and not ten times the runway number, so the two values must be
    // read from separate columns.
    fx.addCompetition(QStringLiteral("Swedish Nationals 2025"), 9,
                      {{"CompDate", "14-15 June 2025"}, {"ArrangedBy", "KSAK"}, {"Airport", "ESSB"},
                       {"TrueBrg", 95}, {"Judge", "Anna Berg"}, {"Jury", "Per Lind"}, {"Pent", true},
                       {"UseDap", false}, {"Trophy", 2}});
    const std::optional<Record> row = competition();
    ASSERT_TRUE(row);
    const ReportLayout pages = fixedTime(rptCompetition(competitionSheet(&*row))).layout();
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList lines = pages.pageText(0).split('\n');
    const QStringList expected = {
        "Competition", "Page 1 of 1", "Swedish Nationals 2025",
        "Competition:", "Swedish Nationals 2025",
        "Date:", "14-15 June 2025",
        "Organizer:", "KSAK",
        "Airport:", "ESSB",
        "Runway:", "09/27",
        "View", QStringLiteral("95\u00B0"),
        "Chief judge:", "Anna Berg",
        "Chairman of Jury", "Per Lind",
        "Trophy set:", "Swedish Nationals",
        "Including Pentathlon", "Yes",
        "Shared Competition", "No",
        "Use Departure and/or Arrival points", "No",
        "Velmarka, Orvane, ver. 1.2.3",
    };
    // The page may hold more lines than are listed, and just the leading ones are compared. The
    // size is checked first so that a short page fails with its text printed.
    ASSERT_GE(lines.size(), expected.size()) << pages.pageText(0).toStdString();
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << pages.pageText(0).toStdString();
}

TEST(CompetitionReport, DirectorSubAndEmptyRecord)
{
    // Each label and each value stands on a line of its own in the page text. A "label:\nvalue"
    // string in shown therefore proves that the value directly follows its label, while absent
    // strings may occur nowhere on the page.
    struct Case {
        const char* what;
        QVariantMap columns;
        QStringList shown;
        QStringList absent;
    };
    // With a director and no jury the caption changes along with the name. Runway 18 prints as
    // 18/36, since 18 + 18 = 36. A bearing of 0 and a trophy key of 0 leave their labels without a
    // value, so the next label follows at once and no degree sign appears.
    const Case cases[] = {
        {"director",
         {{"Director", "Eva Ek"}, {"Jury", QString()}},
         {"Competition Director:\nEva Ek"},
         {"Chairman of Jury"}},
        {"sub competition",
         {{"Sub", true}, {"MasterFile", "/data/Master.mdb"}},
         {"Shared Competition\nYes", "Master database:\n/data/Master.mdb"},
         {}},
        {"runway 18, no view, no trophy set",
         {{"Runway", 18}, {"TrueBrg", 0}, {"Trophy", 0}},
         {"Runway:\n18/36\nView\nChief judge:", "Trophy set:\nIncluding Pentathlon"},
         {"\u00B0"}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the columns of one case out of the next.
        CompetitionFixture fx;
        fx.addCompetition(QStringLiteral("Club Cup"), 9, c.columns);
        const std::optional<Record> row = competition();
        ASSERT_TRUE(row) << c.what;
        const QString text = fixedTime(rptCompetition(competitionSheet(&*row))).layout().pageText(0);
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << c.what << ": " << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << c.what << ": " << s.toStdString();
    }
    // Without a row the page is the empty form.
    const ReportLayout empty = fixedTime(rptCompetition(competitionSheet(nullptr))).layout();
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.pageText(0).contains(QStringLiteral("Competition:\nDate:\nOrganizer:")));
}

TEST(PenaltyReport, TheClassShownUnderTheFourPageCaptions)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Handicap Cup"));
    // Class 1 has one allowance of its own; the others are the standard ones.
    fx.db().execute(QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (13, 1, 7)"));
    // penaltyValuesOf() fills the gaps of a class: index 13 comes from the row just inserted,
    // index 14 has no row for class 1 and takes the standard value. Class 0, read below, must not
    // see the 7 stored for class 1.
    const PenaltyValues values = penaltyValuesOf(gcnnDatabase, 1);
    EXPECT_EQ(values[13], 7);
    EXPECT_EQ(values[14], defaultPenalties()[14]);
    EXPECT_EQ(penaltyValuesOf(gcnnDatabase, 0)[13], defaultPenalties()[13]);

    const ReportLayout pages = fixedTime(rptPenalty(1, values, QStringLiteral("Handicap Cup"))).layout();
    ASSERT_GE(pages.pageCount(), 1);
    const QString all = pages.text();
    const QString total = QString::number(pages.pageCount());
    // Pages are indexed from 0 but numbered from 1 in print, and the heading with the class is
    // repeated on each page.
    for (int p = 0; p < pages.pageCount(); ++p) {
        const QString page = pages.pageText(p);
        EXPECT_TRUE(page.startsWith(QStringLiteral("Penalty Allowances\nPage %1 of %2\nHandicap Cup, Handicap class 1")
                                        .arg(p + 1)
                                        .arg(total)))
            << page.toStdString();
    }
    // The four captions in the window's order, each allowance under its own.
    const qsizetype planning = all.indexOf(QStringLiteral("\nFlight Planning\n"));
    const qsizetype flight = all.indexOf(QStringLiteral("\nFlight\n"));
    const qsizetype observations = all.indexOf(QStringLiteral("\nObservations\n"));
    const qsizetype landings = all.indexOf(QStringLiteral("\nLandings\n"));
    // indexOf() gives -1 for a caption that is absent. Once the first is known to be found, the
    // three comparisons below prove both the order and the presence of the others.
    ASSERT_GE(planning, 0);
    EXPECT_LT(planning, flight);
    EXPECT_LT(flight, observations);
    EXPECT_LT(observations, landings);
    // Its position after "Flight" and before "Observations" shows that the allowance is printed
    // under the Flight caption.
    const qsizetype tolerance = all.indexOf(QStringLiteral("Time tolerance, seconds\n"));
    EXPECT_GT(tolerance, flight);
    EXPECT_LT(tolerance, observations);
    EXPECT_TRUE(all.contains(QStringLiteral("Penalty per second beyond it\n7\n"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Maximum per timed point\n") + QString::number(defaultPenalties()[14])));
    // A two-line caption prints on one line.
    EXPECT_TRUE(all.contains(QStringLiteral("Photo and enroute canvas targets: - Not observed\n")));
    EXPECT_GT(all.indexOf(QStringLiteral("Box A, types 2 and 3")), landings);
    // Every allowance is printed once.
    EXPECT_EQ(all.count(QStringLiteral("Penalty per second beyond it\n")), 2);
}
