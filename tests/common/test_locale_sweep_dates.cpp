// Every locale Qt knows, one after the other in this one process, through the
// round trips of dates and times: the date boxes, the start list's time
// cells (every minute of the day, a finish past midnight, a move up), and
// the dates of track files written in the user's own form or year first.
// What a case expects of a locale's text it works out from the locale.
#include "../tracks/ReaderFixture.h"

#include "support/LocaleText.h"

#include "common/DateText.h"
#include "common/Calendars.h"
#include "common/Locale.h"
#include "navtests/StartListEdits.h"
#include "navtests/StartListTime.h"

#include <QCalendar>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvane;
using namespace tracktest;
using orvane::testsupport::inLocaleDigits;

namespace {

// Runs check under every locale, as the default locale and the user's, and
// gives the first faults it reports (a locale's name and what went wrong).
QStringList faultsInEveryLocale(const std::function<QString(const QLocale&)>& check)
{
    const QLocale before;
    QStringList faults;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    EXPECT_GT(locales.size(), 100);
    for (const QLocale& l : locales) {
        QLocale::setDefault(l);
        setUserLocale(l);
        const QString fault = check(l);
        if (!fault.isEmpty() && faults.size() < 20)
            faults << l.name() + QLatin1String(": ") + fault;
    }
    resetUserLocale();
    QLocale::setDefault(before);
    return faults;
}

std::string listed(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n')).toStdString();
}

qint64 hms(int h, int m, int s)
{
    return (qint64(h) * 3600 + m * 60 + s) * 1000;
}

// A time of day as the locale writes it in its long form, its time zone left
// out together with the blanks, brackets and comma around it.
QString localeTimeText(const QLocale& l, qint64 ms)
{
    const QDateTime at(QDate(2024, 6, 1), QTime::fromMSecsSinceStartOfDay(int(ms)), QTimeZone::utc());
    QString text = l.toString(at, l.timeFormat(QLocale::LongFormat));
    static const QRegularExpression zone(QStringLiteral("[\\s,(\\[]*UTC[\\s)\\],]*"));
    return text.remove(zone).trimmed();
}

// The user's order of day, month and year: where the locale's own text of
// 22 November 2047 has each of them.
struct DateOrder {
    qsizetype day = -1, month = -1, year = -1;
    bool fourDigitYear = false;
};

DateOrder dateOrder(const QLocale& l)
{
    const QString sample = QDate(2047, 11, 22).toString(l.dateFormat(QLocale::ShortFormat));
    DateOrder o;
    o.day = sample.indexOf(QLatin1String("22"));
    o.fourDigitYear = sample.contains(QLatin1String("2047"));
    o.year = sample.indexOf(QLatin1String("47")) - (o.fourDigitYear ? 2 : 0);
    o.month = sample.contains(QLatin1String("11")) ? sample.indexOf(QLatin1String("11"))
                                                     : sample.indexOf(QLatin1String("Nov"));
    return o;
}

// A date with digits in the user's order, parted by separator.
QString inOrder(const DateOrder& o, const QDate& d, const QString& separator, bool fourDigitYear)
{
    std::vector<std::pair<qsizetype, QString>> parts = {
        {o.day, QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'))},
        {o.month, QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'))},
        {o.year, fourDigitYear ? QString::number(d.year()) : QString::number(d.year() % 100)}};
    std::sort(parts.begin(), parts.end());
    return parts[0].second + separator + parts[1].second + separator + parts[2].second;
}

// Day, month and year in the user's order, parted by separator, day and
// month with or without their leading zero, the year in four or two digits.
QString typedInOrder(const DateOrder& o, const QDate& d, const QString& separator, bool padded, bool fourDigitYear)
{
    const int width = padded ? 2 : 1;
    std::vector<std::pair<qsizetype, QString>> parts = {
        {o.day, QStringLiteral("%1").arg(d.day(), width, 10, QLatin1Char('0'))},
        {o.month, QStringLiteral("%1").arg(d.month(), width, 10, QLatin1Char('0'))},
        {o.year, fourDigitYear ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))}};
    std::sort(parts.begin(), parts.end());
    return parts[0].second + separator + parts[1].second + separator + parts[2].second;
}

// The locale's own separator between the first two numbers of its short
// date, as it writes it (with its direction marks); empty where its short
// date names the month.
QString ownSeparator(const QLocale& l)
{
    static const QRegularExpression numbers(QStringLiteral("^[^0-9]*[0-9]+([^0-9]+)[0-9]+([^0-9]+)[0-9]+[^0-9]*$"));
    const QRegularExpressionMatch m = numbers.match(QDate(2047, 11, 22).toString(l.dateFormat(QLocale::ShortFormat)));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where the locale's country counts its years in another calendar as the
// CLDR data tells it: the Solar Hijri one in Iran and Afghanistan, the
// Buddhist era in Thailand, the Ethiopian calendar in Ethiopia...
bool countsAnotherCalendar(const QLocale& l)
{
    return yearCalendarOf(l.territory()).has_value();
}

// A date typed with its year in two digits (no part of four).
bool hasTwoDigitYear(const QString& latin)
{
    static const QRegularExpression fourDigits(QStringLiteral("[0-9]{4}"));
    return !latin.contains(fourDigits);
}

// The Gregorian day of a year, month and day of the country's own calendar
// (an invalid date for a day it lacks).
QDate ownCalendarDay(const QLocale& l, int year, int month, int day)
{
    return fromYearCalendar(*yearCalendarOf(l.territory()), year, month, day, QDate(2026, 12, 17));
}

// Fixes the program's today for one test (two-digit years are read around it).
struct TodayGuard {
    explicit TodayGuard(const QDate& d) { setClockToday(d); }
    ~TodayGuard() { setClockToday(QDate()); }
};

} // namespace

// What a person of each locale types into a date box: the date in the
// locale's own order with its separator, "/", "." or "-", with and without
// a direction mark before each separator, in Latin and in the locale's
// digits, day and month with or without a leading zero, the year in four
// digits or two (in December 2026 "31" is 2031 and "99" 1999), and year
// first with four digits. Each reads as its day, and the box shows it in a
// form that reads back as the same day.
TEST(LocaleSweepDates, DatesTypedAsTheLocaleWritesThem)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        const DateOrder order = dateOrder(l);
        if (order.day < 0 || order.month < 0 || order.year < 0)
            return QStringLiteral("no day, month and year in its short date");
        QStringList separators{QStringLiteral("/"), QStringLiteral("."), QStringLiteral("-")};
        if (const QString own = ownSeparator(l); !own.isEmpty() && !separators.contains(own))
            separators << own;
        for (const QDate& d : {QDate(2031, 6, 30), QDate(1999, 12, 31)}) {
            QStringList typed;
            for (const QString& separator : separators) {
                for (const QString& mark : {QString(), QStringLiteral("\u200f")}) {
                    for (bool padded : {true, false}) {
                        typed << typedInOrder(order, d, mark + separator, padded, true);
                        typed << typedInOrder(order, d, mark + separator, padded, false);
                        const DateOrder yearFirst{2, 1, 0, true};
                        typed << typedInOrder(yearFirst, d, mark + separator, padded, true);
                    }
                }
            }
            for (const QString& latin : typed) {
                for (const QString& text : {latin, inLocaleDigits(l, latin)}) {
                    const std::optional<QDate> read = readDateText(text);
                    // Two digits where the country counts another calendar:
                    // the next case's.
                    if (countsAnotherCalendar(l) && !read && hasTwoDigitYear(latin))
                        continue;
                    if (read != d)
                        return QStringLiteral("\"%1\" reads as %2").arg(text, read ? read->toString(Qt::ISODate) : "nothing");
                }
            }
            if (readDateText(shownDate(d)) != d)
                return QStringLiteral("the box shows \"%1\", which does not read back").arg(shownDate(d));
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// A date of another calendar typed in each locale: 9 Tir 1410 of the Solar
// Hijri calendar year first ("1410/4/9", in Latin and the locale's digits)
// and 30 June 2574 of the Buddhist era in the locale's order. Neither is a
// date of a box; the refusal names the box and shows the Gregorian form of
// the day typed read in the calendar the user's country counts its years in
// where that is a day of the box (30 June 2031 in Iran, Afghanistan and
// Thailand, 8 November 1989 of the Islamic calendar in Saudi Arabia), else
// of the example, 30 June 2031.
TEST(LocaleSweepDates, YearsOfAnotherCalendarAreRefusedShowingTheGregorianForm)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        const DateOrder order = dateOrder(l);
        if (order.day < 0 || order.month < 0 || order.year < 0)
            return QStringLiteral("no day, month and year in its short date");
        const std::optional<YearCalendar> own = yearCalendarOf(l.territory());
        const struct {
            QString typed;
            const char* why;
            int year, month, day;
        } cases[] = {
            {QStringLiteral("1410/4/9"), "lies before 1900", 1410, 4, 9},
            {typedInOrder(order, QDate(2574, 6, 30), QStringLiteral("/"), false, true), "lies more than 100 years ahead",
             2574, 6, 30},
        };
        for (const auto& c : cases) {
            const QDate ownDay = own ? ownCalendarDay(l, c.year, c.month, c.day) : QDate();
            const bool inOwn = ownDay.isValid() && ownDay.year() >= 1900 && ownDay.year() <= 2126;
            const QDate example = inOwn ? ownDay : QDate(2031, 6, 30);
            for (const QString& text : {c.typed, inLocaleDigits(l, c.typed)}) {
                if (const auto read = readDateText(text))
                    return QStringLiteral("\"%1\" reads as %2").arg(text, read->toString(Qt::ISODate));
                const QString refusal = dateRefusal(QStringLiteral("Medical expiry date"), text);
                if (!refusal.startsWith(QStringLiteral("Medical expiry date: \"%1\" %2 in the Gregorian calendar")
                                            .arg(withoutDirectionMarks(text), QLatin1String(c.why)))
                    || !refusal.endsWith(QStringLiteral("enter the date as %1 or %2.")
                                             .arg(shownDate(example), example.toString(Qt::ISODate)))
                    || (inOwn && !refusal.contains(QStringLiteral("of the %1 calendar").arg(own->name))))
                    return QStringLiteral("\"%1\" is refused with \"%2\"").arg(text, refusal);
            }
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// Where the country counts its years in another calendar (the CLDR data's:
// Iran, Afghanistan, Thailand, Ethiopia...), a date typed with a two-digit
// year in the locale's order, in Latin and the locale's digits, may be a
// year of either: it is refused in a sentence that shows the Gregorian
// reading and, where the day exists in the other calendar, that reading
// too. In December 2026 "31" is 2031 in the Gregorian calendar, 2531 of the
// Buddhist era (1988-06-30), 1431 of the Solar Hijri calendar and 2031 of
// the Ethiopian one.
TEST(LocaleSweepDates, TwoDigitYearsOfAnotherCalendarAreRefusedNamingBothReadings)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        const std::optional<YearCalendar> own = yearCalendarOf(l.territory());
        if (!own)
            return QString();
        const DateOrder order = dateOrder(l);
        if (order.day < 0 || order.month < 0 || order.year < 0)
            return QStringLiteral("no day, month and year in its short date");
        // The year of the calendar ending in the two digits that lies
        // nearest to its present year, 50 back to 49 ahead.
        const int present = yearInCalendar(*own, QDate(2026, 12, 17));
        const auto nearest = [present](int twoDigits) {
            int year = present - present % 100 + twoDigits;
            if (year < present - 50)
                year += 100;
            else if (year > present + 49)
                year -= 100;
            return year;
        };
        const struct {
            QDate gregorian;
            QDate own;
        } cases[] = {
            {QDate(2031, 6, 30), ownCalendarDay(l, nearest(31), 6, 30)},
            {QDate(1999, 12, 31), ownCalendarDay(l, nearest(99), 12, 31)},
        };
        for (const auto& c : cases) {
            const bool ownShown = c.own.isValid() && c.own.year() >= 1900 && c.own.year() <= 2126;
            for (const QString& separator : {QStringLiteral("/"), QStringLiteral("."), QStringLiteral("-")}) {
                const QString latin = typedInOrder(order, c.gregorian, separator, false, false);
                for (const QString& text : {latin, inLocaleDigits(l, latin)}) {
                    if (const auto read = readDateText(text))
                        return QStringLiteral("\"%1\" reads as %2").arg(text, read->toString(Qt::ISODate));
                    const QString refusal = dateRefusal(QStringLiteral("Medical expiry date"), text);
                    if (!refusal.startsWith(QStringLiteral("Medical expiry date: \"%1\" has a two-digit year").arg(withoutDirectionMarks(text)))
                        || !refusal.contains(shownDate(c.gregorian)) || !refusal.contains(own->name)
                        || (ownShown && !refusal.contains(shownDate(c.own))))
                        return QStringLiteral("\"%1\" is refused with \"%2\"").arg(text, refusal);
                }
            }
            const QString fourDigits = typedInOrder(order, c.gregorian, QStringLiteral("/"), true, true);
            if (readDateText(fourDigits) != c.gregorian)
                return QStringLiteral("\"%1\" does not read").arg(fourDigits);
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// 29 February of a common year, typed in the locale's order with its
// separator and year first, in Latin and the locale's digits, names no day:
// the refusal says that 2027 has none.
TEST(LocaleSweepDates, TheTwentyNinthOfFebruaryOfACommonYearIsRefusedSayingWhy)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        const DateOrder order = dateOrder(l);
        if (order.day < 0 || order.month < 0 || order.year < 0)
            return QStringLiteral("no day, month and year in its short date");
        QStringList typed{QStringLiteral("2027-02-29"), QStringLiteral("2027/2/29")};
        for (const QString& separator : {QStringLiteral("/"), QStringLiteral("."), QStringLiteral("-")}) {
            // The day as it stands in the locale's order, 29 and 2 with 2027.
            std::vector<std::pair<qsizetype, QString>> parts = {
                {order.day, QStringLiteral("29")}, {order.month, QStringLiteral("2")}, {order.year, QStringLiteral("2027")}};
            std::sort(parts.begin(), parts.end());
            typed << parts[0].second + separator + parts[1].second + separator + parts[2].second;
        }
        for (const QString& latin : typed) {
            for (const QString& text : {latin, inLocaleDigits(l, latin)}) {
                if (const auto read = readDateText(text))
                    return QStringLiteral("\"%1\" reads as %2").arg(text, read->toString(Qt::ISODate));
                const QString refusal = dateRefusal(QStringLiteral("Medical expiry date"), text);
                if (!refusal.contains(QLatin1String("2027 has no 29 February")))
                    return QStringLiteral("\"%1\" is refused with \"%2\"").arg(text, refusal);
            }
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// A date shown in a box for editing, or typed as yyyy-mm-dd, reads back as
// the same day in both centuries.
TEST(LocaleSweepDates, DateBoxesKeepTheirDate)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        for (const QDate& d : {QDate(2031, 6, 30), QDate(1999, 12, 31)}) {
            for (const QString& text : {shownDate(d), d.toString(Qt::ISODate)}) {
                const std::optional<QDate> back = readDateText(text);
                if (back != d)
                    return QStringLiteral("\"%1\" reads as %2").arg(text, back ? back->toString(Qt::ISODate) : "nothing");
            }
        }
        const QDate shortYear(1999, 12, 31);
        const QString own = l.toString(shortYear, l.dateFormat(QLocale::ShortFormat));
        // A two-digit year where the country counts another calendar is asked
        // for in four digits (the next case).
        const bool ambiguous = countsAnotherCalendar(l) && !l.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"));
        if (!ambiguous && readDateText(own) != shortYear)
            return QStringLiteral("\"%1\" does not read as 1999-12-31").arg(own);
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// Every minute of the day (its second varied) as the scheduling writes it
// into a cell: the locale's long time without the zone and what sets it off
// (direction marks and isolates aside), and it reads back as the same time;
// so does a finish past midnight.
TEST(LocaleSweepDates, StartListTimesReadBackEveryMinute)
{
    const QStringList faults = faultsInEveryLocale([](const QLocale& l) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const qint64 ms = qint64(minute) * MsPerMinute + (minute % 60) * 1000;
            const QString text = defaultTimeText(ms);
            if (readGridTime(text) != ms)
                return QStringLiteral("\"%1\" does not read back as %2").arg(text, hhmmss(ms));
            if (minute % 60 == 0 && withoutDirectionMarks(text) != withoutDirectionMarks(localeTimeText(l, ms)))
                return QStringLiteral("\"%1\" where the locale writes \"%2\"").arg(text, localeTimeText(l, ms));
        }
        const qint64 finish = MsPerDay + hms(0, 25, 0);
        const QString text = defaultTimeText(finish);
        if (withoutDirectionMarks(text) != withoutDirectionMarks(localeTimeText(l, hms(0, 25, 0)))
            || readGridTime(text) != hms(0, 25, 0))
            return QStringLiteral("the finish past midnight shows \"%1\"").arg(text);
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// A move up exchanges two rows whose cells hold the scheduling's texts; each
// competitor's cells then show what the move stored, the second finishing
// past midnight.
TEST(LocaleSweepDates, MovedRowsShowTheStoredTimes)
{
    const QStringList faults = faultsInEveryLocale([](const QLocale&) {
        std::vector<StartListPlace> places(2);
        const qint64 to[] = {hms(0, 20, 0), hms(23, 50, 0)};
        const qint64 fp[] = {hms(0, 45, 0), MsPerDay + hms(0, 15, 0)};
        for (int i = 0; i < 2; ++i) {
            places[size_t(i)].compNr = 10 + i;
            places[size_t(i)].startNr = i + 1;
            places[size_t(i)].toTime = to[i];
            places[size_t(i)].fpTime = fp[i];
        }
        const EditResult up = moveUp(places, 2, 5);
        const StartListColumns cols = StartListColumns::standard();
        QStringList rows[2];
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < cols.count(); ++c) {
                const ColumnKind k = cols.at(c).kind;
                rows[i] << (k == ColumnKind::TakeOff    ? defaultTimeText(to[i])
                            : k == ColumnKind::TimeAtSp ? defaultTimeText(to[i] + 5 * MsPerMinute)
                            : k == ColumnKind::TimeAtFp ? defaultTimeText(fp[i])
                                                        : QString::number(c));
            }
        exchangeGridRows(rows[0], rows[1], cols, up, 5);
        // Row 1 now holds the second competitor, 5 minutes earlier; row 2 the first, 5 minutes later.
        const qint64 expected[2][3] = {{hms(23, 45, 0), hms(23, 50, 0), hms(0, 10, 0)},
                                       {hms(0, 25, 0), hms(0, 30, 0), hms(0, 50, 0)}};
        for (int i = 0; i < 2; ++i) {
            const ColumnKind kinds[] = {ColumnKind::TakeOff, ColumnKind::TimeAtSp, ColumnKind::TimeAtFp};
            for (int k = 0; k < 3; ++k) {
                const QString cell = rows[i].value(cols.index(kinds[k]));
                if (readGridTime(cell) != expected[i][k])
                    return QStringLiteral("row %1 shows \"%2\", not %3").arg(i + 1).arg(cell, hhmmss(expected[i][k]));
            }
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// Track files dated in the user's own order, parted by "/", "." or "-", with
// a four-digit year or two (year first: two only where the locale writes
// two), or year first with four digits: the readers without a date pattern
// and MapSource's form all take the test's date.
TEST(LocaleSweepDates, TrackFileDatesReadInTheUsersOrder)
{
    const QDate day(2023, 6, 10);
    const QStringList faults = faultsInEveryLocale([&](const QLocale& l) {
        const DateOrder order = dateOrder(l);
        if (order.day < 0 || order.month < 0 || order.year < 0)
            return QStringLiteral("no day, month and year in its short date");
        QStringList texts{QStringLiteral("2023/06/10"), QStringLiteral("2023-06-10"), QStringLiteral("2023.06.10")};
        const bool yearFirst = order.year < order.day && order.year < order.month;
        for (const char* separator : {"/", ".", "-"})
            for (bool four : {true, false})
                if (four || !yearFirst || !order.fourDigitYear)
                    texts << inOrder(order, day, QLatin1String(separator), four);
        for (const QString& text : texts) {
            if (readUserDate(text) != day)
                return QStringLiteral("\"%1\" reads as %2").arg(text, readUserDate(text).toString(Qt::ISODate));
            const QStringList whens{text + QStringLiteral(" 10:12:34"), text + QStringLiteral(" 10:12:39")};
            const std::optional<QString> form = mapSourceDateForm(whens, day);
            if (!form || readFormDate(mapSourceParts(whens[0], *form).first, *form) != day)
                return QStringLiteral("MapSource's \"%1\" is not the test's date").arg(whens[0]);
        }
        // A MapSource file as MapSource writes it under the locale, and the
        // GPS Utility file without a date pattern and the Garmin text log
        // dated with ".", import their point.
        const QByteArray mapSource = "Grid\tLat/Lon hddd.ddddd\r\nTrackpoint\tN59.225 E017.871666667\t"
                                     + day.toString(l.dateFormat(QLocale::ShortFormat)).toUtf8() + " 10:12:34\r\n";
        const QByteArray gpsu = "U  LAT LON DEG\r\nF Latitude Longitude Date Time\r\nT 59.225 17.871666667 "
                                + inOrder(order, day, QStringLiteral("."), true).toLatin1() + " 10:12:34\r\n";
        const QByteArray garmin = "T  N59.225 E017.871666667 " + inOrder(order, day, QStringLiteral("."), true).toLatin1()
                                  + " 10:12:34\r\n";
        for (const auto& [bytes, reader] : {std::pair{mapSource, &Imp_MapSource_Trk}, std::pair{gpsu, &Imp_GPSU_Trk},
                                            std::pair{garmin, &Imp_Garmin_Trk}}) {
            MemorySink sink;
            const ImportOutcome o = reader(bytes, flightContext(), sink, {});
            if (o.failed || sink.rows.size() != 1 || sink.list()[0].time != fixTime(0))
                return QStringLiteral("%1 imports %2 rows%3")
                    .arg(QString::fromUtf8(bytes.split('\n').value(bytes.count('\n') - 1)).trimmed())
                    .arg(sink.rows.size())
                    .arg(o.message ? QLatin1String(": ") + o.message->text : QString());
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}

// Where the user's own form reads every date of a MapSource file, the test's
// date never chooses another: a day in the user's own form that another
// order reads as the test's date stays the day it is.
TEST(LocaleSweepDates, TheUsersOwnFormDecidesWhereItReadsEveryDate)
{
    const QDate april(2024, 4, 5), may(2024, 5, 4);
    const QStringList faults = faultsInEveryLocale([&](const QLocale& l) {
        const QString own = l.dateFormat(QLocale::ShortFormat);
        const QStringList whens{april.toString(own) + QStringLiteral(" 10:12:34"),
                                may.toString(own) + QStringLiteral(" 09:00:00")};
        for (const QStringList& file : {whens.mid(0, 1), whens}) {
            const std::optional<QString> form = mapSourceDateForm(file, may);
            if (!form || readFormDate(mapSourceParts(file[0], *form).first, *form) != april)
                return QStringLiteral("\"%1\" in a test of 4 May is not read as 5 April").arg(file[0]);
            if (readFormDate(mapSourceParts(file.back(), *form).first, *form) != (file.size() == 1 ? april : may))
                return QStringLiteral("\"%1\" is not read as its day").arg(file.back());
        }
        return QString();
    });
    EXPECT_TRUE(faults.isEmpty()) << listed(faults);
}
