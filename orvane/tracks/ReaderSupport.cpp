#include "tracks/ReaderSupport.h"
#include "common/DateText.h"
#include "common/FileText.h"

#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/AppInfo.h"

#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <cmath>

namespace orvane {

QString decodeTrackText(const QByteArray& bytes)
{
    // The one reading of a file's bytes. A bad sequence in a UTF-8 file
    // reads as U+FFFD, which no reader takes for a digit or a key.
    return decodeFileText(bytes).text;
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

// The order of the day, month and year of a Qt date pattern: "dmy", "mdy"
// or "ymd" (empty when one of them is missing).
QString fieldOrder(const QString& qtPattern)
{
    return dateFieldOrder(qtPattern).toLower();
}

// A date text as a file or a locale may write it, in the form the readings
// below take: the direction marks left out (U+200E, U+200F, U+061C: the
// short forms of Arabic locales hold them) and digits of any script as
// ASCII digits ("١٠/٦/٢٠٢٣" is "10/6/2023").
QString plainDateText(const QString& text)
{
    return latinDigits(withoutDirectionMarks(text));
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// Three numbers written with digits at the start of a text, parted twice by
// the same separator ("/", "." or "-", blanks allowed after it), a "." after
// the last one allowed ("2023. 06. 10."): where the date ends in the text.
struct NumericDate {
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    qsizetype end = 0;
};

std::optional<NumericDate> scanNumericDate(const QString& text)
{
    NumericDate out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    QChar separator;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= n || !isDateSeparator(text.at(i)) || (k == 2 && text.at(i) != separator))
                return std::nullopt;
            separator = text.at(i++);
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
        }
        const qsizetype first = i;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9') && i - first < 5) {
            out.value[k] = out.value[k] * 10 + (text.at(i).unicode() - '0');
            ++i;
        }
        out.digits[k] = int(i - first);
        if (out.digits[k] == 0)
            return std::nullopt;
    }
    if (i < n && text.at(i) == QLatin1Char('.') && separator == QLatin1Char('.')
        && (i + 1 == n || text.at(i + 1) == QLatin1Char(' ')))
        ++i;
    if (i < n && text.at(i) != QLatin1Char(' '))
        return std::nullopt;
    out.end = i;
    return out;
}

// The numbers of a numeric date in an order: a day and a month of one or two
// digits, a year of four digits or of two (2000 to 2099). A year that comes
// first takes two digits only where twoDigitsFirst (the user's own form writes
// it so), so that a day-first "10.06.23" is never read as 2010.
QDate numericDate(const NumericDate& n, const QString& order, bool twoDigitsFirst)
{
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QChar f = order.at(k);
        if (f == QLatin1Char('y')) {
            if (n.digits[k] != 4 && !(n.digits[k] == 2 && (k > 0 || twoDigitsFirst)))
                return {};
            year = n.digits[k] == 2 ? 2000 + n.value[k] : n.value[k];
        } else {
            if (n.digits[k] > 2)
                return {};
            (f == QLatin1Char('d') ? day : month) = n.value[k];
        }
    }
    return QDate(year, month, day);
}

} // namespace

QDate readUserDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = readFormDate(t, shortDateFormat());
    if (!d.isValid())
        d = readFormDate(t, QStringLiteral("yyyy/M/d"));
    return d;
}

QDate readFormDate(const QString& text, const QString& qtPattern)
{
    const QString t = plainDateText(text).trimmed();
    const QString order = fieldOrder(qtPattern);
    const QString own = shortDateFormat();
    const bool ownOrder = order == fieldOrder(own);
    if (ownOrder || order.isEmpty()) {
        // The user's own form as the locale writes it (month names, words),
        // a two-digit year of the form also written with four.
        QDate exact = readWithPattern(t, qtPattern);
        if (!exact.isValid() && !qtPattern.contains(QLatin1String("yyyy")))
            exact = readWithPattern(t, QString(qtPattern).replace(QLatin1String("yy"), QLatin1String("yyyy")));
        if (exact.isValid())
            return exact;
    }
    const std::optional<NumericDate> n = scanNumericDate(t);
    if (order.isEmpty() || !n || n->end != t.size())
        return {};
    return numericDate(*n, order, ownOrder && !own.contains(QLatin1String("yyyy")));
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

// The forms tried when the user's own form does not read a file: month
// first, day first and year first (any of the separators, see readFormDate).
const QStringList& otherDateForms()
{
    static const QStringList forms{QStringLiteral("M/d/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy/M/d")};
    return forms;
}

// The distinct date texts of a file under a form, in their order; a text
// without a time part gives an empty date text, which no form reads.
QStringList distinctDateTexts(const QStringList& dateTimeTexts, const QString& form)
{
    // Each distinct date text once: a flight has thousands of points on a day or two.
    QSet<QString> seen;
    QStringList dates;
    for (const QString& t : dateTimeTexts) {
        const auto [date, time] = mapSourceParts(t, form);
        const QString d = time.isEmpty() ? QString() : date;
        if (!seen.contains(d)) {
            seen.insert(d);
            dates << d;
        }
    }
    return dates;
}
} // namespace

std::pair<QString, QString> mapSourceParts(const QString& dateTimeText, const QString& form)
{
    const QStringList w = dateTimeWords(dateTimeText);
    const int words = formWords(form);
    const QString date = w.mid(0, words).join(QLatin1Char(' '));
    if (!readEitherYear(date, form).isValid()) {
        // A numeric date with other separators or blanks than the form's.
        const QString t = dateTimeText.trimmed();
        if (const std::optional<NumericDate> n = scanNumericDate(t))
            return {t.left(n->end), t.mid(n->end).trimmed()};
    }
    return {date, w.mid(words).join(QLatin1Char(' '))};
}

MapSourceDates mapSourceDates(const QStringList& dateTimeTexts, const QDate& flightDate)
{
    // The days a form reads the distinct date texts as (in their order), none
    // when it cannot read one of them.
    const auto daysUnder = [&](const QString& form) -> std::optional<QList<QDate>> {
        QList<QDate> days;
        for (const QString& d : distinctDateTexts(dateTimeTexts, form)) {
            const QDate date = readFormDate(d, form);
            if (!date.isValid())
                return std::nullopt;
            days << date;
        }
        return days;
    };
    MapSourceDates out;
    const QString own = shortDateFormat();
    if (dateTimeTexts.isEmpty() || daysUnder(own)) {
        out.forms << own;
        return out;
    }
    // The other orders that read every date, one of each set of days (a file
    // of 10/10/2023 reads alike in all of them).
    QList<QList<QDate>> readings;
    for (const QString& form : otherDateForms()) {
        if (fieldOrder(form) == fieldOrder(own))
            continue;
        const std::optional<QList<QDate>> days = daysUnder(form);
        if (!days || readings.contains(*days))
            continue;
        readings << *days;
        out.forms << form;
    }
    // The one reading that alone puts a point on the flight date comes first.
    qsizetype onFlightDate = -1;
    for (qsizetype i = 0; i < readings.size(); ++i)
        if (readings[i].contains(flightDate))
            onFlightDate = onFlightDate < 0 ? i : -2;
    if (onFlightDate >= 0) {
        out.forms.move(onFlightDate, 0);
        out.onFlightDate = true;
    }
    return out;
}

std::optional<QString> mapSourceDateForm(const QStringList& dateTimeTexts, const QDate& flightDate)
{
    const MapSourceDates dates = mapSourceDates(dateTimeTexts, flightDate);
    if (dates.forms.size() == 1 || (!dates.forms.isEmpty() && dates.onFlightDate))
        return dates.forms.first();
    return std::nullopt;
}

namespace {

QString formOrderText(const QString& form)
{
    const QString order = fieldOrder(form);
    return order.startsWith(QLatin1Char('d'))   ? QStringLiteral("day first")
           : order.startsWith(QLatin1Char('m')) ? QStringLiteral("month first")
                                                 : QStringLiteral("year first");
}

} // namespace

QString mapSourceTwoReadingsText(const QStringList& dateTimeTexts, const QString& filePath, const QString& first,
                                 const QString& second)
{
    // The first date text the two forms read as different days.
    for (const QString& t : dateTimeTexts) {
        const QString a = mapSourceParts(t, first).first;
        const QString b = mapSourceParts(t, second).first;
        const QDate dayA = readFormDate(a, first);
        const QDate dayB = readFormDate(b, second);
        if (dayA == dayB)
            continue;
        return QStringLiteral("The dates of the file %1 read in two ways: \"%2\" is %3 read %4 and %5 read %6.")
            .arg(QFileInfo(filePath).fileName(), a, shownDate(dayA), formOrderText(first),
                 shownDate(dayB), formOrderText(second));
    }
    return QString();
}

QString mapSourceDatesRefusal(const QStringList& dateTimeTexts, const QString& filePath)
{
    QString unread;
    for (const QString& t : dateTimeTexts) {
        const auto [date, time] = mapSourceParts(t, shortDateFormat());
        if (time.isEmpty() || !readFormDate(date, shortDateFormat()).isValid()) {
            unread = t.trimmed();
            break;
        }
    }
    return tracks::unreadDateText(filePath, unread);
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
        // The points may lie between the window's times, on the day they were read as.
        text += QStringLiteral("; ") + windowMissText(*o.window, o.fileDate, o.flightDate, QStringLiteral("the file"));
    }
    if (o.unreadElevations > 0)
        text += o.unreadElevations == 1
                    ? QStringLiteral("; the elevation of 1 point is unreadable, the point is kept without it")
                    : QStringLiteral("; the elevations of %1 points are unreadable, the points are kept without them")
                          .arg(o.unreadElevations);
    text += QLatin1Char('.');
    if (o.skippedWithoutFix > 0)
        text += QLatin1Char('\n') + QString::number(o.skippedWithoutFix)
                + QStringLiteral(" sentences without a valid fix skipped.");
    return text;
}

QString importFailedText(const ImportOutcome& o, const QString& filePath, int storedRows)
{
    QString text = importProgressText(0, o.recordCount, filePath);
    if (!o.storedAlready)
        return text;
    text.chop(1);
    const QString track = storedRows > 0 ? QStringLiteral("the competitor's track of %1 records in this test").arg(storedRows)
                                         : QStringLiteral("the competitor's track in this test");
    return text + QStringLiteral(": ") + track
        + QStringLiteral(" holds its times already; \"Rermove from DB\" removes it.");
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

QString unreadDateText(const QString& filePath, const QString& dateText)
{
    return QStringLiteral("The dates of the file %1 are in no date form this program reads; the first it cannot "
                          "read is \"%2\".")
        .arg(QFileInfo(filePath).fileName(), dateText.trimmed());
}

QString fileDatedText(const QDate& fileDate, const QDate& testDate)
{
    return QStringLiteral("the file is dated %1 and the test %2").arg(shownDate(fileDate), shownDate(testDate));
}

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

void ReaderRun::store(const TrackPoint& p, bool quietDuplicate, int point, int line)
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
        if (!quietDuplicate)
            m_stored.push_back({p.time, point, line});
        break;
    case TrackRowSink::Duplicate:
        if (!quietDuplicate) {
            const QString file = QFileInfo(ctx.filePath).fileName();
            const QString at = QStringLiteral("%1 (line %2)").arg(point).arg(line);
            for (const StoredTime& earlier : m_stored)
                if (earlier.time == p.time)
                    throw Refusal{QStringLiteral("Point %1 of the file %2 repeats the time %3 of point %4 (line %5); "
                                                 "the file is not imported.")
                                      .arg(at, file, timeOfDayText(p.time), QString::number(earlier.point),
                                           QString::number(earlier.line))};
            outcome.storedAlready = true;
            throw Refusal{QStringLiteral("The time %1 of point %2 of the file %3 is stored already for this "
                                         "competitor in this test; the file is not imported.")
                              .arg(timeOfDayText(p.time), at, file)};
        }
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
    QString text = fileDatedText(fileDate, ctx.flightDate);
    text[0] = text.at(0).toUpper();
    return confirm(text + QStringLiteral(". Import anyway?"));
}

bool ReaderRun::confirm(const QString& text)
{
    if (!m_cb.confirm || m_cb.confirm(text, QStringLiteral("Import track data from file")))
        return true;
    outcome.cancelled = true;
    return false;
}

bool ReaderRun::inWindow(qint64 time)
{
    // The file's first date, or the flight date once a point lies on a day
    // of the window (its points then only missed the window's times).
    if (outcome.fileDate != ctx.flightDate) {
        m_day.see(time, m_window, ctx.flightDate);
        outcome.fileDate = m_day.day();
        outcome.flightDate = ctx.flightDate;
    }
    return m_window.contains(time);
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
    // Hours of one or two digits, minutes and seconds of two, the seconds
    // with any decimals: a blank, a tab or a NUL among them is no time.
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        throw Error(err::TypeMismatch);
    const auto part = [](const QString& p, qsizetype minWidth, qsizetype maxWidth, bool fraction = false) {
        const qsizetype whole = fraction && p.contains(QLatin1Char('.')) ? p.indexOf(QLatin1Char('.')) : p.size();
        const std::optional<double> v = digitsNumber(p, fraction);
        if (!v || whole < minWidth || whole > maxWidth)
            throw Error(err::TypeMismatch);
        return *v;
    };
    int h = int(part(parts[0], 1, 2));
    const int m = int(part(parts[1], 2, 2));
    const double s = parts.size() == 3 ? part(parts[2], 2, 2, true) : 0;
    if (h > 23 || m > 59 || s >= 60)
        throw Error(err::TypeMismatch);
    if (pm && h < 12)
        h += 12;
    if (am && h == 12)
        h = 0;
    return h * 3600 + m * 60 + int(s);
}

Error lineError(long number, int line)
{
    return Error(number, QStringLiteral("%1 (line %2)").arg(Error::standardDescription(number)).arg(line));
}

double digitsField(QStringView text, int line, bool fraction, bool sign)
{
    const bool negative = sign && text.startsWith(QLatin1Char('-'));
    if (sign && (negative || text.startsWith(QLatin1Char('+'))))
        text = text.mid(1);
    const std::optional<double> v = digitsNumber(text, fraction);
    if (!v)
        throw lineError(err::TypeMismatch, line);
    return negative ? -*v : *v;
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

void applyTextSigns(const QString& latText, const QString& lonText, double& lat, double& lon)
{
    if (latText.contains(QLatin1Char('S')) || latText.contains(QLatin1Char('-')))
        lat = -lat;
    if (lonText.contains(QLatin1Char('W')) || lonText.contains(QLatin1Char('-')))
        lon = -lon;
}

} // namespace orvane::tracks
