// Garmin text track logs in the PCX5 record-letter layout ("U" units and
// "T" track points).
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

namespace orvane {

namespace {

// "14-JUN-12" (English month abbreviation, any case), else a numeric date in
// the user's short date form.
QDate readTrkDate(QString text)
{
    // Dots become slashes before the split, so "10.06.2023" holds no "-" to split on and reaches
    // readUserDate as "10/06/2023".
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    const QStringList parts = text.split(QLatin1Char('-'));
    // Only a three-character middle part is tried as a month: "14-JUN-12" splits into 14, JUN and
    // 12. "10-06-2023" has a two-character middle and goes on to readUserDate, as does a name that
    // is not in the table.
    if (parts.size() == 3 && parts[1].size() == 3) {
        static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        for (int m = 0; m < 12; ++m) {
            if (parts[1].compare(QLatin1String(months[m]), Qt::CaseInsensitive) == 0) {
                bool okDay = false;
                bool okYear = false;
                const int day = parts[0].toInt(&okDay);
                int year = parts[2].toInt(&okYear);
                if (parts[2].size() == 2)
                    year += 2000;
                // Once the month matches, no other form is tried. A day or year that is no number
                // gives a null date, and "31-FEB-12" an invalid one; the caller's isValid test
                // refuses both.
                return okDay && okYear ? QDate(year, m + 1, day) : QDate();
            }
        }
    }
    return readUserDate(text);
}

// Field indexes within a "T" line. Index 0 is the record letter's own place, so 0 also stands for
// a column that was not found.
struct Columns {
    int lat = 0;
    int lon = 0;
    int date = 0;
    int time = 0;
};

// Recognises the columns by how the fields look, as no heading is consulted. The loop does not
// stop at a match, so when several fields fit a column the last one wins.
Columns findColumns(const TextFields& f)
{
    Columns c;
    for (int i = 0; i < f.size(); ++i) {
        const QStringView s = f.view(i);
        if (s.isEmpty())
            continue;
        if (s.startsWith(QLatin1Char('N')) || s.startsWith(QLatin1Char('S')))
            c.lat = i;
        if (s.startsWith(QLatin1Char('E')) || s.startsWith(QLatin1Char('W')))
            c.lon = i;
        // A date: "14-JUN-12", or numeric with "/", "-" or "." ("10.06.2023").
        if (s.indexOf(QLatin1Char('-'), 2) >= 0 || s.contains(QLatin1Char('/'))
            || (s.count(QLatin1Char('.')) == 2 && s.at(0).isDigit()))
            c.date = i;
        if (s.contains(QLatin1Char(':')))
            c.time = i;
    }
    return c;
}

} // namespace

ImportOutcome Imp_Garmin_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                             const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_Garmin_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const QString text = decodeTrackText(bytes);
        const TextLines lines(text);
        run.counted(tracks::countLinesStartingWith(text, QLatin1String("T")));
        run.buildWindow();

        QString notation;
        std::optional<Columns> columns;
        int lineNumber = 0;
        for (const QStringView line : lines) {
            // Counted before the empty-line test, so that the number handed to readRecordLine
            // stays the line's place in the file.
            ++lineNumber;
            if (line.isEmpty())
                continue;
            const TextFields f = tracks::splitFields(line, QLatin1Char(' '));
            if (f.view(0) == QLatin1String("U")) {
                for (int i = 1; i < f.size(); ++i) {
                    const QStringView u = f.view(i);
                    // The first of these words settles the notation, wherever it stands in the
                    // line. Without one the notation stays as it was, and if that is empty the
                    // first track point decides it.
                    if (u == QLatin1String("DEG") || u == QLatin1String("DM") || u == QLatin1String("DMS")) {
                        notation = u.toString();
                        break;
                    }
                }
                continue;
            }
            if (f.view(0) != QLatin1String("T"))
                continue;
            // The first track point fixes the columns (and, without a "U"
            // line, the notation); it is a point like every other.
            if (!columns) {
                columns = findColumns(f);
                if (notation.isEmpty()) {
                    const QString lat = f[columns->lat];
                    // The place of the point tells the notation, behind one letter and two degree
                    // digits: "N47.25" has it at 3 (DEG), "N4715.25" at 5 (DM). Other places leave
                    // the notation empty.
                    if (lat.indexOf(QLatin1Char('.')) == 3)
                        notation = QStringLiteral("DEG");
                    else if (lat.indexOf(QLatin1Char('.')) == 5)
                        notation = QStringLiteral("DM");
                }
            }
            const Columns& c = *columns;
            if (f.size() <= c.date)
                continue;
            // A line that reaches its date but not the other columns counts as done and stores
            // nothing. With the date test above, this keeps the index reads below within the
            // line's fields.
            if (f.size() <= std::max({c.lat, c.lon, c.time})) {
                run.recordDone();
                continue;
            }
            tracks::readRecordLine(lineNumber, [&] {
                // The result may fall below 0 or beyond 86399; it is not wrapped here but passed
                // to trackSeconds together with the date as written.
                const int t = tracks::timeOfDaySeconds(f[c.time]) - run.leap() + run.utc();
                const QDate date = readTrkDate(f[c.date]);
                if (!date.isValid())
                    throw tracks::Refusal{tracks::unreadDateText(ctx.filePath, f[c.date])};
                const qint64 time = trackSeconds(date, t);
                // Outside the window only time and date are read, so an unreadable position or an
                // unsupported notation there does not matter.
                if (run.inWindow(time)) {
                    if (notation != QLatin1String("DEG") && notation != QLatin1String("DM"))
                        throw tracks::Refusal{tracks::formatNotSupportedText()};
                    const QString latText = tracks::decimalCommaFrom(f[c.lat], 2);
                    const QString lonText = tracks::decimalCommaFrom(f[c.lon], 3);
                    double lat = 0;
                    double lon = 0;
                    // Digits only in every degree and minute field (a NUL among
                    // them makes the line unreadable).
                    auto number = [&](const QString& text, qsizetype from, qsizetype n, bool fraction) {
                        return tracks::digitsField(QStringView(text).mid(from, n), lineNumber, fraction);
                    };
                    if (notation == QLatin1String("DEG")) {
                        lat = number(latText, 1, -1, true);
                        lon = number(lonText, 1, -1, true);
                    } else {
                        // Degrees and minutes are written without a gap: "N4715.25" gives 47 and
                        // 15.25, about 47.25417 degrees. Longitude has three degree digits, so its
                        // minutes start one place later: "E01130.50" gives 11 and 30.50.
                        lat = tracks::degreesMinutes(number(latText, 1, 2, false), number(latText, 3, -1, true));
                        lon = tracks::degreesMinutes(number(lonText, 1, 3, false), number(lonText, 4, -1, true));
                    }
                    // The numbers above were read from behind the leading letter and carry no sign
                    // yet, so the full texts are passed along with them.
                    tracks::applyTextSigns(latText, lonText, lat, lon);
                    run.store({time, lat, lon, 99999}, true);
                }
            });
            run.recordDone();
        }
    });
}

} // namespace orvane
