// The banded report: pagination with headers and footers on every page, page
// codes, bound and formatted fields, controls set by section and name, and
// the layout written to a PDF.
#include "support/LocaleText.h"
#include "support/ReportFixture.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/Locale.h"
#include "database/MemRecordset.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Rows that fit below a 1000-twip header and above a 400-twip footer on an A4
// page with 1440-twip margins: (16838 - 2880 - 1000 - 400) / 400 = 31.
constexpr int kRowsPerPage = 31;

} // namespace

// The 36 rows put 31 on page 1 and 5 on page 2. Pilot n starts (n - 1) * 90 seconds after 09:00:00
// and has a value of (n - 1) * 10.4, so pilot 32 shows 09:46:30 and 322.4 printed as 322.
TEST(Report, TwoPagesWithPageCodesAndBoundFields)
{
    const ReportLayout pages = makeCompetitorReport(kRowsPerPage + 5).layout();
    ASSERT_EQ(pages.pageCount(), 2);
    const QString p1 = pages.pageText(0);
    const QString p2 = pages.pageText(1);
    EXPECT_TRUE(p1.startsWith("Navigation Results\nPage 1 of 2\n")) << p1.toStdString();
    EXPECT_TRUE(p2.startsWith("Navigation Results\nPage 2 of 2\n")) << p2.toStdString();
    EXPECT_TRUE(p1.contains("Pilot 1\n09:00:00\n0\n"));
    // The newline after the number keeps "Pilot 3" from matching "Pilot 31", so these two checks
    // pin the break between pilots 31 and 32.
    EXPECT_TRUE(p1.contains(QStringLiteral("Pilot %1\n").arg(kRowsPerPage)));
    EXPECT_FALSE(p1.contains(QStringLiteral("Pilot %1\n").arg(kRowsPerPage + 1)));
    EXPECT_TRUE(p2.contains(QStringLiteral("Pilot %1\n09:46:30\n322\n").arg(kRowsPerPage + 1)));
    const QString date = shownDate(QDate(2026, 5, 1));
    EXPECT_TRUE(p1.endsWith("Printed " + date));
    EXPECT_TRUE(p2.endsWith("Printed " + date));

    // The footer stands at the page's bottom margin on both pages.
    for (const ReportPage& page : pages.pages) {
        const auto it = std::find_if(page.items.begin(), page.items.end(),
                                     [](const PlacedControl& c) { return c.control.name == "lblDate"; });
        ASSERT_NE(it, page.items.end());
        // Page 2 holds only 5 rows, so this fails if the footer follows the last row instead of
        // standing at a fixed height, on A4 16838 - 1440 - 400 = 14998 twips.
        EXPECT_DOUBLE_EQ(it->rect.top(), pages.paperTwips.height() - 1440 - 400);
    }
}

// Both sides of the boundary: 31 rows fill one page without opening an empty second one, and row
// 32 opens it. With no rows there is still one page, with its header and footer.
TEST(Report, ExactlyFullPageAndEmptyData)
{
    EXPECT_EQ(makeCompetitorReport(kRowsPerPage).layout().pageCount(), 1);
    EXPECT_EQ(makeCompetitorReport(kRowsPerPage + 1).layout().pageCount(), 2);
    const ReportLayout empty = makeCompetitorReport(0).layout();
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.pageText(0), "Navigation Results\nPage 1 of 1\nPrinted " + shownDate(QDate(2026, 5, 1)));
}

// A team list: each team's separator row (no name) begins rows that stay on
// one page. A team that would be cut by the page's end begins the next page;
// one taller than a page still breaks where it must.
TEST(Report, GroupsStayOnOnePage)
{
    // Size 4 starts groups at row indexes 0, 4 and so on to 28. The group at 28 needs rows 28 to
    // 31, one more than the page has, and moves whole to page 2. Page 1 so ends with index 27,
    // pilot 28; index 28 is pilot 29's row, blanked as the separator, and pilot 30 is the first
    // name on page 2. Size 5 works alike at index 30. Size 40 exceeds a page and breaks after
    // pilot 31.
    struct Case {
        int groupSize;
        int lastOnPage1, firstOnPage2; // pilot numbers
    } cases[] = {{4, 28, 30}, {5, 30, 32}, {40, 31, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupSize);
        Report rpt = makeCompetitorReport(2 * kRowsPerPage);
        ReportData data = rpt.data();
        const int name = data.column("Competitor");
        ASSERT_GE(name, 0);
        // Row 0 is emptied too, so the first group also begins with a separator.
        for (int row = 0; row < data.rows.size(); row += c.groupSize)
            data.rows[row][name] = QVariant();
        rpt.setData(data);
        rpt.groupStartsWhereEmpty = QStringLiteral("Competitor");
        const ReportLayout pages = rpt.layout();
        ASSERT_GE(pages.pageCount(), 2);
        const QString p1 = pages.pageText(0), p2 = pages.pageText(1);
        EXPECT_TRUE(p1.contains(QStringLiteral("Pilot %1\n").arg(c.lastOnPage1))) << p1.toStdString();
        EXPECT_FALSE(p1.contains(QStringLiteral("Pilot %1\n").arg(c.lastOnPage1 + 1))) << p1.toStdString();
        EXPECT_TRUE(p2.contains(QStringLiteral("Pilot %1\n").arg(c.firstOnPage2))) << p2.toStdString();
    }
}

TEST(Report, ControlsBySectionAndNameAndLandscape)
{
    Report rpt = makeCompetitorReport(3);
    rpt.control("section2", "LBLPAGE").visible = false;        // names without regard to case
    rpt.control("Section1", "txtPen").format = "0.0";
    rpt.reportHeader().height = 500;
    // This label comes out as the print time without seconds, and the last check shows that the
    // report header stands above the page header.
    rpt.reportHeader().addLabel("lblReport", 0, 0, 4000, 300, "%t");
    rpt.orientation = QPageLayout::Landscape;
    EXPECT_THROW(rpt.control("Section1", "nothing"), Error);
    EXPECT_THROW(rpt.section("Section9"), Error);

    const ReportLayout pages = rpt.layout();
    EXPECT_GT(pages.paperTwips.width(), pages.paperTwips.height());
    const QString t = pages.pageText(0);
    EXPECT_FALSE(t.contains("Page 1"));
    EXPECT_TRUE(t.contains(orvane::testsupport::localDecimal("Pilot 2\n09:01:30\n10.4\n")));
    EXPECT_TRUE(t.startsWith(shownTimeWithoutSeconds(QTime(14, 30)) + "\nNavigation Results"));
}

// 12.5 gives 13, not the even 12. A number under a time format counts as a fraction of a day, so
// 0.5 is noon. An empty value stays empty text under a numeric format and does not become 0.
TEST(Report, FieldFormats)
{
    EXPECT_EQ(formatReportValue(12.5, "0"), "13");          // as Format rounds
    EXPECT_EQ(formatReportValue(-3, ""), "-3");
    EXPECT_EQ(formatReportValue(QTime(7, 5, 3), "HH:mm:ss"), "07:05:03");
    EXPECT_EQ(formatReportValue(0.5, "hh:mm:ss"), "12:00:00");  // an Automation date
    EXPECT_EQ(formatReportValue(QVariant(), "0"), "");
    EXPECT_EQ(formatReportValue(QStringLiteral("SE"), ""), "SE");
}

TEST(Report, PdfCarriesEveryPageText)
{
    QTemporaryDir dir;
    const Report rpt = makeCompetitorReport(kRowsPerPage + 5);
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(writeReportPdf(rpt, pdf));
    const QString text = pdfText(pdf);
    // The split relies on a form feed between the pages' texts. ASSERT stops the test before
    // pages[1] is read from a shorter list.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("Navigation Results"));
    EXPECT_TRUE(pages[0].contains("Page 1 of 2"));
    // The trailing blank keeps pilots 10 to 19 from matching.
    EXPECT_TRUE(pages[0].contains("Pilot 1 "));
    EXPECT_TRUE(pages[1].contains("Page 2 of 2"));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Pilot %1").arg(kRowsPerPage + 5)));
    // The last row, pilot 36: 35 * 90 seconds after 09:00:00.
    EXPECT_TRUE(pages[1].contains("09:52:30"));
}

TEST(Report, ShapesLinesAndImagesDrawWhereTheyStand)
{
    Report rpt("rptShapes");
    // With zero margins a control's twips count from the paper's corner, so a pixel below is
    // simply twips / 10.
    rpt.leftMargin = 0;
    rpt.topMargin = 0;
    ReportSection& det = rpt.detail();
    det.height = 2000;
    det.addShape("shpBox", 100, 100, 500, 500, Qt::red);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    det.addImage("imgLogo", 1000, 100, 500, 500, blue);
    det.addLine("linA", 0, 1000, 2000, 1000).foreColor = Qt::green;
    det.addShape("shpHidden", 2000, 100, 500, 500, Qt::black).visible = false;
    rpt.control("Section1", "shpBox").fillColor = Qt::red;
    rpt.setData({{"X"}, {{1}}});

    QImage page(400, 400, QImage::Format_RGB32);   // 144 dpi: 10 twips a pixel
    page.fill(Qt::white);
    {
        QPainter p(&page);
        renderReportPage(p, rpt.layout().pages.first(), 144);
    }
    // Each probe is the middle of its control: the box covers 10 to 60 px, the image 100 to 150,
    // the hidden shape 200 to 250. The line's last two numbers are its end point, so it runs level
    // at y = 100.
    EXPECT_EQ(page.pixelColor(35, 35), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(125, 35), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(100, 100), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(225, 35), QColor(Qt::white));
}

TEST(Report, AddColumnPutsTheHeadingAndTheFieldInOneLine)
{
    Report rpt("rptList");
    rpt.pageHeader().height = 1000;
    rpt.detail().height = 300;
    // One call makes two controls from the name PenTot: txtPenTot in the detail section, whose
    // reference comes back, and lblPenTot in the page header, found below by name.
    ReportControl& f = rpt.addColumn("Section2", "Section1", "PenTot", 6000, 900, "Total", "PenTot", "0.0",
                                     Qt::AlignRight);
    EXPECT_EQ(f.name, "txtPenTot");
    EXPECT_EQ(f.dataField, "PenTot");
    EXPECT_EQ(f.left, 6000);
    const ReportControl& heading = rpt.control("Section2", "lblPenTot");
    EXPECT_EQ(heading.caption, "Total");
    EXPECT_EQ(heading.top, rpt.columnHeadingTop);
    EXPECT_EQ(heading.width, 900);
    EXPECT_TRUE(heading.alignment & Qt::AlignRight);
    EXPECT_TRUE(heading.font.bold());

    MemRecordset rows;
    rows.AppendField("PenTot", MemRecordset::FieldType::Double);
    rows.AddRow({12.5});
    rows.AddRow({7.0});
    rpt.bind(rows);
    const QString page = rpt.layout().pageText(0);
    EXPECT_LT(page.indexOf("Total"), page.indexOf(orvane::testsupport::localDecimal("12.5"))) << page.toStdString();
    EXPECT_LT(page.indexOf(orvane::testsupport::localDecimal("12.5")), page.indexOf(orvane::testsupport::localDecimal("7.0")));
}
