/*
 * Counts the time checks of a route from gcnnDatabase and collects the warnings in diag.
 * Calc_SCNns drives the rest: it takes the counts, has CheckTimeDistSC load the points and
 * checkpoints for the walk in spacingFindings, then adds the canvas and photo figures. Two shared
 * flags link the warnings: gbolTimeDistWarned keeps the spacing box from coming again, and
 * gbolTimeCountWarn, set anew by each walk, decides whether the count box may follow. The walk
 * therefore has to run before the count is judged.
 */
#include "routes/TimeChecks.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "routes/RouteGlobals.h"

#include <QMap>

#include <cmath>
#include <optional>

namespace orvane {

namespace {

const QString kRoute = QStringLiteral("frmRoute");

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// A distance as whole hundredths of a nautical mile: its map millimetres at
// the scale, else its NM; nothing when it has neither.
std::optional<qint64> hundredths(const QVariant& mm, const QVariant& nm, double scale)
{
    // Map millimetres win over NM when both are stored. After the rounding to two decimals llround
    // takes off the binary residue of the multiplication: 1.15 * 100 falls just short of 115, and
    // truncation would give 114.
    if (!isEmpty(mm))
        return std::llround(roundHalfEven(mmToNm(mm.toDouble(), scale), 2) * 100.0);
    if (!isEmpty(nm))
        return std::llround(roundHalfEven(nm.toDouble(), 2) * 100.0);
    return std::nullopt;
}

constexpr qint64 MinSpacing = 200;

} // namespace

QStringList spacingFindings(const QList<SpacingPoint>& points, const QList<SpacingCheckpoint>& checkpoints,
                            double scale)
{
    QMap<int, QList<SpacingCheckpoint>> byLeg;
    for (const SpacingCheckpoint& cp : checkpoints)
        if (!isEmpty(cp.legDistMap) || !isEmpty(cp.legDist)) // a checkpoint without any distance has no place yet
            byLeg[cp.legNr] << cp;
    // The checkpoint query sets no order, and first(), last() and the neighbour test below rely on
    // the numbers rising.
    for (auto& leg : byLeg)
        std::sort(leg.begin(), leg.end(), [](const auto& a, const auto& b) { return a.scNr < b.scNr; });

    QStringList lines;
    qint64 carried = 0;
    SpacingCheckpoint carriedCp;
    for (const SpacingPoint& p : points) {
        // The point with key 1 has no leg behind it, so a plain 0 stands here; from key 2 on an
        // unknown length leaves this empty and skips the next test.
        std::optional<qint64> legLength = 0;
        if (p.sortKey > 1)
            legLength = hundredths(p.mapLegDist, p.legDist, scale);
        // With a leg of 10.00 NM and its last checkpoint at 8.50, 1000 - 850 = 150 is under 200
        // and gives a line. The test stands before the break below, so the point ending a leg is
        // still checked when its own leg has no checkpoints.
        if (p.sortKey >= 2 && p.sortKey <= 9 && p.timed && legLength && *legLength - carried < MinSpacing)
            lines << QStringLiteral("SC %1/%2 to %3").arg(carriedCp.legNr).arg(carriedCp.scNr).arg(p.name);
        // Checkpoints are filed under the key of the point their leg starts from, while p.legDist
        // measures the leg that ends at p.
        const QList<SpacingCheckpoint> leg = byLeg.value(p.sortKey);
        if (leg.isEmpty())
            break;
        QList<qint64> dist;
        // The dereference holds because byLeg took in only checkpoints with at least one distance.
        for (const SpacingCheckpoint& cp : leg)
            dist << *hundredths(cp.legDistMap, cp.legDist, scale);
        if (p.sortKey >= 1 && p.sortKey <= 8 && dist.first() < MinSpacing && p.timed)
            lines << QStringLiteral("%1 to SC%2/%3").arg(p.name).arg(leg.first().legNr).arg(leg.first().scNr);
        // Numbers that run against the distances give a negative gap, which is reported too.
        for (int i = 1; i < leg.size(); ++i) {
            if (dist.at(i) - dist.at(i - 1) < MinSpacing)
                lines << QStringLiteral("SC%1/%2 to SC%1/%3").arg(leg.first().legNr).arg(i).arg(i + 1);
        }
        if (p.sortKey >= 1 && p.sortKey <= 8) {
            carried = dist.last();
            carriedCp = leg.last();
        }
    }
    return lines;
}

namespace {

// The spacing walk of the route window (CheckTimeDistSC).
void CheckTimeDistSC(const RouteWindowValues& route, Diagnostics& diag)
{
    // Set before the query, so a walk that finds no points, has no findings or fails leaves the
    // count warning allowed.
    gbolTimeCountWarn = true;
    try {
        Recordset wp(gcnnDatabase,
                     QStringLiteral("SELECT WpSortKey, Waypoint, MapLegDist, Timed, LegDist FROM Waypoint "
                                    "WHERE RouteNr = ? AND WpSortKey BETWEEN 1 AND 9 ORDER BY WpSortKey"),
                     {int(route.routeNr)});
        if (wp.RecordCount() == 0)
            return;
        QList<SpacingPoint> points;
        for (wp.MoveFirst(); !wp.isEOF(); wp.MoveNext())
            points << SpacingPoint{wp.value(QStringLiteral("WpSortKey")).toInt(), wp.text(QStringLiteral("Waypoint")),
                                   wp.value(QStringLiteral("MapLegDist")), wp.value(QStringLiteral("Timed")).toInt() == 1,
                                   wp.value(QStringLiteral("LegDist"))};
        Recordset sc(gcnnDatabase,
                     QStringLiteral("SELECT LegNr, SCNr, LegDistMap, LegDist FROM SecretCp WHERE RouteNr = ?"),
                     {int(route.routeNr)});
        QList<SpacingCheckpoint> cps;
        for (sc.MoveFirst(); !sc.isEOF(); sc.MoveNext())
            cps << SpacingCheckpoint{sc.value(QStringLiteral("LegNr")).toInt(), sc.value(QStringLiteral("SCNr")).toInt(),
                                     sc.value(QStringLiteral("LegDistMap")), sc.value(QStringLiteral("LegDist"))};
        const QStringList lines = spacingFindings(points, cps, mapScaleFromText(route.mapScaleText));
        // Once gbolTimeDistWarned is set, findings add no box and gbolTimeCountWarn stays true, so
        // the count warning can appear in such a run.
        if (!lines.isEmpty() && !gbolTimeDistWarned) {
            Diagnostic d;
            d.title = QStringLiteral("Distanse between time check is to short");
            d.text = QStringLiteral("The folow distance is to short");
            for (const QString& line : lines)
                d.text += QStringLiteral("\r\n") + line;
            d.icon = MsgIcon::Exclamation;
            diag.push_back(d);
            gbolTimeDistWarned = true;
            gbolTimeCountWarn = false;
        }
    } catch (const std::exception& e) {
        // Caught here so that Calc_SCNns still goes on to the canvas and photo counts after a
        // failed walk.
        diag.push_back(loggedErrorDiagnostic(kRoute, QStringLiteral("CheckTimeDistSC"), e));
    }
}

} // namespace

void Calc_Canvas(int16_t routeNr, RouteFigures& figures, Diagnostics& diag)
{
    figures.canvas = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Canvas WHERE RouteNr = ?"),
                                         {int(routeNr)}).toInt();
    figures.canvasWps = Calc_CanvasWPs(routeNr, &diag);
    const int sum = figures.canvas + figures.canvasWps;
    // A sum of 15 passes; 12 canvases and 4 points make 16 and give the box.
    if (sum > 15) {
        Diagnostic d;
        d.text = QStringLiteral("Canvases on the legs and at the turning points together: ") + QString::number(sum)
            + QStringLiteral(" (more than 15)");
        d.icon = MsgIcon::Exclamation;
        diag.push_back(d);
    }
}

int Calc_Photo(int16_t routeNr)
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Photo WHERE RouteNr = ?"), {int(routeNr)}).toInt();
}

RouteFigures Calc_SCNns(const RouteWindowValues& route, Diagnostics& diag)
{
    RouteFigures f;
    try {
        f.checkpoints = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM SecretCp WHERE RouteNr = ?"),
                                            {int(route.routeNr)}).toInt();
        f.timedGates = CountTimedGates(route.routeNr, route.useStartGate, route.useLandingGate);
        CheckTimeDistSC(route, diag);
        Calc_Canvas(route.routeNr, f, diag);
        f.photos = Calc_Photo(route.routeNr);
        // Reached only when nothing above threw out to this level; after an error the figures read
        // so far stay in f and complete remains false.
        f.complete = true;
        if (f.checkpoints + f.timedGates > 25 && gbolTimeCountWarn) {
            Diagnostic d;
            d.title = QStringLiteral("Too many timechecks");
            d.text = QStringLiteral("There are more than 25 timechecks");
            d.icon = MsgIcon::Exclamation;
            diag.push_back(d);
        }
    } catch (const std::exception& e) {
        diag.push_back(loggedErrorDiagnostic(kRoute, QStringLiteral("Calc_SCNns"), e));
    }
    return f;
}

} // namespace orvane
