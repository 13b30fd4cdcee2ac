#pragma once
// The RoyalTek Bluetooth download window: one log of a RoyalTek RBT 2300
// logger into the Track rows of a competitor of the navigation test that was
// current when the window opened. It drives the download library's Vexlink
// object Ultimate step by step (radio, search, logger, pairing and
// connection, log list, log, download, disconnection) and reacts to its
// events; each point goes through the track-row code (TrackRows.h) with the
// RoyalTek rules: no leap seconds and no order rule.
//
//   auto* w = frmRBT_DLL::open();   // the navigation-test window's GPS menu
//   w->SelectRBT(7);                // the RoyalTek family
//
// The start list position preselected comes from the navigation-test window
// (gNavTestView); the test and its minutes to the landing gate are taken from
// gintNavTestNr and gintTimeToLG when the window loads and kept.

#include "tolvex/Vexlink.h"
#include "tracks/TrackRows.h"
#include "tracks/TrackWindows.h"
#include "tracks/frmTrackParts.h"

#include <QPointer>
#include <QTime>

#include <array>
#include <memory>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class frmRBT_DLL : public Form<frmRBT_DLL> {
    Q_OBJECT
public:
    frmRBT_DLL();
    ~frmRBT_DLL() override;

    // The logger family the library works as (7: RoyalTek).
    void SelectRBT(int family);
    void Get_Data();
    void Fill_Labels();

    Vexlink* ultimate() const { return Ultimate; }
    // The test and competitor whose rows the window handles.
    int navTestNr() const { return m_testNr; }
    int compNr() const { return m_compNr; }

    QToolBar* tbrRBT = nullptr;
    std::array<QLabel*, 9> lblRBT{};
    std::array<QComboBox*, 2> cboRBT{};
    std::array<QPushButton*, 7> cmdRBT{};
    std::array<QTreeWidget*, 2> lvRBT{};
    std::array<QGroupBox*, 3> fraRBT{};
    std::array<QRadioButton*, 2> optRBT{};
    std::array<QLineEdit*, 2> txtRBT{};
    std::array<QProgressBar*, 2> pgrRBT{};
    QTimer* tmrRBT = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectUltimate();
    void cboRBT_Click(int index);
    void cmdRBT_Click(int index);
    void lvRBT_Click(int index);
    void SetControls(int state);
    void TrkRecords();
    void TrkTime();
    void DeleteRecords();
    void btDownLoad();
    void SaveGpsRecord(const QString& trkRow);
    void tmrRBT_Timer();
    QTreeWidgetItem* loggerRow() const;

    // Event handlers of Ultimate.
    void Ultimate_RadioSelected();
    void Ultimate_RadiosList(const QStringList& radioList, int radioCount);
    void Ultimate_RbtFinding(const QStringList& loger);
    void Ultimate_LogersList(const QList<QStringList>& logerList, int logerCount);
    void Ultimate_Aborted();
    void Ultimate_RbtPared();
    void Ultimate_RbtConnected();
    void Ultimate_LogerCount(int logs);
    void Ultimate_UpBarList(int barValue, const QDateTime& upDate, const QDateTime& upTime, int upRecords, int upType);
    void Ultimate_ListOk();
    void Ultimate_TrkData(const QString& trkRow);
    void Ultimate_DownOk();
    void Ultimate_GpsDisconnected();
    void Ultimate_RbtUnPared();
    void Ultimate_Hourglass(bool show);

    QPointer<Vexlink> Ultimate;
    int m_testNr = 0;
    int m_timeToLG = 0;
    std::vector<StartListEntry> m_list;
    int m_compNr = 0;
    QString m_compName;
    int m_trkRecords = 0;
    TestInfo m_test;
    QTime m_takeOff;
    QTime m_finish;
    int m_radio = 0;
    std::unique_ptr<TrackStore> m_store;
    std::unique_ptr<GpsRecordSaver> m_saver;
    std::unique_ptr<DownloadProgress> m_progress;
};

} // namespace orvane
