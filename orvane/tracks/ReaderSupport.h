#pragma once
// What the track-file readers share: one run's counters, the flight window,
// the row rules (skip a repeat of the last time, the duplicate rule), the
// progress, and the standard ending of a reader.

#include "common/Error.h"
#include "common/TextLines.h"
#include "tracks/TrackReaders.h"

#include <QStringList>

namespace orvane::tracks {

// A line the reader refuses (a wrong datum, an unknown notation): the import
// ends with this box and keeps nothing.
struct Refusal {
    QString text;
};

// The refusal boxes' texts.
QString notGpsuText();
QString datumText();
QString coordinateSystemText();
QString formatNotSupportedText();

// The refusal of a file whose dates no form this program reads: names the
// file and the first date text it cannot read. Every reader that reads a
// date from each point refuses so.
QString unreadDateText(const QString& filePath, const QString& dateText);
// "the file is dated 2023-10-06 and the test 2023-06-10": the question of a
// file dated otherwise, and the result of one read as another day than the
// test's.
QString fileDatedText(const QDate& fileDate, const QDate& testDate);

class ReaderRun {
public:
    ReaderRun(const ImportContext& ctx, TrackRowSink& sink, const ImportCallbacks& cb);

    const ImportContext& ctx;
    // The UTC correction in use (seconds) and the leap seconds in use.
    int utc() const;
    int leap() const;
    // Builds the flight window; error 13 when the flight date or a time is missing.
    void buildWindow();
    const FlightWindow& window() const { return m_window; }

    // Pass one ended with n record lines.
    void counted(int n);
    // Stores a point unless its position is impossible (counted, not stored)
    // or its time repeats the last stored one. A duplicate key is skipped
    // quietly (not counted) or, when !quietDuplicate, ends the import with a
    // refusal naming the point (its number among the file's points and its
    // line) and the point of this file whose time it repeats, or saying that
    // the time is stored already. Any other refusal ends it with the
    // database's error.
    void store(const TrackPoint& p, bool quietDuplicate, int point = 0, int line = 0);
    // One record line done.
    void recordDone();
    // Asks whether a file dated otherwise than the flight date is imported;
    // firstUtc is the file's first date and time. False: cancel.
    bool confirmFileDate(const QDateTime& firstUtc);
    // Asks a question with OK and Cancel (unset: OK). False: cancel.
    bool confirm(const QString& text);
    // Whether a point read with its own date lies in the flight window; the
    // first such point's time is kept for the result (ImportOutcome::fileDate).
    bool inWindow(qint64 time);

    ImportOutcome outcome;

private:
    TrackRowSink& m_sink;
    const ImportCallbacks& m_cb;
    FlightWindow m_window;
    PointsDay m_day;
    std::optional<qint64> m_last;
    // Each point stored, for the readers that name a repeated time
    // (!quietDuplicate).
    struct StoredTime {
        qint64 time;
        int point;
        int line;
    };
    std::vector<StoredTime> m_stored;
};

// Runs a reader's body under the standard ending: an error becomes the box
// titled "frmImpTrk_Dll/" + procedure ("number  description", logged), a
// Refusal its box under the application's title; both mark the run failed.
ImportOutcome runReader(const char* procedure, const ImportContext& ctx, TrackRowSink& sink,
                        const ImportCallbacks& cb, const std::function<void(ReaderRun&)>& body);

// Fields of a line at every single separator (empty fields counted).
inline TextFields splitFields(QStringView line, QChar separator)
{
    return TextFields(line, separator);
}
// Field i, or error 9 when the line has no such field.
QString field(const TextFields& fields, int i);
// A number that must begin the text (after blanks and a sign); error 13 otherwise.
double leadingNumber(const QString& text);
// A time of day "h:mm:ss" (a fraction of a second or "AM"/"PM" allowed) as
// seconds: hours of one or two digits, minutes and seconds of two, nothing
// but digits among them; error 13 otherwise ("10:1 :54", "10:12:5").
int timeOfDaySeconds(const QString& text);
// The char at 0-based position i, or a null char.
inline QChar charAt(const QString& s, int i)
{
    return i >= 0 && i < s.size() ? s.at(i) : QChar();
}
// Error number's standard description with the file's line: "Type
// mismatch (line 7)".
Error lineError(long number, int line);
// The number of a degree, minute or second field of a text position: ASCII
// digits only, after a sign where sign, with one "." among them where
// fraction. Any other field (a NUL, a letter, a blank among the digits, an
// empty field) makes the line unreadable: error 13 naming the line.
double digitsField(QStringView text, int line, bool fraction = false, bool sign = false);
// Reads one record line: an error of the reading that names no line (a
// blank among a position's digits moves the fields after it, so that the
// time read is no time) names the line as digitsField does ("Type mismatch
// (line 11)"). A refusal, and an error with words of its own (the store's),
// pass as they are.
template <class Read>
void readRecordLine(int line, Read&& read)
{
    try {
        read();
    } catch (const Error& e) {
        if (e.description() != Error::standardDescription(e.number()))
            throw;
        throw lineError(e.number(), line);
    }
}
// "," turned to "." when a "," stands at 0-based position from or later.
QString decimalCommaFrom(const QString& text, int from);
// The lines of the text that begin with prefix.
int countLinesStartingWith(QStringView text, QLatin1String prefix);
// True for a position no place on earth has: a latitude that is not a
// finite number or lies beyond 90 degrees either way, or a longitude that is
// not a finite number or lies beyond 180 degrees either way.
bool impossiblePosition(double latitude, double longitude);
// degrees + minutes / 60 + seconds / 3600; not a number (an impossible
// position, see impossiblePosition) when the minutes or the seconds are not
// from 0 to below 60.
double degreesMinutes(double degrees, double minutes, double seconds = 0);
// A height in feet as a Track altitude: the "no altitude" filler 99999 when
// it is not a finite number, else the nearest whole number (error 6 beyond
// 32 bits).
qint32 altitudeFeet(double feet);
// The text-file sign rule: the latitude is south when its text holds "S" or
// "-", the longitude west when its text holds "W" or "-".
void applyTextSigns(const QString& latText, const QString& lonText, double& lat, double& lon);

} // namespace orvane::tracks
