#include "shell/SharedCopies.h"

#include "database/Globals.h"
#include "database/RowCopy.h"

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
            if (!competitors.count(comp))
                lacking.insert(comp);
            else if (held.count({test, comp}))
                ++result.heldRows;
            else
                toCopy.emplace_back(test, comp);
        }
    }
    for (int comp : lacking)
        result.lacking << comp;
    if (!result.lacking.isEmpty() && takeWithout && !takeWithout(result.lacking)) {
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

} // namespace orvane
