/*
 * Formats numbers and dates by VB-style patterns. A number pattern is split into sections at ";",
 * the section that fits the value is parsed into items, and formatSection() lays the digits from
 * roundedDigits() over them. NumberSigns carries the point and group signs, so locale and fixed
 * output share this path. A date pattern is first cut into tokens and then written, because the
 * meaning of "m" depends on its neighbours and that of "h" on an AM/PM anywhere in the pattern.
 * The time, date and Automation date variants all end in the QDateTime one.
 */
#include "common/VbFormat.h"

#include "common/Locale.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

namespace {

// ---- numbers ---------------------------------------------------------------

// The decimal digits of round(|x| * 10^decimals), half away from zero, taken
// from |x| at 15 significant digits. No leading zeros; "" for zero.
QString roundedDigits(double x, int decimals)
{
    x = std::fabs(x);
    if (x == 0.0 || !std::isfinite(x))
        return QString();
    // "d.dddddddddddddde[+-]xx", whatever the C library's locale says.
    char buf[40];
    // Precision 14 gives one digit before the point and 14 after it. 1.005, stored slightly below
    // that value, becomes "1.00500000000000e+00", so two decimals round it to 1.01 and not to
    // 1.00.
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<size_t>(written.ptr - buf));
    const size_t e = text.find('e');
    std::string digits;
    digits.push_back(text[0]);
    digits.append(text.substr(2, e - 2));
    int exp = 0;
    const char* expBegin = text.data() + e + 1;
    // std::from_chars accepts a minus sign but no plus sign.
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exp);
    // For 1.005 at two decimals this is 0 + 1 + 2 = 3: "100" is kept and the next digit, 5, rounds
    // it up to "101".
    const int keep = exp + 1 + decimals; // digits of the result
    // The first digit then lies at least two places below the last one written and cannot round
    // up: 0.009 at one decimal gives -1. At exactly 0 it still can: 0.05 at one decimal keeps
    // nothing, and its 5 yields "1", that is 0.1.
    if (keep < 0)
        return QString();
    std::string out;
    if (keep >= static_cast<int>(digits.size())) {
        // Places beyond the 15 known digits are filled with zeros.
        out = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(keep));
        if (digits[static_cast<size_t>(keep)] >= '5') {
            int i = static_cast<int>(out.size()) - 1;
            // The carry runs left through the nines. 9.99 at one decimal keeps "99", turns it into
            // "00" and gets a "1" in front: "100", that is 10.0.
            while (i >= 0 && out[static_cast<size_t>(i)] == '9')
                out[static_cast<size_t>(i--)] = '0';
            if (i < 0)
                out.insert(out.begin(), '1');
            else
                out[static_cast<size_t>(i)]++;
        }
    }
    // An empty out, from a value that rounds to nothing, ends here as well, so callers can test
    // for zero with isEmpty().
    size_t nz = out.find_first_not_of('0');
    if (nz == std::string::npos)
        return QString();
    return QString::fromLatin1(out.substr(nz));
}

// The signs a number is written with: the user's, or "." and "," for texts
// of a fixed format.
struct NumberSigns {
    QString point;
    QString group;
    // Read anew for each call, so a changed user locale takes effect at once.
    static NumberSigns user() { return {QString(decimalSeparator()), userLocale().groupSeparator()}; }
    static NumberSigns fixed() { return {QStringLiteral("."), QStringLiteral(",")}; }
};

// One piece of a section: a digit place, "0" (forced) or "#" (optional), or text that is copied as
// it stands.
struct Item {
    enum Kind { Zero, Hash, Literal } kind;
    QString text; // for literals
};

// A parsed section. The items keep their pattern order on either side of the point; literals stand
// among the digit places and must be skipped wherever places are counted.
struct Section {
    std::vector<Item> intItems;
    std::vector<Item> fracItems;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    QString suffixAfterNumber; // literals once no placeholder follows
};

std::vector<QString> splitSections(const QString& pattern)
{
    // Starts with one empty section, so parts[0] exists for any pattern.
    std::vector<QString> out(1);
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == '"')
            quoted = !quoted;
        if (c == '\\' && i + 1 < pattern.size()) {
            // The backslash stays in the section text for parseSection() to resolve. Taking the
            // next sign along with it keeps an escaped ";" from splitting the pattern and an
            // escaped quote from opening a quoted text.
            out.back() += c;
            out.back() += pattern.at(++i);
            continue;
        }
        if (c == ';' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

Section parseSection(const QString& pat)
{
    Section s;
    bool inFrac = false;
    // Appends to the side being read at that moment and merges neighbouring literals into one
    // item.
    auto addLiteral = [&](const QString& t) {
        auto& items = inFrac ? s.fracItems : s.intItems;
        if (!items.empty() && items.back().kind == Item::Literal)
            items.back().text += t;
        else
            items.push_back({Item::Literal, t});
    };
    // A second point, or a comma after the point, matches none of the special branches and becomes
    // a literal.
    for (int i = 0; i < pat.size(); ++i) {
        const QChar c = pat.at(i);
        if (c == '0' || c == '#') {
            (inFrac ? s.fracItems : s.intItems).push_back({c == '0' ? Item::Zero : Item::Hash, {}});
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            s.hasPoint = true;
        } else if (c == ',' && !inFrac) {
            // Only the fact is kept, not the place: one comma anywhere before the point groups the
            // whole integer part by threes.
            s.grouping = true;
        } else if (c == '%') {
            // The sign has two effects: the value is multiplied by 100, and "%" is printed where
            // it stands.
            s.percent = true;
            addLiteral(QStringLiteral("%"));
        } else if (c == '\\' && i + 1 < pat.size()) {
            addLiteral(QString(pat.at(++i)));
        } else if (c == '"') {
            // A quote without its partner runs to the end of the section. Setting i to the closing
            // quote lets the loop step over it.
            const int end = pat.indexOf('"', i + 1);
            const int stop = end < 0 ? pat.size() : end;
            addLiteral(pat.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            addLiteral(QString(c));
        }
    }
    return s;
}

// Counts from the right: "1234567" gets separators before index 1 and index 4, where 6 and 3
// digits remain.
QString group(const QString& digits, const QString& sep)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

// Lays the size of x over one section. The sign is dropped here, since roundedDigits() takes the
// absolute value; formatNumber() decides about a minus.
QString formatSection(double x, const Section& s, const NumberSigns& signs)
{
    if (s.percent)
        x *= 100.0;
    int decimals = 0;
    for (const Item& it : s.fracItems)
        if (it.kind != Item::Literal)
            ++decimals;
    const QString all = roundedDigits(x, decimals);
    // The digits come without a point, the last ones being the decimals. 0.05 at two decimals
    // arrives as "5": no integer digits, and a fraction padded on the left to "05".
    QString intDigits = all.left(std::max<qsizetype>(0, all.size() - decimals));
    QString fracDigits = all.right(std::min<qsizetype>(all.size(), decimals));
    fracDigits = QString(decimals - fracDigits.size(), QChar('0')) + fracDigits;

    // Placeholders of the integer part and how many digits they force.
    int placeholders = 0, minDigits = 0;
    bool seenZero = false;
    for (const Item& it : s.intItems) {
        if (it.kind == Item::Literal)
            continue;
        ++placeholders;
        if (it.kind == Item::Zero)
            seenZero = true;
        // Every place from the first "0" on forces a digit, so "#,##0" asks for one and "000" for
        // three. Without any "0" the integer part of 0.5 stays empty and "#.0" writes ".5".
        if (seenZero)
            ++minDigits;
    }
    if (intDigits.size() < minDigits)
        intDigits = QString(minDigits - intDigits.size(), QChar('0')) + intDigits;

    QString out;
    if (s.grouping) {
        // The whole integer part, grouped, where the placeholders stand.
        bool placed = false;
        for (const Item& it : s.intItems) {
            if (it.kind == Item::Literal) {
                out += it.text;
            } else if (!placed) {
                // The first place takes the complete number and the later ones write nothing, so a
                // literal between places ends up behind the number.
                out += group(intDigits, signs.group);
                placed = true;
            }
        }
    } else {
        // Negative when the number is shorter than the pattern: 7 under "###" gives -2, and the
        // first two places point before the digits and stay empty.
        const int extra = intDigits.size() - placeholders; // digits beyond the placeholders
        int ph = 0;
        bool digitWritten = false;
        bool anyPlaceholderSeen = false;
        for (const Item& it : s.intItems) {
            if (it.kind == Item::Literal) {
                // A literal among the digits shows once a digit stands left of it.
                if (!anyPlaceholderSeen || digitWritten)
                    out += it.text;
                continue;
            }
            anyPlaceholderSeen = true;
            const int pos = ph + extra; // index into intDigits for this placeholder
            // The first place also takes the surplus digits. 12345 under "00-0" has two of them:
            // "123", then "4", the literal "-" and "5" make "1234-5".
            if (ph == 0 && extra > 0) {
                out += intDigits.left(extra + 1);
                digitWritten = true;
            } else if (pos >= 0 && pos < intDigits.size()) {
                out += intDigits.at(pos);
                digitWritten = true;
            }
            ++ph;
        }
    }

    if (s.hasPoint) {
        // Trailing "#" places drop their zeros.
        int keep = decimals;
        // Goes from the last place to the left until a "0" place or a digit other than zero stops
        // it. 1.5 under "0.0##" has the decimals "500"; both "#" places drop out and "1.5"
        // remains.
        int idx = decimals;
        for (auto it = s.fracItems.rbegin(); it != s.fracItems.rend(); ++it) {
            if (it->kind == Item::Literal)
                continue;
            --idx;
            if (it->kind == Item::Hash && fracDigits.at(idx) == '0' && idx == keep - 1)
                keep = idx;
            else
                break;
        }
        // The point is written even when all the decimals have dropped out: 2 under "0.##" gives
        // "2.".
        out += signs.point;
        int d = 0;
        for (const Item& it : s.fracItems) {
            if (it.kind == Item::Literal) {
                out += it.text;
            } else {
                if (d < keep)
                    out += fracDigits.at(d);
                ++d;
            }
        }
    }
    return out;
}

QString generalNumber(double x, const NumberSigns& signs)
{
    if (!std::isfinite(x))
        return QString::number(x);
    // 15 significant digits hide the binary remainder of a double: 0.1 + 0.2 reads 0.3.
    QString t = QString::number(x, 'g', 15);
    if (t.contains('e')) {
        t = t.toUpper();
        const int e = t.indexOf('E');
        if (t.at(e + 1) != '-' && t.at(e + 1) != '+')
            t.insert(e + 1, '+');
    }
    // QString::number writes "." under any locale, so this is the one sign to exchange.
    return t.replace(QLatin1Char('.'), signs.point);
}

QString formatNumber(double x, const QString& pattern, const NumberSigns& signs)
{
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return generalNumber(x, signs);
    // The named formats call this function again with their own pattern, so they follow the same
    // rules for sign and zero.
    if (pattern.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return formatNumber(x, QStringLiteral("0.00"), signs);
    if (pattern.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return formatNumber(x, QStringLiteral("#,##0.00"), signs);
    if (pattern.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0)
        return formatNumber(x, QStringLiteral("0.00%"), signs);

    const std::vector<QString> parts = splitSections(pattern);
    const bool negative = x < 0;
    QString sectionText = parts[0];
    bool addMinus = negative;
    // A negative section brings its own marks, so no minus is added: -5 under "0;(0)" gives "(5)".
    // An empty second section leaves the first one in use, with a minus.
    if (negative && parts.size() >= 2 && !parts[1].isEmpty()) {
        sectionText = parts[1];
        addMinus = false;
    }
    const Section sec = parseSection(sectionText);
    int decimals = 0;
    for (const Item& it : sec.fracItems)
        if (it.kind != Item::Literal)
            ++decimals;
    // Zero is judged after rounding, with the decimals and percent factor of the chosen section.
    // -0.004 under "0.00" therefore reads "0.00" without a minus, and with a third section present
    // that one is used.
    const bool zero = roundedDigits(sec.percent ? x * 100 : x, decimals).isEmpty();
    if (zero && parts.size() >= 3 && !parts[2].isEmpty())
        return formatSection(0.0, parseSection(parts[2]), signs);
    const QString body = formatSection(x, sec, signs);
    return (addMinus && !zero) ? QStringLiteral("-") + body : body;
}

} // namespace

QString vbFormat(double x, const QString& pattern) { return formatNumber(x, pattern, NumberSigns::user()); }

QString vbFormatPoint(double x, const QString& pattern) { return formatNumber(x, pattern, NumberSigns::fixed()); }

namespace {

// ---- dates -----------------------------------------------------------------

struct DateToken {
    QString tok;  // the token letters (lower case) or empty for a literal
    QString text; // literal text
};

std::vector<DateToken> tokenizeDate(const QString& pattern)
{
    std::vector<DateToken> out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        // Must come before the letter test, or the M of "AM/PM" would be taken for a month. The
        // text is kept as typed because its case decides the case of the output.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out.push_back({QStringLiteral("ampm"), pattern.mid(i, 5)});
            i += 5;
            continue;
        }
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's') {
            // A run ends where the letter changes, in either case, so "yyyymmdd" gives three
            // tokens without separators.
            int j = i;
            while (j < pattern.size() && pattern.at(j).toLower() == c)
                ++j;
            out.push_back({pattern.mid(i, j - i).toLower(), {}});
            i = j;
            continue;
        }
        if (pattern.at(i) == '\\' && i + 1 < pattern.size()) {
            out.push_back({{}, QString(pattern.at(i + 1))});
            i += 2;
            continue;
        }
        if (pattern.at(i) == '"') {
            // As in number patterns, an unclosed quote takes the rest of the pattern as literal
            // text.
            const int end = pattern.indexOf('"', i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            out.push_back({{}, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        out.push_back({{}, QString(pattern.at(i))});
        ++i;
    }
    return out;
}

QString two(int v) { return QString::number(v).rightJustified(2, QChar('0')); }

} // namespace

QString vbFormat(const QDateTime& dt, const QString& pattern)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale loc = userLocale();
    const std::vector<DateToken> toks = tokenizeDate(pattern);
    // Searched for in advance, because the mark usually follows the hour it changes.
    const bool ampm = std::any_of(toks.begin(), toks.end(), [](const DateToken& k) { return k.tok == QLatin1String("ampm"); });
    QString out;
    for (size_t i = 0; i < toks.size(); ++i) {
        const QString& k = toks[i].tok;
        if (k.isEmpty()) {
            out += toks[i].text;
            continue;
        }
        const QChar c = k.at(0);
        if (c == 'm' && k.size() <= 2) {
            // Minutes right after an hour or right before a second.
            bool minutes = false;
            // Literals are skipped, so the nearest real token decides. In "dd/mm hh:mm" the first
            // "mm" stands between "dd" and "hh" and is the month; the second follows "hh" and is
            // the minute.
            for (int j = static_cast<int>(i) - 1; j >= 0; --j) {
                if (toks[static_cast<size_t>(j)].tok.isEmpty())
                    continue;
                minutes = toks[static_cast<size_t>(j)].tok.at(0) == 'h';
                break;
            }
            for (size_t j = i + 1; !minutes && j < toks.size(); ++j) {
                if (toks[j].tok.isEmpty())
                    continue;
                minutes = toks[j].tok.at(0) == 's';
                break;
            }
            if (minutes)
                out += k.size() == 2 ? two(t.minute()) : QString::number(t.minute());
            else
                out += k.size() == 2 ? two(d.month()) : QString::number(d.month());
        } else if (c == 'm') {
            out += k.size() == 3 ? loc.monthName(d.month(), QLocale::ShortFormat) : loc.monthName(d.month(), QLocale::LongFormat);
        } else if (c == 'y') {
            // For 2024-03-01, "yyyy" gives 2024, "yy" gives 24 and a single "y" the day of the
            // year, 61.
            if (k.size() >= 3)
                out += QString::number(d.year()).rightJustified(4, QChar('0'));
            else if (k.size() == 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.dayOfYear());
        } else if (c == 'd') {
            if (k.size() == 1)
                out += QString::number(d.day());
            else if (k.size() == 2)
                out += two(d.day());
            else if (k.size() == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (c == 'h') {
            int h = t.hour();
            if (ampm) {
                // Hours 0 and 12 both leave 0 here and are shown as 12; 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += k.size() >= 2 ? two(h) : QString::number(h);
        } else if (c == 'n') {
            out += k.size() >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == 's') {
            out += k.size() >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (k == QLatin1String("ampm")) {
            const bool upper = toks[i].text.at(0).isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
        }
    }
    return out;
}

QString vbFormat(const QTime& t, const QString& pattern)
{
    // Any date letters in the pattern show day 0 of the Automation dates.
    return vbFormat(QDateTime(oleBaseDate(), t, Qt::UTC), pattern);
}

QString vbFormat(const QDate& d, const QString& pattern)
{
    return vbFormat(QDateTime(d, QTime(0, 0), Qt::UTC), pattern);
}

QString vbFormatOleDate(double oleDate, const QString& pattern)
{
    return vbFormat(oleToDateTime(oleDate), pattern);
}

QString defaultDateTimeText(double oleDate)
{
    const QDateTime dt = oleToDateTime(oleDate);
    const bool hasDay = dt.date() != oleBaseDate();
    // Midnight is left out after a date, but on day 0 the time is written even at midnight, so the
    // text is never empty for the value 0.
    const bool hasTime = dt.time() != QTime(0, 0) || !hasDay;
    QString out;
    if (hasDay)
        out = shownDate(dt.date());
    if (hasTime) {
        if (!out.isEmpty())
            out += QChar(' ');
        out += shownTime(dt.time());
    }
    return out;
}

QString secondsToMmSs(long long seconds)
{
    // The first step makes a negative count positive, the next drops whole hours: -1 becomes
    // 86399, then 3599, and reads "59:59"; 3661 reads "01:01".
    long long s = ((seconds % 86400) + 86400) % 86400;
    s %= 3600;
    return two(static_cast<int>(s / 60)) + QChar(':') + two(static_cast<int>(s % 60));
}

double mapScaleFromText(const QString& text) { return plainValue(text); }

// 1852000 is the millimetres in a nautical mile: 10 mm at a scale of 250000 are 2500000 mm on the
// ground, about 1.35 NM.
double mmToNm(double mm, double scale) { return mm * scale / 1852000.0; }

// A scale of 0 gives 0 in place of a division by zero.
double nmToMm(double nm, double scale) { return scale == 0 ? 0.0 : nm * 1852000.0 / scale; }

} // namespace orvane
