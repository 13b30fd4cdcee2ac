#pragma once
// Track rows: the time base of table Track, the time corrections, the flight
// window of a competitor, the store that takes the rows, and SaveGpsRecord,
// which turns one TrkRow of the download library into a row.
//
// Times are whole seconds from 1989-12-31 00:00 of the corrected local time
// (the value of Track.Time); a point's local date and time is always formed as
// such a number before the flight window is applied.
//
//   TrackStore store(gcnnDatabase, testNr, compNr);
//   GpsRecordSaver saver(settings, store);
//   SaveOutcome o = saver.save(trkRow);   // no box: the window shows o.error

#include "common/Error.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

class Database;
class Statement;

// 86400 x (days from 1989-12-31 to date) + secondOfDay.
qint64 trackSeconds(const QDate& date, qint64 secondOfDay);
// The date of a track time.
QDate trackDate(qint64 seconds);
// The UTC correction of a test: UTCLocalDiff hours as seconds, rounded to the
// nearest second (half and quarter hours kept).
int utcCorrectionSeconds(double utcLocalDiff);
// A time of day text "hh:mm:ss" (or "hh:mm") as seconds of the day; error 13
// (Type mismatch) for a text that is no time.
int timeTextSeconds(const QString& text);

// The competitor's flight window on the flight date D:
//   start  = D + take-off - before minutes
//   finish = D + finish time, a day later when it is not after the take-off
//            time (a flight over midnight)
//   end    = finish + minutes to the landing gate + after minutes
struct FlightWindow {
    qint64 start = 0;
    qint64 end = 0;
    // Strictly inside, or with both ends included.
    bool contains(qint64 t, bool includeEnds = false) const
    {
        return includeEnds ? (start <= t && t <= end) : (start < t && t < end);
    }
    // For a logged time of day without a date (already corrected): the time
    // folded into 0 .. 86399 and placed on D, the day before or the day
    // after, whichever lies inside the window; none when no day does.
    std::optional<qint64> placeTimeOfDay(const QDate& flightDate, qint64 secondOfDay, bool includeEnds = false) const;
};

FlightWindow flightWindow(const QDate& flightDate, int takeOffSeconds, int finishSeconds, double beforeMinutes,
                          double afterMinutes, int timeToLGMinutes);

// A track time's time of day, "HH:mm:ss".
QString timeOfDayText(qint64 trackTime);

// The day a run's points lie on, for the sentence on a run none of whose
// points lay in the flight window: the first point's day, or the flight date
// once a point lies on a day the window touches (its points then only missed
// the window's times).
class PointsDay {
public:
    void see(qint64 time, const FlightWindow& window, const QDate& flightDate);
    QDate day() const { return m_day; }

private:
    QDate m_day;
};

// Why no point of a run lay in the flight window: "<what> is dated … and the
// test …" when its points lie on another day than the flight date, else "no
// point lies between hh:mm:ss and hh:mm:ss" (" of the next day" when the
// window ends on the next day).
QString windowMissText(const FlightWindow& window, const QDate& pointsDay, const QDate& flightDate,
                       const QString& what);

// One Track row's values.
struct TrackPoint {
    qint64 time = 0;
    double latitude = 0;
    double longitude = 0;
    qint32 altitude = 0;
};

// Where the rows go. store() answers Stored, Duplicate (the key is already
// in the table) or Failed (any other refusal; failure() tells why).
class TrackRowSink {
public:
    enum Result { Stored, Duplicate, Failed };
    virtual ~TrackRowSink() = default;
    virtual Result store(const TrackPoint& point) = 0;
    virtual Error failure() const = 0;
};

// The Track rows of one test and competitor on a connection: each store() is
// one bound insert (committed at once unless a transaction is open).
class TrackStore : public TrackRowSink {
public:
    TrackStore(Database& db, int navTestNr, int compNr);
    ~TrackStore() override;
    Result store(const TrackPoint& point) override;
    Error failure() const override { return m_failure; }

    // The competitor's stored rows in this test.
    int count() const;
    // Deletes every row of the competitor in this test, in one transaction;
    // progress(remaining) is called as they go. Returns the rows deleted.
    int removeAll(const std::function<void(int remaining)>& progress = {});
    // Deletes the rows with these times, in one transaction.
    int removeTimes(const std::vector<qint64>& times);

private:
    Database& m_db;
    int m_navTestNr;
    int m_compNr;
    std::unique_ptr<Statement> m_insert;
    Error m_failure{0, QString()};
};

// The values the download window holds for the test and competitor.
struct DownloadSettings {
    QDate testDate;
    double utcLocalDiff = 0; // NavTest.UTCLocalDiff, hours
    bool utcOn = true;       // optGPS(1)
    int leapSeconds = 0;     // NavTest.LeapSec
    bool leapOn = false;     // optGPS(3)
    int takeOffSeconds = 0;  // Order.ToTime
    int finishSeconds = 0;   // Order.FPTime
    double beforeMinutes = 0; // txtGPS(0)
    double afterMinutes = 0;  // txtGPS(1)
    int timeToLG = 0;         // gintTimeToLG
    // The order rule: a point is stored only when it is later than the last
    // one this download stored (the RoyalTek download has none).
    bool laterOnly = true;
};

// What SaveGpsRecord did with one point.
struct SaveOutcome {
    enum Kind {
        Outside,   // not in the flight window
        NotLater,  // not after the last stored time of this download (laterOnly)
        Stored,    // a new row
        Duplicate, // the key was stored already: counts as stored, logged quietly
        Failed     // a bad TrkRow or a refused write: error holds the reason
    };
    Kind kind = Outside;
    bool firstInWindow = false; // the first point inside the window since start
    bool writeFailed = false;   // Failed because the store refused the row
    qint64 time = 0;
    Error error{0, QString()};
};

// SaveGpsRecord of the download window, one instance per download.
class GpsRecordSaver {
public:
    GpsRecordSaver(const DownloadSettings& settings, TrackRowSink& sink);
    SaveOutcome save(const QString& trkRow);
    // The two options as they stand now (the library may turn the leap
    // option on while the download runs).
    void setOptions(bool utcOn, bool leapOn)
    {
        m_settings.utcOn = utcOn;
        m_settings.leapOn = leapOn;
    }
    // Clears the first-point flag (the library reported the end of a log).
    void clearFirstPoint() { m_seenInWindow = false; }
    // The times of the rows this download inserted (not the duplicates).
    const std::vector<qint64>& insertedTimes() const { return m_inserted; }
    // The points read and those of them inside the flight window, the day
    // they lie on, and the window.
    int pointsRead() const { return m_pointsRead; }
    int pointsInWindow() const { return m_pointsInWindow; }
    QDate pointsDay() const { return m_day.day(); }
    const FlightWindow& window() const { return m_window; }

private:
    DownloadSettings m_settings;
    FlightWindow m_window;
    TrackRowSink& m_sink;
    qint64 m_lastStored = 0;
    bool m_seenInWindow = false;
    std::vector<qint64> m_inserted;
    int m_pointsRead = 0;
    int m_pointsInWindow = 0;
    PointsDay m_day;
};

// The parts of a TrkRow the host reads: the point's logged UTC date-time as
// track seconds (leap seconds not yet taken off), position (single precision
// values) and altitude. Error 13 for a row that cannot be read.
struct ParsedTrkRow {
    QDate date;
    int secondOfDay = 0;
    double latitude = 0;
    double longitude = 0;
    qint32 altitude = 0;
};
ParsedTrkRow parseTrkRow(const QString& trkRow);

} // namespace orvane
