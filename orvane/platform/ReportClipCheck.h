#pragma once
// Texts a printed page would cut: every label and field of a laid-out report
// is measured with its own font at the printing resolution, laid out as the
// page draws it (one line, or wrapped within its width when the control
// wraps), and compared with its box and with the paper.
//
//   const QList<ClippedText> cut = clippedTexts(rpt);      // lays the report out
//   EXPECT_TRUE(cut.isEmpty()) << describeClippedTexts(cut).toStdString();
//
// Beside the cuts, two more faults of a printed line: two labels of one line
// that run into each other (touchingTexts: printed closer than a blank of
// their font they read as one word, "PlanningTiming", or they overlap), and a
// column heading that does not stand over its column's values as the column
// aligns them (headingsOffTheirColumns: "Timing" left of right-aligned
// numbers).
//
// A control whose text is cut to its box on purpose says so where it is laid
// out (ReportControl::cutsText) and is passed over; a wrapping control
// (wordWrap) is measured wrapped, so only its height can be short; a control
// that shrinks its font to fit (minPointSize) is measured in the size the
// layout chose.

#include "platform/Report.h"

#include <QList>
#include <QString>

namespace orvane {

struct ClippedText {
    QString report;
    QString control;
    QString text;
    int page = 0;            // 0-based
    // Twips the text needs and the box gives it.
    double neededWidth = 0, givenWidth = 0;
    double neededHeight = 0, givenHeight = 0;
    // The paper's edge cuts the text.
    bool offPaper = false;
};

// The cut texts of every page of a layout.
QList<ClippedText> clippedTexts(const QString& reportName, const ReportLayout& layout,
                                double dpi = kReportPrintDpi);
// The same for a report, laid out now.
QList<ClippedText> clippedTexts(const Report& report, double dpi = kReportPrintDpi);

// One line per cut text: report, control, the text, needed and given width
// (and height, where that is short).
QString describeClippedTexts(const QList<ClippedText>& cut);

// Two labels (headings, captions) of one line of a page that run into each
// other: the left one (control, text) and the right one (other, otherText),
// each pair once.
struct TouchingTexts {
    QString report;
    QString control, text;
    QString other, otherText;
    int page = 0;            // 0-based
    // Twips between the two printed texts (below 0 where they overlap) and
    // the blank they need between them.
    double gap = 0, neededGap = 0;
};

// The labels of each page that overlap, or whose letters or digits meet
// closer than the narrower blank of their two fonts. Labels stand on one line
// where their printed heights share more than half the lower one.
QList<TouchingTexts> touchingTexts(const QString& reportName, const ReportLayout& layout,
                                   double dpi = kReportPrintDpi);
QList<TouchingTexts> touchingTexts(const Report& report, double dpi = kReportPrintDpi);
QString describeTouchingTexts(const QList<TouchingTexts>& touching);

// Values of neighbouring columns of one printed line (fields) whose letters
// or digits stand closer than two blanks of the narrower font: a value set
// off by no more than a word's blank from the next column's ("WWWWWWWW 125")
// reads as one entry. Each pair once, as touchingTexts lists them.
QList<TouchingTexts> valuesTooClose(const QString& reportName, const ReportLayout& layout,
                                    double dpi = kReportPrintDpi);
QList<TouchingTexts> valuesTooClose(const Report& report, double dpi = kReportPrintDpi);

// A text wrapped onto more than one line whose last line stands on the next
// text below it (the next row's), closer than a quarter of its own line: the
// two read as one name of three lines. The text and the one below, with the
// gap between the printed lines (control, text; other, otherText).
QList<TouchingTexts> wrappedTextsTouchingBelow(const QString& reportName, const ReportLayout& layout,
                                               double dpi = kReportPrintDpi);
QList<TouchingTexts> wrappedTextsTouchingBelow(const Report& report, double dpi = kReportPrintDpi);

// Two column headings of one row (labels with a field under them, boxes of
// the same top and height, laid out alike) printed in different sizes: the
// one a smaller font fitted reads as smaller and higher than its neighbours.
// Labels cut on purpose are passed over.
struct UnevenHeadings {
    QString report;
    QString control, text;
    QString other, otherText;
    int page = 0;            // 0-based
    double pointSize = 0, otherPointSize = 0;
};

QList<UnevenHeadings> headingsInDifferentSizes(const QString& reportName, const ReportLayout& layout);
QList<UnevenHeadings> headingsInDifferentSizes(const Report& report);
QString describeHeadingsInDifferentSizes(const QList<UnevenHeadings>& uneven);

// A wrapping text that splits a word with a hyphen ("Lan- ding") and yet
// prints on one line, hyphen and blank in the middle of the word. One line
// per text: report, control, text.
QStringList wordsSplitOnOneLine(const QString& reportName, const ReportLayout& layout,
                                double dpi = kReportPrintDpi);

// A page-header heading that does not stand over the values of its column.
// A field of the detail's first line has for heading the lowest page-header
// label above it that ends at most 500 twips above the page's first line of
// values and whose box shares at least half of each of the two widths with
// the field's box (a heading cut on purpose, or whose text is wider than the
// column, is passed over, and so are fields laid over each other, of which a
// line prints one); over a
// right-aligned field the heading's printed text ends where the values end,
// over a left-aligned one it starts where they start, over a centred one its
// middle is theirs (within a blank of the heading's font).
struct HeadingOffColumn {
    QString report;
    QString heading, headingText;
    QString field, fieldText;
    int page = 0;            // 0-based
    Qt::Alignment alignment; // the column's
    double offset = 0;       // twips between the edges (or middles) that should meet
};

// The headings of a report laid out (the page header's labels over the
// detail's fields).
QList<HeadingOffColumn> headingsOffTheirColumns(const Report& report, const ReportLayout& layout,
                                                double dpi = kReportPrintDpi);
QList<HeadingOffColumn> headingsOffTheirColumns(const Report& report, double dpi = kReportPrintDpi);
QString describeHeadingsOffTheirColumns(const QList<HeadingOffColumn>& off);

} // namespace orvane
