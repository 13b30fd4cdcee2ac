#include "exchange/RouteDbImport.h"
#include "navigation/modCollect.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/RowCopy.h"
#include "database/StoredText.h"
#include "exchange/CopiedRowRules.h"
#include "navigation/CoordinateEntry.h"
#include "navigation/RouteMeasures.h"
#include "routes/RouteTargetStore.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {

SourceTable readTable(Database& db, const QString& table)
{
    SourceTable t;
    t.columns = tableColumns(db, table);
    for (const QString& c : t.columns)
        t.types << columnDeclaredType(db, table, c).toUpper();
    Statement st(db, QStringLiteral("SELECT * FROM \"") + table + QLatin1Char('"'));
    while (st.step()) {
        QVariantList row;
        // Texts as this file stores them: composed, so a name the other file
        // holds decomposed is the same name, and counts as many characters,
        // as one typed here.
        for (int i = 0; i < st.columnCount(); ++i) {
            const QVariant v = st.value(i);
            row << (v.typeId() == QMetaType::QString ? QVariant(storedText(v.toString())) : v);
        }
        t.rows.push_back(row);
    }
    return t;
}

bool isByte(const QString& type) { return type.startsWith(QLatin1String("BYTE")) || type == QLatin1String("TINYINT"); }

int columnIndex(const SourceTable& t, const QString& name)
{
    for (int i = 0; i < t.columns.size(); ++i)
        if (t.columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The columns of the source that the target table has by exact name, from
// position `from` on.
QList<int> sharedColumns(const SourceTable& src, const QStringList& target, int from)
{
    QList<int> out;
    for (int i = from; i < src.columns.size(); ++i)
        if (target.contains(src.columns.at(i), Qt::CaseSensitive))
            out << i;
    return out;
}

QString quoted(const QString& n) { return QLatin1Char('"') + n + QLatin1Char('"'); }

// The name a row of a route's table is known by: its point, checkpoint or
// canvas.
QString pointName(const QString& table, const SourceTable& src, const QVariantList& row)
{
    const auto value = [&](const char* column) { return row.value(columnIndex(src, QLatin1String(column))).toString(); };
    if (table == QLatin1String("SecretCp"))
        return QStringLiteral("SC%1/%2").arg(value("LegNr"), value("SCNr"));
    if (table == QLatin1String("Canvas"))
        return QStringLiteral("C%1").arg(value("CanvasNr"));
    if (table == QLatin1String("DepArr"))
        return value("Point");
    return value("Waypoint");
}

// A source row's position held to its table's rule (positionRefusal): the
// refusal names the point; a table without positions has nothing to hold.
void checkSourcePosition(const QString& table, const SourceTable& src, const QVariantList& row)
{
    const int latCol = columnIndex(src, QStringLiteral("Latitude"));
    const int lonCol = columnIndex(src, QStringLiteral("Longitude"));
    if (latCol < 0 || lonCol < 0)
        return;
    const auto number = [&](int col) {
        const QVariant v = row.value(col);
        bool ok = true;
        const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
        return ok ? d : std::numeric_limits<double>::quiet_NaN();
    };
    checkStoredPosition(number(latCol), number(lonCol), table, table + QLatin1Char(' ') + pointName(table, src, row));
}

// A value of the other file that a route rule refuses: nothing is imported.
QString refusedText(const QString& sourcePath, const QString& refusal)
{
    return QStringLiteral("The route was not imported from %1:\n%2").arg(sourcePath, refusal);
}

// Copies the source rows of route n into the table; shared keeps the
// source's RouteNr, else the first column becomes targetNr.
void copyChildRows(const QString& sourcePath, const QString& table, const SourceTable& src, int n, bool shared,
                   int targetNr, bool convertCanvas = false)
{
    if (src.columns.isEmpty())
        return;
    const QStringList target = tableColumns(gcnnDatabase, table);
    const QList<int> cols = sharedColumns(src, target, shared ? 0 : 1);
    QStringList names, marks, written;
    if (!shared) {
        written << target.first();
        marks << QStringLiteral("?");
    }
    for (int i : cols) {
        written << src.columns.at(i);
        marks << QStringLiteral("?");
    }
    for (const QString& c : written)
        names << quoted(c);
    const RowCheck check = copiedRowCheck(table);
    Statement insert(gcnnDatabase, QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (")
                                       + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                       + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    const int routeCol = columnIndex(src, QStringLiteral("RouteNr"));
    const int canvasCol = convertCanvas ? columnIndex(src, QStringLiteral("Canvas")) : -1;
    // A point's mark is stored as its rule reads it (" A" as "A").
    const int markCol = table == QLatin1String("Waypoint") ? columnIndex(src, QStringLiteral("Canvas")) : -1;
    for (const QVariantList& row : src.rows) {
        if (row.value(routeCol).toInt() != n)
            continue;
        if (const auto refusal = routeRowRefusal(table, src.columns, row))
            throw RouteValueRefused(refusedText(sourcePath, *refusal));
        writeSourceRow(sourcePath, gcnnDatabase.path(), [&] {
            checkSourcePosition(table, src, row);
            QVariantList values;
            if (!shared)
                values << targetNr;
            for (int i : cols) {
                QVariant v = row.at(i);
                if (i == canvasCol && !v.isNull())
                    v = convertedCanvasCode(v.toString());
                if (i == markCol && !v.isNull())
                    v = storedTurningPointMark(v.toString());
                values << v;
            }
            checkCopiedRow(check, table, CopiedRow(written, values));
            insert.execute(values);
        });
    }
}

bool replacingHeld(int routeNr)
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE RouteNr = ?"), {routeNr}).toInt() > 0;
}

// A point's mark held before its route is taken again.
struct HeldMark {
    int sortKey = 0;
    QString name;
    QString mark;
};

} // namespace

QString convertedCanvasCode(const QString& code)
{
    const int n = CInt(code.mid(1));
    return n >= 9 ? QStringLiteral("C") + QString::number(n - 1) : code;
}

RouteSource readRouteSource(Database& other)
{
    RouteSource s;
    s.path = other.path();
    s.version = CheckMasterVer(other);
    s.route = readTable(other, QStringLiteral("Route"));
    s.waypoint = readTable(other, QStringLiteral("Waypoint"));
    s.secretCp = readTable(other, QStringLiteral("SecretCp"));
    s.canvas = readTable(other, QStringLiteral("Canvas"));
    s.photo = readTable(other, QStringLiteral("Photo"));
    const int nameCol = columnIndex(s.route, QStringLiteral("RouteName"));
    const int nrCol = columnIndex(s.route, QStringLiteral("RouteNr"));
    for (const QVariantList& r : s.route.rows) {
        s.routeNames << r.value(nameCol).toString();
        s.routeNrs.push_back(r.value(nrCol).toInt());
    }
    s.hasPoints = !s.waypoint.rows.empty();
    s.hasCheckpoints = !s.secretCp.rows.empty();
    s.hasCanvas = !s.canvas.rows.empty();
    s.hasPhoto = !s.photo.rows.empty();
    const int sortKeyCol = columnIndex(s.waypoint, QStringLiteral("WpSortKey"));
    const bool byteSortKey = sortKeyCol >= 0 && isByte(s.waypoint.types.at(sortKeyCol));
    if (s.version == QLatin1String("2.7.0") && !byteSortKey) {
        s.depArr = readTable(other, QStringLiteral("DepArr"));
        s.depArrRead = true;
        const int keyCol = columnIndex(s.depArr, QStringLiteral("SortKey"));
        for (const QVariantList& r : s.depArr.rows) {
            const int key = r.value(keyCol).toInt();
            s.hasDepartures = s.hasDepartures || (key >= 21 && key <= 28);
            s.hasArrivals = s.hasArrivals || (key >= 31 && key <= 38);
        }
    }
    return s;
}

int importRoute(const RouteSource& source, int listIndex, const RouteImportKinds& kinds, bool shared,
                int16_t targetRouteNr)
{
    if (listIndex < 1 || listIndex > int(source.route.rows.size()))
        return 0;
    const QVariantList& routeRow = source.route.rows[std::size_t(listIndex - 1)];
    const int n = source.routeNrs[std::size_t(listIndex - 1)];
    const int written = shared ? n : targetRouteNr;
    if (const auto refusal = routeRowRefusal(QStringLiteral("Route"), source.route.columns, routeRow))
        throw RouteValueRefused(refusedText(source.path, *refusal));
    gcnnDatabase.transaction([&] {
        // A sub that holds the master's route already takes the master's
        // version in its place, as an import outside a shared competition
        // replaces the target route: the row keeps its number (and so its
        // tests), its points and targets are those of the master.
        const bool replacing =
            !shared
            || gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE RouteNr = ?"), {written}).toInt() > 0;
        // The route replaced outside a shared competition is one this file holds.
        if (!shared && !replacingHeld(written))
            throw noCurrentRecordError();
        // A route not held yet takes its points whatever is ticked.
        const bool points = kinds.points || !replacing;
        const bool depArr = source.depArrRead && (kinds.departures || kinds.arrivals);
        // A point taken again (its key and name) keeps its mark where the
        // source gives none, as the KML and GPS Utility imports keep it.
        std::vector<HeldMark> heldMarks;
        if (replacing && points) {
            Statement held(gcnnDatabase, QStringLiteral("SELECT WpSortKey, Waypoint, Canvas FROM Waypoint WHERE RouteNr = ? "
                                                        "AND Canvas IS NOT NULL AND trim(Canvas) <> ''"));
            held.bind({written});
            while (held.step())
                heldMarks.push_back({held.value(0).toInt(), storedText(held.value(1).toString()), held.value(2).toString()});
        }
        if (replacing)
            writeSourceRow(QString(), gcnnDatabase.path(), [&] {
                const std::pair<const char*, bool> replaced[] = {{"Canvas", kinds.canvas},
                                                                 {"Photo", kinds.photo},
                                                                 {"SecretCp", kinds.checkpoints},
                                                                 {"DepArr", depArr},
                                                                 {"Waypoint", points}};
                for (const auto& [t, ticked] : replaced)
                    if (ticked)
                        gcnnDatabase.execute(QStringLiteral("DELETE FROM ") + quoted(QLatin1String(t))
                                                 + QStringLiteral(" WHERE RouteNr = ?"),
                                             {written});
            });
        // The Route row: every column (shared) or the columns from the third on.
        const QStringList target = tableColumns(gcnnDatabase, QStringLiteral("Route"));
        const QList<int> cols = sharedColumns(source.route, target, shared ? 0 : 2);
        QVariantList values;
        QStringList names;
        // "Leg distance and TT" and "Distance to SCs" keep their meaning
        // where the two files keep them in different layouts.
        const auto named = [&](int i, const char* name) {
            return source.route.columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        bool sourceYesNo = false;
        for (int i = 0; i < source.route.columns.size(); ++i)
            if (named(i, "OptLegDist"))
                sourceYesNo = source.route.types.at(i).compare(QLatin1String("BIT"), Qt::CaseInsensitive) == 0;
        for (int i : cols) {
            QVariant v = routeRow.at(i);
            const QString& column = source.route.columns.at(i);
            const bool legs = named(i, "OptLegDist"), scs = named(i, "OptSCsDist");
            if (legs || scs) {
                if (sourceYesNo != gbolLegDistBool)
                    v = mapOptionValue(legs ? legsFromMapIn(v, sourceYesNo) : scsFromMapIn(v, sourceYesNo));
            } else if (column.startsWith(QLatin1String("Opt")) && isByte(source.route.types.at(i)) && !v.isNull()) {
                v = v.toInt() - 1;
            }
            // A replaced row keeps its key.
            if (replacing && source.route.columns.at(i).compare(QLatin1String("RouteNr"), Qt::CaseInsensitive) == 0)
                continue;
            values << v;
            names << quoted(source.route.columns.at(i));
        }
        {
            QStringList columns;
            for (int i : cols)
                if (!(replacing
                      && source.route.columns.at(i).compare(QLatin1String("RouteNr"), Qt::CaseInsensitive) == 0))
                    columns << source.route.columns.at(i);
            writeSourceRow(source.path, gcnnDatabase.path(), [&] {
                checkCopiedRow(copiedRowCheck(QStringLiteral("Route")), QStringLiteral("Route"), CopiedRow(columns, values));
            });
        }
        if (!replacing) {
            QStringList marks;
            for (int k = 0; k < names.size(); ++k)
                marks << QStringLiteral("?");
            writeSourceRow(source.path, gcnnDatabase.path(), [&] {
                gcnnDatabase.execute(QStringLiteral("INSERT INTO Route (") + names.join(QStringLiteral(", "))
                                         + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                     values);
            });
        } else if (points) {
            QStringList sets;
            for (const QString& c : names)
                sets << c + QStringLiteral(" = ?");
            values << written;
            int changed = 0;
            writeSourceRow(source.path, gcnnDatabase.path(), [&] {
                changed = sets.isEmpty()
                              ? gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE RouteNr = ?"),
                                                    {written})
                                    .toInt()
                              : gcnnDatabase.execute(QStringLiteral("UPDATE Route SET ") + sets.join(QStringLiteral(", "))
                                                         + QStringLiteral(" WHERE RouteNr = ?"),
                                                     values);
            });
            if (changed == 0)
                throw noCurrentRecordError();
        }
        if (points) {
            copyChildRows(source.path, QStringLiteral("Waypoint"), source.waypoint, n, shared, written);
            for (const HeldMark& h : heldMarks)
                gcnnDatabase.execute(QStringLiteral("UPDATE Waypoint SET Canvas = ? WHERE RouteNr = ? AND WpSortKey = ? "
                                                    "AND Waypoint = ? AND (Canvas IS NULL OR trim(Canvas) = '')"),
                                     {h.mark, written, h.sortKey, h.name});
        }
        if (kinds.checkpoints)
            copyChildRows(source.path, QStringLiteral("SecretCp"), source.secretCp, n, shared, written);
        if (kinds.canvas)
            copyChildRows(source.path, QStringLiteral("Canvas"), source.canvas, n, shared, written,
                          source.version < QLatin1String("2.7.0"));
        if (kinds.photo)
            copyChildRows(source.path, QStringLiteral("Photo"), source.photo, n, shared, written);
        if (depArr)
            copyChildRows(source.path, QStringLiteral("DepArr"), source.depArr, n, shared, written);
        // Targets measured along legs the copied points do not give them.
        if (const auto refusal = targetsOffTheirLegsRefusal(int16_t(written)))
            throw RouteValueRefused(refusedText(source.path, *refusal));
    });
    return written;
}

} // namespace orvane
