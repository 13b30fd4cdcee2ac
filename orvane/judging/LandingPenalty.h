#pragma once
// The landing rule: the penalty of one landing (touchdown box, abnormal-landing
// faults, other faults, capped at the maximum of its landing type) and the
// landing total of a competitor. Every caller scores through these two
// functions at the class it needs and applies its own landing factor; neither
// applies one.
//
//   LandingPenalty p = landingPenalty(row, row.landing, gintPenalty, cls);
//   int16_t total = landingTotal(rows, gintPenalty, cls);
//
// Landing types: 1 normal, 2 forced, 3 forced without flaps, 4 over an
// obstacle. Every sum is 16-bit: a value beyond that range throws
// orvane::Error 6 (Overflow); an allowance the table does not hold throws 9.

#include "database/PenaltyTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class Database;

// Landing.Box codes.
enum LandingBox : int {
    BoxA = 0,
    BoxB = 1,
    ZeroLine = 2,
    BoxC = 3,
    BoxD = 4,
    BoxE = 5,
    BoxF = 6,
    BoxG = 7,
    BoxH = 8,
    BoxDidNotStart = 99,
};

// The fourteen fault flags in their column order.
enum LandingFlag : int {
    NoseWheel,
    TailWheel,
    MainWheel,
    DownWind,
    Fuselage,
    Flaps,
    BreaksOn,
    OnlyNoseWheel, // last of the eight abnormal-landing faults
    OutsideStrip,
    SideOfStrip,
    PowerInsideStrip,
    PowerInAir,
    FlapsOut,
    Obstacle,
    LandingFlagCount
};
constexpr int AbnormalFlagCount = 8;

// The landing window's caption of each flag, in LandingFlag order (the
// eight abnormal-landing faults, then the six other faults): the words a
// refusal names a flag by.
const std::array<const char*, LandingFlagCount>& landingFlagCaptions();

// The Landing column names of the flags, in LandingFlag order.
const std::array<const char*, LandingFlagCount>& landingFlagColumns();

// One Landing row. Box, LandingDist and the flags may be Null.
struct LandingRow {
    int16_t landing = 0; // the landing type as stored
    std::optional<int> box;
    std::optional<int16_t> landingDist;
    std::array<std::optional<uint8_t>, LandingFlagCount> flags{};
};

struct LandingPenalty {
    int16_t touchdown = 0;                       // T: the box charge
    std::array<int16_t, LandingFlagCount> flag{}; // each flag's amount, 0 where the type charges none
    int16_t abnormal = 0;                        // A
    int16_t other = 0;                           // O
    int16_t maximum = 0;                         // the cap of the type, and its did-not-start charge
    bool didNotStart = false;                    // Box 99
    int16_t penalty = 0;                         // P
};

// The penalty of one landing of type k (1 to 4; error 5 otherwise) at a
// class. A flag without a value, or box B or C without a distance, throws
// error 94 (Invalid use of Null).
LandingPenalty landingPenalty(const LandingRow& row, int k, const PenaltyTable& table, int handiClass);

// The sum of P over the rows of landing types 1 to 4; a row of any other
// type counts nowhere.
int16_t landingTotal(const std::vector<LandingRow>& rows, const PenaltyTable& table, int handiClass);

// A competitor's Landing rows, ordered by Landing.
std::vector<LandingRow> readLandings(Database& db, int compNr);

// A landing type in words: "landing 2 (Forced landing)".
QString landingName(int type);

// The distance rule of a landing: a touchdown in box B or C lies 1 to 20 m
// from the line (the distance its charge multiplies); any distance passes in
// another box, outside the strip (no box) and under did-not-start. Empty when
// the distance may be stored, else the sentence the landing window shows:
// "Enter a value 1 to 20 meters!". A distance that is not a number (NaN) is
// refused in box B or C. Every writer of Landing.LandingDist checks here.
std::optional<QString> landingDistanceRefusal(std::optional<int> box, double metres);
// The box rule of a landing: a box code of the strip (A 0, B 1, zero line
// 2, C to H 3 to 8), did not start (99), or none (outside the strip, not
// passed here). Empty when the box may be stored, else the sentence. Every
// writer of Landing.Box checks here.
std::optional<QString> landingBoxRefusal(double box);
// The rule of a fault flag (flag: a LandingFlag): ticked 1 or not 0, as the
// window's check box stores it. Every writer of the flags checks here.
std::optional<QString> landingFlagRefusal(int flag, double value);
// The range of that rule in words, for a sentence naming a stored landing:
// "box B and C take 1 to 20 m".
QString landingDistanceRange();

// The landing window's distance box, read once as the user typed it
// (localeNumber: the locale's digits and Latin ones, any minus sign, which
// is dropped): an empty box is no metres; the refusal is the rule's, and a
// text that is no number in box B or C says so: 'The distance "፭" is no
// number. Enter a value 1 to 20 meters!'.
struct TypedLandingDistance {
    bool number = false;  // the text reads as a number (or is empty)
    double metres = 0;    // without its sign; 0 for an empty box or no number
    std::optional<QString> refusal;
};
TypedLandingDistance readTypedLandingDistance(std::optional<int> box, const QString& typed);

} // namespace orvane
