#include "shell/SharedCopies.h"

#include "database/Globals.h"
#include "database/RowCopy.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace orvane {

namespace {

std::vector<int> integers(Database& db, const QString& sql, const QVariantList& params = {})
{
    std::vector<int> out;
    Statement st(db, sql);
    st.bind(params);
    while (st.step())
        out.push_back(int(st.columnInt64(0)));
    return out;
}

} // namespace

NavTestImport importNavTests(Database& master, const QString& masterPath,
                             const std::function<bool(const QList<int>& lacking)>& takeWithout)
{
    NavTestImport result;
    const std::vector<int> routes = integers(gcnnDatabase, QStringLiteral("SELECT RouteNr FROM Route ORDER BY RouteNr"));
    if (routes.empty()) {
        result.noRoute = true;
        return result;
    }
    RowCopier copy(master, gcnnDatabase, masterPath);
    copy.checkColumns(QStringLiteral("NavTest"));
    copy.checkColumns(QStringLiteral("Order"));

    // What the import will do, found before anything is written.
    const std::set<int> routeSet(routes.begin(), routes.end());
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
    const auto sameRoute = [](const QVariant& a, const QVariant& b) {
        return a.isValid() && !a.isNull() && b.isValid() && !b.isNull() && a.toInt() == b.toInt();
    };
    // The master's tests to add: those of a route here that this database
    // does not hold with that route already (another route under the same
    // number is refused by the key when it is written).
    std::vector<int> toAdd;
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
    for (const auto& [test, masterRoute] : masterTests) {
        const auto here = localTests.find(test);
        const bool added = std::find(toAdd.begin(), toAdd.end(), test) != toAdd.end();
        if ((here != localTests.end() && sameRoute(here->second, masterRoute)) || (added && here == localTests.end()))
            receiving.push_back(test);
    }
    const std::vector<int> competitorList =
        integers(gcnnDatabase, QStringLiteral("SELECT CompNr FROM Competitor ORDER BY CompNr"));
    const std::set<int> competitors(competitorList.begin(), competitorList.end());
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
            ++result.masterRows;
            if (!competitors.count(comp)) {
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
    // Rows of crews flying elsewhere are no reason to ask while this
    // database holds crews of the master's start list; holding none of
    // them, the competitors may not have been taken yet.
    const bool holdsNone = toCopy.empty() && result.heldRows == 0;
    if (holdsNone && !result.lacking.isEmpty() && takeWithout && !takeWithout(result.lacking)) {
        result.declined = true;
        return result;
    }

    gcnnDatabase.transaction([&] {
        for (int test : toAdd)
            result.tests += int(copy.append(QStringLiteral("NavTest"), QStringLiteral("NavTestNr = ?"), {test}));
        for (const auto& [test, comp] : toCopy)
            result.startList +=
                copy.append(QStringLiteral("Order"), QStringLiteral("NavTestNr = ? AND CompNr = ?"), {test, comp});
    });
    return result;
}

QString navTestImportSummary(const NavTestImport& r)
{
    QStringList numbers;
    for (int n : r.lacking)
        numbers << QString::number(n);
    const QString none = QStringLiteral("No start-list row was taken from the master");
    if (r.masterRows == 0)
        return none + QStringLiteral(": it has no start list for the navigation tests of this competition's routes.");
    if (r.startList == 0 && r.otherRows == 0)
        return none + QStringLiteral(": this competition holds its start list already.");
    if (r.startList == 0 && r.heldRows == 0)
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
    if (r.heldRows > 0)
        text += QStringLiteral(" This competition had %1 of its crews already.").arg(rows(r.heldRows));
    const QString others = numbers.join(QStringLiteral(", "));
    if (r.otherRows == 1)
        text += QStringLiteral(" The other row belongs to a crew this competition does not hold (%1).").arg(others);
    else if (r.otherRows > 1)
        text += QStringLiteral(" The other %1 rows belong to crews this competition does not hold (%2).")
                    .arg(QString::number(r.otherRows), others);
    return text;
}

} // namespace orvane
