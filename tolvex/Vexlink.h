#pragma once
// Vexlink: reads GPS loggers and writes tracks. A host creates one object,
// sets the family and port, calls VexlinkLoad and then gets everything as
// signals, emitted synchronously on its own thread.

#include "tolvex/Export.h"
#include "tolvex/TrackSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace tolvex {
class ByteLink;
struct VexlinkPrivate;
}

class TOLVEX_EXPORT Vexlink : public QObject {
    Q_OBJECT
public:
    explicit Vexlink(QObject* parent = nullptr);
    ~Vexlink() override;

    // Settings and log
    void GetDllSettings(const QString& AppTitle);
    void StartLog(const QString& QuilletName = QString());
    void StopLog();
    QString DllVer() const;

    // Ports
    void setComPortSet(int port);
    int ComPortSet() const;
    int ComPortGet(int Index);
    QString ComName(int Index) const;
    int ComCount() const;
    void FindCom();
    bool ComEnabled(int Index) const;

    // Families
    QString GpsComType(int GpsTypeNo) const;
    void setGpsLeapSec(int seconds);
    int GpsLeapSec() const;
    void setGpsTypeNo(int publicNumber);
    int GpsTypeNo() const;  // the stored, 0-based number
    QString GpsTypeName(int GpsTypeNo) const;
    QString Product() const;
    bool GpsVisible(int GpsNo) const;
    bool GpsEnabled(int GpsNo, bool NoRadio);

    // Download
    // How the last download ended, for the host when GpsDisconnected comes:
    // Whole (the logger sent everything it had), Aborted (Abort, or the
    // library gave the logger up), Silent (the logger stopped answering for
    // the inactivity limit) or Lost (the connection closed while the logger
    // was still sending: a pulled cable, a port that went away), Empty (the
    // logger answered that it holds no track log) or NoPort (the serial port
    // could not be opened; the library said why in its box). Running from
    // VexlinkLoad until then; None before the first download.
    enum class DownloadEnd { None, Running, Whole, Aborted, Silent, Lost, Empty, NoPort };
    DownloadEnd LastDownloadEnd() const;
    void VexlinkLoad();
    void SendData(const QByteArray& InData);
    void Abort(bool RbtDisc = true);
    void GpsModell(const QString& Name);
    void SetNoOffRecords(int Records);
    void CountRecords(int Records);
    void TrkUtData(const QString& TrkRow);
    void PrintLog(const QString& LogText);

    // Bluetooth and RoyalTek
    void setSelectedRadio(int radio);
    void setRbtSelect(int logger);
    int RbtSelect() const;
    void setRbtLogNo(int log);
    QString RbtSettings() const;
    bool RbtVer2D() const;
    void RbtRadio();
    void RbtDiscover();
    void RbtConnect();
    void RbtErase();
    void RbtDisConnect();
    void UpdateBarAndList(int UBar, const QDateTime& UDate, const QDateTime& UTime, int URec, int UType);

    // Amod USB disk
    void setFileName(int fileNumber);
    int Records(int vData);
    bool FindDisk(const QString& InData);
    void FileCount(int InData);
    void SetFileName(int Index, const QString& InData);
    void SetRecords(int Index, int InData);
    void AmodOut(int Index, const QString& OutData);

    // Track writers. The UTC offset keeps half and quarter hours.
    void setUtcOffset(double hours);
    double UtcOffset() const;
    // Writes the rows as GPX (intType 0) or KML (1) and emits TrkExp. Throws
    // orvane::Error for an empty source or two rows with the same time.
    void ExpTrk(tolvex::TrackSource& rstExp, const QString& strFile, int intType, const QString& strName);

signals:
    void Aborted();
    void AmodData(int Index, const QString& DataOut);
    void DownOk();
    void GpsDisconnected();
    void GpsEmpty();
    void GpsName(const QString& Name);
    void Hourglass(bool GlassShow);
    void LeapSec(bool LeapTrue);
    void ListOk();
    void LogerCount(int Logs);
    void LogersList(const QList<QStringList>& LogerList, int LogerCount);
    void MoreLoggs();
    void NoBT();
    void NoBrake();
    void NoCom();
    void NoDrive();
    void PrgValue(int Value);
    void PrintLogText(const QString& Text, bool Hex);
    void RadioSelected(const QStringList& Radio);
    void RadiosList(const QStringList& RadioList, int RadioCout);
    void RbtConnected();
    void RbtFinding(const QStringList& Loger);
    void RbtPared();
    void RbtSetOk();
    void RbtUnPared();
    void TmrSet(int Time);
    void TmrStart();
    void TmrStopp();
    void TrkData(const QString& TrkRow);
    void TrkExp(bool ExpOk, const QString& File);
    void UpBarList(int BarValue, const QDateTime& UpDate, const QDateTime& UpTime, int UpRecords, int UpType);

private:
    friend struct tolvex::VexlinkPrivate;
    std::unique_ptr<tolvex::VexlinkPrivate> d;
};
