#include "common/DateText.h"
#include "common/TextDirection.h"

#include "common/Locale.h"
#include "common/VbNumber.h"

#include <QCalendar>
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
// that lies nearest to the present, from 50 years back to 49 ahead.
int fullYear(int twoDigits)
{
    const int now = clockToday().year();
    int year = now - now % 100 + twoDigits;
    if (year < now - 50)
        year += 100;
    else if (year > now + 49)
        year -= 100;
    return year;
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
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString& p = parts[k];
        const QChar field = order.at(k);
        if (field == QLatin1Char('y')) {
            if (p.size() != 2 && p.size() != 4)
                return std::nullopt;
            year = p.size() == 2 ? fullYear(p.toInt()) : p.toInt();
        } else {
            if (p.size() > 2)
                return std::nullopt;
            (field == QLatin1Char('d') ? day : month) = p.toInt();
        }
    }
    return DateNumbers{year, month, day};
}

// The text without marks and blanks around it, and in Latin digits.
QString plainText(const QString& text)
{
    return latinDigits(withoutDirectionMarks(text).trimmed());
}

// The day a text names in the Gregorian calendar, whatever its year.
std::optional<QDate> readAnyYear(const QString& text)
{
    const QString t = withoutDirectionMarks(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString latin = latinDigits(t);
    const QDate iso = QDate::fromString(latin, QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid())
        return iso;
    const QString pattern = withoutDirectionMarks(shortDateFormat());
    if (const auto n = readNumbers(latin, dateFields(pattern))) {
        const QDate d(n->year, n->month, n->day);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // The short form itself, which may name the month.
    const QLocale loc = userLocale();
    for (const QString& p : {pattern, shownDateFormat()}) {
        for (const QDate d : {QDate::fromString(latin, p), loc.toDate(t, p), loc.toDate(latin, p)}) {
            const QDate fixed = centuryFixed(d, p);
            if (fixed.isValid())
                return fixed;
        }
    }
    return std::nullopt;
}

// The Gregorian day of a date typed in the calendar the user's country
// counts its years in, where that is not the Gregorian one: the Solar Hijri
// calendar of Iran and Afghanistan, the Buddhist era of Thailand. The
// calendar's name and the day; nothing elsewhere or for no such day.
std::optional<std::pair<QString, QDate>> otherCalendarDate(const QString& text)
{
    const QString latin = plainText(text);
    const auto n = readNumbers(latin, dateFields(withoutDirectionMarks(shortDateFormat())));
    if (!n)
        return std::nullopt;
    const QLocale::Territory territory = userLocale().territory();
    QDate day;
    QString calendar;
    if (territory == QLocale::Iran || territory == QLocale::Afghanistan) {
        day = QDate(n->year, n->month, n->day, QCalendar(QCalendar::System::Jalali));
        calendar = QStringLiteral("Solar Hijri");
    } else if (territory == QLocale::Thailand) {
        day = QDate(n->year - 543, n->month, n->day);
        calendar = QStringLiteral("Buddhist");
    }
    if (!day.isValid() || !plausibleYear(day.year()))
        return std::nullopt;
    return std::pair{calendar, day};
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

std::optional<QDate> readDateText(const QString& text)
{
    const std::optional<QDate> d = readAnyYear(text);
    return d && plausibleYear(d->year()) ? d : std::nullopt;
}

QString dateEntryHint(const QString& boxName)
{
    return QStringLiteral("%1: enter the date as %2 or 2031-06-30.").arg(boxName, shownDate(QDate(2031, 6, 30)));
}

QString dateRefusal(const QString& boxName, const QString& text)
{
    const std::optional<QDate> any = readAnyYear(text);
    if (!any || plausibleYear(any->year()))
        return dateEntryHint(boxName);
    const QString where = any->year() < FirstYear ? QStringLiteral("lies before %1").arg(FirstYear)
                                                  : QStringLiteral("lies more than %1 years ahead").arg(YearsAhead);
    QString sentence = QStringLiteral("%1: \"%2\" %3 in the Gregorian calendar, the calendar dates are entered in")
                           .arg(boxName, withoutDirectionMarks(text).trimmed(), where);
    QDate example(2031, 6, 30);
    if (const auto other = otherCalendarDate(text)) {
        sentence += QStringLiteral("; as a date of the %1 calendar it is %2 in the Gregorian one")
                        .arg(other->first, shownDate(other->second));
        example = other->second;
    }
    return sentence + QStringLiteral(": enter the date as %1 or %2.").arg(shownDate(example), example.toString(Qt::ISODate));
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
