#pragma once
// Numbers as the program has always read, rounded and converted them.

#include <QString>
#include <cstdint>
#include <optional>

namespace orvane {

// VB Val: the leading number of a text. Blanks, tabs and line feeds are
// skipped wherever they stand (" 50 000" gives 50000); then a sign, digits,
// one ".", an exponent (E or D); "&H"/"&O" prefixes read hex and octal.
// Reading stops at the first other character; no number gives 0.
double plainValue(const QString& text);

// A number the user typed, in the user's locale (VB IsNumeric/CDbl): the whole
// text must be a number, blanks around it allowed; empty is not a number.
// Where the locale's decimal sign is neither "." nor ",", "." reads as well.
// Digits read as their values in Latin, in the locale's own script ("٩٥" under
// ar_EG, "۹۵" under fa_IR) or any other (latinDigits); the minus as "-",
// "−" (U+2212) or the locale's own sign, its direction marks (U+200E,
// U+200F, U+061C) left out as readDateText leaves them out. A box's check
// and its store both read the box with this, so they see one value: a
// box that takes no negative number tests the value, never the text.
// Where "." is read so, a text that reads as groups of three as well
// ("5.000", "200.000" under ar_EG or fa_IR) is no number: it is 5 to one
// person and 5000 to another.
double localeNumber(const QString& text, bool* ok);
// A number typed in a box that takes either mark, "." or ",", as the
// decimal sign (the point, checkpoint, canvas, photo and departure/arrival
// windows: "12.5" and "12,5" under de_DE, "12.5" and "12,5" under ja_JP).
// The text reads as localeNumber reads it (under a locale whose decimal sign
// is neither, as the keyboard writes it too: "1,200.5"); a text the locale
// does not read is read with its marks turned to the locale's decimal sign
// (decimalSign). Where both read the text, to different numbers ("1.200"
// under de_DE: 1200 with "." between groups of digits, 1.2 with "." as the
// decimal sign; "1,200" under ja_JP, th_TH or fa_IR), it is neither: the box
// refuses it naming both (twoReadingsRefusal), never keeping one of them.
struct EitherMarkNumber {
    std::optional<double> value;        // the one reading
    std::optional<double> asGroups;     // two readings: the marks between groups of digits ...
    std::optional<double> asDecimal;    // ... and as the decimal sign
    bool twoReadings() const { return asGroups && asDecimal; }
};
EitherMarkNumber eitherMarkNumber(const QString& text);
// The box's text with its mark turned to the locale's decimal sign where
// that reads as the one reading (the windows' DecimalSign); as typed
// otherwise (two readings, no number, or a form the rewrite would break).
QString eitherMarkText(const QString& text);
// The sentence refusing a text of two readings, naming the box and both.
QString twoReadingsRefusal(const QString& box, const QString& text, const EitherMarkNumber& reading);
// localeNumber's reading of a text: its value, or the two readings of a
// text it refuses for them ("5.000" under ar_EG: 5000 and 5).
EitherMarkNumber localeReading(const QString& text);
// The refusal of a box read by localeNumber whose text is no number: the two
// readings named (twoReadingsRefusal) where it has them, else otherwise,
// the box's own sentence.
QString localeNumberRefusal(const QString& box, const QString& text, const QString& otherwise);
// The text with every decimal digit of any script ("٩", "۹", "၉", "৯", the
// Chakma and Adlam digits outside the Basic Multilingual Plane, ...) turned
// into its Latin digit; everything else stays.
QString latinDigits(const QString& text);
// The text as typed, in the characters the readers take: digits of any
// script in Latin (latinDigits), and what an input method gives in
// full-width mode as its ASCII character ("１２．５", "－３０",
// "２０３１／０６／３０": U+FF01 ... U+FF5E, and the ideographic blank U+3000
// as a blank). localeNumber and readDateText read every typed text through it.
QString typedAscii(const QString& text);
// The leading number (plainValue) of a text a user typed: its digits read in
// any script first. For boxes whose check and store read the leading number.
double typedLeadingValue(const QString& text);
bool isNumeric(const QString& text);
// As localeNumber, throwing error 13 (Type mismatch) for a text that is not one.
double CDbl(const QString& text);

// VB Round(x, n): half to even on the double (Round(2.5) = 2, Round(97.25, 1) = 97.2).
double roundHalfEven(double x, int decimals = 0);

// VB CInt / CLng: half to even; error 6 (Overflow) outside 16 / 32 bits.
int16_t CInt(double x);
int32_t CLng(double x);
// The text forms parse in the user's locale first: error 13 for no number.
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);

// VB's default number-to-text (CStr): the shortest text of up to 15
// significant digits (7 for a single-precision value), the user's decimal
// sign and never a thousands separator, so 1100 is "1100" in every locale and
// plainValue reads a whole number back. Penalty texts and the numbers the
// reports print are written with it.
QString CStr(double x, int significantDigits = 15);
inline QString CStrSingle(float x) { return CStr(double(x), 7); }

// VB Int (toward minus infinity) and Fix (toward zero).
double Int(double x);
double Fix(double x);

} // namespace orvane
