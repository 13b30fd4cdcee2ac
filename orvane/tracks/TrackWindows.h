#pragma once
// What the logger download and track import windows read and show: the start
// list of the current test, the test's header and corrections, the stored-row
// text, the minute boxes, and the import window's file choice texts.

#include "tracks/TrackRows.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <map>
#include <vector>

namespace orvane {

class Database;

struct StartListEntry {
    int compNr = 0;
    int startNr = 0;
    QString firstName;
    QString surname;
    QTime toTime;  // Order.ToTime (invalid when empty)
    QTime fpTime;  // Order.FPTime
    // start number + two blanks + first name + one blank + surname
    QString entryText() const;
    // first name + " " + surname
    QString name() const;
};

// The start list of a test with the competitors' names, by start number.
std::vector<StartListEntry> readStartList(Database& db, int navTestNr);
// The position in the list a logger window shows first: the competitor it
// showed before (compNr, 0 for none) while the list holds them, else the
// navigation-test window's selected grid row (from 1); a row outside the list
// gives the first competitor. -1 for an empty list.
int preselectedEntry(const std::vector<StartListEntry>& list, int compNr, int selectedRow);
// The entry whose start number is the number the text begins with, or nullptr.
const StartListEntry* entryOfText(const std::vector<StartListEntry>& list, const QString& comboText);

// The competitor the competitor box's text names and the rows stored for
// them in the test. A text that names nobody keeps the previous number and
// gives an empty name.
struct CompetitorRows {
    int compNr = 0;
    QString name;
    int count = 0;
};
CompetitorRows competitorRows(Database& db, const std::vector<StartListEntry>& list, const QString& comboText,
                              int navTestNr, int previousCompNr);

struct TestInfo {
    QString routeName;
    QDate date;
    double utcLocalDiff = 0;
    int leapSeconds = 0;
    int homeRunMinutes = 0;
    // "Route:  " + route name + ",  " + the date in the user's date format
    QString headerText() const;
    // "Add " + UTCLocalDiff + " hours local time correction."
    QString utcText() const;
    // "Add " + LeapSec + " leap seconds."
    QString leapText() const;
};

// The minutes before the take-off the logger and file windows open with
// (their minutes after the finish: the test's home-run minutes).
inline constexpr int InitialMinutesBefore = 5;

// The largest number of minutes a minute box takes (16 bits: minuteBoxText).
inline constexpr int WidestMinuteBox = 32767;

// The flight windows the track readers open for the crews of a test as the
// file stores it now: the test's date, each crew's take-off and finish
// times, the margins before the take-off and after the finish, and the
// minutes to the landing gate of a route with one. The margins: the ones
// the windows open with (InitialMinutesBefore, the test's home-run
// minutes), or the widest the boxes take (WidestMinuteBox on both sides),
// the window any reader may have stored a point in, whatever was typed.
enum class WindowMargins { Opening, Widest };
struct TestFlightWindows {
    QDate flightDate;                  // invalid: the test has no date (or no row)
    std::map<int, FlightWindow> crews; // by CompNr: the crews with both times
};
TestFlightWindows storedFlightWindows(Database& db, int navTestNr, WindowMargins margins = WindowMargins::Opening);

// The test row with its route. Error 3021 when there is none; error 94
// (Invalid use of Null) when its UTC offset or leap seconds are empty.
TestInfo readTestInfo(Database& db, int navTestNr);

// "The database contains n track records for" LF name "." or, for 0,
// "No track records in the database for" LF name ".".
QString storedRowsText(int count, const QString& name);

// The download window's status line: added + " records added to DB" CR LF
// received + " records downloaded." (" records transferd." for Aflos); points
// whose rows were stored before are named after the rows added (", 5960
// stored before").
QString downloadStatusText(int added, int received, int family, int storedBefore = 0);
// Its first line alone: "2131 records added to DB" and ", 5960 stored before".
QString addedRowsLine(int added, int storedBefore);
// Whether the count a family announces is the number of records it holds
// (Aflos: its log header counts them). The others announce no count (GT-730)
// or one that is no total: the Air Observer estimates from its sector maps,
// a Garmin unit counts its track headers with the points.
bool loggerCountIsTotal(int family);
// A whole download none of whose points lay in the competitor's flight
// window: why nothing was stored (why: windowMissText of the download).
QString nothingInWindowText(int received, const QString& name, const QString& why);
// A logger that answered that it holds no track log: the status line and the box.
QString emptyLoggerStatus();
QString emptyLoggerText();
// How many records of a download came: "2000 of 5960 records" where the
// logger gave its total (total 0: none, "2000 records", or "no record" for
// none).
QString receivedRecordsText(int received, int total);
// A download whose connection closed while the logger was still sending:
// the status line (addedRowsLine CR LF "Connection lost after " + the
// records that came + ".", or "Connection lost before the first record."
// when none came) and the box that says how many came, that the rows this
// download added stay, and how many of them were stored before.
QString lostConnectionStatus(int added, int received, int total, int storedBefore);
QString lostConnectionText(int received, int total, int added, int storedBefore);
// A download the logger ended by falling silent: the status line ("Transfer
// aborted!" CR LF "The logger stopped answering.") and the first line of
// its box.
QString silentLoggerStatus();
QString silentLoggerText(int received, int total);
// The question after an aborted download: the rows this download inserted,
// the ones Yes removes, directly followed by "Records is saved in Database,
// do you vant to delete them?".
QString abortedRowsQuestion(int inserted);
// The status line after an aborted download ("Transfer aborted!", or the
// silent logger's two lines); when Yes to that question removed the
// download's rows, the abort on one line and a second that says how many
// went.
QString abortedStatus(bool silent, int removed);
// The help window's text, lines joined by CR LF.
QString gpsHelpText();

// A minute box's text on leaving it: its leading number rounded to a whole
// number, a half to the even neighbour. Error 6 (Overflow) outside 16 bits.
QString minuteBoxText(const QString& text);

// The path in at most tailLength characters: the whole path when it is no
// longer; else "…/" and the longest tail that begins behind a "/" (searched
// over the last eight) and fits; when already the file name does not fit,
// "…" and the end of the file name.
QString shortenedPath(const QString& path, int tailLength);

// The open dialog's filter for a format text: the pattern from its first "."
// up to the blank behind it, in both cases (".GAC file" also offers ".IGC").
QString fileDialogFilter(const QString& formatText);

// Which time corrections a file's extension shows.
enum class ExtensionCorrections { UtcOnly, UtcAndLeap, NotATrackFile };
ExtensionCorrections correctionsForExtension(const QString& extension);

} // namespace orvane
