/*
 * Reads competitors from the database and lays them out as two printed lists, one with aircraft
 * and speed, the other with expiry dates. For each list a read function writes its SELECT, hands
 * it to competitorQuery for the join, filter and order, and copies the rows into plain structs.
 * The report function turns those structs into a table of sized text fields and binds it to the
 * layout. Reading and printing share nothing but the row structs. Both reports start from
 * competitorListReport and then place their own columns.
 */
#include "reports/CompetitorLists.h"

#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbFormat.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "reports/JudgingForms.h"
#include "platform/ReportNames.h"

#include <QDate>
#include <QDateTime>

namespace orvane {

namespace {

// The query of every competitor (navTestNr 0) or of one test's start list,
// sorted by the column and then by number.
Statement competitorQuery(QString sql, int navTestNr, const QString& sortColumn)
{
    // Stays empty for navTestNr 0, so the bound values match the placeholders in both cases: none
    // without the join, one with it.
    QVariantList params;
    if (navTestNr != 0) {
        // This is appended to the caller's SELECT, which must therefore name the competitor table
        // c, have no WHERE of its own and end in a space. Order is quoted because it is an SQL
        // keyword. The inner join drops competitors who are not entered in the test.
        sql += QStringLiteral("INNER JOIN \"Order\" o ON o.CompNr = c.CompNr WHERE o.NavTestNr = ? ");
        params << navTestNr;
    }
    // A column name cannot be a bound parameter, so sortColumn becomes part of the SQL text. It
    // must come from competitorSortColumn and not directly from a sort text.
    Statement st(gcnnDatabase, sql + QStringLiteral("ORDER BY ") + sortColumn + QStringLiteral(", c.CompNr"));
    st.bind(params);
    return st;
}

// The cut at 40 matches the size of the Competitor field in both tables. A first name of 25
// characters and a surname of 20 make 46 with the space, so the last six letters of the surname
// are lost.
QString fullName(const QString& first, const QString& surname)
{
    return (first + QLatin1Char(' ') + surname).left(40);
}

// A table of text fields of the given sizes.
MemRecordset textTable(std::initializer_list<std::pair<const char*, int>> fields)
{
    // The fields are appended in the order given, and the values of each AddRow call must follow
    // that same order.
    MemRecordset table;
    for (const auto& [name, size] : fields)
        table.AppendField(QLatin1String(name), MemRecordset::FieldType::Text, size);
    return table;
}

// What the two lists share: the page header under caption "Competitors"
// with the title, the handicap note (lblHandicap) and the headings of
// number, name and country, and the number field of a 300-high line (four
// digits wide).
Report competitorListReport(const QString& name, const QString& title, const QString& handicapNote)
{
    Report rpt = printListReport(name, QStringLiteral("Competitors"), QStringLiteral("lblCompetitors"), title, 2340, 2268);
    rpt.pageHeader().addLabel(QStringLiteral("lblHandicap"), 0, 1430, 3402, 250, handicapNote, rpt.columnFont);
    listHeading(rpt, QStringLiteral("Label1"), 0, 1701, 600, QStringLiteral("Comp Nr"));
    listHeading(rpt, QStringLiteral("Label2"), 600, 1950, 750, QStringLiteral("Name"));
    // rptCompetitors finds this heading again by its name and moves it to 3150. rptValidityDate
    // leaves it at 3600, where its name column ends (600 + 3000).
    listHeading(rpt, QStringLiteral("Label3"), 3600, 1701, 795, QStringLiteral("Country/Club"));
    rpt.detail().height = 300;
    listField(rpt, QStringLiteral("txtCompNr"), 0, 450, QStringLiteral("CompNr"), Qt::AlignRight);
    return rpt;
}

} // namespace

QString competitorSortColumn(const QString& sortText, bool validityList)
{
    // Texts are compared exactly, capitals included: "First name" gives c.FirstName, while "first
    // name" matches nothing and ends at c.CompNr.
    static const std::pair<const char*, const char*> columns[] = {{"CompNr", "c.CompNr"},
                                                                  {"Surname", "c.Surname"},
                                                                  {"First name", "c.FirstName"},
                                                                  {"Country/Club", "c.Country"},
                                                                  {"Aircraft reg.", "c.AircraftReg"}};
    // Has to come before the loop, which would find c.AircraftReg for this text.
    if (validityList && sortText == QLatin1String("Aircraft reg."))
        return QStringLiteral("c.CompNr");
    for (const auto& [text, column] : columns)
        if (sortText == QLatin1String(text))
            return QLatin1String(column);
    return QStringLiteral("c.CompNr");
}

std::vector<CompetitorListRow> readCompetitorList(int navTestNr, const QString& sortText)
{
    // The reading loop addresses these columns by position, from 0 for CompNr to 8 for Deb. A
    // column inserted in the middle shifts every number after it.
    const QString sql = QStringLiteral("SELECT c.CompNr, c.FirstName, c.Surname, c.Country, c.AircraftReg, a.AircraftType, c.TAS, "
                                 "c.Pent, c.Deb FROM Aircraft a INNER JOIN Competitor c ON c.AircraftReg = a.AircraftReg ");
    Statement st = competitorQuery(sql, navTestNr, competitorSortColumn(sortText, false));
    std::vector<CompetitorListRow> rows;
    // The braces fill CompetitorListRow in its declared order, with compNr and tas first, which is
    // why column 6 (TAS) follows column 0.
    while (st.step())
        rows.push_back({st.value(0), st.value(6), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                        st.value(4).toString(), st.value(5).toString(), isTrue(st.value(7)), isTrue(st.value(8))});
    return rows;
}

std::vector<ValidityRow> readValidityList(int navTestNr, const QString& sortText)
{
    const QString sql = QStringLiteral("SELECT c.CompNr, c.FirstName, c.Surname, c.Country, c.FAI, c.Medical, c.SEP FROM Competitor c ");
    Statement st = competitorQuery(sql, navTestNr, competitorSortColumn(sortText, true));
    // The three dates stay QVariant, because validityText decides by their stored type how to show
    // them.
    std::vector<ValidityRow> rows;
    while (st.step())
        rows.push_back({st.value(0), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(), st.value(4),
                        st.value(5), st.value(6)});
    return rows;
}

QString validityText(const QVariant& date)
{
    // A text of nothing but spaces counts as empty too. The twelve underscores just fill the 12
    // characters of the date fields.
    if (IsNull(date) || date.toString().trimmed().isEmpty())
        return QStringLiteral("____________");
    switch (date.typeId()) {
    case QMetaType::QDate:
        return shownDate(date.toDate());
    case QMetaType::QDateTime:
        return shownDate(date.toDateTime().date());
    case QMetaType::QString:
        // Text that cannot be read as a date is shown as it was stored, so a remark such as
        // "pending" still reaches the list.
        if (const std::optional<QDate> d = readDateText(date.toString()))
            return shownDate(*d);
        return date.toString();
    default:
        // Every other type is converted to a number and taken as an OLE day number.
        return shownDate(oleToDate(date.toDouble()));
    }
}

Report rptCompetitors(const std::vector<CompetitorListRow>& rows, const QString& routeName, bool handicap, bool pent)
{
    MemRecordset table = textTable({{"CompNr", 3},       {"Competitor", 40},   {"Country", 8},
                                    {"AircraftReg", 12}, {"AircraftType", 30}, {"TAS", 3},
                                    {"Star", 1},         {"Pent", 4},          {"Deb", 4}});
    // Country, registration and type are cut to the sizes declared above, so a size changed there
    // must be changed here as well. With pent false the Pent value is Null in every row; with pent
    // true a competitor without the flag gets an empty text.
    for (const CompetitorListRow& r : rows)
        table.AddRow({r.compNr.toString(), fullName(r.firstName, r.surname), r.country.left(8), r.aircraftReg.left(12),
                      r.aircraftType.left(30), r.tas.toString(), QVariant(),
                      pent ? QVariant(r.pent ? QStringLiteral("Yes") : QString()) : QVariant(),
                      r.deb ? QStringLiteral("Deb") : QString()});
    Report rpt = competitorListReport(QStringLiteral("rptCompetitors"),
                                      routeName.isEmpty()
                                          ? QStringLiteral("Competitors")
                                          : QStringLiteral("Competitors, planning and navigation Route ") + routeName,
                                      handicap ? QStringLiteral("* Competitors in handicap class") : QString());
    // The name column gives the aircraft type the room of its 30
    // characters; the columns after it keep their order.
    rpt.control(QStringLiteral("Section2"), QStringLiteral("Label3")).left = 3150;
    // The heading is centred over its field: 4652 + 1130 / 2 and 5027 + 380 / 2 both give 5217.
    listHeading(rpt, QStringLiteral("lblPent"), 4652, 1701, 1130, QStringLiteral("Pentalon Competitor"));
    // Only the heading needs hiding, since the Pent field has Null values when pent is false.
    rpt.control(QStringLiteral("Section2"), QStringLiteral("lblPent")).visible = pent;
    listHeading(rpt, QStringLiteral("Label4"), 6040, 1701, 750, QStringLiteral("Aircraft     Reg.    "));
    listHeading(rpt, QStringLiteral("Label5"), 7390, 1950, 690, QStringLiteral(" Type    "));
    // Over the right-aligned speeds, ending where they end.
    listHeading(rpt, QStringLiteral("Label6"), 9450, 1950, 380, QStringLiteral("TAS")).alignment = Qt::AlignRight;
    listField(rpt, QStringLiteral("txtStar"), 500, 100, QStringLiteral("Star"));
    // The name ends at 3100 (600 + 2500), 50 before the country column. A wider name needs Label3
    // and txtCountry moved together.
    wrapName(listField(rpt, QStringLiteral("txtCompetitor"), 600, 2500, QStringLiteral("Competitor")), rpt);
    listField(rpt, QStringLiteral("txtCountry"), 3150, 935, QStringLiteral("Country"));
    listField(rpt, QStringLiteral("txtDeb"), 4178, 380, QStringLiteral("Deb"));
    listField(rpt, QStringLiteral("txtPent"), 5027, 380, QStringLiteral("Pent"));
    listField(rpt, QStringLiteral("txtAircraftReg"), 6040, 1300, QStringLiteral("AircraftReg"));
    wrapName(listField(rpt, QStringLiteral("txtAircraftType"), 7390, 2010, QStringLiteral("AircraftType")), rpt);
    listField(rpt, QStringLiteral("txtTAS"), 9450, 380, QStringLiteral("TAS"), Qt::AlignRight);
    rpt.bind(table);
    return rpt;
}

Report rptValidityDate(const std::vector<ValidityRow>& rows)
{
    MemRecordset table =
        textTable({{"CompNr", 3}, {"Competitor", 40}, {"Country", 8}, {"FAI", 12}, {"Medical", 12}, {"SEP", 12}});
    // A missing date becomes underscores here, so the bound table already holds the text to print
    // for each of the three dates.
    for (const ValidityRow& r : rows)
        table.AddRow({r.compNr.toString(), fullName(r.firstName, r.surname), r.country.left(8),
                      validityText(r.fai), validityText(r.medical),
                      validityText(r.sep)});
    Report rpt = competitorListReport(QStringLiteral("rptValidityDate"), QStringLiteral("Validity Dates"), QString());
    listHeading(rpt, QStringLiteral("Label4"), 5669, 1950, 1250, QStringLiteral(" FAI License"));
    listHeading(rpt, QStringLiteral("Label5"), 7120, 1950, 800, QStringLiteral("Medical"));
    listHeading(rpt, QStringLiteral("Label6"), 8570, 1950, 690, QStringLiteral("SEP"));
    // This list has no aircraft columns, so the name gets 3000 instead of the 2500 in
    // rptCompetitors.
    wrapName(listField(rpt, QStringLiteral("txtCompetitor"), 600, 3000, QStringLiteral("Competitor")), rpt);
    listField(rpt, QStringLiteral("txtCountry"), 3600, 1695, QStringLiteral("Country"));
    listField(rpt, QStringLiteral("txtFAI"), 5669, 1250, QStringLiteral("FAI"));
    listField(rpt, QStringLiteral("txtMedical"), 7120, 1250, QStringLiteral("Medical"));
    listField(rpt, QStringLiteral("txtSEP"), 8570, 1245, QStringLiteral("SEP"));
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
