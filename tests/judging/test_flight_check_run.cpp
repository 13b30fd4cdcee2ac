// The whole flight check run: the walk along the route, its messages and the
// mended faults, each on a flight that shows it.
#include "support/LocaleText.h"
#include "judging/FlightCheck.h"
#include "support/EquatorFlight.h"
#include <QTime>
#include <gtest/gtest.h>
#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

constexpr int TakeOff = 10 * 3600;
constexpr double NM = 1852.0;
constexpr double V = NM / 30.0; // 1/30 arc-minute a second: 120 kt

FlightCheckInput baseInput()
{
    return baseCheckInput();
}

// Points due east every `legNM` nautical miles: SP, TP1.., FP (course 090).
std::vector<CheckRoutePoint> eastRoute(int turningPoints, double legNM = 10)
{
    std::vector<CheckRoutePoint> r;
    r.push_back(equatorPoint(1, "SP", 0, 0, std::nullopt));
    for (int i = 1; i <= turningPoints; ++i)
        r.push_back(equatorPoint(i + 1, QStringLiteral("TP%1").arg(i), i * legNM * NM, 0, 90));
    r.push_back(equatorPoint(9, "FP", (turningPoints + 1) * legNM * NM, 0, 90));
    return r;
}

QString timeOf(const EquatorFlight& f, int32_t row)
{
    const int s = int(std::llround(f.rows()[size_t(row - 1)].time)) % 86400;
    return QTime(0, 0).addSecs(s).toString("hh:mm:ss");
}

} // namespace

TEST(ObservationsFind, AcceptanceFlight)
{
    FlightCheckInput in = baseInput();
    const AcceptanceFlight a = acceptanceFlight();
    in.route = a.route;
    EXPECT_DOUBLE_EQ(in.route[1].longitude, -0.5);
    in.options.optAlt = true;
    in.options.optWpOnly = true;
    in.track = a.flight.rows();
    const EquatorFlight& f = a.flight;
    const int32_t back = a.backtrackRow;
    EXPECT_NEAR(f.rows()[946].longitude, 0.5, 1e-12);

    const FlightCheckResult r = ObservationsFind(in);
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    EXPECT_EQ(r.sheet[0], "Yes");
    EXPECT_EQ(r.sheet[1], "0");
    EXPECT_EQ(r.sheet[2], "");
    EXPECT_EQ(r.sheet[3], "1");
    EXPECT_EQ(r.sheet[4], "Below min altitude in TP1");
    EXPECT_EQ(r.sheet[5], "1");
    EXPECT_EQ(timeOf(f, back), "10:10:31");
    EXPECT_EQ(r.sheet[6], "Leg 1, " + orvane::testsupport::localDecimal("20.0") + " Nm (10:10:31)");
    EXPECT_EQ(r.sheet[7], "Yes");
    EXPECT_EQ(r.sheet[8], "Yes");
    EXPECT_EQ(r.sheet[9], "Yes");
    EXPECT_EQ(r.longNote, -1);
    EXPECT_FALSE(r.noAltitude);
    EXPECT_FALSE(r.takeOffManualCheck);
    EXPECT_FALSE(r.landingManualCheck);
}

// Mended: the walk ends at the second point in a row passed outside, but
// the arrival, landing-gate and departure checks still run; a field left
// as Add put it would read as checked.
TEST(ObservationsFind, CompetitorOutOffTP)
{
    FlightCheckInput in = baseInput();
    in.route = eastRoute(3);
    in.settings.depPoints = true;
    in.sheet[7] = ""; // the departure check writes "No" here
    EquatorFlight f(-NM, 2000, TakeOff);
    f.flyTo(45 * NM, 2000, 1400);
    in.track = f.rows();
    const FlightCheckResult r = ObservationsFind(in);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Competitor out off TP");
    EXPECT_EQ(r.messages[0].text, "Berg Anna is out of, TP1, TP2\r\nCheck the flight in View flights");
    EXPECT_EQ(r.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(r.sheet[7], "No");
}

TEST(ObservationsFind, PointsNotPassed)
{
    FlightCheckInput in = baseInput();
    in.route = eastRoute(4);
    EquatorFlight f(-NM, 0, TakeOff);
    f.flyTo(25 * NM, 0, 800); // the track ends after TP2
    in.track = f.rows();
    const FlightCheckResult r = ObservationsFind(in);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Other Observations");
    EXPECT_EQ(r.messages[0].text, "TP3, TP4, FP,  Not passed, check View Flight for\r\nBerg Anna");
    EXPECT_FALSE(r.failed);
}

// Mended: a point not passed is given up and the walk goes on. The crew
// turns onto the leg to TP4 2 km short of TP3's line (a shortcut the search
// gives up), flies TP4, TP5 and FP inside their gates without the procedure
// turn due at TP5, below the minimum altitude for 30 s on leg 5, and flies
// home after FP through the arrival point. Neither the leg to TP4 nor the way
// home is a backtrack.
TEST(ObservationsFind, MissedTurningPointAndTheLaterLegs)
{
    const double d = 10 * NM * std::sqrt(0.5);
    const double tp3E = 20 * NM, tp3N = 10 * NM;
    const double tp4E = tp3E + d, tp4N = tp3N - d;     // leg 135: a turn of 135 at TP3
    const double tp5E = tp4E + 10 * NM, tp5N = tp4N;   // leg 090
    const double fpE = tp5E - d, fpN = tp5N - d;       // leg 225: a procedure turn at TP5
    FlightCheckInput base = baseInput();
    base.options.optAlt = true;
    base.route = {equatorPoint(1, "SP", 0, 0, std::nullopt), equatorPoint(2, "TP1", 10 * NM, 0, 90),
                  equatorPoint(3, "TP2", 20 * NM, 0, 90),  equatorPoint(4, "TP3", tp3E, tp3N, 0),
                  equatorPoint(5, "TP4", tp4E, tp4N, 135), equatorPoint(6, "TP5", tp5E, tp5N, 90),
                  equatorPoint(9, "FP", fpE, fpN, 225)};
    base.settings.arrPoints = true;
    CheckDepArrPoint arrival;
    arrival.sortKey = 31;
    arrival.runway = 9;
    arrival.latitude = metresToDeg(fpN);
    arrival.longitude = -metresToDeg(fpE - 5 * NM);
    arrival.mapTT = 270;
    arrival.gate = 2000;
    arrival.altitude = 500;
    base.depArr = {arrival};
    base.sheet[7] = "";

    struct Case {
        const char* name;
        bool backtrack;  // 7 points flown back on leg 5: 6 s
    };
    for (const Case& c : {Case{"straight", false}, Case{"one backtrack on leg 5", true}}) {
        FlightCheckInput in = base;
        EquatorFlight f(-NM, 0, TakeOff);
        f.flyTo(20 * NM + 200, 0, 700);
        f.flyTo(20 * NM + 200, tp3N - 2000, 270);
        f.flyTo(tp4E + 150, tp4N - 150, 260);
        f.flyTo(tp4E + 3 * NM, tp4N - 150, 90);
        const int32_t low = f.lastRow() + 1;
        f.altitude(300).fly(30 * V, 0, 30);
        f.altitude(1000).flyTo(tp4E + 5 * NM, tp4N - 150, 30);
        const int32_t back = f.lastRow() + 1;
        if (c.backtrack)
            f.fly(-7 * 50.0, 0, 7);
        f.flyTo(tp5E + 200, tp5N - 150, 150);
        f.flyTo(fpE - 150, fpN - 150, 300);
        f.flyTo(fpE - 6 * NM, fpN - 150, 180);
        f.flyTo(-NM, 0, 900);
        in.track = f.rows();

        const FlightCheckResult r = ObservationsFind(in);
        EXPECT_FALSE(r.failed) << c.name;
        ASSERT_EQ(r.messages.size(), 1u) << c.name;
        EXPECT_EQ(r.messages[0].title, "Other Observations");
        EXPECT_EQ(r.messages[0].text, "TP3,  Not passed, check View Flight for\r\nBerg Anna");
        EXPECT_EQ(r.sheet[5], c.backtrack ? "1" : "0") << c.name;
        EXPECT_EQ(r.sheet[6], c.backtrack ? "Leg 5, " + orvane::testsupport::localDecimal("5.0") + " Nm ("
                                                + timeOf(f, back) + ")"
                                          : QString())
            << c.name;
        EXPECT_EQ(r.sheet[1], "1") << c.name;
        EXPECT_EQ(r.sheet[2], "TP5") << c.name;
        EXPECT_EQ(r.sheet[3], "1") << c.name;
        EXPECT_EQ(r.sheet[4], "Min alt on leg 5 (" + timeOf(f, low) + ")") << c.name;
        EXPECT_EQ(r.sheet[7], "Yes") << c.name;
    }

    // A crew who turns home 4 km short of TP3: the finish leg's line, which
    // he crosses far from FP on the way home, is no passage, and the way
    // home is measured along no leg.
    FlightCheckInput in = base;
    EquatorFlight f(-NM, 0, TakeOff);
    f.flyTo(20 * NM + 200, 0, 700);
    f.flyTo(20 * NM + 200, tp3N - 4000, 300);
    f.flyTo(-NM, 0, 1500);
    in.track = f.rows();
    const FlightCheckResult r = ObservationsFind(in);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "TP3, TP4, TP5, FP,  Not passed, check View Flight for\r\nBerg Anna");
    EXPECT_EQ(r.sheet[5], "0");
    EXPECT_EQ(r.sheet[6], "");
}

// Mended: a crew who turns home short of the finish line is not charged the
// way home as backtracks on the last leg; a circle flown on that leg before
// still counts.
TEST(ObservationsFind, FinishPointNotPassedAndTheWayHome)
{
    for (const bool circle : {false, true}) {
        FlightCheckInput in = baseInput();
        in.route = eastRoute(2);
        EquatorFlight f(-NM, 0, TakeOff);
        f.flyTo(24 * NM, 0, 750);
        const int32_t back = f.lastRow() + 1;
        if (circle)
            f.fly(-400, 0, 8).fly(400, 0, 8);
        f.flyTo(28 * NM, 0, 120);
        f.flyTo(-NM, 1000, 900);
        in.track = f.rows();
        const FlightCheckResult r = ObservationsFind(in);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, "FP,  Not passed, check View Flight for\r\nBerg Anna");
        EXPECT_EQ(r.sheet[5], circle ? "1" : "0");
        if (circle) {
            EXPECT_EQ(r.sheet[6], "Leg 3, " + orvane::testsupport::localDecimal("4.0") + " Nm (" + timeOf(f, back) + ")");
        }
    }
}

TEST(ObservationsFind, MissedProcedureTurnAndItsGate)
{
    // TP1 10 NM east, then the leg to FP on 225: a turn of 135 degrees.
    FlightCheckInput in = baseInput();
    const double s = 5 * std::sqrt(2.0) * NM;
    in.route = {equatorPoint(1, "SP", 0, 0, std::nullopt), equatorPoint(2, "TP1", 10 * NM, 0, 90),
                equatorPoint(9, "FP", 10 * NM - s, -s, 225)};
    EquatorFlight f(-NM, 100, TakeOff);
    f.flyTo(10 * NM + 100, 100, 330);
    f.flyTo(10 * NM - s - 1500, -s - 1500, 340); // straight onto the next leg
    in.track = f.rows();
    const FlightCheckResult r = ObservationsFind(in);
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    EXPECT_EQ(r.sheet[1], "1");
    EXPECT_EQ(r.sheet[2], "TP1");
    EXPECT_EQ(r.sheet[5], "0");
}

TEST(ObservationsFind, StartGateOfTheTakeOffRunway)
{
    struct Case {
        const char* runway;
        std::vector<CheckRoutePoint> gates;
        const char* answer;
        bool marker;
    };
    // The gates lie 2 km before the SP; the flight crosses them on time.
    const auto gate = [](int key, std::optional<double> rw) {
        return equatorPoint(key, "SG", -2000, 0, rw);
    };
    const Case cases[] = {
        {"09", {gate(-1, 9), gate(0, 27)}, "Yes", false},
        // Runway 27's gate: its line faces west, so the eastbound flight is
        // beyond it from the start and never crosses from before it.
        {"27", {gate(-1, 9), gate(0, 27)}, "No", false},
        {"18", {gate(-1, 9), gate(0, 27)}, "", false},    // no gate checked, no marker
        {"18", {gate(0, 27)}, "", true},                   // on to the SP, which has no runway
        {"09", {gate(0, std::nullopt)}, "", true},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.options.optSG = true;
        in.sheet[0] = "";
        in.sheet[10] = c.runway;
        in.competitor.startRW = c.runway;
        in.route = c.gates;
        for (const auto& p : eastRoute(1))
            in.route.push_back(p);
        EquatorFlight f(-2500, 0, TakeOff);
        f.flyTo(25 * NM, 0, 800);
        in.track = f.rows();
        const FlightCheckResult r = ObservationsFind(in);
        EXPECT_FALSE(r.failed) << c.runway;
        EXPECT_EQ(r.sheet[0], c.answer) << c.runway;
        EXPECT_EQ(r.takeOffManualCheck, c.marker) << c.runway;
    }
}

TEST(ObservationsFind, LandingGateOfTheLandingRunway)
{
    struct Case {
        const char* runway;
        std::vector<std::optional<double>> gates; // runway numbers of keys 10, 11
        const char* answer;
        bool marker;
    };
    const Case cases[] = {
        {"09", {9, 27}, "Yes", false},
        {"09", {27, 9}, "Yes", false},
        {"09", {27}, "Yes", true},           // only the other runway: left to the judge
        {"09", {std::nullopt}, "Yes", true},
        {"18", {9, 27}, "Yes", false},       // neither: nothing
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.options.optLG = true;
        in.competitor.landingRW = c.runway;
        in.competitor.lgLimitSecond = TakeOff + 3600;
        in.route = eastRoute(1);
        int key = 10;
        for (const auto& rw : c.gates) {
            CheckRoutePoint g = equatorPoint(key++, "LG", 22 * NM, 0, rw);
            g.mapLegDist = 1000;
            in.route.push_back(g);
        }
        in.sheet[8] = "Yes";
        EquatorFlight f(-NM, 0, TakeOff);
        f.flyTo(25 * NM, 0, 780);
        in.track = f.rows();
        const FlightCheckResult r = ObservationsFind(in);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.sheet[8], c.answer) << c.runway;
        EXPECT_EQ(r.landingManualCheck, c.marker) << c.runway;
    }

    // Crossed after the limit.
    FlightCheckInput in = baseInput();
    in.options.optLG = true;
    in.competitor.lgLimitSecond = TakeOff + 600;
    in.route = eastRoute(1);
    CheckRoutePoint g = equatorPoint(10, "LG", 22 * NM, 0, 9);
    g.mapLegDist = 1000;
    in.route.push_back(g);
    EquatorFlight f(-NM, 0, TakeOff);
    f.flyTo(25 * NM, 0, 780);
    in.track = f.rows();
    EXPECT_EQ(ObservationsFind(in).sheet[8], "No");
}

// Mended: the altitude checks no longer hang on TP1's maximum, on one track
// row or on the maximum-altitude option.
TEST(ObservationsFind, AltitudeChecksByLeg)
{
    // Minimum altitude along the legs with the maximum-altitude option off,
    // the first row without altitude.
    FlightCheckInput in = baseInput();
    in.route = eastRoute(2);
    in.options.optAlt = true;
    EquatorFlight f(-NM, 0, TakeOff, 1000);
    f.flyTo(3 * NM, 0, 120);
    const int32_t low = f.lastRow() + 1;
    f.altitude(300).flyTo(4 * NM, 0, 30);
    f.altitude(1000).flyTo(35 * NM, 0, 950);
    f.setAltitude(1, NoAltitude);
    in.track = f.rows();
    FlightCheckResult r = ObservationsFind(in);
    EXPECT_EQ(r.sheet[3], "1");
    EXPECT_EQ(r.sheet[4], "Min alt on leg 1 (" + timeOf(f, low) + ")");
    EXPECT_TRUE(r.messages.empty());

    // Maximum altitude on leg 2 although TP1 has none; the leg to FP keeps
    // the last turning point's maximum.
    in = baseInput();
    in.route = eastRoute(2);
    in.route[1].maxAlt = 0;
    in.route[2].maxAlt = 1500;
    in.options.optMaxAlt = true;
    EquatorFlight g(-NM, 0, TakeOff, 1000);
    g.flyTo(5 * NM, 0, 180);                               // leg 1: 2000 ft is no limit there
    g.altitude(2000).flyTo(6 * NM, 0, 30);
    g.altitude(1000).flyTo(15 * NM, 0, 270);               // leg 2
    const int32_t high2 = g.lastRow() + 1;
    g.altitude(2000).flyTo(16 * NM, 0, 30);
    g.altitude(1000).flyTo(25 * NM, 0, 270);               // leg 3, to FP
    const int32_t high3 = g.lastRow() + 1;
    g.altitude(2000).flyTo(26 * NM, 0, 30);
    g.altitude(1000).flyTo(35 * NM, 0, 270);
    in.track = g.rows();
    r = ObservationsFind(in);
    EXPECT_EQ(r.sheet[3], "2");
    EXPECT_EQ(r.sheet[4], "Max alt on leg 2 (" + timeOf(g, high2) + ")\r\nMax alt on leg 3 (" + timeOf(g, high3) + ")");
    EXPECT_TRUE(r.messages.empty());

    // Schema before 2.7.5: no maximum-altitude check.
    in.settings.dbVersion = "2.7.0";
    EXPECT_EQ(ObservationsFind(in).sheet[3], "0");
}

TEST(ObservationsFind, NoAltitudeData)
{
    FlightCheckInput in = baseInput();
    in.route = eastRoute(1);
    in.options.optAlt = true;
    EquatorFlight f(-NM, 0, TakeOff, NoAltitude);
    f.flyTo(25 * NM, 0, 780);
    in.track = f.rows();
    FlightCheckResult r = ObservationsFind(in);
    EXPECT_TRUE(r.noAltitude);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Altitude data missing");
    EXPECT_EQ(r.messages[0].text, "No altitude data. Altitude check is not possible.\r\nCheck setting in the logger.");
    EXPECT_EQ(r.sheet[3], "0");

    // A route without altitude checks does not ask for them.
    in.options.optAlt = false;
    r = ObservationsFind(in);
    EXPECT_FALSE(r.noAltitude);
    EXPECT_TRUE(r.messages.empty());
}

// Mended: a run whose track position lies past the last row, or an empty
// track, reads no row that does not exist. A start gate search that runs
// out leaves the points to their own passages: every point flown is found.
TEST(ObservationsFind, PastTheLastRowAndEmptyTrack)
{
    FlightCheckInput in = baseInput();
    in.options.optSG = true;
    in.options.optAlt = true;
    in.route = {equatorPoint(0, "SG", -5000, 0, 9)};
    for (const auto& p : eastRoute(1))
        in.route.push_back(p);
    EquatorFlight f(-3000, 0, TakeOff);
    f.flyTo(25 * NM, 0, 780); // starts beyond the gate line: the gate search runs out
    in.track = f.rows();
    FlightCheckResult r = ObservationsFind(in);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.sheet[0], "No");
    EXPECT_TRUE(r.messages.empty());

    in.track.clear();
    r = ObservationsFind(in);
    EXPECT_FALSE(r.failed);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0].title, "Other Observations");
    EXPECT_EQ(r.messages[1].title, "Altitude data missing");
}

TEST(ObservationsFind, NoteLengthAndRunErrors)
{
    FlightCheckInput in = baseInput();
    in.route = eastRoute(1);
    in.sheet[4] = QString(61, 'a');
    in.sheet[6] = QString(70, 'b');
    EquatorFlight f(-NM, 0, TakeOff);
    f.flyTo(25 * NM, 0, 780);
    in.track = f.rows();
    EXPECT_EQ(ObservationsFind(in).longNote, 6);
    in.sheet[6] = QString(60, 'b');
    EXPECT_EQ(ObservationsFind(in).longNote, 4);

    const NoteLengthQuestion q = notesLengthQuestion(60);
    EXPECT_EQ(q.title, "More than 60 characters");
    EXPECT_EQ(q.text, "At least one of the descriptions has more than 60 characters.\r\n"
                      "Edit the description or only the first 60 characters will be saved.\r\n"
                      "Original text will be copied to clipboard.\r\nDo you want to edit the description?");

    // A turning point without its course: the run's own box, no closing.
    in.route[1].legTT.reset();
    const FlightCheckResult r = ObservationsFind(in);
    EXPECT_TRUE(r.failed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "frmOtherObservations/ObservationsFind");
    EXPECT_EQ(r.messages[0].number, 94);
    EXPECT_EQ(r.longNote, -1);

    EXPECT_EQ(yesNoShade("Yes"), YesNoShade::Yes);
    EXPECT_EQ(yesNoShade("No"), YesNoShade::No);
    EXPECT_EQ(yesNoShade("no"), YesNoShade::None);
}
