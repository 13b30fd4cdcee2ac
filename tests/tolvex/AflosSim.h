#pragma once
// Records of an Aflos logger's memory, as it pushes them after its Send key:
// the log header with its count, track points and the end record with the
// logger number and the flight date.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

// A track point at h:m:s: lat 59°30.1234' N, lon 17°52.3000' E unless given.
QByteArray aflosPoint(int h, int m, int s, int alt = 412, int latDeg = 59, int latMin = 30);
QByteArray aflosHeader(int count);
QByteArray aflosEndRecord(int logger, const QDate& date);
// A whole log: the header counting the points, the points at the times of
// day of utc, and the end record dated on the first one's day.
QByteArray aflosLog(const QList<QDateTime>& utc, int logger = 17);
