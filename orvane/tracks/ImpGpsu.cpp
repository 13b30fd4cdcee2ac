// GPS Utility text files: blank-separated lines keyed by a record letter,
// with header lines for identification, datum, settings, units and columns.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <algorithm>

namespace orvane {

// Reads the file in a single pass. The header lines leave the notation, date pattern and column
// numbers in the variables below, and each "T" line is read with what stands there at that moment,
// so a header affects only the points after it.
ImportOutcome Imp_GPSU_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                           const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_GPSU_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const QString text = decodeTrackText(bytes);
        const TextLines lines(text);
        run.counted(tracks::countLinesStartingWith(text, QLatin1String("T")));
        run.buildWindow();

        int latCol = 0, lonCol = 0, dateCol = 0, timeCol = 0;
        QString notation;
        QString datePattern;
        int lineNumber = 0;
        for (const QStringView line : lines) {
            ++lineNumber;
            if (line.isEmpty())
                continue;
            const TextFields f = tracks::splitFields(line, QLatin1Char(' '));
            const QStringView kind = f.view(0);
            if (kind == QLatin1String("I")) {
                // The check hangs on the "I" line itself: a file that has none is not refused
                // here.
                if (tracks::field(f, 2) != QLatin1String("GPSU"))
                    throw tracks::Refusal{tracks::notGpsuText()};
            } else if (kind == QLatin1String("M")) {
                // The blank splits "WGS 84" into two fields, tested one by one. The second is
                // compared as a rounded number, so "84.0" passes as well as "84".
                if (tracks::field(f, 16) != QLatin1String("WGS")
                    || roundHalfEven(tracks::leadingNumber(tracks::field(f, 17))) != 84)
                    throw tracks::Refusal{tracks::datumText()};
            } else if (kind == QLatin1String("S")) {
                const QString& setting = tracks::field(f, 1);
                // With a "=" the pattern is all that follows the first one. If nothing follows, it
                // stays empty and the dates are read in the user's short date form.
                if (setting.contains(QLatin1String("DateFormat")))
                    datePattern = setting.section(QLatin1Char('='), setting.contains(QLatin1Char('=')) ? 1 : 0);
            } else if (kind == QLatin1String("U")) {
                const QString& units = tracks::field(f, 4);
                // An unknown notation ends the import at the header, before later points are
                // looked at. What is kept is therefore one of these three, which lets the last
                // branch of the position reading stand for DMS without a test.
                if (units != QLatin1String("DEG") && units != QLatin1String("DM") && units != QLatin1String("DMS"))
                    throw tracks::Refusal{tracks::coordinateSystemText()};
                notation = units;
            } else if (kind == QLatin1String("F")) {
                // Counts only the four headings known here; other words in the line take no
                // number. "F Latitude Longitude Date Time" gives 1, 2, 3 and 4, the places of the
                // values behind the "T".
                int next = 0;
                for (int i = 1; i < f.size(); ++i) {
                    const QStringView name = f.view(i);
                    if (name == QLatin1String("Latitude"))
                        latCol = ++next;
                    else if (name == QLatin1String("Longitude"))
                        lonCol = ++next;
                    else if (name == QLatin1String("Date"))
                        dateCol = ++next;
                    else if (name == QLatin1String("Time"))
                        timeCol = ++next;
                }
            } else if (kind == QLatin1String("T")) {
                tracks::readRecordLine(lineNumber, [&] {
                    // Before an "F" line the columns are 0: the kind itself is
                    // read as the time, which is no time.
                    const int t = tracks::timeOfDaySeconds(tracks::field(f, timeCol)) - run.leap() + run.utc();
                    const QString& dateText = tracks::field(f, dateCol);
                    // A NUL or a tab among the date's digits is no date of any
                    // form: the line is unreadable, as with the other fields.
                    if (std::any_of(dateText.begin(), dateText.end(),
                                    [](QChar c) { return c.category() == QChar::Other_Control; }))
                        throw Error(err::TypeMismatch);
                    // Dots are turned into slashes only for the user's date form; a pattern from
                    // the file is applied to the text as written. The replacement works on a copy,
                    // so the refusal below still names the original text.
                    const QDate date = datePattern.isEmpty() ? readUserDate(QString(dateText).replace(QLatin1Char('.'), QLatin1Char('/')))
                                                             : readPatternDate(dateText, datePattern);
                    if (!date.isValid())
                        throw tracks::Refusal{tracks::unreadDateText(ctx.filePath, dateText)};
                    const qint64 time = trackSeconds(date, t);
                    if (run.inWindow(time)) {
                        // Tested only for a point inside the window: a missing "U" line does not
                        // stop a file whose points all lie outside it.
                        if (notation.isEmpty())
                            throw tracks::Refusal{tracks::coordinateSystemText()};
                        const QString latText = tracks::decimalCommaFrom(tracks::field(f, latCol), 2);
                        const QString lonText = tracks::decimalCommaFrom(tracks::field(f, lonCol), 3);
                        // Every degree, minute and second field is digits only:
                        // a NUL or a letter among them makes the line unreadable.
                        auto number = [&](const QString& text, qsizetype from, qsizetype n, bool fraction = false) {
                            return tracks::digitsField(QStringView(text).mid(from, n), lineNumber, fraction);
                        };
                        double lat = 0;
                        double lon = 0;
                        if (notation == QLatin1String("DEG")) {
                            // The whole text is read here, not the part behind a letter. A minus
                            // sign is dropped by abs, so that applyTextSigns below starts from an
                            // unsigned number in every notation.
                            lat = std::abs(tracks::digitsField(latText, lineNumber, true, true));
                            lon = std::abs(tracks::digitsField(lonText, lineNumber, true, true));
                        } else if (notation == QLatin1String("DM")) {
                            // One character between degrees and minutes is passed over, so
                            // latitude minutes start at 4, behind the letter, two digits and that
                            // character. Longitude has a third degree digit, so its minutes start
                            // at 5.
                            lat = tracks::degreesMinutes(number(latText, 1, 2), number(latText, 4, -1, true));
                            lon = tracks::degreesMinutes(number(lonText, 1, 3), number(lonText, 5, -1, true));
                        } else {
                            // Seconds follow a second skipped character: degrees at 1, minutes at
                            // 4 and seconds from 7 to the end. The values 47, 15 and 30.5 make 47
                            // + 15/60 + 30.5/3600, about 47.25847 degrees.
                            lat = tracks::degreesMinutes(number(latText, 1, 2), number(latText, 4, 2),
                                                         number(latText, 7, -1, true));
                            lon = tracks::degreesMinutes(number(lonText, 1, 3), number(lonText, 5, 2),
                                                         number(lonText, 8, -1, true));
                        }
                        tracks::applyTextSigns(latText, lonText, lat, lon);
                        // No altitude is read from these lines, so the filler 99999 is stored in
                        // its place.
                        run.store({time, lat, lon, 99999}, true);
                    }
                });
                // Stands outside the window test, so a point that was read but not stored is
                // counted as done too.
                run.recordDone();
            }
        }
    });
}

} // namespace orvane
