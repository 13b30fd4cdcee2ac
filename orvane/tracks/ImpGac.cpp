// IGC-style fix records ("B" lines of fixed columns).
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <QRegularExpression>

namespace orvane {

namespace {

// Columns count from 1, as the record layout is written.
int digits(QStringView line, int column, int width)
{
    const QStringView part = line.mid(column - 1, width);
    bool ok = false;
    const int v = part.toInt(&ok);
    // A field cut short by the end of the line, or one holding a sign, throws instead of giving a
    // wrong number, so "-5" is refused in a two-digit column.
    if (part.size() != width || !ok || part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-')))
        throw Error(err::TypeMismatch);
    return v;
}

// Unlike digits(), this allows a sign and padding blanks: "-0012" gives -12. The width is checked
// before trimming, so a cut-off field still throws.
int signedNumber(QStringView line, int column, int width)
{
    const QStringView part = line.mid(column - 1, width);
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    if (part.size() != width || !ok)
        throw Error(err::TypeMismatch);
    return v;
}

// The date of an "HFDTE" header ("HFDTE100623" or "HFDTEDATE:100623,01").
QDate headerDate(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^HFDTE(?:DATE:)?(\\d{2})(\\d{2})(\\d{2})"));
    const auto m = re.match(line);
    if (!m.hasMatch())
        return {};
    // Two-digit years count from 2000, so "100623" is 10 June 2023. An impossible day or month
    // gives an invalid QDate, which the caller treats like a missing header.
    return QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

ImportOutcome Imp_Gac(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                      const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_Gac", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const QString text = decodeTrackText(bytes);
        const TextLines lines(text);
        // A file named ".igc" holds metres (real IGC files); ".GAC" files feet.
        const bool metres = ctx.filePath.endsWith(QLatin1String(".igc"), Qt::CaseInsensitive);

        // The first pass only counts B lines and finds the date and first time, because the date
        // must be confirmed before any row is stored.
        int fixes = 0;
        QDate fileDate;
        int firstFixSeconds = -1;
        for (const QStringView line : lines) {
            if (line.startsWith(QLatin1Char('B'))) {
                ++fixes;
                if (firstFixSeconds < 0 && line.size() >= 7) {
                    bool ok = false;
                    const int hhmmss = line.mid(1, 6).toInt(&ok);
                    // Splits hhmmss by division: 101530 gives 10 * 3600 + 15 * 60 + 30 = 36930
                    // seconds.
                    if (ok)
                        firstFixSeconds = hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
                }
            } else if (!fileDate.isValid() && line.startsWith(QLatin1String("HFDTE"))) {
                fileDate = headerDate(line.toString());
            }
        }
        run.counted(fixes);
        run.buildWindow();
        // Without a readable first time the date is confirmed at midnight; a refusal ends the
        // import with nothing stored.
        if (fileDate.isValid()
            && !run.confirmFileDate(QDateTime(fileDate, QTime(0, 0), Qt::UTC).addSecs(qMax(firstFixSeconds, 0))))
            return;

        for (const QStringView line : lines) {
            // On a line too short for column 25, mid() is empty, so the line is skipped before
            // digits() could throw.
            if (line.startsWith(QLatin1Char('B')) && line.mid(24, 1) == QLatin1String("A")) {
                const int t = digits(line, 2, 2) * 3600 + digits(line, 4, 2) * 60 + digits(line, 6, 2) + run.utc();
                if (const auto time = run.window().placeTimeOfDay(ctx.flightDate, t, true)) {
                    // The last three digits are thousandths of a minute: 500 adds 500 / 60000,
                    // about 0.00833 degrees.
                    double lat = tracks::degreesMinutes(digits(line, 8, 2), digits(line, 10, 2)) + digits(line, 12, 3) / 60000.0;
                    if (line.mid(14, 1) == QLatin1String("S"))
                        lat = -lat;
                    double lon = tracks::degreesMinutes(digits(line, 16, 3), digits(line, 19, 2)) + digits(line, 21, 3) / 60000.0;
                    if (line.mid(23, 1) == QLatin1String("W"))
                        lon = -lon;
                    const int altitude = signedNumber(line, 31, 5);
                    // Rows are stored in feet: 1000 m becomes 3281.
                    run.store({*time, lat, lon, metres ? CLng(altitude * 3.2808399) : altitude}, true);
                }
            }
            run.recordDone();
        }
    });
}

} // namespace orvane
