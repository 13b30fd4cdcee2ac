#pragma once
// The start times of the pentathlon timing sheets: orientation and
// cross-country in sequence (first start + i x interval), at one mass start,
// or as a pursuit (the delay from the leader's points), and their store in
// the competitors' Pentathlon rows.
//
//   int first = startClock(text);                    // 13 for a text that is no clock
//   QStringList starts = sequenceStarts(text, 90, 4);
//   int delay = pursuitDelay(3000, 2997, false);     // 2
//   if (!startTimesChange(db, field, rows) || ask()) storeStartTimes(db, field, rows);

#include "navigation/NavDiagnostic.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace orvane {

class Database;

// The text of an empty first start time.
inline const QString kNoStartClock = QStringLiteral("__:__:__");

// Seconds of a clock text "hh:mm:ss" (hours 00-23, minutes and seconds
// 00-59); -1 for "__:__:__". Throws orvane::Error 13 for any other text.
int startClock(const QString& text);
// "hh:mm:ss" of a count of seconds, wrapping at 24 hours.
QString clockText(int seconds);

// The starts of `count` competitors from the first start, one interval
// (seconds) apart; every start "__:__:__" without a first start.
QStringList sequenceStarts(const QString& firstStart, double intervalSeconds, int count);

// The pursuit delay behind the leader in seconds: half the points behind,
// half to even, 30 s less for a woman, at most 300 s (no lower bound).
int pursuitDelay(int leaderPoints, int ownPoints, bool female);

// One competitor of the pursuit order, in start-list order.
struct PursuitEntry {
    int16_t compNr = 0;
    bool female = false;
    int points = 0; // navigation, swimming, orientation and landing
    QString start;  // set by pursuitOrder
};
// Sorts by points, highest first (equal points in start-list order); the
// leader starts at the first start, every other at the first start plus his
// delay.
void pursuitOrder(std::vector<PursuitEntry>& entries, const QString& firstStart);

// A start time to store: the competitor and his start clock text.
struct StartTime {
    int16_t compNr = 0;
    QString start;
};
// True when a stored start time would change for a competitor whose row
// already holds an entered finish clock or run time of the discipline
// (field "PunktStart" or "RunStart").
bool startTimesChange(Database& db, const QString& field, const std::vector<StartTime>& starts);
// Writes the start times into each competitor's first row (a new row when
// he has none), in one transaction.
void storeStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts);

// Whether a pursuit start can be computed: the first row of the start list
// (with a Pentathlon row) has navigation and landing points above 300 and an
// entered swimming and orientation time. False without such a row or when a
// rule fails. The rules' boxes are added to `boxes`.
bool CheckPursuit(int16_t navTestNr, Diagnostics* boxes = nullptr);

} // namespace orvane
