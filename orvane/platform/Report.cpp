/*
 * Turns a report definition and its copied rows into pages of placed controls, then draws those
 * pages with a painter. Controls gather in five named sections; layout() runs a Paginator, which
 * stacks the sections in twips and copies each control with its text. After that it fills in the
 * page codes and settles the shrunken font sizes, which need the finished pages. Drawing reads
 * only the layout, so where pages break does not depend on the output device.
 */
#include "platform/Report.h"
#include "common/DateText.h"

#include "common/Error.h"
#include "common/Locale.h"
#include "common/OleDate.h"
#include "common/VbFormat.h"
#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

QFont defaultFont() { return reportFont(QStringLiteral("Arial"), 8); }

// Gives the first match, or null. The return type follows the list, so a const list yields a const
// pointer and both control() overloads can share this.
template <class List>
auto findNamed(List& list, const QString& name) -> decltype(&list[0])
{
    for (auto& item : list)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

// The item of that name; Error 9 when there is none.
template <class List>
auto& requireNamed(List& list, const QString& name)
{
    if (auto* item = findNamed(list, name))
        return *item;
    throw Error(err::SubscriptOutOfRange);
}

// A date or time pattern (letters of dates and times, no digit placeholders).
bool isDatePattern(const QString& f)
{
    // A digit placeholder settles it as a number format, whatever letters stand beside it: "0.0 m"
    // is a number, "hh:mm" a time.
    if (f.contains('0') || f.contains('#'))
        return false;
    for (QChar c : f) {
        const QChar l = c.toLower();
        if (l == 'h' || l == 'n' || l == 's' || l == 'd' || l == 'y' || l == 'm')
            return true;
    }
    return false;
}

// The flags a label or field is drawn with.
int textFlags(const ReportControl& c)
{
    // Measuring and drawing both take their flags here; if one differed, text judged to fit could
    // wrap or be cut on the page.
    int flags = int(c.alignment) | (c.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (!(c.alignment & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;
    return flags;
}

// A paint device of a resolution, for the fonts' measures there.
const QImage& measuringDevice(double dpi)
{
    // One image per thread, rebuilt when another resolution is asked for, so the reference serves
    // one resolution at a time. 1200 dpi gives 47244 dots per metre.
    thread_local QImage device;
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    if (device.isNull() || device.dotsPerMeterX() != dotsPerMeter) {
        device = QImage(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
    }
    return device;
}

// Makes a control that may shrink its font to fit take the largest size,
// in quarter points down to its smallest, at which its text fits its box.
void shrinkToFit(PlacedControl& p)
{
    const ReportControl& c = p.control;
    if (c.minPointSize <= 0 || p.text.isEmpty()
        || (c.kind != ReportControlKind::Label && c.kind != ReportControlKind::Field))
        return;
    // Half a printed dot, 1440 / 1200 / 2 = 0.6 twips, so that rounding in the measurement does
    // not cost a size.
    const double slack = 1440.0 / kReportPrintDpi / 2;
    auto fits = [&] {
        const QRectF need = reportTextRect(p.control, p.rect, p.text);
        return need.width() <= p.rect.width() + slack && need.height() <= p.rect.height() + slack;
    };
    // fits() measures with the size just set. From 8 points with a smallest of 7 it tries 8, 7.75,
    // 7.5, 7.25 and 7, and a text still too wide stays at 7. The 1e-9 keeps a rounding error from
    // skipping the last step.
    while (!fits() && p.control.font.pointSizeF() - 0.25 >= c.minPointSize - 1e-9)
        p.control.font.setPointSizeF(p.control.font.pointSizeF() - 0.25);
}

} // namespace

QRectF reportTextRect(const ReportControl& c, const QRectF& box, const QString& text, double dpi)
{
    const double k = dpi / 1440.0;  // device pixels per twip
    const QFontMetricsF fm(c.font, &measuringDevice(dpi));
    // Blanks after a left-aligned text show nothing, wherever they end.
    QString shown = text;
    if (!(c.alignment & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))) {
        while (!shown.isEmpty() && shown.back() == QLatin1Char(' '))
            shown.chop(1);
    }
    const QRectF r = fm.boundingRect(QRectF(box.x() * k, box.y() * k, box.width() * k, box.height() * k),
                                     textFlags(c), shown);
    return QRectF(r.x() / k, r.y() / k, r.width() / k, r.height() / k);
}

double reportLinesHeight(const ReportControl& c, double pointSize, int lines)
{
    ReportControl line = c;
    line.wordWrap = true;
    line.font.setPointSizeF(pointSize);
    // n lines of text: "X X … X" wrapped in a box one twip wide.
    QStringList xs;
    // A count of 0 still gives the height of one line. Wrapping breaks at the blanks, so each X
    // gets its own line.
    for (int i = 0; i < std::max(1, lines); ++i)
        xs << QStringLiteral("X");
    return reportTextRect(line, QRectF(0, 0, 1, 14400), xs.join(QLatin1Char(' '))).height();
}

int reportLinesTaken(const ReportControl& c, double pointSize, const QString& text)
{
    ReportControl line = c;
    line.wordWrap = true;
    line.font.setPointSizeF(pointSize);
    const double need = reportTextRect(line, QRectF(0, 0, c.width, 14400), text).height();
    int taken = 1;
    // Half a twip allows for rounding, and the count stops at 20 however long the text is. If one
    // line is 180 twips and two are 360, a text 360 high takes two.
    while (taken < 20 && reportLinesHeight(c, pointSize, taken) + 0.5 < need)
        ++taken;
    return taken;
}

// ---- ReportData

int ReportData::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column, a row outside the data or a row with too few values gives an invalid
// QVariant, which prints as nothing. A report without rows relies on this for its header and
// footer fields.
QVariant ReportData::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size())
        return QVariant();
    return rows[row].value(c);
}

// ---- ReportSection

ReportControl& ReportSection::control(const QString& n) { return requireNamed(controls, n); }

const ReportControl& ReportSection::control(const QString& n) const { return requireNamed(controls, n); }

bool ReportSection::hasControl(const QString& n) const
{
    return findNamed(controls, n) != nullptr;
}

ReportControl& ReportSection::add(ReportControl c)
{
    if (c.font == QFont())
        c.font = defaultFont();
    controls.append(std::move(c));
    // The reference points into the list: the next control added to this section may move it, so
    // finish with it first.
    return controls.last();
}

namespace {

ReportControl placed(const QString& name, ReportControlKind kind, int left, int top, int width, int height)
{
    ReportControl c;
    c.name = name;
    c.kind = kind;
    c.left = left, c.top = top, c.width = width, c.height = height;
    return c;
}

} // namespace

ReportControl& ReportSection::addLabel(const QString& n, int left, int top, int width, int height,
                                       const QString& caption, const QFont& font)
{
    ReportControl c = placed(n, ReportControlKind::Label, left, top, width, height);
    c.caption = caption;
    c.font = font;
    return add(std::move(c));
}

ReportControl& ReportSection::addField(const QString& n, int left, int top, int width, int height,
                                       const QString& dataField, const QString& format, const QFont& font)
{
    ReportControl c = placed(n, ReportControlKind::Field, left, top, width, height);
    c.dataField = dataField;
    c.format = format;
    c.font = font;
    return add(std::move(c));
}

ReportControl& ReportSection::addLine(const QString& n, int x1, int y1, int x2, int y2)
{
    // Width and height are differences and may be negative: a line from (0, 100) to (5000, 0) has
    // height -100, and drawing from corner to corner still runs it upward.
    return add(placed(n, ReportControlKind::Line, x1, y1, x2 - x1, y2 - y1));
}

ReportControl& ReportSection::addShape(const QString& n, int left, int top, int width, int height,
                                       const QColor& fill)
{
    ReportControl c = placed(n, ReportControlKind::Shape, left, top, width, height);
    c.filled = fill.isValid();
    if (fill.isValid())
        c.fillColor = fill;
    return add(std::move(c));
}

ReportControl& ReportSection::addImage(const QString& n, int left, int top, int width, int height,
                                       const QImage& picture)
{
    ReportControl c = placed(n, ReportControlKind::Image, left, top, width, height);
    c.picture = picture;
    return add(std::move(c));
}

// ---- pages

QString ReportPage::text() const
{
    QList<const PlacedControl*> shown;
    for (const PlacedControl& p : items)
        if (p.control.visible && !p.text.isEmpty())
            shown << &p;
    // Tops are compared exactly, so a control one twip higher comes first even when it stands
    // further right. Controls at the same spot keep the order they were placed in.
    std::stable_sort(shown.begin(), shown.end(), [](const PlacedControl* a, const PlacedControl* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    for (const PlacedControl* p : shown)
        lines << p->text;
    return lines.join('\n');
}

QString ReportLayout::text() const
{
    QStringList all;
    for (const ReportPage& p : pages)
        all << p.text();
    return all.join(QStringLiteral("\n\f\n"));
}

// ---- Report

Report::Report(const QString& reportName)
    : name(reportName), columnHeadingFont(reportFont(QStringLiteral("Arial"), 8, true)),
      columnFont(reportFont(QStringLiteral("Arial"), 8))
{
    installFontSubstitutions();
    // layout() asks for these sections by name, so each must exist. They start with height 0, and
    // place() passes over a section until the report gives it a height.
    const std::pair<const char*, SectionKind> kinds[] = {
        {"Section4", SectionKind::ReportHeader}, {"Section2", SectionKind::PageHeader},
        {"Section1", SectionKind::Detail},       {"Section3", SectionKind::PageFooter},
        {"Section5", SectionKind::ReportFooter},
    };
    for (const auto& [n, k] : kinds) {
        ReportSection s;
        s.name = QLatin1String(n);
        s.kind = k;
        m_sections << s;
    }
}

ReportSection& Report::section(const QString& n) { return requireNamed(m_sections, n); }

const ReportSection& Report::section(const QString& n) const { return requireNamed(m_sections, n); }

ReportControl& Report::control(const QString& sectionName, const QString& controlName)
{
    return section(sectionName).control(controlName);
}

void Report::setCaption(const QString& sectionName, const QString& controlName, const QString& text)
{
    control(sectionName, controlName).caption = text;
}

ReportControl& Report::addColumn(const QString& header, const QString& detail, const QString& name, int left,
                                 int width, const QString& caption, const QString& field, const QString& format,
                                 Qt::Alignment align)
{
    // A heading wider than its column wraps within the heading's height.
    ReportControl& h = section(header).addLabel(QStringLiteral("lbl") + name, left, columnHeadingTop, width,
                                                columnHeight, caption, columnHeadingFont);
    h.alignment = align;
    h.wordWrap = true;
    ReportControl& f = section(detail).addField(QStringLiteral("txt") + name, left, 0, width, columnHeight, field,
                                                format, columnFont);
    f.alignment = align;
    return f;
}

QString formatReportValue(const QVariant& v, const QString& format)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        // A time of exactly midnight is left out, so a plain date does not print with 00:00 behind
        // it.
        if (format.isEmpty())
            return v.toDateTime().time() == QTime(0, 0) ? shownDate(v.toDate()) : shownDateTime(v.toDateTime());
        return vbFormat(v.toDateTime(), format);
    case QMetaType::QDate:
        return format.isEmpty() ? shownDate(v.toDate()) : vbFormat(v.toDate(), format);
    case QMetaType::QTime:
        return vbFormat(v.toTime(), format.isEmpty() ? QStringLiteral("hh:mm:ss") : format);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar:
        // A number under a date pattern is read as an OLE date, whose fraction is the part of the
        // day: 0.5 in "hh:mm:ss" prints 12:00:00.
        if (!format.isEmpty() && isDatePattern(format))
            return vbFormatOleDate(v.toDouble(), format);
        return vbFormat(v.toDouble(), format);
    default:
        return v.toString();
    }
}

namespace {

// Lays out sections page by page; "%P" is filled in once every page is known.
class Paginator {
public:
    Paginator(const Report& r, ReportLayout& out) : m_r(r), m_out(out)
    {
        const QSizeF mm = r.pageSize.size(QPageSize::Millimeter);
        QSizeF tw(mm.width() / 25.4 * 1440.0, mm.height() / 25.4 * 1440.0);
        if (r.orientation == QPageLayout::Landscape)
            tw.transpose();
        out.paperTwips = tw;
        out.orientation = r.orientation;
        out.pageSize = r.pageSize;
        const ReportSection& foot = r.section(QStringLiteral("Section3"));
        // The body ends here on every page. A4 upright is about 16838 twips high; less a bottom
        // margin of 1440 and a footer of 500 that leaves 14898. A hidden footer gives its height
        // to the rows.
        m_footerTop = tw.height() - r.bottomMargin - (foot.visible ? foot.height : 0);
        m_detail = grownDetail();
    }

    void run()
    {
        const ReportData& d = m_r.data();
        newPage();
        // The report header comes once, above the first page header. Headers are placed with
        // mayBreak false, so placing one cannot start another page and call for a header again.
        place(m_r.section(QStringLiteral("Section4")), 0, false);
        pageHeader();
        const ReportSection& det = m_detail;
        for (int row = 0; row < d.rows.size(); ++row) {
            // Set before the row is placed: a page break inside the next two calls draws its page
            // header and footer from m_row.
            m_row = row;
            keepGroupTogether(det, row);
            place(det, row, true);
        }
        // The report footer reads the last row. Without rows this is row 0, for which value()
        // gives an empty result.
        m_row = std::max(0, int(d.rows.size()) - 1);
        place(m_r.section(QStringLiteral("Section5")), m_row, true);
        endPage();
    }

private:
    // The detail line, grown where a wrapped column's bound text of most
    // lines needs more than it holds (a name in capitals, "WWW MMM"): every
    // row the same height, the column's box growing with it.
    ReportSection grownDetail() const
    {
        // A copy, so the report's own definition keeps its height and can be laid out again.
        ReportSection det = m_r.section(QStringLiteral("Section1"));
        const ReportData& d = m_r.data();
        for (ReportControl& c : det.controls) {
            if (c.kind != ReportControlKind::Field || !c.visible || !c.wordWrap || c.wrapRowPointSize <= 0)
                continue;
            int lines = 0;
            for (int row = 0; row < d.rows.size(); ++row) {
                const QString text = formatReportValue(d.value(row, c.dataField), c.format);
                if (!text.isEmpty())
                    lines = std::max(lines, reportLinesTaken(c, c.wrapRowPointSize, text));
            }
            if (lines == 0)
                continue;
            const int need = c.top + int(std::ceil(reportLinesHeight(c, c.wrapRowPointSize, lines))) + c.wrapGap + 1;
            if (need > det.height) {
                c.height += need - det.height;
                det.height = need;
            }
        }
        return det;
    }

    void newPage()
    {
        m_out.pages.append(ReportPage());
        m_y = m_r.topMargin;
    }
    void pageHeader() { place(m_r.section(QStringLiteral("Section2")), m_row, false); }
    void endPage()
    {
        // The footer stands at m_footerTop however far down the rows reach.
        const ReportSection& foot = m_r.section(QStringLiteral("Section3"));
        if (foot.visible)
            emitSection(foot, m_footerTop, m_row);
    }

    // Places a section at the current height, on a new page when it does not fit.
    void place(const ReportSection& s, int row, bool mayBreak)
    {
        if (!s.visible || s.height <= 0)
            return;
        // True while only headers stand on the page. A section taller than the body is then placed
        // anyway, as a break would leave a page of headers alone. Otherwise 300 twips at 14700
        // with the footer at 14898 go to a new page.
        const bool pageEmpty = m_y <= m_pageBodyTop();
        if (mayBreak && m_y + s.height > m_footerTop && !pageEmpty) {
            endPage();
            newPage();
            pageHeader();
        }
        emitSection(s, m_y, row);
        m_y += s.height;
    }
    double m_pageBodyTop() const { return m_bodyTop.value(int(m_out.pages.size()) - 1, m_r.topMargin); }

    bool startsGroup(int row) const
    {
        const QVariant v = m_r.data().value(row, m_r.groupStartsWhereEmpty);
        // An unknown field name reads as null, so every row is then a group of one and breaks like
        // a plain row.
        return v.isNull() || v.toString().isEmpty();
    }
    // At the first row of a group: a new page when the group does not fit
    // below what the page holds but fits on a page of its own.
    void keepGroupTogether(const ReportSection& det, int row)
    {
        if (m_r.groupStartsWhereEmpty.isEmpty() || !det.visible || det.height <= 0 || !startsGroup(row))
            return;
        const int count = int(m_r.data().rows.size());
        int end = row + 1;
        while (end < count && !startsGroup(end))
            ++end;
        const double height = double(end - row) * det.height;
        const bool pageEmpty = m_y <= m_pageBodyTop();
        // Three rows of 240 need 720: at 14400 with the footer at 14898 they move to a new page
        // together. A group taller than the body starts where it is, and place() breaks it between
        // rows.
        if (!pageEmpty && m_y + height > m_footerTop && m_pageBodyTop() + height <= m_footerTop) {
            endPage();
            newPage();
            pageHeader();
        }
    }

    void emitSection(const ReportSection& s, double top, int row)
    {
        ReportPage& page = m_out.pages.last();
        for (const ReportControl& c : s.controls) {
            PlacedControl p;
            // Each placed control is a copy, so shrinking its font later leaves the definition as
            // it was. Hidden controls are copied too and passed over when drawn.
            p.control = c;
            p.rect = QRectF(m_r.leftMargin + c.left, top + c.top, c.width, c.height);
            if (c.kind == ReportControlKind::Label)
                p.text = c.caption;
            else if (c.kind == ReportControlKind::Field)
                p.text = formatReportValue(m_r.data().value(row, c.dataField), c.format);
            page.items.append(p);
        }
        if (s.kind == SectionKind::PageHeader || s.kind == SectionKind::ReportHeader) {
            while (m_bodyTop.size() < m_out.pages.size())
                m_bodyTop.append(m_r.topMargin);
            // On the first page the page header follows the report header and overwrites its
            // entry, so the body begins below both.
            m_bodyTop[m_out.pages.size() - 1] = top + s.height;
        }
    }

    const Report& m_r;
    ReportLayout& m_out;
    ReportSection m_detail;
    double m_y = 0;
    double m_footerTop = 0;
    int m_row = 0;
    QList<double> m_bodyTop;
};

} // namespace

ReportLayout Report::layout() const
{
    ReportLayout out;
    Paginator(*this, out).run();
    const QDateTime when = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    const QString date = shownDate(when.date());
    const QString time = shownTimeWithoutSeconds(when.time());
    const QString total = QString::number(out.pages.size());
    for (int i = 0; i < out.pages.size(); ++i) {
        for (PlacedControl& p : out.pages[i].items) {
            if (p.control.kind != ReportControlKind::Label || !p.text.contains('%'))
                continue;
            QString t;
            for (int k = 0; k < p.text.size(); ++k) {
                const QChar c = p.text[k];
                const QChar n = k + 1 < p.text.size() ? p.text[k + 1] : QChar();
                // The codes are told apart by case: on page 2 of 5 "Page %p of %P" becomes "Page 2
                // of 5". A % before any other character stays, as in "100%".
                if (c == '%' && (n == 'p' || n == 'P' || n == 'd' || n == 't')) {
                    t += n == 'p' ? QString::number(i + 1) : n == 'P' ? total : n == 'd' ? date : time;
                    ++k;
                } else {
                    t += c;
                }
            }
            p.text = t;
        }
        // The shrinking waits for the page codes, since it must measure the text that will be
        // printed.
        for (PlacedControl& p : out.pages[i].items)
            shrinkToFit(p);
    }
    // A field of the detail lines is a column: it prints every line in the
    // size its longest value needs, never a long name smaller than the
    // short ones beside it.
    QHash<QString, double> columnSize;
    // Collects the smallest size under each field name over all pages: values that needed 8, 6.5
    // and 7.25 points give 6.5. Empty texts were not measured and have no say.
    for (const ReportPage& page : out.pages)
        for (const PlacedControl& p : page.items)
            if (p.control.kind == ReportControlKind::Field && p.control.minPointSize > 0 && !p.text.isEmpty()) {
                const auto it = columnSize.constFind(p.control.name);
                const double size = p.control.font.pointSizeF();
                if (it == columnSize.constEnd() || size < *it)
                    columnSize.insert(p.control.name, size);
            }
    // A second pass, because the longest value may stand on the last page. The name alone decides,
    // so a field of that name in another section takes the size too.
    for (ReportPage& page : out.pages)
        for (PlacedControl& p : page.items)
            if (p.control.kind == ReportControlKind::Field && columnSize.contains(p.control.name))
                p.control.font.setPointSizeF(columnSize.value(p.control.name));
    return out;
}

// ---- drawing

void renderReportPage(QPainter& p, const ReportPage& page, double dpi)
{
    const double k = dpi / 1440.0;  // device pixels per twip
    auto px = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    auto penOf = [&](const ReportControl& c) {
        QPen pen(c.foreColor);
        // Width 1 is drawn as half a point but at least one pixel: 8.3 pixels at 1200 dpi, 1 at
        // 96. Other widths above that count in points, so 3 gives 50 pixels at 1200 dpi.
        pen.setWidthF(c.borderWidth <= 1 ? std::max(1.0, dpi / 144.0) : c.borderWidth * dpi / 72.0);
        return pen;
    };
    for (const PlacedControl& pc : page.items) {
        const ReportControl& c = pc.control;
        if (!c.visible)
            continue;
        const QRectF r = px(pc.rect);
        switch (c.kind) {
        case ReportControlKind::Label:
        case ReportControlKind::Field: {
            if (c.backColor.isValid())
                p.fillRect(r, c.backColor);
            p.setFont(c.font);
            p.setPen(c.foreColor);
            p.drawText(r, textFlags(c), pc.text);
            break;
        }
        case ReportControlKind::Line:
            p.setPen(penOf(c));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportControlKind::Shape:
            p.setPen(penOf(c));
            p.setBrush(c.filled ? QBrush(c.fillColor) : QBrush(Qt::NoBrush));
            if (c.shape == ReportShape::Ellipse)
                p.drawEllipse(r);
            else if (c.shape == ReportShape::RoundedRectangle)
                p.drawRoundedRect(r, r.width() / 10, r.height() / 10);
            else
                p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            break;
        case ReportControlKind::Image:
            if (!c.vector.isNull() && c.vectorSize.width() > 0 && c.vectorSize.height() > 0) {
                // A picture replays scaled by the device's resolution over
                // its own; the page's resolution over the device's divides
                // that out, and the place's size over the recorded one fits it.
                const double fit = std::min(pc.rect.width() / c.vectorSize.width(),
                                            pc.rect.height() / c.vectorSize.height());
                const double devX = p.device() ? p.device()->logicalDpiX() : dpi;
                const double devY = p.device() ? p.device()->logicalDpiY() : dpi;
                // Clip, shift and scale are for this picture alone; without the restore() below
                // they would carry over to every later control.
                p.save();
                p.setClipRect(QRectF(r.topLeft(), c.vectorSize * (k * fit)));
                p.translate(r.topLeft());
                p.scale(fit * dpi / devX, fit * dpi / devY);
                p.drawPicture(0, 0, c.vector);
                p.restore();
            } else if (!c.picture.isNull()) {
                p.drawImage(r, c.picture);
            }
            break;
        }
    }
}

bool renderReport(const ReportLayout& layout, QPagedPaintDevice& device, double dpi)
{
    // Set before the painter begins, so that it holds for the first page too. The margins are 0
    // because placed rectangles count from the paper's corner and already contain the report's
    // margins.
    device.setPageLayout(QPageLayout(layout.pageSize, layout.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int i = 0; i < layout.pages.size(); ++i) {
        // begin() has already opened the first sheet.
        if (i > 0)
            device.newPage();
        renderReportPage(p, layout.pages[i], dpi);
    }
    return p.end();
}

bool writeReportPdf(const Report& report, const QString& path)
{
    QPdfWriter pdf(path);
    // Equal to kReportPrintDpi, at which the texts were measured and shrunk; at another resolution
    // their widths could round differently and no longer fit.
    pdf.setResolution(1200);
    pdf.setTitle(report.caption);
    pdf.setCreator(QStringLiteral("Orvane"));
    return renderReport(report.layout(), pdf, pdf.resolution());
}

} // namespace orvane
