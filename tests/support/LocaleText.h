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

} // namespace orvane::testsupport
