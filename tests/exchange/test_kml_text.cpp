// The KML route file as the readers take it: decoding and line endings,
// names, kinds, positions, descriptions, the file test, the readers' name
// tables and failures, and the target-on-leg placement.
#include "common/ImportFile.h"
#include "common/VbNumber.h"
#include "exchange/KmlRouteReaders.h"
#include "exchange/KmlText.h"
#include "exchange/TargetPlacement.h"
#include "KmlFixture.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// The error a reader throws, as the box shows it.
QString failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& e) {
        return QString::number(e.number()) + QStringLiteral("  ") + e.description();
    }
    return QStringLiteral("no failure");
}

// The sentence of a file refused for its bytes: words alone, no number.
QString refusalOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ImportFileRefused& e) {
        return e.description();
    } catch (const Error& e) {
        return QStringLiteral("another error: ") + QString::number(e.number());
    }
    return QStringLiteral("no failure");
}

} // namespace

TEST(KmlText, LineEndingsGiveTheSamePlacemarks)
{
    const QList<KmlMark> marks{{"SP", 59.0, 18.0, "first\nsecond"}, {"TP1", 59.2, 18.0, {}},
                               {"TP2", 59.2, 18.4, {}}, {"FP", 59.0, 18.4, {}}};
    const QString lf = kmlDocument(marks, "\n");
    std::vector<KmlWaypoint> ref = readKmlWaypoints(kml::decodeFile(lf.toUtf8()), 27);
    ASSERT_EQ(ref.size(), 4u);
    EXPECT_EQ(*ref[0].description, "first\nsecond"); // a bare LF stays in the text
    for (const char* eol : {"\r\n", "\r", ""}) {
        const QString text = kml::decodeFile(kmlDocument(marks, eol).toUtf8());
        std::vector<KmlWaypoint> got = readKmlWaypoints(text, 27);
        ASSERT_EQ(got.size(), ref.size()) << eol;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].waypoint, ref[i].waypoint);
            EXPECT_EQ(got[i].sortKey, ref[i].sortKey);
            EXPECT_DOUBLE_EQ(got[i].lat, ref[i].lat);
            EXPECT_DOUBLE_EQ(got[i].lonWest, ref[i].lonWest);
        }
        EXPECT_FALSE(text.contains('\r'));
        EXPECT_EQ(kml::testFile(text).routePoints, 5) << "the document's name Spring Cup counts";
    }
    EXPECT_THROW(kml::decodeFile(QByteArray()), Error);
    try {
        kml::decodeFile(QByteArray());
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 62);
    }
    EXPECT_EQ(kml::decodeFile("\r\n\r\n"), QString());
}

TEST(KmlText, NamesKindsAndTags)
{
    const QString text = "<name>tp 1</name><x><Name>TP2</Name><name> SP</name><name>Start</name>"
                         "<name>\tTP3</name><name></name><name>FP";
    QList<kml::Segment> s = kml::segments(text);
    ASSERT_EQ(s.size(), 7);
    EXPECT_FALSE(s[0].name);
    EXPECT_EQ(*s[1].name, "tp 1");
    EXPECT_EQ(kml::normalisedName(*s[1].name), "TP1");
    EXPECT_EQ(kml::normalisedName(*s[2].name), "SP") << "<Name> is no tag, the segment runs on";
    EXPECT_EQ(kml::kindOf(kml::normalisedName(*s[3].name)), kml::Kind::None); // Start: ST
    EXPECT_EQ(kml::kindOf(kml::normalisedName(*s[4].name)), kml::Kind::None); // tab first
    EXPECT_FALSE(s[5].name);  // empty name
    EXPECT_FALSE(s[6].name);  // no "</name>"
    EXPECT_EQ(kml::normalisedName("tp 3 / a"), "TP3/A");

    struct { const char* name; kml::Kind kind; } kinds[] = {
        {"SG27", kml::Kind::RoutePoint}, {"LG", kml::Kind::RoutePoint}, {"SC2/5", kml::Kind::Checkpoint},
        {"C9", kml::Kind::Canvas},       {"C0", kml::Kind::None},       {"P1/05", kml::Kind::Photo},
        {"DP1/27", kml::Kind::Departure}, {"AP4/9", kml::Kind::Arrival}, {"BANA", kml::Kind::None}};
    for (const auto& k : kinds)
        EXPECT_EQ(kml::kindOf(k.name), k.kind) << k.name;
}

TEST(KmlText, PositionsAndDescriptions)
{
    struct { const char* coordinates; double lonWest; double lat; } rows[] = {
        {"<coordinates>-0.5,51.5,0</coordinates>", 0.5, 51.5},
        {"<coordinates>180,0</coordinates>", -180, 0},
        {"<coordinates>\n   11.95,57.7,350</coordinates>", -11.95, 57.7},
        {"<coordinates>11.95,57.7</coordinates>", -11.95, 57.7},
        {"<coordinates>1.5e1, 6E1 ,0</coordinates>", -15, 60},
    };
    for (const auto& r : rows) {
        const kml::Position p = kml::readPosition(r.coordinates);
        EXPECT_DOUBLE_EQ(p.storedLongitude(), r.lonWest) << r.coordinates;
        EXPECT_DOUBLE_EQ(p.lat, r.lat) << r.coordinates;
    }
    EXPECT_EQ(failureOf([] { kml::readPosition("<Point></Point>"); }), "5  Invalid procedure call or argument");
    EXPECT_EQ(failureOf([] { kml::readPosition("<coordinates>11.95</coordinates>"); }),
              "5  Invalid procedure call or argument");

    EXPECT_EQ(*kml::blockDescription("<description>Mill &amp; barn &lt;1&gt; &#233;&#x41;</description>"),
              QString::fromUtf8("Mill & barn <1> éA"));
    EXPECT_EQ(*kml::blockDescription("<description><![CDATA[a </b> &amp; c]]></description>"), "a </b> &amp; c");
    EXPECT_FALSE(kml::blockDescription("<name>SP</name>"));
    // "&#13;" ends a line as an XML reader reads it: one line feed, with a
    // line feed after it (written or as a reference).
    EXPECT_EQ(*kml::blockDescription("<description>a&#13;&#10;b&#13;c&#13;\nd&#10;e&#13;&#xA;f</description>"),
              "a\nb\nc\nd\ne\nf");
    EXPECT_THROW(kml::blockDescription("<description/>"), Error);

    // Windows-1252 bytes (not UTF-8) decode as such; UTF-8 with its mark too.
    const QByteArray cp1252 = "<Placemark><name>SP</name><description>Kyrka \xe5 \x80</description>"
                              "<coordinates>18,59</coordinates>";
    EXPECT_EQ(*kml::blockDescription(kml::decodeFile(cp1252)), QString::fromUtf8("Kyrka å €"));
    EXPECT_EQ(kml::decodeFile("\xef\xbb\xbf<name>\xc3\xa5</name>"), QString::fromUtf8("<name>å</name>"));
}

// A file written in UTF-8 keeps its letters whatever one line holds: one
// byte sequence that is no UTF-8 (a cut character, a byte of another code
// page pasted in) is refused naming its line, never read with every other
// letter of the file changed. A file with no sign of UTF-8 is Windows-1252.
TEST(KmlText, OneBadByteSequenceIsNamedByItsLine)
{
    const QByteArray good = kmlDocument({{"SP", 59, 18, QString::fromUtf8("北京")},
                                         {"TP1", 59.1, 18, QStringLiteral("Plain")},
                                         {"FP", 59.2, 18, QString::fromUtf8("Zoë Åsa")}},
                                        QStringLiteral("\r\n"))
                                .toUtf8();
    const QString text = kml::decodeFile(good);
    EXPECT_TRUE(text.contains(QString::fromUtf8("北京")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Zoë Åsa")));
    const qsizetype plain = good.indexOf("Plain");
    const int line = int(good.left(plain).count('\n')) + 1;
    const struct {
        const char* what;
        QByteArray bytes;
    } bad[] = {
        {"a Windows-1252 letter", "Pl\xE4in"},
        {"a character cut short", "Pl\xE5\x8C"},
        {"a lone continuation byte", "\x80lain"},
        {"an overlong form", "\xC0\xAFlain"},
        {"a surrogate", "\xED\xA0\x80lain"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        QByteArray file = good;
        file.replace(plain, 5, b.bytes);
        EXPECT_EQ(refusalOf([&] { kml::decodeFile(file); }),
                  QStringLiteral("Line %1 of the file holds bytes that are no UTF-8 text, though the rest of the file "
                                 "is written in UTF-8. Correct that line (or save the file as UTF-8 again) and import it "
                                 "again.")
                      .arg(line));
    }
    // A byte-order mark says UTF-8 as well, and the sentence says so.
    EXPECT_EQ(refusalOf([] { kml::decodeFile("\xEF\xBB\xBF<name>a</name>\r\n<name>\xE5</name>"); }).left(62),
              QStringLiteral("Line 2 of the file holds bytes that are no UTF-8 text, though "));
    EXPECT_TRUE(refusalOf([] { kml::decodeFile("\xEF\xBB\xBF<name>a</name>\r\n<name>\xE5</name>"); })
                    .contains(QStringLiteral("begins with the mark of UTF-8")));
    // Line ends of all kinds count.
    EXPECT_EQ(refusalOf([] { kml::decodeFile("\xC3\xA5\xC3\xA5\r\n\n\r\xFF"); }).left(7), QStringLiteral("Line 4 "));
    // Without any character of several bytes the file is Windows-1252.
    EXPECT_EQ(kml::decodeFile("<name>Zo\xEB \xC5sa \x80</name>"), QString::fromUtf8("<name>Zoë Åsa €</name>"));
}

// The byte 0x81, which Windows-1252 leaves undefined, reads as the control
// character of its number, and the route reader refuses it naming the
// placemark rather than store it unseen.
TEST(KmlText, AnUndefinedByteIsNamedWithItsPlacemark)
{
    const QString text = kml::decodeFile("<Placemark><name>SP</name><description>Mill \x81 \xE5</description>"
                                         "<Point><coordinates>18,59,0</coordinates></Point></Placemark>");
    EXPECT_EQ(failureOf([&] { readKmlWaypoints(text, 27); }),
              QString::fromUtf8("75  The description \"Mill <U+0081> å\" holds <U+0081>, a sign a description cannot "
                                "hold. Correct it in the file and import it again. (placemark SP)"));
}

// A Windows-1252 file whose letters and quotes UTF-8 could read as a pair of
// bytes ("ß“", "É»", "ß…") is read whole; a file saved as UTF-16 reads as
// its UTF-8 form.
TEST(KmlText, EveryCodePageIsReadWhole)
{
    const QString text = kmlDocument({{"SP", 59, 18, QString::fromUtf8("Der „Fuß“ «É» Straß…")},
                                      {"TP1", 59.1, 18, QString::fromUtf8("Müller")},
                                      {"FP", 59.2, 18, QStringLiteral("Plain")}},
                                     QStringLiteral("\r\n"));
    QStringEncoder cp1252("windows-1252");
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    const QString joined = kml::joinLines(text);
    for (const QByteArray& bytes : {QByteArray(cp1252.encode(text)), QByteArray(le.encode(text)),
                                    QByteArray(be.encode(text)), text.toUtf8()})
        EXPECT_EQ(kml::decodeFile(bytes), joined) << bytes.left(12).toHex().toStdString();
}

TEST(KmlText, FileTestCounts)
{
    const auto count = [](const QList<KmlMark>& marks, const QString& doc) {
        return kml::testFile(kmlDocument(marks, "\n", doc));
    };
    EXPECT_TRUE(count({{"TP1"}, {"TP2"}, {"TP3"}, {"TP4"}}, "Day 1").accepted());
    const kml::FileTest three = count({{"SP"}, {"TP1"}, {"FP"}, {"SC1/1"}, {"SC1/2"}}, "Day 1");
    EXPECT_EQ(three.routePoints, 3);
    EXPECT_FALSE(three.accepted());
    EXPECT_TRUE(three.checkpoints);
    EXPECT_FALSE(three.canvas);
    // A folder named TP counts as a route point.
    EXPECT_TRUE(count({{"SP"}, {"TP1"}, {"FP"}}, "TP").accepted());
    const kml::FileTest all = count({{"C1"}, {"P2/3"}, {"DP1/27"}, {"AP1/27"}}, "Day 1");
    EXPECT_TRUE(all.canvas && all.photo && all.departures && all.arrivals);
    EXPECT_EQ(kml::testFile(QString()).routePoints, 0);
}

TEST(KmlReaders, RoutePointNames)
{
    struct Row {
        const char* name;
        int sortKey;
        const char* waypoint;
        const char* canvas;
        double legTT; // -1: none
        bool gate;
    } rows[] = {
        {"SP", 1, "SP", "", -1, false},       {"TP3/A", 4, "TP3", "A", -1, false},
        {"tp 3 / a", 4, "TP3", "A", -1, false}, {"TP3/", 4, "TP3", "", -1, false},
        {"FP", 9, "FP", "", -1, false},       {"SG27", -1, "SG", "", 27, true},
        {"SG09", 0, "SG", "", 9, true},        {"LG27", 10, "LG", "", 27, true},
        {"LG9", 10, "LG", "", -1, true},       {"SG", -1, "SG", "", -1, true},
        {"LG 0 9", 11, "LG", "", 9, true},
    };
    for (const Row& r : rows) {
        const QString text = kmlDocument({{r.name, 59, 18, {}}}, "\n", "Day 1");
        std::vector<KmlWaypoint> got = readKmlWaypoints(text, 27);
        ASSERT_EQ(got.size(), 1u) << r.name;
        EXPECT_EQ(got[0].sortKey, r.sortKey) << r.name;
        EXPECT_EQ(got[0].waypoint, r.waypoint) << r.name;
        EXPECT_EQ(got[0].canvas, r.canvas) << r.name;
        EXPECT_EQ(got[0].legTT.value_or(-1), r.legTT) << r.name;
        EXPECT_EQ(got[0].gate, r.gate) << r.name;
        EXPECT_DOUBLE_EQ(got[0].lonWest, -18) << r.name;
    }
    // The document's own name before the first placemark is passed over.
    EXPECT_TRUE(readKmlWaypoints(kmlDocument({}, "\n", "TP route"), 27).empty());
    EXPECT_TRUE(readKmlWaypoints("<kml><Document><name>SP</name></Document></kml>", 27).empty());
    // A gate without a competition row, or its runway.
    EXPECT_EQ(failureOf([] { readKmlWaypoints(kmlDocument({{"SG27"}}), QVariant()); }).left(6), "3021  ");
}

TEST(KmlReaders, CheckpointTargetAndDepArrNames)
{
    const QString text = kmlDocument({{"SC2/5"}, {"SC2-5"}, {"SC2.7"}, {"SC25"}, {"SC"}, {"SCX"},
                                      {"C3/12"}, {"C3"}, {"C15"}, {"C16"}, {"C 3"}, {"C3 north"}, {" C3"},
                                      {"P1/5"}, {"P1/05"}, {"P10/5"}, {"P10"}, {"P11"},
                                      {"DP1/27"}, {"DP1/09"}, {"DP 2 / 27"}, {"DP1-27"}, {"DPX/27"}, {"DP"},
                                      {"DP0/27"}, {"DP5/27"}, {"DP9/09"}, {"AP4/27"}, {"AP4/9"}},
                                     "\n", "SC folder");
    std::vector<KmlCheckpoint> sc = readKmlCheckpoints(text);
    ASSERT_EQ(sc.size(), 4u);
    const int scRows[][2] = {{2, 5}, {2, 5}, {2, 7}, {2, 0}};
    for (std::size_t i = 0; i < sc.size(); ++i) {
        EXPECT_EQ(sc[i].legNr, scRows[i][0]);
        EXPECT_EQ(sc[i].scNr, scRows[i][1]);
    }
    ASSERT_TRUE(duplicateCheckpoint(sc));
    EXPECT_EQ(duplicateCheckpoint(sc)->name, "SC2-5");

    std::vector<KmlTarget> targets = readKmlTargets(text, true, true);
    QStringList got;
    for (const KmlTarget& t : targets)
        got << QStringLiteral("%1 %2 %3").arg(t.name).arg(t.number).arg(t.photo ? QString::number(t.imgNr) : t.symbol);
    EXPECT_EQ(got, QStringList({"C3/12 3 C12", "C3 3 C0", "C15 15 C0", "C3 3 C0", "P1/5 1 0", "P1/05 1 5",
                                "P10/5 10 5", "P10 10 0"}));
    EXPECT_EQ(readKmlTargets(text, false, true).size(), 4u);

    std::vector<KmlDepArr> dep = readKmlDepArr(text, false, 27);
    QStringList deps;
    for (const KmlDepArr& d : dep)
        deps << QStringLiteral("%1 %2 %3").arg(d.point).arg(d.sortKey).arg(d.runway);
    EXPECT_EQ(deps, QStringList({"DP1 21 27", "DP1 25 9", "DP2 22 27", "DP1 21 27"}));
    std::vector<KmlDepArr> arr = readKmlDepArr(text, true, 27);
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0].sortKey, 34);
    EXPECT_EQ(arr[1].sortKey, 38);
    EXPECT_EQ(readKmlDepArr(kmlDocument({{"DP1/09"}}), false, 9).front().sortKey, 21);
}

TEST(KmlReaders, FailuresNameThePlacemark)
{
    struct { const char* name; const char* box; } rows[] = {
        {"TPA", "75  TPA is no turning point of a route (TP1 to TP7). (placemark TPA)"},
        {"TP", "75  TP is no turning point of a route (TP1 to TP7). (placemark TP)"},
        {"TP10", "75  TP10 is no turning point of a route (TP1 to TP7). (placemark TP10)"},
        {"TP2/Z", "75  The mark \"Z\" is none of the turning-point marks (blank or A, C, E, F, G, I, K, L, O, P, R, S). "
                  "(placemark TP2/Z)"},
        {"SGAB", "13  Type mismatch (placemark SGAB)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(failureOf([&] { readKmlWaypoints(kmlDocument({{r.name}}), 27); }), r.box);
    EXPECT_EQ(failureOf([] { readKmlTargets(kmlDocument({{"C3/123"}}), true, true); }),
              "-2147467259  The field Canvas.Canvas holds at most 3 characters. (placemark C3/123)");
    EXPECT_EQ(failureOf([] { readKmlTargets(kmlDocument({{"P1/AB"}}), true, true); }),
              "75  Image No: \"AB\" is not a number. Enter a whole number from 0 to 32767. (placemark P1/AB)");
    EXPECT_EQ(failureOf([] { readKmlDepArr(kmlDocument({{"DP1/27L"}}), false, 27); }),
              "13  Type mismatch (placemark DP1/27L)");
    EXPECT_EQ(failureOf([] { readKmlDepArr(kmlDocument({{"DP1"}}), false, 27); }), "13  Type mismatch (placemark DP1)");
    EXPECT_EQ(failureOf([] { readKmlWaypoints(kmlDocument({{"SP", 0, 0, QString(101, 'x')}}), 27); }),
              "-2147467259  The field Waypoint.Description holds at most 100 characters. (placemark SP)");
    EXPECT_EQ(failureOf([] { readKmlCheckpoints("<Placemark><name>SC1/1</name><Point/></Placemark>"); }),
              "5  Invalid procedure call or argument (placemark SC1/1)");
}

// ------------------------------------------------------------ placement

namespace {

// Legs along the equator eastward (SP 0° to TP1 1° E), then north (TP2 at
// 1° N), then the finish point; a landing gate without a leg length.
std::vector<RouteLegRow> equatorLegs()
{
    return {{-1, 0, 0.5, 27.0, std::nullopt},
            {1, 0, 0, 0.0, 0.0},
            {2, 0, -1, 90.0, 60.0},
            {3, 1, -1, 0.0, 60.0},
            {9, 1, -2, 90.0, 60.0},
            {10, 1, -2.1, 9.0, std::nullopt}};
}

std::vector<int> legsOf(const std::vector<TargetOnLeg>& on)
{
    std::vector<int> legs;
    for (const TargetOnLeg& t : on)
        legs.push_back(t.legNr);
    return legs;
}

} // namespace

TEST(TargetPlacement, BandsAreExclusive)
{
    const std::vector<RouteLegRow> legs = equatorLegs();
    // South of the eastward leg is right of it: cross = metres exactly.
    struct { double crossMetres; bool canvas; bool photo; } rows[] = {
        {49.9, true, true},   {50, false, true},    {-199.9, true, true}, {-200, false, true},
        {199.9, false, true}, {200, false, false},  {-1199.9, false, true}, {-1200, false, false},
    };
    for (const auto& r : rows) {
        const double lat = -metresAsDegrees(r.crossMetres);
        const auto canvas = placeTarget(legs, lat, -0.5, TargetBand::Canvas, 200000);
        const auto photo = placeTarget(legs, lat, -0.5, TargetBand::Photo, 200000);
        EXPECT_EQ(!canvas.empty(), r.canvas) << r.crossMetres;
        EXPECT_EQ(!photo.empty(), r.photo) << r.crossMetres;
        if (!photo.empty()) {
            EXPECT_EQ(photo[0].legNr, 1);
            EXPECT_NEAR(photo[0].cross, r.crossMetres, 0.011);
        }
    }
}

TEST(TargetPlacement, LegWalk)
{
    const std::vector<RouteLegRow> legs = equatorLegs();
    // Inside the turn at TP1: on both legs as a canvas, on the first as a photo.
    const double inside = metresAsDegrees(60);
    EXPECT_EQ(legsOf(placeTarget(legs, inside, -(1 - inside), TargetBand::Canvas, 200000)), (std::vector<int>{1, 2}));
    EXPECT_EQ(legsOf(placeTarget(legs, inside, -(1 - inside), TargetBand::Photo, 200000)), (std::vector<int>{1}));
    // Behind the start point and beyond the finish point: nowhere.
    EXPECT_TRUE(placeTarget(legs, 0, 0.001, TargetBand::Canvas, 200000).empty());
    EXPECT_TRUE(placeTarget(legs, 0, 0, TargetBand::Canvas, 200000).empty());
    EXPECT_TRUE(placeTarget(legs, 1, -2.001, TargetBand::Photo, 200000).empty());
    // The third leg (TP2 to FP) is numbered by its place: TP2 stands at key 3.
    const auto third = placeTarget(legs, 1, -1.5, TargetBand::Canvas, 200000);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].legNr, 3);
    // Map millimetres: along / scale x 1000, one decimal.
    EXPECT_DOUBLE_EQ(third[0].legDistMap, roundHalfEven(third[0].along / 200000 * 1000, 1));
    EXPECT_NEAR(third[0].legDistMap, 0.5 * 111120 / 200, 0.2);
    EXPECT_THROW(placeTarget(legs, 1, -1.5, TargetBand::Canvas, 0), Error);
    // Legs behind the finish point keep 9 and 10.
    std::vector<RouteLegRow> gates = legs;
    gates.back().legTT = 90.0;
    gates.back().legDist = 60;
    gates.push_back({11, 1, -2.2, 90.0, 60.0});
    EXPECT_EQ(legNumber(gates, 4), 9);
    EXPECT_EQ(legNumber(gates, 5), 10);
    EXPECT_EQ(legsOf(placeTarget(gates, 1, -2.05, TargetBand::Canvas, 200000)), (std::vector<int>{9}));
}
