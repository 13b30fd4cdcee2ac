#include "exchange/CopiedRowRules.h"

#include "common/DateText.h"
#include "common/OleDate.h"
#include "judging/GroundRes.h"
#include "judging/LandingPenalty.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "navtests/NavTestEntries.h"
#include "navtests/NavTestRecords.h"
#include "tracks/ReaderSupport.h"

#include <cmath>
#include <optional>

namespace orvane {

namespace {

// A number column's value as stored; nothing for Null (or a column the
// file's table lacks): a value not entered breaks no rule.
std::optional<double> number(const CopiedRow& row, const char* column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::nan("");
}

// The first refusal of a row's rules, or empty.
QString firstOf(std::initializer_list<std::optional<QString>> refusals)
{
    for (const std::optional<QString>& r : refusals)
        if (r)
            return *r;
    return QString();
}

template <typename Rule>
std::optional<QString> numberRule(const CopiedRow& row, const char* column, Rule rule)
{
    const std::optional<double> v = number(row, column);
    return v ? rule(*v) : std::nullopt;
}

// A take-off time column held to the rule of the take-off times.
std::optional<QString> startTimeRule(const CopiedRow& row, const char* column, const QString& what)
{
    return numberRule(row, column, [&what](double v) { return storedStartTimeRefusal(what, v); });
}

// A runway column held to the runway box's rule: "Take-off runway 99: ...".
std::optional<QString> runwayRule(const CopiedRow& row, const char* column, const char* what)
{
    return numberRule(row, column, [what](double v) -> std::optional<QString> {
        if (const auto refusal = runwayRefusal(v))
            return QStringLiteral("%1 %2: %3").arg(QLatin1String(what)).arg(v).arg(*refusal);
        return std::nullopt;
    });
}

// Start list: a row's wind, its take-off and finish-point times and its
// runways.
QString orderRow(const CopiedRow& row)
{
    return firstOf({
        numberRule(row, "WindDir", windDirectionRefusal),
        numberRule(row, "WindSpeed", windSpeedRefusal),
        startTimeRule(row, "ToTime", starttimetext::TakeOff),
        startTimeRule(row, "FPTime", starttimetext::FinishPoint),
        runwayRule(row, "StartRw", "Take-off runway"),
        runwayRule(row, "LandingRw", "Landing runway"),
    });
}

// Navigation test: its time constants, its date, its first take-off time
// and its planning wind (the met window's rules).
QString navTestRow(const CopiedRow& row)
{
    const auto constant = [&](const char* column, int box) {
        return numberRule(row, column, [box](double v) { return timeConstantRefusal(box, v); });
    };
    const auto date = numberRule(row, "Date", [](double v) -> std::optional<QString> {
        const QDate d = std::isfinite(v) ? oleToDate(v) : QDate();
        if (d.isValid() && dateBoxYear(d.year()))
            return std::nullopt;
        return recordtext::DateBoxName + QStringLiteral(": no date of the years from 1900 to 100 years ahead.");
    });
    return firstOf({
        constant("TimeToRoute", 0),
        constant("TimeForHomerun", 1),
        constant("TimeForAircraftReUse", 2),
        constant("TimeDiffStart", 3),
        constant("TimeDiffGoal", 4),
        constant("UTCLocalDiff", 6),
        date,
        startTimeRule(row, "FirstToT", starttimetext::FirstTakeOff),
        numberRule(row, "CalcWindDir", windDirectionRefusal),
        numberRule(row, "CalcWindSpeed", windSpeedRefusal),
    });
}

// Planning answers: heading and time on the leg.
QString groundResRow(const CopiedRow& row)
{
    const int leg = row.value(QStringLiteral("LegNr")).toInt();
    return firstOf({
        numberRule(row, "CalcLegTH", [leg](double v) { return plannedHeadingRefusal(leg, v); }),
        numberRule(row, "CalcTimeOnLeg", [leg](double v) { return plannedTimeRefusal(leg, v); }),
    });
}

// Target answers: the target and the answer letter.
QString observationRow(const CopiedRow& row)
{
    return firstOf({storedAnswerRefusal(row.value(QStringLiteral("Target")).toString(),
                                        row.value(QStringLiteral("Observation")))});
}

// Track points: a position on earth.
QString trackRow(const CopiedRow& row)
{
    const double lat = number(row, "Latitude").value_or(0), lon = number(row, "Longitude").value_or(0);
    if (!tracks::impossiblePosition(lat, lon))
        return QString();
    return QStringLiteral("The position %1, %2 is no place on earth.").arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
}

// Other observations: a count row's count.
QString otherObservationRow(const CopiedRow& row)
{
    const std::optional<double> nos = number(row, "Nos");
    if (!nos)
        return QString();
    const int obsIndex = row.value(QStringLiteral("ObsIndex")).toInt();
    if (isYesNoObservation(obsIndex))
        return QString();
    return otherCountRefusal(obsIndex, nos, row.value(QStringLiteral("Nos")).toString());
}

// Landings: the distance of a touchdown in box B or C.
QString landingRow(const CopiedRow& row)
{
    const QVariant box = row.value(QStringLiteral("Box"));
    const std::optional<int> boxNr = box.isValid() && !box.isNull() ? std::optional<int>(box.toInt()) : std::nullopt;
    // A landing stored without a distance is copied as it stands.
    const std::optional<double> metres = number(row, "LandingDist");
    return metres ? firstOf({landingDistanceRefusal(boxNr, *metres)}) : QString();
}

struct TableRules {
    const char* table;
    QString (*check)(const CopiedRow& row);
};

// One line per table. A table's further rules go into its function above,
// one line each; a table that gains its first rule gets a line here.
// The route's tables (Route, Waypoint, SecretCp, Canvas, Photo, DepArr) are
// copied only by the route import from another file, which holds them to
// their rules itself (routeRowRefusal, positionRefusal); Pentathlon rows are
// not copied between files.
const TableRules kRules[] = {
    {"Order", orderRow},
    {"NavTest", navTestRow},
    {"GroundRes", groundResRow},
    {"Observations", observationRow},
    {"Track", trackRow},
    {"NavTestOther", otherObservationRow},
    {"Landing", landingRow},
};

} // namespace

RowCheck copiedRowCheck(const QString& table)
{
    for (const TableRules& r : kRules)
        if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0)
            return r.check;
    return {};
}

} // namespace orvane
