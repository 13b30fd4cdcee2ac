/*
 * Runs the window that downloads a logger's track log into one competitor's Track rows. Form_Load
 * creates the library object Ultimate, whose signals drive the window: cmdGPS_Click sets up a
 * TrackStore and a GpsRecordSaver, VexlinkLoad starts the transfer, and records arrive in
 * Ultimate_TrkData and go on to SaveGpsRecord. Ultimate_DownOk, Ultimate_GpsDisconnected and
 * Ultimate_Aborted deal with the end. m_state decides which controls work, and its value 2 marks a
 * running download. The counters m_received, m_announced and m_storedBefore are reset when a
 * download starts and must keep their values until its end has been reported.
 */
#include "tracks/frmGPS_DLL.h"

#include "common/Paths.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestView.h"
#include "tolvex/Vexlink.h"
#include "tracks/frmGPSHelp.h"
#include "tracks/frmTrackParts.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"
#include "ui/CommonWidgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kAmod = QStringLiteral("Amod");

} // namespace

frmGPS_DLL::frmGPS_DLL() : Form(QStringLiteral("frmGPS_DLL"), 14)
{
    auto* top = new QVBoxLayout(this);
    tbrGPS = closeToolBar(this, QStringLiteral("tbrGPS"));
    top->addWidget(tbrGPS);

    for (int i = 0; i < int(lblGPS.size()); ++i)
        lblGPS[i] = named(new QLabel(this), QStringLiteral("lblGPS(%1)").arg(i));
    for (int i = 0; i < 3; ++i)
        cboGPS[i] = named(new QComboBox(this), QStringLiteral("cboGPS(%1)").arg(i));
    cboGPS[0]->setEditable(true);
    cboGPS[1]->setPlaceholderText(QStringLiteral("Select COM-port"));
    // The order carries meaning: cmdGPS_Click switches on these positions, so a new button belongs
    // at the end.
    const char* buttons[] = {"Remove from DB", "Help?", "Download/Add", "Break", "Refresh Amod"};
    for (int i = 0; i < 5; ++i) {
        cmdGPS[i] = named(new QPushButton(QLatin1String(buttons[i]), this), QStringLiteral("cmdGPS(%1)").arg(i));
        connect(cmdGPS[i], &QPushButton::clicked, this, [this, i] { cmdGPS_Click(i); });
    }
    cmdGPS[0]->setToolTip(QStringLiteral("This action will remove all track records from the database for selected competitor."));
    cmdGPS[2]->setToolTip(QStringLiteral("Download track records from GPS and add to database."));
    cmdGPS[3]->setToolTip(QStringLiteral("Interupt download off track records from GPS."));
    cmdGPS[3]->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        picGPS[i] = named(new QWidget(this), QStringLiteral("picGPS(%1)").arg(i));
        pgrGPS[i] = named(new QProgressBar(this), QStringLiteral("pgrGPS(%1)").arg(i));
        pgrGPS[i]->setTextVisible(false);
        pgrGPS[i]->setRange(0, 1);
        pgrGPS[i]->setValue(0);
    }
    m_progress = std::make_unique<DownloadProgress>(pgrGPS, lblGPS[9], lblGPS[2]);
    const CorrectionFrames parts =
        buildCorrectionFrames(picGPS[0], QStringLiteral("GPS"), {lblGPS[4], lblGPS[5], lblGPS[6], lblGPS[7], lblGPS[8]});
    fraGPS = parts.fra;
    optGPS = parts.opt;
    txtGPS = parts.txt;
    for (QLineEdit* box : txtGPS)
        box->installEventFilter(this);
    lvGPS = named(new QTreeWidget(picGPS[1]), QStringLiteral("lvGPS"));
    lvGPS->setRootIsDecorated(false);
    lvGPS->setHeaderLabels({QStringLiteral("No"), QStringLiteral("Date"), QStringLiteral("UTC first record"),
                            QStringLiteral("Records")});
    connect(lvGPS, &QTreeWidget::itemClicked, this, [this] { lvGPS_Click(); });
    tmrGPS = new QTimer(this);
    tmrGPS->setObjectName(QStringLiteral("tmrGPS"));
    connect(tmrGPS, &QTimer::timeout, this, [this] { tmrGPS_Timer(); });

    lblGPS[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: blue"));
    lblGPS[1]->setText(QStringLiteral("Competitor"));
    lblGPS[2]->setStyleSheet(QStringLiteral("color: red"));
    lblGPS[3]->setText(QStringLiteral("COM Port"));
    lblGPS[10]->setText(QStringLiteral("GPS type"));
    lblGPS[11]->setStyleSheet(QStringLiteral("color: blue"));
    lblGPS[9]->setStyleSheet(QStringLiteral("color: blue"));
    // Room from the start for what a download writes: the logger's name,
    // and the two lines of rows stored and received.
    lblGPS[11]->setMinimumHeight(lblGPS[11]->fontMetrics().lineSpacing());
    lblGPS[9]->setMinimumHeight(2 * lblGPS[9]->fontMetrics().lineSpacing());
    // As wide as its longest line, what Yes to the question after Break
    // removed, so that no family's window (the GT-730's shows no log list
    // and is narrower) cuts it.
    int statusWidth = 0;
    for (const QString& line : abortedStatus(true, 999999).split(QStringLiteral("\r\n")))
        statusWidth = std::max(statusWidth, lblGPS[9]->fontMetrics().horizontalAdvance(line));
    lblGPS[9]->setMinimumWidth(statusWidth + 2 * lblGPS[9]->margin() + 2);
    lblGPS[12]->setText(QStringLiteral("Search for track logs"));
    lblGPS[12]->setStyleSheet(QStringLiteral("font-weight: bold; color: red"));

    top->addWidget(lblGPS[0]);
    auto* comp = new QHBoxLayout;
    comp->addWidget(lblGPS[1]);
    comp->addWidget(cboGPS[0], 1);
    top->addLayout(comp);
    top->addWidget(lblGPS[2]);
    top->addWidget(cmdGPS[0]);
    auto* family = new QGridLayout;
    family->addWidget(lblGPS[10], 0, 0);
    family->addWidget(cboGPS[2], 0, 1);
    family->addWidget(lblGPS[3], 1, 0);
    family->addWidget(cboGPS[1], 1, 1);
    top->addLayout(family);
    auto* amod = new QVBoxLayout(picGPS[1]);
    amod->addWidget(cmdGPS[4]);
    amod->addWidget(lblGPS[12]);
    amod->addWidget(lvGPS);
    top->addWidget(picGPS[1]);
    cmdGPS[4]->setParent(picGPS[1]);
    lblGPS[12]->setParent(picGPS[1]);

    auto* lower = new QVBoxLayout(picGPS[0]);
    // The cast relies on buildCorrectionFrames giving this frame a QGridLayout; with another
    // layout type the call would be undefined behaviour.
    static_cast<QGridLayout*>(fraGPS[0]->layout())->addWidget(cmdGPS[1], 2, 0);
    lower->addWidget(fraGPS[0]);
    lower->addWidget(lblGPS[11]);
    lower->addWidget(fraGPS[3]);
    auto* run = new QHBoxLayout;
    run->addWidget(cmdGPS[2]);
    run->addWidget(cmdGPS[3]);
    lower->addLayout(run);
    lower->addWidget(lblGPS[9]);
    keepRoomWhenHidden(pgrGPS[1]);
    lower->addWidget(pgrGPS[1]);
    lower->addWidget(pgrGPS[0]);
    top->addWidget(picGPS[0]);
    top->addStretch();
    // These parts start hidden: picGPS[1] until chooseFamily meets the Amod family, the other
    // three until TimeCorrection shows them from Get_Data.
    picGPS[1]->hide();
    fraGPS[2]->hide();
    lblGPS[5]->hide();
    cmdGPS[1]->hide();

    // The start number and a competitor's names of 30 characters each show whole.
    showEntriesWhole(cboGPS[0]);
    // activated comes from a user's choice and not from setCurrentIndex, which is why Fill_Combo
    // calls cboGPS_Click itself after it has chosen an entry.
    for (int i = 0; i < 3; ++i)
        connect(cboGPS[i], &QComboBox::activated, this, [this, i] { cboGPS_Click(i); });
    setFixedSizeTwips(5780, 7770);
}

frmGPS_DLL::~frmGPS_DLL() = default;

// Direct connections run the handlers inside the library call that emits the signal. A record is
// therefore counted and saved before the library goes on, and an Abort called from SaveGpsRecord
// reaches it in the middle of the transfer. Queued calls would let the counters lag behind the
// signal that ends the download.
void frmGPS_DLL::connectUltimate()
{
    Vexlink* u = Ultimate;
    connect(u, &Vexlink::TrkData, this, &frmGPS_DLL::Ultimate_TrkData, Qt::DirectConnection);
    connect(u, &Vexlink::LogerCount, this, &frmGPS_DLL::Ultimate_LogerCount, Qt::DirectConnection);
    connect(u, &Vexlink::PrgValue, this, &frmGPS_DLL::Ultimate_PrgValue, Qt::DirectConnection);
    connect(u, &Vexlink::GpsName, this, &frmGPS_DLL::Ultimate_GpsName, Qt::DirectConnection);
    connect(u, &Vexlink::AmodData, this, &frmGPS_DLL::Ultimate_AmodData, Qt::DirectConnection);
    connect(u, &Vexlink::Aborted, this, &frmGPS_DLL::Ultimate_Aborted, Qt::DirectConnection);
    connect(u, &Vexlink::DownOk, this, &frmGPS_DLL::Ultimate_DownOk, Qt::DirectConnection);
    connect(u, &Vexlink::GpsDisconnected, this, &frmGPS_DLL::Ultimate_GpsDisconnected, Qt::DirectConnection);
    // optGPS[3] is the button that cmdGPS_Click and SaveGpsRecord read as leap correction on, so
    // the library's answer changes how later records are saved.
    connect(u, &Vexlink::LeapSec, this, [this](bool leapTrue) {
        optGPS[3]->setChecked(leapTrue);
        optGPS[2]->setChecked(!leapTrue);
    }, Qt::DirectConnection);
    connect(u, &Vexlink::NoBrake, this, [this] { cmdGPS[3]->setEnabled(false); }, Qt::DirectConnection);
    connect(u, &Vexlink::NoCom, this, [this] { m_noPort = true; }, Qt::DirectConnection);
    connect(u, &Vexlink::TmrSet, this, [this](int ms) { tmrGPS->setInterval(ms); }, Qt::DirectConnection);
    connect(u, &Vexlink::TmrStart, tmrGPS, qOverload<>(&QTimer::start), Qt::DirectConnection);
    connect(u, &Vexlink::TmrStopp, tmrGPS, &QTimer::stop, Qt::DirectConnection);
}

// The order matters. The signals are connected before other library calls so that none is lost.
// Get_Data comes before the minute boxes because it reads the home-run minutes into m_test.
// m_noPort is cleared before the library settings are read, so that a NoCom raised from then on
// still counts in Fill_Combo, which comes last.
void frmGPS_DLL::Form_Load()
{
    guard(this, "Form_Load", [&] {
        Ultimate = new Vexlink(this);
        connectUltimate();
        CenterChild(this, -1, -1);
        Get_Data();
        txtGPS[0]->setText(QString::number(InitialMinutesBefore));
        txtGPS[1]->setText(QString::number(m_test.homeRunMinutes));
        m_noPort = false;
        Ultimate->GetDllSettings(QStringLiteral("Orvane"));
        setCaption(QStringLiteral("Download track data from %1 Logger").arg(Ultimate->GpsTypeName(gintGpsType)));
        Ultimate->setGpsLeapSec(m_test.leapSeconds);
        Ultimate->StartLog(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        Fill_Combo(false);
    });
}

void frmGPS_DLL::Form_Unload()
{
    tmrGPS->stop();
    if (Ultimate) {
        // A running download ends without a question; its rows stay.
        m_closing = true;
        // m_closing is set before Abort because Ultimate_Aborted can run inside that call and
        // would otherwise open its question over a closing window.
        if (m_state == 2)
            Ultimate->Abort(true);
        // Without a parent the object is not deleted along with the window, and deleteLater puts
        // off its deletion to the event loop instead of deleting it in the middle of this call.
        Ultimate->disconnect(this);
        Ultimate->setParent(nullptr);
        Ultimate->deleteLater();
        Ultimate = nullptr;
    }
}

// Also called after a download and after a removal; passing m_compNr to preselectedEntry keeps the
// competitor the window was showing.
void frmGPS_DLL::Get_Data()
{
    guard(this, "Get_Data", [&] {
        m_list = readStartList(gcnnDatabase, gintNavTestNr);
        QSignalBlocker block(cboGPS[0]);
        cboGPS[0]->clear();
        if (!m_list.empty()) {
            // A selected row outside the start list selects its first competitor.
            const int index = preselectedEntry(m_list, m_compNr, gNavTestView ? gNavTestView->orderRowSel() : 0);
            for (const StartListEntry& e : m_list)
                cboGPS[0]->addItem(e.entryText());
            // The entry is shown as text with no row current. TrkRecords and TrkTime read the
            // competitor from that text, so a typed start number and a chosen row take the same
            // path.
            cboGPS[0]->setCurrentIndex(-1);
            cboGPS[0]->setEditText(m_list[size_t(index)].entryText());
        }
        TimeCorrection();
        Fill_Labels();
    });
}

void frmGPS_DLL::TimeCorrection()
{
    cmdGPS[1]->show();
    fraGPS[2]->show();
    lblGPS[5]->show();
}

void frmGPS_DLL::Fill_Labels()
{
    guard(this, "Fill_Labels", [&] {
        m_test = readTestInfo(gcnnDatabase, gintNavTestNr);
        lblGPS[0]->setText(m_test.headerText());
        lblGPS[4]->setText(m_test.utcText());
        lblGPS[5]->setText(m_test.leapText());
        lblGPS[8]->setText(gintTimeToLG < 1 ? QStringLiteral("min. after calculated time at FP.")
                                            : QStringLiteral("min. after calculated time at LG."));
        TrkRecords();
        TrkTime();
    });
}

void frmGPS_DLL::TrkRecords()
{
    guard(this, "TrkRecords", [&] {
        const CompetitorRows r =
            competitorRows(gcnnDatabase, m_list, cboGPS[0]->currentText(), gintNavTestNr, m_compNr);
        m_compNr = r.compNr;
        // m_storedRows keeps the last count above 0, which DeleteRecords uses as the length of its
        // bar. m_rowsShown follows the count down to 0 as well and gives the start value of a
        // download.
        if (r.count > 0)
            m_storedRows = r.count;
        m_rowsShown = r.count;
        m_compName = r.name;
        lblGPS[2]->setText(storedRowsText(r.count, r.name));
        cmdGPS[0]->setEnabled(r.count > 0);
    });
}

void frmGPS_DLL::TrkTime()
{
    guard(this, "TrkTime", [&] {
        // The times as the start list stores them now.
        const std::vector<StartListEntry> list = readStartList(gcnnDatabase, gintNavTestNr);
        const StartListEntry* e = entryOfText(list, cboGPS[0]->currentText());
        if (!e)
            throw Error(err::NoCurrentRecord);
        m_takeOff = e->toTime;
        m_finish = e->fpTime;
    });
}

// chooseFamily calls back with PortsOnly true, which refreshes the ports for the new family and
// stops there. Filling the families again from that call would lead to chooseFamily once more,
// without an end.
void frmGPS_DLL::Fill_Combo(bool PortsOnly)
{
    guard(this, "Fill_Combo", [&] {
        {
            QSignalBlocker block(cboGPS[1]);
            cboGPS[1]->clear();
            Ultimate->FindCom();
            const QString transport = Ultimate->GpsComType(gintGpsType);
            int ports = 0;
            if (!m_noPort && transport.contains(QLatin1String("Com"))) {
                for (int i = 0; i < Ultimate->ComCount(); ++i) {
                    if (Ultimate->ComEnabled(i)) {
                        cboGPS[1]->addItem(Ultimate->ComName(i), Ultimate->ComPortGet(i));
                        ++ports;
                    }
                }
            }
            if (transport.contains(QLatin1String("USB")))
                cboGPS[1]->addItem(QStringLiteral("USB"), -1);
            cboGPS[1]->setCurrentIndex(-1);
            // A single entry, or a single COM port beside USB, is chosen without asking. COM ports
            // are added before USB, so with ports at 1 position 0 is the COM port; with two COM
            // ports nothing is selected.
            if (cboGPS[1]->count() == 1 || ports == 1)
                cboGPS[1]->setCurrentIndex(0);
        }
        if (cboGPS[1]->currentIndex() == 0)
            cboGPS_Click(1);
        if (PortsOnly)
            return;
        {
            QSignalBlocker block(cboGPS[2]);
            cboGPS[2]->clear();
            // Lists the family numbers from 1 to 9 that the library shows and allows, without
            // those whose transport is "BT". If gintGpsType is not among them findData gives -1,
            // no family is selected and chooseFamily is not run.
            for (int n = 1; n <= 9; ++n)
                if (Ultimate->GpsVisible(n) && Ultimate->GpsEnabled(n, true) && Ultimate->GpsComType(n) != QLatin1String("BT"))
                    cboGPS[2]->addItem(Ultimate->GpsTypeName(n), n);
            cboGPS[2]->setCurrentIndex(cboGPS[2]->findData(int(gintGpsType)));
        }
        if (cboGPS[2]->currentIndex() >= 0)
            cboGPS_Click(2);
    });
}

void frmGPS_DLL::cboGPS_Click(int index)
{
    guard(this, "cboGPS_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        switch (index) {
        case 0:
            TrkRecords();
            TrkTime();
            break;
        case 1:
            Ultimate->setComPortSet(cboGPS[1]->currentData().toInt());
            break;
        case 2:
            chooseFamily();
            break;
        }
    });
}

void frmGPS_DLL::chooseFamily()
{
    // Only the library's LeapSec or the user turns the leap correction on.
    optGPS[2]->setChecked(true);
    m_byLibrary = false;
    gintGpsType = int16_t(cboGPS[2]->currentData().toInt());
    Ultimate->setGpsTypeNo(gintGpsType);
    // The logger line, the status line and the bars told of the family before.
    lblGPS[11]->clear();
    m_progress->finish();
    lblGPS[9]->clear();
    for (int i = 0; i < 2; ++i) {
        m_progress->bar(i).setRange(0, 1);
        m_progress->bar(i).setValue(0);
    }
    m_progress->finish();
    setCaption(QStringLiteral("Download track data from %1 Logger").arg(Ultimate->GpsTypeName(gintGpsType)));
    const bool amod = Ultimate->GpsTypeName(gintGpsType) == kAmod;
    // State 0 locks the controls during the search. repaint puts the search label on the screen at
    // once, before FindDisk below keeps the thread busy; the taller window makes room for the log
    // list.
    if (amod) {
        SetControls(0);
        picGPS[1]->show();
        lblGPS[12]->show();
        lvGPS->hide();
        setFixedSizeTwips(5780, 8760);
        showForm();
        repaint();
    } else {
        picGPS[1]->hide();
        setFixedSizeTwips(5780, 7770);
        cmdGPS[2]->setEnabled(true);
    }
    Fill_Combo(true);
    lvGPS->clear();
    if (amod) {
        // State 5 shows the logs with Download still off, as a log has to be clicked first. When
        // no disk is found, the 1 ms timer lets this call return before tmrGPS_Timer opens its
        // box.
        if (Ultimate->FindDisk(QStringLiteral("GPS Tracker"))) {
            SetControls(5);
        } else {
            tmrGPS->setInterval(1);
            tmrGPS->start();
        }
    }
}

// Disabling the widget that has the focus makes Qt move the focus on to another one. Taking it to
// the window first prevents that jump, and lets SetControls see from hasFocus that it may pass the
// focus to the Download button.
void frmGPS_DLL::keepFocusHere()
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void frmGPS_DLL::keepInFront()
{
    if (isVisible())
        showForm();
}

// The states follow from the callers: 0 search or removal in progress, 1 after a removal, 2
// download running, 3 after a download or disconnection, 4 no logger found, 5 logs listed and none
// chosen yet. TrkRecords has to run first, because it enables the remove button by the row count
// and states 0 to 2 then switch it off again. keepFocusHere has to come before widgets are
// disabled.
void frmGPS_DLL::SetControls(int state)
{
    TrkRecords();
    keepFocusHere();
    m_state = state;
    const bool ready = state == 1 || state >= 3;
    cmdGPS[2]->setEnabled(state == 1 || state == 3 || state == 4);
    cmdGPS[3]->setEnabled(state == 2);
    cmdGPS[4]->setEnabled(ready);
    if (state == 0 || state == 1 || state == 2)
        cmdGPS[0]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(cboGPS[0]), static_cast<QWidget*>(cboGPS[1]),
                       static_cast<QWidget*>(cboGPS[2]), static_cast<QWidget*>(fraGPS[0]),
                       static_cast<QWidget*>(tbrGPS), static_cast<QWidget*>(txtGPS[0]), static_cast<QWidget*>(txtGPS[1])})
        w->setEnabled(ready);
    if (state == 2) {
        m_progress->finish();
        lblGPS[9]->clear();
        lblGPS[11]->clear();
        m_progress->bar(0).setValue(0);
        m_progress->bar(1).setValue(0);
        m_progress->finish();
        pgrGPS[1]->show();
    }
    if (state == 4 || state == 5) {
        lblGPS[12]->hide();
        lvGPS->show();
    }
    if (hasFocus() && cmdGPS[2]->isEnabled())
        cmdGPS[2]->setFocus(Qt::OtherFocusReason);
}

void frmGPS_DLL::cmdGPS_Click(int index)
{
    guard(this, "cmdGPS_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        switch (index) {
        case 0:
            SetControls(0);
            m_progress->finish();
            m_progress->bar(0).setValue(0);
            m_progress->bar(1).setValue(0);
            m_progress->finish();
            lblGPS[9]->clear();
            DeleteRecords();
            TrkRecords();
            TrkTime();
            SetControls(1);
            break;
        case 1:
            frmGPSHelp::open();
            break;
        case 2: {
            m_announced = 0;
            m_firstInWindowAt = 0;
            m_byLibrary = false;
            m_notFound = false;
            m_received = 0;
            m_storedBefore = 0;
            m_progress->setCount(QString());
            SetControls(2);
            // Read after SetControls(2), whose TrkRecords has just counted the rows in the
            // database. showStatus adds the new rows to this value.
            m_rowsAtStart = m_rowsShown;
            // The settings are fixed at the start, apart from the two correction switches, which
            // SaveGpsRecord passes again with each record. Take-off and finish are whole seconds
            // since midnight, 10:15:00 giving 36900; an empty time goes in as 0.
            DownloadSettings s;
            s.testDate = m_test.date;
            s.utcLocalDiff = m_test.utcLocalDiff;
            s.utcOn = optGPS[1]->isChecked();
            s.leapSeconds = m_test.leapSeconds;
            s.leapOn = optGPS[3]->isChecked();
            s.takeOffSeconds = m_takeOff.isValid() ? m_takeOff.msecsSinceStartOfDay() / 1000 : 0;
            s.finishSeconds = m_finish.isValid() ? m_finish.msecsSinceStartOfDay() / 1000 : 0;
            s.beforeMinutes = typedLeadingValue(txtGPS[0]->text());
            s.afterMinutes = typedLeadingValue(txtGPS[1]->text());
            s.timeToLG = gintTimeToLG;
            // The saver gets the store, so the store is made first. Both are kept after the end of
            // the download: Ultimate_Aborted removes rows through m_store by the times m_saver has
            // noted.
            m_store = std::make_unique<TrackStore>(gcnnDatabase, gintNavTestNr, m_compNr);
            m_saver = std::make_unique<GpsRecordSaver>(s, *m_store);
            Ultimate->VexlinkLoad();
            break;
        }
        case 3:
            // Break just asks the library to stop. The question about the stored rows is left to
            // Ultimate_Aborted, which runs on the library's signal.
            Ultimate->Abort(true);
            break;
        case 4:
            cboGPS_Click(2);
            break;
        }
    });
}

void frmGPS_DLL::DeleteRecords()
{
    guard(this, "DeleteRecords", [&] {
        WaitCursor wait;
        PacedProgressBar& bar = m_progress->bar(0);
        // The bar runs backwards from the last known row count to what removeAll reports as
        // remaining. The maximum is at least 1, because a Qt progress bar with a range from 0 to 0
        // shows a busy state.
        bar.setRange(0, qMax(m_storedRows, 1));
        bar.setValue(m_storedRows);
        TrackStore(gcnnDatabase, gintNavTestNr, m_compNr).removeAll([&](int remaining) { bar.setValue(remaining); });
        bar.finish();
        Get_Data();
    });
}

bool frmGPS_DLL::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txtGPS[i])
            continue;
        // The selection is queued because a mouse press that gives the box its focus is handled
        // after this event and would clear a selection made now.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtGPS[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            txtGPS_LostFocus(i);
    }
    return Form::eventFilter(watched, event);
}

void frmGPS_DLL::txtGPS_LostFocus(int index)
{
    guard(this, "txtGPS_LostFocus", ErrorStyle::standard().withExtra(QString::number(index)),
          [&] { txtGPS[index]->setText(minuteBoxText(txtGPS[index]->text())); });
}

int frmGPS_DLL::addedRows() const { return m_saver ? int(m_saver->insertedTimes().size()) : 0; }

// The stored total is worked out, not queried: 2000 rows at the start and 131 added show 2131.
// Rows stored before are already part of the start value, so they must not be added again.
void frmGPS_DLL::showStatus()
{
    m_progress->setStatus(downloadStatusText(addedRows(), m_received, gintGpsType, m_storedBefore));
    m_progress->setCount(storedRowsText(m_rowsAtStart + addedRows(), m_compName));
}

void frmGPS_DLL::Ultimate_TrkData(const QString& trkRow)
{
    guard(this, "Ultimate_TrkData", [&] {
        ++m_received;
        // While the library sets the bar through Ultimate_PrgValue, records are not counted on it
        // here, or both would move it.
        if (!m_byLibrary) {
            PacedProgressBar& received = m_progress->bar(0);
            if (m_announced == 0) {
                // Nothing told how many records come: the bar runs busy
                // (a bar full from the first record on would say the
                // download is done) and ends on what came.
                received.setRange(0, 0);
            } else if (received.maximum() < received.value() + 1) {
                // More records came than announced: a bar standing at 100 of 100 grows to 101
                // before the step, so the value stays inside the range.
                received.setMaximum(received.value() + 1);
            }
            received.setValue(received.value() + 1);
        }
        SaveGpsRecord(trkRow);
    });
}

void frmGPS_DLL::SaveGpsRecord(const QString& trkRow)
{
    if (!m_saver)
        return;
    // Set for each record because the LeapSec signal can switch the option while records are
    // coming in.
    m_saver->setOptions(optGPS[1]->isChecked(), optGPS[3]->isChecked());
    const SaveOutcome o = m_saver->save(trkRow);
    // The rows bar holds this record and every one still to come; the
    // records bar has counted this one already.
    PacedProgressBar& rowsBar = m_progress->bar(1);
    if (o.firstInWindow) {
        m_firstInWindowAt = m_received;
        // With 100 records announced and the 30th the first inside the window, the records bar
        // stands at 30, and 100 - 30 + 1 = 71 records, this one included, can still give a row.
        if (m_announced > 0)
            rowsBar.setMaximum(qMax(m_progress->bar(0).maximum() - m_progress->bar(0).value() + 1, 1));
    }
    // Without a count from the logger the rows bar runs busy too, its value
    // the rows stored so far; both bars end on what came (endBarsFull).
    if (m_announced == 0 && m_firstInWindowAt > 0)
        rowsBar.setRange(0, 0);
    const auto countRow = [&] {
        if (m_announced == 0)
            rowsBar.setValue(rowsBar.value() + 1);
        else
            DownloadProgress::advance(rowsBar);
    };
    switch (o.kind) {
    case SaveOutcome::Stored:
        countRow();
        break;
    case SaveOutcome::Duplicate:
        // The row exists already, so the download goes on: the record moves the rows bar and is
        // counted apart from the rows added, which keeps it out of what Yes removes after a Break.
        ++m_storedBefore;
        LogError(objectName(), QStringLiteral("SaveGpsRecord"), QString::number(err::DatabaseError), err::DatabaseError,
                 QStringLiteral("The row cannot be stored: the key exists already"));
        countRow();
        break;
    case SaveOutcome::Failed:
        guard(this, "SaveGpsRecord", [&] { throw o.error; });
        // A refused write is not repeated for every point: the download breaks.
        if (o.writeFailed)
            Ultimate->Abort(true);
        break;
    // These two outcomes store nothing and leave the rows bar where it is; the status below still
    // changes, as the record was received.
    case SaveOutcome::Outside:
    case SaveOutcome::NotLater:
        break;
    }
    showStatus();
}

void frmGPS_DLL::Ultimate_LogerCount(int logs)
{
    guard(this, "Ultimate_LogerCount", ErrorStyle::standard().withExtra(QString::number(logs)), [&] {
        // Both bars start with the same length; SaveGpsRecord sets a new one for the rows bar at
        // the first record inside the window. A count of 0 gives a length of 1 here and lets the
        // bars run busy once records arrive.
        m_announced = logs;
        for (int i = 0; i < 2; ++i) {
            m_progress->bar(i).setRange(0, qMax(logs, 1));
            m_progress->bar(i).setValue(0);
        }
        m_progress->finish();
    });
}

void frmGPS_DLL::Ultimate_PrgValue(int value)
{
    guard(this, "Ultimate_PrgValue",
          ErrorStyle::standard().withExtra(QStringLiteral("Value %1 Max %2").arg(value).arg(m_progress->bar(0).maximum())), [&] {
              // -1 hands the records bar back to the counting in Ultimate_TrkData. Another value,
              // once a count was announced, sets the bar and takes that counting over.
              if (value == -1) {
                  m_progress->bar(0).setValue(0);
                  m_byLibrary = false;
              } else if (m_announced == 0) {
                  // A progress without a count (the GT-730's sectors done) is
                  // no count of records: the bars go on counting the records.
              } else {
                  m_progress->bar(0).setValue(qMin(value, m_progress->bar(0).maximum()));
                  m_byLibrary = true;
              }
              if (gintGpsType == 4)
                  m_progress->setStatus(QStringLiteral("\r\n%1 records downloaded.").arg(m_progress->bar(0).value()));
          });
}

void frmGPS_DLL::Ultimate_GpsName(const QString& name)
{
    guard(this, "Ultimate_GpsName", ErrorStyle::standard().withExtra(name), [&] {
        lblGPS[11]->setText(name);
        lblGPS[11]->repaint();
    });
}

void frmGPS_DLL::Ultimate_AmodData(int index, const QString& dataOut)
{
    guard(this, "Ultimate_AmodData", [&] {
        QString text = dataOut;
        const QStringList items = SplitList(text, false);
        if (index == 1) {
            auto* item = new QTreeWidgetItem(lvGPS);
            // The first item is shown as it came, the others without their first character; items
            // after the fourth are ignored. Rows must stay in the order they arrive, since
            // lvGPS_Click turns a row's position into the log number.
            for (int i = 0; i < 4 && i < items.size(); ++i)
                item->setText(i, i == 0 ? items[i] : items[i].mid(1));
            lvGPS->scrollToItem(item);
        } else if (index == 2) {
            lblGPS[11]->setText(dataOut);
        }
    });
}

void frmGPS_DLL::lvGPS_Click()
{
    guard(this, "lvGPS_Click", [&] {
        // Log numbers count from 1: the top row gives 1, and no current item gives -1 + 1 = 0,
        // which ends the call.
        const int index = lvGPS->indexOfTopLevelItem(lvGPS->currentItem()) + 1;
        if (index < 1)
            return;
        cmdGPS[2]->setEnabled(true);
        Ultimate->setFileName(index);
        for (int i = 0; i < 2; ++i) {
            m_progress->bar(i).setRange(0, qMax(Ultimate->Records(index), 1));
            m_progress->bar(i).setValue(0);
        }
        m_progress->finish();
    });
}

void frmGPS_DLL::Ultimate_Aborted()
{
    guard(this, "Ultimate_Aborted", [&] {
        if (m_closing)
            return;
        // Nothing to break any more, also while the question is open.
        keepFocusHere();
        cmdGPS[3]->setEnabled(false);
        m_progress->finish();
        const bool silent = Ultimate->LastDownloadEnd() == Vexlink::DownloadEnd::Silent;
        const int received = m_received;
        // A logger that never answered was told in its own box, not as a Break.
        if (!m_notFound)
            lblGPS[9]->setText(abortedStatus(silent, 0));
        // The bars keep what came and what was stored of it.
        endRowsBar();
        // The rows this download inserted, which Yes removes; a point whose
        // row was stored before counts for the bar but is not this download's.
        const int inserted = addedRows();
        const QString silentLine = silent ? silentLoggerText(received, loggerTotal()) + QStringLiteral("\r\n") : QString();
        if (inserted > 0 && m_store) {
            // No is the default button, so pressing Enter by habit keeps the rows.
            if (MsgBox(silentLine + abortedRowsQuestion(inserted), vbYesNo | vbCritical | vbDefaultButton2,
                       QStringLiteral("Aborted download"))
                == vbYes) {
                // Removes by the times noted during this download and not by competitor, so rows
                // stored earlier stay.
                m_store->removeTimes(m_saver->insertedTimes());
                TrkRecords();
                // What stays stored of the records that came: the rows that
                // were there before.
                DownloadProgress::setBounded(m_progress->bar(1), m_storedBefore);
                m_progress->finish();
                if (!m_notFound)
                    lblGPS[9]->setText(abortedStatus(silent, inserted));
            }
            keepInFront();
        } else if (silent) {
            MsgBox(silentLine + QStringLiteral("This download stored no row."), vbExclamation,
                   QStringLiteral("Aborted download"));
            keepInFront();
        }
    });
}

// 0 tells the texts that no real total is known, so an estimate is not shown as "2000 of 5960
// records".
int frmGPS_DLL::loggerTotal() const { return loggerCountIsTotal(gintGpsType) ? m_announced : 0; }

// For a download that was cut short. With 5960 announced, 2000 received, 1500 added and 300 stored
// before, the records bar ends at 2000 of 5960 and the rows bar at 1800 of 2000. Bars driven by
// the library are left alone.
void frmGPS_DLL::endRowsBar()
{
    if (m_byLibrary || m_received <= 0)
        return;
    // Of the records that came, the rows stored (this download's and the
    // ones stored before); the records bar keeps what came of the count
    // (of what came, where nothing counted them).
    m_progress->finish();
    PacedProgressBar& received = m_progress->bar(0);
    received.setRange(0, qMax(m_announced, m_received));
    received.setValue(m_received);
    PacedProgressBar& stored = m_progress->bar(1);
    stored.setRange(0, m_received);
    stored.setValue(qMin(addedRows() + m_storedBefore, m_received));
    m_progress->finish();
}

// For a download that came to its end. With 2000 received and 1800 rows, new and stored before,
// the bars end at 2000 of 2000 and 1800 of 1800; without rows the second stays empty at 0 of 1.
void frmGPS_DLL::endBarsFull()
{
    if (m_byLibrary || m_received <= 0)
        return;
    // The logger's count is an estimate for the bars (a unit counts its
    // track headers, a logger may hold more than it announced): the bars
    // end on the records that came and the rows they gave.
    PacedProgressBar& received = m_progress->bar(0);
    received.setRange(0, m_received);
    received.setValue(m_received);
    const int rows = addedRows() + m_storedBefore;
    PacedProgressBar& stored = m_progress->bar(1);
    stored.setRange(0, qMax(rows, 1));
    stored.setValue(rows);
    m_progress->finish();
}

void frmGPS_DLL::tellNothingInWindow()
{
    if (!m_saver || m_saver->pointsRead() == 0 || m_saver->pointsInWindow() > 0)
        return;
    const QString why = windowMissText(m_saver->window(), m_saver->pointsDay(), m_test.date, QStringLiteral("the flight"));
    MsgBox(nothingInWindowText(m_received, m_compName, why), vbExclamation, QStringLiteral("Nothing stored"));
    keepInFront();
}

void frmGPS_DLL::tellEmptyLogger()
{
    lblGPS[9]->setText(emptyLoggerStatus());
    MsgBox(emptyLoggerText(), vbExclamation, QStringLiteral("No track log"));
    keepInFront();
}

void frmGPS_DLL::Ultimate_DownOk()
{
    guard(this, "Ultimate_DownOk", [&] {
        m_progress->finish();
        // Noted before SetControls(3) changes m_state. If DownOk and GpsDisconnected both come for
        // one download, the second finds the state no longer at 2 and reports nothing more.
        const bool running = m_state == 2;
        if (running)
            endBarsFull();
        Get_Data();
        SetControls(3);
        // A log whose status said it held data may still hold no record:
        // the download ends as one of an empty logger.
        if (running && m_received == 0 && !m_byLibrary) {
            tmrGPS->stop();
            tellEmptyLogger();
        } else if (running) {
            tellNothingInWindow();
        }
        if (m_saver)
            m_saver->clearFirstPoint();
    });
}

void frmGPS_DLL::Ultimate_GpsDisconnected()
{
    m_progress->finish();
    const bool running = m_state == 2;
    const Vexlink::DownloadEnd end = Ultimate->LastDownloadEnd();
    // A whole download fills the bars. A lost one goes through endRowsBar below, which leaves the
    // records bar short of a larger announced count.
    if (running && end == Vexlink::DownloadEnd::Whole)
        endBarsFull();
    Get_Data();
    SetControls(3);
    if (!running)
        return;
    switch (end) {
    case Vexlink::DownloadEnd::Lost:
        // Cut off before the logger's last record: not a whole flight. The
        // box says so; no time-out report follows it.
        tmrGPS->stop();
        endRowsBar();
        lblGPS[9]->setText(lostConnectionStatus(addedRows(), m_received, loggerTotal(), m_storedBefore));
        MsgBox(lostConnectionText(m_received, loggerTotal(), addedRows(), m_storedBefore), vbExclamation,
               QStringLiteral("Connection lost"));
        keepInFront();
        break;
    case Vexlink::DownloadEnd::Empty:
        tmrGPS->stop();
        tellEmptyLogger();
        break;
    case Vexlink::DownloadEnd::NoPort:
        // The library's box has said why; nothing waits for a logger.
        tmrGPS->stop();
        lblGPS[9]->setText(QStringLiteral("The port cannot be opened."));
        break;
    case Vexlink::DownloadEnd::Whole:
        tellNothingInWindow();
        break;
    // A logger that fell silent ends up here without a report, because Ultimate_Aborted tells of
    // it.
    default:
        break;
    }
}

void frmGPS_DLL::tmrGPS_Timer()
{
    guard(this, "tmrGPS_Timer", [&] {
        tmrGPS->stop();
        // Nothing to break behind the box: the download is given up first,
        // and its end is this box alone.
        const QString name = Ultimate->GpsTypeName(Ultimate->GpsTypeNo() + 1);
        // Set before Abort: Ultimate_Aborted then leaves the status line alone, and the text set
        // here stays the one shown.
        m_notFound = true;
        keepFocusHere();
        cmdGPS[3]->setEnabled(false);
        Ultimate->Abort(true);
        // Stopped again, because a TmrStart signal during Abort would have started the timer and
        // this box would come twice.
        tmrGPS->stop();
        m_progress->finish();
        lblGPS[9]->setText(QStringLiteral("No %1 found.").arg(name));
        MsgBox(QStringLiteral("No %1 found check connection and power").arg(name), vbExclamation,
               QStringLiteral("Logger not found"));
        SetControls(4);
        keepInFront();
    });
}

} // namespace orvane
