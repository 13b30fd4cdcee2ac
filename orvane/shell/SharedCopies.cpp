/*
 * Plans and then carries out the copy of navigation tests and start-list rows from a master
 * database into gcnnDatabase, and words the outcome for the user. importNavTests reads both
 * databases into maps and sets, sorts the rows into those to add, to update and to leave out, and
 * may ask the caller or throw before the first write. One transaction then writes the four lists
 * it made. The counts gathered on the way travel in NavTestImport, from which navTestImportSummary
 * builds its text without touching a database.
 */
#include "shell/SharedCopies.h"

#include "database/Globals.h"
#include "database/RowCopy.h"
#include "exchange/CopiedRowRules.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace orvane {

namespace {

// Collects the first column of every row the query gives, in the query's own order; params fill
// the placeholders of the statement from left to right.
std::vector<int> integers(Database& db, const QString& sql, const QVariantList& params = {})
{
    std::vector<int> out;
    Statement st(db, sql);
    st.bind(params);
    while (st.step())
        out.push_back(int(st.columnInt64(0)));
    return out;
}

// Two stored values alike: Null only to Null, numbers by value (0 and 0.0
// are one), texts exactly.
bool sameStored(const QVariant& a, const QVariant& b)
{
    // Must come first: further down a Null would be converted and could pass for 0 or an empty
    // text.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const auto numeric = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    // Also reached by a number against a text, which are compared as text, so 5 and "5" count as
    // alike.
    return a.toString() == b.toString();
}

// The rows of a table by their key (the first keyCount columns), with the
// values of the columns given.
using KeyedRows = std::map<std::vector<qint64>, QVariantList>;
// The keys are selected ahead of the columns, so with two keys the first value stands at index 2.
// Both databases have to be read with the same column list, since sameRow compares by position
// only.
KeyedRows keyedRows(Database& db, const QString& table, const QStringList& keys, const QStringList& columns,
                    const QString& where)
{
    QStringList names;
    for (const QString& c : keys + columns)
        names << QLatin1Char('"') + c + QLatin1Char('"');
    Statement st(db, QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3").arg(names.join(QStringLiteral(", ")), table, where));
    KeyedRows out;
    while (st.step()) {
        std::vector<qint64> key;
        for (int i = 0; i < keys.size(); ++i)
            key.push_back(st.columnInt64(i));
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << st.value(int(keys.size()) + i);
        // emplace keeps the first row of a key and drops later ones, so the keys given should
        // identify a row.
        out.emplace(std::move(key), std::move(values));
    }
    return out;
}

bool sameRow(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameStored(a.at(i), b.at(i)))
            return false;
    return true;
}

// Writes the master's values of the columns into the held row of the key,
// once the table's rules took them (the copier's checks).
void updateHeldRow(RowCopier& copy, const QString& masterPath, const QString& table, const QStringList& keys,
                   const std::vector<qint64>& key, const QStringList& columns, const QVariantList& values)
{
    {
        // Key values go before the column values, in the same order as names below, because
        // CopiedRow gets the two lists side by side.
        QVariantList row;
        for (qint64 k : key)
            row << k;
        row << values;
        const QStringList names = keys + columns;
        copy.checkRow(table, CopiedRow(names, row));
    }
    QStringList sets, where;
    for (const QString& c : columns)
        sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
    for (const QString& k : keys)
        where << QLatin1Char('"') + k + QStringLiteral("\" = ?");
    // The placeholders of SET stand before those of WHERE in the statement, so the values are
    // bound first and the key after them.
    QVariantList params = values;
    for (qint64 k : key)
        params << k;
    writeSourceRow(masterPath, gcnnDatabase.path(), [&] {
        gcnnDatabase.execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3")
                                 .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                             params);
    });
}

// The columns of a table but its keys and those the sub keeps as its own.
QStringList valueColumns(Database& db, const QString& table, const QStringList& kept)
{
    QStringList out;
    for (const QString& c : tableColumns(db, table)) {
        bool keep = false;
        // Column names are compared without regard to case, so a key spelled differently in the
        // table is still left out of the UPDATE.
        for (const QString& k : kept)
            keep = keep || c.compare(k, Qt::CaseInsensitive) == 0;
        if (!keep)
            out << c;
    }
    return out;
}

} // namespace

// Works in two phases: everything up to the transaction only reads and fills the lists toAdd,
// toCopy, testsToUpdate and rowsToUpdate, and the transaction writes just these. A new condition
// belongs in the first phase, so that the question to the user and the check for refused values
// see the same rows as the write.
NavTestImport importNavTests(Database& master, const QString& masterPath,
                             const std::function<bool(const QList<int>& lacking)>& takeWithout)
{
    NavTestImport result;
    // Without a route here no test of the master could qualify, so the import ends before the
    // master is read.
    const std::vector<int> routes = integers(gcnnDatabase, QStringLiteral("SELECT RouteNr FROM Route ORDER BY RouteNr"));
    if (routes.empty()) {
        result.noRoute = true;
        return result;
    }
    // The columns of both tables are checked ahead of the planning, which reads the master with
    // column names taken from this database.
    RowCopier copy(master, gcnnDatabase, masterPath, copiedRowCheck);
    copy.checkColumns(QStringLiteral("NavTest"));
    copy.checkColumns(QStringLiteral("Order"));

    // What the import will do, found before anything is written.
    const std::set<int> routeSet(routes.begin(), routes.end());
    // Tests numbered 0 or below are skipped in both maps and in the start-list queries built on
    // them, so they take no part in any step.
    std::map<int, QVariant> localTests; // NavTestNr -> RouteNr here
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT NavTestNr, RouteNr FROM NavTest WHERE NavTestNr > 0"));
        while (st.step())
            localTests.emplace(int(st.columnInt64(0)), st.value(1));
    }
    std::map<int, QVariant> masterTests; // NavTestNr -> RouteNr of the master
    {
        Statement st(master, QStringLiteral("SELECT NavTestNr, RouteNr FROM NavTest WHERE NavTestNr > 0"));
        while (st.step())
            masterTests.emplace(int(st.columnInt64(0)), st.value(1));
    }
    // Unlike sameStored, two Nulls do not match here: a test without a route is never taken for
    // the master's test.
    const auto sameRoute = [](const QVariant& a, const QVariant& b) {
        return a.isValid() && !a.isNull() && b.isValid() && !b.isNull() && a.toInt() == b.toInt();
    };
    // The master's tests to add: those of a route here that this database
    // does not hold with that route already (another route under the same
    // number is refused by the key when it is written).
    std::vector<int> toAdd;
    // Tests are gathered by route first and by number second. With routes 1 and 2 here, and master
    // tests 1 on route 2 and 2 on route 1, toAdd becomes 2, 1.
    for (int route : routes)
        for (const auto& [test, masterRoute] : masterTests)
            if (!masterRoute.isNull() && masterRoute.toInt() == route) {
                const auto here = localTests.find(test);
                if (here == localTests.end() || !sameRoute(here->second, masterRoute))
                    toAdd.push_back(test);
            }
    // The tests that take the master's start list: every test here after the
    // copy whose route is that of the master's test of its number.
    std::vector<int> receiving;
    // A test whose number is taken here by another route gets no start list. If test 3 has route 2
    // here and route 5 in the master, and route 5 exists here, it is in toAdd but not in
    // receiving.
    for (const auto& [test, masterRoute] : masterTests) {
        const auto here = localTests.find(test);
        const bool added = std::find(toAdd.begin(), toAdd.end(), test) != toAdd.end();
        if ((here != localTests.end() && sameRoute(here->second, masterRoute)) || (added && here == localTests.end()))
            receiving.push_back(test);
    }
    // A crew is the master's crew here only when it is the same person.
    result.otherPersons = otherPersons(gcnnDatabase, master);
    std::set<int> others;
    for (const NumberConflict& n : result.otherPersons)
        others.insert(n.compNr);
    // Holds the crews registered here minus the numbers that mean another person in the master;
    // the copy and the update both rely on this set.
    std::set<int> competitors;
    for (int comp : integers(gcnnDatabase, QStringLiteral("SELECT CompNr FROM Competitor ORDER BY CompNr")))
        if (!others.count(comp))
            competitors.insert(comp);
    std::set<std::pair<int, int>> held;
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT NavTestNr, CompNr FROM \"Order\" WHERE NavTestNr > 0"));
        while (st.step())
            held.emplace(int(st.columnInt64(0)), int(st.columnInt64(1)));
    }
    std::vector<std::pair<int, int>> toCopy;
    std::set<int> lacking;
    for (int test : receiving) {
        for (int comp : integers(master, QStringLiteral("SELECT CompNr FROM \"Order\" WHERE NavTestNr = ? ORDER BY CompNr"),
                                 {test})) {
            // Counted before any filter, so rows of other persons are in masterRows but in none of
            // the other counts. The parts therefore need not add up to masterRows.
            ++result.masterRows;
            if (others.count(comp))
                continue;
            if (!competitors.count(comp)) {
                // The set keeps each number once and in ascending order, while otherRows counts
                // rows: crew 12 on the start lists of two tests gives one entry in lacking and
                // adds 2 to otherRows.
                lacking.insert(comp);
                ++result.otherRows;
            }
            else if (held.count({test, comp}))
                ++result.heldRows;
            else
                toCopy.emplace_back(test, comp);
        }
    }
    for (int comp : lacking)
        result.lacking << comp;

    // The tests and start-list rows held here already whose values differ
    // from the master's: what the master changed after the first import.
    const QStringList testKeys = {QStringLiteral("NavTestNr")};
    const QStringList testColumns = valueColumns(gcnnDatabase, QStringLiteral("NavTest"), testKeys);
    const QStringList orderKeys = {QStringLiteral("NavTestNr"), QStringLiteral("CompNr")};
    // UnvalidTrack is the sub's own mark. Leaving it out here keeps it out of the comparison as
    // well as the UPDATE, so a difference in it alone does not make a row count as changed.
    const QStringList orderColumns =
        valueColumns(gcnnDatabase, QStringLiteral("Order"), orderKeys + QStringList{QStringLiteral("UnvalidTrack")});
    std::vector<std::pair<std::vector<qint64>, QVariantList>> testsToUpdate, rowsToUpdate;
    {
        const QString where = QStringLiteral("NavTestNr > 0");
        const KeyedRows masterTestRows = keyedRows(master, QStringLiteral("NavTest"), testKeys, testColumns, where);
        const KeyedRows hereTests = keyedRows(gcnnDatabase, QStringLiteral("NavTest"), testKeys, testColumns, where);
        for (int test : receiving) {
            // A test that is still to be added has no row in hereTests and so is not listed for an
            // update as well.
            const auto m = masterTestRows.find({test});
            const auto h = hereTests.find({test});
            if (m != masterTestRows.end() && h != hereTests.end() && !sameRow(m->second, h->second))
                testsToUpdate.emplace_back(m->first, m->second);
        }
        const KeyedRows masterOrder = keyedRows(master, QStringLiteral("Order"), orderKeys, orderColumns, where);
        const KeyedRows hereOrder = keyedRows(gcnnDatabase, QStringLiteral("Order"), orderKeys, orderColumns, where);
        for (int test : receiving)
            for (const auto& [key, values] : masterOrder) {
                // The update takes only rows of this test that are held here and whose crew is the
                // same person in both files; rows not held yet are in toCopy instead.
                if (key.at(0) != test || !held.count({test, int(key.at(1))}) || !competitors.count(int(key.at(1))))
                    continue;
                const auto h = hereOrder.find(key);
                if (h != hereOrder.end() && !sameRow(values, h->second))
                    rowsToUpdate.emplace_back(key, values);
            }
    }
    // Rows of crews flying elsewhere are no reason to ask while this
    // database holds crews of the master's start list; holding none of
    // them, the competitors may not have been taken yet.
    const bool holdsNone = toCopy.empty() && result.heldRows == 0 && testsToUpdate.empty();
    // With no takeWithout function given, the import goes on without the lacking crews. A no
    // returns before the transaction, so the tests in toAdd stay unwritten too.
    if (holdsNone && !result.lacking.isEmpty() && takeWithout && !takeWithout(result.lacking)) {
        result.declined = true;
        return result;
    }

    // Every value of the master this competition refuses, named at once
    // before anything is written.
    {
        QStringList refused;
        // Builds the full row for the check, key first and then the values, and hands back the
        // matching column names through the last parameter.
        const auto held = [](const QStringList& keys, const std::vector<qint64>& key, const QStringList& columns,
                             const QVariantList& values, QStringList& names) {
            names = keys + columns;
            QVariantList row;
            for (qint64 k : key)
                row << k;
            return row + values;
        };
        for (const auto& [key, values] : testsToUpdate) {
            QStringList names;
            const QVariantList row = held(testKeys, key, testColumns, values, names);
            refused << copy.refusalOf(QStringLiteral("NavTest"), CopiedRow(names, row));
        }
        for (int test : toAdd)
            refused << copy.refusals(QStringLiteral("NavTest"), QStringLiteral("NavTestNr = ?"), {test});
        for (const auto& [key, values] : rowsToUpdate) {
            QStringList names;
            const QVariantList row = held(orderKeys, key, orderColumns, values, names);
            refused << copy.refusalOf(QStringLiteral("Order"), CopiedRow(names, row));
        }
        for (const auto& [test, comp] : toCopy)
            refused << copy.refusals(QStringLiteral("Order"), QStringLiteral("NavTestNr = ? AND CompNr = ?"), {test, comp});
        // Empty entries are removed before the list is tested, so that only refusals with a text
        // stop the import.
        refused.removeAll(QString());
        // Each refusal stands on a line of its own in the message, where a leading "its " would
        // refer to nothing; the four characters are cut off.
        for (QString& line : refused)
            if (line.startsWith(QLatin1String("its ")))
                line = line.mid(4);
        if (!refused.isEmpty())
            throw Error(err::DatabaseError,
                        QStringLiteral("The master %1 holds values this competition does not take, so nothing was "
                                       "taken:\n%2\nCorrect them in the master, then take the start list again.")
                            .arg(masterPath, refused.join(QLatin1Char('\n'))),
                        ErrorKind::OtherConstraint);
    }

    // Tests are written before start-list rows, so a new row in Order finds its test already
    // there. A throw inside leaves the function as well, so no result with half-filled counts
    // reaches the caller.
    gcnnDatabase.transaction([&] {
        for (const auto& [key, values] : testsToUpdate)
            updateHeldRow(copy, masterPath, QStringLiteral("NavTest"), testKeys, key, testColumns, values);
        result.updatedTests = int(testsToUpdate.size());
        for (const auto& [key, values] : rowsToUpdate)
            updateHeldRow(copy, masterPath, QStringLiteral("Order"), orderKeys, key, orderColumns, values);
        result.updatedRows = qint64(rowsToUpdate.size());
        for (int test : toAdd)
            result.tests += int(copy.append(QStringLiteral("NavTest"), QStringLiteral("NavTestNr = ?"), {test}));
        for (const auto& [test, comp] : toCopy)
            result.startList +=
                copy.append(QStringLiteral("Order"), QStringLiteral("NavTestNr = ? AND CompNr = ?"), {test, comp});
    });
    return result;
}

namespace {

// The early returns cover the cases where one reason explains why nothing was taken. Otherwise the
// text is put together from one sentence for each count that is above 0.
QString rowsTakenSummary(const NavTestImport& r)
{
    QStringList numbers;
    for (int n : r.lacking)
        numbers << QString::number(n);
    // Decides the wording when no row was added: after an update the text says that no new row was
    // taken, as held rows or tests did change.
    const bool updated = r.updatedRows > 0 || r.updatedTests > 0;
    const QString none = updated ? QStringLiteral("No new start-list row was taken from the master")
                                 : QStringLiteral("No start-list row was taken from the master");
    if (r.masterRows == 0 && !updated)
        return none + QStringLiteral(": it has no start list for the navigation tests of this competition's routes.");
    // With other persons present, rows may have been left out because of them, so neither of the
    // next two explanations would be the whole truth and both are passed over.
    const bool othersHere = !r.otherPersons.isEmpty();
    if (r.startList == 0 && r.otherRows == 0 && !updated && !othersHere)
        return none + QStringLiteral(": this competition holds its start list already.");
    // otherRows is above 0 here, as the return before this one took the case of 0, so numbers has
    // at least one entry to name.
    if (r.startList == 0 && r.heldRows == 0 && !updated && !othersHere)
        return none + QStringLiteral(": its rows are of competitors ") + numbers.join(QStringLiteral(", "))
               + QStringLiteral(", who are not in this competition. If they fly here, take them from the master first "
                                "(File > Import Data > From Master > Competitors), then the start list again.");
    const auto rows = [](qint64 n) {
        return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
    };
    QString text = r.startList == 0 ? none + QLatin1Char('.')
                   : r.startList == 1
                       ? QStringLiteral("1 start-list row was taken from the master.")
                       : QStringLiteral("%1 start-list rows were taken from the master.").arg(r.startList);
    if (r.updatedTests == 1)
        text += QStringLiteral(" 1 navigation test held already was brought up to date from the master.");
    else if (r.updatedTests > 1)
        text += QStringLiteral(" %1 navigation tests held already were brought up to date from the master.")
                    .arg(r.updatedTests);
    if (r.updatedRows > 0)
        text += QStringLiteral(" %1 of its crews %2 updated from the master (take-off times, wind or other values "
                               "differed); their results are kept.")
                    .arg(rows(r.updatedRows), r.updatedRows == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    // heldRows includes the updated rows: 10 held with 3 updated leaves 7 that were the same.
    const qint64 same = r.heldRows - r.updatedRows;
    if (same > 0)
        text += r.updatedRows > 0
                    ? QStringLiteral(" %1 of its crews %2 the same as in the master.")
                          .arg(rows(same), same == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                    : QStringLiteral(" This competition had %1 of its crews already.").arg(rows(same));
    // These are crew numbers, not rows, so the list can be shorter than otherRows: three rows of
    // crew 12 show as one number.
    const QString others = numbers.join(QStringLiteral(", "));
    if (r.otherRows == 1)
        text += QStringLiteral(" The other row belongs to a crew this competition does not hold (%1).").arg(others);
    else if (r.otherRows > 1)
        text += QStringLiteral(" The other %1 rows belong to crews this competition does not hold (%2).")
                    .arg(QString::number(r.otherRows), others);
    return text;
}

} // namespace

// The sentences on other persons are added here and not in rowsTakenSummary, so they also follow
// its early return for an empty master start list. Neither noRoute nor declined is read: a result
// with noRoute set would be worded as a master without a start list, so the caller has to check
// that flag first.
QString navTestImportSummary(const NavTestImport& r)
{
    QString text = rowsTakenSummary(r);
    for (const NumberConflict& n : r.otherPersons)
        text += QLatin1Char(' ') + otherPersonSentence(n) + QLatin1Char('.');
    return text;
}

} // namespace orvane
