#pragma once
// Shared services the windows and reports call: trophy titles (GetTrophy,
// GetPentTrophy), coordinate texts (LatStr, LonStr), the runway in use
// (RunwayInUse), clearing the answers of a removed target (DelObs) and the
// landing-group question (Check_Groups). ShowHelp is in database/Prompts.h,
// SplitList, GetMakeFolder and FolderOfPath in common/Paths.h.

#include "database/Prompts.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvane {

// The keys of settings section Trophy in numeric order ("2" before "10").
QStringList trophyKeys();
// A row of the section as stored: its cells joined by ": ". A ": " typed in
// a cell ("Cup: Gold") is stored with a no-break space after its colon, so
// it never splits the cell, and reads back as typed; rows stored before
// read as they were.
QString trophyStoredRow(const QStringList& cells);
QStringList trophyCells(const QString& stored);

// The trophy title of a result kind for the trophy set gintTrophy: the cell
// of key gintTrophy (cells split at ": ") in the column where key "0" first
// holds the kind, letter for letter. Empty for a schema version below
// "2.7.0", for gintTrophy 0 or less, for a kind that is not listed or that
// matches the first cell (the caption).
QString GetTrophy(const QString& kind);

// The pentathlon trophy title of a kind ("Final", "Final Team"): the kind's
// column as for GetTrophy, taken from the first trophy set (in key order)
// whose first cell is "Pentathlon", "Pent", "Pent." or "Veldor".
QString GetPentTrophy(const QString& kind);

// "N 59° 30.000’": hemisphere, whole degrees, minutes rounded half to even
// to 3 decimals with the user's decimal sign (a minute that rounds to 60
// carries into the degrees). A value that is no finite number throws
// orvane::Error 6.
QString LatStr(double latitude);
// The same for a longitude held west positive: "W " for 0 or more, "E " for
// less. A failure shows the box "modZentGlobal/LonStr", is logged, and gives
// the empty text.
QString LonStr(double longitudeWest);

// The runway in use for a runway heading (runway number × 10) and a wind
// direction: the runway itself when the wind is within 90° either way,
// otherwise the reciprocal (number + 18 for 1-18, - 18 for 19-36).
int16_t RunwayInUse(int heading, int windDir);

// Sets Observation to one blank in every Observations row of the current
// test gintNavTestNr for the target (letter "w", "c" or "p" and number);
// rows are kept. Does nothing while gintNavTestNr is 0. A failure shows the
// box "modZentGlobal DelObs" and is neither logged nor passed on.
void DelObs(const QString& target, int targetNr);
// The same for a given navigation test, without the box: a database error
// is passed on (the caller's transaction then rolls back).
void blankObservations(const QString& target, int targetNr, int navTestNr);

// The landing-group mode for count competitors in groups of groupSize: "a"
// (even groups or no change), "b" (the last group one larger) or "c" (the two
// last groups one larger), asking the user when a remainder of 1 or 2 can be
// spread. A group size that is no number or 0 shows the box
// "modOrvaneGlobal/Check_Groups", is logged and gives "a".
QString Check_Groups(int count, const QString& groupSize);

} // namespace orvane
