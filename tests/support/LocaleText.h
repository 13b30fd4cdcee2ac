#pragma once
// Expected texts as the program shows them in the user's locale, for tests
// that run under every locale.
#include "common/Locale.h"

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

} // namespace orvane::testsupport
