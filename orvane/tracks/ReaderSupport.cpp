#include "tracks/ReaderSupport.h"

#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/AppInfo.h"

#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTime>

#include <cmath>

namespace orvane {

QString decodeTrackText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1252("windows-1252");
        text = cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

namespace {

// Qt reads "yy" as 19yy; a file's two-digit year is 2000 to 2099.
QDate readWithPattern(const QString& text, const QString& qtPattern)
{
    QDate d = QDate::fromString(text, qtPattern);
    if (d.isValid() && qtPattern.contains(QLatin1String("yy")) && !qtPattern.contains(QLatin1String("yyyy"))
        && d.year() < 2000)
        d = d.addYears(100);
    return d;
}

QDate readEitherYear(const QString& text, const QString& qtPattern)
{
    QDate d = readWithPattern(text, qtPattern);
    if (d.isValid())
        return d;
    QString other = qtPattern;
    if (other.contains(QLatin1String("yyyy")))
        other.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    else
        other.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return readWithPattern(text, other);
}

} // namespace

QDate readUserDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = readEitherYear(t, shortDateFormat());
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d;
}

QDate readFormDate(const QString& text, const QString& qtPattern)
{
    return readEitherYear(text.trimmed(), qtPattern);
}

namespace {
int formWords(const QString& form)
{
    return int(form.trimmed().count(QLatin1Char(' '))) + 1;
}

QStringList dateTimeWords(const QString& text)
{
    return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

std::pair<QString, QString> mapSourceParts(const QString& dateTimeText, const QString& form)
{
    const QStringList w = dateTimeWords(dateTimeText);
    const int words = formWords(form);
    return {w.mid(0, words).join(QLatin1Char(' ')), w.mid(words).join(QLatin1Char(' '))};
}

std::optional<QString> mapSourceDateForm(const QStringList& dateTimeTexts, const QDate& flightDate)
{
    QStringList forms{shortDateFormat()};
    for (const char* separator : {"/", ".", "-"})
        forms << QStringLiteral("M%1d%1yyyy").arg(QLatin1String(separator))
              << QStringLiteral("d%1M%1yyyy").arg(QLatin1String(separator));
    forms << QStringLiteral("yyyy-MM-dd");
    forms.removeDuplicates();
    std::optional<QString> firstReading;
    for (const QString& form : forms) {
        // Each distinct date text once: a flight has thousands of points on a day or two.
        QSet<QString> dates;
        for (const QString& t : dateTimeTexts) {
            const auto [date, time] = mapSourceParts(t, form);
            dates.insert(time.isEmpty() ? QString() : date); // no time part: this form does not read it
        }
        bool all = true;
        bool onFlightDate = false;
        for (const QString& d : dates) {
            const QDate date = readFormDate(d, form);
            if (!date.isValid()) {
                all = false;
                break;
            }
            onFlightDate = onFlightDate || date == flightDate;
        }
        if (!all)
            continue;
        if (onFlightDate || dates.isEmpty())
            return form;
        if (!firstReading)
            firstReading = form;
    }
    return firstReading;
}

QDate readPatternDate(const QString& text, const QString& pattern)
{
    // The file's pattern is written in small letters: d, m and y.
    QString qt = pattern.trimmed().toLower();
    qt.replace(QLatin1Char('m'), QLatin1Char('M'));
    qt.replace(QLatin1Char('.'), QLatin1Char('/'));
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('/'));
    return readEitherYear(t, qt);
}

QStringList importFormats()
{
    return {QStringLiteral(".GAC file"),          QStringLiteral(".GPX file"),          QStringLiteral(".NMEA file"),
            QStringLiteral("(Garmin) .TRK file"), QStringLiteral("(Garmin) .TXT file"), QStringLiteral("(GPSU) .TXT file"),
            QStringLiteral("[.KML file]")};
}

TrackReader readerForFormat(const QString& formatText)
{
    static const TrackReader readers[] = {&Imp_Gac,        &Imp_GPX_Trk,       &Imp_NMEA_Trk, &Imp_Garmin_Trk,
                                          &Imp_MapSource_Trk, &Imp_GPSU_Trk,  &Imp_KML_Trk};
    const qsizetype i = importFormats().indexOf(formatText);
    return i < 0 ? nullptr : readers[i];
}

QString importProgressText(int rowsAdded, int recordCount, const QString& filePath)
{
    return QStringLiteral("%1 records out of %2 records from file %3 added to the database.")
        .arg(rowsAdded)
        .arg(recordCount)
        .arg(QFileInfo(filePath).fileName());
}

namespace {

// A track time's time of day, "HH:mm:ss".
QString timeOfDayText(qint64 trackTime)
{
    const qint64 second = ((trackTime % 86400) + 86400) % 86400;
    return QTime::fromMSecsSinceStartOfDay(int(second) * 1000).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString importResultText(const ImportOutcome& o, const QString& filePath)
{
    // The notes on the points follow the rows added in one sentence, so the
    // window's label keeps to its lines.
    QString text = importProgressText(o.rowsAdded, o.recordCount, filePath);
    text.chop(1);
    if (o.impossiblePositions > 0) {
        text += o.impossiblePositions == 1
                    ? QStringLiteral("; 1 point with an impossible position skipped")
                    : QStringLiteral("; %1 points with impossible positions skipped").arg(o.impossiblePositions);
    } else if (o.window && o.recordCount > o.skippedWithoutFix && o.pointsInWindow == 0 && !o.cancelled) {
        const bool nextDay = trackDate(o.window->end) != trackDate(o.window->start);
        text += QStringLiteral("; no point lies between %1 and %2%3")
                    .arg(timeOfDayText(o.window->start), timeOfDayText(o.window->end),
                         nextDay ? QStringLiteral(" of the next day") : QString());
    }
    text += QLatin1Char('.');
    if (o.skippedWithoutFix > 0)
        text += QLatin1Char('\n') + QString::number(o.skippedWithoutFix)
                + QStringLiteral(" sentences without a valid fix skipped.");
    return text;
}

QString noTrackPointText(const QString& filePath)
{
    return QStringLiteral("The file %1 holds no track point that this reader can read.")
        .arg(QFileInfo(filePath).fileName());
}

} // namespace orvane

namespace orvane::tracks {

QString notGpsuText() { return QStringLiteral("This file is not a GPSU file."); }
QString datumText() { return QStringLiteral("Map datum WGS 84 should be used."); }
QString coordinateSystemText()
{
    return QStringLiteral("Coordinate system should be;\r\n  D.dddddd or\r\n  D M.mmmm or\r\n  D M S.ss");
}
QString formatNotSupportedText() { return QStringLiteral("The coordinate format of the file is not supported."); }

ReaderRun::ReaderRun(const ImportContext& c, TrackRowSink& sink, const ImportCallbacks& cb)
    : ctx(c), m_sink(sink), m_cb(cb)
{
}

int ReaderRun::utc() const { return ctx.utcOn ? utcCorrectionSeconds(ctx.utcLocalDiff) : 0; }

int ReaderRun::leap() const { return ctx.leapOn ? ctx.leapSeconds : 0; }

void ReaderRun::buildWindow()
{
    if (!ctx.flightDate.isValid())
        throw Error(err::TypeMismatch);
    m_window = flightWindow(ctx.flightDate, timeTextSeconds(ctx.takeOffText), timeTextSeconds(ctx.finishText),
                            ctx.beforeMinutes, ctx.afterMinutes, ctx.timeToLG);
    outcome.window = m_window;
}

void ReaderRun::counted(int n)
{
    outcome.recordCount = n;
    if (m_cb.counted)
        m_cb.counted(n);
}

void ReaderRun::store(const TrackPoint& p, bool quietDuplicate)
{
    ++outcome.pointsInWindow;
    if (impossiblePosition(p.latitude, p.longitude)) {
        ++outcome.impossiblePositions;
        return;
    }
    if (m_last && *m_last == p.time)
        return;
    switch (m_sink.store(p)) {
    case TrackRowSink::Stored:
        ++outcome.rowsAdded;
        m_last = p.time;
        break;
    case TrackRowSink::Duplicate:
        if (!quietDuplicate)
            throw Error(err::DatabaseError, QStringLiteral("The row cannot be stored: the key exists already"),
                        ErrorKind::DuplicateKey);
        break;
    case TrackRowSink::Failed:
        throw m_sink.failure();
    }
}

void ReaderRun::recordDone()
{
    if (m_cb.record)
        m_cb.record(outcome.rowsAdded);
}

bool ReaderRun::confirmFileDate(const QDateTime& firstUtc)
{
    if (!firstUtc.isValid())
        return true;
    const QDate fileDate = firstUtc.addSecs(utc()).date();
    if (fileDate == ctx.flightDate)
        return true;
    const QString pattern = gstrDateFormat.isEmpty() ? QStringLiteral("yyyy-mm-dd") : gstrDateFormat;
    const QString text = QStringLiteral("The file is dated %1 and the test %2. Import anyway?")
                             .arg(vbFormat(fileDate, pattern), vbFormat(ctx.flightDate, pattern));
    if (!m_cb.confirm || m_cb.confirm(text, QStringLiteral("Import track data from file")))
        return true;
    outcome.cancelled = true;
    return false;
}

ImportOutcome runReader(const char* procedure, const ImportContext& ctx, TrackRowSink& sink,
                        const ImportCallbacks& cb, const std::function<void(ReaderRun&)>& body)
{
    ReaderRun run(ctx, sink, cb);
    try {
        body(run);
        if (run.outcome.recordCount == 0 && !run.outcome.cancelled && !run.outcome.message)
            throw Refusal{noTrackPointText(ctx.filePath)};
    } catch (const Refusal& r) {
        run.outcome.failed = true;
        Diagnostic d;
        d.title = appTitle();
        d.text = r.text;
        d.icon = MsgIcon::None;
        run.outcome.message = d;
    } catch (const std::exception& e) {
        run.outcome.failed = true;
        Diagnostic d = loggedErrorDiagnostic(QLatin1String(kImportWindow), QLatin1String(procedure), e);
        d.icon = MsgIcon::None;
        run.outcome.message = d;
    }
    if (run.outcome.failed || run.outcome.cancelled)
        run.outcome.rowsAdded = 0;
    return run.outcome;
}

QString field(const TextFields& fields, int i)
{
    if (i < 0 || i >= fields.size())
        throw Error(err::SubscriptOutOfRange);
    return fields[i];
}

double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    if (i < t.size() && t.at(i) == QLatin1Char('.'))
        ++i;
    if (i >= t.size() || !t.at(i).isDigit())
        throw Error(err::TypeMismatch);
    return plainValue(t);
}

int timeOfDaySeconds(const QString& text)
{
    QString t = text.trimmed();
    bool pm = false;
    bool am = false;
    if (t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive) || t.endsWith(QLatin1String("AM"), Qt::CaseInsensitive)) {
        pm = t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive);
        am = !pm;
        t.chop(2);
        t = t.trimmed();
    }
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        throw Error(err::TypeMismatch);
    bool ok = true;
    int h = parts[0].toInt(&ok);
    bool okM = true;
    const int m = parts[1].toInt(&okM);
    double s = 0;
    bool okS = true;
    if (parts.size() == 3)
        s = parts[2].toDouble(&okS);
    if (!ok || !okM || !okS || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s >= 60)
        throw Error(err::TypeMismatch);
    if (pm && h < 12)
        h += 12;
    if (am && h == 12)
        h = 0;
    return h * 3600 + m * 60 + int(s);
}

QString decimalCommaFrom(const QString& text, int from)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < from || comma < 0)
        return text;
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

int countLinesStartingWith(QStringView text, QLatin1String prefix)
{
    int n = 0;
    for (const QStringView line : TextLines(text))
        if (line.startsWith(prefix))
            ++n;
    return n;
}

bool impossiblePosition(double latitude, double longitude)
{
    return !std::isfinite(latitude) || std::abs(latitude) > 90 || !std::isfinite(longitude)
           || std::abs(longitude) > 180;
}

double degreesMinutes(double degrees, double minutes, double seconds)
{
    if (!(minutes >= 0 && minutes < 60) || !(seconds >= 0 && seconds < 60))
        return std::nan("");
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

qint32 altitudeFeet(double feet)
{
    return std::isfinite(feet) ? CLng(feet) : 99999;
}

double fileNumber(const QString& text)
{
    QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    if (t == QLatin1String("nan") || t == QLatin1String("inf") || t == QLatin1String("infinity"))
        return std::nan("");
    const double v = plainValue(text);
    return std::isfinite(v) ? v : std::nan("");
}

void applyTextSigns(const QString& latText, const QString& lonText, double& lat, double& lon)
{
    if (latText.contains(QLatin1Char('S')) || latText.contains(QLatin1Char('-')))
        lat = -lat;
    if (lonText.contains(QLatin1Char('W')) || lonText.contains(QLatin1Char('-')))
        lon = -lon;
}

} // namespace orvane::tracks
