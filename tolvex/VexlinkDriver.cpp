// Starting, feeding and ending a download: VexlinkLoad, SendData, Abort and
// the client's connect, data and disconnect handlers.
#include "tolvex/Vexlink.h"

#include "tolvex/VexlinkPrivate.h"
#include "tolvex/protocols/AirLink.h"
#include "tolvex/protocols/GarminLink.h"
#include "tolvex/protocols/GtLink.h"
#include "tolvex/transports/SerialLink.h"

#include "common/Error.h"

using namespace tolvex;

namespace tolvex {
// Drives a download from its start in VexlinkLoad to the events that close it. VexlinkLoad resets
// the session and opens the family's transport; for a ByteLink client the signals then lead to
// onConnect, which sends the first request where the family needs one, to onData, which cuts the
// bytes into frames for the protocol handlers, and to onDisconnect, which settles how it ended.
// Each stage branches on the family in lib(), so that must stay unchanged while a download runs.
// endAs accepts only the first end after Running, which makes the order of its calls matter. Since
// a host may delete the object inside a signal, a QPointer is tested after many of them.
bool AmodLoad(VexlinkPrivate& d);

VexlinkPrivate::VexlinkPrivate(Vexlink* owner) : q(owner)
{
    // Single shot, because one expiry ends the wait; armSilence starts the timer again for the
    // next answer.
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, q, [this] { onSilence(); });
    aflosSilence.setSingleShot(true);
    QObject::connect(&aflosSilence, &QTimer::timeout, q, [this] { AflosSilence(*this); });
    // Connected before any host: the end is known to the host's handler.
    QObject::connect(q, &Vexlink::DownOk, q, [this] { endAs(Vexlink::DownloadEnd::Whole); });
}

VexlinkPrivate::~VexlinkPrivate() = default;

// Without an active client the bytes are dropped without notice. After a write an answer is due,
// so the silence timer starts.
void VexlinkPrivate::send(const QByteArray& bytes)
{
    if (!client || !client->isActive())
        return;
    client->write(bytes);
    armSilence();
}

void VexlinkPrivate::armSilence()
{
    // Starting a running QTimer restarts it, so the limit counts from the latest call and not from
    // the first.
    if (client && client->isActive())
        silence.start(inactivityLimitMs());
}

void VexlinkPrivate::stopSilence() { silence.stop(); }

void VexlinkPrivate::disconnectClient()
{
    // Stopped before the close, so that a link closed on purpose is not reported as a silent
    // logger.
    stopSilence();
    if (client)
        client->close();
}

void VexlinkPrivate::ensureClient()
{
    // The cast gives null both for no client and for another kind of transport, so either is
    // replaced. A SerialLink already in place is kept.
    if (!qobject_cast<SerialLink*>(client))
        setClient(new SerialLink(q));
}

namespace {
// The transport's handlers report their errors in a box and never let one
// out into the event loop.
template <typename F>
void guarded(const char* title, F&& f)
{
    // Qt does not support exceptions that leave a slot, so they have to end here. The library's
    // own error comes first because its box also shows the number.
    try {
        f();
    } catch (const orvane::Error& e) {
        prompter().message(QString::number(e.number()) + QStringLiteral("  ") + e.description(), Prompter::Ok,
                           Prompter::NoIcon, QString::fromLatin1(title));
    } catch (const std::exception& e) {
        prompter().message(QString::fromLocal8Bit(e.what()), Prompter::Ok, Prompter::NoIcon, QString::fromLatin1(title));
    }
}
} // namespace

void VexlinkPrivate::setClient(ByteLink* link)
{
    // Setting the same link again must do nothing: the steps below would close and delete the link
    // that is about to be used.
    if (client == link)
        return;
    if (client) {
        // Disconnected before the close, so the old link's end does not reach onDisconnect as if
        // it were the new link's. deleteLater is used because this may run inside one of the old
        // link's own signals.
        client->disconnect(q);
        client->close();
        client->deleteLater();
    }
    client = link;
    QObject::connect(client, &ByteLink::connected, q, [this](int e) { guarded("wclClient/OnConnect", [&] { onConnect(e); }); });
    QObject::connect(client, &ByteLink::dataReceived, q,
                     [this](const QByteArray& b) { guarded("wclClient/OnData", [&] { onData(b); }); });
    QObject::connect(client, &ByteLink::disconnected, q, [this] { guarded("wclClient/OnDisconnect", [&] { onDisconnect(); }); });
}

void VexlinkPrivate::connectClient()
{
    if (!client)
        ensureClient();
    // The flag belongs to one connection. Left set, it would make onDisconnect swallow the next
    // real disconnect.
    silenceEnded = false;
    // Half a frame from the last connection must not be joined to the first bytes of this one.
    buffer.clear();
    garminFrames.clear();
    airFrames.clear();
    client->open();
}

void VexlinkPrivate::onSilence()
{
    if (!client || !client->isActive())
        return;
    // The logger stopped answering: end the download as aborted.
    silenceEnded = true;
    endAs(Vexlink::DownloadEnd::Silent);
    lib().abortFlag = false;
    lib().identified = false;
    // silenceEnded is already set, so the disconnect that this close brings raises no second set
    // of events in onDisconnect; Aborted and GpsDisconnected are raised here instead.
    client->close();
    QPointer<Vexlink> self(q);
    emit q->Aborted();
    if (self)
        emit q->GpsDisconnected();
}

void VexlinkPrivate::onConnect(int error)
{
    if (error != 0) {
        const QString why = client ? client->openFailure() : QString();
        if (why.isEmpty()) {
            prompter().message(QStringLiteral("Unable connect. Error: ") + QString::number(error), Prompter::Ok,
                               Prompter::NoIcon, libraryName());
            return;
        }
        // A serial port that cannot be opened ends the download here, said
        // once: no wait for a logger behind it, no Break behind the box.
        stopSilence();
        aflosSilence.stop();
        // Marks the wait as over, so a later Abort does not call AflosSilence.
        if (lib().family == FamAflos)
            lib().aflos.finished = true;
        // Left set, these would make a later disconnect look like a step of a speed change.
        lib().speedSwitchPending = false;
        lib().reconnectPending = false;
        lib().identified = false;
        // Settled before the signals, so a handler that asks LastDownloadEnd gets the reason.
        endAs(Vexlink::DownloadEnd::NoPort);
        QPointer<Vexlink> self(q);
        emit q->TmrStopp();
        if (self)
            emit q->NoBrake();
        if (!self)
            return;
        prompter().message(why, Prompter::Ok, Prompter::Warning, boxTitle());
        if (self)
            emit q->GpsDisconnected();
        return;
    }
    // Families that are not listed send nothing on connecting. With Aflos the user starts the
    // transfer on the logger.
    switch (lib().family) {
    case FamGarmin:
        send(GarminPacket(PidProductRqst, QByteArray(1, ' ')));
        break;
    case FamGt730:
        GtStart(*this);
        break;
    case FamRoyalTek:
        RbtOnConnect(*this);
        break;
    case FamAirObserver: {
        LibState& s = lib();
        // An abort that came while the link was opening is reported here, and no request goes out.
        if (s.abortFlag) {
            s.abortFlag = false;
            emit q->Aborted();
            break;
        }
        auto* serial = qobject_cast<SerialLink*>(client);
        // The logger is sent the code that WclBaud gives for the speed, not the speed itself; a
        // link that is not serial sends 0.
        const QByteArray code = QByteArray::number(serial ? WclBaud(QString::number(serial->settings().baud)) : 0);
        // Set, this is the connection after a speed change. It is cleared before sending because
        // onData would otherwise take the next answer as a reason to close the link again.
        if (s.speedSwitchPending) {
            // The logger takes this as a question for its speed.
            s.speedSwitchPending = false;
            AirSend(*this, AirPacket('A', AirKindSpeed, code));
        } else {
            s.air.firstFound = false;
            AirSend(*this, AirPacket('x', 0, {}));
        }
        break;
    }
    default:
        break;
    }
}

void VexlinkPrivate::setSerialSpeed(const QString& speed)
{
    if (auto* serial = qobject_cast<SerialLink*>(client)) {
        SerialSettings settings = serial->settings();
        // A code that baudOfCode does not know gives 0, and the present speed stays.
        if (const qint32 baud = baudOfCode(WclBaud(speed)))
            settings.baud = baud;
        serial->setSettings(settings);
    }
}

void VexlinkPrivate::onData(const QByteArray& bytes)
{
    // Only a running timer is restarted: data that comes when no answer is awaited does not begin
    // a wait.
    if (silence.isActive())
        armSilence();
    QPointer<Vexlink> self(q);
    switch (lib().family) {
    case FamGarmin: {
        // One chunk can hold several frames or part of one. The list is local, so the loop can
        // still test self and leave after a handler has deleted this object.
        const QList<GarminFrame> frames = garminFrames.feed(bytes);
        for (const GarminFrame& f : frames) {
            if (!self)
                return;
            // An acknowledgement has nothing to handle and only stops the host's timer. A frame
            // that is not valid is refused with a Nak that carries its id, which asks the unit to
            // send it again.
            if (f.id() == PidAckByte)
                emit q->TmrStopp();
            else if (f.valid)
                HandleGarmin(*this, f.text);
            else
                send(GarminPacket(PidNakByte, QByteArray().append(char(f.id())).append('\0')));
        }
        break;
    }
    case FamAirObserver: {
        // The bytes are not read, only their arrival counts. The close leads to onDisconnect,
        // which finds reconnectPending, sets the new speed and opens the link again; onConnect
        // then asks for the speed.
        if (lib().speedSwitchPending) {
            // The answer at the old speed: reconnect at the new one.
            emit q->TmrStopp();
            airFrames.clear();
    gtFrames.clear();
    rbtLines.clear();
            disconnectClient();
            break;
        }
        const QList<QByteArray> packets = airFrames.feed(bytes);
        for (const QByteArray& p : packets) {
            if (!self)
                return;
            HandleAir(*this, p);
        }
        break;
    }
    case FamAflos:
        AflosData(*this, bytes);
        break;
    case FamRoyalTek:
        RbtOnData(*this, bytes);
        break;
    case FamGt730: {
        gtFrames.append(bytes);
        GtUnit unit;
        // sectorMode is read afresh on each pass, so a change made while handling one unit applies
        // to the next. The loop also stops when the link is closed in between.
        while (self && client && client->isActive() && gtFrames.next(lib().gt.sectorMode, unit))
            HandleGt(*this, unit);
        break;
    }
    default:
        // Families without a frame rule keep what they got.
        buffer.append(bytes);
        // Keeps the newest 65536 bytes: with 66000 held, the oldest 464 go.
        if (buffer.size() > 65536)
            buffer.remove(0, buffer.size() - 65536);
        break;
    }
}

void VexlinkPrivate::onDisconnect()
{
    stopSilence();
    LibState& s = lib();
    // Tested first, because this close is a step within the download and not its end. The flag is
    // cleared before the new connection, so that a later disconnect is taken as a real one.
    if (s.reconnectPending && s.family == FamAirObserver) {
        setSerialSpeed(SetAirBaud(true));
        s.reconnectPending = false;
        connectClient();
        return;
    }
    if (silenceEnded) {
        // Reported when the logger fell silent; a paired logger is released.
        silenceEnded = false;
        if (s.family == FamRoyalTek)
            RbtOnDisconnect(*this, true);
        return;
    }
    QPointer<Vexlink> self(q);
    switch (s.family) {
    case FamRoyalTek:
        RbtOnDisconnect(*this, false);
        break;
    case FamAirObserver:
        // After an Abort the end is already settled and endAs changes nothing. The speed goes back
        // to the one from SetAirBaud(false) for the next connection.
        if (s.speedSwitchPending || s.abortFlag) {
            // The speed set back after the last record, or an abort.
            endAs(s.abortFlag ? Vexlink::DownloadEnd::Aborted : Vexlink::DownloadEnd::Whole);
            s.speedSwitchPending = false;
            setSerialSpeed(SetAirBaud(false));
            emit q->GpsDisconnected();
        } else if (s.airStopped) {
            s.airStopped = false;
            // This branch raises only the event and leaves the recorded end as it is.
            emit q->GpsDisconnected();
        } else if (end == Vexlink::DownloadEnd::Running) {
            // The line went away under the transfer: the host hears of it.
            endAs(Vexlink::DownloadEnd::Lost);
            emit q->GpsDisconnected();
        }
        break;
    case FamGarmin:
    case FamGt730: {
        lib().identified = false;
        // Copied and cleared before any signal, so the handlers and the next download do not find
        // an old abort.
        const bool aborted = lib().abortFlag;
        lib().abortFlag = false;
        // Cut after every record the unit announced (its count holds the
        // track headers) but before its end: the track came whole.
        const GarminState& g = lib().garmin;
        // With 120 records announced and 120 received the end becomes Whole, and the endAs below
        // has no effect; with 119 it becomes Lost. A count of 0 means nothing was announced and
        // proves nothing.
        if (!aborted && s.family == FamGarmin && g.recordsToCome > 0 && g.recordsCame >= g.recordsToCome)
            endAs(Vexlink::DownloadEnd::Whole);
        // Closed neither after the logger's last record nor by an abort:
        // the line went away under the transfer.
        endAs(aborted ? Vexlink::DownloadEnd::Aborted : Vexlink::DownloadEnd::Lost);
        if (aborted)
            emit q->Aborted();
        if (self)
            emit q->GpsDisconnected();
        break;
    }
    default:
        break;
    }
}

} // namespace tolvex

Vexlink::DownloadEnd Vexlink::LastDownloadEnd() const { return d->end; }

void Vexlink::VexlinkLoad()
{
    LibState& s = lib();
    s.abortFlag = false;
    // endAs works only from Running, so this has to come before any step that can end the
    // download.
    d->end = DownloadEnd::Running;
    const int family = s.family;
    if (family < 0 || family > 8)
        throw orvane::Error(orvane::err::SubscriptOutOfRange);

    SerialLink* serial = nullptr;
    // These three prepare their own transport or file in the switch below.
    if (family != FamRoyalTek && family != FamAflos && family != FamAmod) {
        const QString text = resText(4040 + family);
        if (text.isEmpty())
            throw orvane::Error(326, QStringLiteral("Resource with identifier '%1' not found").arg(4040 + family));
        d->ensureClient();
        serial = qobject_cast<SerialLink*>(d->client);
        if (serial) {
            serial->setSettings(serialSettingsFromText(text));
            // Without a chosen port the link keeps the path it had.
            if (s.port > 0) {
                serial->setPath(portPath(s.port));
                serial->setShownName(portName(s.port));
            }
        }
        emit TmrSet(650);
        emit TmrStart();
    }

    switch (family) {
    case FamGarmin:
        // Each download starts without the memory of the last one.
        s.garmin.lastRowKey.clear();
        // onDisconnect compares these two counts, so old values could make a cut download look
        // whole.
        s.garmin.recordsToCome = 0;
        s.garmin.recordsCame = 0;
        d->connectClient();
        break;
    case FamAirObserver: {
        emit NoBrake();
        QPointer<Vexlink> self(this);
        s.speedSwitchPending = false;
        s.reconnectPending = false;
        s.airStopped = false;
        d->ftdi = makeFtdiPort();
        // Packets left from an earlier USB transfer must not be handled as part of this one.
        d->clearUsbInput();
        // USB is tried first; if it does not open, the serial link prepared above is used.
        s.airUsb = d->ftdi->open();
        if (s.airUsb) {
            AirUsbLoad(*d);
            // The object may be gone after the load, and an Abort has already closed the port
            // itself.
            if (self && !s.abortFlag && d->ftdi)
                d->ftdi->close();
        } else {
            d->ftdi.reset();
            d->connectClient();
        }
        break;
    }
    case FamGt730: {
        s.gtDecoder.recordCount = 0;
        // The unit is found by its maker's name, and this path replaces the one set above from the
        // host's port.
        const int port = ComPortByName(QStringLiteral("STMicroelectronics"));
        if (serial) {
            serial->setPath(portPath(port));
            serial->setShownName(portName(port));
        }
        d->connectClient();
        break;
    }
    case FamAflos: {
        // Every download starts without the last one's announced count.
        s.aflos = AflosSession();
        d->ensureClient();
        // Closed first, so that the settings below apply to a fresh opening.
        if (d->client->isActive())
            d->client->close();
        if (auto* port = qobject_cast<SerialLink*>(d->client)) {
            SerialSettings settings = serialSettingsFromText(resText(4043));
            settings.flow = QSerialPort::HardwareControl;
            port->setSettings(settings);
            port->setPath(portPath(s.port));
            port->setShownName(portName(s.port));
        }
        QPointer<Vexlink> self(this);
        // The box comes before the opening, because the user has to get the logger ready and then
        // press Send within 10 seconds.
        prompter().message(resText(2700) + QStringLiteral("\r\n") + resText(2701), Prompter::Ok,
                           Prompter::Information, resText(2001));
        if (!self)
            return;
        d->connectClient();
        AflosStart(*d);
        break;
    }
    case FamRoyalTek:
        RbtLoad(*d);
        break;
    case FamAmod:
        // There is no link here: the file is read within this call, and DownOk sets the end to
        // Whole through the constructor's connection.
        if (AmodLoad(*d))
            emit DownOk();
        break;
    default:
        break;
    }
}

void Vexlink::SendData(const QByteArray& InData) { d->send(InData); }

void Vexlink::Abort(bool RbtDisc)
{
    LibState& s = lib();
    // Set before anything is closed, because onDisconnect tests it to tell an abort from a lost
    // line.
    s.abortFlag = true;
    d->endAs(DownloadEnd::Aborted);
    switch (s.family) {
    case FamGarmin:
        d->send(GarminPacket(s.garmin.pidCommandData, QByteArray().append(char(s.garmin.cmdAbortTransfer)).append('\0')));
        // Gives the handler a made-up packet with the abort marker, so the abort takes the usual
        // path without waiting for the unit to answer.
        HandleGarmin(*d, QByteArray().append(char(16)).append(char(GarminAbortMarker)));
        break;
    case FamAirObserver:
        s.identified = false;
        if (s.airUsb) {
            if (d->ftdi)
                d->ftdi->close();
        } else {
            d->disconnectClient();
        }
        break;
    case FamGt730:
        d->disconnectClient();
        break;
    case FamAmod:
        // No link will report a disconnect for this family, so the event is raised here.
        emit GpsDisconnected();
        break;
    case FamRoyalTek:
        if (RbtDisc)
            RbtDisconnectClient(*d);
        else
            RbtStopDiscovery(*d);
        break;
    case FamAflos:
        // The wait for the next record ends at once.
        if (!s.aflos.finished)
            AflosSilence(*d);
        break;
    default:
        break;
    }
}
