/*
 * Builds the two printable listings and gathers the values they show. The data comes first:
 * competitionSheet copies a competition row into a plain struct, and penaltyValuesOf fills an
 * array from the database or from the defaults. The report functions take those plain values, turn
 * them into a flat list of listing lines and hand it to listingReport. That function places the
 * controls and stores the lines as the report's rows, so a change to its layout shows in both
 * printouts.
 */
#include "shell/ShellReports.h"

#include "database/Penalty.h"
#include "database/Recordset.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "shell/PenaltyLabels.h"
#include "shell/TrophyTable.h"

#include <algorithm>

namespace orvane {

namespace {

// One line of a listing: a group heading alone, or a caption and its value.
struct ListingLine {
    QString group;
    QString caption;
    QString value;
};

// The layout both printouts share: the title and a subtitle with the page
// number in the page header, one detail line per listing line (a heading in
// bold across the page, or the caption with its value), and the program's
// footer with the print date and time.
Report listingReport(const QString& name, const QString& title, const QString& subtitle,
                     const QList<ListingLine>& lines, Qt::Alignment valueAlignment, int valueWidth)
{
    Report rpt(name);
    rpt.caption = title;
    // Comes before the width is read, so that the positions below are computed from the width in
    // force after the layout is applied.
    applyPrintWindowLayout(rpt);
    const int width = rpt.reportWidth;
    const QFont big = reportFont(QStringLiteral("Arial"), 14, true);
    const QFont bold = reportFont(QStringLiteral("Arial"), 10, true);
    const QFont plain = reportFont(QStringLiteral("Arial"), 10, false);
    const QFont small = reportFont(QStringLiteral("Arial"), 8, false);

    ReportSection& head = rpt.pageHeader();
    head.height = 1100;
    // The title ends at width - 2000, exactly where the page label starts, so the two share the
    // top line without overlapping.
    head.addLabel(QStringLiteral("lblTitle"), 0, 0, width - 2000, 400, title, big);
    head.addLabel(QStringLiteral("lblPage"), width - 2000, 0, 2000, 250, QStringLiteral("Page %p of %P"), small)
        .alignment = Qt::AlignRight;
    head.addLabel(QStringLiteral("lblSubtitle"), 0, 450, width, 300, subtitle, bold);
    head.addLine(QStringLiteral("linHead"), 0, 1000, width, 1000);

    ReportSection& detail = rpt.detail();
    detail.height = 300;
    // A value longer than its column (a master file's path) prints smaller.
    const int valueLeft = width - valueWidth;
    // The heading field spans the whole line and lies over the caption and value fields. This
    // works because a listing line fills either its group or the other two texts; a line with all
    // three would print them over each other. Top 20 plus height 280 uses up the section's height
    // of 300.
    detail.addField(QStringLiteral("txtGroup"), 0, 20, width, 280, QStringLiteral("Group"), QString(), bold);
    // The caption is indented by 200 and ends 100 before the value column. With a width of 10000
    // and a value width of 3500 the value starts at 6500 and the caption runs from 200 to 6400.
    detail.addField(QStringLiteral("txtCaption"), 200, 20, valueLeft - 300, 280, QStringLiteral("Caption"), QString(),
                    plain);
    ReportControl& value = detail.addField(QStringLiteral("txtValue"), valueLeft, 20, valueWidth, 280,
                                           QStringLiteral("Value"), QString(), plain);
    value.alignment = valueAlignment;
    value.minPointSize = 6;

    ReportSection& foot = rpt.pageFooter();
    foot.height = 500;
    foot.addLine(QStringLiteral("linFoot"), 0, 50, width, 50);
    foot.addLabel(QStringLiteral("lblApplication"), 0, 150, 5000, 250, reportFooterText(), small);
    foot.addLabel(QStringLiteral("lblPrinted"), width - 3500, 150, 3500, 250, QStringLiteral("%d at %t"), small)
        .alignment = Qt::AlignRight;

    ReportData data;
    // These names must match the ones given to the three detail fields above, and the cells of
    // each row are appended in the same order.
    data.columns = {QStringLiteral("Group"), QStringLiteral("Caption"), QStringLiteral("Value")};
    for (const ListingLine& l : lines)
        data.rows.append({l.group, l.caption, l.value});
    rpt.setData(std::move(data));
    return rpt;
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString twoDigits(int n)
{
    // Pads with zeros to two places in base 10: 7 becomes "07" and 25 stays "25". A longer number
    // is not cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QVariant columnOf(const Record& row, const char* name)
{
    // A column the row lacks gives an invalid QVariant, which toString turns into an empty text
    // and toInt into 0. The callers therefore need no check of their own for a schema without the
    // column.
    const QString column = QString::fromLatin1(name);
    return row.contains(column) ? row.value(column) : QVariant();
}

} // namespace

CompetitionSheet competitionSheet(const Record* row)
{
    CompetitionSheet s;
    if (!row)
        return s;
    // Dereferences row when called, so it may be used only below the null check.
    const auto text = [&](const char* name) { return columnOf(*row, name).toString(); };
    s.name = text("CompName");
    s.date = text("CompDate");
    s.organizer = text("ArrangedBy");
    s.airport = text("Airport");
    s.runway = columnOf(*row, "Runway").toInt();
    s.view = columnOf(*row, "TrueBrg").toInt();
    s.judge = text("Judge");
    s.jury = text("Jury");
    s.director = text("Director");
    s.pentathlon = isTrue(columnOf(*row, "Pent"));
    s.shared = isTrue(columnOf(*row, "Sub"));
    s.masterFile = text("MasterFile");
    s.useDap = isTrue(columnOf(*row, "UseDap"));
    // A missing trophy number reads as 0. trophySets returns only keys above 0, so the name then
    // stays empty, as it does for a number whose set is no longer stored.
    const int trophy = columnOf(*row, "Trophy").toInt();
    for (const TrophySet& set : trophySets())
        if (set.key == trophy)
            s.trophySet = set.name;
    return s;
}

Report rptCompetition(const CompetitionSheet& c)
{
    // Runway 7 prints as "07/25" and 18 as "18/36". A runway or view of 0 keeps its line but
    // leaves the value empty, so the page has the same captions whether or not they are filled in.
    QList<ListingLine> lines = {
        {{}, QStringLiteral("Competition:"), c.name},
        {{}, QStringLiteral("Date:"), c.date},
        {{}, QStringLiteral("Organizer:"), c.organizer},
        {{}, QStringLiteral("Airport:"), c.airport},
        {{}, QStringLiteral("Runway:"), c.runway > 0 ? twoDigits(c.runway) + QLatin1Char('/') + twoDigits(c.runway + 18)
                                                     : QString()},
        {{}, QStringLiteral("View"), c.view > 0 ? QString::number(c.view) + QChar(0x00B0) : QString()},
        {{}, QStringLiteral("Chief judge:"), c.judge},
    };
    // The row names a chairman of the jury or a director, never both.
    if (!c.director.isEmpty())
        lines.append({{}, QStringLiteral("Competition Director:"), c.director});
    else
        lines.append({{}, QStringLiteral("Chairman of Jury"), c.jury});
    lines.append({{}, QStringLiteral("Trophy set:"), c.trophySet});
    lines.append({{}, QStringLiteral("Including Pentathlon"), yesNo(c.pentathlon)});
    lines.append({{}, QStringLiteral("Shared Competition"), yesNo(c.shared)});
    // The path is listed only when the competition is shared and a path is stored, so an empty
    // MasterFile adds no line.
    if (c.shared && !c.masterFile.isEmpty())
        lines.append({{}, QStringLiteral("Master database:"), c.masterFile});
    lines.append({{}, QStringLiteral("Use Departure and/or Arrival points"), yesNo(c.useDap)});
    // The values take the page's right half: a competition's name or an
    // organiser of 40 characters stands whole.
    return listingReport(QStringLiteral("rptCompetition"), QStringLiteral("Competition"), c.name, lines,
                         Qt::AlignLeft, 5000);
}

PenaltyValues penaltyValuesOf(Database& db, int handiClass)
{
    // A negative class is treated as class 0. The same clamped number is used for reading and for
    // the lookup below, so both address the same class.
    const int shown = std::max(handiClass, 0);
    // When the read gives a table without cells, the whole set of standard values is returned in
    // its place.
    const PenaltyLoad load = readPenalties(db, shown);
    if (!load.table.hasCells())
        return defaultPenalties();
    PenaltyValues values{};
    // Position i holds the allowance with index i. rptPenalty relies on this when it looks up a
    // value by the index of its field.
    for (int i = 0; i < PenaltyTable::IndexCount; ++i)
        values[std::size_t(i)] = load.table(i, shown);
    return values;
}

Report rptPenalty(int handiClass, const PenaltyValues& values, const QString& competitionName)
{
    QList<ListingLine> lines;
    // The pages set the outer order. For each one the complete field list is scanned and filtered,
    // so the fields keep their order from penaltyFields within a page, and a page without fields
    // would print its heading alone.
    for (const PenaltyPage page : penaltyPages()) {
        lines.append({penaltyPageTitle(page), {}, {}});
        // A caption may be broken over two lines for the window, but a listing line is one line
        // high, so breaks become spaces. The replacement works on a copy, which leaves the field's
        // own caption unchanged.
        for (const PenaltyField& f : penaltyFields())
            if (f.page == page)
                lines.append({{}, QString(f.caption).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                              QString::number(values[std::size_t(f.index)])});
    }
    // For class 1 of "Swedish Nationals" this gives "Swedish Nationals, Handicap class 1"; without
    // a competition name only "Handicap class 1" remains, with no leading comma.
    QString subtitle = QStringLiteral("Handicap class ") + QString::number(handiClass);
    if (!competitionName.isEmpty())
        subtitle = competitionName + QStringLiteral(", ") + subtitle;
    return listingReport(QStringLiteral("rptPenalty"), QStringLiteral("Penalty Allowances"), subtitle, lines,
                         Qt::AlignRight, 3500);
}

} // namespace orvane
