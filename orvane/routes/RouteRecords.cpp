#include "routes/RouteRecords.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "database/StoredText.h"
#include "navigation/RouteMeasures.h"

#include <algorithm>
#include <cstdlib>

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
    const QString notNumber = QStringLiteral("Input a numeric value!");
    if (!isNumeric(numberText))
        return EntryRefusal{localeNumberRefusal(QStringLiteral("Route Nr"), numberText, notNumber), StyleCritical, 0};
    if (!isNumeric(scaleText))
        return EntryRefusal{localeNumberRefusal(QStringLiteral("Map scale"), scaleText, notNumber), StyleCritical, 2};
    if (const auto refusal = routeMeasureRefusal(RouteMeasure::MapScale, CDbl(scaleText)))
        return EntryRefusal{*refusal, StyleExclamation, 2};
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

std::vector<FlownTest> flownTestsOfRoute(int16_t routeNr)
{
    std::vector<FlownTest> out;
    for (int test : navTestsOfRoute(routeNr)) {
        auto count = [&](const char* sql) { return gcnnDatabase.scalar(QString::fromLatin1(sql), {test}).toInt(); };
        FlownTest t;
        t.navTestNr = test;
        t.tracks = count("SELECT COUNT(DISTINCT CompNr) FROM Track WHERE NavTestNr = ?");
        t.planning = count("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = ?");
        t.answers = count("SELECT COUNT(*) FROM Observations WHERE NavTestNr = ? AND Observation IS NOT NULL "
                          "AND trim(Observation) <> ''");
        t.times = count("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = ? AND ToTime IS NOT NULL AND ToTime <> 0");
        if (t.tracks + t.planning + t.answers > 0)
            out.push_back(t);
    }
    return out;
}

QString flownRouteQuestion(const QString& change, const std::vector<FlownTest>& tests, const QString& question)
{
    if (tests.empty())
        return {};
    auto counted = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList lines;
    bool deletes = false;
    for (const FlownTest& t : tests) {
        lines << QStringLiteral("Test %1: %2, %3, %4, %5")
                     .arg(t.navTestNr)
                     .arg(counted(t.tracks, "track", "tracks"), counted(t.planning, "planning answer", "planning answers"),
                          counted(t.answers, "target answer", "target answers"),
                          counted(t.times, "take-off time", "take-off times"));
        if (!t.deleted.isEmpty()) {
            lines << QStringLiteral("Deleted from test %1: %2").arg(t.navTestNr).arg(t.deleted.join(QStringLiteral(", ")));
            deletes = true;
        }
    }
    return change + QStringLiteral(" changes the results of the tests flown on this route:\n") + lines.join(QLatin1Char('\n'))
           + (deletes ? QStringLiteral("\nEverything else they hold is then counted on the changed route.\n")
                      : QStringLiteral("\nTheir flights, planning and target answers are then counted on the changed route.\n"))
           + question;
}

std::optional<HeldPointText> heldPointText(int16_t routeNr, int sortKey, const QString& name)
{
    Recordset point(gcnnDatabase, QStringLiteral("SELECT Waypoint, Canvas, Description FROM Waypoint WHERE RouteNr = ? "
                                                 "AND WpSortKey = ?"),
                    {int(routeNr), sortKey});
    if (point.RecordCount() == 0)
        return std::nullopt;
    point.MoveFirst();
    // A name stored by an older version may stand decomposed: both sides composed.
    if (storedText(point.text(QStringLiteral("Waypoint")).trimmed()).compare(storedText(name.trimmed()), Qt::CaseInsensitive)
        != 0)
        return std::nullopt;
    return HeldPointText{point.value(QStringLiteral("Canvas")), point.value(QStringLiteral("Description"))};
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
