/*
 * Reads NMEA text logs from a disk and turns them into track rows. FindDisk looks for the volume
 * by its label, and AmodReadFolder then lists the files through FileCount, SetFileName, SetRecords
 * and AmodOut. The lists amodFiles and amodRecords run in parallel, so FileCount must size both
 * before an entry is set. After setFileName has chosen a file, AmodLoad feeds its lines to one
 * AmodParser and passes each row to TrkUtData. The parser keeps texts between lines: a $GPGGA line
 * fills in the position, and a later $GPRMC line gives the row.
 */
#include "tolvex/protocols/Amod.h"

#include "tolvex/TrkRow.h"
#include "tolvex/VexlinkPrivate.h"

#include "common/Error.h"
#include "common/Paths.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace tolvex {

namespace {
// Counts from 1, so the sentence name is item 1; an item past the end comes back as an empty text
// instead of failing.
QString item(const QStringList& items, int n) { return items.value(n - 1); }

// A field's number rounded as the logger's rows have it; its filler when the
// text holds no usable number.
QString evenRounded(double v, int width, const QString& filler) { return paddedWhole(v, width, Halves::ToEven, filler); }
// Differs from evenRounded only at exact halves: 2.5 becomes 3 here and 2 there.
QString awayRounded(double v, int width, const QString& filler) { return paddedWhole(v, width, Halves::AwayFromZero, filler); }

bool numberText(const QString& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

// "yyyy-MM-dd, hh:mm:ss" of an RMC date (ddMMyy) and time (hhmmss.sss), the
// seconds rounded half to even. A time rounded up to a whole minute is
// carried into the minute, hour and date, so the row always holds a time of
// day; a time that is no time of day gives an empty text.
QString rowDateTime(const QString& date, const QString& time)
{
    bool okH = false, okM = false;
    const int hours = time.left(2).toInt(&okH);
    const int minutes = time.mid(2, 2).toInt(&okM);
    double seconds = 0;
    // The range test is written as a negation so that a NaN, for which both comparisons are false,
    // is refused as well.
    if (!okH || !okM || time.size() < 6 || !numberText(time.mid(4), &seconds) || !(seconds >= 0 && seconds < 60))
        return QString();
    const QString rounded = evenRounded(seconds, 2, QString());
    // Rounding can lift 59.5 or more to 60, which is why 60 passes the next test although the raw
    // seconds had to be below 60.
    const int wholeSeconds = rounded.toInt();
    if (rounded.isEmpty() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || wholeSeconds < 0
        || wholeSeconds > 60)
        return QString();
    const QString day = QStringLiteral("20") + date.right(2) + QLatin1Char('-') + date.mid(2, 2) + QLatin1Char('-')
                        + date.left(2);
    if (wholeSeconds < 60)
        return day + QStringLiteral(", ") + time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':')
               + rounded;
    // Only a rounded 60 gets here. Date 311223 with time 235959.7 starts from 2023-12-31 23:59
    // and, a minute later, gives "2024-01-01, 00:00:00".
    QDateTime at = QDateTime(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")), QTime(hours, minutes), Qt::UTC);
    if (!at.isValid())
        return QString();
    at = at.addSecs(60);
    return at.toString(QStringLiteral("yyyy-MM-dd, HH:mm:ss"));
}

QString productOf(const QStringList& items)
{
    return QStringLiteral("Amod ") + item(items, 2) + QStringLiteral(" Ver. ") + item(items, 3);
}
} // namespace

QStringList AmodItems(const QString& line)
{
    QString text = line;
    return orvane::SplitList(text, false);
}

QStringList AmodLines(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    // CR LF has to go first; replacing single CRs before it would turn each CR LF into two line
    // ends and add empty lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end leaves one empty piece after the split; only that one is removed, so empty
    // lines inside the text stay. Empty input gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "X_20240131_1.txt" gives "2024-01-31". A name without "_" or with a shorter second part gives an
// empty text; the characters are not checked to be digits.
QString AmodFileDate(const QString& fileName)
{
    const QStringList parts = fileName.split(QLatin1Char('_'));
    const QString d = parts.value(1);
    if (parts.size() < 2 || d.size() < 8)
        return QString();
    return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
}

QString AmodParser::line(const QString& text, QString* product)
{
    const QStringList items = AmodItems(text);
    const QString name = items.value(0);
    if (name == QLatin1String("$ADVER")) {
        if (product)
            *product = productOf(items);
        return QString();
    }
    if (name == QLatin1String("$GPGGA")) {
        // A fix of quality 0 has no position.
        if (item(items, 7).trimmed().isEmpty() || orvane::plainValue(item(items, 7)) == 0)
            return QString();
        // Kept as text, because the $GPRMC branch compares it character by character to tell
        // whether both sentences belong to the same moment.
        lastGgaTime = item(items, 2);
        // The hemisphere letter goes in front and a zero is appended: "4807.038" and "N" become
        // "N4807.0380".
        latitude = item(items, 4) + item(items, 3) + QStringLiteral("0");
        longitude = item(items, 6) + item(items, 5) + QStringLiteral("0");
        const QString unit = item(items, 11);
        // Altitude leaves in feet: 545.4 M divided by 0.3048 is 1789.4 and gives 1789. With a unit
        // other than M or F the previous altitude stays.
        if (unit == QLatin1String("M"))
            altitude = awayRounded(double(float(orvane::plainValue(item(items, 10)))) / 0.3048, 5, AltitudeFiller);
        else if (unit == QLatin1String("F"))
            altitude = awayRounded(orvane::plainValue(item(items, 10)), 5, AltitudeFiller);
        ninth = evenRounded(orvane::plainValue(item(items, 9)), 4, NinthFiller);
        ggaSeen = true;
        return QString();
    }
    if (name == QLatin1String("$GPRMC") && text.size() > 65) {
        if (item(items, 3) == QLatin1String("V"))
            return QString();  // no fix
        const QString time = item(items, 2);
        // Before the first usable $GPGGA any time is accepted; after it, date, speed and course
        // are renewed only when this time equals the last stored GGA time.
        if (time == lastGgaTime || !ggaSeen) {
            // Built into a local first, so a refused time leaves the stored dateTime as it was.
            const QString stamp = rowDateTime(item(items, 10), time);
            if (stamp.isEmpty())
                return QString();  // no time of day: the record gives no row
            dateTime = stamp;
            // Speed is held in tenths of the sentence's unit: 22.4 becomes 224.
            speed = awayRounded(double(float(orvane::plainValue(item(items, 8))) * 10.0f), 4, SpeedFiller);
            // Set before the parse so that an empty or unreadable course does not leave the
            // previous point's course in the row.
            course = CourseFiller;
            double c;
            if (numberText(item(items, 9), &c))
                course = evenRounded(c, 3, CourseFiller);
        }
        // Without a $GPGGA the position comes from this sentence, whose position items lie one
        // place further on; altitude and the ninth field have no source here and get their
        // fillers.
        if (!ggaSeen) {
            latitude = item(items, 5) + item(items, 4) + QStringLiteral("0");
            longitude = item(items, 7) + item(items, 6) + QStringLiteral("0");
            altitude = AltitudeFiller;
            ninth = NinthFiller;
        }
        return QStringLiteral("T, ") + latitude + QStringLiteral(", ") + longitude + QStringLiteral(", ") + dateTime
               + QStringLiteral(", ") + altitude + QStringLiteral(", ") + speed + QStringLiteral(", ") + course
               + QStringLiteral(", ") + ninth;
    }
    return QString();
}

// Starts with a fresh parser, so no position carries over from another file; product lines are
// read but not reported.
QStringList AmodRows(const QByteArray& bytes)
{
    AmodParser parser;
    QStringList rows;
    for (const QString& l : AmodLines(bytes)) {
        const QString row = parser.line(l, nullptr);
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

namespace {

QByteArray readWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw orvane::Error(orvane::err::FileNotFound);
    return f.readAll();
}

// Number of "$GPRMC" lines; the first one's time; "$ADVER" reported.
int AmodCountRecords(VexlinkPrivate& d, const QString& path, QString* firstTime)
{
    int count = 0;
    firstTime->clear();
    for (const QString& l : AmodLines(readWhole(path))) {
        const QStringList items = AmodItems(l);
        if (items.value(0) == QLatin1String("$ADVER")) {
            lib().product = productOf(items);
            d.q->AmodOut(2, lib().product);
        } else if (items.value(0) == QLatin1String("$GPRMC")) {
            // Every $GPRMC counts, including those without a fix that later give no row, so the
            // count is an upper limit for the rows of the same file.
            if (count == 0)
                *firstTime = item(items, 2);
            ++count;
        }
    }
    return count;
}

bool AmodReadFolder(VexlinkPrivate& d, const QString& root)
{
    QDir dir(root);
    QString folder;
    const QStringList subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The folder name is matched without regard to case; if several names match, the last one
    // listed is used.
    for (const QString& s : subdirs)
        if (s.compare(QLatin1String("GPSFILES"), Qt::CaseInsensitive) == 0)
            folder = dir.filePath(s);
    if (folder.isEmpty())
        throw orvane::Error(orvane::err::PathNotFound);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    // Must come before the loop, since SetFileName and SetRecords refuse an index outside the
    // sized lists.
    d.q->FileCount(int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i].filePath();
        QString first;
        const int count = AmodCountRecords(d, path, &first);
        const QString time = first.isEmpty() ? QString()
                                             : first.left(2) + QLatin1Char(':') + first.mid(2, 2) + QLatin1Char(':') + first.mid(4, 2);
        // The list row is file number, date, time of the first record and count, such as "01,
        // 2024-01-31, 08:15:30, 42".
        const QString row = orvane::vbFormat(double(i + 1), QStringLiteral("0#")) + QStringLiteral(", ")
                            + AmodFileDate(files[i].fileName()) + QStringLiteral(", ") + time + QStringLiteral(", ")
                            + QString::number(count);
        d.q->AmodOut(1, row);
        d.q->SetFileName(i, path);
        d.q->SetRecords(i, count);
    }
    return !files.isEmpty();
}

// Takes an index from 0, while setFileName and Records take file numbers from 1 and subtract 1
// first.
void checkEntry(const VexlinkPrivate& d, int index)
{
    if (index < 0 || index >= d.amodFiles.size())
        throw orvane::Error(orvane::err::SubscriptOutOfRange);
}

} // namespace

bool AmodLoad(VexlinkPrivate& d)
{
    const int count = d.q->Records(-1);
    AmodParser parser;
    int rows = 0;
    // TrkUtData and AmodOut can lead to the Vexlink being destroyed, and d must not be used after
    // that. One test per line is enough, because a product line gives no row and so at most one of
    // the two calls is made.
    QPointer<Vexlink> self(d.q);
    for (const QString& l : AmodLines(readWhole(lib().amodPath))) {
        QString product;
        const QString row = parser.line(l, &product);
        if (!product.isEmpty()) {
            lib().product = product;
            d.q->AmodOut(2, product);
        }
        if (!row.isEmpty()) {
            d.q->TrkUtData(row);
            ++rows;
        }
        if (!self)
            return false;
    }
    // Each row needs its own $GPRMC line and all of those were counted, so this is false only if
    // the file gained rows after it was listed.
    return rows <= count;
}

} // namespace tolvex

using namespace tolvex;

void Vexlink::setFileName(int fileNumber)
{
    // Checked before anything is stored, so a bad number leaves the current selection unchanged.
    checkEntry(*d, fileNumber - 1);
    d->amodCurrent = fileNumber - 1;
    lib().amodPath = d->amodFiles[d->amodCurrent];
}

int Vexlink::Records(int vData)
{
    // A file number also becomes the current entry; a negative value only asks for the current
    // entry's count, and 0 fails the check.
    if (vData >= 0) {
        checkEntry(*d, vData - 1);
        d->amodCurrent = vData - 1;
    }
    checkEntry(*d, d->amodCurrent);
    return d->amodRecords[d->amodCurrent];
}

bool Vexlink::FindDisk(const QString& InData)
{
    d->driveRoot.clear();
    for (const VolumeInfo& v : volumeProvider().volumes()) {
        if (v.label.toUpper() == InData.toUpper()) {
            d->driveRoot = v.rootPath;
            // When the folder is missing this throws, and ListOk is not emitted; an empty folder
            // still emits it and returns false.
            const bool any = AmodReadFolder(*d, v.rootPath);
            emit ListOk();
            return any;
        }
    }
    return false;
}

void Vexlink::FileCount(int InData)
{
    d->amodFiles = QStringList();
    d->amodRecords = QList<int>();
    for (int i = 0; i < InData; ++i) {
        d->amodFiles << QString();
        d->amodRecords << 0;
    }
}

void Vexlink::SetFileName(int Index, const QString& InData)
{
    checkEntry(*d, Index);
    d->amodFiles[Index] = InData;
}

void Vexlink::SetRecords(int Index, int InData)
{
    checkEntry(*d, Index);
    d->amodRecords[Index] = InData;
}

void Vexlink::AmodOut(int Index, const QString& OutData) { emit AmodData(Index, OutData); }
