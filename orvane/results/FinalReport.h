#pragma once
// The final result report (main, debutant and female lists): the ranked rows
// of buildFinalResults under the competition's name, the heading, the
// trophy or class line, the gate width and landing factor lines, the test
// names over the columns of each test, and the signature blocks of the jury
// chairman or championship director and of the chief judge.
//
//   Report rpt = rptResFinal(values);
//   rpt.bind(*run.rows);
//   showReport(rpt);

#include "platform/Report.h"
#include "results/FinalResults.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

struct FinalReportValues {
    FinalList list = FinalList::Main;
    QString competitionName;
    QString judge, jury, director; // the competition record's names
    bool hasJudge = false, hasJury = false, hasDirector = false;
    QString trophy;           // the trophy title of the list's kind
    QString headingRoute;     // behind the heading (empty)
    QStringList testNames;    // the route names of tests 1 to 3
    QList<int> testNumbers;   // their test numbers, over their columns
    bool landingFactorOne = false; // more than one test: the first two names show
    bool allThree = false;         // all three: the third shows too
    bool preliminary = false;
    // A sub competition whose routes lack targets of the master's that were
    // answered (routeLacksLine): printed under the competition's name, as
    // the preliminary mark is; empty when none.
    QString routeLacks;
    QString landingFactor;    // the factor box's text, printed as it stands
    float gateHalfWidth = 0.5f;
    // Handicap scoring: all classes listed while a class has its own gate
    // width, and the class chosen.
    bool handicap = false;
    bool gateWidthDiffers = false;
    bool allClasses = false;
    int gateWidthClass = 0;
    int handiClass = 0;
    double classZeroHalfWidth = 0.5;  // index 81 / 2 at class 0
    double otherClassHalfWidth = 0.5; // at gateWidthClass
    // A crew of the rows did not fly a test: names with their mark take a
    // third line (holdsNotFlownMark).
    bool notFlownMarks = false;
};

Report rptResFinal(const FinalReportValues& v);

// The final team report (rows of buildFinalTeams): competitionName, trophy,
// testNames, testNumbers, landingFactorOne, allThree, landingFactor and gateHalfWidth of
// the values are read.
Report rptResFinalTeam(const FinalReportValues& v);

} // namespace orvane
