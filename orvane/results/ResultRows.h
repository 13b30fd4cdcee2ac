#pragma once
// What every result list shares: the penalty texts of its columns and their
// total, the ranking, the in-competition filter, the handicap marks and the
// "Preliminary" label.
//
//   MemRecordset rs;                        // fields appended by the report
//   ... one row per listed competitor (isListed), PenTot = columnTotal(...)
//   RankByPenalty(rs);                      // places, then sorted
//
// A row whose total is empty (Null) was not evaluated: it gets no place and is
// listed after every ranked row.

#include "database/MemRecordset.h"
#include "database/PenaltyTable.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <vector>

namespace orvane {

class Report;
struct ReportSection;

// The penalty column texts besides a number.
inline const QString kMissingData = QStringLiteral("?");     // no rows to compute the column from
inline const QString kWithoutPhotos = QStringLiteral("Without");

// The sum of the leading numbers of the column texts ("." the only decimal
// point, blanks ignored); "?", "Without" and an empty text count 0.
double columnTotal(const QStringList& texts);

// Places by the key field (PenTot unless named; lowest first unless
// descending) and then the Competitor text: equal keys share a place and the
// next place skips (10, 10, 20, 20 give 1, 1, 3, 3). Rows whose key is empty
// come after the ranked rows in the order of their Competitor texts (equal
// names in the order they were added), with Pos empty. The set is left sorted
// so and on its first row; a set without rows is left as it is.
// With a group field (kNotFlownField), rows rank first by it, lowest first:
// a crew who did not fly a test of the list comes after every crew who flew
// more of them, whatever the totals; places run on across the groups.
void RankByPenalty(MemRecordset& rows, const QString& keyField = QStringLiteral("PenTot"),
                   bool descending = false, const QString& groupField = QString());

// ---- A crew who did not fly a test

// The integer field of a result row counting the tests of the list the crew
// did not fly (no track in them).
inline const QString kNotFlownField = QStringLiteral("NotFlown");
// "test 1", "tests 1 and 3", "tests 1, 2 and 3".
QString testsText(const std::vector<int>& navTestNrs);
// The mark behind the name of a crew who did not fly: " (not flown)" in the
// list of one test, " (test 1 not flown)" in a list over several; "" when
// he flew every test of the list.
QString notFlownMark(const std::vector<int>& notFlownTests, bool oneTestList);
// Writes kNotFlownField of every row (the number of tests the crew did not
// fly, by CompNr in notFlown) and the mark behind the Competitor text.
void markNotFlown(MemRecordset& rows, const std::map<int, std::vector<int>>& notFlown, bool oneTestList);
// Whether a row of the list carries the mark (its kNotFlownField above 0;
// a set without the field carries none). The set is left on its first row.
bool holdsNotFlownMark(MemRecordset& rows);
// The lines a list's name column takes: three where a name carries the mark.
inline int nameLines(bool notFlownMarks) { return notFlownMarks ? 3 : 2; }

// The start-list columns a navigation result row begins with: Pos, CompNr,
// Competitor (60), Country (8), WindDir, WindSpeed, TAS of the whole-number
// type given, and ToTime.
void appendStartListFields(MemRecordset& rs, MemRecordset::FieldType wholeNumbers);

// The class choice of the result window.
struct ClassChoice {
    bool handicap = false;   // handicap scoring is on
    bool allClasses = true;  // "All" chosen
    int handiClass = 0;      // else the class chosen
};

// Whether a start-list competitor is listed: InComp True, and while handicap
// scoring is on, all classes or his class (as classOf gives it) chosen. The
// class is looked up only when it decides.
template <typename ClassOf>
bool isListed(const QVariant& inComp, int compNr, const ClassChoice& choice, ClassOf classOf);
// The same with the handicap class of the database (HandicapClassOf).
bool isListed(const QVariant& inComp, int compNr, const ClassChoice& choice);

// The handicap mark of a column: "*" while handicap scoring is on, the
// report's own condition holds and the class differs from class 0 at any of
// the indexes; else empty.
QString handicapMark(bool handicap, bool condition, const PenaltyTable& table, int handiClass,
                     std::initializer_list<int> indexes);

// The page-header labels of the summary reports, both hidden when a report
// opens.
inline const QString kHandicapLabel = QStringLiteral("Results with * have handicap limits / penalties");
inline const QString kPreliminaryLabel = QStringLiteral("Preliminary and subject to protest");
// Adds both to a page header at the report's own places, hidden.
void addResultLabels(ReportSection& pageHeader, const QRect& handicap, const QRect& preliminary,
                     const QFont& font = QFont());
// Shows "Preliminary" when the window's box is ticked and the handicap note
// where the report's rule asks for it.
void showResultLabels(Report& rpt, bool preliminary, bool handicapNote);

// ---- inline

bool inCompetition(const QVariant& inComp);

template <typename ClassOf>
bool isListed(const QVariant& inComp, int compNr, const ClassChoice& choice, ClassOf classOf)
{
    if (!inCompetition(inComp))
        return false;
    if (!choice.handicap || choice.allClasses)
        return true;
    return classOf(compNr) == choice.handiClass;
}

} // namespace orvane
