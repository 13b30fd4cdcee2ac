/*
 * Turns route points into names and sort keys, converts between leg times and map lengths at 70
 * kt, and compares entered values with stored ones. The functions share no state and work on their
 * arguments alone. A gate is named SG or LG followed by the runway held in its LegTT: pointName
 * builds that form, pointKeyOf reads it, and freePointNames needs both spellings to agree when it
 * strikes out stored points.
 */
#include "routes/WaypointRules.h"
#include "common/Error.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"

#include <cmath>

namespace orvane {

namespace {

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString runwayText(const QVariant& legTT)
{
    // The 'g' form drops trailing zeros, so 9.0 reads "9" and matches the whole-number names built
    // in freePointNames.
    return QString::number(legTT.toDouble(), 'g', 15);
}

} // namespace

QString pointName(const QString& waypoint, const QVariant& legTT)
{
    if ((waypoint == QLatin1String("SG") || waypoint == QLatin1String("LG")) && !isEmpty(legTT))
        return waypoint + runwayText(legTT);
    return waypoint;
}

std::optional<PointKey> pointKeyOf(const QString& name, int competitionRunway)
{
    const QString head = name.left(2);
    if (head == QLatin1String("SG") || head == QLatin1String("LG")) {
        const QString part = name.mid(2, 2);
        if (part.isEmpty())
            return std::nullopt;
        PointKey k;
        k.gate = true;
        k.runway = int(plainValue(part));
        const bool own = k.runway == competitionRunway;
        // The keys put the gates outside the points 1 to 9: with competition runway 27, SG27 gets
        // -1 and SG10 gets 0, LG27 gets 10 and LG10 gets 11.
        k.sortKey = head == QLatin1String("SG") ? (own ? -1 : 0) : (own ? 10 : 11);
        return k;
    }
    if (head == QLatin1String("SP"))
        return PointKey{1, false, 0};
    if (head == QLatin1String("FP"))
        return PointKey{9, false, 0};
    // TP1 to TP7 take the keys 2 to 8, between SP and FP. The size test must come before at(2),
    // which needs an existing character.
    if (head == QLatin1String("TP") && name.size() >= 3 && name.at(2) >= QLatin1Char('1') && name.at(2) <= QLatin1Char('7'))
        return PointKey{name.at(2).digitValue() + 1, false, 0};
    return std::nullopt;
}

int oppositeRunway(int runway)
{
    return runway <= 18 ? runway + 18 : runway - 18;
}

QStringList freePointNames(bool useStartGate, bool useLandingGate, int runway, const QList<StoredPoint>& stored)
{
    QStringList names;
    const QString rw = QString::number(runway), rw2 = QString::number(runway + 18);
    if (useStartGate)
        names << QStringLiteral("SG") + rw << QStringLiteral("SG") + rw2;
    names << QStringLiteral("SP");
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("TP%1").arg(i);
    names << QStringLiteral("FP");
    if (useLandingGate)
        names << QStringLiteral("LG") + rw << QStringLiteral("LG") + rw2;
    // removeOne leaves the list as it is when the name is not in it, such as a stored gate of a
    // kind the route does not use.
    for (const StoredPoint& p : stored)
        names.removeOne(pointName(p.waypoint, p.legTT));
    return names;
}

QString CountLegTime(double mapLegDistMm, double mapScale)
{
    // 100 mm at 1:200000 are 10.799136 NM, which take 555.38 s and so give 555 s, or 9 min 15 s.
    const double nm = roundHalfEven(mapScale * mapLegDistMm / 1852000.0, 6);
    const double seconds = roundHalfEven(nm / 70.0 * 3600.0);
    return secondsToMmSs(static_cast<long long>(seconds));
}

std::optional<QString> mapLengthOfLegTime(const QString& time, double mapScale)
{
    const int colon = time.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    // Summed in 64 bits so that large minutes cannot wrap before the check against the 32-bit
    // range.
    const qint64 t = qint64(CLng(time.left(colon))) * 60 + CLng(time.mid(colon + 1));
    if (t > 2147483647LL || t < -2147483648LL)
        throw Error(err::Overflow);
    // The way back from whole seconds is not exact: 9 min 15 s give 10.791667 NM, or 99.93 mm at
    // 1:200000, not the 100 mm that led to that time.
    const double nm = roundHalfEven(double(t) * 70.0 / 3600.0, 6);
    if (mapScale == 0)
        throw Error(err::DivisionByZero);
    return vbFormat(nm / mapScale * 1852000.0, QStringLiteral("#.00"));
}

bool legMeasurementDiffers(const QVariant& legDist, const QVariant& legTT, const QVariant& mapTT, double mapNm)
{
    bool warn = false;
    // An empty or zero length skips this test, as the deviation is a share of it. Against 20 NM, a
    // measured 19.4 is 3 % off and warns, 19.6 is 2 % off and does not.
    if (!isEmpty(legDist) && legDist.toDouble() != 0) {
        const double ld = legDist.toDouble();
        warn = std::fabs((ld - mapNm) / ld) > 0.025;
    }
    if (!isEmpty(legTT) && !isEmpty(mapTT)) {
        // Takes the shorter way round the circle: 359 and 1 differ by 358, which becomes 2 and
        // still warns.
        double d = std::fmod(std::fabs(mapTT.toDouble() - legTT.toDouble()), 360.0);
        if (d > 180)
            d = 360 - d;
        warn = warn || d > 1.5;
    }
    return warn;
}

QString mapNmText(double mm, double mapScale, const QString& unit)
{
    return vbFormat(mm * mapScale / 1852000.0, QStringLiteral("##0.00 ")) + unit;
}

QString scoredPointChange(const QString& name, const std::optional<ScoredPointValues>& stored,
                          const ScoredPointValues& entry)
{
    if (!stored)
        return QStringLiteral("Adding ") + name;
    constexpr double sameDegree = 1e-6;
    // The first difference found names the change, so a point both moved and altered otherwise is
    // reported as moved.
    if (std::fabs(stored->latitude - entry.latitude) > sameDegree
        || std::fabs(stored->longitude - entry.longitude) > sameDegree)
        return QStringLiteral("Moving ") + name;
    // The map leg is shown to 1/100 mm: a stored one read back from its box is the same.
    const auto sameNumber = [](const QVariant& a, const QVariant& b, double shown) {
        // Two empty values count as equal, an empty one against a number as a change.
        const bool noA = !a.isValid() || a.isNull(), noB = !b.isValid() || b.isNull();
        return noA || noB ? noA == noB : std::fabs(a.toDouble() - b.toDouble()) <= shown;
    };
    // Rounding to 1/100 mm shifts a value by up to 0.005: 123.456 comes back as 123.46 and counts
    // as unchanged. The 1e-9 absorbs binary error at that limit, while mapTT must match exactly.
    if (stored->timed != entry.timed || stored->mark.trimmed() != entry.mark.trimmed()
        || !sameNumber(stored->mapLegDist, entry.mapLegDist, 0.005 + 1e-9)
        || !sameNumber(stored->mapTT, entry.mapTT, 0))
        return QStringLiteral("Changing ") + name;
    return {};
}

} // namespace orvane
