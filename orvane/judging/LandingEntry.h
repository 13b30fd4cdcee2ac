#pragma once
// What the landing entry window reads and writes, without the window: the
// landing start list of its tree, the tick of a competitor, and the save and
// delete of its toolbar, each one transaction.
//
//   LandingStartList list = readLandingStartList(db);     // the tree's competitors
//   LandingEntry e;  e.markedBox = 3;  e.landingDist = 7;  e.flags[NoseWheel] = 1;
//   saveLanding(db, compNr, type, LandingSaveMode::Add, dns, dnsOff, e);  // throws on a refusal
//   deleteLanding(db, compNr, type);
//
// A save writes Box 99 while the did-not-start mark is set and not being
// removed, else the marked strip box, else Null (outside the strip), in add
// and edit mode alike. A refused row (a landing type stored already, a
// competitor without four rows when the mark is removed) stores nothing.

#include "common/Error.h"
#include "judging/LandingPenalty.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace orvane {

class Database;

struct LandingCompetitor {
    int16_t compNr = 0;
    QString firstName;
    QString surname;
    QString aircraftReg;
};

struct LandingStartList {
    // The landing start list (start list -1) in start order, or, when it is
    // empty (none stored yet), every crew on a navigation test's start list
    // in the order the landing window's Update stores them
    // (kEveryStartList, reports/LandingOrder.h). Reading stores nothing.
    std::vector<LandingCompetitor> competitors;
    // The number of crews on the navigation tests' start lists.
    int navigationCount = 0;
    // With a landing start list, the crews on a navigation test's start list
    // it does not hold: one with a landing entered comes after the list's
    // crews in competitors (its landing stays in sight); one without is here
    // (it cannot be given a landing until the list holds it).
    std::vector<LandingCompetitor> leftOut;
    bool wrongCount() const { return !leftOut.empty(); }
};

LandingStartList readLandingStartList(Database& db);

// The number of Landing rows of a competitor (did-not-start rows included).
int landingRowCount(Database& db, int compNr);

// The crews the landing tree ticks: each holds a landing (a did-not-start
// row included) of every landing type some crew holds a landing of that is
// not a did-not-start. So a crew with all four landings is always ticked; in
// a competition that flies only the normal landing every crew who holds it
// is; where one crew holds a landing type another lacks, the other is not.
std::set<int> crewsWithEveryLandingFlown(Database& db);

// The controls of one landing as the window holds them when it saves.
struct LandingEntry {
    std::optional<int> markedBox; // the strip box marked (0..8), none outside the strip
    int16_t landingDist = 0;      // without its sign; 0 for an empty distance box
    std::array<uint8_t, LandingFlagCount> flags{};
};

enum class LandingSaveMode { Add, Edit };

// The Box a save writes: 99 with the did-not-start mark (unless it is being
// removed), else the marked box, else Null.
std::optional<int> boxToStore(bool dns, bool dnsOff, const std::optional<int>& markedBox);

// The refusal of an Add whose landing the competitor holds already, in one
// sentence naming him and the landing.
class LandingSaveRefused : public Error {
public:
    explicit LandingSaveRefused(const QString& sentence) : Error(err::DatabaseError, sentence) {}
};

// The landings an Add with the did-not-start mark adds: all four for a
// competitor without a stored landing, else landingType alone. The DNS
// question names them and the save adds them.
std::vector<int> didNotStartLandings(Database& db, int compNr, int landingType);

// Saves in one transaction.
// Add: with the did-not-start mark the rows of didNotStartLandings; else one
// new row of landingType. A landing among them that the competitor holds
// already throws LandingSaveRefused. Edit: with the mark being removed the
// competitor's first four rows in Landing order (error 3021 when he has
// fewer); else his row of landingType (error 3021 when there is none). A
// refused row throws the database's error and nothing is stored.
void saveLanding(Database& db, int compNr, int landingType, LandingSaveMode mode, bool dns, bool dnsOff,
                 const LandingEntry& entry);

// Deletes the competitor's row of landingType; none is no error.
void deleteLanding(Database& db, int compNr, int landingType);

} // namespace orvane
