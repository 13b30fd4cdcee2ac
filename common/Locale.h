#pragma once
// The one place the value conventions take the user's locale from. Tests set
// it, so every locale-dependent function runs under a "." and a "," locale.

#include <QLocale>
#include <QString>

namespace orvane {

// The locale numbers and dates follow (default QLocale::system()).
QLocale userLocale();
void setUserLocale(const QLocale& locale);
// Back to QLocale::system().
void resetUserLocale();

// The decimal sign users type and the program writes.
QChar decimalSeparator();

// The locale's short date format as a Qt date pattern ("yyyy-MM-dd").
QString shortDateFormat();

// A number text with its decimal sign turned to the locale's one: a point
// becomes a comma under a comma locale, a comma a point under a point locale.
QString decimalSign(const QString& text);

} // namespace orvane
