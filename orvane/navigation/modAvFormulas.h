#pragma once
// The spherical-earth navigation formulas every part of the program computes
// with.
//
// Conventions:
// - The earth is a sphere on which 1 NM is one minute of arc.
// - Latitudes are north positive. Longitudes are WEST positive in every
//   formula, as the route tables (Waypoint, SecretCp, Canvas, Photo, DepArr)
//   hold them. Track rows hold them EAST positive: callers negate a track
//   longitude before passing it. CourseDistance alone takes east-positive
//   logged positions.
// - Angles are radians unless a name or comment says degrees; distances are
//   NM, cross- and along-track distances metres.
// - No formula traps errors: a failure reaches the caller.
#include "navigation/NavDiagnostic.h"
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace orvane {

constexpr double Pi = 3.14159265358979;
constexpr double TwoPi = 6.28318530717958;
// Earth radius: NM and metres per radian.
constexpr double EarthRadiusNM = 180.0 / Pi * 60.0;
constexpr double EarthRadiusM = EarthRadiusNM * 1852.0;

double DegToRad(double x);
// An empty value gives 0; a text is read as a number (VB variant arithmetic).
double DegToRad(const QVariant& x);
double RadToDeg(double x);

// Brings an angle into (0, 2π]: 0 and every multiple of 2π give 2π.
double NormAngle2Pi(double x);

// Great-circle distance (central angle, radians) between two points.
double GcDistance(double lat1, double lon1, double lat2, double lon2);

// Initial true course from point 1 to point 2 in (0, 2π]; due north is 2π.
// Coincident points give 0; from a pole, π (north pole) or 2π (south pole).
double TrueCourse(double lat1, double lon1, double lat2, double lon2);

// Along- and cross-track distance of point 3 from the course line through
// point 1 with true course crs. `along` (metres, 2 decimals) is negative
// before the line through point 1 square to the course and ≥ 0 on or beyond
// it; `cross` (metres, 2 decimals) is positive right of the course. Returns
// the signed along-track angle in radians.
double CrossAlongTrack(double lat1, double lon1, double crs, double lat3, double lon3,
                       double& along, double& cross);

// Initial true course in degrees (8 decimals) from point 1 to point 2, given
// as decimal-degree texts in the user's locale, longitudes EAST positive.
// 0 for coincident points, 360 due north, 180 due south. `dist` receives the
// central angle in radians.
double CourseDistance(const QString& lat1, const QString& lon1, const QString& lat2,
                      const QString& lon2, double& dist);
// The same with the positions as numbers (decimal degrees, east positive).
double CourseDistance(double lat1, double lon1, double lat2, double lon2, double& dist);

// Map millimetres at a scale 1:scale to nautical miles.
double MapDistToNM(double mm, float scale);

// The wind triangle: true course and wind direction (where the wind blows
// from) in degrees, speeds in knots. Writes heading (degrees, (0, 360], north
// is 360) and ground speed and returns both (heading first). When the
// crosswind exceeds the air speed (|WS/TAS·sin(WD−TT)| > 1) it refuses: both
// outputs stay unchanged, the result is empty and `diag` (when given)
// receives "Wind speed is too high!". A true air speed of 0 throws error 11.
std::optional<std::array<double, 2>> WndHdgGS(double course, double tas, double windDir,
                                              double windSpeed, double& heading, double& gs,
                                              Diagnostics* diag = nullptr);
// The "Wind speed is too high!" box.
Diagnostic windTooHighDiagnostic();

// Difference A − B in whole degrees, −180..180, B first rounded to one
// decimal; positive when A lies clockwise of B. Also stored in `out`.
int16_t HeadingDiff(double a, double b, int16_t& out);
int16_t HeadingDiff(double a, double b);

// The planned time of one leg: the ground speed of the wind triangle rounded
// to one decimal, the leg flown at it in whole seconds. `status` tells a leg
// the wind triangle refuses or whose rounded ground speed is below 0
// (WindTooStrong) from one whose ground speed rounds to exactly 0
// (ZeroGroundSpeed); the seconds are then 0. A true air speed of 0 throws
// error 11, as WndHdgGS does.
enum class LegTimeStatus { Ok, WindTooStrong, ZeroGroundSpeed };
struct LegTime {
    LegTimeStatus status = LegTimeStatus::Ok;
    double groundSpeed = 0; // knots, one decimal
    qint32 seconds = 0;
};
LegTime plannedLegTime(double dist, double course, double tas, double windDir, double windSpeed);

// Procedure-turn allowance: 60 s when |nextTT − prevTT|, rounded to a whole
// number, lies in 91..269, else 0.
int16_t ProcTurnSeconds(double prevTT, double nextTT);

// Cone radius (degrees of latitude) of the route map's conic projection at
// latitude lat0 (degrees). A latitude nearer the equator than 0.05° is first
// set to +0.05 in the caller's variable.
double ConeRadius(double& lat0);

} // namespace orvane
