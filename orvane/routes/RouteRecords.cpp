#include "routes/RouteRecords.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"

namespace orvane {

namespace {
constexpr int StyleCritical = 16;
constexpr int StyleExclamation = 48;
}

QString mapScaleAfterEdit(const QString& text)
{
    bool ok = false;
    const double value = localeNumber(text, &ok);
    if (!ok)
        return text;
    return vbFormat(value, QStringLiteral("##0 000"));
}

std::optional<EntryRefusal> checkRouteEntry(const QString& numberText, const QString& scaleText)
{
    if (!isNumeric(numberText))
        return EntryRefusal{QStringLiteral("Input a numeric value!"), StyleCritical, 0};
    if (!isNumeric(scaleText))
        return EntryRefusal{QStringLiteral("Input a numeric value!"), StyleCritical, 2};
    if (CDbl(scaleText) > 300000)
        return EntryRefusal{QStringLiteral("Map scale should be maximum 1:300 000"), StyleExclamation, 2};
    return std::nullopt;
}

void writeRouteRow(Recordset& route, const RouteEntry& e)
{
    auto bit = [](bool b) { return b ? -1 : 0; };
    route.setValue(QStringLiteral("RouteNr"), int(CInt(e.numberText)));
    route.setValue(QStringLiteral("RouteName"), fitToColumn(e.name, QStringLiteral("Route"), QStringLiteral("RouteName")));
    route.setValue(QStringLiteral("MapScale"), int(CLng(e.scaleText)));
    route.setValue(QStringLiteral("OptSG"), bit(e.optSG));
    route.setValue(QStringLiteral("OptLG"), bit(e.optLG));
    route.setValue(QStringLiteral("OptLegDist"), bit(e.optLegDist));
    route.setValue(QStringLiteral("OptSCsDist"), bit(e.optSCsDist));
    route.setValue(QStringLiteral("OptAlt"), bit(e.optAlt));
    if (gstrDbVersion >= QLatin1String("2.7.5")) {
        route.setValue(QStringLiteral("OptWpOnly"), bit(e.optWpOnly));
        route.setValue(QStringLiteral("OptMaxAlt"), bit(e.optMaxAlt));
    }
    route.setValue(QStringLiteral("RouteDist"), e.routeDist);
    route.Update();
}

bool isPentathlonRoute(int16_t routeNr)
{
    if (!FieldExists(QStringLiteral("Competition"), QStringLiteral("PentTestNr")))
        return false;
    const std::optional<Record> comp = competition();
    if (!comp)
        return false;
    const QVariant test = comp->value(QStringLiteral("PentTestNr"));
    if (test.isNull() || !test.isValid())
        return false;
    const QVariant route = gcnnDatabase.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?"),
                                               {test.toInt()});
    return route.isValid() && !route.isNull() && route.toInt() == routeNr;
}

QList<int> navTestsOfRoute(int16_t routeNr)
{
    QList<int> tests;
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT NavTestNr FROM NavTest WHERE RouteNr = ? ORDER BY NavTestNr"),
                 {int(routeNr)});
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        tests << rs.value(0).toInt();
    return tests;
}

void storePentathlonTest(int16_t navTestNr)
{
    gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET PentTestNr = ?"), {int(navTestNr)});
    gintPentTestNr = navTestNr;
}

bool ObservationsExist(int16_t routeNr)
{
    const QList<int> tests = navTestsOfRoute(routeNr);
    int count = 0;
    if (tests.size() == 1 && gintNavTestNr == 0) {
        gintNavTestNr = int16_t(tests.first());
        count = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations WHERE NavTestNr = ?"),
                                    {tests.first()}).toInt();
    } else {
        count = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations")).toInt();
    }
    return count > 0;
}

int routeObservationCount(int16_t routeNr)
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations WHERE NavTestNr IN "
                                              "(SELECT NavTestNr FROM NavTest WHERE RouteNr = ?)"),
                               {int(routeNr)}).toInt();
}

void deleteRouteRows(int16_t routeNr)
{
    gcnnDatabase.transaction([&] {
        for (const char* table : {"Canvas", "Photo", "SecretCp", "DepArr", "Waypoint", "Route"})
            gcnnDatabase.execute(QStringLiteral("DELETE FROM %1 WHERE RouteNr = ?").arg(QLatin1String(table)),
                                 {int(routeNr)});
    });
}

} // namespace orvane
