// MapSource tab-separated text exports.
#include "tracks/ReaderSupport.h"
#include "common/DateText.h"

#include "common/VbNumber.h"

#include <QFileInfo>
#include <QHash>

namespace orvane {

ImportOutcome Imp_MapSource_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                                const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_MapSource_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const QString text = decodeTrackText(bytes);
        const TextLines lines(text);
        run.counted(tracks::countLinesStartingWith(text, QLatin1String("Trackpoint")));
        run.buildWindow();

        // The form of the file's dates, decided once over all its points. A
        // point's line without its position or time field names its line.
        QStringList whens;
        int whenLine = 0;
        for (const QStringView line : lines) {
            ++whenLine;
            if (line.startsWith(QLatin1String("Trackpoint\t"))) {
                QString when;
                tracks::readRecordLine(whenLine, [&] {
                    when = tracks::field(tracks::splitFields(line, QLatin1Char('\t')), 2).trimmed();
                });
                if (!when.isEmpty())
                    whens << when;
            }
        }
        // Where other forms read every date as other days, the file is read
        // in none of them silently: the one that alone puts a point on the
        // test's date is asked for, naming both readings; with none or
        // several so, the file is refused naming them.
        const QDate day = ctx.flightDate.isValid() ? ctx.flightDate : ctx.testDate;
        const MapSourceDates readings = mapSourceDates(whens, day);
        if (readings.forms.isEmpty())
            throw tracks::Refusal{mapSourceDatesRefusal(whens, ctx.filePath)};
        const QString dateForm = readings.forms.first();
        if (readings.forms.size() > 1) {
            const QString two = mapSourceTwoReadingsText(whens, ctx.filePath, dateForm, readings.forms.at(1));
            if (!readings.onFlightDate)
                throw tracks::Refusal{two + QStringLiteral(" The file is not imported.")};
            if (!run.confirm(two + QStringLiteral(" Import it as dated %1, the test's date?").arg(shownDate(day))))
                return;
        }
        QHash<QString, QDate> dates;

        const QString degrees = QStringLiteral("ddd.ddddd");
        const QString minutes = QStringLiteral("ddd\u00B0mm.mm");
        const QString seconds = QStringLiteral("ddd\u00B0mm'ss");
        QString notation;
        int lineNumber = 0;
        for (const QStringView line : lines) {
            ++lineNumber;
            if (line.isEmpty())
                continue;
            const TextFields f = tracks::splitFields(line, QLatin1Char('\t'));
            const QStringView kind = f.view(0);
            if (kind == QLatin1String("Grid")) {
                const QString& grid = tracks::field(f, 1);
                const qsizetype h = grid.indexOf(QLatin1Char('h'));
                notation = grid.mid(h + 1, 9);
            } else if (kind == QLatin1String("Datum")) {
                if (tracks::field(f, 1) != QLatin1String("WGS 84"))
                    throw tracks::Refusal{tracks::datumText()};
            } else if (kind == QLatin1String("Trackpoint")) {
                QString position;
                QString when;
                tracks::readRecordLine(lineNumber, [&] {
                    position = tracks::field(f, 1);
                    when = tracks::field(f, 2).trimmed();
                });
                if (when.isEmpty())
                    continue;
                // Plain copies, not a structured binding: a lambda below reads
                // the time, and clang 14 does not let a lambda capture a binding.
                const auto dateAndTime = mapSourceParts(when, dateForm);
                const QString dateText = dateAndTime.first;
                const QString timeText = dateAndTime.second;
                auto known = dates.constFind(dateText);
                if (known == dates.constEnd())
                    known = dates.insert(dateText, readFormDate(dateText, dateForm));
                const QDate date = *known;
                if (!date.isValid() || timeText.isEmpty())
                    throw Error(err::TypeMismatch);
                // A time that is no time names its line.
                int t = 0;
                tracks::readRecordLine(lineNumber,
                                       [&] { t = tracks::timeOfDaySeconds(timeText) - run.leap() + run.utc(); });
                const qint64 time = trackSeconds(date, t);
                if (run.inWindow(time)) {
                    if (notation != degrees && notation != minutes && notation != seconds)
                        throw tracks::Refusal{tracks::formatNotSupportedText()};
                    // A decimal comma reads as a point, as in the other text formats.
                    const QString positionText = QString(position).replace(QLatin1Char(','), QLatin1Char('.'));
                    const TextFields parts = tracks::splitFields(positionText, QLatin1Char(' '));
                    // Digits only in every degree, minute and second field (a
                    // NUL among them makes the line unreadable).
                    auto part = [&](int i, bool fraction = true) {
                        return tracks::digitsField(tracks::field(parts, i), lineNumber, fraction);
                    };
                    auto head = [&](int i, bool fraction = false) {
                        return tracks::digitsField(tracks::field(parts, i).mid(1), lineNumber, fraction);
                    };
                    double lat = 0;
                    double lon = 0;
                    if (notation == degrees) {
                        lat = head(0, true);
                        lon = head(1, true);
                    } else if (notation == minutes) {
                        lat = tracks::degreesMinutes(head(0), part(1));
                        lon = tracks::degreesMinutes(head(2), part(3));
                    } else {
                        lat = tracks::degreesMinutes(head(0), part(1, false), part(2));
                        lon = tracks::degreesMinutes(head(3), part(4, false), part(5));
                    }
                    if (position.contains(QLatin1Char('S')))
                        lat = -lat;
                    if (position.contains(QLatin1Char('W')))
                        lon = -lon;
                    run.store({time, lat, lon, 99999}, true);
                }
                run.recordDone();
            }
        }
    });
}

} // namespace orvane
