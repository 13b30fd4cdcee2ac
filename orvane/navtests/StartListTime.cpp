#include "navtests/StartListTime.h"
#include "common/DateText.h"
#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include <QStringList>
#include <QTime>
#include <cmath>
#include <vector>

namespace orvane {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QChar('0') && c <= QChar('9');
}
} // namespace

qint64 daysToMs(double days)
{
    return std::llround(days * double(MsPerDay));
}

double msToDays(qint64 ms)
{
    return double(ms) / double(MsPerDay);
}

std::optional<qint64> storedMs(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return daysToMs(d);
}

bool isSetTime(const std::optional<qint64>& ms)
{
    return ms.has_value() && *ms != 0;
}

qint64 timeOfDayToSecond(qint64 ms)
{
    // Half a second rounds up, below 0 (a cleared time shifted back) too.
    const qint64 shifted = ms + 500;
    const qint64 seconds = shifted / 1000 - (shifted % 1000 < 0 ? 1 : 0);
    return (((seconds % 86400) + 86400) % 86400) * 1000;
}

QString hhmmss(qint64 ms)
{
    const qint64 s = timeOfDayToSecond(ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

QString defaultTimeText(qint64 ms)
{
    return defaultDateTimeText(msToDays(((ms % MsPerDay) + MsPerDay) % MsPerDay));
}

namespace {
// The locale's time forms a cell can hold, without the time-zone name.
QStringList localeTimePatterns()
{
    QStringList out;
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QString f = userTimeFormat(type);
        if (!f.isEmpty() && !out.contains(f))
            out << f;
    }
    return out;
}

// A time of day the locale wrote with a pattern, read back by its numbers:
// the hours, minutes and seconds (in the locale's digits) in the pattern's
// order; on a 12-hour clock the hour of the two that writes the same text.
// The text must be exactly what the pattern writes for that time.
std::optional<qint64> readLocaleTime(const QString& text, const QString& pattern, const QLocale& loc)
{
    QString fields; // 'h', 'H', 'm', 's' in the pattern's order
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && QStringLiteral("hHms").contains(c) && (i == 0 || pattern.at(i - 1) != c))
            fields += c;
    }
    std::vector<int> numbers;
    bool inNumber = false;
    for (const char32_t u : QStringView(text).toUcs4()) {
        const int digit = QChar::digitValue(u);
        if (digit < 0) {
            inNumber = false;
            continue;
        }
        if (!inNumber)
            numbers.push_back(0);
        inNumber = true;
        if (numbers.back() > 99)
            return std::nullopt;
        numbers.back() = numbers.back() * 10 + digit;
    }
    if (fields.isEmpty() || numbers.size() != size_t(fields.size()))
        return std::nullopt;
    int h = -1, m = 0, sec = 0;
    bool twelve = false;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const char f = char(fields.at(k).unicode());
        const int v = numbers[size_t(k)];
        if (f == 'h' || f == 'H') {
            h = v;
            twelve = f == 'h';
        } else {
            (f == 'm' ? m : sec) = v;
        }
    }
    if (h < 0)
        return std::nullopt;
    for (const int hour : twelve ? std::vector<int>{h % 12, h % 12 + 12} : std::vector<int>{h}) {
        const QTime t(hour, m, sec);
        if (t.isValid() && withoutDirectionMarks(loc.toString(t, pattern)) == text)
            return qint64(t.msecsSinceStartOfDay());
    }
    return std::nullopt;
}

std::optional<qint64> readTimeOnly(const QString& text, const QStringList& patterns)
{
    if (const auto masked = parseMaskedTime(text, QLatin1Char(':')))
        return masked;
    const QLocale loc = userLocale();
    for (const QString& f : patterns) {
        if (const auto t = readLocaleTime(text, f, loc))
            return t;
    }
    for (const char* f : {"H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return qint64(t.msecsSinceStartOfDay());
    }
    return std::nullopt;
}
} // namespace

std::optional<qint64> readGridTime(const QString& text)
{
    const QString t = withoutDirectionMarks(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QStringList patterns = localeTimePatterns();
    // The time stands last: a date in front of it is skipped word by word.
    const QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype first = 0; first < words.size(); ++first) {
        const QString tail = words.mid(first).join(QLatin1Char(' '));
        if (const auto ms = readTimeOnly(tail, patterns))
            return ms;
    }
    return std::nullopt;
}

std::optional<qint64> parseMaskedTime(const QString& text, QChar separator)
{
    // A mask's digit place takes a digit of any script: each reads as its value.
    const QStringList parts = latinDigits(text).split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    const int limit[3] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (p.size() != 2 || !isAsciiDigit(p[0]) || !isAsciiDigit(p[1]))
            return std::nullopt;
        v[i] = p.toInt();
        if (v[i] > limit[i])
            return std::nullopt;
    }
    return (qint64(v[0]) * 3600 + v[1] * 60 + v[2]) * 1000;
}

} // namespace orvane
