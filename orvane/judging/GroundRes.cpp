/*
 * Backs the entry of flight-planning answers: it lists tests and their start lists, derives a
 * route's leg count from its points, and reads, replaces or deletes a competitor's stored rows.
 * routePointCount feeds plannedLegs, whose result GroundResUpdate hands to plannedLegRefusal
 * before it touches a row. The refusal functions return a sentence or nothing and leave the
 * throwing to their caller. The functions for the time box work on text alone and need no
 * database.
 */
#include "judging/GroundRes.h"

#include "database/Database.h"
#include "database/NavTestOrder.h"

#include <QStringList>

#include <algorithm>

namespace orvane {

std::vector<PlanningTest> readPlanningTests(Database& db)
{
    Statement st(db, QStringLiteral("SELECT NavTest.NavTestNr, Route.RouteName, NavTest.Date "
                                    "FROM NavTest INNER JOIN Route ON NavTest.RouteNr = Route.RouteNr "
                                    "WHERE Route.RouteDist > 0")
                         + NavTestListOrder);
    std::vector<PlanningTest> tests;
    while (st.step())
        tests.push_back({int16_t(st.columnInt64(0)), st.value(1).toString(), st.value(2).toDouble()});
    return tests;
}

std::vector<PlanningCompetitor> readPlanningCompetitors(Database& db, int navTestNr)
{
    // The inner join drops a start-list row whose CompNr has no Competitor row. Order is an SQL
    // keyword, so the table name has to stay in quotes.
    Statement st(db, QStringLiteral("SELECT Competitor.CompNr, Competitor.Surname, Competitor.FirstName "
                                    "FROM \"Order\" INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                    "WHERE \"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr, Competitor.Surname, "
                                    "Competitor.FirstName, Competitor.CompNr"));
    st.bind({navTestNr});
    std::vector<PlanningCompetitor> list;
    while (st.step())
        list.push_back({int16_t(st.columnInt64(0)), st.value(1).toString(), st.value(2).toString()});
    return list;
}

int routePointCount(Database& db, int navTestNr)
{
    // Both bounds are exclusive, so points with sort key 0 or 10 and above do not count. An
    // unknown test joins to nothing and gives 0.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Waypoint INNER JOIN NavTest ON Waypoint.RouteNr = NavTest.RouteNr "
                                    "WHERE NavTest.NavTestNr = ? AND Waypoint.WpSortKey > 0 AND Waypoint.WpSortKey < 10"),
                     {navTestNr})
        .toInt();
}

// Five points make four legs; a route without points would give -1, which the max turns into 0.
int plannedLegs(Database& db, int navTestNr) { return std::max(0, routePointCount(db, navTestNr) - 1); }

std::optional<QString> plannedLegRefusal(int leg, int legs)
{
    if (leg >= 1 && leg <= legs)
        return std::nullopt;
    if (legs <= 0)
        return QStringLiteral("Leg %1 is no leg of the test's route, which has no legs.").arg(leg);
    if (legs == 1)
        return QStringLiteral("Leg %1 is no leg of the test's route, which has 1 leg.").arg(leg);
    return QStringLiteral("Leg %1 is no leg of the test's route, which has %2 legs (1 to %2).").arg(leg).arg(legs);
}

int groundResCount(Database& db, int navTestNr, int compNr)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = ? AND CompNr = ?"),
                     {navTestNr, compNr})
        .toInt();
}

std::vector<GroundResRow> readGroundRes(Database& db, int navTestNr, int compNr)
{
    Statement st(db, QStringLiteral("SELECT LegNr, CalcLegTH, CalcTimeOnLeg, OptLeaveRoom, OptFlightPlan FROM GroundRes "
                                    "WHERE NavTestNr = ? AND CompNr = ? ORDER BY LegNr"));
    st.bind({navTestNr, compNr});
    std::vector<GroundResRow> rows;
    // Heading and time stay QVariant so that a Null remains distinct from a real 0. The two flags
    // go through toInt, which turns a Null into 0.
    while (st.step())
        rows.push_back({int(st.columnInt64(0)), st.value(1), st.value(2), st.value(3).toInt(), st.value(4).toInt()});
    return rows;
}

void GroundResUpdate(Database& db, int navTestNr, int compNr, const std::vector<GroundResAnswer>& answers,
                     int optLeaveRoom, int optFlightPlan)
{
    // Only the first pair spells out its type; the braces of the second rely on it. The checks run
    // before the transaction, so a bad flag never reaches the delete.
    for (const auto& [what, value] : {std::pair<QString, int>{QStringLiteral("OptLeaveRoom"), optLeaveRoom},
                                      {QStringLiteral("OptFlightPlan"), optFlightPlan}})
        if (const auto refusal = lateFlagRefusal(what, value))
            throw Error(err::DatabaseError, *refusal, ErrorKind::OtherConstraint);
    // Answers are numbered from 1 without gaps, so their count is also the highest leg, and
    // testing that one covers them all: five answers on a route with four legs are refused as leg
    // 5. An empty list skips the test, since leg 0 would be refused, and then just clears the
    // stored rows.
    if (!answers.empty())
        if (const auto refusal = plannedLegRefusal(int(answers.size()), plannedLegs(db, navTestNr)))
            throw Error(err::DatabaseError, *refusal, ErrorKind::OtherConstraint);
    db.transaction([&] {
        // Deleting first also removes rows of higher legs when the new list is shorter than the
        // stored one.
        db.execute(QStringLiteral("DELETE FROM GroundRes WHERE NavTestNr = ? AND CompNr = ?"), {navTestNr, compNr});
        Statement insert(db, QStringLiteral("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, "
                                            "CalcTimeOnLeg, OptLeaveRoom, OptFlightPlan) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        int legNr = 0;
        // The position in answers decides the leg: the first element is stored as LegNr 1.
        for (const GroundResAnswer& a : answers)
            insert.execute({navTestNr, compNr, ++legNr, a.heading, a.time, optLeaveRoom, optFlightPlan});
    });
}

void GroundResDelete(Database& db, int navTestNr, int compNr)
{
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM GroundRes WHERE NavTestNr = ? AND CompNr = ?"), {navTestNr, compNr});
    });
}

std::optional<QString> planningTimePlaces(const QString& typedDigits)
{
    if (typedDigits.size() <= 4)
        return typedDigits;
    // Five digits pass too: "00041" gives "041", while "010417" has hours other than "00" and
    // gives nothing.
    if (typedDigits.size() <= 6 && typedDigits.startsWith(QLatin1String("00")))
        return typedDigits.mid(2);
    return std::nullopt;
}

std::optional<QString> plannedHeadingRefusal(int leg, double heading)
{
    // Written as the accepted range because a NaN fails both comparisons and so falls through to
    // the refusal. 0 and 360 are both accepted.
    if (heading >= 0.0 && heading <= 360.0)
        return std::nullopt;
    return QStringLiteral("Enter Trough Heading on leg %1 between 0").arg(leg) + QChar(176) + QStringLiteral(" and 360")
           + QChar(176) + QStringLiteral(" deg!");
}

std::optional<QString> lateFlagRefusal(const QString& what, double value)
{
    if (value == 0.0 || value == 1.0)
        return std::nullopt;
    return QStringLiteral("The late flag %1 is %2: it is 0 or 1, as the planning window stores it.")
        .arg(what, QString::number(value, 'g', 10));
}

std::optional<QString> plannedTimeRefusal(int leg, double oleTime)
{
    // The value is a fraction of a day: 4 min 17 s is 257 / 86400, about 0.00297. Exactly 1.0 is
    // already a full day and is refused, as is a NaN.
    if (oleTime >= 0.0 && oleTime < 1.0)
        return std::nullopt;
    return QStringLiteral("Enter time on leg ") + QString::number(leg) + QStringLiteral(", 'tt:mm:ss' !");
}

QString planningTimeFault(const QString& shown)
{
    const QStringList parts = shown.split(QLatin1Char(':'));
    // Accepts exactly two ASCII digits, so a blank or placeholder left in the box fails here and
    // the toInt calls below always get a number.
    const auto whole = [](const QString& t) {
        return t.size() == 2 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')
            && t.at(1) >= QLatin1Char('0') && t.at(1) <= QLatin1Char('9');
    };
    if (parts.size() != 3 || !whole(parts[0]) || !whole(parts[1]) || !whole(parts[2]))
        return QStringLiteral("The time is not complete.");
    if (parts[1].toInt() > 59)
        return QStringLiteral("The minutes (%1) are above 59.").arg(parts[1]);
    if (parts[2].toInt() > 59)
        return QStringLiteral("The seconds (%1) are above 59.").arg(parts[2]);
    return QString();
}

} // namespace orvane
