#include "common/DateText.h"

#include "common/Locale.h"

namespace orvane {

namespace {

QDate& fixedToday()
{
    static QDate today;
    return today;
}

// A pattern with "yy" but no "yyyy" reads a two-digit year; Qt places it in
// the 1900s, the program in 1930-2029.
QDate centuryFixed(QDate d, const QString& pattern)
{
    if (d.isValid() && pattern.contains(QLatin1String("yy")) && !pattern.contains(QLatin1String("yyyy"))
        && d.year() < 1930)
        d = d.addYears(100);
    return d;
}

} // namespace

std::optional<QDate> readDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QDate iso = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid())
        return iso;
    const QString pattern = shortDateFormat();
    const QDate local = centuryFixed(QDate::fromString(t, pattern), pattern);
    if (local.isValid())
        return local;
    const QString full = editDateFormat();
    if (full != pattern) {
        const QDate fullYear = QDate::fromString(t, full);
        if (fullYear.isValid())
            return fullYear;
    }
    return std::nullopt;
}

QString shortDateText(const QDate& date)
{
    return date.toString(shortDateFormat());
}

QString editDateFormat()
{
    QString pattern = shortDateFormat();
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

QString editDateText(const QDate& date)
{
    return date.toString(editDateFormat());
}

QDate clockToday()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setClockToday(const QDate& today)
{
    fixedToday() = today;
}

} // namespace orvane
