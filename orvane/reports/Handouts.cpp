/*
 * Holds what the printed handouts share: the start-list rows to choose from, the common page
 * frame, and small helpers for texts, times and Null values. A sheet takes its frame from
 * handoutReport and then adds its own controls.
 */
#include "reports/Handouts.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "reports/JudgingForms.h"

#include <algorithm>

namespace orvane {

// An empty start list gives an empty vector, not an error.
std::vector<StartListRow> readStartListRows(int navTestNr)
{
    std::vector<StartListRow> rows;
    Statement st(gcnnDatabase, QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname FROM Competitor c "
                                              "INNER JOIN \"Order\" o ON c.CompNr = o.CompNr "
                                              "WHERE o.NavTestNr = ? ORDER BY o.StartNr"));
    st.bind({navTestNr});
    while (st.step()) {
        StartListRow r;
        r.startNr = int(st.columnInt64(0));
        r.text = QString::number(r.startNr) + QStringLiteral("  ") + st.value(1).toString() + QLatin1Char(' ') +
                 st.value(2).toString();
        rows.push_back(r);
    }
    return rows;
}

// Works on its own copy, so the caller's list keeps its order: 3, 5, 8 comes back as 8, 5, 3 when
// reverse is set.
std::vector<int> walkOrder(std::vector<int> chosenTopToBottom, bool reverse)
{
    if (reverse)
        std::reverse(chosenTopToBottom.begin(), chosenTopToBottom.end());
    return chosenTopToBottom;
}

Report handoutReport(const QString& name, const QString& caption, int headerHeight, int detailHeight,
                     int footerHeight, const std::array<int, 4>& pageLefts, const std::array<int, 4>& pageWidths)
{
    Report rpt(name);
    rpt.caption = caption;
    applyPrintWindowLayout(rpt);
    ReportSection& head = rpt.pageHeader();
    head.height = headerHeight;
    // The competition name is left empty here, to be filled in later.
    head.addLabel(QStringLiteral("lblCompetition"), 0, 0, 8504, 345, QString(),
                  reportFont(QStringLiteral("Arial"), 11.25, true))
        .alignment = Qt::AlignHCenter;
    addPageNumberLabels(head, pageLefts, pageWidths, 240, reportFont(QStringLiteral("Arial"), 8.25));
    rpt.detail().height = detailHeight;
    rpt.pageFooter().height = footerHeight;
    return rpt;
}

void addHandoutPrintedAtLine(ReportSection& footer, int top)
{
    addPrintedAtLine(footer, top, 10005, 240, reportFont(QStringLiteral("Arial"), 8.25));
}

QString fieldText(const QString& text, int size)
{
    // A text of size characters or fewer comes back unchanged.
    return text.left(size);
}

QString timeOfDayFromSeconds(double seconds)
{
    // Converts to a fraction of a day: 43200 seconds become 0.5.
    return timeOfDayText(QVariant(seconds / 86400.0));
}

Error noChosenItemError()
{
    return Error(381, QStringLiteral("Invalid property array index"));
}

// A default-constructed QVariant counts as Null too.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

void requireValue(const QVariant& v)
{
    if (isNull(v))
        throw Error(err::InvalidUseOfNull);
}

double number(const QVariant& v)
{
    requireValue(v);
    return v.toDouble();
}

} // namespace orvane
