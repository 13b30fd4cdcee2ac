/*
 * Reads trophy titles from the settings, formats coordinates, picks a runway, blanks stored target
 * answers and asks how to spread leftover competitors over landing groups. Trophy titles share one
 * path: the header row under key 0 gives the column of a kind, and the row chosen by the current
 * trophy number or by its pentathlon name supplies the cell in that column. Results follow the
 * shared globals for schema version, trophy number, test number and database as they stand at the
 * call. Most failures end here in a box and a neutral result, but LatStr and blankObservations
 * pass theirs on.
 */
#include "database/ZentGlobal.h"

#include "common/Settings.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"
#include "database/Globals.h"

#include <QSettings>

#include <algorithm>
#include <functional>
#include <cmath>

namespace orvane {

namespace {

const QString kCellSeparator = QStringLiteral(": ");
// A ": " inside a cell, as stored.
const QString kColonInCell = QStringLiteral(":\u00A0");

// A missing key reads as empty text, which trophyCells turns into one empty cell, so lookups
// beyond the caption column find nothing.
QString trophyValue(const QString& key)
{
    QSettings settings;
    return settings.value(QStringLiteral("Trophy/") + key).toString();
}

// The column of a kind in the header row; -1 when missing or in the caption.
int trophyColumn(const QString& kind)
{
    const QStringList header = trophyCells(trophyValue(QStringLiteral("0")));
    const int column = int(header.indexOf(kind));
    // Index 0 is the caption. Since indexOf stops at the first match, a kind equal to the caption
    // counts as unlisted even if a later column repeats it.
    return column > 0 ? column : -1;
}

bool trophiesInUse()
{
    return gstrDbVersion >= QLatin1String("2.7.0") && gintTrophy > 0;
}

QString cellOf(const QString& key, int column)
{
    return trophyCells(trophyValue(key)).value(column);
}

// Whole degrees and minutes (3 decimals) of an absolute value, the minute
// carried into the degrees when it rounds to 60.
QString degreesMinutes(double value)
{
    // Must come before the conversion to qint64 below, which is undefined for infinity or NaN.
    if (!std::isfinite(value))
        throw Error(err::Overflow);
    const double a = std::fabs(value);
    double degrees = std::floor(a);
    double minutes = roundHalfEven((a - degrees) * 60.0, 3);
    // Rounding can reach a full 60: 12.999995 leaves 59.9997 minutes, which round to 60.000, so
    // the result is 13 degrees and 00.000 minutes.
    if (minutes >= 60.0) {
        degrees += 1.0;
        minutes -= 60.0;
    }
    return QString::number(qint64(degrees)) + QStringLiteral("\u00B0 ") + vbFormat(minutes, QStringLiteral("00.000")) +
           QStringLiteral("\u2019");
}

} // namespace

// Each cell is escaped before the join; escaping the joined row would change the separators too
// and leave nothing to split at.
QString trophyStoredRow(const QStringList& cells)
{
    QStringList stored;
    for (const QString& cell : cells)
        stored << QString(cell).replace(kCellSeparator, kColonInCell);
    return stored.join(kCellSeparator);
}

// Splits first and restores the typed colon and space afterwards; the other order would break a
// cell such as "Cup: Gold" in two.
QStringList trophyCells(const QString& stored)
{
    QStringList cells = stored.split(kCellSeparator);
    for (QString& cell : cells)
        cell.replace(kColonInCell, kCellSeparator);
    return cells;
}

QStringList trophyKeys()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Trophy"));
    QStringList keys = settings.childKeys();
    // GetPentTrophy takes the first matching set, so this order decides which one wins.
    sortSettingKeys(keys);
    return keys;
}

namespace {

// A trophy lookup under the error convention: the kind's column in the
// header row is handed to title; a failure shows the box titled after the
// procedure, is logged and gives the empty text.
QString trophyTitle(const QString& kind, const QString& procedure, const std::function<QString(int)>& title)
{
    // The title callback runs inside this try, so an Error thrown while reading the cell is
    // handled here too.
    try {
        if (!trophiesInUse())
            return QString();
        const int column = trophyColumn(kind);
        return column < 0 ? QString() : title(column);
    } catch (const Error& e) {
        ShowErrorBox(e.number(), e.description(), QStringLiteral("modZentGlobal/") + procedure);
        LogError(QStringLiteral("modZentGlobal"), procedure, QString(), e);
        return QString();
    }
}

} // namespace

QString GetTrophy(const QString& kind)
{
    return trophyTitle(kind, QStringLiteral("GetTrophy"),
                       [](int column) { return cellOf(QString::number(gintTrophy), column); });
}

QString GetPentTrophy(const QString& kind)
{
    return trophyTitle(kind, QStringLiteral("GetPentTrophy"), [](int column) {
        static const QStringList names = {QStringLiteral("Pentathlon"), QStringLiteral("Pent"), QStringLiteral("Pent."),
                                          QStringLiteral("Veldor")};
        for (const QString& key : trophyKeys()) {
            // Key 0 holds the column headings, not a trophy set.
            if (key == QLatin1String("0"))
                continue;
            const QString value = trophyValue(key);
            // The name ends at the first colon, or is the whole row when there is none. The first
            // set with a listed name ends the search, even if its cell is empty or absent.
            const qsizetype colon = value.indexOf(QLatin1Char(':'));
            const QString name = colon < 0 ? value : value.left(colon);
            // The title comes from the set that was found, whatever its key.
            if (names.contains(name))
                return trophyCells(value).value(column);
        }
        return QString();
    });
}

// The hemisphere is chosen here because degreesMinutes drops the sign: -33.5 gives S, 33 degrees
// and 30 minutes.
QString LatStr(double latitude)
{
    return (latitude >= 0 ? QStringLiteral("N ") : QStringLiteral("S ")) + degreesMinutes(latitude);
}

QString LonStr(double longitudeWest)
{
    try {
        return (longitudeWest >= 0 ? QStringLiteral("W ") : QStringLiteral("E ")) + degreesMinutes(longitudeWest);
    } catch (const Error& e) {
        ShowErrorBox(e.number(), e.description(), QStringLiteral("modZentGlobal/LonStr"));
        LogError(QStringLiteral("modZentGlobal"), QStringLiteral("LonStr"), QString(), e);
        return QString();
    }
}

int16_t RunwayInUse(int heading, int windDir)
{
    const int runway = heading / 10;
    // The difference is folded to the shorter way round: heading 350 with wind 20 gives 330, then
    // 30, so runway 35 stays in use. Exactly 90 also keeps the runway.
    int angle = std::abs(heading - windDir) % 360;
    if (angle > 180)
        angle = 360 - angle;
    if (angle <= 90)
        return int16_t(runway);
    // Heading 90 with wind 270 differs by 180, so runway 9 becomes 27.
    return int16_t(runway <= 18 ? runway + 18 : runway - 18);
}

void blankObservations(const QString& target, int targetNr, int navTestNr)
{
    // The values are bound in the order of the placeholders, test number first, which differs from
    // the parameter order.
    gcnnDatabase.execute(QStringLiteral("UPDATE Observations SET Observation = ' ' WHERE NavTestNr = ? AND "
                                        "Target = ? AND TargetNr = ?"),
                         {navTestNr, target, targetNr});
}

void DelObs(const QString& target, int targetNr)
{
    try {
        if (gintNavTestNr == 0)
            return;
        blankObservations(target, targetNr, gintNavTestNr);
    } catch (const Error& e) {
        ShowErrorBox(e.number(), e.description(), QStringLiteral("modZentGlobal DelObs"));
    }
}

QString Check_Groups(int count, const QString& groupSize)
{
    const QString object = QStringLiteral("modOrvaneGlobal");
    const QString procedure = QStringLiteral("Check_Groups");
    TraceEnter(object, procedure);
    // Normal returns go through this so that the TraceEnter above is matched by a TraceLeave; the
    // catch block must not use it.
    const auto done = [&](const char* mode) {
        TraceLeave(object, procedure);
        return QString::fromLatin1(mode);
    };
    try {
        const int size = CInt(groupSize);
        // Checked before the remainder is taken, since an integer modulo by zero is undefined and
        // would not raise an Error.
        if (size == 0)
            throw Error(11, QStringLiteral("Division by zero"));
        const int rest = count % size;
        const QString title = QStringLiteral("Not even groups");
        const QString start = QStringLiteral("With ") + groupSize + QStringLiteral(" in each group you get ");
        // 13 competitors in groups of 4 leave 1; yes gives "b", groups of 4, 4 and 5.
        if (rest == 1) {
            const bool yes = AskYesNo(start + QStringLiteral("1") + QStringLiteral(" competitor/s left, ") +
                                          QStringLiteral("do you want to increase the last group to ") +
                                          QString::number(size + 1) + QStringLiteral(" competitors?"),
                                      title);
            return done(yes ? "b" : "a");
        }
        // 14 in groups of 4 leave 2; yes gives "c", groups of 4, 5 and 5. With 6 or fewer
        // competitors a remainder of 2 gives "a" without a question.
        if (rest == 2 && count > 6) {
            const bool yes = AskYesNo(start + QStringLiteral("2") + QStringLiteral(" competitor/s left, ") +
                                          QStringLiteral("do you want to increase the two last group to ") +
                                          QString::number(size + 1) + QStringLiteral(" competitors?"),
                                      title);
            return done(yes ? "c" : "a");
        }
        // Three or more left over form a smaller last group, so the user is only told: 15 in
        // groups of 4 leave 3.
        if (rest >= 3)
            ShowMessage(start + QString::number(rest) + QStringLiteral(" in the last group"), title,
                        MsgIcon::Information);
        return done("a");
    } catch (const Error& e) {
        ShowErrorBox(e.number(), e.description(), QStringLiteral("modOrvaneGlobal/Check_Groups"));
        LogError(object, procedure, QString(), e); // removes the trace entry
        return QStringLiteral("a");
    }
}

} // namespace orvane
