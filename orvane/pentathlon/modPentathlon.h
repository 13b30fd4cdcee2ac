#pragma once
// The point rules of the air pentathlon: swimming, orientation, cross-country,
// landing and navigation. Each rule gives the points as text, never below
// "300"; after a failure it gives the empty text. The boxes a rule shows come
// back beside the text in the order it shows them; the caller shows them
// through the prompt service (showDiagnostics) and goes on with the text.
//
//   PentPoints p = CountSwim(QStringLiteral("1:23,45"), female);
//   showDiagnostics(p.boxes);
//   if (p.failed()) ...;   // CInt(p.points) fails with 13, as the callers expect
//
// Time texts hold minutes, seconds and hundredths separated by ":" or ",";
// the third part counts as hundredths, a single digit after a comma as tenths
// ("1:23,5" is "1:23,50", read through pentTimeText), whole seconds as no
// hundredths ("1:23" is "1:23,00"). A negative time fails (5). The precisions
// of the rules are part of their results and are kept as they have always
// been computed.

#include "navigation/NavDiagnostic.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace orvane {

class Database;
class PenaltyTable;

struct PentPoints {
    QString points;     // "" after a failure
    Diagnostics boxes;  // the boxes of the rule, in the order it shows them
    // The navigation of a crew who did not fly the test: he has the points
    // of a discipline not entered, and the lists mark him.
    bool notFlown = false;
    // The navigation of a crew whose planning lacks answers to legs of the
    // route (a route changed after they were given): no points, the legs named.
    QList<int> planningLegsWithoutAnswer;

    bool failed() const { return points.isEmpty(); }
};

// The points of a discipline not entered: the floor of every rule, so never
// more than anyone who took part gets.
inline constexpr int16_t kPentNotEnteredPoints = 300;

// The titles of the rules' error boxes.
inline const QString kCountSwimTitle = QStringLiteral("Count Swim");
inline const QString kCountPunktTitle = QStringLiteral("Count Punkt");
inline const QString kCountRunTitle = QStringLiteral("Count Run");
inline const QString kCountLandTitle = QStringLiteral("Count Land");
inline const QString kCountNavTitle = QStringLiteral("Count Nav");

// Swimming: 1000 points at 80 s, 10 per second; women's factor 0.91.
PentPoints CountSwim(const QString& timeText, bool female);
// Orientation: 1000 points at 35 min, 10 per minute and per millimetre of map
// error; the women's factor 0.91 scales the time only.
PentPoints CountPunkt(const QString& timeText, float mapError, bool female);
// Cross-country: 1000 points at 600 s, 2 per second; women's factor 0.87.
PentPoints CountRun(const QString& timeText, bool female);

// "m:ss" to seconds. Throws orvane::Error 9 for a text without ":", 13 for a
// part that is not a number.
double TimeTextToSeconds(const QString& intervalText);

// The unfloored points of the three timed rules. Throw orvane::Error 9 for a
// text of fewer than three parts, 13 for a part that is no number, 6 when the
// points leave the 16-bit range.
int16_t swimPointsRaw(const QString& timeText, bool female);
int16_t punktPointsRaw(const QString& timeText, float mapError, bool female);
int16_t runPointsRaw(const QString& timeText, bool female);

// Landing: the competitor's landings of types 1 to 4 (in competition only),
// each priced from its own row at class 0; a type without a row is priced as
// a landing not made (the type's maximum, as Box 99). 1050 points at no
// penalty, 0.75 per penalty point. Without any row: the "Missing Data" box
// and "300".
PentPoints CountLand(int compNr, Database& db, const PenaltyTable& table);
PentPoints CountLand(int compNr); // the program's database and gintPenalty

// The competitor's landing of one type as the pentathlon prices it: its own
// row, or a landing not made (Box 99) where he has none of that type. The
// final list and the landing list both price from it.
struct LandingRow;
LandingRow pentLandingOfType(const std::vector<LandingRow>& rows, int type);

// Points of a penalty sum: round(base - factor * sum + 0.05), at least 300.
// Throws orvane::Error 6 outside 16 bits.
int16_t pentPenaltyPoints(double base, double factor, double sum);

// A rule's points as their text ("1100", never a separator).
QString pointsText(int points);

} // namespace orvane
