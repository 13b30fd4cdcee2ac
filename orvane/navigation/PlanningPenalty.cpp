/*
 * Scores the flight planning of one competitor in one test. PlanningPenaltyOf reads the answers,
 * takes the route's legs from planningLegs, pairs the two by leg number, has each pair scored by
 * CalcPlanningLeg and sums them with CountPlanningPen once every leg has a result. The connection,
 * the penalty table and the gbolOldDb and gbolSM2024 switches are globals, so they must be set
 * before a call. PlanningGaps stands apart: a result list feeds it the crews with unanswered legs
 * and gets one message for all of them.
 */
#include "navigation/PlanningPenalty.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"
#include "database/AppInfo.h"
#include <QSet>
#include <QStringList>

namespace orvane {

PlanningAllowances planningAllowancesOf(int16_t handiClass)
{
    PlanningAllowances a;
    a.headingLimit = gintPenalty.at(0, handiClass);
    a.perDegree = gintPenalty.at(1, handiClass);
    a.timeLimit = gintPenalty.at(2, handiClass);
    a.perSecond = gintPenalty.at(3, handiClass);
    a.maxCalc = gintPenalty.at(4, handiClass);
    a.lateFlightPlan = gintPenalty.at(5, handiClass);
    // The table index jumps from 5 to 7, so the field order of PlanningAllowances is not the
    // table's numbering.
    a.lateLeaveRoom = gintPenalty.at(7, handiClass);
    return a;
}

int16_t PenErrTH(double headingError, int16_t handiClass, Diagnostics* diag)
{
    try {
        // The extra number in the call picks the overload that takes a limit and a rate, so this
        // does not call itself. The try also covers an Error raised while the table is read, which
        // happens before the inner procedure starts.
        return PenErrTH(headingError, gintPenalty.at(0, handiClass), gintPenalty.at(1, handiClass), diag);
    } catch (const Error& e) {
        addDiagnostic(diag, errorDiagnostic(QStringLiteral("Error on PenErrTH"), e, false));
        return 0;
    }
}

std::optional<double> PenErrCalcTime(const QVariant& timeError, int16_t handiClass, Diagnostics* diag)
{
    try {
        return PenErrCalcTime(timeError, gintPenalty.at(2, handiClass), gintPenalty.at(3, handiClass), diag);
    } catch (const Error& e) {
        // Empty, not 0 as for the heading, so the caller can tell a failure from a time without
        // penalty.
        addDiagnostic(diag, errorDiagnostic(QStringLiteral("Error on PenErrCalcTime"), e, false));
        return std::nullopt;
    }
}

namespace {

// Reads a column that must hold a value. QVariant would turn Null into 0 and the leg would be
// scored on it; the error thrown here ends in the catch of PlanningPenaltyOf instead, as a logged
// box.
double required(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        throw Error(err::InvalidUseOfNull);
    return v.toDouble();
}

} // namespace

bool planningLegs(int16_t navTestNr, const PlanningOptions& options, std::vector<PlanningLegInput>& out,
                  Diagnostics* diag)
{
    if (options.legsFromLegTable) {
        int16_t count = 0;
        // Kept apart from `diag` so that boxes raised along the way are passed on only when no
        // table comes back.
        Diagnostics inner;
        auto table = CollectRouteTempData(navTestNr, 0.0f, count, &inner);
        // Its own boxes (a missing map leg, its run-time error) are the answer.
        if (!table) {
            for (const auto& d : inner)
                addDiagnostic(diag, d);
            return false;
        }
        // Only WP rows with a Leg of 1 or more are taken. Their order matters: PlanningPenaltyOf
        // treats position k - 1 of `out` as leg k.
        for (table->MoveFirst(); !table->isEOF(); table->MoveNext())
            if (table->text(QStringLiteral("CpType")) == QLatin1String("WP") && table->value(QStringLiteral("Leg")).toInt() >= 1)
                out.push_back({table->value(QStringLiteral("LegDist")).toDouble(), table->value(QStringLiteral("LegTC")).toDouble()});
        return true;
    }
    // The rows come sorted, so the point with sort key 2 gives leg 1, key 3 leg 2 and so on. For
    // an old database OptLegDist is left out of the query, and legsFromMap below is given an empty
    // value in its place.
    Recordset legs(gcnnDatabase,
                   QStringLiteral("SELECT Route.MapScale, %1Waypoint.WpSortKey, Waypoint.LegDist, "
                                  "Waypoint.LegTT, Waypoint.MapLegDist, Waypoint.MapTT "
                                  "FROM (NavTest INNER JOIN Route ON NavTest.RouteNr = Route.RouteNr) "
                                  "INNER JOIN Waypoint ON Route.RouteNr = Waypoint.RouteNr "
                                  "WHERE NavTest.NavTestNr = ? AND Waypoint.WpSortKey > 1 "
                                  "AND Waypoint.WpSortKey < 10 ORDER BY Waypoint.WpSortKey")
                       .arg(gbolOldDb ? QString() : QStringLiteral("Route.OptLegDist, ")),
                   {int(navTestNr)});
    legs.MoveFirst();
    // Decided once from the first row, because OptLegDist belongs to the route and is the same on
    // each of its rows. The isEOF test comes first so that no column is read when the route has no
    // legs.
    const bool fromMap = !legs.isEOF() && !gbolSM2024
        && legsFromMap(gbolOldDb ? QVariant() : legs.value(QStringLiteral("OptLegDist")));
    for (; !legs.isEOF(); legs.MoveNext()) {
        if (!fromMap) {
            out.push_back({required(legs.value(QStringLiteral("LegDist"))), required(legs.value(QStringLiteral("LegTT")))});
            continue;
        }
        // A missing map distance is something the user can put right, so it gets its own message,
        // while the other missing values raise an error through required(). Legs pushed before
        // this point stay in `out`, which is therefore of use only when the result is true.
        const QVariant mm = legs.value(QStringLiteral("MapLegDist"));
        if (!mm.isValid() || mm.isNull()) {
            Diagnostic d;
            d.title = appTitle();
            d.icon = MsgIcon::Exclamation;
            d.text = QStringLiteral("Route distance is calculated based on measurment in the map.\n"
                                    "Legdistance measured in the map must be set in form Waypoints!");
            addDiagnostic(diag, d);
            return false;
        }
        double dist = mmToNm(mm.toDouble(), required(legs.value(QStringLiteral("MapScale"))));
        if (options.roundMapDistance)
            dist = roundHalfEven(dist, 6);
        out.push_back({dist, required(legs.value(QStringLiteral("MapTT")))});
    }
    return true;
}

bool onPlanningStartList(Database& db, int navTestNr, int compNr)
{
    // Order is a reserved word in SQL, so the table name has to stand in double quotes.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = ? AND CompNr = ?"),
                     {navTestNr, compNr})
               .toInt()
        != 0;
}

// Gathers the leg numbers that occur, then looks for each number from 1 to legCount among them.
// Rows for legs 1, 2 and 4 on a route of four legs give {3}; repeated rows and numbers beyond the
// route change nothing.
QList<int> legsWithoutAnswer(Recordset& answers, int legCount)
{
    QSet<int> answered;
    for (answers.MoveFirst(); !answers.isEOF(); answers.MoveNext())
        answered.insert(answers.value(QStringLiteral("LegNr")).toInt());
    answers.MoveFirst();
    QList<int> lacking;
    for (int leg = 1; leg <= legCount; ++leg)
        if (!answered.contains(leg))
            lacking.append(leg);
    return lacking;
}

QString legNumbersText(const QList<int>& legs)
{
    QStringList numbers;
    for (int leg : legs)
        numbers.append(QString::number(leg));
    QString list = numbers.join(QStringLiteral(", "));
    // Rebuilds the text with "and" before the last number: 2, 3, 4 become "legs 2, 3 and 4", while
    // a single 2 stays "leg 2". An empty list would give "leg " with no number, so callers pass at
    // least one leg.
    if (numbers.size() > 1)
        list = QStringList(numbers.mid(0, numbers.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
            + numbers.last();
    return (numbers.size() > 1 ? QStringLiteral("legs ") : QStringLiteral("leg ")) + list;
}

QString planningLegsLackingText(int compNr, const QList<int>& legs)
{
    return QStringLiteral("Competitor %1 has no planning answer to %2 of the route: the crew's planning is not "
                          "evaluated until %3 entered in Flight Planning.")
        .arg(QString::number(compNr), legNumbersText(legs),
             legs.size() > 1 ? QStringLiteral("they are") : QStringLiteral("it is"));
}

// The first report of a crew in a test is kept and later ones are ignored, so a list may report
// the same crew on several rows. The same competitor in another test is an entry of its own.
// Because empty lists are turned away, each stored crew has at least one leg to name.
void PlanningGaps::add(int navTestNr, int compNr, const QList<int>& legs)
{
    if (legs.isEmpty())
        return;
    for (const Crew& c : m_crews)
        if (c.navTestNr == navTestNr && c.compNr == compNr)
            return;
    m_crews.push_back({navTestNr, compNr, legs});
}

QString PlanningGaps::text() const
{
    if (m_crews.empty())
        return QString();
    if (m_crews.size() == 1)
        return planningLegsLackingText(m_crews.front().compNr, m_crews.front().legs);
    // The test number is written only when the crews come from different tests. Comparing each
    // with the first is enough to find that out. Two crews then read "test 1, competitor 12: leg
    // 2; test 2, competitor 5: legs 3 and 4".
    bool severalTests = false;
    for (const Crew& c : m_crews)
        severalTests = severalTests || c.navTestNr != m_crews.front().navTestNr;
    QStringList lines;
    for (const Crew& c : m_crews)
        lines << (severalTests ? QStringLiteral("test %1, ").arg(c.navTestNr) : QString())
                     + QStringLiteral("competitor %1: %2").arg(QString::number(c.compNr), legNumbersText(c.legs));
    return QStringLiteral("%1 competitors have no planning answer to legs of the route; their planning is not "
                          "evaluated until the answers are entered in Flight Planning: ")
               .arg(m_crews.size())
        + lines.join(QStringLiteral("; ")) + QLatin1Char('.');
}

std::optional<Diagnostic> PlanningGaps::box() const
{
    if (m_crews.empty())
        return std::nullopt;
    // `logged` keeps its default of false: the box is a notice, and showDiagnostic writes nothing
    // to the error log for it.
    Diagnostic d;
    d.title = QStringLiteral("Missing Data");
    d.text = text();
    return d;
}

// An empty return means an error or a missing map distance, with the box in `diag`. A crew that
// cannot be evaluated still gives a result, with a flag or the list of unanswered legs set and
// `pen` empty, so callers must test `pen` before reading it.
std::optional<CompetitorPlanning> PlanningPenaltyOf(int16_t navTestNr, int16_t compNr, int16_t handiClass,
                                                    const PlanningOptions& options, Diagnostics* diag,
                                                    const QString& errorObject, const QString& errorProcedure)
{
    try {
        Recordset answers(gcnnDatabase,
                          QStringLiteral("SELECT LegNr, CalcLegTH, CalcTimeOnLeg, OptLeaveRoom, OptFlightPlan "
                                         "FROM GroundRes WHERE NavTestNr = ? AND CompNr = ? ORDER BY LegNr"),
                          {int(navTestNr), int(compNr)});
        CompetitorPlanning result;
        // Tested before the start list, so a competitor with neither answers nor a start row is
        // reported as noAnswers only.
        if (answers.RecordCount() == 0) {
            result.noAnswers = true;
            return result;
        }
        if (!onPlanningStartList(gcnnDatabase, navTestNr, compNr)) {
            result.notOnStartList = true;
            return result;
        }
        std::vector<PlanningLegInput> legs;
        if (!planningLegs(navTestNr, options, legs, diag))
            return std::nullopt;
        result.legCount = int(legs.size());
        Recordset test(gcnnDatabase,
                       QStringLiteral("SELECT CalcWindDir, CalcWindSpeed FROM NavTest WHERE NavTestNr = ?"),
                       {int(navTestNr)});
        const double tas = required(gcnnDatabase.scalar(
            QStringLiteral("SELECT TAS FROM Competitor WHERE CompNr = ?"), {int(compNr)}));
        // Dividing doubles by 0 throws nothing in C++, so the error is thrown by hand to reach the
        // catch below and its box. Without strictAnswers the 0 goes on to CalcPlanningLeg.
        if (options.strictAnswers && tas == 0)
            throw Error(err::DivisionByZero);
        // Every answer stands on its own leg (LegNr); a leg without one (a
        // route changed after the answers were given: the change named
        // them) is never answered by the next row.
        result.legsWithoutAnswer = legsWithoutAnswer(answers, int(legs.size()));
        // `legs` is still empty at this point although legCount is set, so a caller must not index
        // `legs` by legCount.
        if (options.strictAnswers && !result.legsWithoutAnswer.isEmpty())
            return result;
        const PlanningAllowances legAllowances = planningAllowancesOf(handiClass);
        // Only the cap and the two late penalties change class. With capAtClassZero and class 2,
        // the limits and rates of the legs come from class 2, while indexes 4, 5 and 7 come from
        // class 0.
        const PlanningAllowances capAllowances = options.capAtClassZero ? planningAllowancesOf(0) : legAllowances;

        result.legs.resize(legs.size());
        // Stays true only if every leg has an answer row and each scored row gave a result. That
        // is what allows the entries to be dereferenced further down without a test.
        bool complete = result.legsWithoutAnswer.isEmpty();
        for (answers.MoveFirst(); !answers.isEOF(); answers.MoveNext()) {
            const int k = answers.value(QStringLiteral("LegNr")).toInt();
            // LegNr counts from 1 and the vectors from 0. An answer for leg 8 on a route of 7 legs
            // would index past the end, so it is skipped.
            if (k < 1 || k > int(legs.size()))
                continue;
            // Course goes before distance here, the reverse of their order in PlanningLegInput.
            // Both are doubles, so the compiler would not notice a swap.
            auto leg = CalcPlanningLeg(int16_t(k), legs[size_t(k - 1)].course, legs[size_t(k - 1)].dist, tas,
                                       required(test.value(QStringLiteral("CalcWindDir"))),
                                       required(test.value(QStringLiteral("CalcWindSpeed"))),
                                       required(answers.value(QStringLiteral("CalcLegTH"))),
                                       required(answers.value(QStringLiteral("CalcTimeOnLeg"))), legAllowances, diag);
            if (!leg)
                complete = false;
            result.legs[size_t(k - 1)] = leg;
        }
        if (complete) {
            std::vector<PlanningLeg> done;
            for (const auto& l : result.legs)
                done.push_back(*l);
            // The loop has left the record set at its end, so it must be moved to a row before the
            // flags are read. The rows are sorted by LegNr: first and last mean the lowest and
            // highest answered leg.
            if (options.flagsFromLastRow)
                answers.MoveLast();
            else
                answers.MoveFirst();
            result.pen = CountPlanningPen(done, answers.value(QStringLiteral("OptFlightPlan")).toInt(),
                                          answers.value(QStringLiteral("OptLeaveRoom")).toInt(), capAllowances);
        }
        return result;
    } catch (const std::exception& e) {
        addDiagnostic(diag, loggedErrorDiagnostic(errorObject, errorProcedure, e));
        return std::nullopt;
    }
}

} // namespace orvane
