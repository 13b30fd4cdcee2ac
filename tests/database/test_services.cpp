// Shared services: trophy titles, coordinate texts, clocks, runways,
// observations of removed targets, landing groups, paths and lists.
#include "support/LocaleText.h"
#include "common/Locale.h"
#include "common/Paths.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/ZentGlobal.h"
#include "support/CompetitionFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::IsolatedSettings;

namespace {

// Records the boxes shown and answers questions as scripted.
struct ScriptedPrompts {
    // Message boxes and questions both land here as "title|text", in the order they appear, while
    // icons grows for message boxes only, so the two lists need not match index by index.
    QStringList shown;
    QList<MsgIcon> icons;
    bool answer = false;
    // Both hooks are process-wide and capture this, so only one object can record at a time and it
    // must neither be copied nor go out of scope while a box may still appear.
    ScriptedPrompts()
    {
        gShowMessageHook = [this](const QString& text, const QString& title, MsgIcon icon) {
            shown << title + "|" + text;
            icons << icon;
        };
        gAskYesNoHook = [this](const QString& text, const QString& title) {
            shown << title + "|" + text;
            return answer;
        };
    }
    // The hooks would otherwise point at a dead object in the next test. They are cleared to null,
    // not set back to an earlier hook.
    ~ScriptedPrompts()
    {
        gShowMessageHook = nullptr;
        gAskYesNoHook = nullptr;
    }
};

// The whole group is removed first, so no key of an earlier test survives to shift the order of
// the keys. Settings are written through when s goes out of scope.
void writeTrophies(const QList<QPair<QString, QString>>& rows)
{
    QSettings s;
    s.remove(QStringLiteral("Trophy"));
    for (const auto& [key, value] : rows)
        s.setValue(QStringLiteral("Trophy/") + key, value);
}

} // namespace

TEST(Trophy, TitlesByKindAndNumericKeyOrder)
{
    CompetitionFixture fx;
    // Key 0 is the header: the place of a word in it picks the field of the chosen row. "Landing"
    // stands at place 3, so row 1 gives "Landing Cup", and the blank at place 2 gives an empty
    // "Team".
    writeTrophies({{QStringLiteral("0"), QStringLiteral("Competition: Final: Team: Landing")},
                   {QStringLiteral("1"), QStringLiteral("Swedish Cup: Cup Trophy: : Landing Cup")},
                   {QStringLiteral("2"), QStringLiteral("Veldor: Pent Final: Pent Team: ")},
                   {QStringLiteral("10"), QStringLiteral("Pentathlon: Wrong One: x: y")}});
    gstrDbVersion = QStringLiteral("2.7.6");
    gintTrophy = 1;
    EXPECT_EQ(GetTrophy(QStringLiteral("Final")), QStringLiteral("Cup Trophy"));
    EXPECT_EQ(GetTrophy(QStringLiteral("Team")), QString());
    EXPECT_EQ(GetTrophy(QStringLiteral("Landing")), QStringLiteral("Landing Cup"));
    EXPECT_EQ(GetTrophy(QStringLiteral("Competition")), QString()) << "the caption gives no title";
    EXPECT_EQ(GetTrophy(QStringLiteral("final")), QString()) << "letter for letter";
    EXPECT_EQ(GetTrophy(QStringLiteral("Deb")), QString());
    // The number is matched to the key and not to a position, since only four rows exist.
    gintTrophy = 10;
    EXPECT_EQ(GetTrophy(QStringLiteral("Final")), QStringLiteral("Wrong One"));
    // Sorted as text the keys would run 0, 1, 10, 2, and the set at the third place would be
    // "Wrong One".
    EXPECT_EQ(trophyKeys(), (QStringList{"0", "1", "2", "10"}));
    // "2" comes before "10": the first pentathlon set is key 2.
    EXPECT_EQ(GetPentTrophy(QStringLiteral("Final")), QStringLiteral("Pent Final"));
    EXPECT_EQ(GetPentTrophy(QStringLiteral("Team")), QStringLiteral("Pent Team"));
    // Both functions give titles only from some database version on: 2.6.4 yields nothing although
    // the same rows are stored.
    gstrDbVersion = QStringLiteral("2.6.4");
    EXPECT_EQ(GetTrophy(QStringLiteral("Final")), QString());
    EXPECT_EQ(GetPentTrophy(QStringLiteral("Final")), QString());
    gstrDbVersion = QStringLiteral("2.7.6");
    // Trophy 0 means none chosen. The header row has that key, yet its own word "Final" must not
    // come back as a title.
    gintTrophy = 0;
    EXPECT_EQ(GetTrophy(QStringLiteral("Final")), QString());
}

TEST(Trophy, PentathlonSetAfterARowWithoutKey)
{
    CompetitionFixture fx;
    // Row 1 had an empty first cell and was not stored: the set is key 3,
    // the second key after the header.
    writeTrophies({{QStringLiteral("0"), QStringLiteral("Caption: Final")},
                   {QStringLiteral("2"), QStringLiteral("Cup: Cup Final")},
                   {QStringLiteral("3"), QStringLiteral("Pent: Pent Final")}});
    gstrDbVersion = QStringLiteral("2.7.6");
    // The chosen row's own title is "Cup Final", so the expected "Pent Final" shows that the set
    // is found by its place among the keys and not through gintTrophy.
    gintTrophy = 2;
    EXPECT_EQ(GetPentTrophy(QStringLiteral("Final")), QStringLiteral("Pent Final"));
    // The global outlives the test, so the choice is taken back for those that run after it.
    gintTrophy = 0;
}

TEST(Coordinates, LatStrAndLonStr)
{
    struct Case {
        double value;
        const char* lat;
        const char* lon;
    };
    // Positive values are north and west, negative ones south and east, and zero counts as
    // positive. The letter comes from the value itself, not from the whole degrees: -0.00001 has 0
    // degrees but is still S and E. Its minutes are 0.00001 * 60 = 0.0006, rounded to 0.001.
    const Case cases[] = {
        {59.5, "N 59\u00B0 30.000\u2019", "W 59\u00B0 30.000\u2019"},
        {-18.25, "S 18\u00B0 15.000\u2019", "E 18\u00B0 15.000\u2019"},
        {0.0, "N 0\u00B0 00.000\u2019", "W 0\u00B0 00.000\u2019"},
        {59.99999999, "N 60\u00B0 00.000\u2019", "W 60\u00B0 00.000\u2019"},   // carried into the degrees
        {-0.00001, "S 0\u00B0 00.001\u2019", "E 0\u00B0 00.001\u2019"},
        {12.0000125, "N 12\u00B0 00.001\u2019", "W 12\u00B0 00.001\u2019"},
        {179.9999999, "N 180\u00B0 00.000\u2019", "W 180\u00B0 00.000\u2019"},
    };
    for (const Case& c : cases) {
        // The table is written with a decimal point, but the functions use the decimal sign of the
        // user's locale, so the expected text is adapted first.
        EXPECT_EQ(LatStr(c.value), orvane::testsupport::localDecimal(QString::fromUtf8(c.lat))) << c.value;
        EXPECT_EQ(LonStr(c.value), orvane::testsupport::localDecimal(QString::fromUtf8(c.lon))) << c.value;
    }
    setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(LatStr(59.5), QString::fromUtf8("N 59\u00B0 30,000\u2019"));
    resetUserLocale();
    // The two functions fail differently: LatStr passes the error on to its caller, while LonStr
    // reports it in one box and returns an empty text.
    EXPECT_THROW(LatStr(std::nan("")), Error);
    ScriptedPrompts prompts;
    EXPECT_EQ(LonStr(std::nan("")), QString());
    EXPECT_EQ(prompts.shown.size(), 1);
    // A module's error box carries no icon.
    EXPECT_EQ(prompts.icons, QList<MsgIcon>{MsgIcon::None});
}

TEST(Clocks, CalcRunTimeAndFormatMinSec)
{
    ScriptedPrompts prompts;
    // The first argument is the start, the second the finish. The result has minutes without a
    // leading zero and two decimals, and hours are counted as minutes: 11:05:07,89 less 10:00:00
    // is 65:07,89.
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:00:00"), QStringLiteral("10:12:34,56")), QStringLiteral("12:34,56"));
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:02:00"), QStringLiteral("10:43:07,35")), QStringLiteral("41:07,35"));
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:00:00"), QStringLiteral("10:05:07,89")), QStringLiteral("5:07,89"));
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:00:00"), QStringLiteral("11:05:07,89")), QStringLiteral("65:07,89"));
    // A finish an older version stored with tenths, or without hundredths.
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:02:00"), QStringLiteral("10:43:07,5")), QStringLiteral("41:07,50"));
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:02:00"), QStringLiteral("10:43:07")), QStringLiteral("41:07,00"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    // A finish 90 seconds before the start gives no negative time but an empty text and a box.
    // Half-filled or blank input masks end the same way, which makes three boxes in all.
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:01:30"), QStringLiteral("10:00:00,00")), QString());
    EXPECT_EQ(prompts.shown.value(0), QStringLiteral("Calc Run Time|5  Invalid procedure call or argument"));
    EXPECT_EQ(CalcRunTime(QStringLiteral("1_:__:__"), QStringLiteral("10:00:00,00")), QString());
    EXPECT_EQ(CalcRunTime(QStringLiteral("10:00:00"), QStringLiteral("__:__:__,__")), QString());
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.icons, QList<MsgIcon>(3, MsgIcon::None));
    // The failing calls must also take their names off the call trace, or later error boxes would
    // show a wrong path.
    EXPECT_TRUE(gstrCallTrace.isEmpty());

    // Seconds are padded to two digits in either mode; the flag only decides whether the minutes
    // stay unpadded. A text without a colon throws.
    EXPECT_EQ(FormatMinSec(QStringLiteral("5:7"), false), QStringLiteral("05:07"));
    EXPECT_EQ(FormatMinSec(QStringLiteral("5:7"), true), QStringLiteral("5:07"));
    EXPECT_EQ(FormatMinSec(QStringLiteral("12:34"), false), QStringLiteral("12:34"));
    setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    // Only the whole seconds are padded, so 5,37 becomes 05,37 and the decimals stay as they are.
    EXPECT_EQ(FormatMinSec(QStringLiteral("1:5,37"), true), QStringLiteral("1:05,37"));
    resetUserLocale();
    EXPECT_THROW(FormatMinSec(QStringLiteral("537"), true), Error);
}

TEST(Runway, RunwayInUse)
{
    struct Case {
        int heading, wind, runway;
    };
    // The runway is the heading divided by ten while the wind is at most 90 degrees off it,
    // otherwise the opposite end. The angle is taken across north: heading 10 and wind 280 differ
    // by 90 and keep runway 1, wind 279 differs by 91 and gives 19.
    const Case cases[] = {{90, 90, 9},  {90, 180, 9},   {90, 181, 27}, {90, 0, 9},   {90, 359, 27},
                          {270, 90, 9}, {270, 270, 27}, {270, 0, 27},  {360, 0, 36}, {360, 180, 18},
                          {10, 280, 1}, {10, 279, 19}};
    for (const Case& c : cases)
        EXPECT_EQ(RunwayInUse(c.heading, c.wind), c.runway) << c.heading << " " << c.wind;
}

TEST(Observations, DelObsBlanksTheCurrentTestOnly)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    fx.addNavTest(2, 1);
    // Four rows for target 1, two in each test, plus one for target 2 below make five. Only the
    // two of test 1 may be blanked.
    for (int comp : {1, 2})
        for (int test : {1, 2})
            fx.db().execute(QStringLiteral("INSERT INTO Observations VALUES (?, ?, 'c', 1, 'c')"), {test, comp});
    fx.db().execute(QStringLiteral("INSERT INTO Observations VALUES (1, 1, 'c', 2, 'i')"));
    // With no current test nothing is touched.
    gintNavTestNr = 0;
    DelObs(QStringLiteral("c"), 1);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Observations WHERE Observation = ' '")).toInt(), 0);
    gintNavTestNr = 1;
    DelObs(QStringLiteral("c"), 1);
    gintNavTestNr = 0;
    // A blanked observation is a single space in a row that stays, so the total remains five.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Observations WHERE Observation = ' '")).toInt(), 2);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Observations")).toInt(), 5);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT Observation FROM Observations WHERE TargetNr = 2")).toString(),
              QStringLiteral("i"));
}

// The answer is "a" to leave the groups as they are, "b" to add one competitor to the last group
// and "c" to add one to each of the last two.
TEST(Groups, CheckGroupsAsksWhereARemainderCanBeSpread)
{
    IsolatedSettings settings;
    ScriptedPrompts prompts;
    // The trace is global, so leftovers would spoil the check at the end of this test.
    gstrCallTrace.clear();
    EXPECT_EQ(Check_Groups(12, QStringLiteral("4")), QStringLiteral("a"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    prompts.answer = true;
    EXPECT_EQ(Check_Groups(13, QStringLiteral("4")), QStringLiteral("b"));
    EXPECT_EQ(prompts.shown.last(), QStringLiteral("Not even groups|With 4 in each group you get 1 competitor/s left, "
                                                   "do you want to increase the last group to 5 competitors?"));
    // 14 in fours makes three groups with 2 left over, one for each of the last two groups.
    EXPECT_EQ(Check_Groups(14, QStringLiteral("4")), QStringLiteral("c"));
    EXPECT_TRUE(prompts.shown.last().contains(QStringLiteral("increase the two last group to 5")));
    prompts.answer = false;
    EXPECT_EQ(Check_Groups(14, QStringLiteral("4")), QStringLiteral("a"));
    const int asked = int(prompts.shown.size());
    // 6 in fours makes a single group with 2 left over, so there are no two groups to share them
    // and no question is asked.
    EXPECT_EQ(Check_Groups(6, QStringLiteral("4")), QStringLiteral("a"));
    EXPECT_EQ(prompts.shown.size(), asked);
    // A remainder of 3 is only announced, not offered for spreading.
    EXPECT_EQ(Check_Groups(15, QStringLiteral("6")), QStringLiteral("a"));
    EXPECT_EQ(prompts.shown.last(), QStringLiteral("Not even groups|With 6 in each group you get 3 in the last group"));
    EXPECT_EQ(Check_Groups(15, QStringLiteral("")), QStringLiteral("a"));
    EXPECT_TRUE(prompts.shown.last().startsWith(QStringLiteral("modOrvaneGlobal/Check_Groups|13  ")));
    EXPECT_EQ(Check_Groups(15, QStringLiteral("0")), QStringLiteral("a"));
    EXPECT_TRUE(prompts.shown.last().startsWith(QStringLiteral("modOrvaneGlobal/Check_Groups|11  ")));
    EXPECT_TRUE(gstrCallTrace.isEmpty());
}

// A name proposed for a file lands as one file of that name in the folder
// it is proposed in, on any file system a competition's files travel on.
TEST(Paths, FileNameOfKeepsOneFileInItsFolder)
{
    // Forbidden characters turn into dashes, runs of white space into one space, and dots and
    // spaces at the ends fall away: "../../etc" loses its leading dots and keeps the inner ones. A
    // device name gets its underscore right behind the name, before any space or extension.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Alpha", "Alpha"},
        {"Anna \"Jr.\" Berg", "Anna -Jr.- Berg"},
        {"Leg 1/2", "Leg 1-2"},
        {"a\\b:c*d?e<f>g|h", "a-b-c-d-e-f-g-h"},
        {"Tab\there\r\n", "Tab here"},
        {" ..hidden. ", "hidden"},
        {"../../etc", "-..-etc"},
        {"Zoë Åsa 北京", "Zoë Åsa 北京"},
        {" / ", "-"},
        {" . ", ""},
        // The isolates a right-to-left name is shown with, an override, a
        // direction mark and a soft hyphen are no part of the name; the
        // joiners a Persian word is spelt with are.
        {"2 Levi 2 \u2068\u05D3\u05E0\u05D9\u2069", "2 Levi 2 \u05D3\u05E0\u05D9"},
        {"Anna\u202Egpx.exe", "Annagpx.exe"},
        {"\u200F\u202BDana\u202C\u200E\u00AD", "Dana"},
        {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},
        {"Line\u2028two", "Line two"},
        // Windows devices, whatever the case and whatever follows a dot.
        {"CON", "CON_"},
        {"nul", "nul_"},
        {"LPT1", "LPT1_"},
        {"Com9.gpx", "Com9_.gpx"},
        {"aux .kml", "aux_ .kml"},
        {"\u2068PRN\u2069", "PRN_"},
        {"CONSOLE", "CONSOLE"},
        {"LPT10", "LPT10"},
        {"My CON", "My CON"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString name = fileNameOf(QString::fromUtf8(c.text));
        EXPECT_EQ(name.toStdString(), c.name) << c.text;
        // An empty name would address the folder itself, so there is no file to create.
        if (name.isEmpty())
            continue;
        QFile f(QDir(dir.path()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << c.text;
        // A separator left in the name would put the file in another folder, which this comparison
        // shows.
        EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(dir.path()).absoluteFilePath()) << c.text;
    }
}

TEST(Paths, FolderOfPathSplitListGetMakeFolder)
{
    // The folder keeps its closing slash, and only a forward slash separates; a name without one
    // gives an empty text.
    EXPECT_EQ(FolderOfPath(QStringLiteral("/home/judge/cup/comp.mdb")), QStringLiteral("/home/judge/cup/"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("comp.mdb")), QString());
    EXPECT_EQ(FolderOfPath(QStringLiteral("a\\b.mdb")), QString());
    EXPECT_EQ(FolderOfPath(QStringLiteral("/")), QStringLiteral("/"));

    QString text = QStringLiteral("T,59.1,,18.2,");
    EXPECT_EQ(SplitList(text, false), (QStringList{"T", "59.1", "", "18.2", ""}));
    EXPECT_EQ(text, QStringLiteral("T,59.1,,18.2,"));
    // With the flag set, empty items become "@" in the caller's text as well as in the list,
    // except for an empty last item.
    EXPECT_EQ(SplitList(text, true), (QStringList{"T", "59.1", "@", "18.2", ""}));
    EXPECT_EQ(text, QStringLiteral("T,59.1,@,18.2,"));
    // Neighbouring gaps share a comma, so one plain replacement of ",," by ",@," would stop at
    // "a,@,,b".
    QString many = QStringLiteral("a,,,b");
    EXPECT_EQ(SplitList(many, true), (QStringList{"a", "@", "@", "b"}));
    QString empty;
    EXPECT_EQ(SplitList(empty, false), (QStringList{""}));

    QStandardPaths::setTestModeEnabled(true);
    QString error;
    // The name is trimmed, the folder is created if needed, and the path ends in a slash so that a
    // file name can be appended directly.
    const QString folder = GetMakeFolder(DocumentsFolder, QStringLiteral(" OrvaneTestFolder "), &error);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/OrvaneTestFolder/"))) << folder.toStdString();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(error.isEmpty());
    // Removed again so that the next run proves the creation anew.
    QDir(folder).removeRecursively();
    EXPECT_TRUE(GetMakeFolder(DocumentsFolder, QString()).endsWith(QLatin1Char('/')));
    // An unknown folder kind reports through the error text and returns an empty path.
    EXPECT_EQ(GetMakeFolder(99, QString(), &error), QString());
    EXPECT_EQ(error, QStringLiteral("5 Invalid procedure call or argument"));
    QStandardPaths::setTestModeEnabled(false);
}
