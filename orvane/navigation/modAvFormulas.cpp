/*
 * Computes courses, distances, wind triangles and turn figures on a spherical earth with free
 * functions that keep no state between calls. TrueCourse and CrossAlongTrack share GcDistance and
 * courseOver, working in radians with west-positive longitudes. CourseDistance stands apart: it
 * takes east-positive degrees and runs its own haversine and cosine rule. plannedLegTime passes a
 * leg through WndHdgGS and turns a refusal into a status.
 */
#include "navigation/modAvFormulas.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Rounding can push a sine or cosine a hair beyond ±1; the inverse functions
// would then give NaN and every later comparison would fail silently.
double clampUnit(double v)
{
    return std::clamp(v, -1.0, 1.0);
}

double sq(double v)
{
    return v * v;
}

} // namespace

double DegToRad(double x)
{
    return x / 180.0 * Pi;
}

double DegToRad(const QVariant& x)
{
    if (!x.isValid() || x.isNull())
        return 0.0;
    if (x.typeId() == QMetaType::QString) {
        const QString t = x.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        return DegToRad(CDbl(t));
    }
    return DegToRad(x.toDouble());
}

double RadToDeg(double x)
{
    return x / Pi * 180.0;
}

double NormAngle2Pi(double x)
{
    // Reducing 2π − x to [0, 2π) and subtracting it from 2π puts the closed end at the top. For x
    // = 0 the remainder is 0 and the result 2π; for x = −π/2 it is π/2 and the result 3π/2.
    const double a = TwoPi - x;
    const double fmod = a - TwoPi * Int(a / TwoPi);
    return TwoPi - fmod;
}

double GcDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double h = sq(std::sin((lat1 - lat2) / 2.0))
        + std::cos(lat1) * std::cos(lat2) * sq(std::sin((lon1 - lon2) / 2.0));
    return 2.0 * std::asin(clampUnit(std::sqrt(h)));
}

namespace {

// The true course from point 1 to point 2 whose distance d is known.
double courseOver(double d, double lat1, double lon1, double lat2, double lon2)
{
    if (d < 1e-16)
        return 0.0;
    if (std::fabs(std::cos(lat1)) < 1e-16)
        return (3.0 - std::sin(lat1)) * Pi / 2.0;
    // The order lon1 − lon2 suits west-positive longitudes: from (0, 0) to a point at longitude
    // −0.1, y is sin 0.1 and x is 0, which gives π/2, due east. East-positive input would mirror
    // the course.
    const double y = std::sin(lon1 - lon2) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2)
        - std::sin(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    return NormAngle2Pi(std::atan2(y, x));
}

} // namespace

double TrueCourse(double lat1, double lon1, double lat2, double lon2)
{
    return courseOver(GcDistance(lat1, lon1, lat2, lon2), lat1, lon1, lat2, lon2);
}

double CrossAlongTrack(double lat1, double lon1, double crs, double lat3, double lon3,
                       double& along, double& cross)
{
    const double d = GcDistance(lat1, lon1, lat3, lon3);
    const double c = courseOver(d, lat1, lon1, lat3, lon3);
    const double xt = std::asin(clampUnit(std::sin(d) * std::sin(c - crs)));
    // The arc cosine below has no sign, so this cosine supplies it: positive with the point ahead,
    // negative behind, and 0 exactly abeam.
    const double cosd = std::cos(crs - c);
    const double sign = cosd > 0 ? 1.0 : (cosd < 0 ? -1.0 : 0.0);
    const double at = sign * std::acos(clampUnit(std::cos(d) / std::cos(xt)));
    along = roundHalfEven(at * EarthRadiusM, 2);
    cross = roundHalfEven(xt * EarthRadiusM, 2);
    return at;
}

double CourseDistance(const QString& lat1, const QString& lon1, const QString& lat2,
                      const QString& lon2, double& dist)
{
    return CourseDistance(CDbl(lat1), CDbl(lon1), CDbl(lat2), CDbl(lon2), dist);
}

double CourseDistance(double lat1, double lon1, double lat2, double lon2, double& dist)
{
    const double la1 = DegToRad(lat1);
    const double lo1 = DegToRad(lon1);
    const double la2 = DegToRad(lat2);
    const double lo2 = DegToRad(lon2);
    const double d = 2.0 * std::asin(clampUnit(std::sqrt(
        sq(std::sin((la2 - la1) / 2.0)) + std::cos(la1) * std::cos(la2) * sq(std::sin((lo2 - lo1) / 2.0)))));
    dist = d;
    // Half a unit in the 8th decimal is about 3 cm on the ground. Nearer points count as
    // coincident, which also keeps sin(d) = 0 out of the divisor below; dist still holds the
    // unrounded angle.
    if (roundHalfEven(d, 8) == 0.0)
        return 0.0;
    const double cosCourse = roundHalfEven(
        (std::sin(la2) - std::sin(la1) * std::cos(d)) / (std::sin(d) * std::cos(la1)), 8);
    if (cosCourse >= 1.0)
        return 360.0;
    if (cosCourse <= -1.0)
        return 180.0;
    const double course = RadToDeg(std::acos(clampUnit(cosCourse)));
    // The arc cosine covers only 0 to 180 degrees, so a westward leg is mirrored: 90 becomes 270.
    if (std::sin(lo2 - lo1) < 0)
        return roundHalfEven(360.0 - course, 8);
    return roundHalfEven(course, 8);
}

double MapDistToNM(double mm, float scale)
{
    return mmToNm(mm, double(scale));
}

Diagnostic windTooHighDiagnostic()
{
    Diagnostic d;
    d.title = appTitle() + QStringLiteral(" WndHdgGS");
    d.text = QStringLiteral("Wind speed is too high!");
    d.icon = MsgIcon::Exclamation;
    return d;
}

std::optional<std::array<double, 2>> WndHdgGS(double course, double tas, double windDir,
                                              double windSpeed, double& heading, double& gs,
                                              Diagnostics* diag)
{
    // Floating-point division by zero would yield infinity or NaN instead of an error.
    if (tas == 0.0)
        throw Error(err::DivisionByZero);
    const double tt = DegToRad(course);
    const double wd = DegToRad(windDir);
    const double s = windSpeed / tas * std::sin(wd - tt);
    if (std::fabs(s) > 1.0) {
        addDiagnostic(diag, windTooHighDiagnostic());
        return std::nullopt;
    }
    // Course 360, air speed 100 and wind from 090 at 20 give s = 0.2, a heading of about 11.5 and
    // a ground speed of about 98.0.
    heading = RadToDeg(NormAngle2Pi(tt + std::asin(s)));
    gs = tas * std::sqrt(1.0 - s * s) - windSpeed * std::cos(wd - tt);
    return std::array<double, 2>{heading, gs};
}

LegTime plannedLegTime(double dist, double course, double tas, double windDir, double windSpeed)
{
    LegTime t;
    double heading = 0, gs = 0;
    if (!WndHdgGS(course, tas, windDir, windSpeed, heading, gs)) {
        t.status = LegTimeStatus::WindTooStrong;
        return t;
    }
    // The tests use the rounded speed, so 0.04 knots counts as zero and never reaches the
    // division. At 98.0 knots, 10 NM take 367 seconds.
    t.groundSpeed = roundHalfEven(gs, 1);
    if (t.groundSpeed < 0.0)
        t.status = LegTimeStatus::WindTooStrong;
    else if (t.groundSpeed == 0.0)
        t.status = LegTimeStatus::ZeroGroundSpeed;
    else
        t.seconds = CLng(dist / t.groundSpeed * 3600.0);
    return t;
}

int16_t HeadingDiff(double a, double b, int16_t& out)
{
    const double c = roundHalfEven(b, 1);
    // Beyond 180 degrees the difference goes the short way round: 10 against 350 gives 360 − 340 =
    // 20, and 350 against 10 gives 340 − 360 = −20.
    if (std::fabs(a - b) <= 180.0)
        out = CInt(a - c);
    else if (a > b)
        out = int16_t(CInt(a - c) - 360);
    else
        out = int16_t(360 - CInt(c - a));
    return out;
}

int16_t HeadingDiff(double a, double b)
{
    int16_t out = 0;
    return HeadingDiff(a, b, out);
}

int16_t ProcTurnSeconds(double prevTT, double nextTT)
{
    // Half-even rounding takes 90.5 to 90, which earns no allowance.
    const double d = roundHalfEven(std::fabs(nextTT - prevTT));
    return (d >= 91.0 && d <= 269.0) ? 60 : 0;
}

double ConeRadius(double& lat0)
{
    // At latitude 0 the tangent below would be 0 and the radius infinite.
    if (std::fabs(lat0) < 0.05)
        lat0 = 0.05;
    return (180.0 / Pi) / std::tan(lat0 * Pi / 180.0);
}

} // namespace orvane
