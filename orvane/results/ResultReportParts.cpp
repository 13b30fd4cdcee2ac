/*
 * Puts the common labels, lines and fields of the printed result lists on a report's sections. A
 * report starts with resultReport, which fixes the page set-up and section heights, and the add
 * functions then place controls in its header, detail and footer. Those that return a control hand
 * back a reference, so that the caller, or a helper such as twoLineHeading, can change it further.
 * Where minPointSize is set, it is the smallest size the text may shrink to.
 */
#include "results/ResultReportParts.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"

#include <algorithm>

namespace orvane {

namespace {
QFont small() { return reportFont(QStringLiteral("Arial"), 8); }
} // namespace

Report resultReport(const QString& name, const QString& caption, int headerHeight, int detailHeight,
                    int leftMargin, int reportWidth)
{
    Report rpt(name);
    rpt.caption = caption;
    // The common layout goes first, so that the margin and width given by the caller stand over
    // anything it sets.
    applyPrintWindowLayout(rpt);
    rpt.leftMargin = leftMargin;
    rpt.reportWidth = reportWidth;
    rpt.pageHeader().height = headerHeight;
    rpt.detail().height = detailHeight;
    return rpt;
}

void addPageNumbers(ReportSection& head, int right)
{
    // The four labels are placed back from the right edge. With right = 10050, "Page" starts at
    // 8550, its number ends at 9350, "of" starts at 9400 and the total ends exactly at 10050.
    head.addLabel(QStringLiteral("lblPage"), right - 1500, 0, 450, 240, QStringLiteral("Page"), small());
    head.addLabel(QStringLiteral("lblPAgeNum"), right - 1050, 0, 350, 240, QStringLiteral("%p"), small())
        .alignment = Qt::AlignRight;
    head.addLabel(QStringLiteral("lblOf"), right - 650, 0, 250, 240, QStringLiteral("of"), small());
    head.addLabel(QStringLiteral("lblPageNumTot"), right - 350, 0, 350, 240, QStringLiteral("%P"), small())
        .alignment = Qt::AlignRight;
}

ReportControl& addCentredLabel(ReportSection& head, const QString& name, int top, int width, int height,
                               const QString& caption, double pointSize, bool bold)
{
    // The caption may shrink to 8 points, or keeps its own size where that is already smaller: 14
    // can go down to 8, while 7 stays 7.
    ReportControl& c = head.addLabel(name, 0, top, width, height, caption,
                                     reportFont(QStringLiteral("Arial"), pointSize, bold));
    c.alignment = Qt::AlignHCenter;
    // A long competition or route name prints smaller, never cut.
    c.minPointSize = std::min(pointSize, 8.0);
    return c;
}

ReportControl& addTitleBesidePageNumbers(ReportSection& head, const QString& name, int width, int height,
                                         const QString& caption)
{
    addPageNumbers(head, width);
    const int clear = 1500 + 60;   // "Page" starts 1500 from the right
    // The same blank is taken off both sides, so the title stays centred on the page. A width of
    // 10050 leaves 6930, from 1560 to 8490, which ends 60 before "Page".
    ReportControl& c = addCentredLabel(head, name, 0, width - 2 * clear, height, caption, 14, true);
    c.left = clear;
    return c;
}

void addResultFooter(Report& rpt)
{
    ReportSection& foot = rpt.pageFooter();
    const int width = rpt.reportWidth;
    foot.height = 400;
    foot.addLine(QStringLiteral("Line1"), 0, 30, width - 50, 30);
    addPrintedAtLine(foot, 80, width - 50, 240, small());
    // The label is looked up by name and is not added in this function, so it has to be in the
    // footer before this line runs.
    foot.control(QStringLiteral("lblApplication")).caption = reportFooterText();
}

ReportControl& addNumberField(ReportSection& detail, const QString& name, int left, int width, const QString& field)
{
    ReportControl& c = detail.addField(name, left, 0, width, 240, field, QString(), small());
    c.alignment = Qt::AlignRight;
    c.minPointSize = 7;
    return c;
}

ReportControl& addTextField(ReportSection& detail, const QString& name, int left, int width, const QString& field)
{
    return detail.addField(name, left, 0, width, 240, field, QString(), small());
}

ReportControl& addClubField(ReportSection& detail, const QString& name, int left, int width)
{
    ReportControl& c = addTextField(detail, name, left, width, QStringLiteral("Country"));
    c.minPointSize = 6.5;
    return c;
}

ReportControl& addHeading(ReportSection& head, const QString& name, int left, int top, int width,
                          const QString& caption, Qt::Alignment align)
{
    ReportControl& c = head.addLabel(name, left, top, width, 240, caption,
                                     reportFont(QStringLiteral("Arial"), 8, true));
    c.alignment = align;
    c.minPointSize = 7;
    return c;
}

ReportControl& twoLineHeading(ReportControl& heading)
{
    heading.wordWrap = true;
    heading.height = 480;
    return heading;
}

// Each call takes another 60 off the width, so call it once for a label.
void testNameOverColumn(ReportControl& label)
{
    label.minPointSize = 6;
    label.cutsText = true;
    // Cut at a blank before the next column's name, so two names never
    // read as one.
    label.width -= 60;
}

QStringList testColumnHeads(const QList<int>& navTestNrs)
{
    // One number outside 0 to 9 changes the form of every head: 1 and 3 give "Test 1" and "Test
    // 3", but 9 and 10 give "9" and "10". An empty list gives no heads.
    const bool oneDigit = std::all_of(navTestNrs.begin(), navTestNrs.end(), [](int nr) { return nr >= 0 && nr < 10; });
    QStringList heads;
    for (int nr : navTestNrs)
        heads << (oneDigit ? QStringLiteral("Test %1").arg(nr) : QString::number(nr));
    return heads;
}

QString testsLine(const QList<int>& navTestNrs, const QStringList& routeNames)
{
    QStringList entries;
    for (int i = 0; i < navTestNrs.size(); ++i) {
        PreparedTest t;
        t.navTestNr = navTestNrs[i];
        // value() gives an empty name past the end of the list, so routeNames may be shorter than
        // navTestNrs.
        t.routeName = routeNames.value(i);
        entries << testEntryText(t);
    }
    return entries.join(QStringLiteral("     "));
}

} // namespace orvane
