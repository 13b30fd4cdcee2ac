#pragma once
// The parts every result report of the landing and observation windows
// shares: the page numbers at the top right of the page header ("Page", "%p",
// "of", "%P"), the centred competition and heading labels, and the page
// footer with the program's text and the print date and time.

#include "platform/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

// The report with the print windows' page set-up (left margin as given),
// caption, and an empty page header and detail of the given heights.
Report resultReport(const QString& name, const QString& caption, int headerHeight, int detailHeight,
                    int leftMargin = 1500, int reportWidth = 10050);
// "Page %p of %P" as four labels ending at the right edge.
void addPageNumbers(ReportSection& head, int right);
// The page numbers at the right of the top line and a title (14 points
// bold) centred on the page beside them, kept a blank clear of "Page" on
// either side; a long title prints smaller.
ReportControl& addTitleBesidePageNumbers(ReportSection& head, const QString& name, int width, int height,
                                         const QString& caption);
// A label centred over the given width; a long text prints smaller.
ReportControl& addCentredLabel(ReportSection& head, const QString& name, int top, int width, int height,
                               const QString& caption, double pointSize, bool bold);
// The page footer: a line, lblApplication, the print date "at" the time.
void addResultFooter(Report& rpt);
// A right-aligned detail field; a number too wide prints smaller.
ReportControl& addNumberField(ReportSection& detail, const QString& name, int left, int width,
                              const QString& field);
// A left-aligned detail field (Arial 8).
ReportControl& addTextField(ReportSection& detail, const QString& name, int left, int width, const QString& field);
// A competitor's club (Country, eight characters) left-aligned in Arial 8:
// eight of the widest letters ("WWWWWWWW") print whole, smaller where the
// column needs it.
ReportControl& addClubField(ReportSection& detail, const QString& name, int left, int width);
// A heading label in Arial 8 bold (7 where its column is narrower).
ReportControl& addHeading(ReportSection& head, const QString& name, int left, int top, int width,
                          const QString& caption, Qt::Alignment align = Qt::AlignLeft);
// A heading that wraps onto a second line (480 twips high): "Total" over "penalty".
ReportControl& twoLineHeading(ReportControl& heading);
// A test's (route's) name over its narrow penalty column: printed smaller,
// and cut a blank short of the column's right edge where even that does not
// hold it.
void testNameOverColumn(ReportControl& label);

// The heads of the columns of the tests of a list over several tests, by
// the tests' numbers: "Test 1", "Test 3" (two tests on one route told
// apart), or the numbers alone where one has two digits or more, so that
// the narrowest column (a planning column) holds each whole in one size.
QStringList testColumnHeads(const QList<int>& navTestNrs);
// The line that names the route of each of those tests, as the result
// windows' route boxes do: "Route Equator, test 1   Route Meridian, test 2".
QString testsLine(const QList<int>& navTestNrs, const QStringList& routeNames);

} // namespace orvane
