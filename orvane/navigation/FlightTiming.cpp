#include "navigation/FlightTiming.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"

namespace orvane {

namespace {

double required(const QVariant& v)
{
    if (IsNull(v))
        throw Error(err::InvalidUseOfNull);
    return v.toDouble();
}

} // namespace

TimingInput LoadFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options)
{
    TimingInput in;
    in.options = options;

    const bool readsApproval = gstrDbVersion >= QLatin1String("2.7.5");
    Recordset order(gcnnDatabase,
                    QStringLiteral("SELECT \"Order\".WindDir, \"Order\".WindSpeed, \"Order\".ToTime%1, "
                                   "Competitor.TAS, Competitor.FirstName, Competitor.Surname "
                                   "FROM \"Order\" INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                   "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?")
                        .arg(readsApproval ? QStringLiteral(", \"Order\".UnvalidTrack") : QString()),
                    {int(navTestNr), int(compNr)});
    in.windDir = optionalDouble(order.value(QStringLiteral("WindDir")));
    in.windSpeed = optionalDouble(order.value(QStringLiteral("WindSpeed")));
    // The take-off time is a time of day; a date part must not shift it.
    const double toTime = required(order.value(QStringLiteral("ToTime")));
    in.toTime = toTime - Int(toTime);
    if (readsApproval)
        in.unapprovedTrack = isTrue(order.value(QStringLiteral("UnvalidTrack")));
    in.firstName = order.text(QStringLiteral("FirstName"));
    in.surname = order.text(QStringLiteral("Surname"));
    const QVariant tas = order.value(QStringLiteral("TAS"));
    if (in.windDir && in.windSpeed)
        in.tas = required(tas);

    auto route = queryRouteData(navTestNr);
    auto scs = querySecretCpData(navTestNr);

    route->MoveFirst();
    in.timeToRoute = optionalDouble(route->value(QStringLiteral("TimeToRoute")));
    in.mapScale = optionalDouble(route->value(QStringLiteral("MapScale")));
    in.routeName = route->text(QStringLiteral("RouteName"));
    in.optSG = isTrue(route->value(QStringLiteral("OptSG")));
    in.optLG = isTrue(route->value(QStringLiteral("OptLG")));
    in.legsFromMap = legsFromMap(gbolOldDb ? QVariant() : route->value(QStringLiteral("OptLegDist")));
    for (; !route->isEOF(); route->MoveNext()) {
        TimingRoutePoint p;
        p.wpSortKey = route->value(QStringLiteral("WpSortKey")).toInt();
        p.latitude = route->value(QStringLiteral("Latitude")).toDouble();
        p.longitude = route->value(QStringLiteral("Longitude")).toDouble();
        p.legDist = optionalDouble(route->value(QStringLiteral("LegDist")));
        p.legTT = optionalDouble(route->value(QStringLiteral("LegTT")));
        p.mapLegDist = optionalDouble(route->value(QStringLiteral("MapLegDist")));
        p.mapTT = optionalDouble(route->value(QStringLiteral("MapTT")));
        p.timed = optionalInt(route->value(QStringLiteral("Timed")));
        in.route.push_back(p);
    }
    for (scs->MoveFirst(); !scs->isEOF(); scs->MoveNext()) {
        in.scsFromMap = scsFromMap(scs->value(QStringLiteral("OptSCsDist")));
        TimingSecretCp c;
        c.legNr = scs->value(QStringLiteral("LegNr")).toInt();
        c.scNr = scs->value(QStringLiteral("SCNr")).toInt();
        c.latitude = scs->value(QStringLiteral("Latitude")).toDouble();
        c.longitude = scs->value(QStringLiteral("Longitude")).toDouble();
        c.legDist = optionalDouble(scs->value(QStringLiteral("LegDist")));
        c.legDistMap = optionalDouble(scs->value(QStringLiteral("LegDistMap")));
        in.secretCps.push_back(c);
    }
    // The track is read straight from its rows (the rows CollectTrackData
    // gives, without the start-list columns the timing does not use): a
    // 1 Hz log holds thousands of them.
    Statement track(gcnnDatabase, QStringLiteral("SELECT Time, Latitude, Longitude FROM Track "
                                                 "WHERE CompNr = ? AND NavTestNr = ? ORDER BY Time"));
    track.bind({int(compNr), int(navTestNr)});
    while (track.step()) {
        TimingTrackPoint t;
        t.time = qint64(std::llround(track.value(0).toDouble()));
        t.latitude = track.value(1).toDouble();
        t.longitude = track.value(2).toDouble();
        in.track.push_back(t);
    }

    in.allowances.tolerance = GetTimeTolerance(compNr);
    in.allowances.penPerSec = GetTimePenPerSec(compNr);
    in.allowances.maxPerPoint = gintPenalty.at(14, 0);
    in.allowances.outsideGate = gintPenalty.at(15, 0);
    return in;
}

TimingResult EvaluateFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options,
                                  const QString& errorObject, const QString& errorProcedure)
{
    try {
        TimingResult res = evaluateTiming(LoadFlightTiming(navTestNr, compNr, options));
        if (res.status == TimingStatus::Error) {
            // A run-time error inside the evaluation: the caller's error box.
            for (auto& d : res.diagnostics) {
                if (d.title.isEmpty()) {
                    d.title = errorObject + QLatin1Char('/') + errorProcedure;
                    d.object = errorObject;
                    d.procedure = errorProcedure;
                }
            }
        }
        return res;
    } catch (const std::exception& e) {
        TimingResult res;
        res.status = TimingStatus::Error;
        res.diagnostics.push_back(loggedErrorDiagnostic(errorObject, errorProcedure, e));
        return res;
    }
}

QString CountTimePen_New(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics* diag)
{
    TimingOptions options;
    options.variant = TimingVariant::Summary;
    options.gateHalfWidth = gateHalfWidth;
    const TimingResult res = EvaluateFlightTiming(navTestNr, compNr, options);
    for (const auto& d : res.diagnostics)
        addDiagnostic(diag, d);
    if (isFailure(res.status))
        return QString();
    return QString::number(res.total);
}

} // namespace orvane
