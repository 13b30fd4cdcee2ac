#pragma once
// The navigation result reports of the result window: one test
// (rptResNavTest), two or three tests side by side (rptResNavAll) and the
// navigation teams of one test (rptResNavigationTeam).
//
//   Report rpt = rptResNavTest(values);
//   rpt.bind(*run.rows);
//   showReport(rpt);

#include "platform/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

struct NavigationReportValues {
    QString competitionName;
    QString routeName;      // one test
    int navTestNr = 0;      // one test: named after its route in the heading
    QStringList testNames;  // two or three tests: their routes
    QList<int> testNumbers; // and their numbers, which head their columns
    QString trophy;         // "Navigation" or "Navigation Team" kinds
    bool preliminary = false;
    float gateHalfWidth = 0.5f;
    bool withoutPhotos = false; // a competitor flew without photos: the photo column widens
    // Handicap scoring: the class captions of the one-test report.
    bool handicap = false;
    bool gateWidthDiffers = false;
    bool allClasses = false;
    int handiClass = 0;
    double classZeroHalfWidth = 0.5;
    double otherClassHalfWidth = 0.5;
    // A crew of the rows did not fly a test: names with their mark take a
    // third line (holdsNotFlownMark).
    bool notFlownMarks = false;
};

Report rptResNavTest(const NavigationReportValues& v);
Report rptResNavAll(const NavigationReportValues& v);
Report rptResNavigationTeam(const NavigationReportValues& v);

} // namespace orvane
