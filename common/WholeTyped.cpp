/*
 * Judges the readings that eitherMarkNumber finds in a typed text and turns them into a whole
 * value, a refusal sentence or neither. The result of wholeTypedNumber carries at most one of the
 * two, so a caller has to test both. groupMarkHint is a separate step whose sentence can be
 * appended to a refusal; it starts with a blank for that.
 */
#include "common/WholeTyped.h"

#include "common/DateText.h"
#include "common/Locale.h"
#include "common/VbNumber.h"

#include <cmath>

namespace orvane {

WholeTyped wholeTypedNumber(const QString& box, const QString& text, const QString& unit, const QString& enter)
{
    WholeTyped out;
    const EitherMarkNumber r = eitherMarkNumber(text);
    // An infinity equals its own trunc, so the isfinite test is what keeps it out; 12.0 passes,
    // 12.5 does not.
    const auto whole = [](const std::optional<double>& v) { return v && std::isfinite(*v) && *v == std::trunc(*v); };
    const QString typed = withoutDirectionMarks(text).trimmed();
    const QString ofUnit = unit.isEmpty() ? QString() : QStringLiteral(" of ") + unit;
    const QString fraction = QStringLiteral("%1: \"%2\" is no whole number%3. %4")
                                 .arg(box, typed, ofUnit,
                                      enter.isEmpty() ? QStringLiteral("Enter a whole number, without a decimal sign.") : enter);
    if (r.twoReadings()) {
        if (whole(r.asGroups) && whole(r.asDecimal)) {
            out.refusal = twoReadingsRefusal(box, text, r);
        } else if (whole(r.asGroups) || whole(r.asDecimal)) {
            // Exactly one reading is whole here. It is shown in the refusal but not stored in
            // `value`, so the user has to retype it.
            const double v = whole(r.asGroups) ? *r.asGroups : *r.asDecimal;
            out.refusal = QStringLiteral("%1: \"%2\" is %3%4 only with its marks between groups of digits; the box "
                                         "takes no fraction%5. Enter the number without a thousands separator (%3).")
                              .arg(box, typed, CStr(v), unit.isEmpty() ? QString() : QLatin1Char(' ') + unit, ofUnit);
        } else {
            out.refusal = fraction;
        }
        return out;
    }
    if (!r.value)
        return out;
    if (!whole(r.value)) {
        out.refusal = fraction;
        return out;
    }
    out.value = r.value;
    return out;
}

QString groupMarkHint(const QString& text)
{
    const QString separator = userLocale().groupSeparator();
    if (separator.size() != 1)
        return QString();
    static const QString marks = QStringLiteral("'\u2019\u2018`\u00B4\u02BC \u00A0\u202F");
    const QString typed = withoutDirectionMarks(text).trimmed();
    QString own = typed;
    bool other = false;
    for (QChar& c : own) {
        if (marks.contains(c) && c != separator.at(0)) {
            c = separator.at(0);
            other = true;
        }
    }
    // The hint needs a foreign mark, a text that fails as typed and one that reads once the marks
    // are swapped; otherwise the mark is not the cause.
    if (!other || eitherMarkNumber(typed).value || !eitherMarkNumber(own).value)
        return QString();
    const QString example = QStringLiteral("1") + separator + QStringLiteral("200");
    return QStringLiteral(" Between groups of digits write \"%1\" (\"%2\"), or no mark (\"1200\").").arg(separator, example);
}

} // namespace orvane
