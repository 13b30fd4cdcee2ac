/*
 * Collects the navigation tests that can be printed and gives the reports their common page setup,
 * header line and footer line. preparedNavTests runs one joined query and copies its rows out by
 * column position, and the two text functions turn such a row into what a list or message shows.
 * The page functions work on a Report built elsewhere: labels are added under fixed names, and
 * applyPrintWindowSetup later finds them by those names to fill in the competition and footer
 * texts.
 */
#include "platform/ReportPattern.h"

#include "common/TextDirection.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "database/NavTestOrder.h"
#include "database/Recordset.h"
#include <QRegularExpression>

namespace orvane {

QString testEntryText(const PreparedTest& test)
{
    return QStringLiteral("Route ") + routeTestName(test.routeName, test.navTestNr);
}

QString routeTestName(const QString& routeName, int navTestNr)
{
    return isolated(routeName) + QStringLiteral(", test ") + QString::number(navTestNr);
}

QList<PreparedTest> preparedNavTests(const QStringList& extraColumns)
{
    // Column names cannot be bound as SQL parameters, so extra ones are pasted into the statement
    // and must match this pattern first: "Route.OptLegDist" passes, while "Competitor.TAS" or a
    // bare "RouteDist" throws before any query runs.
    static const QRegularExpression columnName(QStringLiteral("^(NavTest|Route)\\.[A-Za-z_][A-Za-z0-9_]*$"));
    // These four columns take positions 0 to 3 of each row; adding one here moves the extra
    // columns and the offset 4 used below.
    QString columns = QStringLiteral("NavTest.NavTestNr, Route.RouteNr, Route.RouteName, Route.RouteDist");
    for (const QString& c : extraColumns) {
        if (!columnName.match(c).hasMatch())
            throw Error(err::InvalidProcedureCall, QStringLiteral("Not a column: ") + c);
        columns += QStringLiteral(", ") + c;
    }
    // The inner join drops a test without a matching route, and a null distance fails the
    // comparison just as 0 does.
    Recordset rst(gcnnDatabase,
                  QStringLiteral("SELECT ") + columns +
                      QStringLiteral(" FROM Route INNER JOIN NavTest ON Route.RouteNr = NavTest.RouteNr"
                                     " WHERE NavTest.NavTestNr > 0 AND Route.RouteDist > 0")
                      + NavTestListOrder);
    QList<PreparedTest> out;
    if (rst.RecordCount() == 0)
        return out;
    for (rst.MoveFirst(); !rst.isEOF(); rst.MoveNext()) {
        PreparedTest t;
        t.navTestNr = rst.value(0).toInt();
        t.routeNr = rst.value(1).toInt();
        t.routeName = rst.value(2).toString();
        t.routeDist = rst.value(3).toDouble();
        // Extra column i sits at position 4 + i, in the order asked for; a name given twice ends
        // up as one entry of the map.
        for (int i = 0; i < extraColumns.size(); ++i)
            t.extra.insert(extraColumns[i], rst.value(4 + i));
        out << t;
    }
    return out;
}

void applyPrintWindowLayout(Report& report)
{
    report.leftMargin = 1500;
    report.rightMargin = 300;
    report.topMargin = 1000;
    report.bottomMargin = 500;
    report.reportWidth = 10050;
    report.previewWidth = 12990;
}

void applyPrintWindowSetup(Report& report, const QString& competitionName)
{
    applyPrintWindowLayout(report);
    const QString header = QStringLiteral("Section2");
    const QString footer = QStringLiteral("Section3");
    if (report.section(header).hasControl(QStringLiteral("lblCompetition")))
        report.setCaption(header, QStringLiteral("lblCompetition"), competitionName);
    if (report.section(footer).hasControl(QStringLiteral("lblApplication")))
        report.setCaption(footer, QStringLiteral("lblApplication"), reportFooterText());
}

QString reportFooterText() { return QStringLiteral("Velmarka, Orvane, ver. ") + gstrAppVersion; }

void addPageNumberLabels(ReportSection& header, const std::array<int, 4>& lefts,
                         const std::array<int, 4>& widths, int height, const QFont& font)
{
    const char* const names[4] = {"lblPage", "lblPAgeNum", "lblOf", "lblPageNumTot"};
    const char* const captions[4] = {"Page", "%p", "of", "%P"};
    // Entry i of the lefts and widths belongs to entry i of both name tables, so all four must
    // keep the same order.
    for (std::size_t i = 0; i < 4; ++i)
        header.addLabel(QString::fromLatin1(names[i]), lefts[i], 0, widths[i], height,
                        QString::fromLatin1(captions[i]), font);
}

void addPrintedAtLine(ReportSection& footer, int top, int right, int height, const QFont& font)
{
    const int timeWidth = 1150, atWidth = 250, dateWidth = 1600, gap = 50;
    // The boxes are placed from the right edge leftwards. With right 10050 the time starts at
    // 8900, "at" at 8600 and the date at 6950, which leaves lblApplication 6900 twips; right must
    // exceed 3150 for that label to have a width at all.
    const int timeLeft = right - timeWidth;
    const int atLeft = timeLeft - gap - atWidth;
    const int dateLeft = atLeft - gap - dateWidth;
    footer.addLabel(QStringLiteral("lblApplication"), 0, top, dateLeft - gap, height, QString(), font);
    footer.addLabel(QStringLiteral("lblDate"), dateLeft, top, dateWidth, height, QStringLiteral("%d"), font).alignment =
        Qt::AlignRight;
    footer.addLabel(QStringLiteral("lblAt"), atLeft, top, atWidth, height, QStringLiteral("at"), font).alignment =
        Qt::AlignHCenter;
    footer.addLabel(QStringLiteral("lblTime"), timeLeft, top, timeWidth, height, QStringLiteral("%t"), font);
}

} // namespace orvane
