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
#include "tracks/TrackRows.h"
#include "tracks/TrackWindows.h"

#include <QStringList>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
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

// Every refusal of a row's rules, one after the other, or empty: a row
// with three bad values names all three at once.
QString allOf(std::initializer_list<std::optional<QString>> refusals)
{
    QStringList out;
    for (const std::optional<QString>& r : refusals)
        if (r)
            out << *r;
    return out.join(QStringLiteral("; "));
}

// A stored number as the sentence names it: "400", "-1e+09".
QString storedNumber(double v) { return QString::number(v, 'g', 10); }

// A window's refusal as the reason of a copied value, without its order to
// the user ("Set ...!"), who cannot change the other file from here:
// "Set Wind Direction\nbetween 5 and 360 degrees!" gives "Wind Direction
// between 5 and 360 degrees"; "Take-off time: no time ..." gives "no time ...".
QString reasonWords(const QString& refusal)
{
    QString text = refusal.simplified();
    for (const char* order : {"Set ", "Select ", "Enter "})
        if (text.startsWith(QLatin1String(order)))
            text = text.mid(int(std::strlen(order)));
    if (const int colon = text.indexOf(QStringLiteral(": ")); colon > 0)
        text = text.mid(colon + 2);
    while (text.endsWith(QLatin1Char('!')) || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A column held to its window's rule, named with its value when refused:
// "wind from 400° (Wind Direction between 5 and 360 degrees)".
template <typename Rule, typename Phrase>
std::optional<QString> valueRule(const CopiedRow& row, const char* column, Rule rule, Phrase phrase)
{
    const std::optional<double> v = number(row, column);
    if (!v)
        return std::nullopt;
    const std::optional<QString> refusal = rule(*v);
    if (!refusal)
        return std::nullopt;
    return QStringLiteral("%1 (%2)").arg(phrase(*v), reasonWords(*refusal));
}
std::optional<QString> windFrom(const CopiedRow& row, const char* column)
{
    return valueRule(row, column, windDirectionRefusal,
                     [](double v) { return QStringLiteral("wind from %1").arg(storedNumber(v)) + QChar(0x00B0); });
}
std::optional<QString> windOf(const CopiedRow& row, const char* column)
{
    return valueRule(row, column, windSpeedRefusal, [](double v) { return QStringLiteral("wind of %1 kt").arg(storedNumber(v)); });
}

template <typename Rule>
std::optional<QString> numberRule(const CopiedRow& row, const char* column, Rule rule)
{
    const std::optional<double> v = number(row, column);
    return v ? rule(*v) : std::nullopt;
}

// A take-off time column held to the rule of the take-off times:
// "first take-off time -1e+09 (no time of day and no date ...)".
std::optional<QString> startTimeRule(const CopiedRow& row, const char* column, const QString& what)
{
    return valueRule(
        row, column, [&what](double v) { return storedStartTimeRefusal(what, v); },
        [&what](double v) { return QStringLiteral("%1 %2").arg(what, storedNumber(v)); });
}

// A runway column held to the runway box's rule: "landing runway 99 (Runway
// No. must be between 01 and 36)".
std::optional<QString> runwayRule(const CopiedRow& row, const char* column, const char* what)
{
    return valueRule(row, column, runwayRefusal,
                     [what](double v) { return QStringLiteral("%1 %2").arg(QLatin1String(what), storedNumber(v)); });
}

// Start list: a row's wind, its take-off and finish-point times and its
// runways.
QString orderRow(const CopiedRow& row)
{
    return allOf({
        windFrom(row, "WindDir"),
        windOf(row, "WindSpeed"),
        startTimeRule(row, "ToTime", starttimetext::TakeOff),
        startTimeRule(row, "FPTime", starttimetext::FinishPoint),
        runwayRule(row, "StartRw", "take-off runway"),
        runwayRule(row, "LandingRw", "landing runway"),
    });
}

// Navigation test: its time constants, its date, its first take-off time
// and its planning wind (the met window's rules).
QString navTestRow(const CopiedRow& row)
{
    const auto constant = [&](const char* column, int box, const char* what) {
        return valueRule(
            row, column, [box](double v) { return timeConstantRefusal(box, v); },
            [what](double v) { return QStringLiteral("%1 %2").arg(QLatin1String(what), storedNumber(v)); });
    };
    const auto date = valueRule(
        row, "Date",
        [](double v) -> std::optional<QString> {
            const QDate d = std::isfinite(v) ? oleToDate(v) : QDate();
            if (d.isValid() && dateBoxYear(d.year()))
                return std::nullopt;
            return recordtext::DateBoxName + QStringLiteral(": no date of the years from 1900 to 100 years ahead.");
        },
        [](double v) {
            const QDate d = std::isfinite(v) ? oleToDate(v) : QDate();
            return QStringLiteral("date %1").arg(d.isValid() ? d.toString(Qt::ISODate) : storedNumber(v));
        });
    return allOf({
        constant("TimeToRoute", 0, "time to route"),
        constant("TimeForHomerun", 1, "time for home run"),
        constant("TimeForAircraftReUse", 2, "time for aircraft re-use"),
        constant("TimeDiffStart", 3, "time difference at the start"),
        constant("TimeDiffGoal", 4, "time difference at the goal"),
        constant("UTCLocalDiff", 6, "UTC offset"),
        date,
        startTimeRule(row, "FirstToT", starttimetext::FirstTakeOff),
        windFrom(row, "CalcWindDir"),
        windOf(row, "CalcWindSpeed"),
    });
}

// Planning answers: heading and time on the leg.
QString groundResRow(const CopiedRow& row)
{
    const int leg = row.value(QStringLiteral("LegNr")).toInt();
    // A late flag named by the planning window's question.
    const auto late = [&](const char* column, const char* question) {
        return numberRule(row, column, [question](double v) {
            return lateFlagRefusal(QLatin1Char('"') + QLatin1String(question) + QLatin1Char('"'), v);
        });
    };
    return allOf({
        numberRule(row, "CalcLegTH", [leg](double v) { return plannedHeadingRefusal(leg, v); }),
        numberRule(row, "CalcTimeOnLeg", [leg](double v) { return plannedTimeRefusal(leg, v); }),
        late("OptFlightPlan", "Was flight plan delivered on time?"),
        late("OptLeaveRoom", "Did competitor leave planning room on time?"),
    });
}

// Target answers: the target and the answer letter.
QString observationRow(const CopiedRow& row)
{
    return allOf({storedAnswerRefusal(row.value(QStringLiteral("Target")).toString(),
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
    QStringList out;
    if (const QString boxRefusal = allOf({numberRule(row, "Box", landingBoxRefusal)}); !boxRefusal.isEmpty())
        out << boxRefusal;
    else if (metres)
        out << allOf({landingDistanceRefusal(boxNr, *metres)});
    for (int f = 0; f < LandingFlagCount; ++f)
        out << allOf({numberRule(row, landingFlagColumns()[std::size_t(f)],
                                 [f](double v) { return landingFlagRefusal(f, v); })});
    out.removeAll(QString());
    return out.join(QStringLiteral("; "));
}

// A track time as the user reads it: "19/12/1989 10:13:20" (the stored
// number where it is no time a file could hold).
QString trackTimeText(double t)
{
    if (!std::isfinite(t) || std::fabs(t) > 1e11)
        return storedNumber(t);
    const qint64 s = qint64(std::floor(t));
    return shownDate(trackDate(s)) + QLatin1Char(' ') + timeOfDayText(s);
}

// The rules of the rows copied into one file that need that file: its
// tests' legs and its crews' flight windows, each test read once.
class WrittenFile {
public:
    explicit WrittenFile(Database& db) : m_db(db) {}

    // Planning answers: an answer to a leg of the test's route.
    std::optional<QString> legRule(const CopiedRow& row)
    {
        const QVariant leg = row.value(QStringLiteral("LegNr"));
        if (!leg.isValid() || leg.isNull())
            return std::nullopt;
        const int test = row.value(QStringLiteral("NavTestNr")).toInt();
        auto it = m_legs.find(test);
        if (it == m_legs.end())
            it = m_legs.emplace(test, plannedLegs(m_db, test)).first;
        const std::optional<QString> refusal = plannedLegRefusal(leg.toInt(), it->second);
        return refusal ? std::optional<QString>(reasonWords(*refusal)) : std::nullopt;
    }

    // Track points: a time inside the crew's flight window, both ends
    // included as the IGC reader includes them (the widest of the readers),
    // with the widest margins the readers' minute boxes take: the minutes
    // typed when the track was read are not stored, and a track read with
    // a wide margin is shared as it was stored. A time of another day or
    // year (a logger's clock, a broken file) is refused.
    std::optional<QString> timeRule(const CopiedRow& row)
    {
        const std::optional<double> t = number(row, "Time");
        if (!t)
            return std::nullopt;
        const int test = row.value(QStringLiteral("NavTestNr")).toInt();
        const int comp = row.value(QStringLiteral("CompNr")).toInt();
        auto it = m_windows.find(test);
        if (it == m_windows.end())
            it = m_windows.emplace(test, storedFlightWindows(m_db, test, WindowMargins::Widest)).first;
        const TestFlightWindows& windows = it->second;
        const auto crew = windows.crews.find(comp);
        // A time stored with a fraction lies in the window when both its
        // whole seconds around it do.
        if (crew != windows.crews.end() && std::isfinite(*t) && std::fabs(*t) < 1e15
            && crew->second.contains(qint64(std::floor(*t)), true) && crew->second.contains(qint64(std::ceil(*t)), true))
            return std::nullopt;
        const QString point = QStringLiteral("the point at %1").arg(trackTimeText(*t));
        if (!windows.flightDate.isValid())
            return QStringLiteral("%1 has no flight window to lie in: test %2 has no date in the file written")
                .arg(point)
                .arg(test);
        if (crew == windows.crews.end())
            return QStringLiteral("%1 has no flight window to lie in: the start list of test %2 in the file written "
                                  "holds no take-off and finish time of competitor %3")
                .arg(point)
                .arg(test)
                .arg(comp);
        const FlightWindow& w = crew->second;
        return QStringLiteral("%1 lies outside the crew's flight window in test %2, %3 to %4")
            .arg(point)
            .arg(test)
            .arg(trackTimeText(double(w.start)), trackTimeText(double(w.end)));
    }

private:
    Database& m_db;
    std::map<int, int> m_legs;
    std::map<int, TestFlightWindows> m_windows;
};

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

RowChecks copiedRowChecks(Database& target)
{
    auto file = std::make_shared<WrittenFile>(target);
    return [file](const QString& table) -> RowCheck {
        RowCheck own = copiedRowCheck(table);
        const auto withRule = [&](std::optional<QString> (WrittenFile::*rule)(const CopiedRow&)) -> RowCheck {
            return [file, own, rule](const CopiedRow& row) {
                QString refusal = own ? own(row) : QString();
                if (const std::optional<QString> more = ((*file).*rule)(row))
                    refusal += (refusal.isEmpty() ? QString() : QStringLiteral("; ")) + *more;
                return refusal;
            };
        };
        if (table.compare(QLatin1String("GroundRes"), Qt::CaseInsensitive) == 0)
            return withRule(&WrittenFile::legRule);
        if (table.compare(QLatin1String("Track"), Qt::CaseInsensitive) == 0)
            return withRule(&WrittenFile::timeRule);
        return own;
    };
}

} // namespace orvane
