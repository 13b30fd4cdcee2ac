/*
 * Receives the memory of an Aflos logger as a stream of 16-byte records and sends it on as text
 * rows. AflosStart opens an attempt, and AflosData cuts the bytes into records, sizes the store
 * from the header and fills it. The end record, or silence after a full count, leads to finish,
 * which sends the points; they wait until then because the date comes with the end record. The
 * session in lib() is shared by all steps, and its finished flag makes late bytes and time-outs do
 * nothing. Prompts and signals may destroy the Vexlink object, hence the QPointer checks.
 */
#include "tolvex/protocols/Aflos.h"
#include "common/DateText.h"

#include "tolvex/TrkRow.h"
#include "tolvex/VexlinkPrivate.h"

#include "common/Locale.h"

namespace tolvex {

namespace {
// Byte n of a record, numbered from 1.
quint8 b(const QByteArray& r, int n) { return n <= r.size() ? quint8(r[n - 1]) : 0; }

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
} // namespace

// The first five bytes alone decide. Header and end record both begin with three FF bytes, so
// bytes 4 and 5 are needed to tell them apart; whatever matches no pattern counts as a point.
AflosKind AflosRecordKind(const QByteArray& r)
{
    const QByteArray head = r.left(5);
    // The explicit length keeps the two zero bytes, which would otherwise end the literal.
    if (head == QByteArray("\xFF\xFF\xFF\x00\x00", 5))
        return AflosKind::Header;
    if (head == QByteArray("\xFF\xFF\xFF\xFF\xFF", 5))
        return AflosKind::End;
    if (head == QByteArray(5, '\0'))
        return AflosKind::Empty;
    return AflosKind::Point;
}

// Low byte first: bytes 15 and 16 of 0x2C 0x01 give 44 + 256 = 300. The logger number in
// AflosGetLogerNo is stored the other way round, high byte first.
int AflosHeaderCount(const QByteArray& r) { return b(r, 15) + 256 * b(r, 16); }

QDate AflosGetTrkDate(const QByteArray& r)
{
    if (r.size() < 9)
        return QDate();
    // The day is split: its bit of value 16 is the top bit of byte 9, the rest the high nibble of
    // byte 8. Bytes 8 and 9 of 0x95 0x98 give month 5, year 2024 and day 16 + 9 = 25. Impossible
    // values give an invalid QDate, on which finish asks the user.
    return QDate(2000 + (b(r, 9) & 0x7F), b(r, 8) & 0x0F, ((b(r, 9) >> 7) & 1) * 16 + ((b(r, 8) >> 4) & 0x0F));
}

QString AflosGetLogerNo(const QByteArray& r) { return QString::number(b(r, 6) * 256 + b(r, 7)); }

QString AflosGetTrkTime(const QByteArray& r)
{
    // The masks drop the upper bits of these bytes, which AflosGetTrkExtra reads. Bytes 13, 15 and
    // 16 of 0x4A 0x5E 0x8F give 10:30:15.
    return two(b(r, 13) & 0x1F) + QLatin1Char(':') + two(b(r, 15) & 0x3F) + QLatin1Char(':') + two(b(r, 16) & 0x3F);
}

int AflosSeconds(const QByteArray& r) { return (b(r, 13) & 0x1F) * 3600 + (b(r, 15) & 0x3F) * 60 + (b(r, 16) & 0x3F); }

QString AflosGetTrkLat(const QByteArray& r)
{
    // Builds degrees and minutes as one number from pairs of digits: 48, 7, 12 and 34 in bytes 1,
    // 3, 5 and 7 give 4807.1234. The top bit of byte 5 is masked out because it belongs to the
    // course.
    const double v = (b(r, 1) & 0x7F) * 100 + (b(r, 3) & 0x3F) + (b(r, 5) & 0x7F) / 100.0 + (b(r, 7) & 0x7F) / 10000.0;
    return QString((b(r, 1) & 0x80) ? u'S' : u'N') + pointFormat(v, "0000.000") + QStringLiteral("00");
}

QString AflosGetTrkLon(const QByteArray& r)
{
    // Byte 8 is taken unmasked, since degrees up to 180 need all eight bits; the west flag
    // therefore sits in byte 14.
    const double v = b(r, 8) * 100 + (b(r, 10) & 0x3F) + (b(r, 12) & 0x7F) / 100.0 + (b(r, 14) & 0x7F) / 10000.0;
    return QString((b(r, 14) & 0x80) ? u'W' : u'E') + pointFormat(v, "00000.000") + QStringLiteral("00");
}

QString AflosGetTrkAlt(const QByteArray& r)
{
    const int alt = b(r, 2) * 256 + b(r, 4);
    // Above the signed 16-bit range the logger holds no altitude.
    return alt >= 32768 ? QStringLiteral("99999") : paddedNumber(alt, 5);
}

QString AflosGetTrkSpeed(const QByteArray& r)
{
    return paddedNumber(((b(r, 10) >> 6) & 3) * 256 + b(r, 11) * 10 + (b(r, 9) & 0x0F), 4);
}

// The top bit of byte 5 adds 256, as a course can exceed one byte: with it set and byte 6 = 14 the
// result is 270.
QString AflosGetTrkCourse(const QByteArray& r) { return paddedNumber(((b(r, 5) >> 7) & 1) * 256 + b(r, 6), 3); }

QString AflosGetTrkExtra(const QByteArray& r)
{
    return paddedNumber(((b(r, 13) >> 5) & 7) * 16 + ((b(r, 15) >> 6) & 3) * 2 + ((b(r, 16) >> 6) & 3), 4);
}

namespace {

void endDownload(VexlinkPrivate& d)
{
    // State and timers are settled before the signal, because its receiver may destroy the owner
    // of d; nothing touches d afterwards.
    lib().aflos.finished = true;
    d.silence.stop();
    d.aflosSilence.stop();
    lib().identified = false;
    emit d.q->GpsDisconnected();
}

void abortedBox(VexlinkPrivate& d)
{
    QPointer<Vexlink> self(d.q);
    prompter().message(QStringLiteral("Down loading of Track has been aborted"), Prompter::Ok, Prompter::Warning,
                       libraryName());
    if (self)
        endDownload(d);
}

// The user's flight date for a log without its end record.
QDate askDate()
{
    bool ok = false;
    const QString answer = prompter().input(
        QStringLiteral("If you want to save downloaded data enter competition date and click on Ok"),
        QStringLiteral("Download not completed"), orvane::shownDate(QDate::currentDate()),
        &ok);
    // Cancel, a blank answer and an unreadable date all end as an invalid date, which finish
    // treats as an abort.
    if (!ok || answer.trimmed().isEmpty())
        return QDate();
    return orvane::readDateText(answer).value_or(QDate());
}

// The end of the records: name, then every stored point.
void finish(VexlinkPrivate& d, const QByteArray& endRecord)
{
    LibState& s = lib();
    AflosSession& a = s.aflos;
    // Set before any prompt or signal, so that bytes or a time-out coming in meanwhile cannot
    // start a second finish.
    a.finished = true;
    d.aflosSilence.stop();
    QPointer<Vexlink> self(d.q);
    if (a.headerSeen && a.expected == 0) {
        // The log header counts no record: the logger holds nothing, said
        // at once, with no date asked for records that do not exist.
        d.endAs(Vexlink::DownloadEnd::Empty);
        emit d.q->GpsEmpty();
        if (self)
            endDownload(d);
        return;
    }
    d.q->CountRecords(-1);
    if (!self)
        return;
    QDate date;
    QString logger;
    if (!endRecord.isEmpty())
        date = AflosGetTrkDate(endRecord);
    if (date.isValid()) {
        logger = AflosGetLogerNo(endRecord);
    } else {
        date = askDate();
        if (!self)
            return;
        if (!date.isValid()) {
            s.abortFlag = true;
            d.endAs(Vexlink::DownloadEnd::Aborted);
            abortedBox(d);
            return;
        }
        logger = QStringLiteral("????");
    }
    d.q->GpsModell(BytResText(201, {QStringLiteral("|1"), logger}));
    int before = -1;
    for (int i = 0; i < a.counter && self; ++i) {
        const QByteArray& r = a.stored[i];
        // A log running past midnight moves on to the next day.
        const int seconds = AflosSeconds(r);
        // A point at second 86395 followed by one at second 10 adds a day; equal times do not.
        if (before >= 0 && seconds < before)
            date = date.addDays(1);
        before = seconds;
        d.q->TrkUtData(QStringLiteral("T, ") + AflosGetTrkLat(r) + QStringLiteral(", ") + AflosGetTrkLon(r)
                       + QStringLiteral(", ") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(", ")
                       + AflosGetTrkTime(r) + QStringLiteral(", ") + AflosGetTrkAlt(r) + QStringLiteral(", ")
                       + AflosGetTrkSpeed(r) + QStringLiteral(", ") + AflosGetTrkCourse(r) + QStringLiteral(", ")
                       + AflosGetTrkExtra(r));
    }
    if (!self)
        return;
    // Every record the logger counted came, and every one is out: the
    // download is whole, also when Break ended the wait for the end record.
    d.end = Vexlink::DownloadEnd::Whole;
    endDownload(d);
}

} // namespace

void AflosStart(VexlinkPrivate& d)
{
    AflosSession& a = lib().aflos;
    const int expected = a.expected;
    const int counter = a.counter;
    const QList<QByteArray> stored = a.stored;
    // The reset drops a half-received record and the header flag, while the records kept so far
    // are carried over. The next header replaces them.
    a = AflosSession();
    a.expected = expected;
    a.counter = counter;
    a.stored = stored;
    a.finished = false;
    lib().identified = true;
    d.aflosSilence.start(aflosSilenceMs());
}

void AflosData(VexlinkPrivate& d, const QByteArray& bytes)
{
    AflosSession& a = lib().aflos;
    if (a.finished)
        return;
    a.received = true;
    // Each arrival restarts the wait, so the limit measures silence and not the length of the
    // download.
    d.aflosSilence.start(aflosSilenceMs());
    a.leftover += bytes;
    QPointer<Vexlink> self(d.q);
    // 40 waiting bytes give two records and leave 8 for the next call.
    while (a.leftover.size() >= 16 && !a.finished && self) {
        const QByteArray r = a.leftover.left(16);
        a.leftover.remove(0, 16);
        switch (AflosRecordKind(r)) {
        case AflosKind::Header:
            a.headerSeen = true;
            a.counter = 0;
            a.expected = AflosHeaderCount(r);
            // Creates all the slots at once, so points can be assigned by index below.
            a.stored = QList<QByteArray>(a.expected);
            d.q->SetNoOffRecords(a.expected);
            break;
        case AflosKind::End:
            finish(d, r);
            return;
        case AflosKind::Empty:
            break;
        case AflosKind::Point:
            if (a.expected < 1)
                break;  // no header: nowhere to keep it
            // The limit keeps the index inside the store when more points come than the header
            // announced.
            a.counter = qMin(a.counter + 1, a.expected);
            d.q->CountRecords(a.counter);
            if (!self)
                return;
            // A point with the same time as the one before is dropped by taking the count back.
            // With three points stored the count goes to 4 and stored[2] is compared: a new time
            // goes into stored[3], a repeated one returns the count to 3.
            if (a.counter < 2 || AflosGetTrkTime(a.stored[a.counter - 2]) != AflosGetTrkTime(r))
                a.stored[a.counter - 1] = r;
            else
                --a.counter;
            break;
        }
    }
}

void AflosSilence(VexlinkPrivate& d)
{
    LibState& s = lib();
    AflosSession& a = s.aflos;
    if (a.finished)
        return;
    d.aflosSilence.stop();
    // A header that counts 0 records also lands here, as 0 equals 0, and finish then reports an
    // empty logger.
    if (a.headerSeen && a.counter == a.expected) {
        // Everything arrived but the end record.
        s.abortFlag = false;
        // The empty end record makes finish ask the user for the date.
        finish(d, QByteArray());
        return;
    }
    if (a.headerSeen) {
        // Cut before the last counted record: nothing is kept.
        a.finished = true;
        d.endAs(Vexlink::DownloadEnd::Silent);
        abortedBox(d);
        return;
    }
    // Nothing arrived: offer another attempt.
    s.abortFlag = false;
    // Closed while the box is open, so that late bytes are ignored; AflosStart opens the session
    // again on a retry.
    a.finished = true;
    QPointer<Vexlink> self(d.q);
    const int answer = prompter().message(BytResText(2707, {QStringLiteral("|1"), QStringLiteral("\r\n")}),
                                          Prompter::Retry | Prompter::Cancel, Prompter::Warning,
                                          QStringLiteral("Aflos not found"));
    if (!self)
        return;
    if (answer == Prompter::Retry) {
        AflosStart(d);
    } else {
        s.abortFlag = true;
        d.endAs(Vexlink::DownloadEnd::Silent);
        endDownload(d);
    }
}

} // namespace tolvex
