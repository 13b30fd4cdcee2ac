#include "platform/ReportClipCheck.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {

namespace {

// How far above the first line of values a column heading ends at most.
constexpr double kHeadingReach = 500;
// How far below the detail's top a field of its first line starts at most.
constexpr int kFirstLineReach = 120;
// Boxes that share more than this width lie over each other.
constexpr double kOverlay = 30;

// A printed text of a page: where it stands (its box cuts what does not fit).
struct PrintedText {
    const PlacedControl* placed = nullptr;
    QRectF shown;
};

// The finding of a text standing too close to another.
TouchingTexts touching(const QString& reportName, const PrintedText& a, const PrintedText& b, int page, double gap,
                       double needed)
{
    TouchingTexts t;
    t.report = reportName;
    t.control = a.placed->control.name;
    t.text = a.placed->text;
    t.other = b.placed->control.name;
    t.otherText = b.placed->text;
    t.page = page;
    t.gap = gap;
    t.neededGap = needed;
    return t;
}

bool isText(const PlacedControl& pc)
{
    const ReportControl& c = pc.control;
    return c.visible && (c.kind == ReportControlKind::Label || c.kind == ReportControlKind::Field)
           && !pc.text.trimmed().isEmpty();
}

QList<PrintedText> printedTexts(const ReportPage& page, double dpi, bool labelsOnly = false)
{
    QList<PrintedText> out;
    for (const PlacedControl& pc : page.items) {
        if (!isText(pc) || (labelsOnly && pc.control.kind != ReportControlKind::Label))
            continue;
        const QRectF shown = reportTextRect(pc.control, pc.rect, pc.text, dpi).intersected(pc.rect);
        if (shown.isEmpty())
            continue;
        out << PrintedText{&pc, shown};
    }
    return out;
}

// The width of a blank in a control's font, in twips.
double blankWidth(const ReportControl& c, double dpi)
{
    ReportControl blank = c;
    blank.alignment = Qt::AlignRight;   // a left-aligned text drops its trailing blanks
    blank.wordWrap = false;
    return reportTextRect(blank, QRectF(0, 0, 1440, 1440), QStringLiteral(" "), dpi).width();
}

// The heights two texts share.
double sharedHeight(const QRectF& a, const QRectF& b)
{
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
}

double sharedWidth(const QRectF& a, const QRectF& b)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left());
}

} // namespace

QList<ClippedText> clippedTexts(const QString& reportName, const ReportLayout& layout, double dpi)
{
    // Rounding of the measures to device pixels is no cut.
    const double slack = 1440.0 / dpi / 2;
    QList<ClippedText> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        for (const PlacedControl& pc : layout.pages[i].items) {
            const ReportControl& c = pc.control;
            if (!c.visible || c.cutsText || pc.text.isEmpty())
                continue;
            if (c.kind != ReportControlKind::Label && c.kind != ReportControlKind::Field)
                continue;
            const QRectF& box = pc.rect;
            const QRectF need = reportTextRect(c, box, pc.text, dpi);
            const bool wide = need.width() > box.width() + slack;
            const bool tall = need.height() > box.height() + slack;
            // What the page shows of it: the box cuts what does not fit.
            const QRectF shown = need.intersected(box);
            const double paperWidth = layout.paperTwips.width();
            const double paperHeight = layout.paperTwips.height();
            const bool off = shown.left() < -slack || shown.right() > paperWidth + slack
                             || shown.top() < -slack || shown.bottom() > paperHeight + slack;
            if (!wide && !tall && !off)
                continue;
            ClippedText cut;
            cut.report = reportName;
            cut.control = c.name;
            cut.text = pc.text;
            cut.page = i;
            cut.neededWidth = need.width();
            cut.givenWidth = pc.rect.width();
            cut.neededHeight = need.height();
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

QList<TouchingTexts> touchingTexts(const QString& reportName, const ReportLayout& layout, double dpi)
{
    const double slack = 1440.0 / dpi / 2;
    QList<TouchingTexts> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        const QList<PrintedText> texts = printedTexts(layout.pages[i], dpi, true);
        for (const PrintedText& a : texts) {
            for (const PrintedText& b : texts) {
                if (&a == &b || a.shown.left() > b.shown.left()
                    || (a.shown.left() == b.shown.left() && &a > &b))
                    continue;
                // One line: the two share more than half the lower text's height.
                if (sharedHeight(a.shown, b.shown) <= std::min(a.shown.height(), b.shown.height()) / 2)
                    continue;
                const double gap = b.shown.left() - a.shown.right();
                const double needed =
                    std::min(blankWidth(a.placed->control, dpi), blankWidth(b.placed->control, dpi));
                if (gap + slack >= needed)
                    continue;
                // Apart from overlapping, only a letter or digit meeting
                // another reads as one word ("PlanningTiming"); a mark such
                // as the "*" after a number stands as it is meant to.
                if (gap + slack >= 0 && !(a.placed->text.trimmed().back().isLetterOrNumber()
                                          && b.placed->text.trimmed().front().isLetterOrNumber()))
                    continue;
                const QString key = a.placed->control.name + '\n' + b.placed->control.name;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                out << touching(reportName, a, b, i, gap, needed);
            }
        }
    }
    return out;
}

QList<TouchingTexts> touchingTexts(const Report& report, double dpi)
{
    return touchingTexts(report.name, report.layout(), dpi);
}

QList<TouchingTexts> valuesTooClose(const QString& reportName, const ReportLayout& layout, double dpi)
{
    const double slack = 1440.0 / dpi / 2;
    QList<TouchingTexts> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        QList<PrintedText> values;
        for (const PrintedText& t : printedTexts(layout.pages[i], dpi))
            if (t.placed->control.kind == ReportControlKind::Field && !t.placed->text.trimmed().isEmpty())
                values << t;
        for (const PrintedText& a : values) {
            // The nearest value to the right on the same line.
            const PrintedText* next = nullptr;
            for (const PrintedText& b : values) {
                if (&a == &b || b.shown.left() < a.shown.left()
                    || sharedHeight(a.shown, b.shown) <= std::min(a.shown.height(), b.shown.height()) / 2)
                    continue;
                if (!next || b.shown.left() < next->shown.left())
                    next = &b;
            }
            if (!next)
                continue;
            const QString left = a.placed->text.trimmed(), right = next->placed->text.trimmed();
            if (!left.back().isLetterOrNumber() || !right.front().isLetterOrNumber())
                continue;
            const double gap = next->shown.left() - a.shown.right();
            const double needed =
                2 * std::min(blankWidth(a.placed->control, dpi), blankWidth(next->placed->control, dpi));
            if (gap + slack >= needed)
                continue;
            const QString key = a.placed->control.name + '\n' + next->placed->control.name;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out << touching(reportName, a, *next, i, gap, needed);
        }
    }
    return out;
}

QList<TouchingTexts> valuesTooClose(const Report& report, double dpi)
{
    return valuesTooClose(report.name, report.layout(), dpi);
}

QString describeTouchingTexts(const QList<TouchingTexts>& touching)
{
    QStringList lines;
    for (const TouchingTexts& t : touching)
        lines << QStringLiteral("%1 %2 \"%3\" and %4 \"%5\" (page %6): %7 twips apart, need %8")
                     .arg(t.report, t.control, t.text, t.other, t.otherText)
                     .arg(t.page + 1)
                     .arg(std::floor(t.gap))
                     .arg(std::ceil(t.neededGap));
    return lines.join('\n');
}

namespace {

// The height of one printed line of a control's font, in twips.
double lineHeight(const ReportControl& c, double dpi)
{
    ReportControl line = c;
    line.wordWrap = false;
    return reportTextRect(line, QRectF(0, 0, 14400, 14400), QStringLiteral("X"), dpi).height();
}

} // namespace

QList<TouchingTexts> wrappedTextsTouchingBelow(const QString& reportName, const ReportLayout& layout, double dpi)
{
    const double slack = 1440.0 / dpi / 2;
    QList<TouchingTexts> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        const QList<PrintedText> texts = printedTexts(layout.pages[i], dpi);
        for (const PrintedText& a : texts) {
            const ReportControl& c = a.placed->control;
            const double line = lineHeight(c, dpi);
            if (!c.wordWrap || a.shown.height() < 1.5 * line || seen.contains(c.name))
                continue;
            // The nearest text below it, under its printed words.
            const PrintedText* below = nullptr;
            for (const PrintedText& b : texts)
                if (&b != &a && sharedWidth(a.shown, b.shown) > 0
                    && b.shown.top() > a.shown.top() + a.shown.height() / 2
                    && (!below || b.shown.top() < below->shown.top()))
                    below = &b;
            if (!below)
                continue;
            const double gap = below->shown.top() - a.shown.bottom();
            const double needed = line / 4;
            if (gap + slack >= needed)
                continue;
            seen.insert(c.name);
            out << touching(reportName, a, *below, i, gap, needed);
        }
    }
    return out;
}

QList<TouchingTexts> wrappedTextsTouchingBelow(const Report& report, double dpi)
{
    return wrappedTextsTouchingBelow(report.name, report.layout(), dpi);
}

QList<UnevenHeadings> headingsInDifferentSizes(const QString& reportName, const ReportLayout& layout)
{
    QList<UnevenHeadings> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        const QList<PlacedControl>& items = layout.pages[i].items;
        // A heading heads a column: a field stands under it, its top at most
        // kHeadingReach below the heading's box. A label cut on purpose (a
        // test's name over a narrow column) prints as it may.
        const auto isHeading = [&](const PlacedControl& l) {
            if (!isText(l) || l.control.kind != ReportControlKind::Label || l.control.cutsText)
                return false;
            for (const PlacedControl& f : items)
                if (f.control.kind == ReportControlKind::Field && f.control.visible && f.rect.top() >= l.rect.bottom()
                    && f.rect.top() <= l.rect.bottom() + kHeadingReach && sharedWidth(f.rect, l.rect) > 0)
                    return true;
            return false;
        };
        for (const PlacedControl& a : items) {
            if (!isHeading(a))
                continue;
            for (const PlacedControl& b : items) {
                if (&a == &b || !isHeading(b)
                    || b.rect.left() < a.rect.left() || (b.rect.left() == a.rect.left() && &b < &a))
                    continue;
                // One row laid out alike: the same top and height, and
                // either both wrapping or neither.
                if (std::abs(a.rect.top() - b.rect.top()) > 1 || std::abs(a.rect.height() - b.rect.height()) > 1)
                    continue;
                if (a.control.wordWrap != b.control.wordWrap)
                    continue;
                const double sa = a.control.font.pointSizeF(), sb = b.control.font.pointSizeF();
                if (std::abs(sa - sb) < 0.01)
                    continue;
                const QString key = a.control.name + '\n' + b.control.name;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                UnevenHeadings u;
                u.report = reportName;
                u.control = a.control.name;
                u.text = a.text;
                u.pointSize = sa;
                u.other = b.control.name;
                u.otherText = b.text;
                u.otherPointSize = sb;
                u.page = i;
                out << u;
            }
        }
    }
    return out;
}

QList<UnevenHeadings> headingsInDifferentSizes(const Report& report)
{
    return headingsInDifferentSizes(report.name, report.layout());
}

QString describeHeadingsInDifferentSizes(const QList<UnevenHeadings>& uneven)
{
    QStringList lines;
    for (const UnevenHeadings& u : uneven)
        lines << QStringLiteral("%1 %2 \"%3\" (%4 pt) and %5 \"%6\" (%7 pt) (page %8): one row in two sizes")
                     .arg(u.report, u.control, u.text)
                     .arg(u.pointSize)
                     .arg(u.other, u.otherText)
                     .arg(u.otherPointSize)
                     .arg(u.page + 1);
    return lines.join('\n');
}

QStringList wordsSplitOnOneLine(const QString& reportName, const ReportLayout& layout, double dpi)
{
    // A letter, the hyphen, a blank and the word's lower-case rest.
    static const QRegularExpression split(QStringLiteral("\\p{L}- \\p{Ll}"));
    QStringList out;
    QSet<QString> seen;
    for (const ReportPage& page : layout.pages)
        for (const PlacedControl& pc : page.items) {
            if (!isText(pc) || !pc.control.wordWrap || seen.contains(pc.control.name)
                || !split.match(pc.text).hasMatch())
                continue;
            const QRectF need = reportTextRect(pc.control, pc.rect, pc.text, dpi);
            if (need.height() >= 1.5 * lineHeight(pc.control, dpi))
                continue;
            seen.insert(pc.control.name);
            out << QStringLiteral("%1 %2 \"%3\": the word split with a hyphen prints on one line")
                       .arg(reportName, pc.control.name, pc.text);
        }
    return out;
}

QList<HeadingOffColumn> headingsOffTheirColumns(const Report& report, const ReportLayout& layout, double dpi)
{
    // The page header's labels and the detail's fields, by name.
    QSet<QString> headings, fields;
    for (const ReportControl& c : report.section(QStringLiteral("Section2")).controls)
        if (c.kind == ReportControlKind::Label)
            headings.insert(c.name.toLower());
    for (const ReportControl& c : report.section(QStringLiteral("Section1")).controls)
        if (c.kind == ReportControlKind::Field)
            fields.insert(c.name.toLower());
    const double slack = 1440.0 / dpi / 2;
    QList<HeadingOffColumn> out;
    QSet<QString> seen;
    for (int i = 0; i < layout.pages.size(); ++i) {
        const QList<PrintedText> texts = printedTexts(layout.pages[i], dpi);
        // Where the page's first line of values starts.
        double firstLineTop = std::numeric_limits<double>::max();
        for (const PlacedControl& pc : layout.pages[i].items)
            if (pc.control.kind == ReportControlKind::Field && fields.contains(pc.control.name.toLower()))
                firstLineTop = std::min(firstLineTop, pc.rect.top());
        for (const PrintedText& f : texts) {
            const PlacedControl& field = *f.placed;
            // The fields of the detail's first line (a second line of a
            // detail stands under no heading of its own).
            if (field.control.kind != ReportControlKind::Field || !fields.contains(field.control.name.toLower())
                || field.control.top > kFirstLineReach || seen.contains(field.control.name))
                continue;
            // Fields laid over each other are alternatives (a line prints
            // one of them): none of them stands under a heading of its own.
            bool overlaid = false;
            for (const PrintedText& o : texts)
                overlaid = overlaid
                           || (&o != &f && o.placed->control.kind == ReportControlKind::Field
                               && fields.contains(o.placed->control.name.toLower())
                               && sharedHeight(o.placed->rect, field.rect) > 0
                               && sharedWidth(o.placed->rect, field.rect) > kOverlay);
            if (overlaid)
                continue;
            // The lowest page-header label over the field's box.
            const PrintedText* heading = nullptr;
            for (const PrintedText& h : texts) {
                const PlacedControl& label = *h.placed;
                if (label.control.kind != ReportControlKind::Label || !headings.contains(label.control.name.toLower())
                    || label.rect.top() >= field.rect.top())
                    continue;
                // Column headings stand right above the values (page
                // numbers, titles and notes higher up head no column).
                if (label.rect.bottom() < firstLineTop - kHeadingReach)
                    continue;
                // A heading of this column: it stands mostly over the field
                // (a title or a group heading over several columns does not).
                const double shared = sharedWidth(label.rect, field.rect);
                if (shared < label.rect.width() / 2 || shared < field.rect.width() / 2)
                    continue;
                if (!heading || label.rect.top() > heading->placed->rect.top())
                    heading = &h;
            }
            if (!heading)
                continue;
            seen.insert(field.control.name);
            // Only a heading that could stand as its values do: its text no
            // wider than the column, and not cut to its box on purpose.
            if (heading->shown.width() > field.rect.width() + slack || heading->placed->control.cutsText)
                continue;
            const Qt::Alignment align = field.control.alignment & Qt::AlignHorizontal_Mask;
            double offset = 0;
            if (align & Qt::AlignRight)
                offset = heading->shown.right() - f.shown.right();
            else if (align & Qt::AlignHCenter)
                offset = heading->shown.center().x() - f.shown.center().x();
            else
                offset = heading->shown.left() - f.shown.left();
            if (std::abs(offset) <= blankWidth(heading->placed->control, dpi) + slack)
                continue;
            HeadingOffColumn o;
            o.report = report.name;
            o.heading = heading->placed->control.name;
            o.headingText = heading->placed->text;
            o.field = field.control.name;
            o.fieldText = field.text;
            o.page = i;
            o.alignment = align;
            o.offset = offset;
            out << o;
        }
    }
    return out;
}

QList<HeadingOffColumn> headingsOffTheirColumns(const Report& report, double dpi)
{
    return headingsOffTheirColumns(report, report.layout(), dpi);
}

QString describeHeadingsOffTheirColumns(const QList<HeadingOffColumn>& off)
{
    QStringList lines;
    for (const HeadingOffColumn& o : off) {
        const char* how = (o.alignment & Qt::AlignRight)     ? "ends"
                          : (o.alignment & Qt::AlignHCenter) ? "is centred"
                                                             : "starts";
        const char* edge = (o.alignment & Qt::AlignRight)     ? "the right-aligned"
                           : (o.alignment & Qt::AlignHCenter) ? "the centred"
                                                              : "the left-aligned";
        lines << QStringLiteral("%1 %2 \"%3\" (page %4) %5 %6 twips %7 %8 values of %9 (\"%10\")")
                     .arg(o.report, o.heading, o.headingText)
                     .arg(o.page + 1)
                     .arg(QLatin1String(how))
                     .arg(std::round(std::abs(o.offset)))
                     .arg(o.offset < 0 ? QStringLiteral("left of") : QStringLiteral("right of"))
                     .arg(QLatin1String(edge), o.field, o.fieldText);
    }
    return lines.join('\n');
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
