#include "shell/SharedCopies.h"

#include "database/Globals.h"
#include "database/RowCopy.h"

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

NavTestImport importNavTests(Database& master, const QString& masterPath)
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
    gcnnDatabase.transaction([&] {
        for (int route : routes)
            result.tests += int(copy.append(QStringLiteral("NavTest"), QStringLiteral("NavTestNr > 0 AND RouteNr = ?"),
                                            {route}));
        const std::vector<int> competitors =
            integers(gcnnDatabase, QStringLiteral("SELECT CompNr FROM Competitor ORDER BY CompNr"));
        Statement tests(gcnnDatabase,
                        QStringLiteral("SELECT NavTestNr, RouteNr FROM NavTest WHERE NavTestNr > 0 ORDER BY NavTestNr"));
        std::vector<std::pair<int, QVariant>> local;
        while (tests.step())
            local.emplace_back(int(tests.columnInt64(0)), tests.value(1));
        for (const auto& [test, route] : local) {
            // Only into the test of the master's route: a test made here for
            // another route keeps its own start list.
            const QVariant masterRoute =
                master.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?"), {test});
            if (!masterRoute.isValid() || masterRoute.isNull() || route.isNull() || masterRoute.toInt() != route.toInt())
                continue;
            for (int comp : competitors)
                result.startList +=
                    copy.append(QStringLiteral("Order"), QStringLiteral("NavTestNr = ? AND CompNr = ?"), {test, comp});
        }
    });
    return result;
}

} // namespace orvane
