#pragma once
// One import of a track file into the Track rows of a test and competitor:
// the reader of the format runs inside one transaction, so the rows land
// whole or, after any failure or a cancel, not at all.
//
//   ImportOutcome o = importTrackFile(gcnnDatabase, gintNavTestNr, compNr,
//                                     ".GPX file", ctx, callbacks);
//   if (o.message) showDiagnostic(*o.message);

#include "tracks/TrackReaders.h"

namespace orvane {

class Database;

// Runs the reader over the bytes in one transaction on db.
ImportOutcome importTrack(Database& db, int navTestNr, int compNr, TrackReader reader, const QByteArray& bytes,
                          const ImportContext& ctx, const ImportCallbacks& cb = {});
// Reads ctx.filePath and imports it with the reader of the format text. A
// file that cannot be read ends with the box titled "frmImpTrk_Dll/FileDownload";
// a format text that is none of the seven gives no reader (error 5); a file
// larger than kImportFileLimit (common/ImportFile.h) is refused unread with
// that sentence under the application's title.
ImportOutcome importTrackFile(Database& db, int navTestNr, int compNr, const QString& formatText,
                              const ImportContext& ctx, const ImportCallbacks& cb = {});

// Marks the competitor's start-list row as holding an unapproved track
// (Order.UnvalidTrack); saved at once, outside any import.
void markUnvalidTrack(Database& db, int navTestNr, int compNr);

// The format text for a file by its extension (GAC and IGC, GPX, NMEA and
// LOG, KML, TRK; TXT: GPSU when a line's fields 0 and 2 are "I" and "GPSU",
// else MapSource). "" for another extension.
QString formatForFile(const QString& path, const QByteArray& bytes);

} // namespace orvane
