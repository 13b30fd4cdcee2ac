#pragma once
// Text formats of numbers, dates and times as the screens and reports write them.

#include <QDateTime>
#include <QString>

namespace orvane {

// VB Format of a number with a pattern such as "00", "#0.0", "##0.00",
// "##0.00 ", "#.00", "##0 000", "#,##0", "0.0%". Digits are taken at 15
// significant digits and rounded half away from zero (12.345 in "##0.00"
// gives "12.35"); "." writes the user's decimal sign and "," the locale's
// group separator. Up to three sections separated by ";" (positive, negative,
// zero); quoted texts and "\x" are literals. The named formats "General
// Number", "Fixed", "Standard" and "Percent" are understood; an empty pattern
// writes the number as VB's Str does, without its leading blank.
QString vbFormat(double x, const QString& pattern);
// The same with "." as the decimal sign and "," as the group separator
// whatever the user's locale: the numbers of a file or row of fixed format.
QString vbFormatPoint(double x, const QString& pattern);

// VB Format of a date or time: "yyyy", "yy", "mmmm", "mmm", "mm", "m", "dddd",
// "ddd", "dd", "d", "hh", "h", "nn", "n", "ss", "s", "AM/PM". "mm" right after
// an hour or right before a second means minutes, as in VB ("hh:mm:ss",
// "mm:ss"). Other characters are written as they stand.
QString vbFormat(const QDateTime& dt, const QString& pattern);
QString vbFormat(const QTime& t, const QString& pattern);
QString vbFormat(const QDate& d, const QString& pattern);
// An Automation date (days since 1899-12-30) formatted as a date/time.
QString vbFormatOleDate(double oleDate, const QString& pattern);

// The default text of a date-time value (an Automation date), as a grid cell
// shows a value put into it without a format: the date as shownDate writes it
// when the value has a day part, then the time of day to the nearest second
// as shownTime writes it (common/DateText.h). A value of a whole day other
// than 0 shows the date alone.
QString defaultDateTimeText(double oleDate);

// Minutes and seconds "mm:ss" of a count of seconds; whole hours are dropped.
QString secondsToMmSs(long long seconds);

// The number a map-scale text holds: blanks ignored ("250 000" gives 250000).
double mapScaleFromText(const QString& text);
// Millimetres on a map of scale 1:scale to nautical miles, and back.
double mmToNm(double mm, double scale);
double nmToMm(double nm, double scale);

} // namespace orvane
