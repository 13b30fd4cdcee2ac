/*
 * Builds 16-byte logger records byte by byte; aflosLog strings a header, one point per time and an
 * end record together, with no gaps between them.
 */
#include "AflosSim.h"

QByteArray aflosPoint(int h, int m, int s, int alt, int latDeg, int latMin)
{
    QByteArray r(16, '\0');
    // n counts from 1, so set(1, ...) fills r[0].
    auto set = [&](int n, int v) { r[n - 1] = char(v); };
    set(1, latDeg);
    set(3, latMin);
    set(5, 12);
    set(7, 34);
    set(8, 17);
    set(10, 52 | (1 << 6));  // speed x 256 bit
    set(12, 30);
    set(14, 0);
    set(2, alt >> 8);
    set(4, alt & 0xFF);
    set(9, 3);
    set(11, 12);
    set(6, 87);
    set(13, h | (1 << 5));
    set(15, m);
    set(16, s);
    return r;
}

QByteArray aflosHeader(int count)
{
    QByteArray r(16, '\0');
    r.replace(0, 5, QByteArray("\xFF\xFF\xFF\x00\x00", 5));
    r[14] = char(count & 0xFF);
    r[15] = char(count >> 8);
    return r;
}

QByteArray aflosEndRecord(int logger, const QDate& d)
{
    QByteArray r(16, '\0');
    r.replace(0, 5, QByteArray(5, '\xFF'));
    r[5] = char(logger >> 8);
    r[6] = char(logger & 0xFF);
    // The day is split over two bytes: 17 May 2024 gives 0x15 (low four day bits, month) and 0x98
    // (fifth day bit on top of year 24).
    r[7] = char((d.month() & 0x0F) | ((d.day() & 0x0F) << 4));
    r[8] = char((d.year() - 2000) | ((d.day() >> 4) << 7));
    return r;
}

QByteArray aflosLog(const QList<QDateTime>& utc, int logger)
{
    QByteArray bytes = aflosHeader(int(utc.size()));
    for (const QDateTime& t : utc)
        bytes += aflosPoint(t.time().hour(), t.time().minute(), t.time().second());
    return bytes + aflosEndRecord(logger, utc.isEmpty() ? QDate(2024, 5, 1) : utc.first().date());
}
