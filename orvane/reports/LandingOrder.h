#pragma once
// The landing start list and the landing judges' forms, UI-free.
//
// The landing start list is the Order rows of NavTestNr -1 (with their
// NavTest row -1), numbered by StartNr. Every change is one transaction: a
// failure leaves the stored list as it was.
//
//   std::vector<LandingListRow> rows = rebuildLandingList(navTestNr);   // -1: renumber the stored list
//   renumberLandingList({3, 1, 2});                                      // CompNr in the new order
//   removeFromLandingList(2);
//
// The protocol in groups and the video recording order:
//
//   QString mode = Check_Groups(rows.size(), "3");                        // the question, database/ZentGlobal.h
//   auto lines = landingProtocolLines(rows, "3", mode);                   // separators after each group
//   storeLandingGroups("3", int(rows.size()), mode);                      // schema 2.7.6 and later
//   Report protocol = rptJudgingLanding(lines);
//   Report video = rptJudgingVideo(videoTouchAndGo(rows, 3, 1, "b", "4"), /*touchAndGo*/ true);

#include "platform/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace orvane {

class Database;

struct LandingListRow {
    int compNr = 0;
    QVariant startNr;
    QString firstName, surname, country, aircraftReg;
    QVariant tas;
};

// The source standing for the start lists of every test: the earliest
// test's start list (by date, then number) in its order, then each crew of a
// later test's start list who is on none before it (a crew who joined on
// day 2), in that test's order. A landing list built from it holds every
// crew on any start list; the landing entry window lists these crews in
// this order while no landing start list is stored.
inline constexpr int kEveryStartList = 0;

// The start list of a test (-1: the landing start list; kEveryStartList:
// every test's) by StartNr. Reading stores nothing.
std::vector<LandingListRow> readLandingSource(Database& db, int navTestNr);
std::vector<LandingListRow> readLandingSource(int navTestNr); // on gcnnDatabase
// The landing window's test list: every navigation test that has a route
// (route distance or not), by date, then NavTestNr: NavTestNr and
// "Route Equator, test 2" (two tests may fly one route).
QList<std::pair<int, QString>> landingTestChoices();
// The landing start list for a form; where none is stored, an error that
// says so in words (noLandingListText).
std::vector<LandingListRow> readLandingListForForm();
// What a judging form says when no landing start order is stored.
QString noLandingListText();
// The refusal of a "landings in sequence" text other than 4, 3, 2 or 2+2;
// empty when it is one of them.
QString landingsInSequenceRefusal(const QString& landings);
// A landing start list has been made (its NavTest row -1 exists).
bool landingListExists();
// Replaces the landing start list by the source's rows numbered 1..n and
// makes the NavTest row -1 when it is missing; returns the rows stored.
// -1 (the stored list itself) renumbers its rows 1..n in place. An empty
// source changes nothing and returns nothing.
std::vector<LandingListRow> rebuildLandingList(int navTestNr);
// Whether rebuildLandingList(navTestNr) would lose something of the stored
// landing start list: an order made by dragging, a crew the source no longer
// holds, or a crew the source holds who was on that source's start list when
// the stored list was built and is not on it now (removed by hand, from the
// end of the list as from its middle). A crew who joined a start list after
// the build (a latecomer of day 2) loses nothing. False without a stored
// list or without a start list of that test.
bool landingListDiffersFrom(int navTestNr);
// What rebuildLandingList(navTestNr) would lose, as landingListDiffersFrom
// finds it, with the crews named ("Anna Berg", a right-to-left name set off):
struct LandingListChanges {
    bool reordered = false; // an order made by dragging
    QStringList gone;       // crews of the stored list the source no longer holds (left every start list)
    QStringList removed;    // crews removed from the stored list since its build
    bool any() const { return reordered || !gone.isEmpty() || !removed.isEmpty(); }
};
LandingListChanges landingListChanges(int navTestNr);
// StartNr 1..n in the given order; a competitor not on the list is passed over.
void renumberLandingList(const QList<int>& compNrs);
// Removes one competitor; the others keep their numbers. A competitor not on
// the list raises 3021.
void removeFromLandingList(int compNr);

// The list's line: the name padded to 30, country, registration, TAS, TAB-separated.
QString landingItemText(const LandingListRow& row);
// The name of a line (the text before its first TAB, trimmed).
QString landingItemName(const QString& itemText);
// The row a drop at y (pixels from the list's top) lands on: y / rowHeight − 1
// taken to the nearest whole number (the upper half of row r gives r − 1),
// kept inside 0..count − 1.
int landingDropRow(int y, int rowHeight, int count);

// The stored group settings (schema 2.7.6 and later; empty otherwise).
struct LandingGroups {
    QString group, mode;
    int rest = 0;
};
LandingGroups readLandingGroups();
// Stores LandGroup = groupText, LandRest = count mod the group size (0 with no
// group size) and LandMode (schema 2.7.6 and later). A group size of 0 raises
// 11, a text that is no number 13; a text the column cannot hold (more than
// one character, "10") is refused as the database refuses it, storing nothing.
void storeLandingGroups(const QString& groupText, int count, const QString& mode);

// The group size of a typed text (13 when it is no whole number).
int landingGroupSize(const QString& text);

// The group size typed in a landing form's box (the protocol's "No in
// groups", the video order's "No. of pilots in each group"), read once: a
// whole number from 1 to 9, the file keeping one digit. text is what the
// forms number and store ("3" for " 3" or "٣"); refusal names the box and
// what to type, and is empty where the size was read.
struct LandingGroupTyped {
    int size = 0;
    QString text;
    QString refusal;
};
LandingGroupTyped readLandingGroupSize(const QString& box, const QString& typed);

struct LandingLine {
    bool separator = false;
    LandingListRow row;
};
// The protocol's lines: in groups of the typed size (empty: one block), the
// last group (mode "b") or the two last groups (mode "c") one larger, an
// empty line after every group that closes.
std::vector<LandingLine> landingProtocolLines(const std::vector<LandingListRow>& rows, const QString& groupText,
                                              const QString& mode);
// The protocol's page: landscape, margins 400/400/1000/500, 15 638 twips
// wide, a preview 17 900 twips wide.
void applyLandingProtocolLayout(Report& rpt);
// "Landing protocol" (its page as above).
Report rptJudgingLanding(const std::vector<LandingLine>& lines);

struct VideoLine {
    LandingListRow row;
    std::array<QVariant, 4> landing; // the sequence numbers, Null where the layout has none
};
// "One by one": k, N + k, 2N + k, 3N + k.
std::vector<VideoLine> videoOneByOne(const std::vector<LandingListRow>& rows);
// "Touch and go" in groups of g with the remainder and mode of the group
// check; landings "4", "3", "2" or "2+2" in sequence (any other text raises
// 5). A group at the end with fewer competitors than the group size is
// numbered as a group of their number, so no number is skipped.
std::vector<VideoLine> videoTouchAndGo(const std::vector<LandingListRow>& rows, int groupSize, int rest,
                                       const QString& mode, const QString& landings);
// "Video recording order".
Report rptJudgingVideo(const std::vector<VideoLine>& lines, bool touchAndGo);

} // namespace orvane
