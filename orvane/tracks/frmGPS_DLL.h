#pragma once
// The logger download window: one competitor's track of the current
// navigation test downloaded from a GPS logger through the download
// library's Vexlink object Ultimate, each received point stored as a Track
// row by SaveGpsRecord.
//
//   gintGpsType = 1;              // the navigation-test window's GPS menu
//   frmGPS_DLL::open();
//   frmGPS_DLL::loaded()->Get_Data();   // its refresh while the window is open

#include "tolvex/Vexlink.h"
#include "tracks/TrackRows.h"
#include "tracks/TrackWindows.h"
#include "tracks/frmTrackParts.h"

#include <QPointer>

#include <memory>

class QTimer;
class QTreeWidget;

namespace orvane {

class frmGPS_DLL : public Form<frmGPS_DLL> {
    Q_OBJECT
public:
    frmGPS_DLL();
    ~frmGPS_DLL() override;

    void Get_Data();
    void Fill_Labels();
    void Fill_Combo(bool PortsOnly);
    void TimeCorrection();
    // The control state of the last SetControls (0 to 5).
    int controlState() const { return m_state; }
    Vexlink* ultimate() const { return Ultimate; }

    QToolBar* tbrGPS = nullptr;
    std::array<QLabel*, 13> lblGPS{};
    std::array<QComboBox*, 3> cboGPS{};
    std::array<QPushButton*, 5> cmdGPS{};
    std::array<QWidget*, 2> picGPS{};
    std::array<QGroupBox*, 4> fraGPS{};
    std::array<QRadioButton*, 4> optGPS{};
    std::array<QLineEdit*, 2> txtGPS{};
    std::array<QProgressBar*, 2> pgrGPS{};
    QTreeWidget* lvGPS = nullptr;
    QTimer* tmrGPS = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectUltimate();
    void cboGPS_Click(int index);
    void cmdGPS_Click(int index);
    void txtGPS_LostFocus(int index);
    void chooseFamily();
    void SetControls(int state);
    void TrkRecords();
    void TrkTime();
    void DeleteRecords();
    void SaveGpsRecord(const QString& trkRow);
    // The status line from the records received and the rows added, and
    // the competitor's stored rows as they grow.
    void showStatus();
    // The rows this download added to the competitor's track.
    int addedRows() const;
    // A whole download none of whose points lay in the flight window: the
    // box says why nothing was stored.
    void tellNothingInWindow();
    // The status line and the box of a logger that holds no track log.
    void tellEmptyLogger();
    // A download the logger sent whole: the bars end full, short of none of
    // the records the logger counted but sent as no point (its track
    // headers, points of one second).
    void endBarsFull();
    // A download cut short: the rows bar ends on the rows stored of the
    // records that came.
    void endRowsBar();
    // The logger's count where it is the total it holds, else 0.
    int loggerTotal() const;
    // After a box about the download: the window stays the one in front.
    void keepInFront();
    // The focus leaves a control about to be disabled for the window itself,
    // never for a control of another window.
    void keepFocusHere();

    // Event handlers of Ultimate.
    void Ultimate_TrkData(const QString& trkRow);
    void Ultimate_LogerCount(int logs);
    void Ultimate_PrgValue(int value);
    void Ultimate_GpsName(const QString& name);
    void Ultimate_AmodData(int index, const QString& dataOut);
    void Ultimate_Aborted();
    void Ultimate_DownOk();
    void Ultimate_GpsDisconnected();
    void tmrGPS_Timer();
    void lvGPS_Click();

    QPointer<Vexlink> Ultimate;
    std::vector<StartListEntry> m_list;
    int m_compNr = 0;
    int m_storedRows = 0;
    int m_rowsShown = 0;     // the competitor's rows the red line last counted
    QString m_compName;      // and the name it gave
    int m_rowsAtStart = 0;   // the competitor's rows when this download started
    int m_received = 0;      // the records this download received
    int m_storedBefore = 0;  // of them, points whose row was stored already
    int m_announced = 0; // the records the logger announced for this download (0: none)
    int m_firstInWindowAt = 0; // the record (from 1) that was the first in the flight window
    TestInfo m_test;
    QTime m_takeOff;
    QTime m_finish;
    bool m_noPort = false;
    bool m_notFound = false; // the logger never answered: its box said so
    bool m_byLibrary = false;
    bool m_closing = false; // unloading: an abort asks nothing
    int m_state = 1;
    std::unique_ptr<TrackStore> m_store;
    std::unique_ptr<GpsRecordSaver> m_saver;
    std::unique_ptr<DownloadProgress> m_progress;
};

} // namespace orvane
