/*
 * Handles a logger over Bluetooth from the radio to the last row. RbtListRadios, RbtStartDiscovery
 * and RbtPair lead to a link; RbtOnConnect then sends the first command, and RbtOnData feeds
 * replies to RbtTreatInLine, which sends the next command and returns a state word that RbtOnData
 * turns into signals. A first pass lists the logs with LOG101 and LOG102, and RbtLoad later uses
 * the same two replies to download one of them, told apart by listComplete. The state is shared
 * through lib().rbt. Signals and callbacks can destroy the Vexlink object, so a QPointer is tested
 * before d is used again.
 */
#include "tolvex/protocols/RoyalTekLink.h"

#include "tolvex/VexlinkPrivate.h"
#include "tolvex/transports/Bluetooth.h"

#include <QSettings>

namespace tolvex {

namespace {

constexpr int MaxResends = 5;

RbtState& st() { return lib().rbt; }

// Fields are counted from 1. A missing one comes back empty, which toInt() turns into 0.
QByteArray field(const QByteArray& fields, int n) { return fields.split(',').value(n - 1); }

// The PIN of the loggers, a setting of the library.
QString pinCode()
{
    QSettings settings(libraryName(), libraryName());
    return settings.value(QStringLiteral("Default/PinCode"), QStringLiteral("7391")).toString();
}

// Rows of rejected devices have an empty address and count as no device. The address is written
// only when the result is true.
bool deviceInUse(QString* address)
{
    const RbtState& r = st();
    if (r.inUse < 0 || r.inUse >= r.table.size() || r.table[r.inUse].value(0).isEmpty())
        return false;
    if (address)
        *address = r.table[r.inUse].value(0);
    return true;
}

void sendBlock(VexlinkPrivate& d)
{
    RbtState& r = st();
    const RbtLog& log = r.logs[r.current];
    // The arguments are evaluated before the call, so expectedLength is set when the command goes
    // out.
    RbtMakeCommand(d, "PROY102", RbtBlockRequest(log, r.address102, &r.expectedLength));
}

// Reports one log of the list, then asks for the next or ends the list.
QString listNext(VexlinkPrivate& d, const RbtLog& log, const QDateTime& firstTime, int records)
{
    RbtState& r = st();
    QPointer<Vexlink> self(d.q);
    d.q->UpdateBarAndList(r.rowCounter, QDateTime(log.date, QTime(0, 0)), firstTime, records, log.type);
    if (!self)
        return QString();
    // After the last log current equals the number of logs, so RbtLoad does nothing until current
    // is set to a log again.
    if (++r.current >= r.logs.size()) {
        r.listComplete = true;
        return QStringLiteral("LogListOk");
    }
    RbtMakeCommand(d, "PROY101", QByteArray::number(r.current));
    return QString();
}

// The parser; returns its state word.
QString RbtTreatInLine(VexlinkPrivate& d, const QByteArray& fields, const QByteArray& name)
{
    LibState& s = lib();
    RbtState& r = st();
    // A valid reply clears an earlier abort. A flag still found set at the end of a download was
    // therefore raised while the rows of that block were handed out.
    s.abortFlag = false;
    // Until the logger is identified the list and status are void, so a new connection goes
    // through the listing again.
    if (!s.identified) {
        r.listComplete = false;
        r.statusKnown = false;
    }
    if (name == "LOG107") {
        if (!s.identified)
            RbtMakeCommand(d, "PROY103", "1,0");
    } else if (name == "LOG103") {
        RbtMakeCommand(d, "PROY108", {});
    } else if (name == "LOG108") {
        // A repeated status would empty the list while it is being filled, so it is ignored.
        if (r.statusKnown)
            return QString();
        r.settings = QString::fromLatin1(fields);
        // The eighth field is the number of logs; text that is no number gives 0 and ends as
        // "Empty".
        const int logs = field(fields, 8).toInt();
        if (logs <= 0) {
            s.abortFlag = true;
            return QStringLiteral("Empty");
        }
        r.current = 0;
        r.logs = QList<RbtLog>(logs);
        r.rowCounter = 0;
        r.statusKnown = true;
        RbtMakeCommand(d, "PROY101", "0");
        return QStringLiteral("StatusOk");
    } else if (name == "LOG101") {
        if (r.current < 0 || r.current >= r.logs.size())
            return QString();
        // In a download the log's data are known already, so this reply merely starts the first
        // block.
        if (r.listComplete) {
            sendBlock(d);
            return QStringLiteral("Download");
        }
        RbtLog& log = r.logs[r.current];
        const QByteArray date = field(fields, 1);
        log.date = QDate(date.left(4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt());
        // Kept within the five types that RbtLayoutOf knows.
        log.type = qBound(0, field(fields, 2).toInt(), 4);
        log.records = field(fields, 3).toInt();
        log.start = field(fields, 4).toLongLong();
        ++r.rowCounter;
        int length = 0;
        const QByteArray request = RbtBlockRequest(log, log.start, &length);
        // A log without records gives 0, while the shortest real reply, one record of type 0,
        // takes 12 + 16 = 28 bytes.
        if (length >= 7) {
            r.expectedLength = length;
            // In the listing the first block is requested just for the time of its first record,
            // which LOG101 does not supply here.
            RbtMakeCommand(d, "PROY102", request);
        } else {
            // A log without records: list it and go on with the next one.
            return listNext(d, log, QDateTime(), 0);
        }
    } else if (name == "LOG102") {
        if (r.current < 0 || r.current >= r.logs.size())
            return QString();
        RbtLog& log = r.logs[r.current];
        if (!r.listComplete) {
            // Three header bytes and one skipped record byte come first, so hour, minute and
            // second are at 4, 5 and 6.
            if (fields.size() >= 7)
                log.firstTime = QStringLiteral("%1:%2:%3")
                                    .arg(quint8(fields[4]), 2, 10, QLatin1Char('0'))
                                    .arg(quint8(fields[5]), 2, 10, QLatin1Char('0'))
                                    .arg(quint8(fields[6]), 2, 10, QLatin1Char('0'));
            return listNext(d, log,
                            QDateTime(QDate(1899, 12, 30), QTime::fromString(log.firstTime, QStringLiteral("HH:mm:ss"))),
                            log.records);
        }
        QPointer<Vexlink> self(d.q);
        int decoded = 0;
        // The limit cuts off surplus records: requests ask for as many as the whole log allows,
        // not for what is left. With 200 records of type 0 both requests ask for 180, and 20 are
        // taken from the second.
        const QStringList rows =
            RbtDecodeRecords(fields, log.type, r.rowDate, r.lastSeconds, r.recordsToCome - r.rowCounter, &decoded);
        // Records that gave no row are read all the same.
        r.rowCounter += decoded - int(rows.size());
        for (const QString& row : rows) {
            ++r.rowCounter;
            d.q->TrkUtData(row);
            if (!self)
                return QString();
        }
        if (r.rowCounter >= r.recordsToCome) {
            r.listComplete = false;
            r.statusKnown = false;
            // A handler may have raised the abort flag during the rows; then the end is not
            // reported as a finished download.
            return s.abortFlag ? QString() : QStringLiteral("DownOk");
        }
        if (r.rowCounter < r.blockEnd) {
            // Nine lines of 240 data bytes, the size of a full request for each log type.
            r.address102 += 2160;
            sendBlock(d);
        }
    } else if (name == "LOG104") {
        return fields == "1" ? QStringLiteral("SetOk") : QString();
    } else if (name == "PSRFTXT") {
        return QStringLiteral("True");
    }
    return QString();
}

} // namespace

// Sets the tag of the awaited reply and keeps the sentence for a resend, both before sending:
// PROY102 waits for $LOG102.
void RbtMakeCommand(VexlinkPrivate& d, const QByteArray& name, const QByteArray& args)
{
    RbtState& r = st();
    r.expectedTag = "$LOG" + name.mid(4);
    r.lastCommand = RbtSentence(name, args);
    d.send(r.lastCommand);
}

void RbtOnConnect(VexlinkPrivate& d)
{
    LibState& s = lib();
    RbtState& r = st();
    d.rbtLines.clear();
    // After an abort the user gets a message and no command is sent, so the session does not
    // start.
    if (s.abortFlag) {
        prompter().message(BytResText(2707, {QStringLiteral("|1"), QStringLiteral("\r\n")}),
                           Prompter::Retry | Prompter::Cancel, Prompter::Warning, libraryName());
        return;
    }
    QPointer<Vexlink> self(d.q);
    emit d.q->TmrStopp();
    if (self)
        emit d.q->RbtConnected();
    if (!self)
        return;
    // A disconnect wanted by the user suppresses the first command once; the flag is cleared right
    // after.
    if (!r.userDisconnect)
        RbtMakeCommand(d, "PROY107", {});
    r.userDisconnect = false;
}

void RbtOnData(VexlinkPrivate& d, const QByteArray& bytes)
{
    LibState& s = lib();
    RbtState& r = st();
    QPointer<Vexlink> self(d.q);
    QByteArray chunk = bytes;
    RbtReply reply;
    while (self && d.rbtLines.feed(chunk, r.expectedTag, r.expectedLength, r.listComplete, reply)) {
        // The bytes are in the assembler now. Later rounds pass nothing, or the same data would be
        // appended twice.
        chunk.clear();
        if (!reply.allGood) {
            // A damaged reply: ask again, a few times.
            if (++r.resends > MaxResends) {
                s.abortFlag = true;
                d.disconnectClient();
                return;
            }
            // Sent directly, since tag and expected length still belong to this command.
            d.send(r.lastCommand);
            continue;
        }
        // Only failures in a row count towards the limit.
        r.resends = 0;
        const QString word = RbtTreatInLine(d, reply.fields, reply.name);
        if (!self)
            return;
        if (word == QLatin1String("StatusOk")) {
            s.product = s.product.trimmed();
            // From here on a LOG107 reply is ignored and the list survives further replies.
            s.identified = true;
            d.q->SetNoOffRecords(int(r.logs.size()));
        } else if (word == QLatin1String("LogListOk")) {
            emit d.q->ListOk();
        } else if (word == QLatin1String("Empty")) {
            emit d.q->GpsEmpty();
        } else if (word == QLatin1String("Download")) {
            // The number of records to come goes out through the same call as the rows, ahead of
            // them.
            d.q->TrkUtData(QString::number(r.recordsToCome));
        } else if (word == QLatin1String("DownOk")) {
            // Cleared before the signal, because its handler may already set up the next download.
            r.rowCounter = 0;
            r.recordsToCome = 0;
            emit d.q->DownOk();
        }
    }
}

void RbtOnDisconnect(VexlinkPrivate& d, bool reported)
{
    // The user's disconnect is over; the next connection asks for the status again.
    st().userDisconnect = false;
    QPointer<Vexlink> self(d.q);
    if (!reported)
        emit d.q->GpsDisconnected();
    if (!self)
        return;
    QString address;
    // Without a device in use nothing is unpaired and identified keeps its value.
    if (!deviceInUse(&address))
        return;
    // The pairing is given up with the connection, so a later one has to go through RbtPair again.
    bluetoothStack().unpair(st().selectedRadio, address);
    lib().identified = false;
    emit d.q->Hourglass(false);
    if (self)
        emit d.q->RbtUnPared();
}

void RbtListRadios(VexlinkPrivate& d, bool checkOnly)
{
    RbtState& r = st();
    QStringList names;
    if (!bluetoothStack().radios(names)) {
        emit d.q->NoBT();
        return;
    }
    r.radios = names;
    r.radioAvailable = false;
    // A mere check sets radioAvailable and selects nothing. With several radios, the full call
    // leaves radioAvailable false and hands the names to RadiosList.
    if (checkOnly) {
        r.radioAvailable = !names.isEmpty();
        return;
    }
    if (names.isEmpty()) {
        prompter().message(QStringLiteral("No BlueTooth radio found on computer"), Prompter::Ok, Prompter::Critical,
                           QStringLiteral("BlueTooth"));
    } else if (names.size() == 1) {
        r.radioAvailable = true;
        r.selectedRadio = 0;
        emit d.q->RadioSelected(QStringList{names[0]});
    } else {
        emit d.q->RadiosList(names, int(names.size()));
    }
}

void RbtStartDiscovery(VexlinkPrivate& d)
{
    QPointer<Vexlink> self(d.q);
    VexlinkPrivate* dp = &d;
    bluetoothStack().startDiscovery(st().selectedRadio, [self, dp](bool listOk, const QList<BtDevice>& devices) {
        // The callback may come after the object is gone, so self is tested before dp is followed.
        if (!self)
            return;
        VexlinkPrivate& d = *dp;
        RbtState& r = st();
        if (!listOk) {
            emit d.q->Hourglass(false);
            const int answer = prompter().message(QStringLiteral("Cancel searching RoyalTek?"), Prompter::Yes | Prompter::No,
                                                  Prompter::Question, QStringLiteral("BlueTooth"));
            if (!self)
                return;
            if (answer == Prompter::No) {
                emit d.q->Hourglass(true);
                r.cancel = false;
                RbtStartDiscovery(d);
            } else {
                // RbtStopDiscovery reads this flag to decide whether the stop is reported as an
                // abort.
                r.cancel = true;
            }
            return;
        }
        if (devices.isEmpty()) {
            lib().abortFlag = true;
            emit d.q->Aborted();
            return;
        }
        // One row per device found, rejected ones left blank, so that a row number is also the
        // number of the device in the search result.
        r.table = QList<QStringList>(devices.size(), QStringList{QString(), QString()});
        int accepted = 0, last = -1;
        for (int i = 0; i < devices.size(); ++i) {
            const BtDevice& dev = devices[i];
            // Devices of another class, or whose name could not be read, are passed over.
            if (!dev.loggerClass || !dev.nameRead)
                continue;
            r.table[i] = {dev.address, dev.name.isEmpty() ? blueGpsName(dev.address) : dev.name};
            ++accepted;
            last = i;
        }
        if (accepted >= 2) {
            emit d.q->TmrStopp();
            if (self)
                emit d.q->LogersList(r.table, accepted);
        } else if (accepted == 1) {
            // A single logger needs no choice and is paired at once; from two on, the table goes
            // out through LogersList.
            r.inUse = last;
            emit d.q->RbtFinding(QStringList{r.table[last][1]});
            if (self)
                RbtPair(d);
        }
    });
}

void RbtStopDiscovery(VexlinkPrivate& d)
{
    bluetoothStack().stopDiscovery();
    if (st().cancel)
        emit d.q->Aborted();
}

// Needs inUse to point at a filled row of the table. It pairs, reads the device name, replaces the
// client by a link to that device and connects it.
void RbtPair(VexlinkPrivate& d)
{
    RbtState& r = st();
    QString address;
    if (!deviceInUse(&address)) {
        prompter().message(QStringLiteral("Select device"), Prompter::Ok, Prompter::NoIcon, libraryName());
        return;
    }
    QPointer<Vexlink> self(d.q);
    if (!bluetoothStack().pair(r.selectedRadio, address, pinCode())) {
        if (self)
            emit d.q->Hourglass(false);
        return;
    }
    QString name;
    if (!self)
        return;
    if (!bluetoothStack().deviceName(r.selectedRadio, address, name)) {
        emit d.q->Hourglass(false);
        if (self)
            emit d.q->Aborted();
        return;
    }
    // The device name serves as the product name.
    lib().product = name;
    r.address = address;
    // A new pairing: the logger has still to identify itself.
    lib().identified = false;
    emit d.q->RbtPared();
    if (!self)
        return;
    // The serial port profile.
    if (d.client && d.client->isActive()) {
        // A client still active is left alone; the pairing stays, but no new link is made.
        prompter().message(QStringLiteral("Client is active"), Prompter::Ok, Prompter::NoIcon, libraryName());
        return;
    }
    d.setClient(bluetoothStack().sppLink(r.selectedRadio, r.address, d.q));
    d.connectClient();
}

// With no active link there is nothing to close, so the abort is reported from here.
void RbtDisconnectClient(VexlinkPrivate& d)
{
    if (d.client && d.client->isActive()) {
        d.disconnectClient();
        return;
    }
    QPointer<Vexlink> self(d.q);
    emit d.q->Hourglass(false);
    if (self)
        emit d.q->Aborted();
}

// Needs current on a log, listComplete still set, or the LOG101 reply is taken for part of the
// listing, and recordsToCome filled in beforehand. With recordsToCome at 0 the first block yields
// no rows and ends the download at once.
void RbtLoad(VexlinkPrivate& d)
{
    RbtState& r = st();
    if (r.current < 0 || r.current >= r.logs.size())
        return;
    const RbtLog& log = r.logs[r.current];
    r.blockEnd = log.records;
    r.rowCounter = 0;
    // Every download of a log starts at its first block.
    r.address102 = log.start;
    r.rowDate = log.date;
    // No earlier record yet, so the first one cannot move the date on.
    r.lastSeconds = -1;
    r.resends = 0;
    RbtMakeCommand(d, "PROY101", QByteArray::number(r.current));
}

} // namespace tolvex
