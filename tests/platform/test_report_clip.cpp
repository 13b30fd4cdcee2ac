// The clipped-text check of printed reports: a text wider than its box, a
// line taller than its box, wrapped text beyond its height and a box past
// the paper's edge are found, with the widths the text needs and has; text
// that fits, that wraps within its box or that is cut on purpose is not.
#include "platform/Fonts.h"
#include "platform/ReportClipCheck.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// A text's printed width in twips at the printing resolution.
double printedWidth(const QString& text, const QFont& font)
{
    // The 1 x 1 image is never drawn on; it only carries the printing resolution, which the font
    // metrics take from their device. Qt wants dots per metre, hence the division by 0.0254: 300
    // dpi would be 11811.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(int(std::lround(kReportPrintDpi / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(kReportPrintDpi / 0.0254)));
    // The advance is in device pixels; 1440 twips to the inch over pixels to the inch turns it
    // into twips.
    return QFontMetricsF(font, &device).horizontalAdvance(text) * 1440 / kReportPrintDpi;
}

// One label to check. A width of 0 is no real width but asks the loop to derive one from the text,
// and `cut` says whether a finding is expected.
struct ClipCase {
    const char* what;
    int left, width, height;
    QString text;
    double points;
    bool wordWrap, cutsText;
    bool cut;
};

} // namespace

TEST(ReportClipCheck, FindsTheTextsThePageCuts)
{
    const QString date = QStringLiteral("16 Dec 2026 at 20:42:58");
    const ClipCase cases[] = {
        {"fits", 0, 3000, 240, date, 8, false, false, false},
        {"one twip short", 0, 0, 240, date, 8, false, false, true},   // width set below
        {"right-aligned, too narrow", 0, 1200, 240, date, 8, false, false, true},
        {"too low for its font", 0, 5000, 200, date, 12, false, false, true},
        {"wraps within its height", 0, 1200, 600, date, 8, true, false, false},
        {"wraps beyond its height", 0, 1200, 240, date, 8, true, false, true},
        {"cut on purpose", 0, 1200, 240, date, 8, false, true, false},
        {"box past the paper's edge", 9000, 3000, 240, date, 8, false, false, true},
        {"empty text", 0, 10, 10, QString(), 8, false, false, false},
    };
    // The same date runs through nearly all the boxes, so size, font and flags decide: 1200 twips
    // cut it on one line, but with word wrap it passes once the height grows from 240 to 600. The
    // box at 9000 is 3000 wide and ends at 12000 twips or further right, past the 11906 of an A4
    // sheet.
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptClip");
        rpt.setPrintTime(QDateTime(QDate(2026, 12, 16), QTime(20, 42, 58)));
        const QFont font = reportFont("Arial", c.points);
        int width = c.width;
        // ceil(w) - 1 is below w for any width: 1530.4 gives 1531 - 1 = 1530, and a whole 1530
        // gives 1529. The box is short by at most one twip, and the check must still find it.
        if (width == 0)   // the text's own width at the printing resolution, less one twip
            width = int(std::ceil(printedWidth(c.text, font))) - 1;
        rpt.pageFooter().height = 600;
        ReportControl& label = rpt.pageFooter().addLabel("lblPrinted", c.left, 0, width, c.height, c.text, font);
        label.wordWrap = c.wordWrap;
        label.cutsText = c.cutsText;
        // The alignment hangs on the case's name: one that begins with "right" is right-aligned,
        // so renaming a case can change what it tests.
        if (QString::fromLatin1(c.what).startsWith("right"))
            label.alignment = Qt::AlignRight;
        const QList<ClippedText> cut = clippedTexts(rpt);
        // ASSERT, since cut[0] below would read past an empty list.
        ASSERT_EQ(cut.size(), c.cut ? 1 : 0) << describeClippedTexts(cut).toStdString();
        if (c.cut) {
            EXPECT_EQ(cut[0].report, "rptClip");
            EXPECT_EQ(cut[0].control, "lblPrinted");
            EXPECT_EQ(cut[0].text, date);
            EXPECT_EQ(cut[0].givenWidth, width);
            const QString line = describeClippedTexts(cut);
            // The description counts pages from 1, while the `page` field starts at 0, as the next
            // test shows.
            EXPECT_TRUE(line.startsWith("rptClip lblPrinted \"" + date + "\" (page 1): needs ")) << line.toStdString();
        }
    }
}

TEST(ReportClipCheck, ReportsEachControlOnceAndTheNeededWidth)
{
    // A field of every detail line cuts the same long name: one finding, on
    // the first page, with the width the whole text needs.
    Report rpt("rptNames");
    rpt.detail().height = 300;
    rpt.detail().addField("txtName", 0, 0, 1000, 240, "Name");
    rpt.detail().addField("txtNr", 1000, 0, 600, 240, "Nr").alignment = Qt::AlignRight;
    ReportData d;
    d.columns = {"Name", "Nr"};
    // 80 rows of 300 twips make 24000, more than an A4 sheet's height of 16838, so the cut name
    // recurs on more than one page.
    for (int i = 0; i < 80; ++i)
        d.rows << QVariantList{QStringLiteral("Oberhuber-Lindqvist Maximilian"), 9999};
    rpt.setData(d);
    const ReportLayout layout = rpt.layout();
    ASSERT_GT(layout.pageCount(), 1);
    const QList<ClippedText> cut = clippedTexts(rpt.name, layout);
    ASSERT_EQ(cut.size(), 1) << describeClippedTexts(cut).toStdString();
    EXPECT_EQ(cut[0].control, "txtName");
    EXPECT_EQ(cut[0].page, 0);
    // A range rather than one number, since the exact advance depends on the font the machine
    // supplies. The right-aligned 9999 fits its 600 twips and adds no finding.
    EXPECT_GT(cut[0].neededWidth, 2000);
    EXPECT_LT(cut[0].neededWidth, 3000);
    EXPECT_EQ(cut[0].givenWidth, 1000);
    EXPECT_FALSE(cut[0].offPaper);
}

TEST(ReportClipCheck, ALongTextShrinksToFitDownToItsSmallestSize)
{
    // The same 30-character name in a 2100-twip box at 8 points: it needs
    // about 2250 twips, so it prints smaller where it may, whole.
    struct Case {
        const char* what;
        double minPointSize;
        int width;
        bool wordWrap;
        int height;
        bool shrinks, cut;
    } cases[] = {
        {"fits as it is", 6.5, 3000, false, 240, false, false},
        {"shrinks to fit", 6.5, 2100, false, 240, true, false},
        {"may not shrink", 0, 2100, false, 240, false, true},
        {"smallest size still too wide", 7.75, 1500, false, 240, true, true},
        {"wraps, then shrinks to fit two lines", 6, 1100, true, 400, true, false},
    };
    const QString name = QStringLiteral("Oberhuber-Lindqvist Maximilian");
    // To get from about 2250 to 2100 twips the font drops to about 8 * 2100 / 2250 = 7.5 points,
    // above the 6.5 allowed. For 1500 twips it would need 5.3 but may not go below 7.75, so it
    // shrinks and is still cut. A minimum of 0 turns shrinking off. Two lines of 1100 hold at most
    // 2200 twips, so the wrapped name needs a smaller size as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptShrink");
        rpt.detail().height = 400;
        ReportControl& f = rpt.detail().addField("txtName", 0, 0, c.width, c.height, "Name", QString(),
                                                 reportFont("Arial", 8));
        f.minPointSize = c.minPointSize;
        f.wordWrap = c.wordWrap;
        ReportData d;
        d.columns = {"Name"};
        d.rows << QVariantList{name};
        rpt.setData(d);
        const ReportLayout layout = rpt.layout();
        // The report has no other control, so items[0] is the name field. Its font here is the one
        // fitted by layout(), which is why size and cut are both read from the layout.
        const PlacedControl& placed = layout.pages[0].items[0];
        const double size = placed.control.font.pointSizeF();
        if (c.shrinks) {
            EXPECT_LT(size, 8);
            EXPECT_GE(size, c.minPointSize);
        } else {
            EXPECT_EQ(size, 8);
        }
        EXPECT_EQ(placed.text, name);   // shrunk, never shortened
        EXPECT_EQ(clippedTexts(rpt.name, layout).size(), c.cut ? 1 : 0);
    }
}

TEST(ReportClipCheck, AColumnHeadingWiderThanItsColumnWrapsWithinItsHeight)
{
    Report rpt("rptColumns");
    rpt.pageHeader().height = 1200;
    rpt.columnHeight = 420;
    // "Points Swim." is too wide for 900 twips and relies on wrapping; the 420 twips of
    // columnHeight give it room for two lines.
    rpt.addColumn("Section2", "Section1", "Points", 0, 900, "Points Swim.", "Points", "0", Qt::AlignRight);
    EXPECT_TRUE(rpt.control("Section2", "lblPoints").wordWrap);
    EXPECT_TRUE(clippedTexts(rpt).isEmpty()) << describeClippedTexts(clippedTexts(rpt)).toStdString();
    rpt.control("Section2", "lblPoints").height = 240;   // one line: the second is cut
    EXPECT_EQ(clippedTexts(rpt).size(), 1);
}


TEST(ReportClipCheck, FindsTextsOfOneLineThatRunIntoEachOther)
{
    // Two headings of a list, "Planning" and a second text, on one line or
    // the next; the second starts where the first's text ends plus `after`
    // blanks.
    const QFont bold = reportFont("Arial", 8, true);
    const double blank = printedWidth(" ", bold);
    const double planning = printedWidth("Planning", bold);
    struct Case {
        const char* what;
        // A lone mark such as "*" may follow a text with no blank between them, but printing over
        // the text still counts as touching.
        QString second;
        double after;   // blanks between the printed texts
        int down;       // twips the second stands lower
        Qt::Alignment secondAlign;
        bool touching;
    } cases[] = {
        {"one word: PlanningTiming", "Timing", 0, 0, Qt::AlignLeft, true},
        {"half a blank apart", "Timing", 0.5, 0, Qt::AlignLeft, true},
        {"overlapping", "Timing", -2, 0, Qt::AlignLeft, true},
        {"a blank and a half apart", "Timing", 1.5, 0, Qt::AlignLeft, false},
        {"on the next line", "Timing", 0, 240, Qt::AlignLeft, false},
        {"a third lower: still one line", "Timing", 0, 60, Qt::AlignLeft, true},
        {"right-aligned text that ends apart", "999", 1.5, 0, Qt::AlignRight, false},
        {"a mark after it", "*", 0, 0, Qt::AlignLeft, false},
        {"a mark over it", "*", -1, 0, Qt::AlignLeft, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptHeadings");
        rpt.pageHeader().height = 900;
        // The box is 200 twips wider than its text, while 1.5 blanks of 8-point Arial are only
        // about 67, so the second label's box overlaps this one even in the same-line cases that
        // must pass. The check has to measure printed texts, not boxes.
        rpt.pageHeader().addLabel("lblPlanning", 0, 300, int(std::ceil(planning)) + 200, 240, "Planning", bold);
        const int left = int(std::lround(planning + c.after * blank));
        // A right-aligned box reaches back over "Planning": with `left` 740 and a text 270 wide it
        // starts at 740 + 270 - 1000 = 10 and ends, with its text, at 1010.
        const int width = 1000;
        // A right-aligned text is placed so that its text starts at `left`.
        const int boxLeft = c.secondAlign & Qt::AlignRight
                                ? int(std::lround(left + printedWidth(c.second, bold))) - width
                                : left;
        rpt.pageHeader().addLabel("lblSecond", boxLeft, 300 + c.down, width, 240, c.second, bold).alignment =
            c.secondAlign;
        const QList<TouchingTexts> touching = touchingTexts(rpt);
        ASSERT_EQ(touching.size(), c.touching ? 1 : 0) << describeTouchingTexts(touching).toStdString();
        if (c.touching) {
            EXPECT_EQ(touching[0].control, "lblPlanning");
            EXPECT_EQ(touching[0].other, "lblSecond");
            EXPECT_LT(touching[0].gap, blank);
            // One blank is the needed gap in each touching case, also for the mark printed over
            // the word; the tolerance of one twip takes up rounding.
            EXPECT_NEAR(touching[0].neededGap, blank, 1);
            const QString line = describeTouchingTexts(touching);
            EXPECT_TRUE(line.startsWith("rptHeadings lblPlanning \"Planning\" and lblSecond \"" + c.second + "\" (page 1): "))
                << line.toStdString();
        }
    }
}

TEST(ReportClipCheck, ReportsTouchingLabelsOfEveryPageOnceAndPassesFieldsOver)
{
    // A long competition name centred over the page runs into "Page" on
    // every page: one finding. Fields beside each other are the cut check's.
    Report rpt("rptNames");
    ReportSection& head = rpt.pageHeader();
    head.height = 600;
    // Centred in 9000 twips, the text reaches past 7800, where "Page" begins, only if it is wider
    // than 2 * (7800 - 4500) = 6600. At 14 points bold it is, so the gap comes out negative.
    head.addLabel("lblCompetition", 0, 0, 9000, 345,
                  "Czech Open Precision Flying Championship Hradec Kralove", reportFont("Arial", 14, true))
        .alignment = Qt::AlignHCenter;
    head.addLabel("lblPage", 7800, 0, 600, 345, "Page", reportFont("Arial", 8));
    rpt.detail().height = 300;
    // The name is cut on purpose at 2600, which is 1100 twips into the club's box at 1500, so the
    // two fields overlap in each row. touchingTexts must still report the labels only.
    rpt.detail().addField("txtName", 0, 0, 2600, 240, "Name").cutsText = true;
    rpt.detail().addField("txtClub", 1500, 0, 800, 240, "Club");
    ReportData d;
    d.columns = {"Name", "Club"};
    for (int i = 0; i < 80; ++i)
        d.rows << QVariantList{QStringLiteral("Echeverria Maximiliano Alejandro"), QStringLiteral("Aeroklub")};
    rpt.setData(d);
    const ReportLayout layout = rpt.layout();
    ASSERT_GT(layout.pageCount(), 1);
    const QList<TouchingTexts> touching = touchingTexts(rpt.name, layout);
    ASSERT_EQ(touching.size(), 1) << describeTouchingTexts(touching).toStdString();
    EXPECT_EQ(touching[0].control, "lblCompetition");
    EXPECT_EQ(touching[0].other, "lblPage");
    EXPECT_EQ(touching[0].page, 0);
    EXPECT_LT(touching[0].gap, 0);
}

TEST(ReportClipCheck, FindsAHeadingThatDoesNotStandOverItsColumnsValues)
{
    // A column 4500-5150 of numbers under a heading 750 wide, with a group
    // heading "Flight" above both.
    struct Case {
        const char* what;
        Qt::Alignment column, heading;
        int headingLeft, headingWidth;
        bool off;
    } cases[] = {
        {"left heading over right-aligned numbers", Qt::AlignRight, Qt::AlignLeft, 4500, 750, true},
        {"right heading ending with the numbers", Qt::AlignRight, Qt::AlignRight, 4400, 750, false},
        {"right heading ending past the numbers", Qt::AlignRight, Qt::AlignRight, 4500, 750, true},
        {"left heading over left-aligned values", Qt::AlignLeft, Qt::AlignLeft, 4500, 750, false},
        {"left heading starting left of the values", Qt::AlignLeft, Qt::AlignLeft, 4300, 750, true},
        {"centred over centred", Qt::AlignHCenter, Qt::AlignHCenter, 4450, 750, false},
        {"centred over left-aligned values", Qt::AlignLeft, Qt::AlignHCenter, 4500, 650, true},
    };
    // Right-aligned numbers end at 4500 + 650 = 5150, which a right heading at 4400 + 750 meets
    // and one at 4500 + 750 = 5250 misses. Left-aligned values need the same start, so 4300 is
    // off. For centred ones the middles agree: 4450 + 375 and 4500 + 325 are both 4825. In the
    // last case the boxes are equal, yet the centred text starts to the right of the values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptColumns");
        rpt.pageHeader().height = 1000;
        const QFont bold = reportFont("Arial", 8, true);
        // This box covers the column too, so the check has to pair the field with the nearer label
        // below; a finding for lblFlight would break the count.
        rpt.pageHeader().addLabel("lblFlight", 4500, 300, 2000, 240, "Flight", bold).alignment = Qt::AlignHCenter;
        rpt.pageHeader().addLabel("lblTiming", c.headingLeft, 600, c.headingWidth, 240, "Timing", bold).alignment =
            c.heading;
        rpt.detail().height = 300;
        rpt.detail().addField("txtTiming", 4500, 0, 650, 240, "PenTiming").alignment = c.column;
        ReportData d;
        d.columns = {"PenTiming"};
        for (int i = 0; i < 3; ++i)
            d.rows << QVariantList{QStringLiteral("200")};
        rpt.setData(d);
        const QList<HeadingOffColumn> off = headingsOffTheirColumns(rpt);
        ASSERT_EQ(off.size(), c.off ? 1 : 0) << describeHeadingsOffTheirColumns(off).toStdString();
        if (c.off) {
            EXPECT_EQ(off[0].heading, "lblTiming");
            EXPECT_EQ(off[0].field, "txtTiming");
            EXPECT_FALSE(describeHeadingsOffTheirColumns(off).isEmpty());
        }
    }
}

TEST(ReportClipCheck, FindsAWrappedNameWhoseLastLineStandsOnTheNextRow)
{
    // A name column that wraps down to its row's bottom, over rows of a
    // given height: long names on two lines, a short one on one.
    struct Case {
        const char* what;
        int rowHeight;
        QString name;
        bool touching;
    } cases[] = {
        {"two lines down to the row's bottom", 370, "Echeverria-Oberhuber Lindqvist Maximiliano Alejandro", true},
        {"two lines and a gap before the next row", 460, "Echeverria-Oberhuber Lindqvist Maximiliano Alejandro", false},
        {"one line", 240, "Bo Berg", false},
    };
    // The two long names are equal and only the row height differs: at 370 the second line ends
    // close to the next row's first, and at 460 there are 90 twips more between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptNames");
        rpt.detail().height = c.rowHeight;
        ReportControl& name = rpt.detail().addField("txtName", 0, 0, 3000, c.rowHeight, "Name");
        name.wordWrap = true;
        rpt.detail().addField("txtClub", 3100, 0, 800, 240, "Club");
        ReportData d;
        d.columns = {"Name", "Club"};
        for (int i = 0; i < 3; ++i)
            d.rows << QVariantList{c.name, QStringLiteral("Aeroklub")};
        rpt.setData(d);
        const ReportLayout layout = rpt.layout();
        // A finding here would mean that the name is cut, which is a different fault from two
        // whole names standing too close.
        ASSERT_TRUE(clippedTexts(rpt.name, layout).isEmpty()) << describeClippedTexts(clippedTexts(rpt.name, layout)).toStdString();
        const QList<TouchingTexts> touching = wrappedTextsTouchingBelow(rpt.name, layout);
        ASSERT_EQ(touching.size(), c.touching ? 1 : 0) << describeTouchingTexts(touching).toStdString();
        if (c.touching) {
            // Both sides are txtName, because the field touches itself in the following row. Three
            // rows make two such pairs, yet one finding is expected.
            EXPECT_EQ(touching[0].control, "txtName");
            EXPECT_EQ(touching[0].other, "txtName");
            EXPECT_LT(touching[0].gap, touching[0].neededGap);
        }
    }
}

TEST(ReportClipCheck, FindsHeadingsOfOneRowInDifferentSizes)
{
    // "Planning" in a column too narrow for it at 8 points prints smaller
    // than "Timing" beside it, both over their columns' values; a title
    // above them in its own size is no row of theirs.
    struct Case {
        const char* what;
        int planningWidth;
        int timingTop;
        bool uneven;
    } cases[] = {
        {"both whole at 8 points", 900, 600, false},
        {"Planning fitted smaller", 560, 600, true},
        {"Timing on another row", 560, 900, false},
    };
    // In 8-point bold Arial "Planning" needs about 675 twips. It fits 900 whole, but in 560 it has
    // to drop to about 8 * 560 / 675 = 6.6 points, above its minimum of 6, while "Timing" keeps 8.
    // With Timing's top at 900 instead of 600 the two share no row and may differ in size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptHeadings");
        rpt.pageHeader().height = 1200;
        const QFont bold = reportFont("Arial", 8, true);
        // If rows were not told apart by their place on the page, this 14-point title would count
        // as uneven in each case.
        rpt.pageHeader().addLabel("lblTitle", 0, 0, 6000, 400, "Navigation results", reportFont("Arial", 14, true));
        rpt.pageHeader().addLabel("lblPlanning", 0, 600, c.planningWidth, 240, "Planning", bold).minPointSize = 6;
        rpt.pageHeader().addLabel("lblTiming", 1000, c.timingTop, 900, 240, "Timing", bold).minPointSize = 6;
        rpt.detail().height = 240;
        rpt.detail().addField("txtPlanning", 0, 0, 900, 240, "PenPlanning");
        rpt.detail().addField("txtTiming", 1000, 0, 900, 240, "PenTiming");
        ReportData d;
        d.columns = {"PenPlanning", "PenTiming"};
        d.rows << QVariantList{200, 100};
        rpt.setData(d);
        const ReportLayout layout = rpt.layout();
        const QList<UnevenHeadings> uneven = headingsInDifferentSizes(rpt.name, layout);
        ASSERT_EQ(uneven.size(), c.uneven ? 1 : 0) << describeHeadingsInDifferentSizes(uneven).toStdString();
        if (c.uneven) {
            // The smaller heading is named first and the larger one as `other`.
            EXPECT_EQ(uneven[0].control, "lblPlanning");
            EXPECT_LT(uneven[0].pointSize, 8);
            EXPECT_EQ(uneven[0].other, "lblTiming");
            EXPECT_EQ(uneven[0].otherPointSize, 8);
        }
    }
}

TEST(ReportClipCheck, FindsAWordSplitWithAHyphenThatPrintsOnOneLine)
{
    const QFont bold = reportFont("Arial", 8, true);
    const struct {
        const char* caption;
        bool found;
    } cases[] = {{"Lan- ding", true}, {"Cross- Country", false}, {"Total points", false}, {"Landing", false}};
    // In bold Arial "Lan- ding" takes about 720 twips, so it fits the 800-twip box on one line and
    // shows its hyphen and blank in mid-word. "Cross- Country" needs about 1165, wraps after the
    // hyphen and reads right. The other two have no hyphen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Report rpt("rptTeam");
        rpt.pageHeader().height = 900;
        rpt.pageHeader().addLabel("lblHeading", 0, 300, 800, 420, c.caption, bold).wordWrap = true;
        // Whether a caption breaks depends on its box and font, so the check works on the finished
        // layout and not on the caption alone.
        const QStringList found = wordsSplitOnOneLine(rpt.name, rpt.layout());
        EXPECT_EQ(found.size(), c.found ? 1 : 0) << found.join('\n').toStdString();
    }
}
