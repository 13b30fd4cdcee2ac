#include "platform/ReportClipCheck.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSet>

#include <cmath>

namespace orvane {

namespace {

// The flags the page draws a label or field with (renderReportPage).
int drawFlags(const ReportControl& c)
{
    int flags = int(c.alignment) | (c.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (!(c.alignment & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;
    return flags;
}

// A paint device of the printing resolution, for the fonts' measures there.
QImage measuringDevice(double dpi)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

} // namespace

QList<ClippedText> clippedTexts(const QString& reportName, const ReportLayout& layout, double dpi)
{
    QImage device = measuringDevice(dpi);
    const double k = dpi / 1440.0;  // device pixels per twip
    // Rounding of the measures to device pixels is no cut.
    const double slack = 0.5;
    QList<ClippedText> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        for (const PlacedControl& pc : layout.pages[i].items) {
            const ReportControl& c = pc.control;
            if (!c.visible || c.cutsText || pc.text.isEmpty())
                continue;
            if (c.kind != ReportControlKind::Label && c.kind != ReportControlKind::Field)
                continue;
            const QRectF box(pc.rect.x() * k, pc.rect.y() * k, pc.rect.width() * k, pc.rect.height() * k);
            const QFontMetricsF fm(c.font, &device);
            const QRectF need = fm.boundingRect(box, drawFlags(c), pc.text);
            const bool wide = need.width() > box.width() + slack;
            const bool tall = need.height() > box.height() + slack;
            // What the page shows of it: the box cuts what does not fit.
            const QRectF shown = need.intersected(box);
            const double paperWidth = layout.paperTwips.width() * k;
            const double paperHeight = layout.paperTwips.height() * k;
            const bool off = shown.left() < -slack || shown.right() > paperWidth + slack
                             || shown.top() < -slack || shown.bottom() > paperHeight + slack;
            if (!wide && !tall && !off)
                continue;
            ClippedText cut;
            cut.report = reportName;
            cut.control = c.name;
            cut.text = pc.text;
            cut.page = i;
            cut.neededWidth = need.width() / k;
            cut.givenWidth = pc.rect.width();
            cut.neededHeight = need.height() / k;
            cut.givenHeight = pc.rect.height();
            cut.offPaper = off;
            // A detail line or a page header repeats its controls: each
            // control once, with the first text it cuts.
            if (!seen.contains(c.name)) {
                seen.insert(c.name);
                out << cut;
            }
        }
    }
    return out;
}

QList<ClippedText> clippedTexts(const Report& report, double dpi)
{
    return clippedTexts(report.name, report.layout(), dpi);
}

QString describeClippedTexts(const QList<ClippedText>& cut)
{
    QStringList lines;
    for (const ClippedText& c : cut) {
        QString line = QStringLiteral("%1 %2 \"%3\" (page %4): needs %5 twips wide, has %6")
                           .arg(c.report, c.control, c.text)
                           .arg(c.page + 1)
                           .arg(std::ceil(c.neededWidth))
                           .arg(c.givenWidth);
        if (c.neededHeight > c.givenHeight)
            line += QStringLiteral("; needs %1 twips high, has %2").arg(std::ceil(c.neededHeight)).arg(c.givenHeight);
        if (c.offPaper)
            line += QStringLiteral("; runs off the paper");
        lines << line;
    }
    return lines.join('\n');
}

} // namespace orvane
