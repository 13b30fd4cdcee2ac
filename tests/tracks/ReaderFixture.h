#pragma once
// A competition for the track readers: competitor 1 in test 1 on 2023-06-10,
// take-off 12:05, finish 12:20, margins 5 minutes, UTC +2, and a memory sink
// that records the rows a reader hands over.
#include "tracks/TrackReaders.h"

#include <QFile>
#include <QString>

#include <map>
#include <vector>

namespace tracktest {

inline QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline orvane::ImportContext flightContext(const QString& file = QStringLiteral("flight"))
{
    orvane::ImportContext c;
    c.filePath = QStringLiteral("/data/") + file;
    c.flightDate = QDate(2023, 6, 10);
    c.testDate = QDate(2023, 6, 10);
    c.takeOffText = QStringLiteral("12:05:00");
    c.finishText = QStringLiteral("12:20:00");
    c.beforeMinutes = 5;
    c.afterMinutes = 5;
    c.utcLocalDiff = 2;
    c.utcOn = true;
    return c;
}

// Rows in memory, refusing a time already held as the database does.
class MemorySink : public orvane::TrackRowSink {
public:
    Result store(const orvane::TrackPoint& p) override
    {
        ++calls;
        if (failAt && calls == failAt)
            return Failed;
        if (rows.count(p.time))
            return Duplicate;
        rows[p.time] = p;
        return Stored;
    }
    orvane::Error failure() const override { return orvane::Error(-2147467259, QStringLiteral("database is locked")); }
    std::vector<orvane::TrackPoint> list() const
    {
        std::vector<orvane::TrackPoint> v;
        for (const auto& [t, p] : rows)
            v.push_back(p);
        return v;
    }
    std::map<qint64, orvane::TrackPoint> rows;
    int calls = 0;
    int failAt = 0;
};

// Track.Time of the k-th five-second fix of the fixture flight (10:12:34 UTC
// + 5k on 2023-06-10, UTC +2).
inline qint64 fixTime(int k) { return 1055333554 + 5 * k; }

} // namespace tracktest
