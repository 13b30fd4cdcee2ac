#pragma once
// Handicap lookups and the allowances read at a competitor's class
// (HandicapClassOf and the Get… helpers), the checks whether a class's
// allowances differ from the standard class (PenaltyDiffers, Differs…,
// ClassHasPhotoW), and the pentathlon clock texts (CalcRunTime, FormatMinSec).
//
// While handicap scoring is off (gbolHandicap False, which nothing turns on)
// every lookup answers class 0. Reads of gintPenalty outside its bounds throw
// orvane::Error 9 to the caller.

#include <QString>

#include <cstdint>

namespace orvane {

// The handicap class of a competitor: 0 while handicap is off or for a number
// of 0 or less, without reading anything. Otherwise it reads the competitor's
// HandiClass, stores the number in gintCompNr, and throws orvane::Error 3021
// when no Competitor row has that number.
int16_t HandicapClassOf(int compNr);

// Minutes to prepare the aircraft plus minutes until the map is late
// (indexes 79 + 80 at the competitor's class); error 6 when it overflows 16 bits.
int16_t GetPrepMapTime(int compNr);
// Minutes to prepare the aircraft (index 79).
int16_t GetPrepTime(int compNr);
// Seconds of tolerance at a timed point (index 12).
int16_t GetTimeTolerance(int compNr);
// Points per second beyond the tolerance (index 13).
int16_t GetTimePenPerSec(int compNr);
// Half the total gate width in NM (index 81 / 2).
float GetGateHalfWidth(int compNr);

// True when the class's allowance at the index differs from class 0.
bool PenaltyDiffers(int index, int handiClass);
// Whether a class differs from class 0 in a group of allowances (always
// False for class 0): planning 0–8 (with the flag also 77 and 78), flight
// 9–27 (with the flag also 79, 80, 81), targets 28–36, en-route 28–32,
// turning-point canvas 33–36, landings 37–76, and one landing type 1–4.
bool DiffersPlanning(int handiClass, bool withTimes);
bool DiffersFlight(int handiClass, bool withTimes);
bool DiffersTargets(int handiClass);
bool DiffersEnroute(int handiClass);
bool DiffersTpCanvas(int handiClass);
bool DiffersLanding(int handiClass);
bool DiffersLanding1(int handiClass);
bool DiffersLanding2(int handiClass);
bool DiffersLanding3(int handiClass);
bool DiffersLanding4(int handiClass);
// True when a competitor of the class has a photo answered "w".
bool ClassHasPhotoW(int handiClass);

// The run time from a start clock "hh:mm:ss" to a finish clock
// "hh:mm:ss,hh" as "m:ss,hh" (10:00:00 and 10:12:34,56 give "12:34,56"), or
// why there is none, in words: "finish 09:40:20,00 is before start
// 10:00:00", "finish 10:00:00,50 is not after start 10:00:00" (a finish
// within the start's second), "start "25:00:00" is no time of day",
// "finish "10:43:07,a" does not end in two digits of hundredths". The finish
// clock is read through pentClockText; one without a comma counts no
// hundredths.
struct ClockRunTime {
    QString time;        // "" when there is none
    QString fault;       // "" when there is a time
    long errorNumber = 0; // 13 for a clock it cannot read, 5 for a finish before the start
};
ClockRunTime runTimeFromClocks(const QString& startClock, const QString& finishClock);
// Why a start clock or a finish clock is none, as the end of a sentence
// ("is no time of day", "does not end in two digits of hundredths"); "" when
// it is one. Hours 0 to 23, minutes and seconds 0 to 59.
QString pentStartFault(const QString& startClock);
QString pentFinishFault(const QString& finishClock);
// The same, where a clock it cannot read or a finish before the start shows
// the box "Calc Run Time" (the error number, two blanks, the description) and
// gives the empty text; nothing is logged.
QString CalcRunTime(const QString& startClock, const QString& finishClock);
// A stored finish clock as every reader reads it: a single digit after the
// comma is tenths ("10:43:07,5" is "10:43:07,50"); any other text is given
// back as it is.
QString pentClockText(const QString& stored);
// A stored pentathlon time (swimming, orientation, cross-country) as the
// point rules read it, written in the form the entry window stores:
// minutes, ":", seconds in two digits, ",", hundredths in two digits. The
// parts may be separated by ":" or "," ("1,23,45" and "1:23:45" are
// "1:23,45"); a single digit after the seconds is tenths ("1:23,5" is
// "1:23,50"); whole seconds an older version stored ("1:23", "41:07") have
// no hundredths ("1:23,00"); a fourth part is left out; a minus sign stays
// ("-1:23,5" is "-1:23,50"). Any other text is given back as it is.
QString pentTimeText(const QString& stored);
// "m:s" with a "0" put before the seconds part below 10 (read in the user's
// locale, or with the decimal sign given) and, unless keepMinutes, before
// minutes below 10. Throws orvane::Error 9 for a text without ":", 13 for
// parts that are no numbers.
QString FormatMinSec(const QString& text, bool keepMinutes, QChar decimalSign = QChar());

} // namespace orvane
