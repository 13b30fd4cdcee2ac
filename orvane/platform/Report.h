#pragma once
// The banded-report layer: a report definition (sections with controls in
// twips), the rows it is bound to, and a layout of pages made once and then
// drawn on a preview, a printer or a PDF file. UI-free: the preview window is
// ui/ReportPreview.h, printing to a printer ui/Printing.h.
//
//   Report rpt("rptCompetitors");
//   rpt.caption = "Competitors";
//   auto& head = rpt.pageHeader();                    // "Section2"
//   head.height = 900;
//   head.addLabel("lblTitle", 0, 0, 9000, 400, "", reportFont("Arial", 14, true));
//   head.addLabel("lblPage", 7000, 500, 2000, 250, "Page %p of %P").alignment = Qt::AlignRight;
//   auto& det = rpt.detail();                         // "Section1"
//   det.height = 300;
//   det.addField("txtName", 0, 0, 4000, 250, "Competitor");
//   det.addField("txtTime", 4000, 0, 1500, 250, "TakeOff", "hh:mm:ss");
//   rpt.control("Section2", "lblTitle").caption = "Competitors";   // set by name
//   // A list column in one line: heading "lblName" in the page header at
//   // columnHeadingTop, field "txtName" at the top of the detail.
//   rpt.addColumn("Section2", "Section1", "Name", 600, 2500, "Competitor", "Competitor");
//   rpt.addColumn("Section2", "Section1", "PenTot", 8000, 900, "Total", "PenTot", "0", Qt::AlignRight);
//   rpt.bind(rstResults);                             // a copy of a MemRecordset's rows
//   ReportLayout pages = rpt.layout();                // pages.pageText(0) for tests
//   writeReportPdf(rpt, "/tmp/x.pdf");                // or showReport(rpt) / printReport (ui/)
//
// Sections: "Section4" report header, "Section2" page header, "Section1"
// detail, "Section3" page footer, "Section5" report footer. Label captions
// take the page codes "%p" (page), "%P" (pages), "%d" (short date), "%t" (time).

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace orvane {

class RowSet;

// The rows a report shows: named columns and their values, copied, so an
// earlier preview keeps its own rows.
struct ReportData {
    QStringList columns;
    QList<QVariantList> rows;

    // Column position (names compare without regard to case), or -1.
    int column(const QString& name) const;
    QVariant value(int row, const QString& name) const;
    // Every visible row of a record set in its current order (its current
    // row stays current).
    static ReportData fromRowSet(RowSet& rows);
};

enum class ReportControlKind { Label, Field, Line, Shape, Image };
enum class ReportShape { Rectangle, Ellipse, RoundedRectangle };

struct ReportControl {
    QString name;
    ReportControlKind kind = ReportControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // twips inside the section
    QString caption;    // labels: text with page codes
    QString dataField;  // fields: the bound column
    QString format;     // fields: a display format such as "0" or "HH:mm:ss"
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    // The text is cut to the box on purpose (the clipped-text check passes it over).
    bool cutsText = false;
    // Above 0: a text too wide (or, wrapped, too tall) for the box is printed
    // in a smaller size of its font, down to this size, where it fits. A
    // field prints every line of the report in one size: the one its
    // longest value needs.
    double minPointSize = 0;
    // A wrapped column of the detail line (platform/ReportNames.h): when the
    // report is laid out, the detail line grows to hold the lines its bound
    // text of most lines takes in this size, keeping wrapGap twips below
    // them. 0: the line keeps its height.
    double wrapRowPointSize = 0;
    int wrapGap = 0;
    bool visible = true;
    QColor foreColor = Qt::black;   // text, line and border colour
    QColor backColor;               // invalid: transparent
    QColor fillColor = Qt::white;   // shapes
    bool filled = false;            // shapes: filled with fillColor
    ReportShape shape = ReportShape::Rectangle;
    int borderWidth = 1;            // lines and shapes, in points (1: thin)
    QImage picture;                 // images
    // An image drawn as a vector picture recorded in twips (vectorSize),
    // scaled into the control's place with its proportions kept.
    QPicture vector;
    QSizeF vectorSize;
};

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

struct ReportSection {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;  // twips
    bool visible = true;
    QList<ReportControl> controls;

    // The control of that name (without regard to case); throws Error 9 when none.
    ReportControl& control(const QString& name);
    const ReportControl& control(const QString& name) const;
    bool hasControl(const QString& name) const;

    ReportControl& addLabel(const QString& name, int left, int top, int width, int height,
                            const QString& caption, const QFont& font = QFont());
    ReportControl& addField(const QString& name, int left, int top, int width, int height,
                            const QString& dataField, const QString& format = QString(),
                            const QFont& font = QFont());
    ReportControl& addLine(const QString& name, int x1, int y1, int x2, int y2);
    ReportControl& addShape(const QString& name, int left, int top, int width, int height,
                            const QColor& fill = QColor());
    ReportControl& addImage(const QString& name, int left, int top, int width, int height,
                            const QImage& picture = QImage());
    ReportControl& add(ReportControl c);
};

// One laid-out control: its text (page codes and fields resolved) and its
// place on the page in twips from the paper's top-left corner.
struct PlacedControl {
    ReportControl control;
    QRectF rect;
    QString text;
};

struct ReportPage {
    QList<PlacedControl> items;
    // The texts of the visible labels and fields, top to bottom, left to
    // right, one per line.
    QString text() const;
};

struct ReportLayout {
    QSizeF paperTwips;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    QString pageText(int page) const { return pages.value(page).text(); }
    QString text() const;
};

class Report {
public:
    explicit Report(const QString& name = QString());

    QString name;
    QString caption;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    int reportWidth = 9360;   // twips of content
    int leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    int previewWidth = 12990; // twips of the preview window
    // Run when its preview is activated, and when it is closed.
    std::function<void()> onActivate;
    std::function<void()> onTerminate;

    ReportSection& section(const QString& name);
    const ReportSection& section(const QString& name) const;
    ReportSection& reportHeader() { return section(QStringLiteral("Section4")); }
    ReportSection& pageHeader() { return section(QStringLiteral("Section2")); }
    ReportSection& detail() { return section(QStringLiteral("Section1")); }
    ReportSection& pageFooter() { return section(QStringLiteral("Section3")); }
    ReportSection& reportFooter() { return section(QStringLiteral("Section5")); }
    QList<ReportSection>& sections() { return m_sections; }

    // A control by section and name (throws Error 9 when there is none).
    ReportControl& control(const QString& section, const QString& name);
    // Sets a label's caption by section and control name.
    void setCaption(const QString& section, const QString& name, const QString& caption);

    // Where addColumn puts the column headings (twips from the header
    // section's top), the height of headings and fields, and their fonts
    // (Arial 8, the headings bold).
    int columnHeadingTop = 720;
    int columnHeight = 240;
    QFont columnHeadingFont;
    QFont columnFont;
    // One column of a list report: the heading label "lbl" + name with the
    // caption in the header section at columnHeadingTop, and the field
    // "txt" + name bound to field in the detail section at its top, both at
    // left and width twips with the alignment (a heading too wide for the
    // column wraps within columnHeight). Returns the field.
    ReportControl& addColumn(const QString& header, const QString& detail, const QString& name, int left,
                             int width, const QString& caption, const QString& field,
                             const QString& format = QString(), Qt::Alignment align = Qt::AlignLeft);

    // Rows kept on one page: a row whose value in this field is empty (a
    // team's separator row, where the field is the member's name) begins a
    // group that runs to the next such row. A group that does not fit below
    // the rows already on a page begins the next page, unless it is taller
    // than a page. Empty: rows break anywhere.
    QString groupStartsWhereEmpty;

    void setData(ReportData data) { m_data = std::move(data); }
    // Binds a copy of a record set's rows (a MemRecordset, usually).
    void bind(RowSet& rows) { setData(ReportData::fromRowSet(rows)); }
    const ReportData& data() const { return m_data; }

    // The time "%d" and "%t" print (now, unless a test fixes it).
    void setPrintTime(const QDateTime& t) { m_printTime = t; }

    // Lays the pages out.
    ReportLayout layout() const;

private:
    QList<ReportSection> m_sections;
    ReportData m_data;
    QDateTime m_printTime;
};

// The resolution reports print at (the PDF writer's, a high-resolution printer's).
constexpr double kReportPrintDpi = 1200;

// Where a text stands drawn in a control's box as the page draws it (one
// line, or wrapped when the control wraps), in twips; wider or taller than
// the box where the box cuts it. Measured with the control's font at dpi;
// blanks after a left-aligned text take no room (they show nothing).
QRectF reportTextRect(const ReportControl& control, const QRectF& boxTwips, const QString& text,
                      double dpi = kReportPrintDpi);

// The height of n lines of a control's font in a size (points), in twips;
// and the lines a text takes wrapped in a box as wide as the control in that
// size. Lines are counted against n lines' own height: the leading between
// lines makes three lines more than three times one.
double reportLinesHeight(const ReportControl& control, double pointSize, int lines);
int reportLinesTaken(const ReportControl& control, double pointSize, const QString& text);

// The text a field shows for a value in a display format.
QString formatReportValue(const QVariant& value, const QString& format);

// Draws one page on a painter whose device has dpi dots per inch, with the
// paper's top-left corner at the painter's origin.
void renderReportPage(QPainter& painter, const ReportPage& page, double dpi);
// Draws every page on a paged device (printer or PDF writer), one per sheet.
bool renderReport(const ReportLayout& layout, QPagedPaintDevice& device, double dpi);
// Writes the report as a PDF file; false when the file cannot be written.
bool writeReportPdf(const Report& report, const QString& path);

} // namespace orvane
