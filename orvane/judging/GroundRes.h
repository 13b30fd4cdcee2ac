#pragma once
// What the flight-planning entry window reads and writes, without the window:
// the tests and competitors of its tree, a test's leg count, the stored
// answers of a competitor and their save and delete, each one transaction.
//
//   for (const PlanningTest& t : readPlanningTests(db)) ... readPlanningCompetitors(db, t.navTestNr) ...
//   int legs = plannedLegs(db, navTestNr);
//   GroundResUpdate(db, navTestNr, compNr, answers, optLeaveRoom, optFlightPlan);
//   GroundResDelete(db, navTestNr, compNr);

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class Database;

struct PlanningTest {
    int16_t navTestNr = 0;
    QString routeName;
    double date = 0; // Automation date
};

// The navigation tests whose route has a distance above 0, by date, then
// route, then test number.
std::vector<PlanningTest> readPlanningTests(Database& db);

struct PlanningCompetitor {
    int16_t compNr = 0;
    QString surname;
    QString firstName;
};

// The start list of a test, by start number, surname, first name and number.
std::vector<PlanningCompetitor> readPlanningCompetitors(Database& db, int navTestNr);

// The points of the test's route with 0 < WpSortKey < 10 (start point, turning
// points, finish point); the legs are one fewer.
int routePointCount(Database& db, int navTestNr);
// The legs of the test's route a planning answer answers, 1 to n: every
// writer of GroundRes.LegNr (the planning window, the route changes, a copy
// from another file) counts them here.
int plannedLegs(Database& db, int navTestNr);
// The refusal of a planning answer to a leg that is not one of the route's
// `legs` legs: "Leg 4 is no leg of the test's route, which has 3 legs (1 to
// 3)."
std::optional<QString> plannedLegRefusal(int leg, int legs);

// The competitor's GroundRes rows in the test.
int groundResCount(Database& db, int navTestNr, int compNr);

// One stored answer row, as stored (heading and time may be Null in a row
// this program did not write).
struct GroundResRow {
    int legNr = 0;    // the leg the row answers (1 to n)
    QVariant heading; // CalcLegTH, degrees
    QVariant time;    // CalcTimeOnLeg, a time of day as an Automation date
    int optLeaveRoom = 0;
    int optFlightPlan = 0;
};

// The competitor's rows in LegNr order, each with its leg: a leg without a
// row has no answer (the rows never stand for legs by their order).
std::vector<GroundResRow> readGroundRes(Database& db, int navTestNr, int compNr);

struct GroundResAnswer {
    double heading = 0; // degrees
    double time = 0;    // time on the leg as a fraction of a day
};

// Replaces the competitor's rows of the test by one row per answer (LegNr 1
// to n), every row with the same two yes/no answers (0 Yes, 1 No); in one
// transaction, so a refusal leaves the stored rows as they were. More
// answers than the route has legs are refused (plannedLegRefusal).
void GroundResUpdate(Database& db, int navTestNr, int compNr, const std::vector<GroundResAnswer>& answers,
                     int optLeaveRoom, int optFlightPlan);

// Deletes every row of the competitor in the test, in one transaction.
void GroundResDelete(Database& db, int navTestNr, int compNr);

// A time on a leg typed into its box (hours fixed at "00", the focus on the
// minutes): the digits for the minute and second places, from the digits
// typed since the box got the focus. Up to four digits are minutes and
// seconds; with a fifth and sixth the user typed the hours too, which must
// be "00" ("000417" gives "0417"). Empty when a digit has no place: more
// than six, or hours other than "00".
std::optional<QString> planningTimePlaces(const QString& typedDigits);

// What is wrong with a time box's text ("00:64:16"), for the line under the
// refusal: "The minutes (64) are above 59.", the same for seconds, or "The
// time is not complete." for a place not typed. Empty when it is a time.
QString planningTimeFault(const QString& shown);

// The refusal of a planned heading outside 0 to 360 degrees (not a number
// included), naming its leg (from 1): the window's Update and a copy from
// another file check it.
std::optional<QString> plannedHeadingRefusal(int leg, double heading);
// The rule of a late flag of the planning (OptFlightPlan, OptLeaveRoom,
// named by `what`): 0 or 1, as the window's option buttons store it.
// GroundResUpdate and a copy from another file check it.
std::optional<QString> lateFlagRefusal(const QString& what, double value);
// The refusal of a stored time on a leg that is no time of day (below 0 or
// a day and more), naming its leg.
std::optional<QString> plannedTimeRefusal(int leg, double oleTime);

} // namespace orvane
