#pragma once
// The text of a Google Earth route file as every KML reader of the program
// takes it: no XML parser, the file is one text cut at fixed tag texts
// (matched exactly, with case; "<Name>" or "<kml:name>" is no name tag).
//
//   QString text = kml::readFile(path);             // decoded, lines joined; throws 53 / 62 / 13
//   kml::FileTest t = kml::testFile(text);          // route-point count, kinds found
//   for (const kml::Segment& s : kml::segments(text)) {
//       if (s.beforeFirstPlacemark || !s.name) continue;     // the document's own names
//       QString n = kml::normalisedName(*s.name);             // "tp 3 / a" -> "TP3/A"
//       kml::Position p = kml::readPosition(s.text);          // throws 5
//   }
//
// Positions: KML holds longitudes east positive; the route tables hold them
// west positive, so a stored longitude is the KML one negated.

#include "common/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvane::kml {

// The file's bytes as one text (decodeFileText): UTF-8, UTF-16 behind its
// byte-order mark, or Windows-1252; then the lines joined without a
// separator. A line ends at CR, CR LF or the end of the file; a bare LF
// stays in the text. No bytes at all: error 62. A file with a line its form
// cannot read (bytes that are no UTF-8 in a UTF-8 file): ImportFileRefused,
// the sentence naming that line (fileTextRefusal).
QString decodeFile(const QByteArray& bytes);
// Reads and decodes a file: error 53 when it cannot be opened.
QString readFile(const QString& path);
// Joins the lines of a decoded text: CR and CR LF removed, a bare LF kept.
QString joinLines(const QString& text);

// The text cut at every "<name>": the text before the first one is the first
// segment. A segment's name is the text up to its first "</name>" (none when
// that is missing or stands at its start).
struct Segment {
    QString text;                 // without the "<name>" itself
    std::optional<QString> name;  // as it stands in the file
    bool beforeFirstPlacemark = false; // the "<name>" stands before the file's first "<Placemark"
};
QList<Segment> segments(const QString& text);

// The text cut at every "<Placemark" (attributes may follow); the first
// block is the document's header in front of the first placemark.
QList<QString> placemarkBlocks(const QString& text);
// A block's name: the text after its first "name>" up to the next "<".
// Empty when that is empty or no "<" follows; error 5 without any "name>".
QString blockName(const QString& block);
// A block's description, when the block holds the word "description": the
// text after the first "description>" up to the next "</" (a CDATA section
// up to its "]]>"), with character references and the five predefined
// entities decoded. Error 5 when "description" is never followed by ">".
std::optional<QString> blockDescription(const QString& block);
// Character references and &amp; &lt; &gt; &quot; &apos; decoded; "&#13;"
// (with a line feed after it, written or as "&#10;") is one line feed "\n".
QString decodeEntities(const QString& text);

// Composed as the competition file stores texts (storedText), every blank
// removed and upper-cased; tabs and line feeds stay.
QString normalisedName(const QString& name);
// The first two characters of a normalised name.
QString kindLetters(const QString& normalised);

enum class Kind { None, RoutePoint, Checkpoint, Canvas, Photo, Departure, Arrival };
// The kind of a normalised name by its kind letters: SP TP FP SG LG, SC,
// C1..C9, P1..P9, DP, AP.
Kind kindOf(const QString& normalised);

// The position of a segment or block: the text after its first
// "coordinates>", cut at ","; field 1 the longitude, field 2 the latitude,
// each read as VB's Val reads a number. Error 5 without "coordinates>" or
// without ",".
struct Position {
    double lonEast = 0;
    double lat = 0;
    double storedLongitude() const { return -lonEast; } // west positive
};
Position readPosition(const QString& text);

// What the route import's file test finds: the names of every segment
// (document and folder names too) judged by their kind letters.
struct FileTest {
    int routePoints = 0;
    bool checkpoints = false;
    bool canvas = false;
    bool photo = false;
    bool departures = false;
    bool arrivals = false;
    bool accepted() const { return routePoints >= 4; }
};
FileTest testFile(const QString& text);

// The error a reader ends with at a placemark: its description followed by
// " (placemark " + the name as it stands in the file + ")".
Error atPlacemark(const Error& e, const QString& name);

} // namespace orvane::kml
