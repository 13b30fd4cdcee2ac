// Texts the route imports read from a file are stored composed, as a window
// stores what is typed: a name written with separate combining marks in the
// file is the same name as one typed with composed letters, and counts as
// many characters against its column.
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/StoredText.h"
#include "exchange/KmlPointImports.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "exchange/RouteDbImport.h"
#include "routes/GpsuFile.h"
#include "KmlFixture.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// What an import stored of the text: none when it refused the file.
using Stored = std::optional<QString>;

// The description of a route's point after an import ran; none when the
// import refused the file (false, or an error thrown).
Stored storedDescription(int routeNr, int sortKey, const std::function<bool()>& import)
{
    try {
        if (!import())
            return std::nullopt;
    } catch (const Error&) {
        return std::nullopt;
    }
    return gcnnDatabase
        .scalar(QStringLiteral("SELECT Description FROM Waypoint WHERE RouteNr = ? AND WpSortKey = ?"), {routeNr, sortKey})
        .toString();
}

// The KML route import, the text as the start point's description.
Stored kmlRouteDescription(const QString& text)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Test Cup"), 27);
    fx.reconnect();
    gbolUseDap = true;
    fx.addRouteRow(2, QStringLiteral("Bravo"), 200000);
    KmlImportKinds kinds;
    kinds.routePoints = true;
    KmlImportRoute route;
    route.routeNr = 2;
    route.mapScaleText = QStringLiteral("200 000");
    const QString file =
        kmlDocument({{"SP", 59.0, 18.0, text}, {"TP1", 59.2, 18.0}, {"TP2", 59.2, 18.4}, {"FP", 59.0, 18.4}});
    return storedDescription(2, 1, [&] {
        return runKmlImport(kml::decodeFile(file.toUtf8()), kinds, route).status == KmlImportRun::Status::Imported;
    });
}

// The KML gate import, the text as the start gate's description.
Stored kmlGateDescription(const QString& text)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Test Cup"), 9);
    fx.reconnect();
    fx.addRoute(1, QStringLiteral("Alpha"));
    return storedDescription(1, -1, [&] {
        return storeGates(1, readGateRows(kmlDocument({{"SG09", 58.98, 18.0, text}}), 9), true) > 0;
    });
}

// The GPS Utility route import, the text as the start point's comment: the
// file's UTF-8 bytes through its reader, as a user's file comes.
Stored gpsuComment(const QString& text)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Test Cup"), 9);
    fx.addRouteRow(1, QStringLiteral("Alpha"));
    const QString columns = QStringLiteral("F ID        Lat          Lon           Comment");
    QStringList lines{QStringLiteral("I  GPSU 4.04"), QStringLiteral("U  LAT LON DM"), columns};
    for (const auto& [name, minutes] : {std::pair{"SP", "10.0000"}, {"TP1", "20.0000"}, {"FP", "30.0000"}}) {
        QString line = QStringLiteral("W %1").arg(QLatin1String(name)).leftJustified(int(columns.indexOf(u"Lat")));
        line += QStringLiteral("N59 %1  E018 00.0000").arg(QLatin1String(minutes)).leftJustified(27);
        lines << line + (QLatin1String(name) == QLatin1String("SP") ? text : QString());
    }
    const GpsuContent file = parseGpsuFile(lines.join(QStringLiteral("\r\n")).toUtf8());
    if (file.refusal) {
        ADD_FAILURE() << file.refusal->text.toStdString();
        return std::nullopt;
    }
    return storedDescription(1, 1, [&] {
        importGpsuRows(1, file.rows, true);
        return true;
    });
}

// A route copied from another competition file (a shared competition's
// master), the text set in the other file by the statement; that file is
// written as an older version may have written it, its value rules not
// applied.
Stored otherFileText(const QString& text, const char* set, const char* stored)
{
    CompetitionFixture here;
    here.addCompetition(QStringLiteral("Cup"), 9);
    CompetitionFixture other{false};
    other.addCompetition(QStringLiteral("Master"), 9, {{QStringLiteral("UseDap"), -1}});
    other.addRoute(4, QStringLiteral("Route 4"), 200000);
    other.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    other.db().execute(QString::fromLatin1(set), {text});
    try {
        Database db;
        db.open(other.path(), Database::ReadOnly);
        const RouteSource source = readRouteSource(db);
        const RouteImportKinds all{true, true, true, true, true, true};
        importRoute(source, 1, all, true, 0);
    } catch (const Error&) {
        return std::nullopt;
    }
    return gcnnDatabase.scalar(QString::fromLatin1(stored)).toString();
}

struct ImportCase {
    const char* name;
    int columnSize;
    std::function<Stored(const QString&)> run;
};

const ImportCase kImports[] = {
    {"KML route: point description", 100, kmlRouteDescription},
    {"KML gates: gate description", 100, kmlGateDescription},
    {"GPS Utility: point comment", 100, gpsuComment},
    {"other file: route name", 30,
     [](const QString& t) {
         return otherFileText(t, "UPDATE Route SET RouteName = ? WHERE RouteNr = 4",
                              "SELECT RouteName FROM Route WHERE RouteNr = 4");
     }},
    {"other file: point description", 100,
     [](const QString& t) {
         return otherFileText(t, "UPDATE Waypoint SET Description = ? WHERE RouteNr = 4 AND WpSortKey = 2",
                              "SELECT Description FROM Waypoint WHERE RouteNr = 4 AND WpSortKey = 2");
     }},
};

QString times(const QString& s, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(ComposedImportTexts, SeparateMarksAreStoredAsTheTypedName)
{
    const struct {
        QString file;
        QString typed;
    } names[] = {
        {QStringLiteral("Jo\u0301zsef"), QStringLiteral("J\u00f3zsef")},
        {QStringLiteral("Vie\u0323\u0302t Nam"), QStringLiteral("Vi\u1ec7t Nam")},
    };
    for (const ImportCase& c : kImports)
        for (const auto& n : names) {
            const Stored stored = c.run(n.file);
            ASSERT_TRUE(stored) << c.name;
            EXPECT_EQ(*stored, n.typed) << c.name;
            EXPECT_EQ(*stored, storedText(n.typed)) << c.name;
        }
}

// A text of exactly the column's length in composed letters (each written
// in the file as a letter and its mark) is taken whole; one letter more is
// refused as before.
TEST(ComposedImportTexts, LengthIsCountedComposed)
{
    for (const ImportCase& c : kImports) {
        const QString decomposed = times(QStringLiteral("e\u0301"), c.columnSize);
        const Stored whole = c.run(decomposed);
        ASSERT_TRUE(whole) << c.name;
        EXPECT_EQ(*whole, times(QStringLiteral("\u00e9"), c.columnSize)) << c.name;
        EXPECT_FALSE(c.run(decomposed + QStringLiteral("e\u0301"))) << c.name;
    }
}
