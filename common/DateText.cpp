#include "common/DateText.h"
#include "common/Calendars.h"
#include "common/TextDirection.h"

#include "common/Locale.h"
#include "common/VbNumber.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvane {

namespace {

QDate& fixedToday()
{
    static QDate today;
    return today;
}

// The year a two-digit year is read as: the year ending in those digits
// that lies nearest to the present year (now, of whatever calendar), from
// 50 years back to 49 ahead.
int fullYear(int twoDigits, int now)
{
    int year = now - now % 100 + twoDigits;
    if (year < now - 50)
        year += 100;
    else if (year > now + 49)
        year -= 100;
    return year;
}
int fullYear(int twoDigits)
{
    return fullYear(twoDigits, clockToday().year());
}

// A pattern with "yy" but no "yyyy" reads a two-digit year; Qt places it in
// the 1900s, the program around the present (fullYear).
QDate centuryFixed(const QDate& d, const QString& pattern)
{
    if (d.isValid() && pattern.contains(QLatin1String("yy")) && !pattern.contains(QLatin1String("yyyy")))
        return QDate(fullYear(d.year() % 100), d.month(), d.day());
    return d;
}

// The years a date box takes: from 1900 to 100 years ahead. A year outside
// is none a person meant in the Gregorian calendar (9 Tir 1410 of the Solar
// Hijri calendar is June 2031; 2574 of the Buddhist era is 2031).
constexpr int FirstYear = 1900;
constexpr int YearsAhead = 100;
bool plausibleYear(int year)
{
    return year >= FirstYear && year <= clockToday().year() + YearsAhead;
}

bool isDirectionMark(char16_t u)
{
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// A separator as it is compared: without blanks and direction marks.
QString compact(const QString& text)
{
    QString out;
    for (const QChar c : withoutDirectionMarks(text))
        if (!c.isSpace())
            out += c;
    return out;
}

// The order of day, month and year in a date pattern ("dMy", "Mdy", "yMd")
// and the literal texts before, between and after them.
struct DateFields {
    QString order;
    QStringList literals{QString()};
};

DateFields dateFields(const QString& pattern)
{
    DateFields f;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && pattern.at(j) != QLatin1Char('\''))
                ++j;
            f.literals.back() += pattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < n && pattern.at(j) == c)
                ++j;
            const bool field = c == QLatin1Char('M') || c == QLatin1Char('y') || (c == QLatin1Char('d') && j - i <= 2);
            if (field && !f.order.contains(c)) {
                f.order += c;
                f.literals << QString();
            }
            i = j;
            continue;
        }
        f.literals.back() += c;
        ++i;
    }
    return f;
}

// The year, month and day a text names, before they are taken as a day of a
// calendar.
struct DateNumbers {
    int year = 0, month = 0, day = 0;
    int typedYear = 0;          // the year as typed: the two digits of a two-digit year
    bool twoDigitYear = false;
};

// Three numbers parted by "/", "." or "-" or the locale's separators, read
// year first when the first has four digits, else in the locale's order.
std::optional<DateNumbers> readNumbers(const QString& latin, const DateFields& own)
{
    static const QRegularExpression numbers(QStringLiteral("^([^0-9]*)([0-9]+)([^0-9]+)([0-9]+)([^0-9]+)([0-9]+)([^0-9]*)$"));
    const QRegularExpressionMatch m = numbers.match(latin);
    if (!m.hasMatch())
        return std::nullopt;
    const bool ownOrder = own.order.size() == 3;
    auto separator = [&](int gap) {
        const QString s = compact(m.captured(gap));
        return s == QLatin1String("/") || s == QLatin1String(".") || s == QLatin1String("-")
               || (ownOrder && (s == compact(own.literals.at(1)) || s == compact(own.literals.at(2))));
    };
    auto edge = [&](int gap, qsizetype literal) {
        const QString s = compact(m.captured(gap));
        return s.isEmpty() || (ownOrder && s == compact(own.literals.at(literal)));
    };
    if (!separator(3) || !separator(5) || !edge(1, 0) || !edge(7, 3))
        return std::nullopt;
    const QString parts[3] = {m.captured(2), m.captured(4), m.captured(6)};
    const QString order = parts[0].size() == 4 ? QStringLiteral("yMd") : ownOrder ? own.order : QString();
    if (order.isEmpty())
        return std::nullopt;
    DateNumbers n;
    for (int k = 0; k < 3; ++k) {
        const QString& p = parts[k];
        const QChar field = order.at(k);
        if (field == QLatin1Char('y')) {
            if (p.size() != 2 && p.size() != 4)
                return std::nullopt;
            n.typedYear = p.toInt();
            n.twoDigitYear = p.size() == 2;
            n.year = n.twoDigitYear ? fullYear(n.typedYear) : n.typedYear;
        } else {
            if (p.size() > 2)
                return std::nullopt;
            (field == QLatin1Char('d') ? n.day : n.month) = p.toInt();
        }
    }
    return n;
}

// What a text names before its year is checked: the day in the Gregorian
// calendar whatever its year (none where the numbers name no day), and the
// numbers it was read from.
struct DateReading {
    std::optional<QDate> date;
    std::optional<DateNumbers> numbers;
    bool twoDigitYear() const { return numbers && numbers->twoDigitYear; }
};

DateReading readAnyYear(const QString& text)
{
    DateReading r;
    const QString t = withoutDirectionMarks(text).trimmed();
    if (t.isEmpty())
        return r;
    const QString latin = typedAscii(t);
    const QDate iso = QDate::fromString(latin, QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid()) {
        r.date = iso;
        r.numbers = DateNumbers{iso.year(), iso.month(), iso.day(), iso.year(), false};
        return r;
    }
    const QString pattern = withoutDirectionMarks(shortDateFormat());
    if ((r.numbers = readNumbers(latin, dateFields(pattern)))) {
        const QDate d(r.numbers->year, r.numbers->month, r.numbers->day);
        if (d.isValid())
            r.date = d;
        return r;
    }
    // The short form itself, which may name the month.
    const QLocale loc = userLocale();
    for (const QString& p : {pattern, shownDateFormat()}) {
        for (const QDate d : {QDate::fromString(latin, p), loc.toDate(t, p), loc.toDate(latin, p)}) {
            const QDate fixed = centuryFixed(d, p);
            if (!fixed.isValid())
                continue;
            r.date = fixed;
            const bool twoDigits = p.contains(QLatin1String("yy")) && !p.contains(QLatin1String("yyyy"));
            r.numbers = DateNumbers{fixed.year(), fixed.month(), fixed.day(), twoDigits ? fixed.year() % 100 : fixed.year(),
                                    twoDigits};
            return r;
        }
    }
    return r;
}

// The calendar the user's country counts its years in besides the
// Gregorian one, as the CLDR data tells it (the Solar Hijri calendar of Iran
// and Afghanistan, the Buddhist era of Thailand, the Ethiopian calendar of
// Ethiopia...); nothing where it counts in the Gregorian one alone.
std::optional<YearCalendar> ownCalendar()
{
    return yearCalendarOf(userLocale().territory());
}

// The Gregorian day of a date typed in the calendar the user's country
// counts its years in, where that is not the Gregorian one. The calendar's
// name and the day; nothing elsewhere or for no such day.
std::optional<std::pair<QString, QDate>> otherCalendarDate(const DateNumbers& n)
{
    const std::optional<YearCalendar> c = ownCalendar();
    if (!c)
        return std::nullopt;
    const QDate today = clockToday();
    const int year = n.twoDigitYear ? fullYear(n.typedYear, yearInCalendar(*c, today)) : n.year;
    const QDate day = fromYearCalendar(*c, year, n.month, n.day, today);
    if (!day.isValid() || !plausibleYear(day.year()))
        return std::nullopt;
    return std::pair{c->name, day};
}

// Why three numbers name no day of the Gregorian calendar: "2027 has no 29
// February", "June has 30 days", "there is no month 13".
QString whyNoDay(const DateNumbers& n)
{
    if (n.month < 1 || n.month > 12)
        return QStringLiteral("there is no month %1").arg(n.month);
    if (n.day < 1)
        return QStringLiteral("there is no day %1 in a month").arg(n.day);
    const QString month = QLocale::c().monthName(n.month);
    if (n.month == 2 && n.day == 29)
        return QStringLiteral("%1 has no 29 February").arg(n.year);
    return QStringLiteral("%1 has %2 days").arg(month).arg(QDate(n.year != 0 ? n.year : 2001, n.month, 1).daysInMonth());
}

} // namespace

QString dateFieldOrder(const QString& qtPattern)
{
    const QString order = dateFields(qtPattern).order;
    return order.size() == 3 ? order : QString();
}

QString withoutDirectionMarks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isDirectionMark(c.unicode()))
            out += c;
    return out;
}

bool inDateBoxYears(const QDate& date)
{
    return date.isValid() && plausibleYear(date.year());
}

std::optional<QDate> readDateText(const QString& text)
{
    const DateReading r = readAnyYear(text);
    // Where the country counts its years in another calendar, two digits
    // may be a year of either: the box asks for all four.
    if (r.twoDigitYear() && ownCalendar())
        return std::nullopt;
    return r.date && plausibleYear(r.date->year()) ? r.date : std::nullopt;
}

QString dateEntryHint(const QString& boxName)
{
    return QStringLiteral("%1: enter the date as %2 or 2031-06-30.").arg(boxName, shownDate(QDate(2031, 6, 30)));
}

QString dateRefusal(const QString& boxName, const QString& text)
{
    const DateReading r = readAnyYear(text);
    const QString typed = withoutDirectionMarks(text).trimmed();
    auto formsOf = [](const QDate& example) {
        return QStringLiteral("%1 or %2").arg(shownDate(example), example.toString(Qt::ISODate));
    };
    const std::optional<YearCalendar> own = ownCalendar();
    if (r.twoDigitYear() && own) {
        // Both readings of the two digits, each shown in the Gregorian calendar.
        const auto other = otherCalendarDate(*r.numbers);
        const bool gregorian = r.date && plausibleYear(r.date->year());
        if (other && gregorian)
            return QStringLiteral("%1: \"%2\" has a two-digit year: as a year of the Gregorian calendar it is %3, as a "
                                  "year of the %4 calendar it is %5. Enter the year in four digits of the Gregorian "
                                  "calendar: %6, or %7.")
                .arg(boxName, typed, shownDate(*r.date), other->first, shownDate(other->second), formsOf(*r.date),
                     formsOf(other->second));
        if (other || gregorian) {
            const QDate day = other ? other->second : *r.date;
            return QStringLiteral("%1: \"%2\" has a two-digit year, which may be a year of the Gregorian calendar or "
                                  "of the %3 one: enter the year in four digits of the Gregorian calendar, as %4.")
                .arg(boxName, typed, own->name, formsOf(day));
        }
    }
    if (!r.date && r.numbers)
        return QStringLiteral("%1: \"%2\" names no day, as %3: enter the date as %4.")
            .arg(boxName, typed, whyNoDay(*r.numbers), formsOf(QDate(2031, 6, 30)));
    if (!r.date || plausibleYear(r.date->year()))
        return dateEntryHint(boxName);
    const QString where = r.date->year() < FirstYear ? QStringLiteral("lies before %1").arg(FirstYear)
                                                     : QStringLiteral("lies more than %1 years ahead").arg(YearsAhead);
    QString sentence = QStringLiteral("%1: \"%2\" %3 in the Gregorian calendar, the calendar dates are entered in")
                           .arg(boxName, typed, where);
    QDate example(2031, 6, 30);
    if (const auto other = r.numbers ? otherCalendarDate(*r.numbers) : std::nullopt) {
        sentence += QStringLiteral("; as a date of the %1 calendar it is %2 in the Gregorian one")
                        .arg(other->first, shownDate(other->second));
        example = other->second;
    }
    return sentence + QStringLiteral(": enter the date as %1.").arg(formsOf(example));
}


QString shownDateFormat()
{
    QString pattern = withoutDirectionMarks(shortDateFormat());
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

QString shownDate(const QDate& date)
{
    return isolated(userLocale().toString(date, shownDateFormat()));
}

QString shownTime(const QTime& time)
{
    return isolated(withoutDirectionMarks(userLocale().toString(time, userTimeFormat(QLocale::LongFormat))));
}

QString shownTimeWithoutSeconds(const QTime& time)
{
    return isolated(withoutDirectionMarks(userLocale().toString(time, userTimeFormat(QLocale::ShortFormat))));
}

QString shownDateTime(const QDateTime& when)
{
    return shownDate(when.date()) + QLatin1Char(' ') + shownTime(when.time());
}

QDate clockToday()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setClockToday(const QDate& today)
{
    fixedToday() = today;
}

bool dateBoxYear(int year) { return plausibleYear(year); }

} // namespace orvane
