/*
 * Downloads logged tracks from a Bluetooth logger through a Vexlink object and stores them for one
 * competitor. Buttons and lists send commands to that object, which answers with signals; the
 * Ultimate_ handlers turn these into list rows, progress and enabled buttons. The usual path is to
 * choose a radio if several are offered, discover loggers, pick one, connect, pick a log and
 * download. During a download, data lines pass from Ultimate_TrkData to SaveGpsRecord and the
 * m_saver that btDownLoad created beforehand. TrkRecords keeps m_compNr and m_trkRecords in step
 * with the competitor box, and m_testNr ties the window to the test it was opened for.
 */
#include "tracks/frmRBT_DLL.h"

#include "common/DateText.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestView.h"
#include "ui/WindowSlots.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"
#include "ui/CommonWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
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

// The RoyalTek family of the download library.
constexpr int kRoyalTek = 7;

// Columns of the logger list.
enum LoggerColumn { MacAddress, LoggerName, Paired, Connected };

} // namespace

// Builds the widgets and their connections. The logger object does not exist yet; Form_Load
// creates it, so nothing here may use Ultimate.
frmRBT_DLL::frmRBT_DLL() : Form(QStringLiteral("frmRBT_DLL"), slot::frmRBT_DLL)
{
    setCaption(QStringLiteral("Download track data from RoyalTek RBT 2300"));
    auto* top = new QVBoxLayout(this);
    tbrRBT = closeToolBar(this, QStringLiteral("tbrRBT"));
    top->addWidget(tbrRBT);

    for (int i = 0; i < int(lblRBT.size()); ++i)
        lblRBT[i] = named(new QLabel(this), QStringLiteral("lblRBT(%1)").arg(i));
    for (int i = 0; i < 2; ++i)
        cboRBT[i] = named(new QComboBox(this), QStringLiteral("cboRBT(%1)").arg(i));
    const char* buttons[] = {"Remove from DB", "Discover GPSs", "Abort", "Connect", "Disconnect", "Download/Add", "Break"};
    for (int i = 0; i < 7; ++i) {
        // The position in the text list above is the button's number in cmdRBT_Click and
        // SetControls, so a new text in the middle would shift the meaning of those that follow.
        cmdRBT[i] = named(new QPushButton(QLatin1String(buttons[i]), this), QStringLiteral("cmdRBT(%1)").arg(i));
        connect(cmdRBT[i], &QPushButton::clicked, this, [this, i] { cmdRBT_Click(i); });
    }
    cmdRBT[0]->setToolTip(
        QStringLiteral("This action will remove all track records from the database for selected competitor."));
    for (int i = 0; i < 2; ++i) {
        lvRBT[i] = named(new QTreeWidget(this), QStringLiteral("lvRBT(%1)").arg(i));
        lvRBT[i]->setRootIsDecorated(false);
        lvRBT[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(lvRBT[i], &QTreeWidget::itemClicked, this, [this, i] { lvRBT_Click(i); });
        pgrRBT[i] = named(new QProgressBar(this), QStringLiteral("pgrRBT(%1)").arg(i));
        pgrRBT[i]->setTextVisible(false);
        // Thin bars, as in the print windows: the window stays within a
        // screen of 768 lines whatever the user's font.
        pgrRBT[i]->setMaximumHeight(twipsToPx(180));
        pgrRBT[i]->setRange(0, 1);
        pgrRBT[i]->setValue(0);
    }
    // Created after the loop because it takes the two bars made there. Later changes to the bars'
    // values go through it, so that they are paced.
    m_progress = std::make_unique<DownloadProgress>(pgrRBT, lblRBT[8]);
    lvRBT[0]->setHeaderLabels({QStringLiteral("MAC address"), QStringLiteral("Name"), QStringLiteral("Paired"),
                               QStringLiteral("Connected")});
    lvRBT[1]->setHeaderLabels({QStringLiteral("No"), QStringLiteral("Date"), QStringLiteral("UTC first record"),
                               QStringLiteral("Records"), QStringLiteral("Type")});
    for (QTreeWidget* list : lvRBT)
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The correction frames of the logger windows, without the leap-second
    // pair: this download applies none.
    auto* leapLabel = new QLabel(this);
    // The shared builder expects five labels, so a temporary one stands in for the leap second
    // label and is removed again with its frame.
    const CorrectionFrames parts = buildCorrectionFrames(
        this, QStringLiteral("RBT"), {lblRBT[4], leapLabel, lblRBT[5], lblRBT[6], lblRBT[7]});
    delete parts.fra[2];
    delete leapLabel;
    // The builder's frames 0, 1 and 3 become 0, 1 and 2 here. The last one therefore gets a new
    // object name to match its place in this array.
    fraRBT = {parts.fra[0], parts.fra[1], parts.fra[3]};
    fraRBT[2]->setObjectName(QStringLiteral("fraRBT(2)"));
    optRBT = {parts.opt[0], parts.opt[1]};
    txtRBT = parts.txt;
    for (QLineEdit* box : txtRBT)
        box->installEventFilter(this);

    // Has no interval here and is not started: the library sets the interval through TmrSet and
    // starts and stops the timer through its own signals.
    tmrRBT = new QTimer(this);
    tmrRBT->setObjectName(QStringLiteral("tmrRBT"));
    connect(tmrRBT, &QTimer::timeout, this, [this] { tmrRBT_Timer(); });

    lblRBT[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #E0E0E0"));
    lblRBT[1]->setText(QStringLiteral("Competitor"));
    lblRBT[2]->setStyleSheet(QStringLiteral("color: red; background: #E0E0E0"));
    lblRBT[2]->setMinimumHeight(2 * lblRBT[2]->fontMetrics().lineSpacing());
    lblRBT[3]->setText(QStringLiteral("Select BT    radio provider"));
    lblRBT[8]->setStyleSheet(QStringLiteral("color: red; background: #E0E0E0"));
    lblRBT[8]->setMinimumHeight(2 * lblRBT[8]->fontMetrics().lineSpacing());
    cboRBT[1]->setPlaceholderText(QStringLiteral("Select"));

    top->addWidget(lblRBT[0]);
    auto* comp = new QHBoxLayout;
    comp->addWidget(lblRBT[1]);
    comp->addWidget(cboRBT[0], 1);
    top->addLayout(comp);
    top->addWidget(lblRBT[2]);
    top->addWidget(cmdRBT[0]);
    auto* radio = new QHBoxLayout;
    radio->addWidget(lblRBT[3]);
    radio->addWidget(cboRBT[1], 1);
    keepRoomWhenHidden(lblRBT[3]);
    keepRoomWhenHidden(cboRBT[1]);
    top->addLayout(radio);
    top->addWidget(lvRBT[0], 1);
    auto* steps = new QHBoxLayout;
    for (int i = 1; i <= 4; ++i)
        steps->addWidget(cmdRBT[i]);
    top->addLayout(steps);
    top->addWidget(lvRBT[1], 1);
    top->addWidget(fraRBT[0]);
    top->addWidget(fraRBT[2]);
    auto* run = new QHBoxLayout;
    run->addWidget(cmdRBT[5]);
    run->addWidget(cmdRBT[6]);
    top->addLayout(run);
    top->addWidget(lblRBT[8]);
    keepRoomWhenHidden(pgrRBT[1]);
    top->addWidget(pgrRBT[1]);
    top->addWidget(pgrRBT[0]);
    pgrRBT[1]->hide();

    // The start number and a competitor's names of 30 characters each show whole.
    showEntriesWhole(cboRBT[0]);
    // Both boxes are connected: box 0 changes the competitor, box 1 the radio.
    for (int i = 0; i < 2; ++i)
        connect(cboRBT[i], &QComboBox::activated, this, [this, i] { cboRBT_Click(i); });
    setFixedSizeTwips(5655, 8685);
}

frmRBT_DLL::~frmRBT_DLL() = default;

// Connects the library's signals to this window. With direct connections a handler runs inside the
// library call that emits the signal, before that call continues, so handlers can run while a
// button's command is still in progress. Call it once for a Vexlink object, since a second call
// would make the handlers run twice per signal.
void frmRBT_DLL::connectUltimate()
{
    Vexlink* u = Ultimate;
    const auto direct = Qt::DirectConnection;
    connect(u, &Vexlink::RadioSelected, this, &frmRBT_DLL::Ultimate_RadioSelected, direct);
    connect(u, &Vexlink::RadiosList, this, &frmRBT_DLL::Ultimate_RadiosList, direct);
    connect(u, &Vexlink::TmrSet, this, [this](int ms) { tmrRBT->setInterval(ms); }, direct);
    connect(u, &Vexlink::TmrStart, tmrRBT, qOverload<>(&QTimer::start), direct);
    connect(u, &Vexlink::TmrStopp, tmrRBT, &QTimer::stop, direct);
    connect(u, &Vexlink::RbtFinding, this, &frmRBT_DLL::Ultimate_RbtFinding, direct);
    connect(u, &Vexlink::LogersList, this, &frmRBT_DLL::Ultimate_LogersList, direct);
    connect(u, &Vexlink::Aborted, this, &frmRBT_DLL::Ultimate_Aborted, direct);
    connect(u, &Vexlink::RbtPared, this, &frmRBT_DLL::Ultimate_RbtPared, direct);
    connect(u, &Vexlink::RbtConnected, this, &frmRBT_DLL::Ultimate_RbtConnected, direct);
    connect(u, &Vexlink::LogerCount, this, &frmRBT_DLL::Ultimate_LogerCount, direct);
    connect(u, &Vexlink::UpBarList, this, &frmRBT_DLL::Ultimate_UpBarList, direct);
    connect(u, &Vexlink::ListOk, this, &frmRBT_DLL::Ultimate_ListOk, direct);
    connect(u, &Vexlink::TrkData, this, &frmRBT_DLL::Ultimate_TrkData, direct);
    connect(u, &Vexlink::DownOk, this, &frmRBT_DLL::Ultimate_DownOk, direct);
    connect(u, &Vexlink::GpsDisconnected, this, &frmRBT_DLL::Ultimate_GpsDisconnected, direct);
    connect(u, &Vexlink::RbtUnPared, this, &frmRBT_DLL::Ultimate_RbtUnPared, direct);
    connect(u, &Vexlink::Hourglass, this, &frmRBT_DLL::Ultimate_Hourglass, direct);
}

// Prepares the window and then starts the library. The order matters: signals are connected before
// the first library command, and the test data is read before the minute boxes take their defaults
// from it.
void frmRBT_DLL::Form_Load()
{
    guard(this, "Form_Load", [&] {
        // The test whose start list the window shows stays the window's,
        // whatever another window makes current meanwhile.
        m_testNr = gintNavTestNr;
        m_timeToLG = gintTimeToLG;
        Ultimate = new Vexlink(this);
        connectUltimate();
        CenterChild(this, -1, -1);
        Get_Data();
        Fill_Labels();
        txtRBT[0]->setText(QString::number(InitialMinutesBefore));
        txtRBT[1]->setText(QString::number(m_test.homeRunMinutes));
        // Must come before RbtRadio, whose answer may show the radio box and disable Discover.
        // Done afterwards, this would hide the box again.
        SetControls(0);
        Ultimate->GetDllSettings(QStringLiteral("Orvane"));
        Ultimate->RbtRadio();
    });
}

// Releases the logger object when the window closes. The timer stops first, so its message box
// cannot come up for a closed window, and the pointer is restored because an override holds for
// the whole application.
void frmRBT_DLL::Form_Unload()
{
    guard(this, "Form_Unload", ErrorStyle::standard(), [&] {
        tmrRBT->stop();
        Ultimate_Hourglass(false);
        if (Ultimate) {
            // No library event reaches the closed window; the connection is
            // left to the library, which ends it when it is released.
            Ultimate->disconnect(this);
            // Without a parent the object is not deleted along with the window. deleteLater then
            // removes it from the event loop, not in the middle of one of its own calls that may
            // still be running.
            Ultimate->setParent(nullptr);
            Ultimate->deleteLater();
            Ultimate = nullptr;
        }
    });
}

// Passes the logger family on to the library; after the window has been unloaded Ultimate is null
// and the call has no effect.
void frmRBT_DLL::SelectRBT(int family)
{
    if (Ultimate)
        Ultimate->setGpsTypeNo(family);
}

// Refills the competitor box and recounts the rows. The choice is worked out from the present
// m_compNr and the grid's selected row, with 0 standing for no grid. DeleteRecords calls this too,
// so the selection is made anew after a deletion.
void frmRBT_DLL::Get_Data()
{
    guard(this, "Get_Data", [&] {
        m_list = readStartList(gcnnDatabase, m_testNr);
        QSignalBlocker block(cboRBT[0]);
        cboRBT[0]->clear();
        for (const StartListEntry& e : m_list)
            cboRBT[0]->addItem(e.entryText(), e.compNr);
        cboRBT[0]->setCurrentIndex(
            preselectedEntry(m_list, m_compNr, gNavTestView ? gNavTestView->orderRowSel() : 0));
        TrkRecords();
    });
}

// Rereads the test and the competitor's times. btDownLoad calls it again, so that a download uses
// the present date and UTC difference rather than those from when the window opened.
void frmRBT_DLL::Fill_Labels()
{
    guard(this, "Fill_Labels", [&] {
        m_test = readTestInfo(gcnnDatabase, m_testNr);
        lblRBT[0]->setText(m_test.headerText());
        lblRBT[4]->setText(m_test.utcText());
        lblRBT[7]->setText(m_timeToLG < 1 ? QStringLiteral("min. after calculated time at FP.")
                                          : QStringLiteral("min. after calculated time at LG."));
        TrkTime();
    });
}

// Finds the competitor for the text in the box and counts the stored rows. m_compNr decides whose
// rows are deleted or added, and m_trkRecords decides whether Discover first asks about adding
// more.
void frmRBT_DLL::TrkRecords()
{
    guard(this, "TrkRecords", [&] {
        const CompetitorRows r = competitorRows(gcnnDatabase, m_list, cboRBT[0]->currentText(), m_testNr, m_compNr);
        m_compNr = r.compNr;
        // An empty name keeps the previous one, so the label below and the question in
        // cmdRBT_Click still have a name to show.
        if (!r.name.isEmpty())
            m_compName = r.name;
        m_trkRecords = r.count;
        lblRBT[2]->setText(storedRowsText(r.count, m_compName));
        cmdRBT[0]->setEnabled(r.count > 0);
    });
}

// Sets the takeoff and finish times together or not at all: a competitor missing from the list, or
// either time missing, raises an error before the assignments, and the guard here deals with it.
void frmRBT_DLL::TrkTime()
{
    guard(this, "TrkTime", [&] {
        // The times as the start list stores them now.
        const std::vector<StartListEntry> list = readStartList(gcnnDatabase, m_testNr);
        const StartListEntry* e = entryOfText(list, cboRBT[0]->currentText());
        if (!e)
            throw Error(err::NoCurrentRecord);
        if (!e->toTime.isValid() || !e->fpTime.isValid())
            throw Error(err::InvalidUseOfNull);
        m_takeOff = e->toTime;
        m_finish = e->fpTime;
    });
}

// Removes the competitor's rows while bar 0 runs down from the stored count to what remains. The
// range is at least 1, so an empty count does not give a bar from 0 to 0.
void frmRBT_DLL::DeleteRecords()
{
    guard(this, "DeleteRecords", [&] {
        WaitCursor wait;
        PacedProgressBar& bar = m_progress->bar(0);
        bar.setRange(0, qMax(m_trkRecords, 1));
        m_progress->bar(1).setValue(0);
        bar.setValue(m_trkRecords);
        TrackStore(gcnnDatabase, m_testNr, m_compNr).removeAll(
            [&](int remaining) { DownloadProgress::setBounded(bar, remaining); });
        m_progress->finish();
        Get_Data();
    });
}

// Gets a download ready without starting it: the caller starts the transfer afterwards with
// VexlinkLoad. It fixes the settings, the time window and the competitor for the rows to come.
void frmRBT_DLL::btDownLoad()
{
    guard(this, "btDownLoad", [&] {
        Fill_Labels();
        DownloadSettings s;
        s.testDate = m_test.date;
        s.utcLocalDiff = m_test.utcLocalDiff;
        s.utcOn = optRBT[1]->isChecked();
        s.leapOn = false;
        s.laterOnly = false;
        // The saver takes times as seconds since midnight, so 10:15:30 becomes 36930. A time that
        // is not set is passed as 0.
        s.takeOffSeconds = m_takeOff.isValid() ? m_takeOff.msecsSinceStartOfDay() / 1000 : 0;
        s.finishSeconds = m_finish.isValid() ? m_finish.msecsSinceStartOfDay() / 1000 : 0;
        s.beforeMinutes = typedLeadingValue(txtRBT[0]->text());
        s.afterMinutes = typedLeadingValue(txtRBT[1]->text());
        s.timeToLG = m_timeToLG;
        // The store comes first because the saver is built on it. It is bound to the competitor
        // chosen at this moment.
        m_store = std::make_unique<TrackStore>(gcnnDatabase, m_testNr, m_compNr);
        m_saver = std::make_unique<GpsRecordSaver>(s, *m_store);
        pgrRBT[1]->show();
        pgrRBT[1]->setEnabled(true);
        // The bars are finished before the reset and again after it, so no older value turns up
        // later and the zeros show at once.
        m_progress->finish();
        m_progress->bar(0).setValue(0);
        m_progress->bar(1).setValue(0);
        m_progress->finish();
        lblRBT[8]->clear();
    });
}

void frmRBT_DLL::cboRBT_Click(int index)
{
    guard(this, "cboRBT_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        if (index == 0) {
            TrkRecords();
            TrkTime();
        } else {
            // Discover hands this index to the library. The button was disabled when the radio
            // list arrived and is released by the choice.
            m_radio = cboRBT[1]->currentIndex();
            cmdRBT[1]->setEnabled(true);
        }
    });
}

void frmRBT_DLL::cmdRBT_Click(int index)
{
    guard(this, "cmdRBT_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        switch (index) {
        case 0:
            DeleteRecords();
            TrkRecords();
            TrkTime();
            break;
        case 1:
            // With rows already stored, Discover asks first. Yes connects straight to the logger
            // without a new search, and No does nothing; in both cases the discovery below is
            // skipped.
            if (m_trkRecords > 0) {
                if (MsgBox(QStringLiteral("The database already contains %1 track records\r\nfor %2!\r\n"
                                          "Do you want to add more records?")
                               .arg(m_trkRecords)
                               .arg(m_compName),
                           vbYesNo | vbQuestion, QStringLiteral("Orvane"))
                    == vbYes)
                    Ultimate->RbtConnect();
                break;
            }
            // The radio must be set before the search starts. Abort is enabled ahead of it as
            // well, so that it is available while the search runs.
            Ultimate->setSelectedRadio(m_radio);
            cmdRBT[2]->setEnabled(true);
            Ultimate->RbtDiscover();
            break;
        case 2:
            Ultimate->Abort(true);
            break;
        case 3:
            Ultimate->RbtConnect();
            break;
        case 4:
            Ultimate->RbtDisConnect();
            break;
        case 5:
            // Disconnect stays disabled while the download runs; Ultimate_DownOk enables it again.
            cmdRBT[4]->setEnabled(false);
            // Must come before VexlinkLoad, because incoming rows need m_saver. Without one
            // SaveGpsRecord drops them.
            btDownLoad();
            Ultimate->VexlinkLoad();
            break;
        case 6:
            // Break ends a running download as a lost connection does; the
            // points stored so far stay.
            Ultimate->Abort(true);
            break;
        }
    });
}

void frmRBT_DLL::lvRBT_Click(int index)
{
    guard(this, "lvRBT_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        QTreeWidgetItem* item = lvRBT[index]->currentItem();
        if (!item)
            return;
        if (index == 0) {
            SetControls(3);
            // The stored place counts from 0 and the library from 1. If the library's list is A,
            // an empty place and C, then C is the second row here but carries place 2 and is
            // selected as 3.
            Ultimate->setRbtSelect(item->data(0, Qt::UserRole).toInt() + 1);
        } else {
            SetControls(2);
            // Logs are chosen by their position in the list, again counted from 1, and not by the
            // number shown in the first column.
            Ultimate->setRbtLogNo(lvRBT[1]->indexOfTopLevelItem(item) + 1);
        }
    });
}

// Switches the buttons for a step of the work: 0 is the start, 2 follows the choice of a log, 3
// follows the choice or pairing of a logger. Buttons not named in a state keep what they had.
void frmRBT_DLL::SetControls(int state)
{
    switch (state) {
    case 0:
        // The radio box stays out of sight unless Ultimate_RadiosList offers a choice.
        for (QWidget* w : {static_cast<QWidget*>(cboRBT[1]), static_cast<QWidget*>(lblRBT[3])}) {
            w->hide();
            w->setEnabled(false);
        }
        lvRBT[0]->setEnabled(false);
        cmdRBT[1]->setEnabled(true);
        // Discover is the one button left enabled at the start.
        for (int i : {0, 2, 3, 4, 5, 6})
            cmdRBT[i]->setEnabled(false);
        break;
    case 2:
        cmdRBT[3]->setEnabled(false);
        cmdRBT[5]->setEnabled(true);
        cmdRBT[6]->setEnabled(true);
        m_progress->finish();
        lblRBT[8]->clear();
        m_progress->bar(0).setValue(0);
        m_progress->finish();
        break;
    case 3:
        cmdRBT[1]->setEnabled(false);
        cmdRBT[2]->setEnabled(false);
        cmdRBT[3]->setEnabled(true);
        cmdRBT[4]->setEnabled(true);
        break;
    // Other states change nothing; Ultimate_ListOk passes 1, so the buttons stay as they are until
    // a log is clicked.
    default:
        break;
    }
}

// Finds the row whose Paired or Connected column is to change: the current one, or the single row
// if none is current. With several rows and no choice it returns null, so callers must check.
QTreeWidgetItem* frmRBT_DLL::loggerRow() const
{
    if (QTreeWidgetItem* item = lvRBT[0]->currentItem())
        return item;
    return lvRBT[0]->topLevelItemCount() == 1 ? lvRBT[0]->topLevelItem(0) : nullptr;
}

// Stores one data line and updates the status. Bar 0 counts the lines received and bar 1 those
// stored, so the two bar values also serve as the numbers in the status text.
void frmRBT_DLL::SaveGpsRecord(const QString& trkRow)
{
    // No saver means that no download was prepared or that a failed write ended it. Lines still
    // arriving are dropped.
    if (!m_saver)
        return;
    // Set for each line, so a change of the UTC option during a download applies from the next
    // line on.
    m_saver->setOptions(optRBT[1]->isChecked(), false);
    const SaveOutcome o = m_saver->save(trkRow);
    switch (o.kind) {
    case SaveOutcome::Stored:
        DownloadProgress::setBounded(m_progress->bar(1), m_progress->bar(1).value() + 1);
        break;
    case SaveOutcome::Duplicate:
        // Stored before, or earlier in this download: the point is given up.
        LogError(objectName(), QStringLiteral("SaveGpsRecord"), QString::number(err::DatabaseError), err::DatabaseError,
                 QStringLiteral("The row cannot be stored: the key exists already"));
        break;
    case SaveOutcome::Failed:
        // Throwing the stored error inside a guard reports it in the same way as an error raised
        // here.
        guard(this, "SaveGpsRecord", [&] { throw o.error; });
        // A refused write ends the download; a row that cannot be read does not.
        if (o.writeFailed) {
            // The saver goes before Abort is called, since handlers can run inside that call and
            // any further line must find no saver. The outcome is a local copy and remains usable.
            m_saver.reset();
            Ultimate->Abort(true);
        }
        break;
    case SaveOutcome::Outside:
    // Points the saver turns down for their time are no error. They advance bar 0 alone, which
    // Ultimate_TrkData has already done.
    case SaveOutcome::NotLater:
        break;
    }
    m_progress->setStatus(downloadStatusText(m_progress->bar(1).value(), m_progress->bar(0).value(), kRoyalTek));
}

void frmRBT_DLL::tmrRBT_Timer()
{
    guard(this, "tmrRBT_Timer", [&] {
        // Stopped before the box, so the box does not come twice.
        tmrRBT->stop();
        MsgBox(QStringLiteral("No RoyalTec found check power"), vbExclamation, QStringLiteral("Logger not found"));
        Ultimate->Abort(true);
        // Stopped once more because the library can start the timer through TmrStart while the box
        // is open or during Abort.
        tmrRBT->stop();
    });
}

// Rewrites a minute box when it loses the focus, then passes the event on so that the box handles
// it as usual.
bool frmRBT_DLL::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i)
        if (watched == txtRBT[i] && event->type() == QEvent::FocusOut)
            guard(this, "txtRBT_LostFocus", ErrorStyle::standard().withExtra(QString::number(i)),
                  [&] { txtRBT[i]->setText(minuteBoxText(txtRBT[i]->text())); });
    return Form::eventFilter(watched, event);
}

// ------------------------------------------------------------ library events

void frmRBT_DLL::Ultimate_RadioSelected()
{
    guard(this, "Ultimate_RadioSelected", [&] {
        lblRBT[3]->setEnabled(false);
        cboRBT[1]->setEnabled(false);
        // Discover passes on index 0 until the user picks a radio from an offered list.
        m_radio = 0;
    });
}

// Offers the radios for choice. Discover is disabled here and comes back in cboRBT_Click, so no
// search starts without a chosen radio.
void frmRBT_DLL::Ultimate_RadiosList(const QStringList& radioList, int radioCount)
{
    guard(this, "Ultimate_RadiosList", [&] {
        QSignalBlocker block(cboRBT[1]);
        cboRBT[1]->clear();
        // Limited by the stated count and by the list's real length, whichever is shorter.
        for (int i = 0; i < radioCount && i < radioList.size(); ++i)
            cboRBT[1]->addItem(radioList[i]);
        // With no current item the box shows its placeholder "Select", and the user has to make a
        // choice.
        cboRBT[1]->setCurrentIndex(-1);
        for (QWidget* w : {static_cast<QWidget*>(cboRBT[1]), static_cast<QWidget*>(lblRBT[3])}) {
            w->show();
            w->setEnabled(true);
        }
        cmdRBT[1]->setEnabled(false);
    });
}

// Shows a logger by name, with no address, while the search goes on. The list is disabled, so the
// row cannot be clicked; Ultimate_LogersList later replaces such rows with the full list.
void frmRBT_DLL::Ultimate_RbtFinding(const QStringList& loger)
{
    guard(this, "Ultimate_RbtFinding", [&] {
        auto* item = new QTreeWidgetItem(lvRBT[0], {QString(), loger.value(0), QStringLiteral("No"), QStringLiteral("No")});
        // Reading the choice makes the logger found the one a later Connect
        // reaches ("add more records"), wherever it stands in the library's list.
        item->setData(0, Qt::UserRole, Ultimate->RbtSelect());
        lvRBT[0]->setCurrentItem(item);
        lvRBT[0]->setEnabled(false);
    });
}

void frmRBT_DLL::Ultimate_LogersList(const QList<QStringList>& logerList, int logerCount)
{
    guard(this, "Ultimate_LogersList", [&] {
        Ultimate_Hourglass(false);
        lvRBT[0]->clear();
        // One row per logger the library accepted, each keeping its place in
        // the library's list (a device it passed over leaves an empty place).
        int rows = 0;
        // Ends at the stated number of rows or at the end of the list, and passed-over places do
        // not count as rows.
        for (int k = 0; k < logerList.size() && rows < logerCount; ++k) {
            const QStringList& logger = logerList[k];
            if (logger.value(0).isEmpty() && logger.value(1).isEmpty())
                continue;
            auto* item = new QTreeWidgetItem(lvRBT[0], {logger.value(0), logger.value(1), QStringLiteral("No"),
                                                        QStringLiteral("No")});
            item->setData(0, Qt::UserRole, k);
            ++rows;
        }
        lvRBT[0]->setEnabled(true);
    });
}

void frmRBT_DLL::Ultimate_Aborted()
{
    guard(this, "Ultimate_Aborted", [&] {
        // Rows stored before the abort count at once, both in the label and for the delete button.
        TrkRecords();
        for (int i : {2, 3, 4})
            cmdRBT[i]->setEnabled(false);
    });
}

void frmRBT_DLL::Ultimate_RbtPared()
{
    guard(this, "Ultimate_RbtPared", [&] {
        // Pairing gives the same buttons as choosing a logger: Connect and Disconnect on, Discover
        // and Abort off.
        SetControls(3);
        if (QTreeWidgetItem* row = loggerRow())
            row->setText(Paired, QStringLiteral("Yes"));
    });
}

void frmRBT_DLL::Ultimate_RbtConnected()
{
    if (QTreeWidgetItem* row = loggerRow())
        row->setText(Connected, QStringLiteral("Yes"));
    cmdRBT[3]->setEnabled(false);
    cmdRBT[4]->setEnabled(true);
}

// Receives how many logs the logger holds and measures bar 0 in logs while the list is read.
// Ultimate_TrkData later gives the same bar a range in records.
void frmRBT_DLL::Ultimate_LogerCount(int logs)
{
    guard(this, "Ultimate_LogerCount", ErrorStyle::standard().withExtra(QString::number(logs)), [&] {
        m_progress->finish();
        lblRBT[8]->setText(QStringLiteral("The Logger contains %1 blocks of data records.").arg(logs));
        m_progress->bar(0).setRange(0, qMax(logs, 1));
        m_progress->bar(0).setValue(0);
        m_progress->finish();
    });
}

// Adds one log to the list. The bar value doubles as the number in the first column, and date and
// time come from two separate arguments.
void frmRBT_DLL::Ultimate_UpBarList(int barValue, const QDateTime& upDate, const QDateTime& upTime, int upRecords,
                                    int upType)
{
    guard(this, "Ultimate_UpBarList", [&] {
        DownloadProgress::setBounded(m_progress->bar(0), barValue);
        auto* item = new QTreeWidgetItem(lvRBT[1], {QString::number(barValue), shownDate(upDate.date()),
                                                    shownTime(upTime.time()),
                                                    QString::number(upRecords), QString::number(upType)});
        lvRBT[1]->scrollToItem(item);
    });
}

void frmRBT_DLL::Ultimate_ListOk()
{
    guard(this, "Ultimate_ListOk", [&] {
        Ultimate_Hourglass(false);
        SetControls(1);
        m_progress->finish();
        // Adds a second line below the one written by Ultimate_LogerCount; the label's minimum
        // height leaves room for two.
        lblRBT[8]->setText(lblRBT[8]->text()
                           + QStringLiteral("\r\n%1 blocks of records downloaded.").arg(m_progress->bar(0).maximum()));
    });
}

// Tells two kinds of lines apart by length alone. More than five characters is a data line to be
// stored; anything shorter is the record count of the next log, so "850" gives both bars a range
// of 0 to 850.
void frmRBT_DLL::Ultimate_TrkData(const QString& trkRow)
{
    guard(this, "Ultimate_TrkData", ErrorStyle::standard().withExtra(trkRow), [&] {
        if (trkRow.size() > 5) {
            // Counts the line before it is saved, so the status text written by SaveGpsRecord
            // already includes it.
            DownloadProgress::setBounded(m_progress->bar(0), m_progress->bar(0).value() + 1);
            SaveGpsRecord(trkRow);
        } else {
            // The record count of the log that follows.
            const int count = qMax(int(plainValue(trkRow)), 1);
            m_progress->bar(0).setRange(0, count);
            m_progress->bar(1).setRange(0, count);
        }
    });
}

// Ends a complete download: the rows are recounted and Disconnect is available again. Download and
// Break stay disabled until a log is clicked, which calls SetControls(2).
void frmRBT_DLL::Ultimate_DownOk()
{
    guard(this, "Ultimate_DownOk", [&] {
        m_progress->finish();
        TrkRecords();
        cmdRBT[4]->setEnabled(true);
        cmdRBT[5]->setEnabled(false);
        cmdRBT[6]->setEnabled(false);
    });
}

void frmRBT_DLL::Ultimate_GpsDisconnected()
{
    if (QTreeWidgetItem* row = loggerRow())
        row->setText(Connected, QStringLiteral("No"));
    cmdRBT[4]->setEnabled(false);
    m_progress->finish();
    // A download ended by Break or a lost connection stored rows: the count
    // and "Remove from DB" show them at once.
    TrkRecords();
}

// Takes the window back to the point before a search: both lists are emptied, Discover is enabled
// and the bars return to 0. The competitor and the stored row count are left as they are.
void frmRBT_DLL::Ultimate_RbtUnPared()
{
    if (QTreeWidgetItem* row = loggerRow())
        row->setText(Paired, QStringLiteral("No"));
    lvRBT[0]->clear();
    lvRBT[1]->clear();
    cmdRBT[1]->setEnabled(true);
    m_progress->finish();
    lblRBT[8]->clear();
    m_progress->bar(0).setValue(0);
    m_progress->bar(1).setValue(0);
    m_progress->finish();
}

void frmRBT_DLL::Ultimate_Hourglass(bool show)
{
    // The screen pointer is the wait pointer or the default one: a second
    // "show" adds no second override, and "clear" always brings the default
    // pointer back.
    if (show) {
        if (!QGuiApplication::overrideCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        // Qt keeps override pointers on a stack and each restore removes one, so the loop empties
        // it, including overrides set elsewhere in the program.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace orvane
