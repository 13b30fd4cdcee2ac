/*
 * Reads what the timing evaluation of a flight needs from the database and runs evaluateTiming on
 * it. FlightTimingContext reads the test's route, checkpoints and common allowances once into
 * m_in; a FlightReader then overwrites the competitor's part of that same input for each flight. A
 * failure to read the test is kept and thrown again per competitor, and evaluateRead turns
 * exceptions into results with status Error. evaluateMany can spread the flights over threads,
 * each with its own connection, reader and copy of the input. The free functions at the end build
 * a context for a single competitor.
 */
#include "navigation/FlightTiming.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"

#include <atomic>
#include <functional>
#include <thread>

namespace orvane {

// ---------------------------------------------------------- FlightTimingContext

FlightTimingContext::FlightTimingContext(int16_t navTestNr, const TimingOptions& options)
    : m_navTestNr(navTestNr), m_db(gcnnDatabase), m_serial(gcnnDatabase.serial()),
      m_readsApproval(gstrDbVersion >= QLatin1String("2.7.5"))
{
    // Set before the try, so the options are in place even when reading the test fails.
    m_in.options = options;
    try {
        readTest();
    } catch (...) {
        // Construction still succeeds: FlightReader::read throws this again after the competitor's
        // start-list row, so the failure reaches each flight's own result.
        m_testFailure = std::current_exception();
    }
}

FlightTimingContext::~FlightTimingContext() = default;

void FlightTimingContext::readTest()
{
    auto route = queryRouteData(m_navTestNr);
    auto scs = querySecretCpData(m_navTestNr);

    // The test-wide values are taken from the first route row; the loop below then starts at that
    // same row.
    route->MoveFirst();
    m_in.timeToRoute = optionalDouble(route->value(QStringLiteral("TimeToRoute")));
    m_in.mapScale = optionalDouble(route->value(QStringLiteral("MapScale")));
    m_in.routeName = route->text(QStringLiteral("RouteName"));
    m_in.navTestNr = m_navTestNr;
    m_in.optSG = isTrue(route->value(QStringLiteral("OptSG")));
    m_in.optLG = isTrue(route->value(QStringLiteral("OptLG")));
    // An old database gets an empty variant here, so OptLegDist is not asked of its route rows.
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
        // Set again on each row, so the last checkpoint's OptSCsDist stands; without checkpoints
        // the initial value stays.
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
    // These two use class index 0 for everyone; tolerance and penalty per second depend on the
    // handicap class and are set in FlightReader::read.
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

// One competitor's flight of a test read from a connection: the start-list
// row with the competitor, the track and the time allowances of its class.
class FlightReader {
public:
    FlightReader(Database& db, int16_t navTestNr, bool readsApproval)
        : m_db(db), m_navTestNr(navTestNr), m_readsApproval(readsApproval)
    {
    }

    // Fills the competitor's part of in. Throws orvane::Error (the test's own
    // failure after the start-list row).
    void read(int16_t compNr, TimingInput& in, const std::exception_ptr& testFailure)
    {
        // Both queries are prepared at the first flight and kept for the later ones. UnvalidTrack
        // comes last in the select list, so columns 0 to 6 keep their numbers with or without it.
        if (!m_order) {
            m_order = std::make_unique<Statement>(
                m_db, QStringLiteral("SELECT \"Order\".WindDir, \"Order\".WindSpeed, \"Order\".ToTime, "
                                     "Competitor.TAS, Competitor.FirstName, Competitor.Surname, "
                                     "Competitor.HandiClass%1 "
                                     "FROM \"Order\" INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                     "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?")
                          .arg(m_readsApproval ? QStringLiteral(", \"Order\".UnvalidTrack") : QString()));
            m_track = std::make_unique<Statement>(m_db, QStringLiteral("SELECT Time, Latitude, Longitude FROM Track "
                                                                       "WHERE CompNr = ? AND NavTestNr = ? ORDER BY Time"));
        }
        Statement& order = *m_order;
        // An earlier read that threw before its own reset (no take-off time, no TAS) left the
        // statement on its row.
        order.reset();
        order.bind({int(m_navTestNr), int(compNr)});
        // No row means that the competitor is not in this test's start list or has no Competitor
        // row to join.
        if (!order.step())
            throw noCurrentRecordError();
        const auto number = [&](int column) {
            return order.columnIsNull(column) ? std::optional<double>() : order.columnDouble(column);
        };
        in.windDir = number(0);
        in.windSpeed = number(1);
        // The take-off time is a time of day; a date part must not shift it.
        const std::optional<double> toTime = number(2);
        if (!toTime)
            throw Error(err::InvalidUseOfNull);
        // Int drops the whole days: 45000.25 becomes 0.25, which is 06:00.
        in.toTime = *toTime - Int(*toTime);
        // Column 7 exists only when m_readsApproval added it to the query, so the flag must be
        // tested first.
        in.unapprovedTrack = m_readsApproval && isTrue(order.value(7));
        in.firstName = order.value(4).toString();
        in.surname = order.value(5).toString();
        const int16_t handiClass = gbolHandicap && compNr > 0 ? int16_t(order.value(6).toInt()) : int16_t(0);
        // The input is reused between flights, so the previous crew's TAS is cleared. It is
        // demanded only when wind direction and speed are both known; otherwise it stays 0 and no
        // TAS error is raised here.
        in.tas = 0;
        if (in.windDir && in.windSpeed) {
            // A speed that came in without the register's check (an older
            // file, an import) is named with its crew: the crew's leg times
            // cannot be computed from it.
            const QString crew = QStringLiteral("%1 %2 %3").arg(compNr).arg(in.surname, in.firstName).simplified();
            const QString enter = QStringLiteral(": the times of the crew's legs cannot be computed. Enter the crew's TAS (at least "
                                                 "55 kt) in Data > Competitors.");
            if (!number(3))
                throw Error(err::InvalidUseOfNull, QStringLiteral("Competitor %1 has no TAS").arg(crew) + enter);
            in.tas = *number(3);
            // Written as a negation so that NaN is refused along with zero and negative speeds.
            if (!(in.tas > 0))
                throw Error(err::DivisionByZero,
                            QStringLiteral("Competitor %1 has TAS %2 kt").arg(crew, QString::number(in.tas)) + enter);
        }
        // The row is released before the rethrow below. Errors of the crew's own row have been
        // thrown by now, so they take precedence over a failure to read the test.
        order.reset();
        if (testFailure)
            std::rethrow_exception(testFailure);

        // A 1 Hz log holds thousands of rows: read as numbers into room kept
        // from the competitor before (a two-hour flight at first).
        Statement& track = *m_track;
        track.reset();
        track.bind({int(compNr), int(m_navTestNr)});
        in.track.clear();
        in.track.reserve(2 * 3600 + 600);
        // Times are rounded to whole numbers, and the query's order by Time gives the points in
        // time order.
        while (track.step())
            in.track.push_back({qint64(std::llround(track.columnDouble(0))), track.columnDouble(1), track.columnDouble(2)});
        track.reset();

        in.allowances.tolerance = gintPenalty(12, handiClass);
        in.allowances.penPerSec = gintPenalty(13, handiClass);
    }

private:
    Database& m_db;
    int16_t m_navTestNr;
    bool m_readsApproval;
    std::unique_ptr<Statement> m_order;
    std::unique_ptr<Statement> m_track;
};

namespace {

// evaluateTiming of one flight as read, with the caller's error box title on
// a run-time error.
TimingResult evaluateRead(const std::function<const TimingInput&()>& read, const QString& errorObject,
                          const QString& errorProcedure)
{
    // read() is called inside the try, so a failure to load the flight is reported in the same way
    // as one in the evaluation.
    try {
        TimingResult res = evaluateTiming(read());
        if (res.status == TimingStatus::Error) {
            // A run-time error inside the evaluation: the caller's error box.
            for (auto& d : res.diagnostics) {
                // Only untitled diagnostics take the caller's names; one that already has a title
                // keeps it.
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

} // namespace

const TimingInput& FlightTimingContext::load(int16_t compNr)
{
    // m_db refers to the global connection, which may since have been opened on another database;
    // m_in and the prepared statements belong to the one with the remembered serial.
    if (m_db.serial() != m_serial)
        throw Error(err::DatabaseError, QStringLiteral("The test was read from a database that is no longer open"),
                    ErrorKind::CannotOpen);
    if (!m_reader)
        m_reader = std::make_unique<FlightReader>(m_db, m_navTestNr, m_readsApproval);
    // Overwrites the competitor's part of m_in, so a reference from an earlier call now shows this
    // flight.
    m_reader->read(compNr, m_in, m_testFailure);
    // As the class lookup of a handicap competition leaves it.
    if (gbolHandicap && compNr > 0)
        gintCompNr = compNr;
    return m_in;
}

TimingResult FlightTimingContext::evaluate(int16_t compNr, const QString& errorObject, const QString& errorProcedure)
{
    // The load is passed as a lambda so that it runs inside evaluateRead's try.
    return evaluateRead([&]() -> const TimingInput& { return load(compNr); }, errorObject, errorProcedure);
}

QString FlightTimingContext::CountTimePen(int16_t compNr, Diagnostics* diag)
{
    const TimingResult res = evaluate(compNr);
    // Handed over before the failure check, so the caller learns the reason even when the text
    // comes back empty.
    for (const auto& d : res.diagnostics)
        addDiagnostic(diag, d);
    if (isFailure(res.status))
        return QString();
    return QString::number(res.total);
}

// A second connection needs a file to open, so a database without a path is read on this one. A
// changed serial also gives false, and load() then reports it for each flight.
bool FlightTimingContext::canReadBeside() const
{
    // Rows written in an open transaction are seen on this connection only.
    return m_db.serial() == m_serial && m_db.isOpen() && !m_db.path().isEmpty() && m_db.transactionDepth() == 0;
}

std::vector<TimingResult> FlightTimingContext::evaluateMany(const std::vector<int16_t>& compNrs, int workers,
                                                            const QString& errorObject, const QString& errorProcedure)
{
    const std::size_t n = compNrs.size();
    std::vector<TimingResult> results(n);
    // A worker opens a connection of its own: worth it for a few flights each.
    constexpr std::size_t kFlightsPerWorker = 4;
    // hardware_concurrency() may return 0 when the count is unknown; max makes that one thread.
    std::size_t threads = workers > 0 ? std::size_t(workers) : std::max(1U, std::thread::hardware_concurrency());
    // Rounds up: 9 flights give (9 + 3) / 4 = 3 threads at most, 4 flights give one, and an empty
    // list gives 0.
    threads = std::min(threads, (n + kFlightsPerWorker - 1) / kFlightsPerWorker);

    std::vector<Database> readers;
    if (threads > 1 && canReadBeside()) {
        try {
            readers.resize(threads);
            for (Database& r : readers)
                r.openReaderOf(m_db);
        } catch (const std::exception&) {
            // One connection that fails to open drops them all; the flights are then read on the
            // context's own connection.
            readers.clear(); // read here, one by one
        }
    }
    // An empty list returns here too, so compNrs.back() further down has an element to read.
    if (readers.size() < 2) {
        for (std::size_t i = 0; i < n; ++i)
            results[i] = evaluate(compNrs[i], errorObject, errorProcedure);
        return results;
    }

    // Each worker takes the next flight until none is left.
    std::atomic<std::size_t> next{0};
    const auto work = [&](Database& db) {
        FlightReader reader(db, m_navTestNr, m_readsApproval);
        // Each worker needs its own copy, since read() overwrites the competitor's part; the route
        // and checkpoints come along from m_in.
        TimingInput in = m_in;
        for (std::size_t i = next++; i < n; i = next++) {
            results[i] = evaluateRead(
                [&]() -> const TimingInput& {
                    reader.read(compNrs[i], in, m_testFailure);
                    return in;
                },
                errorObject, errorProcedure);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(readers.size());
    for (Database& db : readers)
        pool.emplace_back(work, std::ref(db));
    // The workers use readers, results and next by reference, so they must end before these go out
    // of scope.
    for (std::thread& t : pool)
        t.join();
    // As scoring them one by one leaves it.
    if (gbolHandicap && compNrs.back() > 0)
        gintCompNr = compNrs.back();
    return results;
}

// -------------------------------------------------------- one competitor

TimingInput LoadFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options)
{
    // The context ends with this function, so its input is returned as a copy, not as the
    // reference load() gives.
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
