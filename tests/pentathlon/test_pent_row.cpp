/*
 * Tests how a stored pentathlon row is read, scored and refused, and how a comma-separated result
 * file turns into such rows. A row goes through readPentathlon, and the resulting PentReading
 * feeds swimPoints, punktPoints and runPoints; a discipline without a usable time scores 300. The
 * import tests follow a file from readPentathlonText to its rows and on to the table through
 * storePentathlonRows or importPentathlonFile, where one refused line leaves no rows at all. Tests
 * that need a database build their own CompetitionFixture. The message hook and the user locale
 * are global, so the tests that set them put them back at their end.
 */
#include "pentathlon/PentathlonImport.h"
#include "pentathlon/PentathlonRow.h"
#include "pentathlon/modPentathlon.h"

#include "common/Locale.h"
#include "database/Handicap.h"
#include "database/Prompts.h"
#include "support/CompetitionFixture.h"
#include "PentFixture.h"

#include <QFile>

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <functional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

// ---- The reading of a row

TEST(PentRowReading, EnteredForms)
{
    // Not entered covers three kinds of value: null, the blank input mask and a time of zero.
    // Masks and zeros come in several widths because the same check serves swimming times, longer
    // times, start clocks and finish clocks with hundredths.
    const QVariant notEntered[] = {QVariant(),  QVariant(QString()), QStringLiteral("_:__,__"),
                                   QStringLiteral("__:__,__"), QStringLiteral("__:__:__"), QStringLiteral("__:__:__,__"),
                                   QStringLiteral("0:00,00"),  QStringLiteral("00:00,00"), QStringLiteral("00:00:00"),
                                   QStringLiteral("00:00:00,00")};
    for (const QVariant& v : notEntered)
        EXPECT_FALSE(isEnteredTime(v)) << v.toString().toStdString();
    // One hundredth, 0:00,01, is the smallest value that counts as entered, which pins the border
    // just above the zero forms. Clocks such as 10:02:00 pass through the same function as times.
    for (const char* t : {"1:23,45", "41:07,35", "10:02:00", "10:43:07,35", "0:00,01"})
        EXPECT_TRUE(isEnteredTime(QString::fromLatin1(t))) << t;
}

// The three disciplines go through the same five forms together, so a form that counts as entered
// in one discipline but not in another shows up here.
TEST(PentRowReading, EachDisciplineWithoutAndWithItsTime)
{
    struct Case {
        QVariant value;
        bool scored;
    };
    // The first two values are put into the row as they are, a null variant and a null string. The
    // other three are keys that pick turns into the mask, the zero or the time with the width of
    // the field concerned.
    const Case forms[] = {{QVariant(), false},
                          {QString(), false},
                          {QStringLiteral("never"), false},
                          {QStringLiteral("zero"), false},
                          {QStringLiteral("entered"), true}};
    for (const Case& c : forms) {
        const QString form = c.value.toString();
        // Returns the text for the current form, or the case's own value when no key matches, so
        // the null variant and the null string reach the row unchanged.
        const auto pick = [&](const char* never, const char* zero, const char* entered) -> QVariant {
            if (form == QLatin1String("never"))
                return QString::fromLatin1(never);
            if (form == QLatin1String("zero"))
                return QString::fromLatin1(zero);
            if (form == QLatin1String("entered"))
                return QString::fromLatin1(entered);
            return c.value;
        };
        PentathlonRow row;
        row.simTid = pick("_:__,__", "0:00,00", "1:23,45");
        row.punktTid = pick("__:__,__", "00:00,00", "40:20,00");
        row.runTid = pick("__:__,__", "00:00,00", "12:30,75");
        // The map error stays at 1 in all five forms, so the orientation points and the
        // completeness check depend on the times alone. Without a map error orientation would
        // score 300 even with its time, and with 0 the row would not count as complete.
        row.punktFel = 1;
        const PentReading r = readPentathlon(row);
        EXPECT_EQ(r.swim, c.scored) << form.toStdString();
        // A discipline that is not entered still gives a points text, the fixed 300, and not an
        // empty one. With its time entered, 1:23,45 gives 966.
        EXPECT_EQ(swimPoints(r, false).points, c.scored ? QStringLiteral("966") : QStringLiteral("300"));
        EXPECT_EQ(punktPoints(r, false).points, c.scored ? QStringLiteral("937") : QStringLiteral("300"));
        EXPECT_EQ(runPoints(r, false).points, c.scored ? QStringLiteral("699") : QStringLiteral("300"));
        EXPECT_EQ(isPentathlonComplete(row), c.scored) << form.toStdString();
    }
}

// The stored results a change takes away: a time that scored before and
// counts as not entered after (zero, cleared, its clocks cleared), named
// with its stored time; a time changed to another, or one that never
// scored, goes nowhere.
TEST(PentRowReading, ResultsAChangeTakesAway)
{
    // Swimming and orientation have stored times, while the cross-country time is the blank mask
    // and comes from the clocks: 10:00:00 to 10:12:30,00 is 12:30,00. That lets a case lose a time
    // that was never stored as such.
    PentathlonRow stored;
    stored.simTid = QStringLiteral("1:20,04");
    stored.punktTid = QStringLiteral("40:20,00");
    stored.punktFel = 1;
    stored.runStart = QStringLiteral("10:00:00");
    stored.runMal = QStringLiteral("10:12:30,00");
    stored.runTid = QStringLiteral("__:__,__");
    // Each case changes a copy of the stored row and lists what is lost as subject and time. The
    // list is empty when the change leaves a scoring time in place, even a different one, as with
    // 1:20,04 changed to 1:21,00.
    const struct {
        const char* what;
        std::function<void(PentathlonRow&)> change;
        QStringList going;
    } cases[] = {
        {"nothing changed", [](PentathlonRow&) {}, {}},
        {"another swimming time", [](PentathlonRow& r) { r.simTid = QStringLiteral("1:21,00"); }, {}},
        {"swimming zeroed", [](PentathlonRow& r) { r.simTid = QStringLiteral("0:00,00"); },
         {"swimming time 1:20,04"}},
        {"swimming cleared", [](PentathlonRow& r) { r.simTid = QStringLiteral("_:__,__"); }, {"swimming time 1:20,04"}},
        {"the cross-country finish zeroed", [](PentathlonRow& r) { r.runMal = QStringLiteral("00:00:00,00"); },
         {"cross-country time 12:30,00"}},
        {"orientation and swimming zeroed",
         [](PentathlonRow& r) {
             // Orientation is zeroed before swimming, yet the expected list names swimming first:
             // the order of the result is that of the disciplines, not that of the changes.
             r.punktTid = QStringLiteral("00:00,00");
             r.simTid = QStringLiteral("0:00,00");
         },
         {"swimming time 1:20,04", "orientation time 40:20,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The change works on a fresh copy, so the cases do not build on one another and the
        // stored row remains the one to compare with.
        PentathlonRow changed = stored;
        c.change(changed);
        QStringList going;
        for (const PentResultGoing& g : pentResultsGoing(stored, changed))
            going << g.subject + QLatin1Char(' ') + g.time;
        EXPECT_EQ(going, c.going);
    }
    // A time that never scored is taken from nobody.
    PentathlonRow none;
    // The swimming time goes from null to 0:00,00. Both count as not entered, so the difference in
    // the stored value alone must not be reported as a loss.
    PentathlonRow zero = none;
    zero.simTid = QStringLiteral("0:00,00");
    EXPECT_TRUE(pentResultsGoing(none, zero).empty());
    // With nothing going there is no question, and a caller can tell from the empty text that it
    // has nothing to ask.
    EXPECT_EQ(pentResultsGoingQuestion(QStringLiteral("Carlsson X"), {}), QString());
    // Two results are joined by "and" in one sentence, and each is named with the time it had, so
    // the user sees what is lost before answering.
    EXPECT_EQ(pentResultsGoingQuestion(QStringLiteral("Carlsson X"),
                                       {{QStringLiteral("swimming time"), QStringLiteral("1:20,04")},
                                        {QStringLiteral("cross-country time"), QStringLiteral("12:30,00")}}),
              QStringLiteral("Carlsson X: Update takes away the stored swimming time 1:20,04 and cross-country time "
                             "12:30,00; they then count as not entered and score 300 points each.\n\nDo you want "
                             "to take them away?"));
}

// Follows one row through several changes, so the order of the blocks matters: later checks rely
// on the clocks, the map error and the stored run time left by the earlier ones.
TEST(PentRowReading, RunTimesFromClocksAndMapErrors)
{
    PentathlonRow row;
    row.simTid = QStringLiteral("1:23,45");
    row.punktStart = QStringLiteral("10:02:00");
    row.punktMal = QStringLiteral("10:43:07,35");
    // The blank mask stands for a time that is not stored, so the reading has to take it from the
    // clocks: 10:02:00 to 10:43:07,35 is 41:07,35. The run time is left null, which has the same
    // effect.
    row.punktTid = QStringLiteral("__:__,__");
    row.runStart = QStringLiteral("10:00:00");
    row.runMal = QStringLiteral("10:12:34,56");
    row.punktFel = 0;
    PentReading r = readPentathlon(row);
    EXPECT_EQ(r.punktTime, QStringLiteral("41:07,35"));
    // The flag tells a time worked out from clocks from one that was stored; the run below, once
    // it has a stored time, has its own flag false.
    EXPECT_TRUE(r.punktComputed);
    EXPECT_EQ(r.runTime, QStringLiteral("12:34,56"));
    // A map error of 0 is valid for the points, but the tick wants another.
    EXPECT_EQ(punktPoints(r, false).points, QStringLiteral("939"));
    // Completeness is stricter than scoring: the same row has just scored 939 with map error 0,
    // but it counts as complete only once the error is 2.
    EXPECT_FALSE(isPentathlonComplete(row));
    row.punktFel = 2;
    EXPECT_TRUE(isPentathlonComplete(row));
    // No map error, or one below 0: 300.
    for (const QVariant& mm : {QVariant(), QVariant(-3)}) {
        // A null and a negative map error both cost the whole orientation result, although the
        // clocks still give 41:07,35.
        row.punktFel = mm;
        EXPECT_EQ(punktPoints(readPentathlon(row), false).points, QStringLiteral("300"));
    }
    // A stored run time stands against clocks that say otherwise.
    row.runTid = QStringLiteral("05:07,89");
    // The clocks would give 12:34,56, but the stored 05:07,89 is used and the time is not marked
    // as computed. Computing only fills a gap; it does not correct what is stored.
    r = readPentathlon(row);
    EXPECT_EQ(r.runTime, QStringLiteral("05:07,89"));
    EXPECT_FALSE(r.runComputed);
    // Without computing: scored but no text, no box.
    r = readPentathlon(row, false);
    // The map error is still -3 from the loop above, so the flag speaks for the time alone and not
    // for whether orientation scores. The text is empty because the stored time is the mask and
    // 41:07,35 would have to be computed.
    EXPECT_TRUE(r.punkt);
    EXPECT_TRUE(r.punktTime.isEmpty());
}

// A time stored with one digit after the comma (FormatMinSec's "09:05,2",
// an older version's "1:23,5" and finish "10:43:07,5") is read as the same
// time with two: shown, computed and scored alike.
TEST(PentRowReading, OneDigitAfterTheCommaIsTenths)
{
    // Times as the rules read them: parts between ":" or ",", tenths, whole
    // seconds an older version stored, a sign kept; anything else as it is.
    const std::pair<const char*, const char*> texts[] = {
        {"1:23,5", "1:23,50"},   {"09:05,2", "09:05,20"},   {"1:23,50", "1:23,50"},   {"1:23,05", "1:23,05"},
        {"12:34,56", "12:34,56"}, {"1:23", "1:23,00"},      {"41:07", "41:07,00"},     {"1:5", "1:05,00"},
        {"1,23,45", "1:23,45"},  {"1:23:45", "1:23,45"},    {"1,23,5", "1:23,50"},     {"1:23,45,99", "1:23,45"},
        {"-1:23,5", "-1:23,50"}, {"_:__,__", "_:__,__"},    {"", ""},                  {"1:23,x", "1:23,x"},
        {"1:23,", "1:23,"},      {"1,23", "1,23"},          {"1:23,456", "1:23,456"},
    };
    // Missing parts are filled and surplus ones dropped: 1:5 becomes 1:05,00 and 1:23,45,99
    // becomes 1:23,45. Text that does not fit is handed back untouched, such as 1:23,456 or 1,23,
    // so that a later check can still quote what was stored.
    for (const auto& [stored, read] : texts)
        EXPECT_EQ(pentTimeText(QString::fromLatin1(stored)), QString::fromLatin1(read)) << stored;
    // Clocks: tenths after the seconds, nothing else.
    const std::pair<const char*, const char*> clocks[] = {
        {"10:43:07,5", "10:43:07,50"}, {"10:43:07,50", "10:43:07,50"}, {"10:43:07", "10:43:07"},
        {"10:43:07,_", "10:43:07,_"},  {"10:02:00", "10:02:00"},
    };
    // A clock without hundredths stays as it is: 10:43:07 does not become 10:43:07,00, unlike a
    // time, where 1:23 becomes 1:23,00. An unfinished mask such as 10:43:07,_ is not padded
    // either.
    for (const auto& [stored, read] : clocks)
        EXPECT_EQ(pentClockText(QString::fromLatin1(stored)), QString::fromLatin1(read)) << stored;

    // The four stored values vary from case to case, while both starts and the map error are the
    // same for all of them. The three texts are the times expected from the reading, whether
    // stored or computed.
    struct Case {
        const char* what;
        QVariant simTid, punktMal, runTid, runMal;
        const char* swimTime;
        const char* punktTime;
        const char* runTime;
    };
    // The first three cases must end in the same three times. In the third the run time is the
    // mask and 10:00:00 to 10:12:30,6 gives 12:30,60; in the last the finish clocks have no
    // hundredths, and the computed times end in ,00.
    const Case cases[] = {
        {"one digit", "1:23,5", "10:43:07,5", "12:30,6", QVariant(), "1:23,50", "41:07,50", "12:30,60"},
        {"two digits", "1:23,50", "10:43:07,50", "12:30,60", QVariant(), "1:23,50", "41:07,50", "12:30,60"},
        {"run from its clocks", "1:23,5", "10:43:07,5", "__:__,__", "10:12:30,6", "1:23,50", "41:07,50",
         "12:30,60"},
        {"a finish without hundredths", "1:23,5", "10:43:07", "__:__,__", "10:12:30", "1:23,50", "41:07,00",
         "12:30,00"},
    };
    for (const Case& c : cases) {
        PentathlonRow row;
        row.simTid = c.simTid;
        row.punktStart = QStringLiteral("10:02:00");
        row.punktMal = c.punktMal;
        row.punktTid = QStringLiteral("__:__,__");
        // A map error of 1 is needed for orientation to score at all, since a null one gives 300
        // and would hide any difference between the forms.
        row.punktFel = 1;
        row.runStart = QStringLiteral("10:00:00");
        row.runMal = c.runMal;
        row.runTid = c.runTid;
        const PentReading r = readPentathlon(row);
        EXPECT_EQ(r.swimTime, QString::fromLatin1(c.swimTime)) << c.what;
        EXPECT_EQ(r.punktTime, QString::fromLatin1(c.punktTime)) << c.what;
        EXPECT_EQ(r.runTime, QString::fromLatin1(c.runTime)) << c.what;
        EXPECT_EQ(swimPoints(r, false).points, QStringLiteral("966")) << c.what; // 1:23,05 would give 970
        // The last case has 41:07,00 where the others have 41:07,50, and both score 929, so the
        // orientation points do not tell these two times apart; the text comparison above does.
        EXPECT_EQ(punktPoints(r, false).points, QStringLiteral("929")) << c.what;
    }
}

// A run time its clocks cannot give is said in words, shows no box, and
// counts as no time (300); the rule never fails on it.
TEST(PentRowReading, ClocksThatGiveNoTimeAreNamedNotScored)
{
    // Counts the message boxes through the global hook, so a box raised anywhere in the reading or
    // the scoring makes the final check fail.
    int boxes = 0;
    gShowMessageHook = [&](const QString&, const QString&, MsgIcon) { ++boxes; };
    struct Case {
        const char* start;
        const char* finish;
        const char* fault;
    };
    // In these texts a clock that cannot be read is quoted as it was stored, while two readable
    // clocks in the wrong order are named without quotes. A finish of 10:00:00,5 appears as
    // 10:00:00,50 because it is normalised before it is compared.
    const Case cases[] = {
        {"10:01:30", "10:00:00,00", "cross-country: finish 10:00:00,00 is before start 10:01:30"},
        {"10:01:30", "10:00:00,5", "cross-country: finish 10:00:00,50 is before start 10:01:30"},
        {"25:00:00", "10:00:00,00", "cross-country: start \"25:00:00\" is no time of day"},
        {"10:00:00", "10:6x:00,00", "cross-country: finish \"10:6x:00,00\" is no time of day"},
        // A finish on the start's second is no run (not 0:00,00 or 0:00,50).
        {"10:00:00", "10:00:00,00", "cross-country: finish 10:00:00,00 is not after start 10:00:00"},
        {"09:40:20", "09:40:20,50", "cross-country: finish 09:40:20,50 is not after start 09:40:20"},
        // Hundredths that are none (not 43:07,a).
        {"10:00:00", "10:43:07,a", "cross-country: finish \"10:43:07,a\" does not end in two digits of hundredths"},
        {"10:00:00", "10:43:07,", "cross-country: finish \"10:43:07,\" does not end in two digits of hundredths"},
        {"10:00:00", "10:43:07,567",
         "cross-country: finish \"10:43:07,567\" does not end in two digits of hundredths"},
        {"10:00:00", "10:43:07,5x", "cross-country: finish \"10:43:07,5x\" does not end in two digits of hundredths"},
    };
    for (const Case& c : cases) {
        // Only the run clocks are filled in. The empty swimming and orientation fields add no
        // fault of their own, which is why the list of faults below holds exactly one.
        PentathlonRow row;
        row.runStart = QString::fromLatin1(c.start);
        row.runMal = QString::fromLatin1(c.finish);
        const PentReading r = readPentathlon(row);
        EXPECT_FALSE(r.run) << c.start;
        EXPECT_EQ(r.runFault, QString::fromLatin1(c.fault));
        EXPECT_EQ(pentFaults(r), QStringList{QString::fromLatin1(c.fault)});
        // The fault travels in the reading, not in the points: runPoints gives the plain 300 and
        // an empty list of boxes, so scoring a row with bad clocks does not interrupt the user.
        const PentPoints p = runPoints(r, false);
        EXPECT_EQ(p.points, QStringLiteral("300"));
        EXPECT_TRUE(p.boxes.empty());
    }
    // The hook holds a reference to the local counter and must be cleared before the test ends; a
    // later message would otherwise write to a variable that no longer exists.
    gShowMessageHook = nullptr;
    EXPECT_EQ(boxes, 0);
}

// ---- The rule of a row's values

// One rule for every writer of the table: each value of a row, alone and
// beside the others, refused in words or stored.
TEST(PentRowRule, EachValueAloneAndBesideItsClocks)
{
    // A case lists just the values that differ from the valid base row. An empty refusal means the
    // row is accepted, and then the field is not compared, so SimTid there is a filler.
    struct Case {
        const char* what;
        QVariantMap values; // over a row that the rule stores
        const char* refusal; // describe(), "" when stored
        PentField field;
    };
    // Builds a row from column names and values, the form pentathlonRowOf takes, with the case's
    // values laid over a valid base.
    const auto row = [](const QVariantMap& values) {
        QStringList columns = {"CompNr", "SimTid", "PunktStart", "PunktMal", "PunktFel",
                               "PunktTid", "RunStart", "RunMal", "RunTid"};
        // The base values agree with one another, so a refusal must come from the case: 10:02:00
        // to 10:43:07,35 is 41:07,35, and 11:00:00 to 11:12:30,75 is 12:30,75.
        QVariantMap all{{"CompNr", 7},          {"SimTid", "1:23,45"},  {"PunktStart", "10:02:00"},
                        {"PunktMal", "10:43:07,35"}, {"PunktFel", 1},   {"PunktTid", "41:07,35"},
                        {"RunStart", "11:00:00"}, {"RunMal", "11:12:30,75"}, {"RunTid", "12:30,75"}};
        // Inserting under an existing key replaces the base value, so a case can also take a value
        // away by giving a null variant or a mask.
        for (auto it = values.begin(); it != values.end(); ++it)
            all.insert(it.key(), it.value());
        // The list must follow the order of the columns, since names and values are matched by
        // position. It is filled before the swimming column gets its other spelling, because the
        // map knows that value only as SimTid.
        QVariantList list;
        for (const QString& c : columns)
            list << all.value(c);
        // Column names in any case, as a copy between files may give them.
        columns[1] = QStringLiteral("SIMTID");
        return pentathlonRowOf(columns, list);
    };
    // Some pairs mark a border. 12:30 is accepted as a swimming time, but 12:30,00 has 8
    // characters and the field holds 7. Clocks from 09:00:00 to 10:43:07,35 span 103 minutes and
    // are accepted beside a blank time. Map error 0 may be stored, although completeness asks for
    // another. When two clocks contradict each other, the start is the field named; when a time
    // contradicts its clocks, as 50:00,00 against 40:00,00, it is the time.
    const Case cases[] = {
        {"every value", {}, "", PentField::SimTid},
        {"forms an older version stored", {{"SimTid", "1:23,5"}, {"PunktTid", "41:07,35"}, {"RunTid", "12:30,75"}, {"RunMal", "11:12:30,75"}}, "", PentField::SimTid},
        {"an older import's swimming time", {{"SimTid", "12:30"}}, "", PentField::SimTid},
        {"nothing entered", {{"SimTid", "_:__,__"}, {"PunktStart", "__:__:__"}, {"PunktMal", "00:00:00,00"}, {"PunktTid", QVariant()}, {"PunktFel", QVariant()}, {"RunStart", ""}, {"RunMal", QVariant()}, {"RunTid", "__:__,__"}}, "", PentField::SimTid},
        {"a start alone", {{"PunktMal", "__:__:__,__"}, {"PunktTid", "__:__,__"}}, "", PentField::SimTid},
        {"a time beside its clocks of 100 minutes stored as not entered", {{"PunktStart", "09:00:00"}, {"PunktTid", "__:__,__"}}, "", PentField::SimTid},
        {"seconds of 60 or more", {{"SimTid", "1:75,00"}}, "swimming time \"1:75,00\": its seconds are 60 or more", PentField::SimTid},
        {"three digits of hundredths", {{"SimTid", "1:23,456"}}, "swimming time \"1:23,456\": it has more than two digits of hundredths", PentField::SimTid},
        {"a negative time", {{"RunTid", "-12:30,75"}}, "cross-country time \"-12:30,75\": a time cannot be negative", PentField::RunTid},
        {"a time its field cannot hold", {{"SimTid", "12:30,00"}}, "swimming time \"12:30,00\": it is longer than the 7 characters the file holds for it", PentField::SimTid},
        {"no time", {{"PunktTid", "41:x7,35"}}, "orientation time \"41:x7,35\": it is no time of minutes, seconds and hundredths", PentField::PunktTid},
        {"a start that is no time of day", {{"PunktStart", "25:61:00"}}, "orientation start \"25:61:00\": it is no time of day", PentField::PunktStart},
        {"a start alone that is no time of day", {{"RunStart", "25:61:00"}, {"RunMal", QVariant()}, {"RunTid", QVariant()}}, "cross-country start \"25:61:00\": it is no time of day", PentField::RunStart},
        {"a finish that is no time of day", {{"PunktMal", "25:43:07,35"}}, "orientation finish \"25:43:07,35\": it is no time of day", PentField::PunktMal},
        {"a finish with a letter", {{"PunktMal", "10:43:07,a"}}, "orientation finish \"10:43:07,a\": it does not end in two digits of hundredths", PentField::PunktMal},
        {"a finish with three digits of hundredths", {{"PunktMal", "10:43:07,567"}}, "orientation finish \"10:43:07,567\": it does not end in two digits of hundredths", PentField::PunktMal},
        {"a finish before its start", {{"RunStart", "11:06:00"}, {"RunMal", "10:20:00,00"}, {"RunTid", "14:00,00"}}, "cross-country: finish 10:20:00,00 is before start 11:06:00", PentField::RunStart},
        {"a finish on its start's second", {{"PunktStart", "10:43:07"}, {"PunktTid", QVariant()}}, "orientation: finish 10:43:07,35 is not after start 10:43:07", PentField::PunktStart},
        {"a time its clocks do not give", {{"PunktStart", "10:00:00"}, {"PunktMal", "10:40:00,00"}, {"PunktTid", "50:00,00"}}, "orientation time \"50:00,00\": it does not agree with its clocks: 10:00:00 to 10:40:00,00 is 40:00,00", PentField::PunktTid},
        {"a negative map error", {{"PunktFel", -5}}, "map error \"-5\": a map error cannot be negative", PentField::PunktFel},
        {"a map error that is no number", {{"PunktFel", "abc"}}, "map error \"abc\": it is no whole number of millimetres", PentField::PunktFel},
        {"a map error of 5.5", {{"PunktFel", 5.5}}, "map error \"5.5\": it is no whole number of millimetres", PentField::PunktFel},
        {"a map error of -0.4", {{"PunktFel", -0.4}}, "map error \"-0.4\": it is no whole number of millimetres", PentField::PunktFel},
        {"a map error of 0", {{"PunktFel", 0}}, "", PentField::SimTid},
    };
    for (const Case& c : cases) {
        const std::optional<PentRowRefusal> r = pentathlonRowRefusal(row(c.values));
        // An accepted case ends here. The message prints the refusal if there is one after all,
        // which shows what rule an accepted form ran into.
        if (!*c.refusal) {
            EXPECT_FALSE(r.has_value()) << c.what << ": " << (r ? r->describe().toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.what;
        EXPECT_EQ(r->describe(), QString::fromUtf8(c.refusal)) << c.what;
        // The field is checked apart from the words, because a finish before its start is
        // described by both clocks but is reported under one field.
        EXPECT_EQ(r->field, c.field) << c.what;
    }
    // The competitor number comes through the column list too, although no refusal case touches
    // it.
    EXPECT_EQ(row({}).compNr, 7);
}

TEST(PentRowReading, FirstRowOfACompetitor)
{
    CompetitionFixture fx;
    // The table takes two rows for competitor 7. The reading keeps the one inserted first,
    // 1:00,00, and ignores 2:00,00.
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 7}, {QStringLiteral("SimTid"), QStringLiteral("1:00,00")}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 7}, {QStringLiteral("SimTid"), QStringLiteral("2:00,00")}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 8}, {QStringLiteral("PunktStart"), QStringLiteral("09:00:00")}});
    EXPECT_EQ(readPentathlonRow(fx.db(), 7)->simTid.toString(), QStringLiteral("1:00,00"));
    // A competitor without a row gives an empty optional, which differs from a row whose values
    // are null.
    EXPECT_FALSE(readPentathlonRow(fx.db(), 9).has_value());
    // Three stored rows give two results, because competitor 7 is taken once. The last check of
    // this test relies on competitor 8 being the second.
    const auto rows = readPentathlonRows(fx.db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].simTid.toString(), QStringLiteral("1:00,00"));
    // A row the timing sheet added, holding only its start: nothing to score, nothing stops.
    const PentReading r = readPentathlon(rows[1]);
    EXPECT_FALSE(r.punkt || r.swim || r.run);
}

// ---- The result file

namespace {

const QByteArray kHeading = "CompNr,Swim,OStart,OFinish,OTime,OErr,CStart,CFinish,CTime\n";

// Checks that a refusal has the expected number and line, and that the rows read before the bad
// line are not handed out either. An ASSERT that fails here leaves this helper but not the test
// that called it.
void expectFailure(const PentImportFile& f, long number, int line)
{
    ASSERT_TRUE(f.error.has_value());
    EXPECT_EQ(f.error->number(), number);
    EXPECT_EQ(f.errorLine, line);
    if (line > 1) {
        EXPECT_TRUE(f.error->description().startsWith(QStringLiteral("Line %1 of the file cannot be imported: ").arg(line)))
            << f.error->description().toStdString();
    }
    EXPECT_TRUE(f.rows.empty());
}

} // namespace

TEST(PentImportReader, TextsAsStoredUnderEveryLocale)
{
    // The file writes decimal points and unpadded seconds; the table wants commas and two digits.
    // So 1:7.35 becomes 1:07,35, and 9:5.2 becomes 09:05,20 with a leading zero for the minutes,
    // which the shorter swimming time does not get.
    const QByteArray file = kHeading + "12,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:09:05.2,9:5.2\n";
    // The two locales use a different decimal sign, a point and a comma. The stored texts must be
    // the same under both, so a conversion that followed the user's settings would fail in one of
    // them.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Swedish, QLocale::Sweden)}) {
        setUserLocale(locale);
        const PentImportFile f = readPentathlonText(file);
        ASSERT_FALSE(f.error.has_value());
        ASSERT_EQ(f.rows.size(), 1u);
        const PentImportRow& r = f.rows[0];
        EXPECT_EQ(r.compNr, 12);
        EXPECT_EQ(r.simTid, QStringLiteral("1:07,35"));
        EXPECT_EQ(r.punktStart, QStringLiteral("10:02:00"));
        EXPECT_EQ(r.punktMal, QStringLiteral("10:43:07,35"));
        EXPECT_EQ(r.punktTid, QStringLiteral("41:07,35"));
        EXPECT_EQ(r.punktFel, 3);
        EXPECT_EQ(r.runMal, QStringLiteral("11:09:05,20"));
        EXPECT_EQ(r.runTid, QStringLiteral("09:05,20"));
    }
    // The user locale is shared by the whole program, so it is put back for the tests that run
    // after this one.
    resetUserLocale();
}

TEST(PentImportReader, LineEndsBlankLinesAndHeadingOnly)
{
    // The three line ends must split the file alike. With \r\n, the pair has to count as one line
    // end, or the line number checked below would be too high.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        const QByteArray e(end);
        const QByteArray file = "heading" + e + "1,1:7.35,,,41:7.35,0,,,12:3.4" + e + "   " + e
            + "2,1:8.35,,,41:7.35,0,,,12:3.4" + e;
        const PentImportFile f = readPentathlonText(file);
        ASSERT_FALSE(f.error.has_value());
        ASSERT_EQ(f.rows.size(), 2u);
        EXPECT_EQ(f.rows[1].line, 4); // the blank line counts
    }
    // A heading without results is a valid file with no rows, while a file without even a heading
    // is refused in a later test.
    EXPECT_TRUE(readPentathlonText(kHeading).rows.empty());
    EXPECT_FALSE(readPentathlonText(kHeading).error.has_value());
}

// The file's bytes are read as every file reader reads them: a heading in
// Windows-1252, a file saved as UTF-16 ("Unicode", either byte order) read
// as its text, never "1 field where a line holds 9"; a UTF-16 file cut
// inside a character refused saying so.
TEST(PentImportReader, EveryCodePageReadsTheSameRows)
{
    // The heading holds letters and quotation marks outside ASCII, whose bytes differ between
    // UTF-8 and Windows-1252. The Windows-1252 bytes are not valid UTF-8, so the reader has to
    // cope with both.
    const QString text = QString::fromUtf8("Nr,Simning Åsa „Fuß“,OStart,OFinish,OTime,OErr,CStart,CFinish,CTime\r\n"
                                           "12,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:09:05.2,9:5.2\r\n");
    QStringEncoder cp1252("windows-1252");
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // The same text in five forms: UTF-8 without and with its byte order mark, Windows-1252, and
    // UTF-16 in both byte orders with a mark. The results are plain ASCII, so the rows must come
    // out equal.
    for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                    QByteArray(cp1252.encode(text)), QByteArray(le.encode(text)),
                                    QByteArray(be.encode(text))}) {
        // The first eight bytes in hex tell the forms apart in a failure message by their byte
        // order marks, or by their absence.
        SCOPED_TRACE(bytes.left(8).toHex().toStdString());
        const PentImportFile f = readPentathlonText(bytes);
        ASSERT_FALSE(f.error.has_value()) << f.error->description().toStdString();
        ASSERT_EQ(f.rows.size(), 1u);
        EXPECT_EQ(f.rows[0].compNr, 12);
        EXPECT_EQ(f.rows[0].punktFel, 3);
    }
    // A new encoder is used because an encoder keeps its state between calls and writes the mark
    // at the start of its output; the first one has already done so.
    QStringEncoder again(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const PentImportFile cut = readPentathlonText(QByteArray(again.encode(text)).chopped(3));
    ASSERT_TRUE(cut.error.has_value());
    EXPECT_TRUE(cut.rows.empty());
    EXPECT_EQ(cut.errorLine, 2);
    EXPECT_EQ(cut.error->description(),
              "Line 2 of the file holds bytes that are no UTF-16 text, though the file begins with the mark of UTF-16 "
              "(\"Unicode\"). Correct that line, or save the file as UTF-8, and import it again. Nothing is imported.");
}

TEST(PentImportReader, FailuresNameTheirLine)
{
    const QByteArray good = "1,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n";
    struct Case {
        QByteArray line;
        long number;
    };
    // The number depends on the kind of fault. Too few fields or a time without a colon give 9,
    // and text that is no number or has three digits of hundredths gives 13. A value of 40000
    // gives 6, as it is beyond 32767. The time 12:7.35 would be stored as 12:07,35, 8 characters
    // where the field holds 7, and gives the database error.
    const Case cases[] = {
        {"1,1:7.35,10:02:00\n", 9},
        {"x,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"1.5,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"40000,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 6},
        {"1,17.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 9},
        {"1,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,1234\n", 9},
        {"1,1:x.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"1,1:,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"1,12:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", err::DatabaseError},
        {"1,1:7.35,10:02:00,10:43:07.35,41:7.35,a,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"1,1:7.35,10:02:00,10:43:07.35,41:7.35,40000,11:00:00,11:12:34.56,12:34.56\n", 6},
        {"1,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.567,12:34.56\n", 13},
        {"1,1:7.355,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", 13},
        {"1,1:7.35,10:02:00,10:43:07.35,41:7.351,3,11:00:00,11:12:34.56,12:34.56\n", 13},
    };
    for (const Case& c : cases)
        expectFailure(readPentathlonText(kHeading + good + c.line), c.number, 3);
    expectFailure(readPentathlonText(""), err::InputPastEndOfFile, 1);
    // A file that cannot be opened is reported through the same error member as a bad line, so a
    // caller needs one check for both.
    const PentImportFile missing = readPentathlonFile(QStringLiteral("/nonexistent/Pentathlon.txt"));
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->number(), err::PathFileAccess);
    // A map error is a whole number as the file writes it, never rounded to one.
    for (const char* mm : {"2.5", "5.5", "4.5", "0.4", "-0.4"})
        expectFailure(readPentathlonText(kHeading + "1,1:7.35,10:02:00,10:43:07.35,41:7.35," + mm
                                         + ",11:00:00,11:12:34.56,12:34.56\n"),
                      err::TypeMismatch, 2);
    // 2.0 is accepted as 2: what counts is that the value is whole, not that it is written without
    // a decimal point.
    const PentImportFile f =
        readPentathlonText(kHeading + "1,1:7.35,10:02:00,10:43:07.35,41:7.35,2.0,11:00:00,11:12:34.56,12:34.56\n");
    EXPECT_EQ(f.rows.at(0).punktFel, 2);
}

// A refused line is said in words: what is wrong with it, in which line,
// and that nothing is imported.
TEST(PentImportReader, RefusalsSayWhatIsWrongWithTheLine)
{
    const QByteArray good = "1,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n";
    // The text is the middle of the message; the line number before it and the closing sentence
    // about nothing being imported are added in the comparison below.
    struct Case {
        QByteArray line;
        const char* what;
    };
    // Texts from the file are quoted as the file writes them, with a decimal point, while faults
    // found by the shared row rule use the stored form. In the last case four values are split by
    // their decimal commas, the swimming time, both finishes and the orientation time, so 9 fields
    // become 13 and the message explains the comma.
    const Case cases[] = {
        {"7,1:7.35\n", "it holds 2 fields where a line holds 9: competitor number, swimming time, orientation start, "
                       "finish, time and map error, cross-country start, finish and time"},
        {"7,abc,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the swimming time \"abc\" is no time of minutes, seconds and hundredths (such as 1:23.45)"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:x.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the orientation time \"41:x.35\" is no time of minutes, seconds and hundredths (such as 41:07.35)"},
        {"7,-1:23.5,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the swimming time \"-1:23.5\" is negative: a time cannot be negative"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,\n", "the cross-country time is missing"},
        {"x,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the competitor number \"x\" is no whole number"},
        {"40000,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the competitor number \"40000\" is beyond 32767"},
        {"7,12:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the swimming time \"12:7.35\" would be stored as \"12:07,35\", longer than its 7 characters"},
        {"7,1:7.35,10:02:00:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n",
         "the orientation start \"10:02:00:00\" is longer than its 8 characters"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:7.35,a,11:00:00,11:12:34.56,12:34.56\n", "the map error \"a\" is no number"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:7.351,3,11:00:00,11:12:34.56,12:34.56\n",
         "the orientation time \"41:7.351\" has more than two digits of hundredths"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:7.35,5.5,11:00:00,11:12:34.56,12:34.56\n",
         "map error \"5.5\": it is no whole number of millimetres"},
        {"7,1:7.35,10:02:00,10:43:07.35,41:7.35,-0.4,11:00:00,11:12:34.56,12:34.56\n",
         "map error \"-0.4\": it is no whole number of millimetres"},
        // An impossible clock beside a time left out: the clock is the fault named.
        {"7,1:7.35,25:61:00,10:43:07.35,,3,11:00:00,11:12:34.56,12:34.56\n",
         "orientation start \"25:61:00\": it is no time of day"},
        {"7,,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n", "the swimming time is missing"},
        // Written with decimal commas: every time and finish clock parted in two.
        {"7,1:07,35,10:02:00,10:43:07,35,41:07,35,3,11:00:00,11:12:34,56,12:34\n",
         "it holds 13 fields where a line holds 9: competitor number, swimming time, orientation start, finish, "
         "time and map error, cross-country start, finish and time, parted by commas; the file writes its decimals "
         "with a point (1:07.35, 10:43:07.35), and a decimal comma parts a value in two"},
    };
    for (const Case& c : cases) {
        const PentImportFile f = readPentathlonText(kHeading + good + c.line);
        ASSERT_TRUE(f.error.has_value()) << c.what;
        EXPECT_EQ(f.errorLine, 3);
        EXPECT_EQ(f.error->description().toStdString(),
                  QStringLiteral("Line 3 of the file cannot be imported: %1. Nothing is imported.")
                      .arg(QString::fromLatin1(c.what))
                      .toStdString());
        EXPECT_TRUE(f.rows.empty());
    }
    // The empty file has a message of its own, as there is no line whose content could be blamed.
    const PentImportFile empty = readPentathlonText("");
    EXPECT_EQ(empty.error->description(),
              QStringLiteral("The file is empty: it holds not even its heading line. Nothing is imported."));
}

// A line with what the entry window refuses refuses the file: the same rule
// checks both doors. Nothing is stored, the line and what is wrong named;
// the competitor's results entered before stay as they were.
TEST(PentImportStore, WhatTheEntryWindowRefusesRefusesTheFile)
{
    const QByteArray good = "123,1:23.45,10:02:00,10:43:07.35,41:7.35,1,11:00:00,11:12:30.75,12:30.75\n";
    struct Case {
        QByteArray line;
        const char* what;
    };
    // Apart from the last, these lines have nine readable fields and fail on what the values mean,
    // alone or beside each other. The second gives 50:00 for clocks that are 40 minutes apart. The
    // last is faultless in itself but belongs to a competitor the competition does not hold.
    const Case cases[] = {
        {"7,1:31.00,09:09:00,09:50:00.00,41:0.00,1,11:06:00,10:20:00.00,14:0.00\n",
         "cross-country: finish 10:20:00,00 is before start 11:06:00"},
        {"7,1:31.00,10:00:00,10:40:00.00,50:00,1,11:00:00,11:12:30.75,12:30.75\n",
         "orientation time \"50:00,00\": it does not agree with its clocks: 10:00:00 to 10:40:00,00 is 40:00,00"},
        {"7,1:31.00,10:02:00,10:43:07.35,41:7.35,-5,11:00:00,11:12:30.75,12:30.75\n",
         "map error \"-5\": a map error cannot be negative"},
        {"7,1:31.00,10:02:00,10:43:07.35,41:7.35,5.5,11:00:00,11:12:30.75,12:30.75\n",
         "map error \"5.5\": it is no whole number of millimetres"},
        {"7,1:31.00,25:61:00,10:43:07.35,41:7.35,1,11:00:00,11:12:30.75,12:30.75\n",
         "orientation start \"25:61:00\": it is no time of day"},
        {"7,1:31.00,,,41:7.35,1,25:61:00,,12:30.75\n", "cross-country start \"25:61:00\": it is no time of day"},
        {"7,1:31.00,10:02:00,10:43:07.35,41:7.35,1,10:43:07,10:43:07.00,0:0.00\n",
         "cross-country: finish 10:43:07,00 is not after start 10:43:07"},
        {"7,1:75.00,10:02:00,10:43:07.35,41:7.35,1,11:00:00,11:12:30.75,12:30.75\n",
         "swimming time \"1:75,00\": its seconds are 60 or more"},
        {"99,1:31.00,10:02:00,10:43:07.35,41:7.35,1,11:00:00,11:12:30.75,12:30.75\n",
         "the competition holds no competitor 99, so no window would show the crew's results (enter the crew in Data Entry "
         "Forms > Competitors first)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so a line that was stored by mistake could not influence
        // the cases after it.
        CompetitionFixture fx;
        buildPentathlon(fx, 1);
        // Puts the table into one string to compare before and after. The ifnull calls matter
        // because in SQL a null joined to text makes the whole result null, and group_concat skips
        // nulls, so a row without a start or a map error would vanish from both sides.
        const QString before = fx.db().scalar(QStringLiteral("SELECT group_concat(CompNr || SimTid || "
                                                             "ifnull(PunktStart, '') || ifnull(PunktFel, ''), '|') "
                                                             "FROM Pentathlon")).toString();
        const QString path = fx.folder() + QStringLiteral("Pentathlon.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHeading + good + c.line);
        // The file is closed before the import so that buffered bytes are on disk when the
        // importer opens it.
        f.close();
        // No question callback is given here; a refused line ends the import with an error, which
        // is a different outcome from a user who answers No.
        const PentImportFile result = importPentathlonFile(fx.db(), path);
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.errorLine, 3);
        EXPECT_EQ(result.error->description(),
                  QStringLiteral("Line 3 of the file cannot be imported: %1. Nothing is imported.")
                      .arg(QString::fromUtf8(c.what)));
        EXPECT_TRUE(result.rows.empty());
        EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT group_concat(CompNr || SimTid || ifnull(PunktStart, '') || "
                                                "ifnull(PunktFel, ''), '|') FROM Pentathlon")).toString(),
                  before);
    }
}

// Seconds that already have their leading zero, as a person or another
// program writes them, are the same times (never a second zero).
TEST(PentImportReader, SecondsWithTheirLeadingZero)
{
    // Four spellings of the same times. 01:07.35 has to lose its leading zero, since 01:07,35
    // would be 8 characters in a field of 7, and 020:00.00 becomes 20:00,00. The clocks fit the
    // times, 10:00:00 to 10:20:00 and 11:00:00 to 11:10:05, so the row rule finds no
    // contradiction. The comma that ends the last line does not count as a tenth field.
    const PentImportFile f = readPentathlonText(
        kHeading + "7,1:07.35,10:00:00,10:20:00.00,20:00.00,1,11:00:00,11:10:05.00,10:05.00\n"
        + "8,1:7.35,10:00:00,10:20:00.00,20:0,1,11:00:00,11:10:05.00,10:5.00\n"
        // Minutes with a leading zero are the same minutes.
        + "9,01:07.35,10:00:00,10:20:00.00,020:00.00,1,11:00:00,11:10:05.00,010:5.00\n"
        // A separator closing the line adds no field.
        + "10,1:07.35,10:00:00,10:20:00.00,20:00.00,1,11:00:00,11:10:05.00,10:05.00,\n");
    ASSERT_FALSE(f.error.has_value()) << f.error->description().toStdString();
    ASSERT_EQ(f.rows.size(), 4u);
    for (const PentImportRow& r : f.rows) {
        EXPECT_EQ(r.simTid, QStringLiteral("1:07,35"));
        EXPECT_EQ(r.punktTid, QStringLiteral("20:00,00"));
        EXPECT_EQ(r.runTid, QStringLiteral("10:05,00"));
    }
}

// A time is stored as it is scored: the last part of a stored time counts as
// hundredths, so a file's tenths are stored with their 0, as the entry
// window's boxes store them, and 1:23.5 scores below 1:23.25.
TEST(PentImportReader, TimesStoredAsTheyAreScored)
{
    struct Case {
        const char* swim;
        const char* stored;
    };
    // Tenths get a closing zero, seconds a leading one, and a time without decimals gets ,00. The
    // case 1:3.5 needs both kinds of padding and becomes 1:03,50.
    const Case cases[] = {{"1:23.5", "1:23,50"}, {"1:23.45", "1:23,45"}, {"1:23.05", "1:23,05"},
                          {"1:23", "1:23,00"},   {"1:3.5", "1:03,50"}};
    for (const Case& c : cases) {
        // The finish 11:12:34 has no decimals and is stored as 11:12:34,00. The importer thus
        // completes a finish clock, which pentClockText leaves alone when it reads a stored row.
        const QByteArray line = QByteArray("1,") + c.swim + ",10:02:00,10:43:07.5,41:7.5,3,11:00:00,11:12:34,12:34\n";
        const PentImportFile f = readPentathlonText(kHeading + line);
        ASSERT_FALSE(f.error.has_value()) << c.swim << ": " << f.error->description().toStdString();
        ASSERT_EQ(f.rows.size(), 1u);
        EXPECT_EQ(f.rows[0].simTid, QString::fromLatin1(c.stored)) << c.swim;
        EXPECT_EQ(f.rows[0].punktMal, QStringLiteral("10:43:07,50"));
        EXPECT_EQ(f.rows[0].punktTid, QStringLiteral("41:07,50"));
        EXPECT_EQ(f.rows[0].runMal, QStringLiteral("11:12:34,00"));
        EXPECT_EQ(f.rows[0].runTid, QStringLiteral("12:34,00"));
    }
    // Scores a swimming time the way it travels in practice, from the file through the stored
    // text. The clocks are left empty, which the reader accepts as long as the times are there.
    const auto swimPoints = [](const char* swim) {
        const QByteArray line = QByteArray("1,") + swim + ",,,41:7.35,0,,,12:3.4\n";
        return swimPointsRaw(readPentathlonText(kHeading + line).rows.at(0).simTid, false);
    };
    // 83.5 seconds is slower than 83.25 and must score less. If the single digit were taken as 5
    // hundredths, 1:23.5 would count as 1:23,05 and score more.
    EXPECT_LT(swimPoints("1:23.5"), swimPoints("1:23.25"));
    EXPECT_EQ(swimPoints("1:23.5"), swimPointsRaw(QStringLiteral("1:23,50"), false));

    // More than two digits cannot be stored as they would be scored.
    const PentImportFile bad = readPentathlonText(kHeading + "1,1:7.35,,,41:7.35,0,,,12:3.4\n"
                                                  + "2,1:23.456,,,41:7.35,0,,,12:3.4\n");
    expectFailure(bad, err::TypeMismatch, 3);
    EXPECT_TRUE(bad.error->description().contains(QStringLiteral("\"1:23.456\"")));
}

TEST(PentImportStore, OneRowPerCompetitorInOneTransaction)
{
    CompetitionFixture fx;
    // Competitor 12 already has a row, with a time and a run start that the file should replace.
    // The row goes straight into the table, past the row rule, which would refuse 99 seconds.
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 12}, {QStringLiteral("SimTid"), QStringLiteral("9:99,99")},
                                                {QStringLiteral("RunStart"), QStringLiteral("08:00:00")}});
    const PentImportFile f = readPentathlonText(kHeading
                                                + "5,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n"
                                                + "12,1:8.35,10:02:00,10:43:07.35,41:7.35,3,,11:12:34.56,12:34.56\n"
                                                + "5,1:9.35,10:02:00,10:43:07.35,41:7.35,4,11:00:00,11:12:34.56,12:34.56\n");
    ASSERT_FALSE(f.error.has_value());
    storePentathlonRows(fx.db(), f.rows);
    // Three lines were stored over one existing row, and two rows remain: the line for 12 replaced
    // its row, and the second line for 5 replaced the first.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Pentathlon")).toInt(), 2);
    const auto five = readPentathlonRow(fx.db(), 5);
    EXPECT_EQ(five->simTid.toString(), QStringLiteral("1:09,35"));
    EXPECT_EQ(five->punktFel.toInt(), 4);
    const auto twelve = readPentathlonRow(fx.db(), 12);
    EXPECT_EQ(twelve->simTid.toString(), QStringLiteral("1:08,35"));
    EXPECT_EQ(twelve->runStart.toString(), QString()); // an empty field overwrites

    // A bad third line stores nothing.
    const PentImportFile bad = readPentathlonText(kHeading
                                                  + "5,2:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n"
                                                  + "5,1:7.35\n");
    expectFailure(bad, 9, 3);
    EXPECT_EQ(readPentathlonRow(fx.db(), 5)->simTid.toString(), QStringLiteral("1:09,35"));
}

// A file whose line takes a stored time away (a zero over it) asks first,
// naming the crew, his line and what goes; No stores nothing of the file,
// Yes all of it. A competitor on two lines is asked about by his last.
TEST(PentImportStore, AFileTakingAStoredTimeAwayAsksFirst)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    const QString path = fx.folder() + QStringLiteral("Pentathlon.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kHeading + "1234,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n"
            + "7,1:30.00,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n"
            + "7,0:00.00,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n");
    f.close();
    QStringList asked;
    // The callback notes the question and answers No. Collecting the questions in a list lets the
    // test check that one question covers the whole file.
    const PentImportFile declined = importPentathlonFile(fx.db(), path, [&](const QString& q) {
        asked << q;
        return false;
    });
    // Declining is reported by its own flag and without an error, so a caller can tell a user's No
    // from a file that could not be imported.
    EXPECT_TRUE(declined.declined);
    EXPECT_FALSE(declined.error.has_value());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), QStringLiteral("The file takes away stored results; each then counts as not entered and "
                                            "scores 300 points:\n\nAlm X (line 4): swimming time 1:23,45\n\nYes "
                                            "imports the whole file, No imports nothing. Import the file?"));
    // The answer holds for the whole file: competitor 1234 loses nothing by his line, and still he
    // is not stored.
    EXPECT_EQ(readPentathlonRow(fx.db(), 7)->simTid.toString(), QStringLiteral("1:23,45"));
    EXPECT_FALSE(readPentathlonRow(fx.db(), 1234).has_value());

    // The file on disk is unchanged, so the same import can run again with the other answer.
    const PentImportFile taken = importPentathlonFile(fx.db(), path, [](const QString&) { return true; });
    EXPECT_FALSE(taken.declined);
    // The zero is stored as the text 0:00,00 and not as null; it is one of the forms that count as
    // not entered.
    EXPECT_EQ(readPentathlonRow(fx.db(), 7)->simTid.toString(), QStringLiteral("0:00,00"));
    EXPECT_EQ(readPentathlonRow(fx.db(), 1234)->simTid.toString(), QStringLiteral("1:07,35"));

    // The same file again takes nothing away: nothing is asked.
    asked.clear();
    importPentathlonFile(fx.db(), path, [&](const QString& q) {
        asked << q;
        return false;
    });
    EXPECT_TRUE(asked.isEmpty());
}
