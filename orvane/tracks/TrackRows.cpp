/*
 * Puts GPS points on one time line of whole seconds, decides whether they fall in a competitor's
 * flight window and writes them as Track rows. GpsRecordSaver parses a row text, corrects its
 * time, tests it against the window and hands it to a TrackRowSink; TrackStore is the sink that
 * inserts into the database. The saver carries state from point to point, so points must arrive in
 * logged order while laterOnly is set.
 */
#include "tracks/TrackRows.h"

#include "common/DateText.h"
#include "common/Paths.h"
#include "common/VbNumber.h"
#include "database/Database.h"

#include <QTime>

#include <cmath>

namespace orvane {

namespace {
const QDate kTrackBaseDate(1989, 12, 31);
constexpr qint64 kDay = 86400;
}

qint64 trackSeconds(const QDate& date, qint64 secondOfDay)
{
    // The second may lie outside one day and simply carries over: 1990-01-01 with -60 gives 86400
    // - 60 = 86340, which is 23:59 on 1989-12-31.
    return kTrackBaseDate.daysTo(date) * kDay + secondOfDay;
}

QDate trackDate(qint64 seconds)
{
    qint64 days = seconds / kDay;
    // Integer division rounds toward zero, so times before the base date need one day less: -1
    // gives 0 days with remainder -1, hence 1989-12-30.
    if (seconds % kDay < 0)
        --days;
    return kTrackBaseDate.addDays(days);
}

int utcCorrectionSeconds(double utcLocalDiff)
{
    return static_cast<int>(std::llround(utcLocalDiff * 3600.0));
}

int timeTextSeconds(const QString& text)
{
    const QString t = text.trimmed();
    // The longer pattern is tried first; "9:05" fails it, fits the second and gives 32700.
    for (const char* pattern : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(pattern));
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 1000;
    }
    throw Error(err::TypeMismatch);
}

std::optional<qint64> FlightWindow::placeTimeOfDay(const QDate& flightDate, qint64 secondOfDay,
                                                   bool includeEnds) const
{
    // A UTC correction can push the time past either midnight. 23:30 plus two hours is 91800 and
    // folds to 5400, or 01:30; the second modulo is there because % keeps the sign of a negative
    // value.
    const qint64 folded = ((secondOfDay % kDay) + kDay) % kDay;
    const qint64 onDay = trackSeconds(flightDate, folded);
    // The flight date itself is tried first, so it wins if a window longer than a day would admit
    // several candidates. With a window from 22:00 to 02:00, 01:30 fits only on the day after.
    for (qint64 candidate : {onDay, onDay - kDay, onDay + kDay})
        if (contains(candidate, includeEnds))
            return candidate;
    return std::nullopt;
}

FlightWindow flightWindow(const QDate& flightDate, int takeOffSeconds, int finishSeconds, double beforeMinutes,
                          double afterMinutes, int timeToLGMinutes)
{
    const qint64 day = trackSeconds(flightDate, 0);
    FlightWindow w;
    // Minutes may be fractions: 2.5 becomes 150 seconds. Take-off 12:00 with 5 minutes before
    // starts the window at 11:55.
    w.start = day + takeOffSeconds - std::llround(beforeMinutes * 60.0);
    qint64 finish = day + finishSeconds;
    // Equal times also count as the next day. Take-off 23:50 (85800) and finish 00:20 (1200) move
    // the finish to 87600, so the window does not end before it starts.
    if (finishSeconds <= takeOffSeconds)
        finish += kDay;
    w.end = finish + qint64(timeToLGMinutes) * 60 + std::llround(afterMinutes * 60.0);
    return w;
}

QString timeOfDayText(qint64 trackTime)
{
    const qint64 second = ((trackTime % kDay) + kDay) % kDay;
    return QTime::fromMSecsSinceStartOfDay(int(second) * 1000).toString(QStringLiteral("HH:mm:ss"));
}

void PointsDay::see(qint64 time, const FlightWindow& window, const QDate& flightDate)
{
    // Once the flight date is recorded it stays, whatever days later points have.
    if (m_day == flightDate)
        return;
    const QDate day = trackDate(time);
    // A window over midnight touches two days, so a point on either of them counts as the flight
    // date.
    if (day == flightDate || day == trackDate(window.start) || day == trackDate(window.end))
        m_day = flightDate;
    else if (!m_day.isValid())
        m_day = day;
}

QString windowMissText(const FlightWindow& window, const QDate& pointsDay, const QDate& flightDate,
                       const QString& what)
{
    if (pointsDay.isValid() && pointsDay != flightDate)
        return QStringLiteral("%1 is dated %2 and the test %3").arg(what, shownDate(pointsDay), shownDate(flightDate));
    const bool nextDay = trackDate(window.end) != trackDate(window.start);
    // The three texts are filled in by a single arg call, so one inserted text is not searched for
    // further place markers.
    return QStringLiteral("no point lies between %1 and %2%3")
        .arg(timeOfDayText(window.start), timeOfDayText(window.end),
             nextDay ? QStringLiteral(" of the next day") : QString());
}

// ---- TrackStore

TrackStore::TrackStore(Database& db, int navTestNr, int compNr)
    : m_db(db), m_navTestNr(navTestNr), m_compNr(compNr)
{
}

// Defined here because the header only declares Statement, and the unique_ptr needs the full type
// to delete it.
TrackStore::~TrackStore() = default;

TrackRowSink::Result TrackStore::store(const TrackPoint& p)
{
    try {
        // The insert is prepared on the first point and reused for the rest.
        if (!m_insert)
            m_insert = std::make_unique<Statement>(
                m_db, QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, \"Time\", Latitude, Longitude, Altitude) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"));
        m_insert->execute({m_navTestNr, m_compNr, double(p.time), p.latitude, p.longitude, p.altitude});
        return Stored;
    } catch (const Error& e) {
        // A taken key is an ordinary answer and leaves m_failure alone; any other error is kept
        // there for failure() to return.
        if (e.kind() == ErrorKind::DuplicateKey)
            return Duplicate;
        m_failure = e;
        return Failed;
    }
}

int TrackStore::count() const
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = ? AND CompNr = ?"),
                       {m_navTestNr, m_compNr})
        .toInt();
}

int TrackStore::removeAll(const std::function<void(int)>& progress)
{
    int remaining = count();
    int removed = 0;
    m_db.transaction([&] {
        Statement times(m_db, QStringLiteral("SELECT \"Time\" FROM Track WHERE NavTestNr = ? AND CompNr = ? "
                                             "ORDER BY \"Time\""));
        times.bind({m_navTestNr, m_compNr});
        // The times are collected before the first delete, so the query is not stepped while its
        // rows disappear. Deleting one by one lets progress report after each.
        std::vector<double> all;
        while (times.step())
            all.push_back(times.value(0).toDouble());
        Statement del(m_db, QStringLiteral("DELETE FROM Track WHERE NavTestNr = ? AND CompNr = ? AND \"Time\" = ?"));
        for (double t : all) {
            removed += del.execute({m_navTestNr, m_compNr, t});
            --remaining;
            if (progress)
                progress(remaining);
        }
    });
    return removed;
}

int TrackStore::removeTimes(const std::vector<qint64>& times)
{
    int removed = 0;
    m_db.transaction([&] {
        Statement del(m_db, QStringLiteral("DELETE FROM Track WHERE NavTestNr = ? AND CompNr = ? AND \"Time\" = ?"));
        for (qint64 t : times)
            removed += del.execute({m_navTestNr, m_compNr, double(t)});
    });
    return removed;
}

// ---- SaveGpsRecord

ParsedTrkRow parseTrkRow(const QString& trkRow)
{
    QString text = trkRow;
    const QStringList items = SplitList(text, false);
    // Altitude is item 5, so six items are required; item 0 is not read.
    if (items.size() < 6)
        throw Error(err::SubscriptOutOfRange);
    const QString lat = items[1].trimmed();
    const QString lon = items[2].trimmed();
    const QString date = items[3].trimmed();
    const QString time = items[4].trimmed();
    const QString alt = items[5].trimmed();

    ParsedTrkRow r;
    r.date = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!r.date.isValid())
        throw Error(err::TypeMismatch);
    const double hours = plainValue(time.left(2));
    const double minutes = plainValue(time.mid(3, 2));
    const double seconds = plainValue(time.right(2));
    // Written as negated ranges so that a NaN, which fails every comparison, is refused as well.
    if (!(hours >= 0 && hours < 24) || !(minutes >= 0 && minutes < 60) || !(seconds >= 0 && seconds < 60))
        throw Error(err::TypeMismatch);
    r.secondOfDay = static_cast<int>(roundHalfEven(3600.0 * hours + 60.0 * minutes + seconds));
    // Positions are single precision values, stored as the double of the float.
    r.latitude = static_cast<float>(plainValue(lat.mid(1, 2)) + plainValue(lat.mid(3)) / 60.0);
    // The sign is applied to the finished sum, so degrees and minutes get it together: "S4730.0"
    // is 47 + 30 / 60 = 47.5, then -47.5.
    if (lat.startsWith(QLatin1Char('S')))
        r.latitude = -r.latitude;
    r.longitude = static_cast<float>(plainValue(lon.mid(1, 3)) + plainValue(lon.mid(4)) / 60.0);
    if (lon.startsWith(QLatin1Char('W')))
        r.longitude = -r.longitude;
    bool ok = false;
    const double altitude = alt.toDouble(&ok);
    if (!ok)
        throw Error(err::TypeMismatch);
    r.altitude = CLng(altitude);
    return r;
}

// The window is fixed here; setOptions later changes only how points are corrected. The sink is
// held by reference and must outlive the saver.
GpsRecordSaver::GpsRecordSaver(const DownloadSettings& settings, TrackRowSink& sink)
    : m_settings(settings),
      m_window(flightWindow(settings.testDate, settings.takeOffSeconds, settings.finishSeconds, settings.beforeMinutes,
                            settings.afterMinutes, settings.timeToLG)),
      m_sink(sink)
{
}

SaveOutcome GpsRecordSaver::save(const QString& trkRow)
{
    SaveOutcome o;
    ParsedTrkRow p;
    try {
        p = parseTrkRow(trkRow);
    } catch (const Error& e) {
        o.kind = SaveOutcome::Failed;
        o.error = e;
        return o;
    }
    const int leap = m_settings.leapOn ? m_settings.leapSeconds : 0;
    const int utc = m_settings.utcOn ? utcCorrectionSeconds(m_settings.utcLocalDiff) : 0;
    // Leap seconds come off and the UTC difference goes on before the window test. 23:30:00 with
    // 18 leap seconds and +2 hours gives 84600 - 18 + 7200 = 91782, which is 01:29:42 the next
    // day.
    o.time = trackSeconds(p.date, qint64(p.secondOfDay) - leap + utc);
    ++m_pointsRead;
    // Noted before the window test, so that points outside it still tell which day the log is
    // from.
    m_day.see(o.time, m_window, m_settings.testDate);
    if (!m_window.contains(o.time))
        return o;
    ++m_pointsInWindow;
    // The flag is used up by the first point inside the window, even if that point is then refused
    // as not later.
    o.firstInWindow = !m_seenInWindow;
    m_seenInWindow = true;
    if (m_settings.laterOnly && o.time <= m_lastStored) {
        o.kind = SaveOutcome::NotLater;
        return o;
    }
    switch (m_sink.store({o.time, p.latitude, p.longitude, p.altitude})) {
    case TrackRowSink::Stored:
        o.kind = SaveOutcome::Stored;
        m_lastStored = o.time;
        m_inserted.push_back(o.time);
        break;
    case TrackRowSink::Duplicate:
        o.kind = SaveOutcome::Duplicate;
        // The time moves the order rule on but is not added to m_inserted, which holds only rows
        // this saver added itself.
        m_lastStored = o.time;
        break;
    case TrackRowSink::Failed:
        // m_lastStored stays as it was, so a refused write does not bar a later point with the
        // same time.
        o.kind = SaveOutcome::Failed;
        o.writeFailed = true;
        o.error = m_sink.failure();
        break;
    }
    return o;
}

} // namespace orvane
