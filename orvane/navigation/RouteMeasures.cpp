#include "navigation/RouteMeasures.h"

#include "common/VbNumber.h"
#include "navigation/NavDiagnostic.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

constexpr double MmPerNmScale = 1852000.0; // map mm x scale / 1 852 000 = NM

struct MeasureTexts {
    const char* notNumber; // the box's own sentence for a text that is no number
    const char* negative;  // the first line for a value below 0
};

MeasureTexts textsOf(RouteMeasure kind)
{
    switch (kind) {
    case RouteMeasure::MapLegDist:
        return {"Enter leg distance to waypoint, in mm.", "Leg distance measured in the map cannot be negative."};
    case RouteMeasure::MapTT:
        return {"Enter true track to waypoint.", "True course measured in the map cannot be negative."};
    case RouteMeasure::LandingGateWidth:
        return {"Enter the gate width in meters.", "Gate width cannot be negative."};
    case RouteMeasure::DepArrGateWidth:
        return {"Enter a value in meter.", "Gate width cannot be negative."};
    case RouteMeasure::DepArrTT:
        return {"Enter TC ", "True course cannot be negative."};
    case RouteMeasure::MapScale:
        break;
    }
    return {"Input a numeric value!", "Map scale should be above 0."};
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
    if (!changed)
        return false;
    bool ok = false;
    const double v = localeNumber(t, &ok);
    return ok && std::signbit(v);
}

} // namespace

std::optional<QString> routeMeasureRefusal(RouteMeasure kind, double value)
{
    const MeasureTexts t = textsOf(kind);
    if (!std::isfinite(value))
        return QString::fromUtf8(t.notNumber);
    if (kind == RouteMeasure::MapScale) {
        if (!(value > 0))
            return QStringLiteral("Map scale should be above 0 (1:50 000 is entered as 50000).");
        if (value > 300000)
            return QStringLiteral("Map scale should be maximum 1:300 000");
        return std::nullopt;
    }
    if (std::signbit(value))
        return QString::fromUtf8(t.negative) + QLatin1Char('\n') + QString::fromUtf8(t.notNumber).trimmed();
    if (isCourse(kind) && value > 360)
        return QStringLiteral("True course cannot be above 360 degrees.\n") + QString::fromUtf8(t.notNumber).trimmed();
    return std::nullopt;
}

TypedMeasure readRouteMeasure(RouteMeasure kind, const QString& text)
{
    TypedMeasure out;
    bool ok = false;
    out.value = localeNumber(text, &ok);
    if (!ok) {
        out.value = 0;
        out.refusal = negativeByAnotherDash(text) ? routeMeasureRefusal(kind, -1.0)
                                                  : std::optional<QString>(QString::fromUtf8(textsOf(kind).notNumber));
        return out;
    }
    out.refusal = routeMeasureRefusal(kind, out.value);
    return out;
}

std::optional<QString> beyondLegMessage(double mm, double scale, std::optional<double> legLength,
                                        const QString& target)
{
    if (!legLength || !(mm * scale / MmPerNmScale > *legLength))
        return std::nullopt;
    const double maxMm = scale == 0 ? 0 : roundHalfEven(*legLength * MmPerNmScale / scale, 1);
    return QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg is beyond next Waypoint!\nMax distance is ") +
           numberText(maxMm) + QStringLiteral(" mm.");
}

std::optional<QString> checkpointDistanceMessage(double mm, double scale, std::optional<double> legLength,
                                                 const QString& target)
{
    if (std::isnan(mm))
        return QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg is not a number!");
    if (!std::signbit(mm))
        return beyondLegMessage(mm, scale, legLength, target);
    QString text = QStringLiteral("Distance to ") + target + QStringLiteral(" along the leg cannot be negative!");
    if (legLength && scale != 0)
        text += QStringLiteral("\nEnter a distance from 0 to ") + numberText(roundHalfEven(*legLength * MmPerNmScale / scale, 1))
                + QStringLiteral(" mm.");
    return text;
}

TypedMeasure readLegDistance(const QString& text, double scale, std::optional<double> legLength)
{
    TypedMeasure out;
    bool ok = false;
    out.value = localeNumber(text, &ok);
    if (ok) {
        out.refusal = checkpointDistanceMessage(out.value, scale, legLength);
        return out;
    }
    out.value = 0;
    out.refusal = negativeByAnotherDash(text)
                      ? checkpointDistanceMessage(-1.0, scale, legLength)
                      : QStringLiteral("Dist. on leg: \"") + text.trimmed()
                            + QStringLiteral("\" is not a number.\nEnter the distance along the leg in mm, or leave the "
                                             "box empty to have it calculated.");
    return out;
}

std::optional<QString> routeRowRefusal(const QString& table, const QStringList& columns, const QVariantList& values)
{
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
        const bool landingGate = key && *key >= 10;
        if (auto r = check(row, "MapLegDist", landingGate ? RouteMeasure::LandingGateWidth : RouteMeasure::MapLegDist))
            return r;
        return landingGate || (key && *key <= 0) ? std::nullopt : check(row, "MapTT", RouteMeasure::MapTT);
    }
    if (t == QLatin1String("deparr")) {
        const QString row = QStringLiteral("point ") + number("SortKey");
        if (auto r = check(row, "Gate", RouteMeasure::DepArrGateWidth))
            return r;
        return check(row, "MapTT", RouteMeasure::DepArrTT);
    }
    if (t == QLatin1String("secretcp") || t == QLatin1String("canvas") || t == QLatin1String("photo")) {
        const auto mm = value("LegDistMap");
        if (!mm)
            return std::nullopt;
        const QString target = t == QLatin1String("secretcp") ? QStringLiteral("Check Point") : QStringLiteral("canvas");
        if (const auto refusal = checkpointDistanceMessage(*mm, 0, std::nullopt, target))
            return named(QStringLiteral("leg ") + number("LegNr"), "LegDistMap", *refusal);
    }
    return std::nullopt;
}

} // namespace orvane
