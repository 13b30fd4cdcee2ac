/*
 * Checks the measures of a route and words the refusal when one is out of range. The read
 * functions turn typed text into a number and pass it to the refusal functions, which judge a
 * plain double; routeRowRefusal applies those same functions to the columns of a table row, so
 * typed and stored values meet the same limits. An empty optional means accepted. A TypedMeasure
 * can hold a value and a refusal together, so the refusal has to be looked at first.
 */
#include "navigation/RouteMeasures.h"

#include "common/DateText.h"
#include "common/VbNumber.h"
#include "common/WholeTyped.h"
#include "navigation/NavDiagnostic.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// A nautical mile is 1852 m, or 1 852 000 mm. At 1:200 000, 92.6 mm on the map are 18 520 000 mm
// on the ground, which is 10 NM.
constexpr double MmPerNmScale = 1852000.0; // map mm x scale / 1 852 000 = NM
constexpr double MaxAltitudeFeet = 32767;    // the altitude columns' 16 bits

struct MeasureTexts {
    const char* notNumber; // the box's own sentence for a text that is no number
    const char* negative;  // the first line for a value below 0
    const char* box = "";  // the box's name in a sentence
};

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. MapScale leaves the switch and takes the texts at the end.
MeasureTexts textsOf(RouteMeasure kind)
{
    switch (kind) {
    case RouteMeasure::MapLegDist:
        return {"Enter leg distance to waypoint, in mm.", "Leg distance measured in the map cannot be negative.",
                "Leg distance"};
    case RouteMeasure::MapTT:
        return {"Enter true track to waypoint.", "True course measured in the map cannot be negative.", "True course"};
    case RouteMeasure::LandingGateWidth:
        return {"Enter the gate width in meters.", "Gate width cannot be negative.", "Gate width"};
    case RouteMeasure::DepArrGateWidth:
        return {"Enter a value in meter.", "Gate width cannot be negative.", "Gate width"};
    // The blank at the end shows when this sentence stands alone or before a hint;
    // routeMeasureRefusal trims it where it follows another line.
    case RouteMeasure::DepArrTT:
        return {"Enter TC ", "True course cannot be negative.", "True course"};
    case RouteMeasure::MapScale:
        break;
    }
    return {"Input a numeric value!", "Map scale should be above 0.", "Map scale"};
}

bool isCourse(RouteMeasure kind) { return kind == RouteMeasure::MapTT || kind == RouteMeasure::DepArrTT; }

// A text that would be a negative number but for its minus sign: an en or em
// dash, a hyphen, a small or full-width hyphen-minus standing where "-" goes.
bool negativeByAnotherDash(const QString& text)
{
    static const QString dashes = QStringLiteral("\u2010\u2011\u2012\u2013\u2014\u2015\uFE58\uFE63\uFF0D");
    QString t = text.trimmed();
    bool changed = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (dashes.contains(t.at(i))) {
            t[i] = QLatin1Char('-');
            changed = true;
        }
    }
    // A plain "-5" gives false here. Callers use this test for a text from which the reader got no
    // value, to choose between "negative" and "not a number".
    if (!changed)
        return false;
    // Dashes are replaced wherever they stand, so the reader has the last word: the text counts as
    // negative only if it now reads as a number with a minus sign.
    const auto v = eitherMarkNumber(t).value;
    return v && std::signbit(*v);
}

} // namespace

std::optional<QString> routeMeasureRefusal(RouteMeasure kind, double value)
{
    const MeasureTexts t = textsOf(kind);
    // Must come before the range tests: NaN compares false with everything, so `value > 360` would
    // let it pass.
    if (!std::isfinite(value))
        return QString::fromUtf8(t.notNumber);
    // The scale is the one measure here that may not be 0, and it returns before the common tests.
    // Accepted is anything above 0 up to and including 300000.
    if (kind == RouteMeasure::MapScale) {
        if (!(value > 0))
            return QStringLiteral("Map scale should be above 0 (1:50 000 is entered as 50000).");
        if (value > 300000)
            return QStringLiteral("Map scale should be maximum 1:300 000");
        return std::nullopt;
    }
    // signbit instead of `< 0`, so that a negative zero is refused as well. A plain 0 passes.
    if (std::signbit(value))
        return QString::fromUtf8(t.negative) + QLatin1Char('\n') + QString::fromUtf8(t.notNumber).trimmed();
    // 360 itself is accepted, 360.5 is not. Distances and gate widths have no upper limit here.
    if (isCourse(kind) && value > 360)
        return QStringLiteral("True course cannot be above 360 degrees.\n") + QString::fromUtf8(t.notNumber).trimmed();
    return std::nullopt;
}

TypedMeasure readRouteMeasure(RouteMeasure kind, const QString& text)
{
    TypedMeasure out;
    const EitherMarkNumber r = eitherMarkNumber(text);
    // A text that can be read in two ways is refused before its value is used, so no guess ends up
    // in out.value.
    if (r.twoReadings()) {
        out.refusal = twoReadingsRefusal(QString::fromUtf8(textsOf(kind).box), text, r);
        return out;
    }
    if (!r.value) {
        // Only the sign of -1.0 matters: it makes routeMeasureRefusal return its text for negative
        // values. out.value is not set from it.
        out.refusal = negativeByAnotherDash(text)
                          ? routeMeasureRefusal(kind, -1.0)
                          : std::optional<QString>(QString::fromUtf8(textsOf(kind).notNumber) + groupMarkHint(text));
        return out;
    }
    // The value is kept even when the next line refuses it.
    out.value = *r.value;
    out.refusal = routeMeasureRefusal(kind, out.value);
    return out;
}

// Returns only the end of a sentence, such as "is below 0". The callers put the box or column and
// the value in front of it.
std::optional<QString> altitudeRefusal(double feet)
{
    if (!std::isfinite(feet))
        return QStringLiteral("is no altitude");
    if (std::signbit(feet))
        return QStringLiteral("is below 0");
    // Rounded before the comparison, so the limit applies to whole feet: 32767.4 becomes 32767 and
    // passes, while 32767.5 goes to the even 32768 and is refused.
    if (roundHalfEven(feet) > MaxAltitudeFeet)
        return QStringLiteral("is above %1 ft").arg(CStr(MaxAltitudeFeet));
    return std::nullopt;
}

TypedMeasure readAltitude(const QString& box, const QString& text)
{
    TypedMeasure out;
    const QString hint = QStringLiteral("Enter the altitude in feet above mean sea level, from 0 to %1 (0 = no altitude "
                                        "test).")
                             .arg(CStr(MaxAltitudeFeet));
    const QString typed = text.trimmed();
    // An empty box is not taken as 0, because 0 has a meaning of its own: no altitude test.
    if (typed.isEmpty()) {
        out.refusal = QStringLiteral("%1: the box is empty. %2").arg(box, hint);
        return out;
    }
    // No fraction of a foot: ".5" is no 0 ft (no altitude test), "1,500"
    // under de_DE no 2 ft.
    const WholeTyped r = wholeTypedNumber(box, text, QStringLiteral("feet"));
    // The reader's refusal is passed on only when the text gives neither a value nor a minus by
    // another dash. In those two cases altitudeRefusal decides, and its message goes out with the
    // permitted range.
    if (r.refusal && !(r.value || negativeByAnotherDash(text))) {
        out.refusal = *r.refusal;
        return out;
    }
    // A minus the reader does not take (an en dash) is still a minus.
    const double feet = r.value ? *r.value
                        : negativeByAnotherDash(text) ? -1.0
                                                      : std::numeric_limits<double>::quiet_NaN();
    // All five texts go into one arg() call, so a "%1" typed by the user is not filled in by a
    // later argument. The hint about group marks is added only when the text gave no number.
    if (const auto fault = altitudeRefusal(feet))
        out.refusal = QStringLiteral("%1: \"%2\" %3.%5 %4").arg(box, typed, *fault, hint, std::isnan(feet) ? groupMarkHint(text) : QString());
    else
        out.value = feet;
    return out;
}

namespace {

// Both ends belong to the range.
struct WholeRange {
    const char* box;
    int low;
    int high;
};
constexpr WholeRange PhotoNumbers{"Photo No", 1, 20};
constexpr WholeRange ImageNumbers{"Image No", 0, 32767};

std::optional<QString> wholeRangeRefusal(const WholeRange& range, double nr, const QString& shown)
{
    // nr - low has its sign bit set exactly when nr lies below the range. For photo numbers 1
    // gives 0 and passes, 0 gives -1 and is refused; 2.5 fails because it differs from its
    // truncated value 2. A negative zero is refused too.
    if (std::isfinite(nr) && !std::signbit(nr - range.low) && nr <= range.high && nr == std::trunc(nr)
        && !(nr == 0 && std::signbit(nr)))
        return std::nullopt;
    // Each single arg() fills the lowest marker left, in all its places: box and text take %1 and
    // %2, then low takes both %3 and high both %4.
    return QStringLiteral("%1: \"%2\" is outside %3 to %4. Enter a whole number from %3 to %4.")
        .arg(QLatin1String(range.box), shown)
        .arg(range.low)
        .arg(range.high);
}

TypedMeasure readWholeRange(const WholeRange& range, const QString& text)
{
    TypedMeasure out;
    const QString box = QLatin1String(range.box);
    const QString enter = QStringLiteral("Enter a whole number from %1 to %2.").arg(range.low).arg(range.high);
    const WholeTyped r = wholeTypedNumber(box, text, QString(), enter);
    if (r.refusal) {
        out.refusal = r.refusal;
        return out;
    }
    // Direction marks cannot be seen, so they are removed from the text that the messages quote.
    const QString typed = withoutDirectionMarks(text).trimmed();
    if (!r.value) {
        out.refusal = QStringLiteral("%1: \"%2\" is not a number. %3").arg(box, typed, enter);
        return out;
    }
    out.value = *r.value;
    out.refusal = wholeRangeRefusal(range, out.value, typed);
    return out;
}

} // namespace

std::optional<QString> photoNumberRefusal(double nr) { return wholeRangeRefusal(PhotoNumbers, nr, CStr(nr)); }

// `shown` lets the caller have the text quoted as the user knows it; when it is empty, the number
// itself is quoted.
std::optional<QString> imageNumberRefusal(double nr, const QString& shown)
{
    return wholeRangeRefusal(ImageNumbers, nr, shown.isEmpty() ? CStr(nr) : shown);
}

TypedMeasure readPhotoNumber(const QString& text) { return readWholeRange(PhotoNumbers, text); }

TypedMeasure readImageNumber(const QString& text) { return readWholeRange(ImageNumbers, text); }

// Compares in NM: 100 mm at 1:200 000 are about 10.8 NM, too far on a leg of 10 NM, and the
// message then gives 92.6 mm as the limit. A point exactly at the end of the leg is accepted. With
// an unknown leg length there is nothing to compare, so no message comes.
std::optional<QString> beyondLegMessage(double mm, double scale, std::optional<double> legLength,
                                        const QString& target)
{
    if (!legLength || !(mm * scale / MmPerNmScale > *legLength))
        return std::nullopt;
    // The leg length turned back into map mm, to one decimal. The test for scale 0 keeps it from
    // dividing by 0.
    const double maxMm = scale == 0 ? 0 : roundHalfEven(*legLength * MmPerNmScale / scale, 1);
    return QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg is beyond next Waypoint!\nMax distance is ") +
           numberText(maxMm) + QStringLiteral(" mm.");
}

std::optional<QString> checkpointDistanceMessage(double mm, double scale, std::optional<double> legLength,
                                                 const QString& target)
{
    // NaN has to be caught first: its comparison in beyondLegMessage would be false and the
    // distance would count as accepted.
    if (std::isnan(mm))
        return QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg is not a number!");
    if (!std::signbit(mm))
        return beyondLegMessage(mm, scale, legLength, target);
    QString text = QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg cannot be negative!");
    // The permitted range can be worked out only with a known leg length and a scale other than 0;
    // otherwise the first sentence stands alone.
    if (legLength && scale != 0)
        text += QStringLiteral("\nEnter a distance from 0 to ") + numberText(roundHalfEven(*legLength * MmPerNmScale / scale, 1))
                + QStringLiteral(" mm.");
    return text;
}

TypedMeasure readLegDistance(const QString& text, double scale, std::optional<double> legLength, const QString& target)
{
    TypedMeasure out;
    const EitherMarkNumber r = eitherMarkNumber(text);
    if (r.twoReadings()) {
        out.refusal = twoReadingsRefusal(QStringLiteral("Dist. on leg"), text, r);
        return out;
    }
    if (r.value) {
        out.value = *r.value;
        out.refusal = checkpointDistanceMessage(out.value, scale, legLength, target);
        return out;
    }
    // Only the checkpoint's distance is calculated from an empty box.
    const QString ask = target == QLatin1String("Check Point")
                            ? QStringLiteral("Enter the distance along the leg in mm, or leave the box empty to have it "
                                             "calculated.")
                            : QStringLiteral("Enter the distance along the leg in mm.");
    // A text such as an en dash followed by 5 gets the message for negative distances, with the
    // range when it is known; only the sign of -1.0 counts.
    out.refusal = negativeByAnotherDash(text)
                      ? checkpointDistanceMessage(-1.0, scale, legLength, target)
                      : QStringLiteral("Dist. on leg: \"%1\" is not a number.\n%2").arg(text.trimmed(), ask);
    return out;
}

const QStringList& turningPointMarks()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList marks{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("F"),
                                   QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("K"), QStringLiteral("L"),
                                   QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("S")};
    return marks;
}

std::optional<QString> turningPointMarkRefusal(const QString& mark)
{
    const QString m = mark.trimmed();
    // Blanks around the mark are ignored but case is not: " A " passes and "a" is refused. A blank
    // mark is accepted.
    if (m.isEmpty() || turningPointMarks().contains(m, Qt::CaseSensitive))
        return std::nullopt;
    return QStringLiteral("The mark \"%1\" is none of the turning-point marks (blank or %2).")
        .arg(mark, turningPointMarks().join(QStringLiteral(", ")));
}

// " A " is stored as "A", but a text of blanks only is returned unchanged, not shortened to an
// empty one.
QString storedTurningPointMark(const QString& mark)
{
    const QString m = mark.trimmed();
    return m.isEmpty() ? mark : m;
}

// Columns and values are paired by position, and the first fault found is returned, so one call
// names one column at most. The table name is compared in lower case but quoted as given.
std::optional<QString> routeRowRefusal(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // Gives empty for a column that is absent or Null, which the checks then skip, and NaN for a
    // value that is no number, which they refuse. So a row holding only some of the columns can be
    // checked too.
    auto value = [&](const char* name) -> std::optional<double> {
        for (int i = 0; i < columns.size() && i < values.size(); ++i) {
            if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                continue;
            const QVariant& v = values.at(i);
            if (!v.isValid() || v.isNull())
                return std::nullopt;
            bool ok = false;
            const double d = v.toDouble(&ok);
            return ok ? d : std::numeric_limits<double>::quiet_NaN();
        }
        return std::nullopt;
    };
    auto named = [&](const QString& row, const char* column, const QString& refusal) {
        return QStringLiteral("%1 %2, column %3: %4").arg(table, row, QLatin1String(column), refusal);
    };
    auto check = [&](const QString& row, const char* column, RouteMeasure kind) -> std::optional<QString> {
        if (const auto v = value(column))
            if (const auto refusal = routeMeasureRefusal(kind, *v))
                return named(row, column, *refusal);
        return std::nullopt;
    };
    auto checkAltitude = [&](const QString& row, const char* column) -> std::optional<QString> {
        if (const auto v = value(column))
            if (const auto fault = altitudeRefusal(*v))
                return named(row, column, QStringLiteral("%1 ft %2.").arg(CStr(*v), *fault));
        return std::nullopt;
    };
    // Only for naming the row in a message; "?" stands where the key is absent or Null.
    auto number = [&](const char* column) {
        const auto v = value(column);
        return v ? numberText(*v) : QStringLiteral("?");
    };
    const QString t = table.toLower();
    if (t == QLatin1String("route"))
        return check(QStringLiteral("route ") + number("RouteNr"), "MapScale", RouteMeasure::MapScale);
    if (t == QLatin1String("waypoint")) {
        const auto key = value("WpSortKey");
        const QString row = QStringLiteral("point ") + number("WpSortKey");
        // From sort key 10 on, the MapLegDist column holds the width of a landing gate, so another
        // set of texts applies to it.
        const bool landingGate = key && *key >= 10;
        if (auto r = check(row, "MapLegDist", landingGate ? RouteMeasure::LandingGateWidth : RouteMeasure::MapLegDist))
            return r;
        if (auto r = checkAltitude(row, "Altitude"))
            return r;
        if (auto r = checkAltitude(row, "MaxAlt"))
            return r;
        // Read directly and not through value(), which would turn the letter into NaN.
        for (int i = 0; i < columns.size() && i < values.size(); ++i)
            if (columns.at(i).compare(QLatin1String("Canvas"), Qt::CaseInsensitive) == 0 && !values.at(i).isNull())
                if (const auto refusal = turningPointMarkRefusal(values.at(i).toString()))
                    return named(row, "Canvas", *refusal);
        // MapTT is not checked for landing gates or for keys of 0 and below. When the row gives no
        // key, it is checked.
        return landingGate || (key && *key <= 0) ? std::nullopt : check(row, "MapTT", RouteMeasure::MapTT);
    }
    if (t == QLatin1String("deparr")) {
        const QString row = QStringLiteral("point ") + number("SortKey");
        if (auto r = check(row, "Gate", RouteMeasure::DepArrGateWidth))
            return r;
        if (auto r = checkAltitude(row, "Altitude"))
            return r;
        return check(row, "MapTT", RouteMeasure::DepArrTT);
    }
    if (t == QLatin1String("secretcp") || t == QLatin1String("canvas") || t == QLatin1String("photo")) {
        const auto mm = value("LegDistMap");
        if (!mm)
            return std::nullopt;
        const QString target = t == QLatin1String("secretcp") ? QStringLiteral("Check Point") : QStringLiteral("canvas");
        // Scale 0 and no leg length switch off the test against the end of the leg; what remains
        // is the refusal of NaN and of negative distances.
        if (const auto refusal = checkpointDistanceMessage(*mm, 0, std::nullopt, target))
            return named(QStringLiteral("leg ") + number("LegNr"), "LegDistMap", *refusal);
        if (t == QLatin1String("photo")) {
            const QString row = QStringLiteral("leg ") + number("LegNr");
            if (const auto nr = value("PhotoNr"); nr && photoNumberRefusal(*nr))
                return named(row, "PhotoNr", *photoNumberRefusal(*nr));
            if (const auto nr = value("ImgNr"); nr && imageNumberRefusal(*nr))
                return named(row, "ImgNr", *imageNumberRefusal(*nr));
        }
    }
    // Reached by rows without a fault and by tables that have no rules here; both are accepted.
    return std::nullopt;
}

} // namespace orvane
