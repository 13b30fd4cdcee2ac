#include "navigation/FlightTiming.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"

namespace orvane {

// ---------------------------------------------------------- FlightTimingContext

FlightTimingContext::FlightTimingContext(int16_t navTestNr, const TimingOptions& options)
    : m_navTestNr(navTestNr), m_db(gcnnDatabase), m_serial(gcnnDatabase.serial()),
      m_readsApproval(gstrDbVersion >= QLatin1String("2.7.5"))
{
    m_in.options = options;
    try {
        readTest();
    } catch (...) {
        m_testFailure = std::current_exception();
    }
}

FlightTimingContext::~FlightTimingContext() = default;

void FlightTimingContext::readTest()
{
    auto route = queryRouteData(m_navTestNr);
    auto scs = querySecretCpData(m_navTestNr);

    route->MoveFirst();
    m_in.timeToRoute = optionalDouble(route->value(QStringLiteral("TimeToRoute")));
    m_in.mapScale = optionalDouble(route->value(QStringLiteral("MapScale")));
    m_in.routeName = route->text(QStringLiteral("RouteName"));
    m_in.optSG = isTrue(route->value(QStringLiteral("OptSG")));
    m_in.optLG = isTrue(route->value(QStringLiteral("OptLG")));
    m_in.legsFromMap = legsFromMap(gbolOldDb ? QVariant() : route->value(QStringLiteral("OptLegDist")));
    m_in.route.reserve(size_t(route->RecordCount()));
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
        m_in.route.push_back(p);
    }
    m_in.secretCps.reserve(size_t(scs->RecordCount()));
    for (scs->MoveFirst(); !scs->isEOF(); scs->MoveNext()) {
        m_in.scsFromMap = scsFromMap(scs->value(QStringLiteral("OptSCsDist")));
        TimingSecretCp c;
        c.legNr = scs->value(QStringLiteral("LegNr")).toInt();
        c.scNr = scs->value(QStringLiteral("SCNr")).toInt();
        c.latitude = scs->value(QStringLiteral("Latitude")).toDouble();
        c.longitude = scs->value(QStringLiteral("Longitude")).toDouble();
        c.legDist = optionalDouble(scs->value(QStringLiteral("LegDist")));
        c.legDistMap = optionalDouble(scs->value(QStringLiteral("LegDistMap")));
        m_in.secretCps.push_back(c);
    }
    m_in.allowances.maxPerPoint = gintPenalty.at(14, 0);
    m_in.allowances.outsideGate = gintPenalty.at(15, 0);
}

std::vector<int16_t> FlightTimingContext::competitors()
{
    std::vector<int16_t> list;
    Statement st(m_db, QStringLiteral("SELECT CompNr FROM \"Order\" WHERE NavTestNr = ? ORDER BY StartNr, CompNr"));
    st.bind({int(m_navTestNr)});
    while (st.step())
        list.push_back(int16_t(st.columnInt64(0)));
    return list;
}

const TimingInput& FlightTimingContext::load(int16_t compNr)
{
    if (m_db.serial() != m_serial)
        throw Error(err::DatabaseError, QStringLiteral("The test was read from a database that is no longer open"),
                    ErrorKind::CannotOpen);
    if (!m_order) {
        m_order = std::make_unique<Statement>(
            m_db, QStringLiteral("SELECT \"Order\".WindDir, \"Order\".WindSpeed, \"Order\".ToTime, "
                                 "Competitor.TAS, Competitor.FirstName, Competitor.Surname%1 "
                                 "FROM \"Order\" INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                 "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?")
                      .arg(m_readsApproval ? QStringLiteral(", \"Order\".UnvalidTrack") : QString()));
        m_track = std::make_unique<Statement>(m_db, QStringLiteral("SELECT Time, Latitude, Longitude FROM Track "
                                                                   "WHERE CompNr = ? AND NavTestNr = ? ORDER BY Time"));
    }
    Statement& order = *m_order;
    order.reset();
    order.bind({int(m_navTestNr), int(compNr)});
    if (!order.step())
        throw noCurrentRecordError();
    const auto number = [&](int column) {
        return order.columnIsNull(column) ? std::optional<double>() : order.columnDouble(column);
    };
    m_in.windDir = number(0);
    m_in.windSpeed = number(1);
    // The take-off time is a time of day; a date part must not shift it.
    const std::optional<double> toTime = number(2);
    if (!toTime)
        throw Error(err::InvalidUseOfNull);
    m_in.toTime = *toTime - Int(*toTime);
    m_in.unapprovedTrack = m_readsApproval && isTrue(order.value(6));
    m_in.firstName = order.value(4).toString();
    m_in.surname = order.value(5).toString();
    m_in.tas = 0;
    if (m_in.windDir && m_in.windSpeed) {
        if (!number(3))
            throw Error(err::InvalidUseOfNull);
        m_in.tas = *number(3);
    }
    order.reset();
    if (m_testFailure)
        std::rethrow_exception(m_testFailure);

    // A 1 Hz log holds thousands of rows: read as numbers into room kept
    // from the competitor before (a two-hour flight at first).
    Statement& track = *m_track;
    track.reset();
    track.bind({int(compNr), int(m_navTestNr)});
    m_in.track.clear();
    m_in.track.reserve(2 * 3600 + 600);
    while (track.step())
        m_in.track.push_back({qint64(std::llround(track.columnDouble(0))), track.columnDouble(1), track.columnDouble(2)});
    track.reset();

    m_in.allowances.tolerance = GetTimeTolerance(compNr);
    m_in.allowances.penPerSec = GetTimePenPerSec(compNr);
    return m_in;
}

TimingResult FlightTimingContext::evaluate(int16_t compNr, const QString& errorObject, const QString& errorProcedure)
{
    try {
        TimingResult res = evaluateTiming(load(compNr));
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

QString FlightTimingContext::CountTimePen(int16_t compNr, Diagnostics* diag)
{
    const TimingResult res = evaluate(compNr);
    for (const auto& d : res.diagnostics)
        addDiagnostic(diag, d);
    if (isFailure(res.status))
        return QString();
    return QString::number(res.total);
}

// -------------------------------------------------------- one competitor

TimingInput LoadFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options)
{
    FlightTimingContext test(navTestNr, options);
    return test.load(compNr);
}

TimingResult EvaluateFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options,
                                  const QString& errorObject, const QString& errorProcedure)
{
    return FlightTimingContext(navTestNr, options).evaluate(compNr, errorObject, errorProcedure);
}

QString CountTimePen_New(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics* diag)
{
    TimingOptions options;
    options.variant = TimingVariant::Summary;
    options.gateHalfWidth = gateHalfWidth;
    return FlightTimingContext(navTestNr, options).CountTimePen(compNr, diag);
}

} // namespace orvane
