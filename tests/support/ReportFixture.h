#pragma once
// A small two-band report used by the report and preview tests: a page
// header with a title and "Page %p of %P", one detail line per row with a
// name and a time field, and a page footer with the date; and the text of a
// PDF file as pdftotext reads it, or its first page as pdftoppm draws it;
// and the texts a report's pages cut, one line each (empty when every text
// is whole).
#include "platform/Fonts.h"
#include "platform/Report.h"
#include "platform/ReportClipCheck.h"

#include <QImage>
#include <QProcess>
#include <QString>

inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000))
        return "pdftotext did not finish";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of a PDF file as pdftoppm draws it, at dpi in grey.
inline QImage pdfFirstPage(const QString& path, int dpi)
{
    const QString prefix = path + QStringLiteral("-page");
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", path, prefix});
    if (!p.waitForFinished(60000))
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

inline std::string cutTexts(const orvane::Report& rpt)
{
    return orvane::describeClippedTexts(orvane::clippedTexts(rpt)).toStdString();
}

inline orvane::Report makeCompetitorReport(int rows)
{
    using namespace orvane;
    Report rpt("rptTest");
    rpt.caption = "Test Report";
    ReportSection& head = rpt.pageHeader();
    head.height = 1000;
    head.addLabel("lblTitle", 0, 0, 6000, 400, "title", reportFont("Arial", 14, true));
    head.addLabel("lblPage", 6000, 0, 3000, 300, "Page %p of %P").alignment = Qt::AlignRight;
    head.addLine("linHead", 0, 900, 9000, 900);
    ReportSection& det = rpt.detail();
    det.height = 400;
    det.addField("txtName", 0, 0, 5000, 300, "Competitor");
    det.addField("txtTime", 5000, 0, 2000, 300, "TakeOff", "hh:mm:ss");
    det.addField("txtPen", 7000, 0, 2000, 300, "PenTot", "0").alignment = Qt::AlignRight;
    ReportSection& foot = rpt.pageFooter();
    foot.height = 400;
    foot.addLabel("lblDate", 0, 0, 4000, 300, "Printed %d");
    rpt.setCaption("Section2", "lblTitle", "Navigation Results");

    ReportData data;
    data.columns = {"Competitor", "TakeOff", "PenTot"};
    for (int i = 0; i < rows; ++i)
        data.rows.append({QStringLiteral("Pilot %1").arg(i + 1),
                          QDateTime(QDate(2026, 5, 1), QTime(9, 0).addSecs(i * 90)),
                          i * 10.4});
    rpt.setData(data);
    rpt.setPrintTime(QDateTime(QDate(2026, 5, 1), QTime(14, 30)));
    return rpt;
}
