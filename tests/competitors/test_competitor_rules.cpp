// The competitor and aircraft registers' rules: the checks before a save,
// the box a refused save names, the writes and the deletes.
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/LocaleGuard.h"
#include "support/CompetitionFixture.h"

#include "common/Error.h"
#include "competitors/AircraftRegister.h"
#include "competitors/CompetitorRules.h"
#include "database/Globals.h"

#include "database/Schema.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// Runs a query that yields one number. The params fill its question marks in order.
int count(Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toInt();
}

// A competitor that passes the save, with the values the tests vary as arguments. Boxes not set
// here, such as street and the dates, stay empty, which the editing test relies on.
CompetitorEntry entry(const QString& nr, const QString& first, const QString& reg, const QString& type = "C172")
{
    CompetitorEntry e;
    e.compNr = nr;
    e.firstName = first;
    e.surname = QStringLiteral("Berg");
    e.country = QStringLiteral("SWE");
    e.aircraftReg = reg;
    e.aircraftType = type;
    e.tas = QStringLiteral("90");
    e.inComp = true;
    return e;
}

} // namespace

namespace {
// Fixes today for one scope and releases it at the end, also when a failed ASSERT leaves the test
// early. It goes back to the real day and not to an earlier fixed one, so two of them should not
// be nested.
struct TodayGuard {
    explicit TodayGuard(const QDate& d) { setClockToday(d); }
    ~TodayGuard() { setClockToday(QDate()); }
};
} // namespace

TEST(CompetitorRules, TasChecks)
{
    // The lower limit is tested before the step of five: 54 breaks both rules and gets the message
    // about 55 kt, while 57 gets the one about multiples. Either decimal mark is read. A whole
    // value loses its fraction ("120,0" becomes "120"), and a broken one is put back in the box
    // with the locale's sign ("57,5" becomes "57.5").
    const struct {
        const char* typed;
        const char* box;      // the box afterwards
        const char* message;  // "" passes
    } pointCases[] = {
        {"54", "54", "Input a numeric value => 55 kt!"},
        {"57", "57", "TAS should be a multiple of 5!"},
        {"", "", "TAS must be a numeric value!"},
        {"abc", "abc", "TAS must be a numeric value!"},
        {"55", "55", ""},
        {"120", "120", ""},
        {"120,0", "120", ""},
        {"57,5", "57.5", "TAS should be a multiple of 5!"},
        {"120,5", "120.5", "TAS should be a multiple of 5!"},
        {"120.5", "120.5", "TAS should be a multiple of 5!"},
    };
    {
        // In its own block, so that this locale is gone before the comma locale is set.
        LocaleGuard point(pointLocale());
        for (const auto& c : pointCases) {
            const TasCheck t = checkTas(QString::fromUtf8(c.typed));
            EXPECT_EQ(t.text, QString::fromUtf8(c.box)) << c.typed;
            EXPECT_EQ(t.message, QString::fromUtf8(c.message)) << c.typed;
        }
    }
    LocaleGuard comma(commaLocale());
    EXPECT_EQ(checkTas(QStringLiteral("120,0")).text, QStringLiteral("120"));
    EXPECT_EQ(checkTas(QStringLiteral("120,0")).message, QString());
    // Under the comma locale the box keeps the comma that the point locale would replace.
    EXPECT_EQ(checkTas(QStringLiteral("57,5")).text, QStringLiteral("57,5"));
    EXPECT_EQ(checkTas(QStringLiteral("57,5")).message, QStringLiteral("TAS should be a multiple of 5!"));
    EXPECT_EQ(checkTas(QStringLiteral("120,5")).message, QStringLiteral("TAS should be a multiple of 5!"));
}

// A speed typed in the locale's own digits is checked as the value the save
// stores: "١٣٥" passes and is stored as 135, "٥٠" is below 55 kt however typed.
TEST(CompetitorRules, TasInTheLocalesDigitsIsCheckedAsStored)
{
    for (const char* name : {"ar_EG", "fa_IR", "my_MM", "bn_BD", "en_US", "de_DE"}) {
        // Braces are needed: with round brackets this line would declare a function named locale.
        const QLocale locale{QLatin1String(name)};
        LocaleGuard guard(locale);
        const struct {
            int value;
            const char* message;
        } cases[] = {{135, ""}, {50, "Input a numeric value => 55 kt!"}, {57, "TAS should be a multiple of 5!"}};
        for (const auto& c : cases) {
            // toString writes the number in the locale's own digits, which is how its users would
            // type it.
            const TasCheck t = checkTas(locale.toString(c.value));
            EXPECT_EQ(t.message, QString::fromUtf8(c.message)) << name << " " << c.value;
        }
        // Arabic digits must pass under every locale in the list, not only under those that write
        // them.
        EXPECT_EQ(checkTas(QString::fromUtf8("١٣٥")).message, QString()) << name;
        EXPECT_EQ(checkTas(QString::fromUtf8("١٢٠,٠")).message, QString()) << name;
    }
    CompetitionFixture fx;
    LocaleGuard arabic(otherSignLocale());
    CompetitorEntry e = entry("1", "Erik", "SE-XYZ");
    // The text the check hands back is what gets saved, so the check and the store see the same
    // value.
    e.tas = checkTas(QString::fromUtf8("١٣٥")).text;
    saveCompetitor(gcnnDatabase, e, std::nullopt, {});
    // Read back as a number, which shows that the column holds 135 and not the Arabic text.
    EXPECT_EQ(gcnnDatabase.scalar("SELECT TAS FROM Competitor").toInt(), 135);
}

TEST(CompetitorRules, HandicapClassChecks)
{
    // An empty box counts as class 0 and is filled in as such.
    EXPECT_EQ(checkHandicapClass(QString(), 3).text, QStringLiteral("0"));
    EXPECT_EQ(checkHandicapClass(QString(), 3).message, QString());
    EXPECT_EQ(checkHandicapClass(QStringLiteral("3"), 3).message, QString());
    // The limit is the second argument and appears in the message.
    EXPECT_EQ(checkHandicapClass(QStringLiteral("4"), 3).message, QStringLiteral("Handicap class must be max. 3!"));
    EXPECT_EQ(checkHandicapClass(QStringLiteral("x"), 3).message, QStringLiteral("Handicap class must be a numeric value!"));
    // The lower bound, however the minus is typed, and a class between two.
    for (const QString& typed : {QStringLiteral("-1"), QStringLiteral("\u22121"), userLocale().toString(1.5)})
        EXPECT_EQ(checkHandicapClass(typed, 3).message, QStringLiteral("Handicap class must be a whole number from 0 to 3!"))
            << typed.toStdString();
    EXPECT_EQ(checkHandicapClass(QStringLiteral("0"), 3).message, QString());
}

// The one rule of a competitor's stored values, as the imports and the save
// apply it: TAS, the handicap class against the competition's classes and
// the licence dates, each refused value named with its field.
TEST(CompetitorRules, StoredValuesTheWindowRefusesAreNamed)
{
    // The upper year in the refusals depends on today: 2026 + 100 is 2126. Without a fixed day the
    // expected texts would change with the calendar.
    TodayGuard today(QDate(2026, 12, 17));
    // The refused dates are quoted in the locale's form, month first here.
    LocaleGuard point(pointLocale());
    const QVariant null;
    const QVariant fine = dateToOle(QDate(2031, 6, 30));
    // A row holds TAS, handicap class and the FAI, medical and SEP dates. Only TAS must be
    // present, a null class or date passes. Numbers may also come as text, as "90" and "0" do. A
    // refused value is quoted as it reads: a day number too large for a date, such as 9000000,
    // stays a number, and "soon" stays the word.
    const struct {
        CompetitorValues row;
        const char* refusal;  // "" passes
    } cases[] = {
        {{90, 3, fine, fine, fine}, ""},
        {{55, null, null, null, null}, ""},
        {{"90", "0", null, null, null}, ""},
        {{0, null, null, null, null}, "TAS 0 is refused: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{57, null, null, null, null}, "TAS 57 is refused: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{50, null, null, null, null}, "TAS 50 is refused: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{-90, null, null, null, null}, "TAS -90 is refused: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{null, null, null, null, null}, "TAS is empty: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{"", null, null, null, null}, "TAS is empty: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{"fast", null, null, null, null}, "TAS fast is refused: TAS is a whole multiple of 5 kt, at least 55 kt."},
        {{90, -1, null, null, null},
         "handicap class -1 is refused: handicap class is a whole number from 0 to 3, the handicap classes of this "
         "competition."},
        {{90, 4, null, null, null},
         "handicap class 4 is refused: handicap class is a whole number from 0 to 3, the handicap classes of this "
         "competition."},
        {{90, null, dateToOle(QDate(1899, 12, 31)), null, null},
         "FAI License expiry date 12/31/1899 is refused: FAI License expiry date is a date from 1900 to 2126."},
        {{90, null, 9.0e6, null, null},
         "FAI License expiry date 9000000 is refused: FAI License expiry date is a date from 1900 to 2126."},
        {{90, null, null, dateToOle(QDate(2127, 1, 1)), null},
         "Medical expiry date 1/1/2127 is refused: Medical expiry date is a date from 1900 to 2126."},
        {{90, null, null, null, "soon"},
         "SEP or similar expiry date soon is refused: SEP or similar expiry date is a date from 1900 to 2126."},
    };
    for (const auto& c : cases) {
        const auto refused = competitorRowRefusal(c.row, 3);
        // A row that passes has no refusal and becomes a null QString, which Qt compares as equal
        // to the empty text in the table.
        EXPECT_EQ(refused ? competitorRefusalText(*refused) : QString(), QString::fromUtf8(c.refusal)) << c.refusal;
    }
    // Without handicap classes in use no class is scored: any whole class 0 or more passes.
    EXPECT_FALSE(competitorRowRefusal({90, 5, null, null, null}, std::nullopt));
    // With no classes in use the upper limit falls away but zero stays the lowest, and the message
    // no longer speaks of the competition's classes.
    const auto negative = competitorRowRefusal({90, -1, null, null, null}, std::nullopt);
    ASSERT_TRUE(negative);
    EXPECT_EQ(competitorRefusalText(*negative),
              QStringLiteral("handicap class -1 is refused: handicap class is a whole number, 0 or more."));
}

TEST(CompetitorRules, FirstMissingBoxAfterARefusedSave)
{
    // One text for each box, with the box number as index. Box 0 is the competitor number, 7 the
    // TAS, and 11, 12 and 15 the dates. These need proper values, the others only need some text.
    std::array<QString, 16> full;
    full.fill(QStringLiteral("x"));
    full[0] = QStringLiteral("3");
    full[7] = QStringLiteral("90");
    for (int date : {11, 12, 15})
        full[std::size_t(date)] = QStringLiteral("2031-06-30");
    EXPECT_FALSE(firstMissingBox(full).has_value());
    // Lists the boxes to empty and the one that must be named. With several empty the lowest
    // number wins: 1, 2 and 7 give box 1. A box of -1 means the save has nothing to complain of.
    const struct {
        std::vector<int> empty;
        int box;
        const char* message;
    } cases[] = {
        {{0}, 0, "Competitor Number is missing!"},
        {{1, 2, 7}, 1, "Competitior Firstname is missing!"},
        {{2, 3}, 2, "Competitior Surname is missing!"},
        {{3, 7}, 3, "Country Code is missing!"},
        {{4}, 4, "Aircraft Registration is missing!"},
        {{7}, 7, "TAS should be numeric!"},
        {{5, 8, 14}, -1, ""},  // type and optional boxes are not required
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that boxes emptied earlier do not carry over.
        auto boxes = full;
        for (int i : c.empty)
            boxes[std::size_t(i)].clear();
        const auto miss = firstMissingBox(boxes);
        if (c.box < 0) {
            EXPECT_FALSE(miss.has_value());
            continue;
        }
        ASSERT_TRUE(miss.has_value()) << c.message;
        EXPECT_EQ(miss->box, c.box);
        EXPECT_EQ(miss->message, QString::fromUtf8(c.message));
    }
    // A date box that holds no date is named with why and the forms it reads.
    for (const auto& [box, name] : {std::pair{11, "FAI License expiry date"}, std::pair{12, "Medical expiry date"},
                                    std::pair{15, "SEP or similar expiry date"}}) {
        auto boxes = full;
        // June has 30 days, so this text has the shape of a date but names no real day.
        boxes[std::size_t(box)] = QStringLiteral("31/06/2031");
        const auto miss = firstMissingBox(boxes);
        ASSERT_TRUE(miss.has_value()) << name;
        EXPECT_EQ(miss->box, box);
        // The expected message comes from dateRefusal itself, so a change of its wording needs no
        // change here.
        EXPECT_EQ(miss->message, dateRefusal(QString::fromLatin1(name), QStringLiteral("31/06/2031")));
    }
    full[0] = QStringLiteral("abc");
    // A competitor number must be numeric as well as present.
    EXPECT_EQ(firstMissingBox(full)->box, 0);
}

TEST(CompetitorRules, NumbersFollowTheHighest)
{
    CompetitionFixture fx;
    // With no competitors stored the first number is 1.
    EXPECT_EQ(nextCompetitorNumber(gcnnDatabase), 1);
    for (int nr : {1, 2, 7})
        fx.addCompetitor(nr, QStringLiteral("N%1").arg(nr), QStringLiteral("S"));
    // The gap from 3 to 6 is not filled: the next number is the highest plus one.
    EXPECT_EQ(nextCompetitorNumber(gcnnDatabase), 8);
}

TEST(CompetitorRules, SaveAddsTheUnknownAircraftWithTheCompetitorOrNothing)
{
    // Fixes the locale that the date texts below are read in. Its short form is yyyy-MM-dd.
    LocaleGuard se(commaLocale());
    CompetitionFixture fx;
    // The known aircraft. Each count of 1 below means that SE-XYZ was not added by a refused save.
    fx.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));

    // A refused competitor (its number is taken) leaves no new aircraft.
    EXPECT_THROW(saveCompetitor(gcnnDatabase, entry("1", "Erik", "SE-XYZ", "PA28"), std::nullopt, {}), Error);
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Aircraft"), 1);
    // An empty type is refused by the aircraft table: nothing stored.
    EXPECT_THROW(saveCompetitor(gcnnDatabase, entry("2", "Erik", "SE-XYZ", ""), std::nullopt, {}), Error);
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Competitor"), 1);
    // A date box that is not a date: type mismatch, nothing stored.
    CompetitorEntry badDate = entry("2", "Erik", "SE-XYZ", "PA28");
    badDate.fai = QStringLiteral("2027-02-30");
    // A try block and not EXPECT_THROW, because the error's number and description are checked
    // too. ADD_FAILURE catches the case that nothing is thrown.
    try {
        saveCompetitor(gcnnDatabase, badDate, std::nullopt, {});
        ADD_FAILURE() << "a bad date was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        EXPECT_EQ(e.description(), QStringLiteral("Type mismatch"));
    }
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Aircraft"), 1);

    CompetitorEntry e = entry("2", "Erik", "SE-XYZ", "PA28");
    e.street = QStringLiteral("Storgatan 1");
    e.fai = QStringLiteral("2027-05-01");
    e.medical = QStringLiteral("2027-06-01");
    // No old number means a new competitor. The unknown SE-XYZ is stored in the same call, as
    // aircraftAdded reports.
    const CompetitorSaved s = saveCompetitor(gcnnDatabase, e, std::nullopt, {});
    EXPECT_EQ(s.compNr, 2);
    EXPECT_TRUE(s.aircraftAdded);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT AircraftType FROM Aircraft WHERE AircraftReg = 'SE-XYZ'").toString(), "PA28");
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Competitor WHERE FAI = ?", {QDate(2027, 5, 1)}), 1);

    // Editing keeps the number, and an emptied optional box the stored value.
    CompetitorEntry edit = entry("99", "Erika", "SE-ABC");
    // The entry carries number 99, but the save is told to edit competitor 2. The 99 must not be
    // stored, neither as a new row nor as a new number.
    edit.tas = QStringLiteral("100");
    edit.medical = QStringLiteral("2028-01-02");
    EXPECT_FALSE(saveCompetitor(gcnnDatabase, edit, 2, {}).aircraftAdded);
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Competitor WHERE CompNr = 99"), 0);
    // Three columns in one text: "Erika", "Storgatan 1" and "100". The street was empty in the
    // edit and is still there, while name and TAS are the new ones.
    EXPECT_EQ(gcnnDatabase.scalar("SELECT FirstName || Street || TAS FROM Competitor WHERE CompNr = 2").toString(),
              "ErikaStorgatan 1100");
    // The medical date is replaced. The FAI date, empty in the edit, keeps its day from the first
    // save.
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Competitor WHERE Medical = ? AND FAI = ?",
                    {QDate(2028, 1, 2), QDate(2027, 5, 1)}),
              1);
}

TEST(CompetitorRules, TextsAreCutToTheirColumns)
{
    CompetitionFixture fx;
    // Each text is longer than its column: 40 and 35 characters for names of 30, 25 for a city of
    // 20, and 11 for a country of 8.
    CompetitorEntry e = entry("1", QString(40, 'F'), "SE-ABCDEF");
    e.surname = QString(35, 'S');
    e.country = QStringLiteral("SWEDEN-CLUB");
    e.city = QString(25, 'C');
    e.handiClass = QStringLiteral("2");
    e.pent = true;
    saveCompetitor(gcnnDatabase, e, std::nullopt, {true, true, 3});
    // Joined into one text so that a single comparison covers all columns. A true pent is stored
    // as -1.
    EXPECT_EQ(gcnnDatabase.scalar("SELECT length(FirstName) || '/' || length(Surname) || '/' || Country || '/' || "
                                  "length(City) || '/' || HandiClass || '/' || Pent FROM Competitor")
                  .toString(),
              "30/30/SWEDEN-C/20/2/-1");
}

// A character outside the Basic Multilingual Plane (U+20BB7, two UTF-16
// units) is one character of the column: a surname of 30 characters ending
// in it is stored whole, one of 31 loses the whole last character, never half.
TEST(CompetitorRules, TextsAreCutByCharactersNeverHalfAPair)
{
    CompetitionFixture fx;
    const QString wide = QString::fromUcs4(U"\U00020BB7");
    // 31 characters in 33 UTF-16 units: the last one has to go as a whole pair. The surname below
    // has 31 units but only 30 characters, so a cut by units would split its last pair.
    CompetitorEntry e = entry("1", QString(29, 'F') + wide + wide, "SE-ABC");
    e.surname = QString(29, 'S') + wide;
    e.city = QString(19, 'C') + wide + QStringLiteral("x");
    saveCompetitor(gcnnDatabase, e, std::nullopt, {});
    EXPECT_EQ(gcnnDatabase.scalar("SELECT Surname FROM Competitor").toString(), QString(29, 'S') + wide);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT FirstName FROM Competitor").toString(), QString(29, 'F') + wide);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT City FROM Competitor").toString(), QString(19, 'C') + wide);
    // The aircraft type follows the same rule in its own table.
    saveAircraft(gcnnDatabase, QStringLiteral("SE-DEF"), QString(29, 'T') + wide + wide, QString(), std::nullopt);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT AircraftType FROM Aircraft WHERE AircraftReg = 'SE-DEF'").toString(),
              QString(29, 'T') + wide);
}

// A name typed with separate marks (a Vietnamese keyboard, pasted text) is
// stored composed, counted as the letters it shows: 24 letters fit the 30 of
// the column whole, where its 32 code points once lost "…Tuyết"'s last
// letter and marks. A text still too long is cut where a letter ends, never
// between a letter and its marks.
TEST(CompetitorRules, NamesTypedWithSeparateMarksAreStoredComposedAndWhole)
{
    CompetitionFixture fx;
    const QString name = QStringLiteral("Thị Hường Ngọc Ánh Tuyết");
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    // Makes sure that the input really is longer than the column before it is composed, without
    // which the test would show nothing.
    ASSERT_GT(decomposed.size(), 30);
    CompetitorEntry e = entry("1", decomposed, "SE-ABC");
    e.surname = decomposed;
    saveCompetitor(gcnnDatabase, e, std::nullopt, {});
    EXPECT_EQ(gcnnDatabase.scalar("SELECT FirstName FROM Competitor").toString(), name);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT Surname FROM Competitor").toString(), name);
    // "q̂" has no composed form: two code points, one letter.
    const QString hat = QStringLiteral("q\u0302");
    // 29 letters and the two code points of the last one make 31. Dropping just the mark would
    // leave a bare q, so the whole letter goes.
    EXPECT_EQ(fitToColumn(QString(29, 'x') + hat, "Competitor", "Surname"), QString(29, 'x'));
    // 28 and 2 fill the column exactly, and letter and mark both stay.
    EXPECT_EQ(fitToColumn(QString(28, 'x') + hat, "Competitor", "Surname"), QString(28, 'x') + hat);
    // The e and its two marks compose to one code point, which takes place 30. Only the z is cut,
    // so composing must come before cutting.
    EXPECT_EQ(fitToColumn(QString(29, 'x') + QStringLiteral("e\u0302\u0301z"), "Competitor", "Surname"),
              QString(29, 'x') + QStringLiteral("\u1EBF"));
    // Counts letters as shown: the wide character is the third, and the marked q after it is left
    // out whole.
    EXPECT_EQ(firstCharacters(QStringLiteral("ab") + QString::fromUcs4(U"\U00020BB7") + hat, 3),
              QStringLiteral("ab") + QString::fromUcs4(U"\U00020BB7"));
}

TEST(CompetitorRules, DeleteIsRefusedWhileOnAStartList)
{
    CompetitionFixture fx;
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"));
    fx.addCompetitor(2, QStringLiteral("Erik"), QStringLiteral("Lund"));
    // Puts competitor 1 on a start list. Competitor 2 is on none and can be deleted.
    fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    try {
        deleteCompetitor(gcnnDatabase, 1);
        ADD_FAILURE() << "deleted a competitor on a start list";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseError);
        // The number only says that the database refused. The kind tells that other rows still
        // refer to this one.
        EXPECT_EQ(e.kind(), ErrorKind::RelatedRows);
    }
    EXPECT_FALSE(deleteCompetitor(gcnnDatabase, 2));
    // The row left is competitor 1, untouched by the refused delete.
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Competitor"), 1);
}

TEST(CompetitorRules, EmailAddressListAndItsOrder)
{
    const EmailList list = emailAddressList({{"Anna", "Berg", ""}, {"Karl", "Svensson", "k@x.se"},
                                             {"Erik", "Lund", ""}, {"Per", "Olsson", "p@y.se"}},
                                            QStringLiteral(","));
    // Each address is followed by the separator and a blank, the last one too. Competitors without
    // an address are listed by name, one to a line.
    EXPECT_EQ(list.addresses, QStringLiteral("k@x.se, p@y.se, "));
    EXPECT_EQ(list.missing, QStringLiteral("Anna Berg\r\nErik Lund\r\n"));

    CompetitionFixture fx;
    // Names, countries and registrations differ in letter case on purpose: a sort by character
    // code would put "anna" after "Bo" and "swe" after "SWE".
    fx.addCompetitor(1, QStringLiteral("anna"), QStringLiteral("berg"), QStringLiteral("SWE"), QStringLiteral("B-1"));
    fx.addCompetitor(2, QStringLiteral("Erik"), QStringLiteral("Lund"), QStringLiteral("NOR"), QStringLiteral("A-1"));
    fx.addCompetitor(3, QStringLiteral("Bo"), QStringLiteral("Berg"), QStringLiteral("swe"), QStringLiteral("a-1"));
    // Reduces the rows to one line of first names, so that an order can be compared as a text.
    auto firstNames = [](const QList<EmailEntry>& rows) {
        QStringList names;
        for (const EmailEntry& r : rows)
            names << r.firstName;
        return names.join(QLatin1Char(' '));
    };
    // Sorts ignore letter case; equal rows keep their number order.
    EXPECT_EQ(firstNames(emailEntries(gcnnDatabase, competitorSortOrder(0))), "anna Erik Bo");
    EXPECT_EQ(firstNames(emailEntries(gcnnDatabase, competitorSortOrder(1))), "anna Bo Erik");
    // By country: NOR first, then "SWE" and "swe" as one value, with anna (1) before Bo (3).
    EXPECT_EQ(firstNames(emailEntries(gcnnDatabase, competitorSortOrder(2))), "Erik anna Bo");
    // By registration: "A-1" and "a-1" both come before "B-1". Bo (3) stands ahead of Erik (2), so
    // the competitor number does not decide here.
    EXPECT_EQ(firstNames(emailEntries(gcnnDatabase, competitorSortOrder(3))), "Bo Erik anna");
}

TEST(AircraftRegister, SaveCutsToThirtyAndKeepsWhatAnEmptyBoxLeaves)
{
    CompetitionFixture fx;
    saveAircraft(gcnnDatabase, QStringLiteral("SE-ABC"), QString(35, 'T'), QString(20, 'C'), std::nullopt);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT length(AircraftType) || '/' || length(AircraftColor) FROM Aircraft").toString(),
              "30/20");
    // The last argument names the aircraft to edit. The registration in the first is not stored,
    // the empty type leaves the old one, and the colour is replaced.
    saveAircraft(gcnnDatabase, QStringLiteral("ignored"), QString(), QStringLiteral("Red"), QStringLiteral("SE-ABC"));
    // The three parts are "SE-ABC", the kept type's length of 30 and "Red".
    EXPECT_EQ(gcnnDatabase.scalar("SELECT AircraftReg || length(AircraftType) || AircraftColor FROM Aircraft").toString(),
              "SE-ABC30Red");
    // With no old registration this is an addition, and "se-abc" clashes with the stored "SE-ABC"
    // although the case differs.
    EXPECT_THROW(saveAircraft(gcnnDatabase, QStringLiteral("se-abc"), QStringLiteral("C"), QString(), std::nullopt),
                 Error);
    EXPECT_EQ(aircraftListText(QStringLiteral("SE-ABC"), QStringLiteral("C172")), QStringLiteral("SE-ABC\t\tC172"));
}

TEST(AircraftRegister, InUseComparesExactlyAndTheDatabaseGuardsTheRest)
{
    CompetitionFixture fx;
    // The fixture also stores the competitor's aircraft, which is the one row left at the end of
    // the test.
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    fx.addAircraft(QStringLiteral("SE-FREE"));
    EXPECT_TRUE(aircraftInUse(gcnnDatabase, QStringLiteral("SE-ABC")));
    // A false answer here does not mean that the aircraft can be deleted: the delete of the same
    // text below is still refused with an Error.
    EXPECT_FALSE(aircraftInUse(gcnnDatabase, QStringLiteral("se-abc")));
    EXPECT_FALSE(aircraftInUse(gcnnDatabase, QStringLiteral("SE-FREE")));
    EXPECT_THROW(deleteAircraft(gcnnDatabase, QStringLiteral("se-abc")), Error);
    deleteAircraft(gcnnDatabase, QStringLiteral("SE-FREE"));
    EXPECT_EQ(count(gcnnDatabase, "SELECT count(*) FROM Aircraft"), 1);
}

TEST(AircraftRegister, ReportListsRegistrationsAndTypesOfTwelveCharacters)
{
    CompetitionFixture fx;
    // Added in reverse order, so that the rows can only come out right if they are sorted by
    // registration.
    fx.addAircraft(QStringLiteral("SE-XYZ"), QStringLiteral("Piper PA-28-181 Archer"));
    fx.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
    const auto rows = aircraftReportRows(gcnnDatabase);
    // An ASSERT, as the next lines index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("SE-ABC"), QStringLiteral("C172")));
    // The first 12 characters: "Piper " is six and "PA-28-" another six.
    EXPECT_EQ(rows[1].second, QStringLiteral("Piper PA-28-"));

    Report rpt = rptAircraft(rows, QStringLiteral("Swedish Nationals 2025"), QStringLiteral("1.2.3"));
    // A fixed print time keeps the page the same on every run.
    rpt.setPrintTime(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
    const ReportLayout pages = rpt.layout();
    ASSERT_EQ(pages.pageCount(), 1);
    const QString text = pages.pageText(0);
    for (const char* expected : {"Aircraft", "Swedish Nationals 2025", "Aircraft     Reg.", "Type", "SE-ABC", "C172",
                                 "SE-XYZ", "Piper PA-28-", "Velmarka, Orvane, ver. 1.2.3", "Page", "of"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Archer")));
    // The order of the rows must survive the layout: the first registration stands earlier in the
    // page's text.
    EXPECT_LT(text.indexOf(QStringLiteral("SE-ABC")), text.indexOf(QStringLiteral("SE-XYZ")));
}
