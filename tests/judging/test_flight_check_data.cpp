// Reading the flight check's values from a competition, and the acceptance
// flight checked from the database as the other observations window checks it.
#include "support/LocaleText.h"
#include "judging/FlightCheckData.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"
#include <QSettings>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

// Fills a competition database through the fixture, reads it back with loadCheckRoute,
// loadCheckFlight and readCheckSettings, and compares the results with what was stored. The route
// is read first in the acceptance test because its landing-gate option is an argument of the
// flight read. That test then joins the three results in flightCheckInput and runs
// ObservationsFind, so a value read into the wrong place can also show in the verdict. The
// remaining tests take the reads one at a time, with absent rows, NULLs, older schema versions and
// unreadable settings. Global flags and QSettings outlive a test, so a changed one has to be put
// back.
TEST(FlightCheckData, AcceptanceFlightFromTheCompetition)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    writeAcceptanceFlight(fx);

    const CheckRouteData route = loadCheckRoute(fx.db(), 1);
    EXPECT_EQ(route.routeNr, 1);
    ASSERT_EQ(route.points.size(), 3u);
    EXPECT_EQ(route.points[1].name, "TP1");
    // Longitudes count west as positive, so -0.5 is half a degree east.
    EXPECT_EQ(route.points[1].longitude, -0.5);
    // No leg leads to the first point, so its track is empty rather than 0, which would read as a
    // course due north.
    EXPECT_FALSE(route.points[0].legTT.has_value());
    EXPECT_EQ(route.points[1].legTT.value_or(0), 90);
    EXPECT_EQ(route.points[2].altitude, 500);
    EXPECT_TRUE(route.options.optAlt);
    EXPECT_TRUE(route.options.optWpOnly);
    EXPECT_FALSE(route.options.optMaxAlt);
    EXPECT_FALSE(route.options.optSG);

    const CheckFlightData flight = loadCheckFlight(fx.db(), 1, 1, route.options.optLG, gintPenalty);
    EXPECT_EQ(flight.competitor.name, "Berg Anna");
    EXPECT_EQ(flight.competitor.startRW, "09");
    EXPECT_EQ(flight.competitor.landingRW, "09");
    EXPECT_EQ(flight.competitor.toSecond, 36000);
    // The fallback of -1 makes a missing allowance fail the comparison instead of throwing.
    EXPECT_EQ(flight.competitor.takeOffAllowance.value_or(-1), 60);
    const AcceptanceFlight a = acceptanceFlight();
    // Stops the test on a short track, before row 947 is indexed.
    ASSERT_EQ(flight.track.size(), a.flight.rows().size());
    EXPECT_EQ(flight.track[947].altitude, 350);
    EXPECT_EQ(flight.track[0].time, a.flight.rows()[0].time);

    const CheckSettings settings = readCheckSettings(fx.db());
    EXPECT_EQ(settings.notesSize, 60);
    EXPECT_EQ(settings.circling, 1);
    EXPECT_EQ(settings.altFt, 100);
    EXPECT_EQ(settings.dbVersion, gstrDbVersion);

    const FlightCheckResult r = ObservationsFind(flightCheckInput(route, flight, settings, addModeSheet()));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.sheet[3], "1");
    EXPECT_EQ(r.sheet[4], "Below min altitude in TP1");
    EXPECT_EQ(r.sheet[5], "1");
    // The decimal sign of the distance follows the locale, so the expected text is built with it;
    // the clock time does not vary.
    EXPECT_EQ(r.sheet[6], "Leg 1, " + orvane::testsupport::localDecimal("20.0") + " Nm (10:10:31)");
}

TEST(FlightCheckData, StartListRowAndTrack)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    writeAcceptanceFlight(fx);
    fx.addCompetitor(2, "Bo", "Lund");
    fx.addStartListEntry(1, 2, 2, QTime(11, 30, 15), QTime(23, 50));
    // Runways are stored as plain numbers and read back as two-digit text: 4 becomes "04".
    fx.db().execute("UPDATE \"Order\" SET StartRw = 27, LandingRw = 4 WHERE CompNr = 2");
    fx.db().execute("UPDATE NavTest SET TimeToLG = 20 WHERE NavTestNr = 1");
    fx.addTrackPoint(1, 2, QDateTime(QDate(2023, 6, 10), QTime(11, 31), Qt::UTC), 0.01, 0.02, 0);

    // The landing-gate limit only when the route has a landing gate; after
    // midnight it runs past 86400 seconds.
    CheckFlightData f = loadCheckFlight(fx.db(), 1, 2, false, gintPenalty);
    EXPECT_EQ(f.competitor.startRW, "27");
    EXPECT_EQ(f.competitor.landingRW, "04");
    EXPECT_EQ(f.competitor.toSecond, 11 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(f.competitor.lgLimitSecond, 0);
    ASSERT_EQ(f.track.size(), 1u);
    EXPECT_EQ(f.track[0].altitude, NoAltitude); // altitude 0 is no altitude
    f = loadCheckFlight(fx.db(), 1, 2, true, gintPenalty);
    // 23:50 is 85800 s and the 20 minutes add 1200, giving 87000 with no wrap to the next day.
    EXPECT_EQ(f.competitor.lgLimitSecond, 23 * 3600 + 50 * 60 + 20 * 60);

    // A class the allowances do not hold: no allowance (the start-gate check fails with 9).
    PenaltyTable none;
    EXPECT_FALSE(loadCheckFlight(fx.db(), 1, 2, false, none).competitor.takeOffAllowance.has_value());

    // Not in the start list; no take-off time.
    fx.addCompetitor(3, "Cy", "Ek");
    EXPECT_THROW(loadCheckFlight(fx.db(), 1, 3, false, gintPenalty), Error);
    fx.addStartListEntry(1, 3, 3, QTime());
    // Sets the column to NULL outright, so the case does not depend on how the fixture stores an
    // invalid QTime.
    fx.db().execute("UPDATE \"Order\" SET ToTime = NULL WHERE CompNr = 3");
    try {
        loadCheckFlight(fx.db(), 1, 3, false, gintPenalty);
        // Reached only when nothing was thrown; the try block is there so that the error number
        // can be compared, which EXPECT_THROW cannot do.
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
}

TEST(FlightCheckData, RouteOfEachTestAndOlderSchemas)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    writeAcceptanceFlight(fx);
    fx.db().execute("UPDATE Route SET OptMaxAlt = -1, OptSG = -1 WHERE RouteNr = 1");
    // The WHERE clause names no route, so this has to run before route 2 is added or its second
    // point would change too.
    fx.db().execute("UPDATE Waypoint SET MaxAlt = 1500 WHERE WpSortKey = 2");
    fx.insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 31}, {"Point", "A1"}, {"Latitude", 0.0}, {"Longitude", -1.1},
                            {"MapTT", 90.0}, {"Runway", 9}, {"Gate", QVariant()}, {"Altitude", 300}});
    fx.addRoute(2);
    fx.addNavTest(2, 2);

    // Each test reads its own route.
    const CheckRouteData one = loadCheckRoute(fx.db(), 1, "2.7.6");
    const CheckRouteData two = loadCheckRoute(fx.db(), 2, "2.7.6");
    EXPECT_EQ(two.routeNr, 2);
    EXPECT_EQ(two.points.size(), 5u);
    EXPECT_NE(one.points.size(), two.points.size());
    EXPECT_TRUE(one.options.optSG);
    EXPECT_TRUE(one.options.optMaxAlt);
    EXPECT_EQ(one.points[1].maxAlt, 1500);
    ASSERT_EQ(one.depArr.size(), 1u);
    EXPECT_EQ(one.depArr[0].sortKey, 31);
    EXPECT_FALSE(one.depArr[0].gate.has_value());
    EXPECT_EQ(one.depArr[0].altitude, 300);

    // Before 2.7.5: no waypoint-only or maximum-altitude option, no maximum.
    const CheckRouteData old = loadCheckRoute(fx.db(), 1, "2.7.0");
    EXPECT_FALSE(old.options.optWpOnly);
    EXPECT_FALSE(old.options.optMaxAlt);
    EXPECT_TRUE(old.options.optAlt);
    EXPECT_EQ(old.points[1].maxAlt, 0);
    const CheckRouteData older = loadCheckRoute(fx.db(), 1, "2.6.0");
    EXPECT_FALSE(older.options.optAlt);
    EXPECT_EQ(older.points[1].altitude, 0);
    EXPECT_TRUE(older.depArr.empty());

    // A test whose route has no points.
    fx.addRouteRow(3, "Empty");
    fx.addNavTest(3, 3);
    try {
        loadCheckRoute(fx.db(), 3);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST(FlightCheckData, Settings)
{
    testsupport::CompetitionFixture fx;
    QSettings settings;
    settings.setValue("Properties/Circling", "0");
    settings.setValue("Properties/AltFt", "150");
    settings.setValue("Properties/AltSec", "3");
    settings.setValue("Properties/TimeNewPen", 90);
    // Departure points are switched by this global, not by a key under Properties.
    gbolDepPoints = true;
    CheckSettings s = readCheckSettings(fx.db());
    EXPECT_EQ(s.circling, 0);
    EXPECT_EQ(s.altFt, 150);
    EXPECT_EQ(s.altSec, 3);
    EXPECT_EQ(s.timeNewPen, 90);
    EXPECT_TRUE(s.depPoints);
    gbolDepPoints = false;
    // Text that is no number must raise an error, not fall back to a default.
    settings.setValue("Properties/AltFt", "abc");
    try {
        readCheckSettings(fx.db());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // Removes the whole group, since stored settings would otherwise reach later tests; the
    // acceptance test expects an AltFt of 100 without setting it.
    settings.remove("Properties");
}
