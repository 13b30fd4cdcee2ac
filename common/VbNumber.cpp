#include "common/VbNumber.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/Locale.h"

#include <QStringList>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace orvane {

namespace {

bool isBlank(QChar c)
{
    return c == QChar(' ') || c == QChar('\t') || c == QChar('\n') || c == QChar('\r');
}

// The non-blank characters of a text, as Val sees them.
std::string withoutBlanks(const QString& text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        s.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    return s;
}

double radixValue(const std::string& s, size_t i, int radix)
{
    double v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0 || d >= radix)
            break;
        v = v * radix + d;
    }
    return v;
}

} // namespace

double plainValue(const QString& text)
{
    const std::string s = withoutBlanks(text);
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return radixValue(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return radixValue(s, 2, 8);
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // Read with "." whatever the C library's locale says.
    return QString::fromLatin1(num.c_str()).toDouble();
}

QString latinDigits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        if (c >= 128 && QChar::category(c) == QChar::Number_DecimalDigit)
            out += QChar(u'0' + QChar::digitValue(c));
        else
            out += text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    return out;
}

QString typedAscii(const QString& text)
{
    QString out = latinDigits(text);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}

double typedLeadingValue(const QString& text) { return plainValue(typedAscii(text)); }

namespace {
// The text read with the locale's group separator between groups of three
// digits, where that is its only mark: "1.200" under es_ES, "1,200" under
// ee_GH. Qt's data for such locales groups no four-digit number, so its
// reading gives nothing, yet the text is 1200 to whoever types it.
std::optional<double> separatorGroupsReading(const QString& text)
{
    const QString separator = userLocale().groupSeparator();
    if (separator.size() != 1)
        return std::nullopt;
    const QString t = typedAscii(withoutDirectionMarks(text)).trimmed();
    const QStringList parts = t.split(separator.at(0));
    if (parts.size() < 2)
        return std::nullopt;
    QString digits;
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        if (i == 0 && !part.isEmpty() && (part.at(0) == QLatin1Char('-') || part.at(0) == QChar(0x2212) || part.at(0) == QLatin1Char('+'))) {
            digits += part.at(0) == QLatin1Char('+') ? QString() : QStringLiteral("-");
            part = part.mid(1);
        }
        if (part.isEmpty() || (i > 0 && part.size() != 3) || (i == 0 && part.size() > 3))
            return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        digits += part;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The locale's reading of a text, and, under a locale whose decimal sign is
// neither "." nor ",", the keyboard's form with "," between groups too.
std::optional<double> groupsReading(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    if (ok)
        return v;
    if (const auto grouped = separatorGroupsReading(text))
        return grouped;
    if (!otherDecimalSign())
        return std::nullopt;
    const double c = QLocale::c().toDouble(typedAscii(withoutDirectionMarks(text)).trimmed(), &ok);
    return ok && std::isfinite(c) ? std::optional<double>(c) : std::nullopt;
}

// The text read with "." or "," between groups of three digits where that
// mark is not the locale's decimal sign and the only mark of the text
// ("5.000" under fr_FR, ru_RU or ar_EG, "5,000" under en_US): 5000. Such a
// text is a number with its groups marked to whoever types it, also where
// the locale writes another mark between groups (a no-break space) and reads
// the text as a fraction. A first group of "0" is no group ("0.500").
std::optional<double> markedGroupsReading(const QString& text)
{
    const QString t = typedAscii(withoutDirectionMarks(text)).trimmed();
    const QString sign = userLocale().decimalPoint();
    for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
        if (sign == QString(mark) || !t.contains(mark))
            continue;
        QString digits;
        qsizetype i = 0;
        if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QChar(0x2212) || t.at(i) == QLatin1Char('+'))) {
            if (t.at(i) != QLatin1Char('+'))
                digits += QLatin1Char('-');
            ++i;
        }
        const QStringList parts = t.mid(i).split(mark);
        bool groups = parts.size() >= 2;
        for (qsizetype p = 0; groups && p < parts.size(); ++p) {
            const QString& part = parts.at(p);
            groups = !part.isEmpty() && (p == 0 ? part.size() <= 3 && part.at(0) != QLatin1Char('0') : part.size() == 3);
            for (const QChar c : part)
                groups = groups && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            digits += part;
        }
        if (!groups)
            continue;
        bool ok = false;
        const double v = QLocale::c().toDouble(digits, &ok);
        if (ok && std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

} // namespace

EitherMarkNumber localeReading(const QString& text)
{
    EitherMarkNumber r;
    // Qt reads the locale's own digits and Latin ones; a digit of another
    // script (the Arabic "٩" typed under fa_IR, whose own is "۹") and the
    // full-width forms of an input method ("１２．５", "－３") as well.
    // The direction marks of a locale's negative sign ("\u200E−" under
    // fa_IR, "\u061C-" under ar_EG) are left out, as the date reader does:
    // Qt reads the sign without them, "-" and "−" (U+2212) in every locale.
    const QString t = typedAscii(withoutDirectionMarks(text)).trimmed();
    if (t.isEmpty())
        return r;
    const QLocale locale = userLocale();
    bool good = false;
    double v = locale.toDouble(t, &good);
    // Where the locale's sign is neither "." nor ",", the keyboard's "."
    // is the decimal sign as well.
    // Never where "." is the locale's group separator: "1.200" is no 1.2.
    bool point = false;
    if (!good && otherDecimalSign() && t.contains(QLatin1Char('.')) && locale.groupSeparator() != QLatin1String(".")) {
        v = locale.toDouble(QString(t).replace(QLatin1Char('.'), decimalSeparator()), &good);
        point = true;
    }
    if (!good || !std::isfinite(v))
        return r;
    // "5.000" so read is 5 to one reader and 5000 to another: neither is
    // taken ("200.000" is no map scale of 1:200 under ar_EG).
    if (point) {
        if (const auto groups = markedGroupsReading(t); groups && *groups != v) {
            r.asGroups = groups;
            r.asDecimal = v;
            return r;
        }
    }
    r.value = v;
    return r;
}

double localeNumber(const QString& text, bool* ok)
{
    const EitherMarkNumber r = localeReading(text);
    if (ok)
        *ok = r.value.has_value();
    return r.value.value_or(0);
}

QString localeNumberRefusal(const QString& box, const QString& text, const QString& otherwise)
{
    const EitherMarkNumber r = localeReading(text);
    return r.twoReadings() ? twoReadingsRefusal(box, text, r) : otherwise;
}

namespace {
// The text with its marks turned to the locale's decimal sign.
std::optional<double> decimalReading(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(decimalSign(typedAscii(text)), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
} // namespace

EitherMarkNumber eitherMarkNumber(const QString& text)
{
    EitherMarkNumber r;
    const auto groups = groupsReading(text);
    const auto decimal = decimalReading(text);
    // Groups of three marked by what is not the decimal sign: read as the
    // groups only where no reading takes the mark for a decimal sign, or
    // refused naming both ("5.000" is never 5 ft under fr_FR or ar_EG).
    if (const auto marked = markedGroupsReading(text)) {
        const auto other = decimal && *decimal != *marked ? decimal
                           : groups && *groups != *marked ? groups
                                                          : std::nullopt;
        if (other) {
            r.asGroups = marked;
            r.asDecimal = other;
        } else {
            r.value = marked;
        }
        return r;
    }
    if (groups && decimal && *groups != *decimal) {
        r.asGroups = groups;
        r.asDecimal = decimal;
    } else {
        r.value = groups ? groups : decimal;
    }
    return r;
}

QString eitherMarkText(const QString& text)
{
    const EitherMarkNumber r = eitherMarkNumber(text);
    const QString rewritten = decimalSign(text);
    if (!r.value || rewritten == text)
        return text;
    bool ok = false;
    const double v = localeNumber(rewritten, &ok);
    return ok && v == *r.value ? rewritten : text;
}

QString twoReadingsRefusal(const QString& box, const QString& text, const EitherMarkNumber& reading)
{
    const QString groups = CStr(reading.asGroups.value_or(0)), decimal = CStr(reading.asDecimal.value_or(0));
    return QStringLiteral("%1: \"%2\" can be read as %3 or as %4. Enter the number without a thousands separator "
                          "(%3), or with the decimal sign \"%5\" (%4).")
        .arg(box, withoutDirectionMarks(text).trimmed(), groups, decimal, QString(decimalSeparator()));
}

bool isNumeric(const QString& text)
{
    bool ok = false;
    localeNumber(text, &ok);
    return ok;
}

double CDbl(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    if (!ok)
        throw Error(err::TypeMismatch);
    return v;
}

double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    if (decimals <= 0)
        return std::nearbyint(x);
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled))
        return x;
    return std::nearbyint(scaled) / scale;
}

int16_t CInt(double x)
{
    const double r = std::nearbyint(x);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw Error(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double x)
{
    const double r = std::nearbyint(x);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw Error(err::Overflow);
    return static_cast<int32_t>(r);
}

int16_t CInt(const QString& text) { return CInt(CDbl(text)); }

int32_t CLng(const QString& text) { return CLng(CDbl(text)); }

double Int(double x) { return std::floor(x); }

double Fix(double x) { return std::trunc(x); }

QString CStr(double x, int significantDigits)
{
    if (x == 0)
        return QStringLiteral("0"); // no "-0"
    QString s = QString::number(x, 'g', significantDigits);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

} // namespace orvane
