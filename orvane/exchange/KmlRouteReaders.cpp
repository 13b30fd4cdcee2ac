/*
 * Turns the decoded text of a route file into rows for the route's tables and stops at the first
 * value a table would not take. Each reader cuts the text with the kml helpers, passes over names
 * of other kinds, and reads the rest inside atPlacemark, so an error raised there carries the
 * placemark's name. Route points come from the blocks between Placemark tags, the other kinds from
 * the segments between name tags. The readers share no state and need no order among themselves;
 * an exception loses the rows gathered so far.
 */
#include "exchange/KmlRouteReaders.h"

#include "common/Error.h"
#include "common/TextDirection.h"
#include "common/VbNumber.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "database/StoredText.h"
#include "exchange/KmlText.h"
#include "navigation/CoordinateEntry.h"
#include "navigation/RouteMeasures.h"

#include <QLocale>

#include <functional>

namespace orvane {

namespace {

// A value a table cannot hold: the error the database gives for it, naming
// the table, the field and the limit.
Error limitError(const char* table, const char* field, const QString& limit)
{
    return Error(err::DatabaseError,
                 QStringLiteral("The field %1.%2 %3.").arg(QLatin1String(table), QLatin1String(field), limit),
                 ErrorKind::OtherConstraint);
}

// A composed text (storedText) counted as its column counts it.
void checkLength(const QString& value, int size, const char* table, const char* field)
{
    if (characterCount(value) > size)
        throw limitError(table, field, QStringLiteral("holds at most %1 characters").arg(size));
}

// Rounds first and tests the range afterwards: against a high limit of 32767, 32767.4 becomes
// 32767 and passes, while 32767.5 becomes 32768 and is refused.
int checkedWhole(double value, qint64 low, qint64 high, const char* table, const char* field)
{
    const double v = roundHalfEven(value);
    // Written as a negation so that NaN, which fails both comparisons, is refused too and never
    // reaches the cast below.
    if (!(v >= double(low) && v <= double(high)))
        throw limitError(table, field, QStringLiteral("holds whole numbers from %1 to %2").arg(low).arg(high));
    return int(v);
}

int smallint(double value, const char* table, const char* field)
{
    return checkedWhole(value, -32768, 32767, table, field);
}

// Runs the reading of one placemark; an error names the placemark.
template <typename F>
void atPlacemark(const QString& name, F&& read)
{
    // Only Error and types derived from it are caught. What leaves is a plain Error, so callers
    // can tell cases apart by its number and kind but not by a derived type.
    try {
        read();
    } catch (const Error& e) {
        throw kml::atPlacemark(e, name);
    }
}

// The position of a placemark, held to the rule of the table it is stored in.
kml::Position checkedPosition(const QString& text, const QString& table)
{
    const kml::Position p = kml::readPosition(text);
    checkStoredPosition(p.lat, p.storedLongitude(), table);
    return p;
}

// The image number behind a photo's "/" ("P1/3"), written as a file writes
// a number (Latin digits, "." as the decimal sign): held to the photo
// window's rule, so "-5" and "2.5" are refused in words, never stored as -5
// or 2.
int imageNumber(const QString& text)
{
    bool ok = false;
    const double nr = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw RouteValueRefused(
            QStringLiteral("Image No: \"%1\" is not a number. Enter a whole number from 0 to 32767.").arg(text));
    if (const auto refusal = imageNumberRefusal(nr, text.trimmed()))
        throw RouteValueRefused(*refusal);
    return int(nr);
}

// A description holding a control character (other than a tab or a line
// end: "&#7;", a byte Windows-1252 leaves undefined such as 0x81), a
// noncharacter ("&#xFFFE;") or half of a surrogate pair is refused in words:
// the waypoint window would show it as nothing, and the export refuses it.
void refuseControls(const QString& description)
{
    QStringList signs;
    for (qsizetype i = 0; i < description.size(); ++i) {
        const QChar c = description.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        // A high half with its low half behind it is tested as one sign. Tested one by one, each
        // half of a valid pair would look like a broken one.
        const bool pair = c.isHighSurrogate() && i + 1 < description.size() && description.at(i + 1).isLowSurrogate();
        const QString one = description.mid(i, pair ? 2 : 1);
        const QString shown = shownControls(one);
        if (shown != one && !signs.contains(shown))
            signs << shown;
        if (pair)
            ++i;
    }
    if (signs.isEmpty())
        return;
    throw RouteValueRefused(QStringLiteral("The description \"%1\" holds %2, a sign a description cannot hold. Correct "
                                           "it in the file and import it again.")
                                .arg(shownControls(description), signs.join(QStringLiteral(", "))));
}

// The number n of a turning point's name "TPn": 1 to 7, else the name is
// refused in words.
int turningPointNumber(const QString& waypoint)
{
    // Only Latin digits pass, and at most two of them, so toInt cannot overflow. TP03 gives 3 here
    // and is stopped later by the three-character limit of the Waypoint column.
    const QString digits = waypoint.mid(2);
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int n = ok && digits.size() <= 2 ? digits.toInt() : 0;
    if (n < 1 || n > 7)
        throw RouteValueRefused(QStringLiteral("%1 is no turning point of a route (TP1 to TP7).").arg(waypoint));
    return n;
}

// An index past the end is no digit, so callers can test a short name without looking at its
// length first.
bool isDigit(const QString& s, int i)
{
    return i < s.size() && s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9');
}

// The segments a reader reads: each name behind the first placemark.
void forEachNamedSegment(const QString& text, const std::function<void(const kml::Segment&)>& f)
{
    for (const kml::Segment& s : kml::segments(text))
        if (s.name && !s.beforeFirstPlacemark)
            f(s);
}

} // namespace

// Rows come in file order; sortKey carries the place on the route. With runway 27, SG27 gets -1
// and SG09 gets 0, SP gets 1, TP1 to TP7 get 2 to 8, FP gets 9, LG27 gets 10 and LG09 gets 11.
std::vector<KmlWaypoint> readKmlWaypoints(const QString& text, const QVariant& runway, bool gatesOnly)
{
    std::vector<KmlWaypoint> rows;
    const QList<QString> blocks = kml::placemarkBlocks(text);
    // Block 0 is the text in front of the first placemark. A block without a name tag makes
    // blockName throw outside atPlacemark, since there is no name to add to the error.
    for (qsizetype b = 1; b < blocks.size(); ++b) {
        const QString& block = blocks.at(b);
        const QString name = kml::blockName(block);
        if (name.isEmpty())
            continue;
        const QString n = kml::normalisedName(name);
        if (kml::kindOf(n) != kml::Kind::RoutePoint)
            continue;
        if (gatesOnly && kml::kindLetters(n) != QLatin1String("SG") && kml::kindLetters(n) != QLatin1String("LG"))
            continue;
        atPlacemark(name, [&] {
            KmlWaypoint w;
            w.placemark = name;
            const QString kind = kml::kindLetters(n);
            if (kind == QLatin1String("SG") || kind == QLatin1String("LG")) {
                // An invalid QVariant also reports isNull, so validity has to be tested first to
                // keep the two errors apart. Both tests wait for a gate, so a file without gates
                // can be read with no runway at all.
                if (!runway.isValid())
                    throw noCurrentRecordError();
                if (runway.isNull())
                    throw Error(err::InvalidUseOfNull);
                const bool start = kind == QLatin1String("SG");
                w.gate = true;
                w.waypoint = kind;
                w.sortKey = start ? -1 : 10;
                // Only a name of exactly four characters gives a runway. A plain SG leaves legTT
                // empty and keeps the key of the competition's own runway.
                if (n.size() == 4) {
                    const double rr = CDbl(n.mid(2, 2));
                    w.legTT = rr;
                    if (rr != runway.toDouble())
                        w.sortKey = start ? 0 : 11;
                }
            } else {
                const qsizetype slash = n.indexOf(QLatin1Char('/'));
                w.waypoint = slash < 0 ? n : n.left(slash);
                // The mark is the name's last character behind a "/"; a name
                // ending in the "/" gives none.
                if (slash >= 0 && !n.endsWith(QLatin1Char('/')))
                    w.canvas = n.right(1);
                if (const auto refusal = turningPointMarkRefusal(w.canvas))
                    throw RouteValueRefused(*refusal);
                if (kind == QLatin1String("SP"))
                    w.sortKey = 1;
                else if (kind == QLatin1String("FP"))
                    w.sortKey = 9;
                else
                    w.sortKey = 1 + turningPointNumber(w.waypoint);
                checkLength(w.waypoint, 3, "Waypoint", "Waypoint");
            }
            w.description = kml::blockDescription(block);
            if (w.description)
                refuseControls(*w.description);
            if (w.description && w.description->isEmpty())
                w.description.reset();
            if (w.description)
                w.description = storedText(*w.description);
            if (w.description)
                checkLength(*w.description, 100, "Waypoint", "Description");
            const kml::Position p = checkedPosition(block, QStringLiteral("Waypoint"));
            w.lat = p.lat;
            w.lonWest = p.storedLongitude();
            rows.push_back(w);
        });
    }
    return rows;
}

// SC2/5 gives leg 2 and number 5: the leg is the single digit at index 2, the sign at index 3 is
// skipped whatever it is, and the number starts at index 4. Without a digit at index 2 the name is
// passed over.
std::vector<KmlCheckpoint> readKmlCheckpoints(const QString& text)
{
    std::vector<KmlCheckpoint> rows;
    forEachNamedSegment(text, [&](const kml::Segment& s) {
        const QString n = kml::normalisedName(*s.name);
        if (kml::kindLetters(n) != QLatin1String("SC") || !isDigit(n, 2))
            return;
        atPlacemark(*s.name, [&] {
            KmlCheckpoint c;
            c.placemark = *s.name;
            c.name = n;
            c.legNr = n.at(2).digitValue();
            c.scNr = smallint(plainValue(n.mid(4)), "SecretCp", "SCNr");
            const kml::Position p = checkedPosition(s.text, QStringLiteral("SecretCp"));
            c.lat = p.lat;
            c.lonWest = p.storedLongitude();
            rows.push_back(c);
        });
    });
    return rows;
}

// C3/2 has the key C3 and the symbol C2; C12/4 has the key C12 and the symbol C4. A name whose key
// is not a letter and a number is passed over, not refused.
std::vector<KmlTarget> readKmlTargets(const QString& text, bool canvas, bool photo, bool photoNamesWhole)
{
    // The kind key: the first three characters, up to a "/" among them.
    const auto keyOf = [](const QString& target) {
        QString key = target.left(3);
        if (const qsizetype slash = key.indexOf(QLatin1Char('/')); slash >= 0)
            key = key.left(slash);
        return key;
    };
    std::vector<KmlTarget> rows;
    forEachNamedSegment(text, [&](const kml::Segment& s) {
        QString target = storedText(s.name->section(QLatin1Char(' '), 0, 0)).toUpper();
        QString key = keyOf(target);
        // A photo name loses every blank, leading ones too (" P3" is photo 3).
        if (photoNamesWhole) {
            const QString whole = kml::normalisedName(*s.name);
            if (whole.startsWith(QLatin1Char('P'))) {
                target = whole;
                key = keyOf(target);
            }
        }
        bool whole = false;
        const int number = key.mid(1).toInt(&whole);
        // The length test comes before key.at(1), which needs a second character. toInt fails on a
        // mixed key such as P3B, and a leading zero is ruled out as well, so C03 is no target.
        if (key.size() < 2 || !isDigit(key, 1) || key.at(1) == QLatin1Char('0') || !whole)
            return;
        const bool isCanvas = key.at(0) == QLatin1Char('C') && number <= 15;
        const bool isPhoto = key.at(0) == QLatin1Char('P') && number <= 10;
        // A kind that is not wanted leaves here, before its number and position are checked, so a
        // bad photo cannot fail a canvas import.
        if (!(isCanvas && canvas) && !(isPhoto && photo))
            return;
        atPlacemark(*s.name, [&] {
            KmlTarget t;
            t.placemark = *s.name;
            t.name = target;
            t.photo = isPhoto;
            const qsizetype slash = target.indexOf(QLatin1Char('/'));
            if (isPhoto) {
                if (target.size() >= 5 && !photoNamesWhole)
                    t.imgNr = imageNumber(target.mid(slash + 1));
                t.number = smallint(plainValue(target.mid(1)), "Photo", "PhotoNr");
            } else {
                t.number = smallint(plainValue(target.mid(1)), "Canvas", "CanvasNr");
                // A bare C3 gives C0. The limit of three leaves room for two characters behind the
                // slash, so C3/123 is refused.
                t.symbol = slash < 0 ? QStringLiteral("C0") : QStringLiteral("C") + target.mid(slash + 1);
                checkLength(t.symbol, 3, "Canvas", "Canvas");
            }
            const kml::Position p = checkedPosition(s.text, QStringLiteral("Canvas"));
            t.lat = p.lat;
            t.lonWest = p.storedLongitude();
            rows.push_back(t);
        });
    });
    return rows;
}

namespace {

// The departure (DP) and arrival (AP) points the kinds ask for, in file order.
std::vector<KmlDepArr> readDepArrKinds(const QString& text, bool departures, bool arrivals, int runway,
                                       const KmlRunwayQuestion& ask)
{
    std::vector<KmlDepArr> rows;
    forEachNamedSegment(text, [&](const kml::Segment& s) {
        const QString n = kml::normalisedName(*s.name);
        const QString kind = kml::kindLetters(n);
        const bool arrival = kind == QLatin1String("AP");
        if (!((arrival && arrivals) || (kind == QLatin1String("DP") && departures)) || !isDigit(n, 2))
            return;
        const int digit = n.at(2).digitValue();
        if (digit < 1 || digit > 4)
            return;
        atPlacemark(*s.name, [&] {
            KmlDepArr d;
            d.placemark = *s.name;
            d.point = n.left(3);
            QString runwayText = n.mid(4);
            // A name under five characters, such as DP1, has nothing at index 4, where the runway
            // starts. The question comes up during the reading, in file order, and a cancelled one
            // throws, which drops the points already read.
            if (n.size() < 5 && ask) {
                const std::optional<QString> typed = ask(d.point);
                if (!typed || typed->trimmed().isEmpty())
                    throw Error(err::TypeMismatch);
                runwayText = *typed;
            }
            const double rw = CDbl(runwayText);
            d.runway = smallint(rw, "DepArr", "Runway");
            // On the given runway DP1 to DP4 get 21 to 24, on another 25 to 28; arrivals get 31 to
            // 34 and 35 to 38. Digits stop at 4, so the offset of 4 never makes two groups
            // overlap.
            d.sortKey = digit + (arrival ? 30 : 20) + (rw == double(runway) ? 0 : 4);
            const kml::Position p = checkedPosition(s.text, QStringLiteral("DepArr"));
            d.lat = p.lat;
            d.lonWest = p.storedLongitude();
            rows.push_back(d);
        });
    });
    return rows;
}

} // namespace

std::vector<KmlDepArr> readKmlDepArr(const QString& text, bool arrivals, int runway)
{
    return readDepArrKinds(text, !arrivals, arrivals, runway, {});
}

std::vector<KmlDepArr> readKmlDepArrPoints(const QString& text, int runway, const KmlRunwayQuestion& ask)
{
    return readDepArrKinds(text, true, true, runway, ask);
}

// Compares leg and number, not names, so SC2/5 and SC2-5 count as the same checkpoint. With 2/5,
// 3/1, 2/5 the third row is returned. The pointer points into rows and is good only while that
// vector lives unchanged; fewer than two rows give null.
const KmlCheckpoint* duplicateCheckpoint(const std::vector<KmlCheckpoint>& rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].legNr == rows[j].legNr && rows[i].scNr == rows[j].scNr)
                return &rows[i];
    return nullptr;
}

} // namespace orvane
