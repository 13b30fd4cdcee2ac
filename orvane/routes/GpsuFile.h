#pragma once
// The GPS Utility waypoint file a route's points and secret checkpoints are
// imported from. The whole file is read and checked before anything is
// stored; then one transaction replaces the route's rows.
//
//   GpsuContent file = parseGpsuFile(bytes);
//   if (file.refusal) { showDiagnostic(*file.refusal); return; }
//   importGpsuRows(routeNr, file.rows, routeHasPoints);   // throws on a refusal of the database
//
// Lines end at CR LF, LF or a lone CR. A line is cut into fields at every
// single blank (two blanks give an empty field). Kinds: I (field 2 "GPSU"),
// M (fields 16 and 17 "WGS" 84), U (field 4: DEG, DM or DMS), F (the columns
// of "ID", then "Lat", "Lon" and "Com" after each other), W (a point: its name
// in field 1, its position at fixed columns from the F line), R (the end).
// A file without any W line is no GPS Utility file and is refused, and so is a
// file that names a point twice (two lines for one row: SC1/2 and SC1-2 too)
// and one whose W lines name no point of a route (a plain waypoint list).
// A point line is read only when its hemisphere letters are N or S and W or
// E and each degree, minute and second column holds digits alone (a blank,
// a tab or a NUL among them makes the line unreadable); minutes or seconds
// of 60 or more, or a position its table does not take (positionRefusal),
// refuse the file naming the line and the reason.
// The bytes are read as every file reader reads them (decodeFileText):
// UTF-8, UTF-16 behind its byte-order mark, or Windows-1252; a line its form
// cannot read refuses the file naming that line.
// Lines are walked one by one; none but the one read is held.

#include "navigation/NavDiagnostic.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace orvane {

struct GpsuRow {
    bool checkpoint = false; // a SecretCp row, else a Waypoint row
    int sortKey = 0;         // Waypoint: SG 0, SP 1, TPn n + 1, FP 9
    int legNr = 0;           // SecretCp: SCl/n gives leg l, number n
    int scNr = 0;
    QString name;
    QString comment;         // from the comment column, commas kept
    double lat = 0;          // north positive
    double lon = 0;          // west positive, as the route tables hold it
};

struct GpsuContent {
    QList<GpsuRow> rows;
    std::optional<Diagnostic> refusal; // the box that refuses the file
};

// Reads a whole file; a refusal names the first line that cannot be read,
// or the file (its name from path) and the line that repeats a point.
GpsuContent parseGpsuFile(const QByteArray& bytes, const QString& path = QString());
// Reads and checks the file at path: error 53 when it cannot be opened, the
// refusal of a file too large to import (common/ImportFile.h) thrown unread.
GpsuContent readGpsuFile(const QString& path);

// The file's checkpoints whose distance from their leg's start (as the
// route's preliminary distances will store it at the map scale) the one
// leg-distance rule refuses against the file's own legs: the sentence that
// refuses the file, naming each checkpoint; nothing when all lie on their
// legs (or the scale is 0: no map distance can be had).
std::optional<QString> checkpointsOffTheirLegs(const QList<GpsuRow>& rows, double mapScale, const QString& path);

// Stores the rows for the route in one transaction: when replace, first every
// Waypoint row and then every SecretCp row of the route are deleted. A row the
// database refuses rolls everything back (the error is thrown).
void importGpsuRows(int16_t routeNr, const QList<GpsuRow>& rows, bool replace);


} // namespace orvane
