// NMEA 0183 logs: the recommended-minimum sentences of any talker.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

namespace orvane {

namespace {

// "$GPRMC", "$GNRMC", "$GLRMC", ...
bool isRmc(QStringView field0)
{
    return field0.size() == 6 && field0.startsWith(QLatin1Char('$')) && field0.endsWith(QLatin1String("RMC"));
}

// A text that ends early gives a shorter part and throws. The first character is checked because
// toInt also takes a sign, as in "-5".
int twoDigits(const QString& text, int from)
{
    const QString part = text.mid(from, 2);
    bool ok = false;
    const int v = part.toInt(&ok);
    if (part.size() != 2 || !ok || !part.at(0).isDigit())
        throw Error(err::TypeMismatch);
    return v;
}

int threeDigits(const QString& text)
{
    const QString part = text.left(3);
    bool ok = false;
    const int v = part.toInt(&ok);
    if (part.size() != 3 || !ok || !part.at(0).isDigit())
        throw Error(err::TypeMismatch);
    return v;
}

} // namespace

ImportOutcome Imp_NMEA_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                           const ImportCallbacks& cb)
{
    // Two passes: the first counts the sentences and finds a date to confirm, the second stores
    // points, so nothing is stored before the user has agreed.
    return tracks::runReader("Imp_NMEA_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const QString text = decodeTrackText(bytes);
        const TextLines lines(text);
        int sentences = 0;
        QDateTime firstDated;
        for (const QStringView line : lines) {
            if (!isRmc(line.left(6)))
                continue;
            ++sentences;
            const TextFields f = tracks::splitFields(line, QLatin1Char(','));
            if (!firstDated.isValid() && f.size() > 9 && f[9].size() == 6 && f[1].size() >= 6) {
                // Qt reads "100623" as 1923-06-10; the added century makes it 2023.
                const QDate d = QDate::fromString(f[9], QStringLiteral("ddMMyy")).addYears(100);
                const QTime t = QTime::fromString(f[1].left(6), QStringLiteral("HHmmss"));
                if (d.isValid() && t.isValid())
                    firstDated = QDateTime(d, t, Qt::UTC);
            }
        }
        run.counted(sentences);
        // Checked before buildWindow, which reads this text. The message set here also keeps
        // runReader from putting its own refusal in place when no sentence was counted.
        if (ctx.takeOffText.trimmed().isEmpty()) {
            Diagnostic d;
            d.title = QStringLiteral("Error on Importing NMEA Trk.");
            d.text = QStringLiteral("Start time is missing.\nTry to optimize or recalculate start time.");
            d.icon = MsgIcon::Exclamation;
            run.outcome.message = d;
            return;
        }
        run.buildWindow();
        if (!run.confirmFileDate(firstDated))
            return;

        // When the two dates differ no sentence is placed, so none is stored, though each is still
        // counted as done.
        const bool sameDay = ctx.testDate == ctx.flightDate;
        for (const QStringView line : lines) {
            const TextFields f = tracks::splitFields(line, QLatin1Char(','));
            if (!isRmc(f.view(0)))
                continue;
            // Guards the fixed indexes up to f[6] below, also for sentences without a fix.
            if (f.size() < 7)
                throw Error(err::SubscriptOutOfRange);
            if (f[2] != QLatin1String("A")) {
                ++run.outcome.skippedWithoutFix;
                run.recordDone();
                continue;
            }
            const QString time = f[1];
            const int t = twoDigits(time, 0) * 3600 + twoDigits(time, 2) * 60 + twoDigits(time, 4) + run.utc();
            // The point goes on the flight date by its time of day alone; the sentence's own date
            // served only for the question above.
            const auto placed = sameDay ? run.window().placeTimeOfDay(ctx.flightDate, t) : std::nullopt;
            if (placed) {
                // "5206.30" is 52 degrees and 6.30 minutes, 52.105. Minutes of 60 or more come
                // back as NaN, which store skips as an impossible position.
                double lat = tracks::degreesMinutes(twoDigits(f[3], 0), plainValue(f[3].mid(2)));
                if (f[4] == QLatin1String("S"))
                    lat = -lat;
                QString lonText = f[5];
                // A longitude with two-digit degrees is padded to three: "0430.50" becomes
                // "00430.50", read as 4 degrees and 30.50 minutes.
                if (lonText.indexOf(QLatin1Char('.')) == 4)
                    lonText.prepend(QLatin1Char('0'));
                double lon = tracks::degreesMinutes(threeDigits(lonText), plainValue(lonText.mid(3)));
                if (f[6] == QLatin1String("W"))
                    lon = -lon;
                // Quiet: a time stored already is passed over and the import goes on.
                run.store({*placed, lat, lon, 99999}, true);
            }
            run.recordDone();
        }
    });
}

} // namespace orvane
