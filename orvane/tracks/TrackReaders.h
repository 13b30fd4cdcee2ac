#pragma once
// The track-file readers of the import window, one per format, as functions
// of a file's bytes: each hands every kept point to a row sink, reports each
// record line through a callback, asks its one question through a callback
// and returns its end as an outcome (rows added, record count and the box to
// show). None shows a box or touches a window.
//
//   ImportContext ctx = ...;                       // flight date, times, corrections
//   TrackStore store(gcnnDatabase, test, comp);
//   ImportOutcome o = Imp_Gac(bytes, ctx, store, callbacks);
//
// Every reader forms each point's local date and time and keeps it only inside
// the competitor's flight window (TrackRows.h); the IGC-style reader includes
// the window's ends, the others exclude them. Readers that take no date from
// the file (IGC-style, GPX, NMEA) place the logged time of day on the flight
// date, the day before or the day after, whichever lies inside the window.

#include "navigation/NavDiagnostic.h"
#include "tracks/TrackRows.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace orvane {

// What the import window gives a reader.
struct ImportContext {
    QString filePath;            // the chosen file (its name shows in the progress)
    QDate flightDate;            // mskDate(0) of the navigation-test window; invalid: none
    QDate testDate;              // NavTest.Date
    QString takeOffText;         // take-off time "hh:mm:ss" of the competitor
    QString finishText;          // finish-point time
    double beforeMinutes = 5;    // txtImpTrk(0)
    double afterMinutes = 0;     // txtImpTrk(1)
    int timeToLG = 0;            // gintTimeToLG
    double utcLocalDiff = 0;     // NavTest.UTCLocalDiff, hours
    bool utcOn = true;           // optImpTrk(1)
    int leapSeconds = 0;         // NavTest.LeapSec
    bool leapOn = false;         // optImpTrk(3)
};

struct ImportCallbacks {
    // After the first pass: the number of record lines (both bars' maximum).
    std::function<void(int recordCount)> counted;
    // After each record line of the second pass, with the rows added so far.
    std::function<void(int rowsAdded)> record;
    // A question with OK and Cancel; true for OK. Unset: OK.
    std::function<bool(const QString& text, const QString& title)> confirm;
};

struct ImportOutcome {
    int rowsAdded = 0;
    int recordCount = 0;
    // The run failed (an error box or a refused line): nothing of it may be kept.
    bool failed = false;
    // The user answered Cancel: nothing was stored.
    bool cancelled = false;
    // NMEA sentences without a valid fix that were skipped.
    int skippedWithoutFix = 0;
    // Points inside the flight window that were not stored because no place
    // on earth has their position (a latitude beyond 90 degrees, minutes of
    // 60, ...).
    int impossiblePositions = 0;
    // Points inside the flight window whose elevation could not be read
    // (GPX "45,700"): stored without an altitude.
    int unreadElevations = 0;
    // Points that lay inside the flight window (stored or not).
    int pointsInWindow = 0;
    // The flight window the points were tested against, once it was built.
    std::optional<FlightWindow> window;
    // For the readers that read a date on every point (MapSource, GPS
    // Utility, Garmin text, KML): the local date of the file's first point,
    // or the flight date once a point lay on a day of the flight window; and
    // the flight date. When no point lay in the window and the two differ,
    // the result names both days instead of the window's times.
    QDate fileDate;
    QDate flightDate;
    // The run was refused because a point's time is stored already for the
    // competitor in this test (a track imported before).
    bool storedAlready = false;
    // The file was written by CanWay (GPX).
    bool canWay = false;
    // The box to show at the end, if any.
    std::optional<Diagnostic> message;
};

// The window the readers belong to (the title of their error boxes).
inline constexpr const char* kImportWindow = "frmImpTrk_Dll";

ImportOutcome Imp_Gac(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                      const ImportCallbacks& cb = {});
ImportOutcome Imp_GPX_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb = {});
ImportOutcome Imp_GPSU_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                           const ImportCallbacks& cb = {});
ImportOutcome Imp_MapSource_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                                const ImportCallbacks& cb = {});
ImportOutcome Imp_NMEA_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                           const ImportCallbacks& cb = {});
ImportOutcome Imp_KML_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb = {});
ImportOutcome Imp_Garmin_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                             const ImportCallbacks& cb = {});

using TrackReader = ImportOutcome (*)(const QByteArray&, const ImportContext&, TrackRowSink&, const ImportCallbacks&);

// The reader of a format text of the window's format box (exact text), or
// nullptr for a text that is none of the seven.
TrackReader readerForFormat(const QString& formatText);
// The seven format texts in the order of the format box.
QStringList importFormats();

// The progress line: rows + " records out of " + count + " records from file "
// + the file's name + " added to the database.".
QString importProgressText(int rowsAdded, int recordCount, const QString& filePath);
// The line the window shows when a run ended without failing: the progress
// line with the points skipped for impossible positions ("...; 3 points with
// impossible positions skipped.") or, when no point of the file lay inside
// the flight window, the window's two times ("...; no point lies between
// 11:55:00 and 12:25:00."), then the sentences without a fix.
QString importResultText(const ImportOutcome& outcome, const QString& filePath);
// The line the window shows when a run failed: the progress line with no
// row added and, where a point's time was stored already for the
// competitor (a track imported before), why: "0 records out of 2728 records
// from file a.gpx added to the database: the competitor's track of 2728
// records in this test holds its times already; "Rermove from DB" removes
// it." (storedRows: his rows before the run).
QString importFailedText(const ImportOutcome& outcome, const QString& filePath, int storedRows);
// The refusal of a file in which the reader finds no record of a point.
QString noTrackPointText(const QString& filePath);

// Text helpers the readers share, exposed for their tests.
// The bytes as text as every file reader reads them (decodeFileText): UTF-8,
// UTF-16 behind its byte-order mark, or Windows-1252; a leading byte-order
// mark dropped.
QString decodeTrackText(const QByteArray& bytes);
// A date written in the user's short date form (readFormDate), else year
// first with four digits ("2023/06/10", "2023-06-10"). Invalid when it reads
// in neither.
QDate readUserDate(const QString& text);
// A date in a d/m/y pattern of a file ("dd/mm/yyyy", "mm/dd/yy", ...).
QDate readPatternDate(const QString& text, const QString& pattern);
// A date in a Qt date pattern's order of day, month and year, written with
// digits and parted by "/", "." or "-" whatever the pattern's own separators;
// a year of four digits or two (2000 to 2099). A two-digit year that comes
// first reads only where the user's own form writes it so ("yy/M/d"). The
// user's own form also reads as the locale writes it (a month name, words
// after the year).
QDate readFormDate(const QString& text, const QString& qtPattern);

// The date forms of a MapSource text export's track points. MapSource writes
// dates in the short form of the locale it ran under. The user's own short
// form alone when it reads every date of the file; only when it does not,
// the month-first, day-first and year-first forms of other orders that read
// every date, one form for each set of days they give. When they give other
// days and one of them alone puts a point on the flight date, it comes first
// and onFlightDate is set. No form: none reads them all.
struct MapSourceDates {
    QStringList forms;
    bool onFlightDate = false;
};
MapSourceDates mapSourceDates(const QStringList& dateTimeTexts, const QDate& flightDate);
// The form the dates are surely read in, or the one that alone puts a point
// on the flight date (the import asks first: mapSourceTwoReadingsText); none
// when no form reads them all or several do, as other days, none alone on
// the flight date.
std::optional<QString> mapSourceDateForm(const QStringList& dateTimeTexts, const QDate& flightDate);
// The sentence of a file two forms read as other days: "The dates of the file
// x.txt read in two ways: "05/04/2024" is 2024-04-05 read day first and
// 2024-05-04 read month first." (the first date text they read otherwise).
QString mapSourceTwoReadingsText(const QStringList& dateTimeTexts, const QString& filePath, const QString& first,
                                 const QString& second);
// The refusal of a file whose dates no form reads: names the file and the
// first date and time text the user's own form cannot read.
QString mapSourceDatesRefusal(const QStringList& dateTimeTexts, const QString& filePath);
// The date text and the time text of a MapSource date-time text under a date
// form: as many blank-separated words as the form has, or a numeric date
// with other separators.
std::pair<QString, QString> mapSourceParts(const QString& dateTimeText, const QString& form);

} // namespace orvane
