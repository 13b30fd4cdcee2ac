/*
 * Finds the calendar a territory counts its years in besides the Gregorian one, and converts days
 * to and from it through ICU. yearCalendarOf picks the calendar, and the two conversions pass its
 * key to openCalendar. Each conversion opens its own ICU calendar, so calls share no state. An ICU
 * failure reaches the caller as no calendar, the Gregorian year or an invalid date.
 */
#include "common/Calendars.h"

#include <QDateTime>
#include <QTimeZone>

#include <unicode/ucal.h>
#include <unicode/uenum.h>

#include <memory>

namespace orvane {

namespace {

// The names a sentence gives the calendars of the CLDR data.
QString calendarName(const QString& key)
{
    static const struct {
        const char* key;
        const char* name;
    } names[] = {
        {"persian", "Solar Hijri"}, {"buddhist", "Buddhist"}, {"ethiopic", "Ethiopian"},
        {"ethiopic-amete-alem", "Ethiopian"}, {"coptic", "Coptic"}, {"hebrew", "Hebrew"},
        {"indian", "Indian national"}, {"japanese", "Japanese"}, {"roc", "Minguo"},
    };
    for (const auto& n : names)
        if (key == QLatin1String(n.key))
            return QString::fromLatin1(n.name);
    // Variants such as "islamic-civil" and "islamic-umalqura" share one name.
    if (key.startsWith(QLatin1String("islamic")))
        return QStringLiteral("Islamic");
    return key;
}

// Calendars that count no years one after the other, or are the Gregorian
// one under another name.
bool numbersNoOtherYears(const QString& key)
{
    for (const char* k : {"gregorian", "iso8601", "chinese", "dangi"})
        if (key == QLatin1String(k))
            return true;
    return false;
}

struct CalendarCloser {
    void operator()(UCalendar* c) const { ucal_close(c); }
};
using Calendar = std::unique_ptr<UCalendar, CalendarCloser>;

// An ICU calendar of the kind, in UTC; nothing when ICU has none.
Calendar openCalendar(const YearCalendar& calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = "und@calendar=" + calendar.key.toLatin1();
    Calendar c(ucal_open(u"UTC", 3, locale.constData(), UCAL_DEFAULT, &status));
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

// Noon of the day (UTC), as ICU counts time.
UDate noonOf(const QDate& day)
{
    // Noon lies well away from both day boundaries.
    return UDate(QDateTime(day, QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch());
}

} // namespace

std::optional<YearCalendar> yearCalendarOf(QLocale::Territory territory)
{
    if (territory == QLocale::AnyTerritory)
        return std::nullopt;
    const QByteArray locale = "und_" + QLocale::territoryToCode(territory).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    // The true asks for the commonly used calendars alone, in order of preference, so the first
    // match is the preferred one.
    UEnumeration* keys = ucal_getKeywordValuesForLocale("calendar", locale.constData(), true, &status);
    std::optional<YearCalendar> found;
    while (keys && U_SUCCESS(status) && !found) {
        const char* key = uenum_next(keys, nullptr, &status);
        if (!key)
            break;
        const QString k = QString::fromLatin1(key);
        if (!numbersNoOtherYears(k))
            found = YearCalendar{k, calendarName(k)};
    }
    if (keys)
        uenum_close(keys);
    return found;
}

int yearInCalendar(const YearCalendar& calendar, const QDate& day)
{
    const Calendar c = openCalendar(calendar);
    if (!c || !day.isValid())
        return day.year();
    // ICU calls do nothing once status holds a failure, so one check at the end covers both.
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(c.get(), noonOf(day), &status);
    const int year = ucal_get(c.get(), UCAL_YEAR, &status);
    return U_SUCCESS(status) ? year : day.year();
}

QDate fromYearCalendar(const YearCalendar& calendar, int year, int month, int day, const QDate& today)
{
    const Calendar c = openCalendar(calendar);
    if (!c || year < 1 || month < 1 || day < 1)
        return QDate();
    UErrorCode status = U_ZERO_ERROR;
    // The era has to be read before the clear below: with today in 2024, Japanese year 13 is
    // counted in Reiwa and gives 2031.
    ucal_setMillis(c.get(), noonOf(today), &status);
    const int era = ucal_get(c.get(), UCAL_ERA, &status);
    if (U_FAILURE(status))
        return QDate();
    ucal_clear(c.get());
    // Strict mode makes ICU refuse a day the calendar lacks instead of rolling it into the next
    // month.
    ucal_setAttribute(c.get(), UCAL_LENIENT, 0);
    ucal_set(c.get(), UCAL_ERA, era);
    ucal_set(c.get(), UCAL_YEAR, year);
    // ICU counts months from 0, so month 9 is set as 8.
    ucal_set(c.get(), UCAL_MONTH, month - 1);
    ucal_set(c.get(), UCAL_DATE, day);
    ucal_set(c.get(), UCAL_HOUR_OF_DAY, 12);
    // The fields are checked here, as ucal_set reports no status.
    const UDate ms = ucal_getMillis(c.get(), &status);
    if (U_FAILURE(status))
        return QDate();
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), QTimeZone::utc()).date();
}

} // namespace orvane
