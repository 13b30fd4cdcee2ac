#pragma once
// The one place the value conventions take the user's locale from. Tests set
// it, so every locale-dependent function runs under a "." and a "," locale.

#include <QLocale>
#include <QString>

namespace orvane {

// The locale numbers and dates follow: Qt's default locale (the system's
// unless QLocale::setDefault chose another).
QLocale userLocale();
void setUserLocale(const QLocale& locale);
// Back to Qt's default locale.
void resetUserLocale();

// The decimal sign users type and the program writes.
QChar decimalSeparator();

// The locale's short date format as a Qt date pattern ("yyyy-MM-dd").
QString shortDateFormat();

// Whether the locale's decimal sign is neither "." nor "," (the Arabic "٫"
// of ar_EG, fa_IR, ps_AF, ur_IN, ...). A "." typed on such a locale's keyboard
// is read as the decimal sign too.
bool otherDecimalSign();

// A number text with its decimal sign turned to the locale's one: a point
// becomes a comma under a comma locale, a comma a point under a point locale,
// and either the locale's sign under any other locale.
QString decimalSign(const QString& text);

} // namespace orvane
