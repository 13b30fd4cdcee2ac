#include "routes/GpsuFile.h"
#include "common/FileText.h"
#include "common/ImportFile.h"
#include "common/TextLines.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/StoredText.h"
#include "navigation/CoordinateEntry.h"
#include "database/AppInfo.h"
#include "navigation/RouteMeasures.h"
#include "navigation/modAvFormulas.h"
#include "routes/RouteRecords.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <QHash>
#include <QStringList>

namespace orvane {

namespace {

enum class Format { Unknown, Deg, Dm, Dms };

Diagnostic headerMessage(const QString& text)
{
    Diagnostic d;
    d.title = appTitle();
    d.text = text;
    d.icon = MsgIcon::None;
    return d;
}

// A line that cannot be read, with the reason in words where there is one
// ("Line 7 cannot be read: a tab stands among the digits of the latitude's
// minutes.") and then the line itself.
Diagnostic unreadable(int lineNr, QStringView line, const QString& reason = QString())
{
    Diagnostic d;
    d.title = QStringLiteral("Error on Importing GPSU Route");
    d.text = QStringLiteral("Line ") + QString::number(lineNr) + QStringLiteral(" cannot be read:")
             + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason + QLatin1Char('.')) + QLatin1Char('\n')
             + line.toString();
    d.icon = MsgIcon::Exclamation;
    return d;
}

// A character of a line named so that it can be told in a sentence: the
// ones a reader cannot see by name, a letter or sign in quotes.
QString characterName(QChar c)
{
    switch (c.unicode()) {
    case 0: return QStringLiteral("a NUL");
    case '\t': return QStringLiteral("a tab");
    case ' ': return QStringLiteral("a blank");
    case '-':
    case 0x2212: return QStringLiteral("a minus");
    case '+': return QStringLiteral("a plus");
    default: break;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return QStringLiteral("the control character %1").arg(c.unicode());
    return QStringLiteral("\"%1\"").arg(c);
}

// Why a column of digits (with one "." after a digit where fraction) is no
// number, naming the column ("the latitude's minutes").
QString digitsFault(const QString& column, const QString& text, bool fraction)
{
    bool digit = false, point = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && fraction && !point && digit)
            point = true;
        else
            return QStringLiteral("%1 stands among the digits of the %2").arg(characterName(c), column);
    }
    return QStringLiteral("the %1 hold no number").arg(column);
}

// A point line read whose values no row may hold: the reason in words.
Diagnostic notStored(int lineNr, QStringView line, const QString& reason)
{
    Diagnostic d;
    d.title = QStringLiteral("Error on Importing GPSU Route");
    d.text = QStringLiteral("Line %1 cannot be imported: %2; the route is not changed.\n").arg(lineNr).arg(reason)
             + line.toString();
    d.icon = MsgIcon::Exclamation;
    return d;
}

// A point whose key (its row in Waypoint or SecretCp) an earlier line holds.
Diagnostic repeated(const QString& path, const QString& name, int lineNr, int firstLineNr)
{
    Diagnostic d;
    d.title = QStringLiteral("Error on Importing GPSU Route");
    d.text = QStringLiteral("The file %1 holds the point %2 twice: line %3 repeats line %4.")
                 .arg(QFileInfo(path).fileName(), name)
                 .arg(lineNr)
                 .arg(firstLineNr);
    d.icon = MsgIcon::Exclamation;
    return d;
}

// The names of the points of a route.
const QString kRoutePoints = QStringLiteral("SG, SP, TP1 to TP7, FP or a secret checkpoint SC1/1 to SC9/9");

// A file of point lines none of which names a point of a route.
Diagnostic noRoutePoint(const QString& path)
{
    Diagnostic d;
    d.title = QStringLiteral("Error on Importing GPSU Route");
    const QString file = path.isEmpty() ? QStringLiteral("The file")
                                         : QStringLiteral("The file ") + QFileInfo(path).fileName();
    d.text = file + QStringLiteral(" holds no route point (%1): the route is not changed.").arg(kRoutePoints);
    d.icon = MsgIcon::Exclamation;
    return d;
}

const QString kFormatMessage = QStringLiteral("Coordinate system should be;\r\n  D.dddddd or\r\n  D M.mmmm or\r\n  D M S.ss");

// A slice of characters at 1-based positions from..to, or nothing when the
// line is too short for it.
std::optional<QString> slice(const QString& line, int from, int to)
{
    if (from < 1 || to > line.size())
        return std::nullopt;
    return line.mid(from - 1, to - from + 1);
}

struct Columns {
    int lat = 0; // 1-based positions
    int lon = 0;
    int com = 0;
};

std::optional<Columns> headerColumns(QStringView line)
{
    const int id = line.indexOf(QLatin1String("ID"));
    if (id < 0)
        return std::nullopt;
    const int lat = line.indexOf(QLatin1String("Lat"), id + 2);
    if (lat < 0)
        return std::nullopt;
    const int lon = line.indexOf(QLatin1String("Lon"), lat + 3);
    if (lon < 0)
        return std::nullopt;
    const int com = line.indexOf(QLatin1String("Com"), lon + 3);
    if (com < 0)
        return std::nullopt;
    return Columns{lat + 1, lon + 1, com + 1};
}

// A coordinate of a point line at its column, or why it cannot be read or
// stored.
struct Coordinate {
    double value = 0;    // degrees (+ minutes / 60 (+ seconds / 3600)), the hemisphere's sign
    QString unreadable;  // why the columns hold no coordinate, in words; empty when they do
    QString fault;       // a field out of its range, in words
};

// The coordinate at a column: the hemisphere letter (N or S, W or E) and
// fields of digits alone (a blank, a tab or a NUL among them makes the line
// unreadable), minutes and seconds below 60.
Coordinate coordinate(const QString& line, int col, Format format, bool latitude)
{
    const int degWidth = latitude ? 2 : 3;
    std::optional<QString> deg, min, sec;
    switch (format) {
    case Format::Deg:
        deg = slice(line, col + 1, col + (latitude ? 9 : 10));
        break;
    case Format::Dm:
        deg = slice(line, col + 1, col + degWidth);
        min = slice(line, col + degWidth + 2, col + degWidth + 8);
        break;
    case Format::Dms:
        deg = slice(line, col + 1, col + degWidth);
        min = slice(line, col + degWidth + 2, col + degWidth + 3);
        sec = slice(line, col + degWidth + 5, col + degWidth + 9);
        break;
    case Format::Unknown:
        break;
    }
    Coordinate c;
    const QChar letter = col >= 1 && col <= line.size() ? line.at(col - 1) : QChar();
    const QLatin1Char positive(latitude ? 'N' : 'W'), negative(latitude ? 'S' : 'E');
    // A column the format has must be on the line; one it lacks reads 0.
    const auto field = [](bool used, const std::optional<QString>& text, bool fraction) -> std::optional<double> {
        if (!used)
            return 0.0;
        return text ? digitsNumber(*text, fraction) : std::nullopt;
    };
    const std::optional<double> d = field(true, deg, format == Format::Deg);
    const std::optional<double> m = field(format == Format::Dm || format == Format::Dms, min, format == Format::Dm);
    const std::optional<double> s = field(format == Format::Dms, sec, true);
    const QString name = latitude ? QStringLiteral("latitude") : QStringLiteral("longitude");
    if (letter != positive && letter != negative) {
        c.unreadable = col < 1 || col > line.size()
            ? QStringLiteral("the line ends before the %1's hemisphere letter").arg(name)
            : QStringLiteral("the %1's hemisphere letter is %2, where %3 or %4 stands")
                  .arg(name, characterName(letter), QChar(positive), QChar(negative));
        return c;
    }
    const struct {
        const std::optional<double>& value;
        const std::optional<QString>& text;
        const char* part;
        bool fraction;
    } parts[] = {{d, deg, "degrees", format == Format::Deg},
                 {m, min, "minutes", format == Format::Dm},
                 {s, sec, "seconds", true}};
    for (const auto& p : parts) {
        if (p.value)
            continue;
        const QString column = QStringLiteral("%1's %2").arg(name, QLatin1String(p.part));
        c.unreadable = p.text ? digitsFault(column, *p.text, p.fraction)
                              : QStringLiteral("the line ends before the %1").arg(column);
        return c;
    }
    if (*m >= 60)
        c.fault = QStringLiteral("the minutes of the %1 (%2) are not below 60").arg(name, *min);
    else if (*s >= 60)
        c.fault = QStringLiteral("the seconds of the %1 (%2) are not below 60").arg(name, *sec);
    const double v = *d + *m / 60.0 + *s / 3600.0;
    // The route tables hold latitudes north positive, longitudes west positive.
    c.value = letter == positive ? v : -v;
    return c;
}

// The row a point name stands for; nothing for a name the import skips, an
// error for a name it cannot use.
enum class NameKind { Skip, Row, Bad };

NameKind classify(const QString& name, GpsuRow& row)
{
    auto digit1to9 = [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); };
    const QString head = name.left(2);
    if (head == QLatin1String("SG") || head == QLatin1String("SP") || head == QLatin1String("FP")) {
        if (name.size() != 2)
            return NameKind::Bad;
        row.sortKey = head == QLatin1String("SG") ? 0 : head == QLatin1String("SP") ? 1 : 9;
        return NameKind::Row;
    }
    if (head == QLatin1String("TP")) {
        if (name.size() != 3 || name.at(2) < QLatin1Char('1') || name.at(2) > QLatin1Char('7'))
            return NameKind::Bad;
        row.sortKey = name.at(2).digitValue() + 1;
        return NameKind::Row;
    }
    if (head == QLatin1String("SC")) {
        if (name.size() != 5 || !digit1to9(name.at(2)) || !digit1to9(name.at(4)))
            return NameKind::Bad;
        row.checkpoint = true;
        row.legNr = name.at(2).digitValue();
        row.scNr = name.at(4).digitValue();
        return NameKind::Row;
    }
    return NameKind::Skip;
}

} // namespace

GpsuContent parseGpsuFile(const QByteArray& bytes, const QString& path)
{
    GpsuContent out;
    // Read as every file reader reads its bytes: a comment in UTF-8 keeps its
    // letters, one in Windows-1252 its dashes and quotes.
    const FileText decoded = decodeFileText(bytes);
    if (decoded.badLine) {
        Diagnostic d;
        d.title = QStringLiteral("Error on Importing GPSU Route");
        d.text = fileTextRefusal(decoded);
        d.icon = MsgIcon::Exclamation;
        out.refusal = std::move(d);
        return out;
    }
    const QString& text = decoded.text;
    // The line of each point key read: the Waypoint sort keys 0 to 9, the
    // checkpoints 10 * leg + number (11 to 99).
    QHash<int, int> keyLines;
    Format format = Format::Unknown;
    std::optional<Columns> cols;
    bool pointLine = false;
    auto refuse = [&](Diagnostic d) {
        out.rows.clear();
        out.refusal = std::move(d);
        return out;
    };
    int lineNr = 0;
    for (const QStringView line : TextLines(text)) {
        ++lineNr;
        const TextFields f(line, QLatin1Char(' '));
        const QStringView kind = f.view(0);
        static const QStringList kinds{QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("U"),
                                       QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("R")};
        if (!kinds.contains(kind))
            continue;
        if (kind == QLatin1String("I")) {
            if (f.size() < 3)
                return refuse(unreadable(lineNr, line));
            if (f.view(2) != QLatin1String("GPSU"))
                return refuse(headerMessage(QStringLiteral("This file is not a GPSU file.")));
        } else if (kind == QLatin1String("M")) {
            if (f.size() < 18)
                return refuse(unreadable(lineNr, line));
            bool ok = false;
            const double datum = localeNumber(f[17], &ok);
            if (!ok)
                return refuse(unreadable(lineNr, line));
            if (f.view(16) != QLatin1String("WGS") || roundHalfEven(datum) != 84)
                return refuse(headerMessage(QStringLiteral("Map datum WGS 84 should be used.")));
        } else if (kind == QLatin1String("U")) {
            if (f.size() < 5)
                return refuse(unreadable(lineNr, line));
            const QString u = f[4];
            if (u == QLatin1String("DEG"))
                format = Format::Deg;
            else if (u == QLatin1String("DM"))
                format = Format::Dm;
            else if (u == QLatin1String("DMS"))
                format = Format::Dms;
            else
                return refuse(headerMessage(kFormatMessage));
        } else if (kind == QLatin1String("F")) {
            cols = headerColumns(line);
            if (!cols)
                return refuse(unreadable(lineNr, line));
        } else if (kind == QLatin1String("W")) {
            pointLine = true;
            if (format == Format::Unknown)
                return refuse(headerMessage(kFormatMessage));
            if (!cols)
                return refuse(unreadable(lineNr, line,
                                         QStringLiteral("no F line before it names its columns (ID, Lat, Lon, Com)")));
            if (f.size() < 2)
                return refuse(unreadable(lineNr, line));
            GpsuRow row;
            row.name = f[1];
            if (row.name.isEmpty())
                continue;
            const NameKind nameKind = classify(row.name, row);
            if (nameKind == NameKind::Skip)
                continue;
            if (nameKind == NameKind::Bad)
                return refuse(unreadable(lineNr, line,
                                         QStringLiteral("the point name \"%1\" is none of a route's (%2)")
                                             .arg(row.name, kRoutePoints)));
            row.comment = line.mid(cols->com - 1).toString();
            QString numbers = line.toString();
            numbers.replace(QLatin1Char(','), QLatin1Char('.'));
            const Coordinate lat = coordinate(numbers, cols->lat, format, true);
            const Coordinate lon = coordinate(numbers, cols->lon, format, false);
            if (!lat.unreadable.isEmpty() || !lon.unreadable.isEmpty())
                return refuse(unreadable(lineNr, line, lat.unreadable.isEmpty() ? lon.unreadable : lat.unreadable));
            if (!lat.fault.isEmpty() || !lon.fault.isEmpty())
                return refuse(notStored(lineNr, line, lat.fault.isEmpty() ? lon.fault : lat.fault));
            row.lat = lat.value;
            row.lon = lon.value;
            const QString table = row.checkpoint ? QStringLiteral("SecretCp") : QStringLiteral("Waypoint");
            if (const auto refusal = positionRefusal(row.lat, row.lon, CoordinateLimits::ofTable(table)))
                return refuse(notStored(lineNr, line, refusal->sentence));
            const int key = row.checkpoint ? 10 * row.legNr + row.scNr : row.sortKey;
            if (const auto first = keyLines.constFind(key); first != keyLines.constEnd())
                return refuse(repeated(path, row.name, lineNr, *first));
            keyLines.insert(key, lineNr);
            out.rows << row;
        } else if (kind == QLatin1String("R")) {
            break;
        }
    }
    // Header lines may be missing, but a file without a single point line
    // (empty, binary, another kind of text) is no route.
    if (!pointLine)
        return refuse(headerMessage(QStringLiteral("This file is not a GPSU file.")));
    // Point lines whose names are none of the route's (a plain waypoint list)
    // would leave the route empty after the question about deleting it.
    if (out.rows.isEmpty())
        return refuse(noRoutePoint(path));
    return out;
}

GpsuContent readGpsuFile(const QString& path)
{
    QFile file(path);
    if (!openImportFile(file))
        throw Error(err::FileNotFound);
    return parseGpsuFile(readImportFile(file), path);
}

void importGpsuRows(int16_t routeNr, const QList<GpsuRow>& rows, bool replace)
{
    gcnnDatabase.transaction([&] {
        std::map<int, std::optional<HeldPointText>> held;
        for (const GpsuRow& r : rows)
            if (!r.checkpoint)
                held[r.sortKey] = heldPointText(routeNr, r.sortKey, r.name);
        if (replace) {
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Waypoint WHERE RouteNr = ?"), {int(routeNr)});
            gcnnDatabase.execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = ?"), {int(routeNr)});
        }
        for (const GpsuRow& r : rows) {
            if (r.checkpoint) {
                gcnnDatabase.execute(QStringLiteral("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude) "
                                                    "VALUES (?, ?, ?, ?, ?)"),
                                     {int(routeNr), r.legNr, r.scNr, r.lat, r.lon});
            } else {
                // A point taken again keeps its target mark, and its description where the file has none.
                // Texts as the competition file stores them: composed.
                const std::optional<HeldPointText> h = held[r.sortKey];
                gcnnDatabase.execute(QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Description, "
                                                    "Latitude, Longitude, Timed, Canvas) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                                     {int(routeNr), r.sortKey, storedText(r.name),
                                      !r.comment.isEmpty() ? QVariant(storedText(r.comment)) : h ? h->description : QVariant(),
                                      r.lat, r.lon, h ? h->mark : QVariant()});
            }
        }
    });
}

std::optional<QString> checkpointsOffTheirLegs(const QList<GpsuRow>& rows, double mapScale, const QString& path)
{
    if (mapScale == 0)
        return std::nullopt;
    QList<const GpsuRow*> points;
    for (const GpsuRow& r : rows)
        if (!r.checkpoint && r.sortKey >= 1 && r.sortKey <= 9)
            points << &r;
    std::sort(points.begin(), points.end(), [](const GpsuRow* a, const GpsuRow* b) { return a->sortKey < b->sortKey; });
    auto distance = [](const GpsuRow& a, const GpsuRow& b) {
        return GcDistance(DegToRad(a.lat), DegToRad(a.lon), DegToRad(b.lat), DegToRad(b.lon)) * EarthRadiusNM;
    };
    QStringList off;
    for (const GpsuRow& r : rows) {
        if (!r.checkpoint || r.legNr < 1 || r.legNr >= points.size())
            continue;
        const GpsuRow& start = *points.at(r.legNr - 1);
        const double legLength = distance(start, *points.at(r.legNr));
        const double mm = roundHalfEven(distance(start, r) * 1852000.0 / mapScale, 1);
        if (const auto refusal = checkpointDistanceMessage(mm, mapScale, legLength))
            off << r.name + QStringLiteral(": ") + QString(*refusal).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    if (off.isEmpty())
        return std::nullopt;
    return QStringLiteral("The file %1 was not imported: these checkpoints lie off their legs.\n").arg(QFileInfo(path).fileName())
           + off.join(QLatin1Char('\n'));
}

} // namespace orvane
