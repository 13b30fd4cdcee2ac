#pragma once
// Texts a printed page would cut: every label and field of a laid-out report
// is measured with its own font at the printing resolution, laid out as the
// page draws it (one line, or wrapped within its width when the control
// wraps), and compared with its box and with the paper.
//
//   const QList<ClippedText> cut = clippedTexts(rpt);      // lays the report out
//   EXPECT_TRUE(cut.isEmpty()) << describeClippedTexts(cut).toStdString();
//
// A control whose text is cut to its box on purpose says so where it is laid
// out (ReportControl::cutsText) and is passed over; a wrapping control
// (wordWrap) is measured wrapped, so only its height can be short.

#include "platform/Report.h"

#include <QList>
#include <QString>

namespace orvane {

// The resolution reports print at (the PDF writer's, a high-resolution printer's).
constexpr double kReportPrintDpi = 1200;

struct ClippedText {
    QString report;
    QString control;
    QString text;
    int page = 0;            // 0-based
    // Twips the text needs and the box gives it.
    double neededWidth = 0, givenWidth = 0;
    double neededHeight = 0, givenHeight = 0;
    // The text fits its box but the box runs past the paper's edge.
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

} // namespace orvane
