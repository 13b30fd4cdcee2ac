#include "pentathlon/modPentathlon.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "judging/LandingPenalty.h"

#include <QStringList>

#include <algorithm>

namespace orvane {

namespace {

constexpr int16_t kFloor = 300;

// Minutes, seconds and hundredths of a time text; every part read as a number
// where it is used.
struct TimeParts {
    QStringList parts;
    double at(int i) const { return CDbl(parts[i]); }
};

TimeParts timeParts(const QString& text)
{
    // A single digit after the comma is tenths, as FormatMinSec stores them.
    QString t = pentTimeText(text);
    t.replace(QLatin1Char(':'), QLatin1Char(','));
    TimeParts p{t.split(QLatin1Char(','))};
    if (p.parts.size() < 3)
        throw Error(err::SubscriptOutOfRange);
    // A time below zero would score above any time run.
    if (p.parts[0].trimmed().startsWith(QLatin1Char('-')))
        throw Error(err::InvalidProcedureCall, QStringLiteral("A time cannot be negative (%1).").arg(text));
    return p;
}

int16_t floored(int16_t points) { return points < kFloor ? kFloor : points; }

// Runs a timed rule: its points, or its error box and the empty text.
template <typename Rule>
PentPoints timedRule(const QString& title, Rule rule)
{
    PentPoints r;
    try {
        r.points = pointsText(floored(rule()));
    } catch (const Error& e) {
        r.points.clear();
        r.boxes.push_back(errorDiagnostic(title, e, false, MsgIcon::None));
    }
    return r;
}

} // namespace

QString pointsText(int points) { return numberText(points); }

int16_t swimPointsRaw(const QString& timeText, bool female)
{
    const TimeParts p = timeParts(timeText);
    const double minutes = p.at(0);
    const double s = roundHalfEven(p.at(1) + p.at(2) / 100 - 0.05, 1);
    float t = float(minutes * 60) + float(s);
    if (female)
        t = float(t * 0.91);
    const float points = 1000.0f - (t - 80.0f) * 10.0f;
    return CInt(double(points));
}

int16_t punktPointsRaw(const QString& timeText, float mapError, bool female)
{
    const TimeParts p = timeParts(timeText);
    const float m = float(p.at(0));
    const double f = roundHalfEven((p.at(1) + p.at(2) / 100) / 60 - 0.05, 1);
    float t = float(double(m) + f);
    if (female)
        t = float(t * 0.91);
    const float u = t + mapError;
    return CInt(1000.0 - (double(u) - 35.0) * 10.0);
}

int16_t runPointsRaw(const QString& timeText, bool female)
{
    const TimeParts p = timeParts(timeText);
    float h = float(p.at(2) / 100);
    if (h > 0.5f)
        h = 0.5f;
    else if (h > 0)
        h = 0;
    float t = float(p.at(1)) + float(p.at(0) * 60) + h;
    if (female)
        t = float(t * 0.87);
    const float points = 1000.0f - (t - 600.0f) * 2.0f;
    return CInt(double(points));
}

PentPoints CountSwim(const QString& timeText, bool female)
{
    return timedRule(kCountSwimTitle, [&] { return swimPointsRaw(timeText, female); });
}

PentPoints CountPunkt(const QString& timeText, float mapError, bool female)
{
    return timedRule(kCountPunktTitle, [&] { return punktPointsRaw(timeText, mapError, female); });
}

PentPoints CountRun(const QString& timeText, bool female)
{
    return timedRule(kCountRunTitle, [&] { return runPointsRaw(timeText, female); });
}

double TimeTextToSeconds(const QString& intervalText)
{
    const QStringList parts = intervalText.split(QLatin1Char(':'));
    if (parts.size() < 2)
        throw Error(err::SubscriptOutOfRange);
    return CDbl(parts[0]) * 60 + CDbl(parts[1]);
}

int16_t pentPenaltyPoints(double base, double factor, double sum)
{
    return floored(CInt(base - factor * sum + 0.05));
}

PentPoints CountLand(int compNr, Database& db, const PenaltyTable& table)
{
    PentPoints r;
    try {
        const QVariant inComp =
            db.scalar(QStringLiteral("SELECT InComp FROM Competitor WHERE CompNr = ?"), {compNr});
        std::vector<LandingRow> rows;
        if (isTrue(inComp))
            rows = readLandings(db, compNr);
        if (rows.empty()) {
            Diagnostic d;
            d.title = QStringLiteral("Missing Data");
            d.text = QStringLiteral("No landing records in database.");
            d.icon = MsgIcon::Critical;
            r.boxes.push_back(d);
            r.points = pointsText(kFloor);
            return r;
        }
        // Each landing type from its own row (rows ordered by type: the first
        // is type 1, and so on, as long as the competitor has all four). A
        // type without a row, as the landing-file import leaves one the file
        // does not hold, is priced as a landing not made: the type's maximum,
        // as for a landing that did not start.
        double sum = 0;
        for (int type = 1; type <= 4; ++type)
            sum += landingPenalty(pentLandingOfType(rows, type), type, table, 0).penalty;
        r.points = pointsText(pentPenaltyPoints(1050, 0.75, sum));
    } catch (const Error& e) {
        r.points.clear();
        r.boxes.push_back(errorDiagnostic(kCountLandTitle, e, false, MsgIcon::None));
    }
    return r;
}

PentPoints CountLand(int compNr) { return CountLand(compNr, gcnnDatabase, gintPenalty); }

LandingRow pentLandingOfType(const std::vector<LandingRow>& rows, int type)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [type](const LandingRow& r) { return r.landing == type; });
    if (row != rows.end())
        return *row;
    LandingRow notMade;
    notMade.landing = type;
    notMade.box = BoxDidNotStart;
    notMade.flags.fill(uint8_t(0));
    return notMade;
}

} // namespace orvane
