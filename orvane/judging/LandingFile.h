#pragma once
// The landing result file the judges' app writes, and its import.
//
// The file is read item by item: an item ends at a comma or a line end (CR,
// LF or CR LF); blanks before an item are skipped; an item in double quotes
// loses its quotes and may hold commas, and a doubled quote inside it stands
// for one ("Judge ""Åsa"";2"). A quoted item the file ends inside, or with
// text after its closing quote, refuses the file. A leading UTF-8 byte-order
// mark is no part of the first item; a file saved as UTF-16 ("Unicode", FF FE
// or FE FF first) is read as the same items (decodeFileText). Keys and numbers are ASCII, so the text
// before ";" in a header may be in any code page; a refusal shows it as
// decodeFileText reads it. The content is a sequence of competitor blocks:
//
//   "<any text>;<CompNr>", then per landing: type key ("Normal", "Idle",
//   "Idle no flaps", "Obstacle"), box key ("BoxA", "BoxB", "Box0", "BoxC" to
//   "BoxH"), distance, 14 fault flags, one unused item, and after a landing of
//   type 1 to 3 one separator item.
//
// Items before a header are skipped, but a landing type key ("Normal",
// "Idle", "Idle no flaps", "Obstacle") met on the way to the next header (a
// landing after a block's Obstacle landing, after a heading without ";" or
// before the first heading) refuses the file (error 13) naming its line and
// the competitor before it: a landing is never dropped without a word. Where a type key or a separator is
// expected, an item holding ";" starts the next block; where a type key is
// expected an empty item (a blank line) is passed over, and any other text
// that is no type key ends the block; where items with text would be skipped
// after it up to the next header, the file is refused (error 13) rather than
// losing them without a word. A file that ends inside its last block, before
// that block's Obstacle landing (after its heading, after a landing of type 1
// to 3, or with a text where a type key stands), was cut off: it is refused
// (error 62) naming where it ends. A competitor number or distance must be
// whole (12.0 and 1.2e1 are 12; 12.5 is refused, error 13). An empty distance
// is no metres, as in the window's box: the landing is read whole and marked,
// and the import refuses it in box B or C.
//
//   LandingFileRead r = readLandingFile(path);
//   if (r.error) show(*r.error); else importLandingRows(db, r.rows);
//
// The reader never stores anything; any input gives rows or the first error.

#include "common/Error.h"
#include "judging/LandingPenalty.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class Database;

// One landing as the file gives it; Box is Null when OutsideStrip is set.
struct ImportedLanding {
    int16_t compNr = 0;
    int16_t landing = 0;
    std::optional<int> box;
    int16_t landingDist = 0;
    std::array<uint8_t, LandingFlagCount> flags{};
    int line = 0;               // the line of the file its type key stands on
    bool emptyDistance = false; // the distance item was empty (landingDist 0)
};

struct LandingFileRead {
    std::vector<ImportedLanding> rows;
    std::optional<int16_t> lastCompNr; // the competitor of the last block read
    std::optional<Error> error;        // the first error; rows are then not to be stored
};

// Reads the file's bytes. Errors: 62 (end of file inside a landing, or no
// bytes at all), 13 (a competitor number, distance, flag or box key that does
// not convert, or a text that is no type key with landings after it), 6 (a number beyond 16 bits), each described in a sentence
// naming the line, the competitor and the item ("Line 4 of the file cannot be
// imported: the Obstacle distance "1x" of competitor 7 is no number. Nothing
// is imported."); the rows are then empty.
LandingFileRead readLandingData(const QByteArray& data);
// Reads a file; one that cannot be read gives error 53 or 75. A file too
// large to import, a folder, a pipe or a device is refused unread:
// ImportFileRefused is thrown.
LandingFileRead readLandingFile(const QString& path);

// The refusal of rows the competition cannot take, in one sentence naming
// the competitor and the landing (its description; error -2147467259).
// A box B or C distance outside landingDistanceRefusal's range, or empty,
// is refused with its line.
class LandingImportRefused : public Error {
public:
    explicit LandingImportRefused(const QString& sentence) : Error(err::DatabaseError, sentence) {}
};

// Adds the rows to table Landing in one transaction. A landing the competition
// holds already, a landing the rows hold twice and a competitor the
// competition does not hold throw LandingImportRefused before any row is
// added; any other refusal throws the database's error. Either leaves the
// table as it was.
void importLandingRows(Database& db, const std::vector<ImportedLanding>& rows);

} // namespace orvane
