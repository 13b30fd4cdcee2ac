/*
 * Defines the layout of a competition file as SQLite statements and uses that one definition for
 * making files, checking them and fitting text to them. Small builder functions produce column and
 * key clauses, which schemaStatements joins into tables and indexes. CreateDB runs those
 * statements on a work file and renames it into place; currentLayout runs them in memory so that
 * layoutProblem can compare an opened file with the result. Text sizes are parsed back out of the
 * same statements, and the text helpers at the end count and cut by the measure the length checks
 * use.
 */
#include "database/Schema.h"
#include "database/StoredText.h"

#include "database/Database.h"
#include "database/FileSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTextBoundaryFinder>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>

namespace orvane {

namespace {

// Column builders. Every column is declared with its Jet type name; value
// rules the old engine enforced are CHECK constraints: whole numbers in the
// range of their type, numbers where numbers belong, text lengths, and "no
// empty text" where a column refuses it. Text compares without regard to
// case, as it always did.
QString q(const QString& name)
{
    // The quotes are needed because some names here, such as Order and Index, are SQL keywords.
    // The name is not escaped, so it must not hold a double quote itself. textColumnSize also
    // relies on the quotes to find names in the finished statements.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// extra lands between the type and the CHECK, so it has to bring its own leading space. Null
// passes the CHECK; only a NOT NULL in extra keeps it out. u8("Box") thus accepts Null, 0 and 255
// and refuses 256 and -1.
QString whole(const QString& name, const char* type, qint64 low, qint64 high, const QString& extra)
{
    return QStringLiteral("%1 %2%3 CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN %4 AND %5))")
        .arg(q(name), QLatin1String(type), extra)
        .arg(low)
        .arg(high);
}

QString i16(const QString& name, const QString& extra = QString())
{
    return whole(name, "SMALLINT", -32768, 32767, extra);
}

QString u8(const QString& name, const QString& extra = QString())
{
    return whole(name, "BYTE", 0, 255, extra);
}

QString i32(const QString& name, const QString& extra = QString())
{
    return whole(name, "INTEGER", -2147483648LL, 2147483647LL, extra);
}

// Both storage types must pass: SQLite gives SINGLE and DATETIME columns numeric affinity, which
// keeps a value such as 12.0 as the integer 12. Checking for 'real' alone would refuse whole
// numbers there.
QString real(const QString& name, const char* type, const QString& extra = QString())
{
    return QStringLiteral("%1 %2%3 CHECK (%1 IS NULL OR typeof(%1) IN ('integer', 'real'))")
        .arg(q(name), QLatin1String(type), extra);
}

QString dbl(const QString& name, const QString& extra = QString())
{
    return real(name, "DOUBLE", extra);
}

QString single(const QString& name)
{
    return real(name, "SINGLE");
}

QString date(const QString& name)
{
    return real(name, "DATETIME");
}

// Yes/No: True is stored as -1, False as 0; never Null.
QString bit(const QString& name)
{
    return QStringLiteral("%1 BIT NOT NULL DEFAULT 0 CHECK (%1 IN (-1, 0))").arg(q(name));
}

// minLength 1: the column accepts no empty text.
QString text(const QString& name, int size, int minLength, const QString& extra = QString())
{
    // %2 is filled twice, so the declared size and the upper bound of the length check are the
    // same number. text("Country", 8, 1) gives TEXT(8) with length BETWEEN 1 AND 8: Null is
    // accepted and stands for no value, while an empty text is refused. SQLite's length counts
    // code points, which is why characterCount does too.
    return QStringLiteral("%1 TEXT(%2) COLLATE NOCASE%3 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND "
                          "length(%1) BETWEEN %4 AND %2))")
        .arg(q(name))
        .arg(size)
        .arg(extra)
        .arg(minLength);
}

// The leading space belongs to the value, as the builders paste it directly behind the type name.
const QString NN = QStringLiteral(" NOT NULL");
const QString Zero = QStringLiteral(" DEFAULT 0");

// columns arrives already quoted and is used for both sides, so the child and parent columns must
// share their names; parent is quoted here. Changing a parent's key carries over to its child
// rows, while deleting a parent that still has child rows is refused.
QString relation(const QString& columns, const QString& parent)
{
    return QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%1) ON UPDATE CASCADE ON DELETE RESTRICT")
        .arg(columns, q(parent));
}

// Columns must come before keys and relations in parts, as SQLite takes no column after a table
// constraint. textColumnSize recognises a table by the opening words of this statement, so a
// change to them has to be made in its pattern as well.
QString table(const QString& name, const QStringList& parts)
{
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(q(name), parts.join(QLatin1String(",\n  ")));
}

} // namespace

// Has to name the same tables that schemaStatements creates: layoutProblem checks just the tables
// listed here. The order is not parents first, since Competitor stands before Aircraft, which it
// refers to.
const QStringList& competitionTables()
{
    static const QStringList tables = {
        QStringLiteral("Competition"), QStringLiteral("Competitor"), QStringLiteral("Aircraft"),
        QStringLiteral("Route"),       QStringLiteral("Waypoint"),   QStringLiteral("SecretCp"),
        QStringLiteral("Canvas"),      QStringLiteral("Photo"),      QStringLiteral("DepArr"),
        QStringLiteral("NavTest"),     QStringLiteral("Order"),      QStringLiteral("Track"),
        QStringLiteral("GroundRes"),   QStringLiteral("Observations"), QStringLiteral("NavTestOther"),
        QStringLiteral("Landing"),     QStringLiteral("Pentathlon"), QStringLiteral("Penalty"),
    };
    return tables;
}

QStringList schemaStatements()
{
    QStringList s;
    // One row by convention; no key.
    s << table(QStringLiteral("Competition"),
               {text("CompName", 55, 0), text("CompDate", 30, 0), text("ArrangedBy", 40, 0), text("Airport", 30, 0),
                i16("Runway"), bit("OptHandicap"), i16("HandiClasses", Zero), text("Judge", 50, 0),
                text("Jury", 50, 0), text("Director", 50, 0), bit("Pent"), i16("PentTestNr", Zero), bit("Sub"),
                text("MasterFile", 255, 0), bit("UseDap"), i16("Trophy", Zero), i16("TrueBrg", Zero),
                text("LandGroup", 1, 0), i16("LandRest"), text("LandMode", 1, 0)});
    // Aircraft is created after this table although AircraftReg refers to it; SQLite looks up the
    // parent when rows are written, not when the table is made. A competitor whose AircraftReg is
    // Null needs no aircraft row. The foreign key compares without regard to case, so "ab1" finds
    // the aircraft "AB1".
    s << table(QStringLiteral("Competitor"),
               {i16("CompNr", NN), text("FirstName", 30, 1), text("Surname", 30, 1), text("Country", 8, 1),
                text("AircraftReg", 12, 1), i16("TAS"), bit("InComp"), bit("Deb"), bit("Female"), bit("Pent"),
                i16("HandiClass", Zero), text("Street", 30, 1), text("ZipCode", 8, 1), text("City", 20, 1),
                date("FAI"), date("Medical"), date("SEP"), text("PhoneCell", 16, 1), text("Email", 50, 1),
                QStringLiteral("PRIMARY KEY (\"CompNr\")"), relation(QStringLiteral("\"AircraftReg\""), QStringLiteral("Aircraft"))});
    s << table(QStringLiteral("Aircraft"),
               {text("AircraftReg", 12, 1, NN), text("AircraftType", 30, 1), text("AircraftColor", 30, 1),
                QStringLiteral("PRIMARY KEY (\"AircraftReg\")")});
    s << table(QStringLiteral("Route"),
               {i16("RouteNr", NN), text("RouteName", 30, 1), i32("MapScale"), bit("OptSG"), bit("OptLG"),
                bit("OptLegDist"), bit("OptSCsDist"), bit("OptAlt"), bit("OptWpOnly"), bit("OptMaxAlt"),
                dbl("RouteDist"), QStringLiteral("PRIMARY KEY (\"RouteNr\")")});
    const QString routeRel = relation(QStringLiteral("\"RouteNr\""), QStringLiteral("Route"));
    s << table(QStringLiteral("Waypoint"),
               {i16("RouteNr", NN), i16("WpSortKey", NN), text("Waypoint", 3, 0), dbl("Latitude", Zero),
                dbl("Longitude", Zero), dbl("LegDist"), dbl("LegTT"), dbl("MapLegDist"), dbl("MapTT"), u8("Timed"),
                text("Canvas", 2, 1), i16("Altitude", QStringLiteral(" DEFAULT 500")), i16("MaxAlt", Zero),
                text("Description", 100, 1), QStringLiteral("PRIMARY KEY (\"RouteNr\", \"WpSortKey\")"), routeRel});
    s << table(QStringLiteral("SecretCp"),
               {i16("RouteNr", NN), i16("LegNr", NN), i16("SCNr", NN), dbl("Latitude", Zero), dbl("Longitude", Zero),
                dbl("LegDist"), dbl("LegDistMap"), QStringLiteral("PRIMARY KEY (\"RouteNr\", \"LegNr\", \"SCNr\")"),
                routeRel});
    // The distance on the leg is part of the key, so one leg can hold several canvases but no two
    // at exactly the same LegDistMap.
    s << table(QStringLiteral("Canvas"),
               {i16("RouteNr", NN), i16("LegNr", NN), dbl("LegDistMap", NN), dbl("Latitude", Zero),
                dbl("Longitude", Zero), text("Canvas", 3, 1), i16("CanvasNr"),
                QStringLiteral("PRIMARY KEY (\"RouteNr\", \"LegNr\", \"LegDistMap\")"), routeRel});
    // LegNr is not in this key and may be Null. The same PhotoNr can occur more than once on a
    // route as long as the distances differ.
    s << table(QStringLiteral("Photo"),
               {i16("RouteNr", NN), i16("LegNr"), i16("ImgNr"), i16("PhotoNr", NN), dbl("LegDistMap", NN),
                QStringLiteral("PRIMARY KEY (\"RouteNr\", \"PhotoNr\", \"LegDistMap\")"), routeRel});
    s << table(QStringLiteral("DepArr"),
               {i16("RouteNr", NN), u8("SortKey", NN), text("Point", 3, 0), dbl("Latitude", Zero),
                dbl("Longitude", Zero), dbl("MapTT"), i16("Runway"), dbl("Gate"), i16("Altitude", Zero),
                QStringLiteral("PRIMARY KEY (\"RouteNr\", \"SortKey\")"), routeRel});
    // RouteNr may be Null here, so a test can be stored before it has a route; once set, it must
    // name an existing one.
    s << table(QStringLiteral("NavTest"),
               {i16("NavTestNr", NN), i16("RouteNr"), date("Date"), date("FirstToT"), i16("TimeToRoute"),
                i16("TimeToLG"), i16("TimeForHomerun"), i16("TimeForAircraftReUse"), i16("TimeDiffStart"),
                i16("TimeDiffGoal"), i16("LeapSec"), single("UTCLocalDiff"), i16("CalcWindDir"),
                i16("CalcWindSpeed"), QStringLiteral("PRIMARY KEY (\"NavTestNr\")"), routeRel});
    const QString testRel = relation(QStringLiteral("\"NavTestNr\""), QStringLiteral("NavTest"));
    const QString compRel = relation(QStringLiteral("\"CompNr\""), QStringLiteral("Competitor"));
    s << table(QStringLiteral("Order"),
               {i16("NavTestNr", NN), i16("CompNr", NN), i16("StartNr"), i16("WindDir"), i16("WindSpeed"),
                date("ToTime"), date("FPTime"), i16("LeapSec"), i16("StartRw"), i16("LandingRw"),
                bit("UnvalidTrack"), bit("Locked"), QStringLiteral("PRIMARY KEY (\"NavTestNr\", \"CompNr\")"), testRel,
                compRel});
    // Time is part of the key, so a competitor has at most one position for one time in a test.
    s << table(QStringLiteral("Track"),
               {i16("NavTestNr", NN), i16("CompNr", NN), dbl("Time", NN), dbl("Latitude", Zero),
                dbl("Longitude", Zero), i32("Altitude", Zero),
                QStringLiteral("PRIMARY KEY (\"NavTestNr\", \"CompNr\", \"Time\")"), testRel, compRel});
    s << table(QStringLiteral("GroundRes"),
               {i16("NavTestNr", NN), i16("CompNr", NN), i16("LegNr", NN), single("CalcLegTH"),
                date("CalcTimeOnLeg"), u8("OptLeaveRoom"), u8("OptFlightPlan"),
                QStringLiteral("PRIMARY KEY (\"NavTestNr\", \"CompNr\", \"LegNr\")"), testRel, compRel});
    s << table(QStringLiteral("Observations"),
               {i16("NavTestNr", NN), i16("CompNr", NN), text("Target", 1, 1, NN), i16("TargetNr", NN),
                text("Observation", 1, 1),
                QStringLiteral("PRIMARY KEY (\"NavTestNr\", \"CompNr\", \"Target\", \"TargetNr\")"), testRel, compRel});
    s << table(QStringLiteral("NavTestOther"),
               {i16("NavTestNr", NN), i16("CompNr", NN), i16("ObsIndex", NN), i16("Nos"), text("Notes", 60, 0),
                QStringLiteral("PRIMARY KEY (\"NavTestNr\", \"CompNr\", \"ObsIndex\")"), testRel, compRel});
    QStringList landing = {i16("CompNr", NN), i16("Landing", NN), u8("Box"), i16("LandingDist")};
    for (const char* flag : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                             "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                             "FlapsOut", "Obstacle"})
        landing << u8(QLatin1String(flag));
    // CompNr leads this key and so already serves lookups from Competitor, which is why Landing is
    // absent from the CompNr indexes made at the end.
    landing << QStringLiteral("PRIMARY KEY (\"CompNr\", \"Landing\")") << compRel;
    s << table(QStringLiteral("Landing"), landing);
    // No key, no index, no relation.
    s << table(QStringLiteral("Pentathlon"),
               {i16("CompNr"), text("SimTid", 7, 0), text("PunktStart", 8, 0), text("PunktMal", 11, 0),
                i16("PunktFel"), text("PunktTid", 8, 0), text("RunStart", 8, 0), text("RunMal", 11, 0),
                text("RunTid", 8, 0)});
    s << table(QStringLiteral("Penalty"), {i16("Index", NN), i16("HandiClass", NN), i16("Penalty"),
                                           QStringLiteral("PRIMARY KEY (\"Index\", \"HandiClass\")")});

    // Indexes on related columns that do not lead a key, so that checks and
    // cascades on the parent rows do not scan whole tables.
    for (const char* t : {"Order", "Track", "GroundRes", "Observations", "NavTestOther"})
        s << QStringLiteral("CREATE INDEX %1 ON %2 (\"CompNr\")").arg(q(QStringLiteral("%1_CompNr").arg(QLatin1String(t))), q(QLatin1String(t)));
    s << QStringLiteral("CREATE INDEX \"Competitor_AircraftReg\" ON \"Competitor\" (\"AircraftReg\")");
    s << QStringLiteral("CREATE INDEX \"NavTest_RouteNr\" ON \"NavTest\" (\"RouteNr\")");
    return s;
}

// Returns the declared size of a text column, or 0 when the table or column is unknown or the
// column is not text. Names are compared without regard to case through the folded key:
// ("COMPETITOR", "surname") looks up "competitor.surname" and gives 30.
int textColumnSize(const QString& table, const QString& column)
{
    // Read once from the layout itself, so that a box and its column can
    // never disagree.
    static const QHash<QString, int> sizes = [] {
        QHash<QString, int> out;
        static const QRegularExpression tableName(QStringLiteral("^CREATE TABLE \"([^\"]+)\""));
        // Matches the declaration alone: in the CHECK that follows, the quoted name is repeated
        // but never directly followed by TEXT(size).
        static const QRegularExpression textColumn(QStringLiteral("\"([^\"]+)\" TEXT\\((\\d+)\\)"));
        for (const QString& statement : schemaStatements()) {
            // Index statements do not match the table pattern and are passed over.
            const auto t = tableName.match(statement);
            if (!t.hasMatch())
                continue;
            for (auto it = textColumn.globalMatch(statement); it.hasNext();) {
                const auto c = it.next();
                out.insert((t.captured(1) + QLatin1Char('.') + c.captured(1)).toCaseFolded(), c.captured(2).toInt());
            }
        }
        return out;
    }();
    return sizes.value((table + QLatin1Char('.') + column).toCaseFolded(), 0);
}

// Builds the whole database in a work file and renames it to path as the last step, so a file
// being replaced stays as it was until the new one is complete. Failures found here are thrown as
// Error of kind CannotOpen naming path, and the work file is removed first.
void CreateDB(const QString& path, bool replaceExisting)
{
    const QFileInfo target(path);
    if (target.exists() && !replaceExisting)
        throw Error(err::DatabaseError, QStringLiteral("The file %1 exists already.").arg(path), ErrorKind::CannotOpen);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw Error(err::DatabaseError, QStringLiteral("The file %1 cannot be made: the folder does not exist.").arg(path),
                    ErrorKind::CannotOpen);

    removeLeftovers(folder, QStringLiteral("new"));
    const QString work = makeWorkFile(path, QStringLiteral("new"));
    // The journal goes too, because SQLite could take one left behind for the unfinished work of a
    // later file with the same name.
    const auto dropWork = [&] {
        QFile::remove(work + QStringLiteral("-journal"));
        QFile::remove(work);
    };
    try {
        Database db;
        db.openUnchecked(work, false);
        db.transaction([&] {
            for (const QString& statement : schemaStatements())
                db.execute(statement);
            db.writeAccessCheck();
        });
        // The database must be closed before its file gets its mode and is renamed. On a failure,
        // db has already been destroyed when the catch block removes the files, since it is
        // declared inside the try.
        db.close();
    } catch (const Error& e) {
        // The message names the file the user chose, not the work file.
        dropWork();
        throw Error(err::DatabaseError, QStringLiteral("The file %1 cannot be made: %2.").arg(path, writeFailureCause(e)),
                    ErrorKind::CannotOpen);
    }
    // A new file gets the permission bits of any file the user saves.
    const bool moded = setFileMode(work, newFileMode());
    std::error_code ec;
    // The mode is set before the rename, so the file never appears under its final name with other
    // permission bits. If setting it fails, the rename is skipped and the same error follows as
    // for a failed rename.
    if (moded)
        std::filesystem::rename(QFile::encodeName(work).toStdString(), QFile::encodeName(path).toStdString(), ec);
    if (!moded || ec) {
        dropWork();
        throw Error(err::DatabaseError,
                    QStringLiteral("The file %1 cannot be made: the folder or file cannot be written.").arg(path),
                    ErrorKind::CannotOpen);
    }
}

namespace {

// The tables and columns of the current layout, read from a database built
// in memory with the same statements CreateDB runs.
const QMap<QString, QStringList>& currentLayout()
{
    // Built once, at the first call; the in-memory database is gone when the lambda returns and
    // just the names remain. QMap keeps the tables sorted by name, which fixes the order in which
    // layoutProblem looks at them.
    static const QMap<QString, QStringList> layout = [] {
        QMap<QString, QStringList> tables;
        Database db;
        db.openUnchecked(QStringLiteral(":memory:"), true);
        for (const QString& statement : schemaStatements())
            db.execute(statement);
        for (const QString& table : competitionTables()) {
            Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
            st.bind({table});
            QStringList columns;
            while (st.step())
                columns << st.value(0).toString();
            tables.insert(table, columns);
        }
        return tables;
    }();
    return layout;
}

// What came with each schema version after 2.4.8: a file that claims an
// older version need not have it. "Table" alone names a whole table.
struct Addition {
    const char* version;
    const char* table;
    const char* column;
};
// A column or table added to schemaStatements later needs an entry here with its version. Without
// one, requiredIn demands it of older files as well, and layoutProblem reports them as incomplete.
constexpr Addition kAdditions[] = {
    {"2.6.2", "Competition", "Jury"},        {"2.6.2", "Competition", "Pent"},
    {"2.6.2", "Competitor", "Pent"},         {"2.6.2", "Pentathlon", nullptr},
    {"2.6.3", "Competition", "PentTestNr"},  {"2.6.4", "Competition", "Sub"},
    {"2.6.4", "Competition", "MasterFile"},  {"2.7.0", "Competition", "UseDap"},
    {"2.7.0", "Competition", "Trophy"},      {"2.7.0", "Competition", "TrueBrg"},
    {"2.7.0", "DepArr", nullptr},            {"2.7.0", "Penalty", nullptr},
    {"2.7.0", "Route", "OptAlt"},            {"2.7.0", "Waypoint", "Altitude"},
    {"2.7.5", "Route", "OptWpOnly"},         {"2.7.5", "Route", "OptMaxAlt"},
    {"2.7.5", "Waypoint", "MaxAlt"},         {"2.7.5", "Order", "UnvalidTrack"},
    {"2.7.6", "Competition", "LandGroup"},   {"2.7.6", "Competition", "LandRest"},
    {"2.7.6", "Competition", "LandMode"},
};

// Tells whether a file of this version must have the column, or the table itself when column is
// empty. Versions are compared as text. For "2.6.4", Route.OptAlt is excused, as "2.6.4" sorts
// before "2.7.0"; for "2.7.0" itself the entry is skipped and the column is required.
bool requiredIn(const QString& version, const QString& table, const QString& column)
{
    for (const Addition& a : kAdditions) {
        if (version >= QLatin1String(a.version) || table != QLatin1String(a.table))
            continue;
        // An entry without a column excuses the table and each of its columns. An entry with a
        // column never excuses a missing table, because the empty column name passed for a table
        // equals none of them.
        if (!a.column || column == QLatin1String(a.column))
            return false;
    }
    return true;
}

} // namespace

// Returns the first thing missing, or an empty string when nothing is. Only names are compared,
// without regard to case: extra tables and columns, types and constraints go unreported.
QString layoutProblem(Database& db, const QString& version)
{
    const QMap<QString, QStringList>& layout = currentLayout();
    for (auto it = layout.constBegin(); it != layout.constEnd(); ++it) {
        const QString& table = it.key();
        Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        st.bind({table});
        QSet<QString> present;
        while (st.step())
            present.insert(st.value(0).toString().toLower());
        if (present.isEmpty()) {
            if (requiredIn(version, table, QString()))
                return QStringLiteral("table %1 is missing").arg(table);
            continue;
        }
        for (const QString& column : it.value())
            if (!present.contains(column.toLower()) && requiredIn(version, table, column))
                return QStringLiteral("column %1.%2 is missing").arg(table, column);
    }
    return QString();
}

// Counts code points, not QChars: a surrogate pair is one character, and a surrogate without its
// partner counts as one by itself. The size checks in the table definitions count the same way.
int characterCount(const QString& text)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

// Returns at most n characters, and fewer when the limit falls inside a letter. With n = 3 and the
// text a, b, x plus a combining mark (4 characters), the boundaries are 1, 2 and 4; taken goes 1,
// 2, 4, the last exceeds 3, and "ab" is returned. If the first letter alone is longer than n, the
// result is empty.
QString firstCharacters(const QString& text, int n)
{
    if (characterCount(text) <= n)
        return text;
    // Cut where a letter ends, never between a letter and its marks.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    int taken = 0;
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        taken += characterCount(text.mid(cut, at - cut));
        if (taken > n)
            break;
        cut = at;
    }
    return text.left(cut);
}

// Composes letters with their marks where Unicode has a single character for them: e followed by a
// combining acute accent becomes one character instead of two.
QString storedText(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

QString fitToColumn(const QString& text, const QString& table, const QString& column)
{
    const int size = textColumnSize(table, column);
    // Composing has to come before cutting, since it can shorten the text enough to fit whole. A
    // column without a known text size gets the text back unchanged, neither composed nor cut.
    return size > 0 ? firstCharacters(storedText(text), size) : text;
}

} // namespace orvane
