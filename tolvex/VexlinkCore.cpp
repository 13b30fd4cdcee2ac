// The frame of Vexlink: settings, log, families, ports and the small members
// that raise events.
#include "tolvex/Vexlink.h"

#include "tolvex/VexlinkPrivate.h"
#include "tolvex/transports/SerialLink.h"

#include "common/Error.h"
#include "common/Paths.h"
#include "quillet/Quillet.h"

#include <QDate>
#include <QFileInfo>
#include <QSettings>

using namespace tolvex;

namespace tolvex {

namespace {
// Holds the table of logger families, the texts by number and the members a host uses to choose a
// port, a family and a Bluetooth logger. State sits in two places: one LibState for the whole
// process, reached through lib(), and a VexlinkPrivate per object, so several setters write the
// same value to both. GetDllSettings should run before FindCom, because FindCom skips ports by the
// NotShow words loaded there. FindCom in turn fills the port list that ComName, ComPortGet and
// ComEnabled index. Family numbers are passed in starting at 1 and stored less 1.
struct FamilyRow {
    const char* name;
    const char* comType;
};
// The row index is the stored family number, so the order must match enum Family. GpsEnabled
// compares comType as a whole text: a spelling it does not list makes the family disabled.
const FamilyRow kFamilies[9] = {
    {"Garmin", "Com"},
    {"Geo Tracker", "Com"},
    {"Air Observer", "Com,USB"},
    {"Aflos", "Com"},
    {"GT-730", "USB"},
    {"Air Sports Live Tracking", "ASLT"},
    {"RoyalTek", "BT"},
    {"Speed meter", "USB"},
    {"Amod", "USB"},
};

// What a missing ShowGPS shows: the families the library can read.
const char* const kDefaultShowGps = "1,0,1,1,1,0,1,0,1";

// highest is itself allowed. GpsTypeName passes 9, one for each row of kFamilies, while GpsComType
// and GpsVisible also accept 10. The check has to come before any use of publicNumber - 1 as an
// index.
void checkFamily(int publicNumber, int highest)
{
    if (publicNumber < 1 || publicNumber > highest)
        throw orvane::Error(orvane::err::SubscriptOutOfRange);
}
} // namespace

// VexlinkLoad asks for 4040 plus the stored family number, so Air Observer (2) gets 4042. An
// unknown id gives an empty text, which VexlinkLoad turns into an error; family 5 ends there,
// since 4045 has no entry.
QString resText(int id)
{
    switch (id) {
    case 201: return QStringLiteral("AFLOS Loger No |1");
    case 2001: return QStringLiteral("Download Aflos");
    case 2700: return QStringLiteral("Prepper Aflos for download.");
    case 2701: return QStringLiteral("Click on Ok and then press Send on Aflos in 10 sec.");
    case 2704:
        return QStringLiteral("No GPS found on COM |1|2Turn on the GPS and press Retry|2Or press Cancel an select a new COM port");
    case 2707: return QStringLiteral("No GPS found.|1Check connection and batteries");
    case 4038: return QStringLiteral("56000,N,8,1");
    case 4039: return QStringLiteral("57600,N,8,1");
    case 4040: return QStringLiteral("9600,N,8,1");
    case 4041: return QStringLiteral("19200,N,8,1");
    case 4042: return QStringLiteral("9600,N,8,1");
    case 4043: return QStringLiteral("115200,N,8,1");
    case 4044: return QStringLiteral("115200,N,8,1");
    case 4046: return QStringLiteral("9600,N,8,1");
    case 4047: return QStringLiteral("9600,N,8,1");
    default: return QString();
    }
}

// pairs alternates placeholder and value; an odd last entry is ignored. With "|1" and "7", text
// 201 becomes "AFLOS Loger No 7". The pairs are applied in turn to the result so far, so a value
// that contains a later placeholder is changed as well.
QString BytResText(int id, const QStringList& pairs)
{
    QString text = resText(id);
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        text.replace(pairs[i], pairs[i + 1]);
    return text;
}

// The state is built on the first call, so no order of static initialisation matters. Every
// Vexlink object gets the same instance: a family or port set through one object also applies to a
// download started by another.
LibState& lib()
{
    static LibState state;
    return state;
}

QString libraryName() { return QStringLiteral("Tolvex"); }

} // namespace tolvex

Vexlink::Vexlink(QObject* parent) : QObject(parent), d(std::make_unique<VexlinkPrivate>(this)) {}

Vexlink::~Vexlink() = default;

// ---- settings and log ----------------------------------------------------

void Vexlink::GetDllSettings(const QString& AppTitle)
{
    LibState& s = lib();
    s.hostTitle = AppTitle;
    {
        // The host's title serves as both organisation and application name, so each host program
        // has its own store.
        QSettings settings(AppTitle, AppTitle);
        settings.beginGroup(QStringLiteral("Properties"));
        s.showGps = settings.value(QStringLiteral("ShowGPS"), QString::fromLatin1(kDefaultShowGps)).toString();
        s.notShow = settings.value(QStringLiteral("NotShow"), QString()).toString();
    }
    // Flag n stands at index 2n because a comma follows each digit: in "1,0,1" flag 2 is read at
    // index 4. The commas themselves are not checked.
    for (int n = 0; n <= 8; ++n) {
        s.visible[n] = false;
        const int pos = 2 * n;
        const QChar c = pos < s.showGps.size() ? s.showGps[pos] : QChar();
        // A text that is too short gives a null character here and fails like a letter would. The
        // flags before n are then already set, flag n is false and the later ones keep their old
        // values.
        if (!c.isDigit())
            throw orvane::Error(orvane::err::TypeMismatch);
        s.visible[n] = c.digitValue() == 1;
    }
}

void Vexlink::StartLog(const QString& QuilletName)
{
    LibState& s = lib();
    // An ISO date keeps the name free of "/" whatever the locale.
    const QString name = QuilletName.isEmpty()
                             ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log")
                             : QuilletName;
    QString error;
    const QString folder = orvane::GetMakeFolder(orvane::DocumentsFolder, libraryName(), &error);
    if (folder.isEmpty())
        prompter().message(error, Prompter::Ok, Prompter::Critical, QStringLiteral("GetMakeFolder"));
    s.logFolder = folder;
    s.log = std::make_unique<Quillet>();
    s.log->setFilePath(folder);
    s.log->OpenFile(name);
    s.logName = name;
    s.logOn = true;
}

void Vexlink::StopLog()
{
    LibState& s = lib();
    if (!s.log)
        return;
    s.log->CloseFile();
    // Folder and name are joined without a separator, so logFolder has to end in one.
    const QFileInfo file(s.logFolder + s.logName);
    if (!file.exists())
        throw orvane::Error(orvane::err::FileNotFound);
    // The size is read after CloseFile, when the file is complete; a log that received nothing is
    // deleted.
    if (file.size() == 0)
        QFile::remove(file.filePath());
}

QString Vexlink::DllVer() const { return QStringLiteral(TOLVEX_VERSION_TEXT); }

// ---- ports ----------------------------------------------------------------

static bool IsNotShow(const QString& name)
{
    // The search is case-sensitive and the callers pass the port name in upper case, which the
    // words have to match.
    QString text = lib().notShow;
    const QStringList words = orvane::SplitList(text, false);
    for (const QString& w : words) {
        // An empty word (a missing setting, a trailing comma) hides nothing.
        if (!w.isEmpty() && name.contains(w))
            return true;
    }
    return false;
}

// VexlinkLoad opens lib().port, not the object's own number. ComPortGet and FindCom change only
// the object's number, so the host has to set the port here before a download.
void Vexlink::setComPortSet(int port)
{
    d->comPortSet = port;
    lib().port = port;
}

int Vexlink::ComPortSet() const { return d->comPortSet; }

// Index counts from 0. Two limits are needed: comCount is from this object's last successful
// search, while the shared list may since have been replaced by a shorter one from another object.
// The reference holds only until the list is replaced.
static const PortInfo& portEntry(const QList<PortInfo>& ports, int comCount, int index)
{
    if (index < 0 || index >= comCount || index >= ports.size())
        throw orvane::Error(orvane::err::SubscriptOutOfRange);
    return ports[index];
}

// Reading a port also selects it for this object, which GpsEnabled then sees as a chosen port.
int Vexlink::ComPortGet(int Index)
{
    const int port = portEntry(lib().ports, d->comCount, Index).port;
    d->comPortSet = port;
    return port;
}

QString Vexlink::ComName(int Index) const { return portEntry(lib().ports, d->comCount, Index).name; }

int Vexlink::ComCount() const { return d->comCount; }

bool Vexlink::ComEnabled(int Index) const
{
    const PortInfo& p = portEntry(lib().ports, d->comCount, Index);
    return !p.flag && !IsNotShow(p.name.toUpper());
}

// When the search itself fails, the old list and count stay, but the selection is back at 0 and
// NoCom is raised.
void Vexlink::FindCom()
{
    d->comPortSet = 0;
    QList<PortInfo> found;
    bool any = false;
    if (portEnumerator().discover(found)) {
        lib().ports = found;
        d->comCount = int(found.size());
        for (const PortInfo& p : found) {
            // There is no break, so the last usable port wins: with ports 3 and 5 both shown, 5 is
            // selected.
            if (!p.flag && !IsNotShow(p.name.toUpper())) {
                any = true;
                d->comPortSet = p.port;
            }
        }
    }
    if (!any)
        emit NoCom();
}

namespace tolvex {
// Searches afresh and leaves lib().ports as it was, so the number returned may be missing from the
// shared list.
int ComPortByName(const QString& text)
{
    QList<PortInfo> found;
    if (!portEnumerator().discover(found))
        return 0;
    int port = 0;
    for (const PortInfo& p : found)
        if (p.name.contains(text) || p.manufacturer.contains(text))
            port = p.port;
    return port;
}

QString portName(int port)
{
    for (const PortInfo& p : lib().ports)
        if (p.port == port)
            return p.name;
    return QString();
}

QString boxTitle() { return lib().hostTitle.isEmpty() ? libraryName() : lib().hostTitle; }

QString portPath(int port)
{
    for (const PortInfo& p : lib().ports)
        if (p.port == port)
            return p.path;
    // The shared list may lack a port that ComPortByName has just found, so search once more
    // before giving up.
    QList<PortInfo> found;
    if (portEnumerator().discover(found))
        for (const PortInfo& p : found)
            if (p.port == port)
                return p.path;
    return QString();
}
} // namespace tolvex

// ---- families -------------------------------------------------------------

QString Vexlink::GpsComType(int GpsTypeNo) const
{
    checkFamily(GpsTypeNo, 10);
    // Number 10 passes the check but has no row in the table; its empty type makes GpsEnabled
    // answer false.
    return GpsTypeNo == 10 ? QString() : QString::fromLatin1(kFamilies[GpsTypeNo - 1].comType);
}

void Vexlink::setGpsLeapSec(int seconds)
{
    d->leapSec = seconds;
    lib().leapSec = seconds;
}

int Vexlink::GpsLeapSec() const { return d->leapSec; }

// The range is not checked here; VexlinkLoad refuses a stored number outside 0 to 8.
void Vexlink::setGpsTypeNo(int publicNumber)
{
    d->family = publicNumber - 1;
    lib().family = publicNumber - 1;
}

int Vexlink::GpsTypeNo() const { return d->family; }

QString Vexlink::GpsTypeName(int GpsTypeNo) const
{
    checkFamily(GpsTypeNo, 9);
    return QString::fromLatin1(kFamilies[GpsTypeNo - 1].name);
}

QString Vexlink::Product() const { return lib().product; }

bool Vexlink::GpsVisible(int GpsNo) const
{
    checkFamily(GpsNo, 10);
    return lib().visible[GpsNo - 1];
}

bool Vexlink::GpsEnabled(int GpsNo, bool NoRadio)
{
    const QString type = GpsComType(GpsNo);
    // These families count as enabled without a COM port, "Com,USB" included, because USB alone is
    // enough.
    if (type == QLatin1String("USB") || type == QLatin1String("Com,USB") || type == QLatin1String("ASLT"))
        return true;
    if (type == QLatin1String("Com"))
        return d->comPortSet != 0 && d->comPortSet != -1;
    if (type == QLatin1String("BT")) {
        if (NoRadio)
            return false;
        RbtListRadios(*d, true);
        const bool radio = lib().rbt.radioAvailable;
        // Cleared once read, so that the next call cannot take an old result for a new one.
        lib().rbt.radioAvailable = false;
        return radio;
    }
    return false;
}

// ---- members that raise events -------------------------------------------

void Vexlink::GpsModell(const QString& Name) { emit GpsName(Name); }
void Vexlink::SetNoOffRecords(int Records) { emit LogerCount(Records); }
void Vexlink::CountRecords(int Records) { emit PrgValue(Records); }
void Vexlink::TrkUtData(const QString& TrkRow) { emit TrkData(TrkRow); }
void Vexlink::PrintLog(const QString& LogText) { emit PrintLogText(LogText, false); }

void Vexlink::UpdateBarAndList(int UBar, const QDateTime& UDate, const QDateTime& UTime, int URec, int UType)
{
    // Set before the signal, so the host's handler already finds it true.
    lib().listReceived = true;
    emit UpBarList(UBar, UDate, UTime, URec, UType);
}

void Vexlink::setUtcOffset(double hours)
{
    d->utcOffset = hours;
    lib().utcOffset = hours;
}

double Vexlink::UtcOffset() const { return d->utcOffset; }

// ---- Bluetooth and RoyalTek selections -------------------------------------

void Vexlink::setSelectedRadio(int radio)
{
    lib().rbt.selectedRadio = radio;
    emit Hourglass(true);
}

void Vexlink::setRbtSelect(int logger)
{
    d->rbtSelect = logger - 1;
    lib().rbt.chosen = logger - 1;
}

// Reading also writes: a choice made with setRbtSelect that RbtConnect has not yet taken up is
// replaced by the logger in use.
int Vexlink::RbtSelect() const
{
    lib().rbt.chosen = lib().rbt.inUse;
    return lib().rbt.chosen;
}

void Vexlink::setRbtLogNo(int log)
{
    RbtState& r = lib().rbt;
    if (log < 1 || log > r.logs.size())
        throw orvane::Error(orvane::err::SubscriptOutOfRange);
    // Logs are numbered from 1 for the host, so log 3 is entry 2; its record count becomes the
    // number to expect.
    r.current = log - 1;
    r.recordsToCome = r.logs[r.current].records;
}

QString Vexlink::RbtSettings() const { return lib().rbt.settings; }

// Looks at the ninth and tenth characters of the product text; a shorter text gives false.
bool Vexlink::RbtVer2D() const { return lib().product.mid(8, 2) == QLatin1String("2D"); }

void Vexlink::RbtRadio() { RbtListRadios(*d, false); }

void Vexlink::RbtDiscover()
{
    // A new search: an earlier aborted one does not stop its connection.
    lib().abortFlag = false;
    // A host's handler may delete this object during a signal, so self is tested before each
    // further use of a member.
    QPointer<Vexlink> self(this);
    emit TmrSet(20000);
    if (self)
        emit TmrStart();
    if (self)
        RbtStartDiscovery(*d);
}

void Vexlink::RbtConnect()
{
    QPointer<Vexlink> self(this);
    emit Hourglass(true);
    if (!self)
        return;
    // Taken over after the signal, so a choice changed in the Hourglass handler still counts.
    lib().rbt.inUse = lib().rbt.chosen;
    lib().abortFlag = false;
    RbtPair(*d);
}

void Vexlink::RbtErase()
{
    lib().rbt.userDisconnect = true;
    RbtMakeCommand(*d, "PROY109", "-1");
}

void Vexlink::RbtDisConnect()
{
    // Has to be set before the close, so that the disconnect that follows finds it.
    lib().rbt.userDisconnect = true;
    d->disconnectClient();
}
