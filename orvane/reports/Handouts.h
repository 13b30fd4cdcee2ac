#pragma once
// What the handouts share, UI-free: the start-list rows their windows offer,
// the walk over the chosen rows, and the page frame of their reports.
//
//   std::vector<StartListRow> rows = readStartListRows(navTestNr);   // "7  Anna Berg", 7
//   std::vector<int> order = walkOrder({2, 8}, true);                 // 8, then 2
//   Report rpt = handoutReport("rptRoute", "Route ...", 2895, 405, 915);
//   rpt.setCaption("Section2", "lblCompetition", competitionName);

#include "common/Error.h"
#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace orvane {

// One row of a test's start list as the print windows list it:
// StartNr, two blanks, FirstName, one blank, SurName.
struct StartListRow {
    int startNr = 0;
    QString text;
};

// The start list of a test in start-number order.
std::vector<StartListRow> readStartListRows(int navTestNr);

// The start numbers of the chosen rows (given top to bottom) in the order
// they are built: top to bottom, or bottom to top when reversed.
std::vector<int> walkOrder(std::vector<int> chosenTopToBottom, bool reverse);

// A handout report: the sections "Section2" (page header), "Section1"
// (detail) and "Section3" (page footer) of the given heights, with
// lblCompetition (0, 0, 8504 x 345, Arial 11.25 bold, centred) and the
// page line at the given lefts and widths (Arial 8.25). The footer's lines
// are the report's own.
Report handoutReport(const QString& name, const QString& caption, int headerHeight, int detailHeight,
                     int footerHeight, const std::array<int, 4>& pageLefts = {8550, 9000, 9350, 9638},
                     const std::array<int, 4>& pageWidths = {450, 300, 225, 405});

// The printed-at line of a handout's page footer at top (lblApplication,
// the date, "at", the time), wide enough for the user's date.
void addHandoutPrintedAtLine(ReportSection& footer, int top);

// A text cut to the size of its fixed-length field.
QString fieldText(const QString& text, int size);

// A count of seconds as a time of day "hh:mm:ss": rounded to the nearest
// second and folded into one day (a time past midnight wraps).
QString timeOfDayFromSeconds(double seconds);

// The error of a list without a chosen item: 381 "Invalid property array index".
Error noChosenItemError();

// True for a value that is Null or missing.
bool isNull(const QVariant& v);

// Throws 94 "Invalid use of Null" for a value that is Null or missing.
void requireValue(const QVariant& v);

// The number of a value, after requireValue.
double number(const QVariant& v);

} // namespace orvane
