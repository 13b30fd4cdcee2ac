#pragma once
// The judges' forms of a navigation test, UI-free: the rows read from the
// start list and the reports built from them.
//
//   std::vector<JudgingFormRow> rows = readJudgingFormRows(navTestNr);
//   Report rpt = rptJudgingTo(rows, routeName);                         // take-off form
//   Report chart = rptJudgingChartMarkUp(rows, routeName, homerun);    // chart-marking form
//
// Both lists hold the competitors with a registered aircraft, in start
// order. The print window sets the competition name and the footer
// (PrintWindow::setupReport) and shows the report.

#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvane {

struct JudgingFormRow {
    int startNr = 0;
    QString firstName, surname, country, aircraftReg, aircraftType;
    int handiClass = 0;
    QVariant toTime; // Automation dates (Null when not set)
    QVariant fpTime;
};

// The start list of a test joined with Competitor and Aircraft, by StartNr.
std::vector<JudgingFormRow> readJudgingFormRows(int navTestNr);

// The route name of a test (empty when the test or its route is gone).
QString routeNameOfTest(int navTestNr);
// The home-run minutes of a test as stored now (none when empty or gone).
std::optional<int> homerunOfTest(int navTestNr);

// The page header and footer every list and judging form shares: the
// competition name (lblCompetition), the page line "Page" %p "of" %P, a
// centred title label of the given name, a rule under the column headings
// at lineTop; in the footer lblApplication, the date, "at" and the time.
Report printListReport(const QString& name, const QString& caption, const QString& titleLabel,
                       const QString& title, int headerHeight, int lineTop);

// A column heading of a list's page header (510 twips high, wrapped) and a
// field of its detail line (240 high), in the report's column fonts.
ReportControl& listHeading(Report& rpt, const QString& name, int left, int top, int width, const QString& caption);
ReportControl& listField(Report& rpt, const QString& name, int left, int width, const QString& dataField,
                         Qt::Alignment align = Qt::AlignLeft);

// The blank the judges fill in.
QString judgeBlank();
// A time of day "hh:mm:ss" of an Automation date (folded into one day);
// a Null raises 94.
QString timeOfDayText(const QVariant& oleDate);
// The estimated landing time, as the start-list grid's "Est. landing"
// (estimatedLanding): the finish-point time plus the home-run minutes, taken
// to the whole second, as "hh:mm"; empty without minutes. A Null
// finish-point time raises 94.
QString estimatedLandingText(const QVariant& fpTime, const std::optional<int>& homerunMinutes);

// "Judging Form for T/O Times": take-off time, a blank for the actual
// time, and, while handicap scoring is on, the take-off allowance of a
// class whose allowance differs from class 0's (heading shown only then).
Report rptJudgingTo(const std::vector<JudgingFormRow>& rows, const QString& routeName,
                    bool handicap = false);
// "Judging Forn for Chart Mark Up": estimated landing, blanks for the
// parking and hand-over times; while handicap scoring is on a star for a
// competitor of a class and the note of class 1's mark-up minutes.
Report rptJudgingChartMarkUp(const std::vector<JudgingFormRow>& rows, const QString& routeName,
                             const std::optional<int>& homerunMinutes, bool handicap = false);

} // namespace orvane
