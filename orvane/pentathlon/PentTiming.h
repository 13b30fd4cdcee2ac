#pragma once
// The start times of the pentathlon timing sheets: orientation and
// cross-country in sequence (first start + i x interval), at one mass start,
// or as a pursuit (the delay from the leader's points), and their store in
// the competitors' Pentathlon rows.
//
//   int first = startClock(text);                    // 13 for a text that is no clock
//   QStringList starts = sequenceStarts(text, 90, 4);
//   int delay = pursuitDelay(3000, 2997, false);     // 2
//   StartTimePlan plan = planStartTimes(db, field, rows);
//   if (plan.changed.isEmpty() || ask(plan.question())) storeStartTimes(db, field, rows);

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

// A start time to store: the competitor, his start clock text and his name
// as the sentences name him.
struct StartTime {
    int16_t compNr = 0;
    QString start;
    QString name;
};

// What storing a sheet's start times does to the competitors who already
// have a finish clock or a run time (field "PunktStart" or "RunStart"):
// those whose stored start would change, each in words with what becomes of
// his time ("Alm Anna: start 09:00:00 becomes 09:10:00, time 40:20,00
// becomes 30:20,00."), and those whose row the new start would leave one
// the rule of every writer refuses (pentathlonRowRefusal: a start at or
// after the finish), who keep theirs ("... keeps the start 10:32:00: the new
// start 11:02:00 would lie after the finish 10:43:07,35.").
struct StartTimePlan {
    QStringList changed;
    QStringList kept;
    // "Some competitors already have a finish time:", the lines, "Replace
    // their stored start times?"
    QString question() const;
    // The kept lines alone.
    QString keptNote() const;
};
StartTimePlan planStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts);
// True when a stored start time would change for a competitor whose row
// already holds an entered finish clock or run time.
bool startTimesChange(Database& db, const QString& field, const std::vector<StartTime>& starts);
// Writes the start times into each competitor's first row (a new row when
// he has none), in one transaction. A start the plan keeps out (at or after
// the stored finish) is not written; where a start changes, a stored run
// time becomes the time from the new start to the stored finish.
void storeStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts);

// Whether a pursuit start can be computed: the first row of the start list
// (with a Pentathlon row) has navigation and landing points above 300 and a
// swimming and an orientation time that can be scored. False without such a row or when a
// rule fails. The rules' boxes are added to `boxes`.
bool CheckPursuit(int16_t navTestNr, Diagnostics* boxes = nullptr);
// Why CheckPursuit is false, in words for the sheet's window ("Pursuit needs
// points above 300: 7 Alm Anna, first on the start list, has 300 in
// navigation."); empty when a pursuit start can be computed.
QString pursuitRefusal(int16_t navTestNr, Diagnostics* boxes = nullptr);

} // namespace orvane
