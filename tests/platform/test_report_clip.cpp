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
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        Report rpt("rptClip");
        rpt.setPrintTime(QDateTime(QDate(2026, 12, 16), QTime(20, 42, 58)));
        const QFont font = reportFont("Arial", c.points);
        int width = c.width;
        if (width == 0) {
            // The text's own width at the printing resolution, less one twip.
            QImage device(1, 1, QImage::Format_ARGB32);
            device.setDotsPerMeterX(int(std::lround(kReportPrintDpi / 0.0254)));
            device.setDotsPerMeterY(int(std::lround(kReportPrintDpi / 0.0254)));
            width = int(std::ceil(QFontMetricsF(font, &device).horizontalAdvance(c.text) * 1440 / kReportPrintDpi)) - 1;
        }
        rpt.pageFooter().height = 600;
        ReportControl& label = rpt.pageFooter().addLabel("lblPrinted", c.left, 0, width, c.height, c.text, font);
        label.wordWrap = c.wordWrap;
        label.cutsText = c.cutsText;
        if (QString::fromLatin1(c.what).startsWith("right"))
            label.alignment = Qt::AlignRight;
        const QList<ClippedText> cut = clippedTexts(rpt);
        ASSERT_EQ(cut.size(), c.cut ? 1 : 0) << describeClippedTexts(cut).toStdString();
        if (c.cut) {
            EXPECT_EQ(cut[0].report, "rptClip");
            EXPECT_EQ(cut[0].control, "lblPrinted");
            EXPECT_EQ(cut[0].text, date);
            EXPECT_EQ(cut[0].givenWidth, width);
            const QString line = describeClippedTexts(cut);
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
    for (int i = 0; i < 80; ++i)
        d.rows << QVariantList{QStringLiteral("Oberhuber-Lindqvist Maximilian"), 9999};
    rpt.setData(d);
    const ReportLayout layout = rpt.layout();
    ASSERT_GT(layout.pageCount(), 1);
    const QList<ClippedText> cut = clippedTexts(rpt.name, layout);
    ASSERT_EQ(cut.size(), 1) << describeClippedTexts(cut).toStdString();
    EXPECT_EQ(cut[0].control, "txtName");
    EXPECT_EQ(cut[0].page, 0);
    EXPECT_GT(cut[0].neededWidth, 2000);
    EXPECT_LT(cut[0].neededWidth, 3000);
    EXPECT_EQ(cut[0].givenWidth, 1000);
    EXPECT_FALSE(cut[0].offPaper);
}
