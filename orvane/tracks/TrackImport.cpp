/*
 * Turns the bytes of a track file into Track rows that are kept together or not at all.
 * importTrackFile settles the reader and the bytes before the database is touched, then passes
 * both to importTrack, which runs the reader against a TrackStore inside a transaction. An Error
 * from opening or reading the file, or from the commit, comes back as a failed ImportOutcome with
 * a box to show.
 */
#include "tracks/TrackImport.h"

#include "common/ImportFile.h"
#include "database/AppInfo.h"
#include "database/Database.h"
#include "tracks/ReaderSupport.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

ImportOutcome importTrack(Database& db, int navTestNr, int compNr, TrackReader reader, const QByteArray& bytes,
                          const ImportContext& ctx, const ImportCallbacks& cb)
{
    ImportOutcome o;
    Transaction transaction(db);
    TrackStore store(db, navTestNr, compNr);
    o = reader(bytes, ctx, store, cb);
    // The reader reports trouble through its outcome, so these flags decide whether rows it had
    // already stored are undone. Only the row count is reset; the other counters, such as
    // recordCount, keep what the reader found.
    if (o.failed || o.cancelled) {
        transaction.rollback();
        o.rowsAdded = 0;
        return o;
    }
    try {
        transaction.commit();
    } catch (const Error& e) {
        // A refused commit turns a run that the reader ended well into a failed one, and any
        // message of the reader is replaced.
        o.failed = true;
        o.rowsAdded = 0;
        o.message = loggedErrorDiagnostic(QLatin1String(kImportWindow), QStringLiteral("FileDownload"), e);
        o.message->icon = MsgIcon::None;
    }
    return o;
}

ImportOutcome importTrackFile(Database& db, int navTestNr, int compNr, const QString& formatText,
                              const ImportContext& ctx, const ImportCallbacks& cb)
{
    const TrackReader reader = readerForFormat(formatText);
    QFile file(ctx.filePath);
    QByteArray bytes;
    try {
        // A missing reader is tested first, so no file is opened for an unknown format; the same
        // test then picks the error shown.
        if (!reader || !openImportFile(file)) {
            ImportOutcome o;
            o.failed = true;
            const Error e = reader ? Error(err::FileNotFound) : Error(err::InvalidProcedureCall);
            o.message = loggedErrorDiagnostic(QLatin1String(kImportWindow), QStringLiteral("FileDownload"), e);
            o.message->icon = MsgIcon::None;
            return o;
        }
        bytes = readImportFile(file);
    } catch (const Error& e) {
        ImportOutcome o;
        o.failed = true;
        Diagnostic d;
        d.title = appTitle();
        d.text = e.description();
        d.icon = MsgIcon::Exclamation;
        o.message = d;
        return o;
    }
    return importTrack(db, navTestNr, compNr, reader, bytes, ctx, cb);
}

void markUnvalidTrack(Database& db, int navTestNr, int compNr)
{
    // Order is an SQL keyword, so the table name needs its quotes.
    db.execute(QStringLiteral("UPDATE \"Order\" SET UnvalidTrack = -1 WHERE NavTestNr = ? AND CompNr = ?"),
               {navTestNr, compNr});
}

QString formatForFile(const QString& path, const QByteArray& bytes)
{
    // Only the last suffix counts, in either case: "day1.flight.igc" gives IGC and so ".GAC file".
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("GAC") || ext == QLatin1String("IGC"))
        return QStringLiteral(".GAC file");
    if (ext == QLatin1String("GPX"))
        return QStringLiteral(".GPX file");
    if (ext == QLatin1String("NMEA") || ext == QLatin1String("LOG"))
        return QStringLiteral(".NMEA file");
    if (ext == QLatin1String("KML"))
        return QStringLiteral("[.KML file]");
    if (ext == QLatin1String("TRK"))
        return QStringLiteral("(Garmin) .TRK file");
    if (ext == QLatin1String("TXT")) {
        const QString text = decodeTrackText(bytes);
        // The bytes matter for TXT alone, and the first matching line settles the format.
        for (const QStringView line : TextLines(text)) {
            const TextFields f = tracks::splitFields(line, QLatin1Char(' '));
            if (f.view(0) == QLatin1String("I") && f.view(2) == QLatin1String("GPSU"))
                return QStringLiteral("(GPSU) .TXT file");
        }
        return QStringLiteral("(Garmin) .TXT file");
    }
    return QString();
}

} // namespace orvane
