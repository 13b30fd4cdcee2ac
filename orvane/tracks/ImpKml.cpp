// KML placemarks of one producer's layout: "Altitude:" "<span>1250 ft",
// "<when>" and "<coordinates>" in every placemark.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

namespace orvane {

namespace {

// The position of a mark at or after from; error 5 when it is missing.
qsizetype find(const QString& text, QLatin1String mark, qsizetype from = 0)
{
    const qsizetype i = text.indexOf(mark, from);
    if (i < 0)
        throw Error(err::InvalidProcedureCall);
    return i;
}

// The whole trimmed text must be a number. Its range is not checked here: ReaderRun::store counts
// and skips impossible positions.
double coordinate(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(err::TypeMismatch);
    return v;
}

} // namespace

ImportOutcome Imp_KML_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_KML_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        if (bytes.isEmpty())
            throw Error(62, QStringLiteral("Input past end of file"));
        QString text = decodeTrackText(bytes);
        // Cut before splitting, so placemarks after the first closed folder are neither counted
        // nor read.
        const qsizetype folderEnd = text.indexOf(QLatin1String("</Folder>"));
        if (folderEnd >= 0)
            text.truncate(folderEnd);
        const QStringList segments = text.split(QLatin1String("</Placemark>"));
        // The piece after the last "</Placemark>" is no placemark: two closing tags give three
        // segments and a count of 2.
        const int placemarks = int(segments.size()) - 1;
        run.counted(placemarks);
        run.buildWindow();

        // The line of a place of the text, counted on from the last one asked for.
        qsizetype segmentAt = 0;
        qsizetype countedTo = 0;
        int line = 1;
        // Counts on from countedTo and never goes back, so places must be asked for in ascending
        // order.
        auto lineAt = [&](qsizetype at) {
            for (; countedTo < at && countedTo < text.size(); ++countedTo)
                if (text.at(countedTo) == QLatin1Char('\n'))
                    ++line;
            return line;
        };
        for (int i = 0; i < placemarks; ++i) {
            const QString& segment = segments[i];
            const qsizetype placemarkAt = find(segment, QLatin1String("<Placemark>")) + 11;
            const int placemarkLine = lineAt(segmentAt + placemarkAt);
            segmentAt += segment.size() + 12; // and "</Placemark>"
            QString p = segment.mid(placemarkAt);
            // An unclosed placemark leaves a second opening tag in the segment; without the cut,
            // the finds below could take that one's values.
            const qsizetype second = p.indexOf(QLatin1String("<Placemark>"));
            if (second >= 0)
                p.truncate(second);

            const qsizetype span = find(p, QLatin1String("<span>"), find(p, QLatin1String("Altitude:"))) + 6;
            const qsizetype ft = find(p, QLatin1String("ft"));
            // The character before "ft" is left out: in "<span>1250 ft" ft lies 5 past span, so
            // the 4 characters "1250" are read.
            if (ft - 1 < span)
                throw Error(err::InvalidProcedureCall);
            const int altitude = CLng(tracks::leadingNumber(p.mid(span, ft - 1 - span)));

            const qsizetype when = find(p, QLatin1String("<when>")) + 6;
            const QDate date = QDate::fromString(p.mid(when, 10), QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                throw tracks::Refusal{tracks::unreadDateText(ctx.filePath, p.mid(when, p.indexOf(QLatin1Char('<'), when) - when))};
            const qsizetype tee = find(p, QLatin1String("T"), when);
            // Counted from the "T", the hour starts at 1, the minute at 4 and the second at 7:
            // "T10:20:30" gives 37230 before the UTC correction.
            const int t = int(tracks::leadingNumber(p.mid(tee + 1, 2))) * 3600
                          + int(tracks::leadingNumber(p.mid(tee + 4, 2))) * 60
                          + int(tracks::leadingNumber(p.mid(tee + 7, 2))) + run.utc();

            const qsizetype open = find(p, QLatin1String(">"), find(p, QLatin1String("<coordinates"))) + 1;
            const QString coordinates = p.mid(open, find(p, QLatin1String("</"), open) - open);
            const TextFields xy(coordinates, QLatin1Char(','));
            const double lon = coordinate(tracks::field(xy, 0));
            // Only the first pair counts: "4.5,52.1 4.6,52.2" has "52.1 4.6" as field 1, and the
            // part before the blank is the latitude.
            const double lat = coordinate(tracks::field(xy, 1).simplified().section(QLatin1Char(' '), 0, 0));

            const qint64 time = trackSeconds(date, t);
            if (run.inWindow(time)) {
                // Not quiet: a time stored already ends the import with a message naming this
                // point and line, but a repeat of the time just stored is passed over.
                run.store({time, lat, lon, altitude}, false, i + 1, placemarkLine);
                run.recordDone();
            }
        }
    });
}

} // namespace orvane
