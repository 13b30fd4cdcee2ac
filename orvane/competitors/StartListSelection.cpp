/*
 * Fills the two lists of the start-list selection, appends competitors to a test's start list and
 * removes them together with their related records. For a removal, relatedRecords counts what
 * hangs on the competitors, relatedQuestion words the question, and removeFromStartList does the
 * deleting. Counting and deleting go through the same table list and the same WHERE clause, so
 * with equal arguments the question covers the tables that are then emptied.
 */
#include "competitors/StartListSelection.h"

#include "common/TextDirection.h"
#include "competitors/RowWriter.h"
#include "database/Recordset.h"

#include <QSet>
#include <QVariantList>

namespace orvane {

namespace {

// The related tables of a removal, in the question's order: the table, the
// test it is chosen by (the landing start list: -1), and the item texts.
struct RelatedTable {
    const char* table;
    bool landingList;
    const char* oneItem;
    const char* allItem;  // %1: the count
};
// A table added here is both counted for the question and deleted on a removal, in this order. The
// "Order" entry means the rows under test number -1, not the rows of the test itself.
const RelatedTable kRelated[] = {
    {"Order", true, "Landing start list", "Landing start list contains %1 competitors"},
    {"Track", false, "Logger down load data.", "Logger down load data contains %1 records."},
    {"GroundRes", false, "Flight Planing.", "Flight Planing contains %1 records."},
    {"Observations", false, "Target Observations.", "Target Observations contains %1 records."},
    {"NavTestOther", false, "Other Observations.", "Other Observations contains %1 records."},
};

// "WHERE NavTestNr = ? [AND CompNr = ?]" and its values.
QString whereOf(int navTestNr, std::optional<int> compNr, QVariantList* values)
{
    *values = {navTestNr};
    // The number of values must match the "?" marks: one for a whole test, two for one competitor.
    if (!compNr)
        return QStringLiteral(" WHERE \"NavTestNr\" = ?");
    *values << *compNr;
    return QStringLiteral(" WHERE \"NavTestNr\" = ? AND \"CompNr\" = ?");
}

} // namespace

// With handicap in use, number 7 in class 2 reads "7  Anna Berg*  " and then the registration. In
// class 0 a blank takes the star's place, so both forms are equally long.
QString compAddRowText(int compNr, const QString& firstName, const QString& surname, int handiClass,
                       const QString& registration, bool handicap)
{
    // Each part one unit: a right-to-left name keeps the registration's
    // digits out of its run.
    return QString::number(compNr) + QStringLiteral("  ") + isolated(firstName + QLatin1Char(' ') + surname)
           + (handicap && handiClass > 0 ? QStringLiteral("*  ") : QStringLiteral("   ")) + isolated(registration);
}

CompAddLists loadCompAddLists(Database& db, int navTestNr, bool handicap)
{
    CompAddLists lists;
    // Only numbers above 0 count as navigation tests, which keeps the landing list's -1 out. The
    // removal functions take such a count as navTestCount.
    lists.navTestCount = db.scalar(QStringLiteral("SELECT count(*) FROM \"NavTest\" WHERE \"NavTestNr\" > 0")).toInt();
    auto rowOf = [handicap](const Recordset& rs) {
        const int nr = rs.value(QStringLiteral("CompNr")).toInt();
        return CompAddRow{nr, compAddRowText(nr, rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("Surname")),
                                             rs.value(QStringLiteral("HandiClass")).toInt(),
                                             rs.text(QStringLiteral("AircraftReg")), handicap)};
    };
    QSet<int> inTest;
    Recordset right(db,
                    QStringLiteral("SELECT \"Order\".\"CompNr\" AS \"CompNr\", \"FirstName\", \"Surname\", \"HandiClass\", "
                                   "\"AircraftReg\" FROM (\"Order\" INNER JOIN \"Competitor\" "
                                   "ON \"Order\".\"CompNr\" = \"Competitor\".\"CompNr\") INNER JOIN \"NavTest\" "
                                   "ON \"Order\".\"NavTestNr\" = \"NavTest\".\"NavTestNr\" "
                                   "WHERE \"NavTest\".\"NavTestNr\" = ? ORDER BY \"Order\".\"StartNr\", \"Order\".\"CompNr\""),
                    {navTestNr});
    for (right.MoveFirst(); !right.isEOF(); right.MoveNext())
        lists.right.append(rowOf(right));
    // The numbers are read from "Order" alone, not taken from the joined rows above. A competitor
    // whose start-list row finds no NavTest row is thus missing on the right but still not offered
    // on the left.
    Recordset order(db, QStringLiteral("SELECT \"CompNr\" FROM \"Order\" WHERE \"NavTestNr\" = ?"), {navTestNr});
    for (order.MoveFirst(); !order.isEOF(); order.MoveNext())
        inTest.insert(order.value(0).toInt());
    Recordset left(db, QStringLiteral("SELECT \"CompNr\", \"FirstName\", \"Surname\", \"HandiClass\", \"AircraftReg\" "
                                      "FROM \"Competitor\" ORDER BY \"CompNr\""));
    for (left.MoveFirst(); !left.isEOF(); left.MoveNext())
        if (!inTest.contains(left.value(QStringLiteral("CompNr")).toInt()))
            lists.left.append(rowOf(left));
    return lists;
}

void addToStartList(Database& db, int navTestNr, const QList<int>& compNrs, int startAfter)
{
    db.transaction([&] {
        // Numbers go on from startAfter in the order of compNrs: after 5, competitors 12 and 3 get
        // start numbers 6 and 7.
        int startNr = startAfter;
        for (int compNr : compNrs) {
            RowWriter row;
            row.put(QStringLiteral("NavTestNr"), navTestNr);
            row.put(QStringLiteral("CompNr"), compNr);
            row.put(QStringLiteral("StartNr"), ++startNr);
            row.put(QStringLiteral("WindDir"), 0);
            row.put(QStringLiteral("WindSpeed"), 0);
            row.insertInto(db, QStringLiteral("Order"));
        }
    });
}

CompetitorRemoval relatedRecords(Database& db, int navTestNr, std::optional<int> compNr, int navTestCount)
{
    CompetitorRemoval rel;
    QVariantList values;
    rel.orderRows = db.scalar(QStringLiteral("SELECT count(*) FROM \"Order\"") + whereOf(navTestNr, compNr, &values),
                              values).toInt();
    for (const RelatedTable& t : kRelated) {
        // The landing start list belongs to the competition as a whole, so it is included only
        // while there is exactly one navigation test.
        if (t.landingList && navTestCount != 1)
            continue;
        const QString where = whereOf(t.landingList ? -1 : navTestNr, compNr, &values);
        const int count = db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t.table)) + where,
                                    values).toInt();
        // Tables without matching rows are left out of the question. For one competitor the text
        // carries no count; for a whole test, %1 takes it.
        if (count > 0)
            rel.items << (compNr ? QString::fromLatin1(t.oneItem) : QString::fromLatin1(t.allItem).arg(count));
    }
    return rel;
}

QString relatedQuestion(const QStringList& items)
{
    QString text = QStringLiteral("The selected competitors have related records in the following Lists and Entry Forms:");
    for (const QString& item : items)
        text += QStringLiteral("\r\n\t") + item;
    return text + QStringLiteral("\r\nIf YES, all data in these Lists and Entry Forms will also be deleted! ");
}

void removeFromStartList(Database& db, int navTestNr, std::optional<int> compNr, bool deleteRelated, bool keepRows,
                         int navTestCount)
{
    db.transaction([&] {
        QVariantList values;
        if (deleteRelated)
            for (const RelatedTable& t : kRelated) {
                // This must stay the same condition as in relatedRecords, or rows would be deleted
                // that the question did not name.
                if (t.landingList && navTestCount != 1)
                    continue;
                const QString where = whereOf(t.landingList ? -1 : navTestNr, compNr, &values);
                db.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t.table)) + where, values);
            }
        // keepRows spares only the test's own start-list rows; the related records above are
        // deleted all the same.
        if (!keepRows)
            db.execute(QStringLiteral("DELETE FROM \"Order\"") + whereOf(navTestNr, compNr, &values), values);
        // Leaves only the lambda, not the transaction's work: for a whole test no renumbering
        // follows.
        if (!compNr)
            return;
        Recordset rows(db, QStringLiteral("SELECT \"CompNr\" FROM \"Order\" WHERE \"NavTestNr\" = ? "
                                          "ORDER BY \"StartNr\", \"CompNr\""),
                       {navTestNr});
        // Closes the gap left by a removed competitor: start numbers 1, 2 and 4 become 1, 2 and 3.
        // Reading by StartNr keeps the running order, and CompNr decides between equal start
        // numbers.
        int startNr = 0;
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
            db.execute(QStringLiteral("UPDATE \"Order\" SET \"StartNr\" = ? WHERE \"NavTestNr\" = ? AND \"CompNr\" = ?"),
                       {++startNr, navTestNr, rows.value(0)});
    });
}

} // namespace orvane
