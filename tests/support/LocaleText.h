#pragma once
// Expected texts as the program shows them in the user's locale, for tests
// that run under every locale.
#include "common/Locale.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace orvane::testsupport {

// A number text written with "." as shown with the user's decimal sign
// ("78.5" is "78,5" under a decimal-comma locale). Every point is a decimal
// sign: pass the number, not a sentence around it.
inline QString localDecimal(QString text)
{
    return text.replace(QLatin1Char('.'), orvane::decimalSeparator());
}

// A text with its decimal numbers shown with the user's sign: only a point
// between two digits changes ("Gate width: +/-0.5 NM", "ver. 2" keeps its
// sentence points).
inline QString localNumbers(const QString& text)
{
    QString out = text;
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if (out.at(i) == QLatin1Char('.') && out.at(i - 1).isDigit() && out.at(i + 1).isDigit())
            out[i] = orvane::decimalSeparator();
    return out;
}

// A text with every Latin digit written in the locale's own digits, as a
// person of the locale types them ("09:30" is "٠٩:٣٠" under ar_EG); its
// zero digit may lie outside the Basic Multilingual Plane.
inline QString inLocaleDigits(const QLocale& locale, const QString& text)
{
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    QString out;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && zero.size() == 1) {
            const char32_t digit = char32_t(zero[0] + uint(c.unicode() - '0'));
            out += QString::fromUcs4(&digit, 1);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace orvane::testsupport
