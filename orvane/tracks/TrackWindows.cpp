/*
 * Reads a navigation test's start list, header data and stored row count from the database and
 * turns them into the texts and choices the track windows show. Apart from the database the
 * functions share no state. A window keeps the list from readStartList, picks its first row with
 * preselectedEntry and later finds the entry behind a box text with entryOfText, which
 * competitorRows uses before it counts. storedFlightWindows reads the start list again itself, so
 * it works from the times stored now.
 */
#include "tracks/TrackWindows.h"
#include "common/TextDirection.h"
#include "common/DateText.h"

#include "common/OleDate.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/NavDiagnostic.h"

namespace orvane {

// The text has to begin with the start number, because entryOfText finds the entry again from that
// number alone; the names play no part in it.
QString StartListEntry::entryText() const
{
    // A right-to-left name stays one unit after the number, which keeps its
    // place at the left as in the start-list selection.
    return QString::number(startNr) + QStringLiteral("  ") + isolated(firstName + QLatin1Char(' ') + surname);
}

QString StartListEntry::name() const { return firstName + QLatin1Char(' ') + surname; }

// The inner join leaves out an order row whose competitor does not exist. The order by start
// number fixes the positions that preselectedEntry returns, so the list must not be sorted again
// afterwards.
std::vector<StartListEntry> readStartList(Database& db, int navTestNr)
{
    std::vector<StartListEntry> list;
    Statement s(db, QStringLiteral("SELECT o.CompNr, o.StartNr, c.FirstName, c.Surname, o.ToTime, o.FPTime FROM Competitor c "
                                   "INNER JOIN \"Order\" o ON c.CompNr = o.CompNr WHERE o.NavTestNr = ? "
                                   "ORDER BY o.StartNr"));
    s.bind({navTestNr});
    // An empty time must stay an invalid QTime. Converted without the null test it would count as
    // 0, a real time of day, and storedFlightWindows could not leave the crew out.
    while (s.step())
        list.push_back({s.value(0).toInt(), s.value(1).toInt(), s.value(2).toString(), s.value(3).toString(),
                        s.value(4).isNull() ? QTime() : oleToTime(s.value(4).toDouble()),
                        s.value(5).isNull() ? QTime() : oleToTime(s.value(5).toDouble())});
    return list;
}

// Compares the start number with the double read from the text, so 12 finds start number 12 and
// 12.5 finds none. If two entries share a number the first wins. The pointer leads into the
// caller's list and is valid as long as that list is neither changed nor destroyed.
const StartListEntry* entryOfText(const std::vector<StartListEntry>& list, const QString& comboText)
{
    const double number = plainValue(comboText);
    for (const StartListEntry& e : list)
        if (e.startNr == number)
            return &e;
    return nullptr;
}

// The competitor shown before goes ahead of the grid row. With five entries and a compNr that is 0
// or not in the list, row 3 gives position 2, while rows 0 and 6 give position 0.
int preselectedEntry(const std::vector<StartListEntry>& list, int compNr, int selectedRow)
{
    if (list.empty())
        return -1;
    for (size_t i = 0; i < list.size() && compNr != 0; ++i)
        if (list[i].compNr == compNr)
            return int(i);
    return selectedRow >= 1 && selectedRow <= int(list.size()) ? selectedRow - 1 : 0;
}

// Starts from the previous competitor and replaces number and name together when the text matches
// an entry. The count is taken for whichever number results, so an unmatched text yields the
// previous competitor's rows beside an empty name.
CompetitorRows competitorRows(Database& db, const std::vector<StartListEntry>& list, const QString& comboText,
                              int navTestNr, int previousCompNr)
{
    CompetitorRows r;
    r.compNr = previousCompNr;
    if (const StartListEntry* e = entryOfText(list, comboText)) {
        r.compNr = e->compNr;
        r.name = e->name();
    }
    r.count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = ? AND CompNr = ?"),
                        {navTestNr, r.compNr})
                  .toInt();
    return r;
}

QString TestInfo::headerText() const
{
    return QStringLiteral("Route:  %1,  %2").arg(isolated(routeName), shownDate(date));
}

QString TestInfo::utcText() const
{
    return QStringLiteral("Add %1 hours local time correction.").arg(numberText(utcLocalDiff, 7));
}

QString TestInfo::leapText() const { return QStringLiteral("Add %1 leap seconds.").arg(leapSeconds); }

TestFlightWindows storedFlightWindows(Database& db, int navTestNr, WindowMargins margins)
{
    TestFlightWindows out;
    Statement s(db, QStringLiteral("SELECT n.\"Date\", n.TimeForHomerun, n.TimeToLG, r.OptLG FROM NavTest n "
                                   "LEFT JOIN Route r ON r.RouteNr = n.RouteNr WHERE n.NavTestNr = ?"));
    s.bind({navTestNr});
    // A missing test row, an empty date or an unusable one returns a result with an invalid
    // flightDate and no crews, which is how a caller can tell.
    if (!s.step() || s.value(0).isNull())
        return out;
    out.flightDate = oleToDate(s.value(0).toDouble());
    if (!out.flightDate.isValid())
        return out;
    const bool widest = margins == WindowMargins::Widest;
    // With the opening margins and a home-run time of 10 the window gets 5 minutes before and 10
    // after; an empty home-run time reads as 0. The widest margins do not use the stored time.
    const double before = widest ? WidestMinuteBox : InitialMinutesBefore;
    const double after = widest ? WidestMinuteBox : s.value(1).toDouble();
    // The minutes to the landing gate count only on a route with one.
    const int timeToLG = isTrue(s.value(3)) && !s.value(2).isNull() ? s.value(2).toInt() : 0;
    // Milliseconds since midnight become whole seconds by integer division: 10:15:00 is 36900000
    // ms and gives 36900. A crew lacking one of the two times gets no window, and emplace keeps
    // the first window when a competitor number occurs twice.
    for (const StartListEntry& e : readStartList(db, navTestNr))
        if (e.toTime.isValid() && e.fpTime.isValid())
            out.crews.emplace(e.compNr, flightWindow(out.flightDate, e.toTime.msecsSinceStartOfDay() / 1000,
                                                     e.fpTime.msecsSinceStartOfDay() / 1000, before, after,
                                                     timeToLG));
    return out;
}

TestInfo readTestInfo(Database& db, int navTestNr)
{
    Statement s(db, QStringLiteral("SELECT r.RouteName, n.\"Date\", n.UTCLocalDiff, n.LeapSec, n.TimeForHomerun "
                                   "FROM Route r INNER JOIN NavTest n ON r.RouteNr = n.RouteNr WHERE n.NavTestNr = ?"));
    s.bind({navTestNr});
    if (!s.step())
        throw Error(err::NoCurrentRecord);
    if (s.value(2).isNull() || s.value(3).isNull())
        throw Error(err::InvalidUseOfNull);
    TestInfo t;
    t.routeName = s.value(0).toString();
    t.date = oleToDate(s.value(1).toDouble());
    // Goes through single precision first. Quarter hours such as 5.75 are exact there, while 0.1
    // keeps the rounding of a float when it becomes a double again.
    t.utcLocalDiff = double(s.value(2).toFloat());
    t.leapSeconds = s.value(3).toInt();
    t.homeRunMinutes = s.value(4).toInt();
    return t;
}

QString storedRowsText(int count, const QString& name)
{
    if (count > 0)
        return QStringLiteral("The database contains %1 track records for\n%2.").arg(count).arg(isolated(name));
    return QStringLiteral("No track records in the database for\n%1.").arg(isolated(name));
}

QString downloadStatusText(int added, int received, int family, int storedBefore)
{
    return addedRowsLine(added, storedBefore) + QStringLiteral("\r\n%1").arg(received)
           + (family == 4 ? QStringLiteral(" records transferd.") : QStringLiteral(" records downloaded."));
}

QString addedRowsLine(int added, int storedBefore)
{
    const QString before = storedBefore > 0 ? QStringLiteral(", %1 stored before").arg(storedBefore) : QString();
    return QStringLiteral("%1 records added to DB%2").arg(added).arg(before);
}

bool loggerCountIsTotal(int family) { return family == 4; }

QString nothingInWindowText(int received, const QString& name, const QString& why)
{
    // The count is filled in first, then name and reason in one call, so that a place marker
    // inside the name is not replaced by the reason.
    return QStringLiteral("None of the %1 records downloaded lies in the flight window of %2: %3. No row was stored.")
        .arg(received)
        .arg(name, why);
}

QString emptyLoggerStatus() { return QStringLiteral("The logger holds no track log."); }

QString emptyLoggerText() { return QStringLiteral("The logger holds no track log: there is nothing to download."); }

// A known total is tested first, so a download that broke before its first record gives "0 of 5960
// records"; "no record" needs a total of 0 as well.
QString receivedRecordsText(int received, int total)
{
    if (total > 0)
        return QStringLiteral("%1 of %2 records").arg(received).arg(total);
    if (received == 0)
        return QStringLiteral("no record");
    return QStringLiteral("%1 records").arg(received);
}

QString lostConnectionStatus(int added, int received, int total, int storedBefore)
{
    if (received == 0)
        return addedRowsLine(added, storedBefore) + QStringLiteral("\r\nConnection lost before the first record.");
    return addedRowsLine(added, storedBefore)
           + QStringLiteral("\r\nConnection lost after %1.").arg(receivedRecordsText(received, total));
}

QString lostConnectionText(int received, int total, int added, int storedBefore)
{
    QString rows = added > 0 ? QStringLiteral("The %1 rows this download stored are kept in the database; "
                                              "download again for the rest.")
                                   .arg(added)
                             : QStringLiteral("This download stored no row.");
    if (storedBefore > 0)
        rows += QStringLiteral(" %1 of the records that came were stored before.").arg(storedBefore);
    return QStringLiteral("The connection to the logger was lost: %1 came.\r\n").arg(receivedRecordsText(received, total))
           + rows;
}

QString silentLoggerStatus() { return QStringLiteral("Transfer aborted!\r\nThe logger stopped answering."); }

QString silentLoggerText(int received, int total)
{
    return QStringLiteral("The logger stopped answering: %1 came.").arg(receivedRecordsText(received, total));
}

QString abortedRowsQuestion(int inserted)
{
    return QStringLiteral("%1Records is saved in Database, do you vant to delete them?").arg(inserted);
}

// removed is 0 when nothing was deleted, whether no question was asked or it was answered No. The
// silent logger's text fills two lines by itself, so with rows removed it is put on one line to
// leave the second for their number.
QString abortedStatus(bool silent, int removed)
{
    if (removed == 0)
        return silent ? silentLoggerStatus() : QStringLiteral("Transfer aborted!");
    // Two lines, as the status line holds.
    return (silent ? QStringLiteral("Transfer aborted! The logger stopped answering.") : QStringLiteral("Transfer aborted!"))
           + QStringLiteral("\r\nThe %1 rows of this download were removed from the database.").arg(removed);
}

// Pads the first column to 22 characters, so the second lines up in a fixed-width font, which
// frmGPSHelp sets. A longer model name would push its row out of line, since leftJustified does
// not cut.
QString gpsHelpText()
{
    const char* models[][2] = {{"GARMIN 38", "Yes"},
                               {"GARMIN 89", "Yes"},
                               {"GARMIN 90", "Yes"},
                               {"GARMIN 95XL", "Yes"},
                               {"GARMIN Pilot III", "Yes for ver. upto 2.06 "},
                               {"GARMIN Pilot III", "No   for ver. from 2.07"},
                               {"GARMIN GPSmap 76Cx", "No"},
                               {"GARMIN GPSmap 96", "No"},
                               {"GARMIN GPSmap 96C", "No"},
                               {"GARMIN 196", "No"},
                               {"GARMIN 296", "No"}};
    QStringList lines{QStringLiteral("Downloading from the following Logger types"),
                      QStringLiteral("has been sucessfully tested."), QString(),
                      QStringLiteral("Modell").leftJustified(22) + QStringLiteral("Leap seconds should be added.")};
    for (const auto& m : models)
        lines << QString::fromLatin1(m[0]).leftJustified(22) + QLatin1String(m[1]);
    lines << QString() << QStringLiteral("Find out more about leap seconds on ")
          << QStringLiteral("http://www.leapsecond.com/java/gpsclock.htm");
    return lines.join(QStringLiteral("\r\n"));
}

QString minuteBoxText(const QString& text)
{
    return QString::number(CInt(typedLeadingValue(text)));
}

QString shortenedPath(const QString& path, int tailLength)
{
    if (path.size() <= tailLength)
        return path;
    const QString ellipsis(QChar(0x2026));
    QString tail;
    qsizetype from = path.size();
    // Walks from slash to slash towards the front and keeps the longest tail that fits, the
    // ellipsis included. For /home/a/tracks/x.gpx with 15 characters allowed, /x.gpx needs 7 and
    // /tracks/x.gpx needs 14, so both are taken in turn; /a/tracks/x.gpx needs 16 and ends the
    // loop. from must stay above 0, because lastIndexOf started at -1 begins at the last character
    // again.
    for (int step = 0; step < 8 && from > 0; ++step) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), from - 1);
        if (slash < 0 || path.size() - slash + 1 > tailLength)
            break;
        tail = path.mid(slash);
        from = slash;
    }
    if (tail.isEmpty())
        return ellipsis + path.right(tailLength - 1);
    return ellipsis + tail;
}

// ".GAC file" gives *.GAC (*.GAC *.gac *.IGC *.igc). Both spellings are listed because file names
// differ by case on some systems. A text without a dot gives "*".
QString fileDialogFilter(const QString& formatText)
{
    const qsizetype dot = formatText.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return QStringLiteral("*");
    qsizetype blank = formatText.indexOf(QLatin1Char(' '), dot + 2);
    if (blank < 0)
        blank = formatText.size();
    QStringList patterns{formatText.mid(dot, blank - dot).toUpper()};
    if (patterns[0] == QLatin1String(".GAC"))
        patterns << QStringLiteral(".IGC");
    QStringList globs;
    for (const QString& p : patterns)
        globs << QLatin1Char('*') + p << QLatin1Char('*') + p.toLower();
    return QStringLiteral("*%1 (%2)").arg(patterns[0], globs.join(QLatin1Char(' ')));
}

// Expects the extension without its dot: "gpx" matches in upper or lower case, while ".gpx" and an
// empty text count as no track file.
ExtensionCorrections correctionsForExtension(const QString& extension)
{
    const QString e = extension.toUpper();
    if (e == QLatin1String("LOG") || e == QLatin1String("GAC") || e == QLatin1String("IGC") || e == QLatin1String("NMEA")
        || e == QLatin1String("GPX") || e == QLatin1String("KML"))
        return ExtensionCorrections::UtcOnly;
    if (e == QLatin1String("TXT") || e == QLatin1String("TRK"))
        return ExtensionCorrections::UtcAndLeap;
    return ExtensionCorrections::NotATrackFile;
}

} // namespace orvane
