/*
 * Answers every locale question from one function-local optional: while setUserLocale() has filled
 * it that locale counts, after resetUserLocale() Qt's default does, and each getter asks anew, so
 * a change shows at the next call.
 */
#include "common/Locale.h"

#include <optional>

namespace orvane {

namespace {
std::optional<QLocale>& overrideLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}
}

QLocale userLocale()
{
    const auto& o = overrideLocale();
    return o ? *o : QLocale();
}

void setUserLocale(const QLocale& locale) { overrideLocale() = locale; }

void resetUserLocale() { overrideLocale().reset(); }

QChar decimalSeparator()
{
    const QString s = userLocale().decimalPoint();
    return s.isEmpty() ? QChar('.') : s.at(0);
}

QString shortDateFormat()
{
    return userLocale().dateFormat(QLocale::ShortFormat);
}

bool otherDecimalSign()
{
    const QChar sign = decimalSeparator();
    return sign != QChar('.') && sign != QChar(',');
}

QString decimalSign(const QString& text)
{
    QString out = text;
    const QChar sign = decimalSeparator();
    if (sign == QChar(',')) {
        out.replace(QChar('.'), QChar(','));
    } else if (sign == QChar('.')) {
        out.replace(QChar(','), QChar('.'));
    } else {
        // The sign is neither "." nor "," here, so the second replacement cannot touch what the
        // first one wrote.
        out.replace(QChar('.'), sign);
        out.replace(QChar(','), sign);
    }
    return out;
}

} // namespace orvane
