/*
 * Fetches the results of one navigation test from a master competition file into the open
 * competition. refresh() carries the flow: it opens the master and lists its competitors, fills
 * the tests from this competition's own file, then sets the result kinds, which need both an open
 * m_master and the number in mintNavTestNr. Get_Resaults() turns the ticks into one request for
 * copyResults(). Faults are kept apart for the two files, in m_readFault for the master and
 * m_ownFault for this competition, and showReadState() turns them into the red notes and the Retry
 * key.
 */
#include "shell/frmGetResaults.h"

#include "ui/CommonWidgets.h"
#include "common/Paths.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/RowCopy.h"
#include "exchange/frmImpPoints.h"
#include "judging/RouteLacks.h"
#include "platform/ReportPattern.h"
#include "shell/SharedResults.h"

#include <QSet>
#include "ui/ErrorGuard.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

// The position in this array is the column number in lsvGetResaults, so its length must stay equal
// to the 15 given to setColumnCount().
const char* const kColumns[15] = {"Competitor", "Aircraft",  "Country",   "TAS",       "InComp",
                                  "Street",     "ZipCode",   "City",      "PhoneHome ", "PhoneWork",
                                  "PhoneCell",  "Email",     "HandiClass", "AircraftType", "AircraftColor"};

} // namespace

// Only builds and connects the controls; no database is touched until Form_Load() calls refresh().
frmGetResaults::frmGetResaults() : Form(QStringLiteral("frmGetResaults"))
{
    setCaption(QStringLiteral("Get Resaults from  Master"));
    auto* body = new QVBoxLayout(this);
    const char* buttons[2] = {"Select Master database", "Get selected Master Resaults"};
    // Button 0 chooses the master and button 1 starts the copy. The bars made beside them belong
    // to the copy alone: bar 0 counts competitors, bar 1 counts rows.
    for (int i = 0; i < 2; ++i) {
        cmdGetResaults[std::size_t(i)] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        cmdGetResaults[std::size_t(i)]->setObjectName(QStringLiteral("cmdGetResaults%1").arg(i));
        prgGetResaults[std::size_t(i)] = new QProgressBar(this);
        prgGetResaults[std::size_t(i)]->setObjectName(QStringLiteral("prgGetResaults%1").arg(i));
        prgGetResaults[std::size_t(i)]->setTextVisible(false);
    }
    for (int i = 0; i < 3; ++i) {
        lblGetResaults[std::size_t(i)] = new QLabel(this);
        lblGetResaults[std::size_t(i)]->setObjectName(QStringLiteral("lblGetResaults%1").arg(i));
    }
    lblGetResaults[0]->setWordWrap(true);
    lblGetResaults[0]->setAutoFillBackground(true);
    lblGetResaults[0]->setStyleSheet(QStringLiteral("background: #e0e0e0; color: blue"));
    lblGetResaults[0]->setMinimumHeight(twipsToPx(600));
    lblGetResaults[1]->setText(QStringLiteral("Seltct competitors in msater database"));
    lblGetResaults[2]->setText(QStringLiteral("Select Route:"));
    lsvGetResaults = new QTreeWidget(this);
    lsvGetResaults->setObjectName(QStringLiteral("lsvGetResaults"));
    lsvGetResaults->setRootIsDecorated(false);
    lsvGetResaults->setColumnCount(15);
    QStringList headers;
    for (const char* c : kColumns)
        headers << QString::fromLatin1(c);
    lsvGetResaults->setHeaderLabels(headers);
    lsvGetResaults->setColumnWidth(0, twipsToPx(3000));
    lsvGetResaults->setColumnWidth(1, twipsToPx(1600));
    // Columns 2 to 14 stay hidden but can still hold text: Load_Lsv() writes the competitor number
    // into column 3.
    for (int c = 2; c < 15; ++c)
        lsvGetResaults->setColumnHidden(c, true);
    // A name of the 60 characters a competitor's names hold breaks into
    // lines under "Competitor"; the registration keeps its width.
    showLabelsWhole(lsvGetResaults);
    lsvGetResaults->header()->setStretchLastSection(false);
    lsvGetResaults->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lblOtherPersons = redNoteLabel(this, QStringLiteral("lblOtherPersons"));
    lblReadFault = redNoteLabel(this, QStringLiteral("lblReadFault"));
    lblOwnFault = redNoteLabel(this, QStringLiteral("lblOwnFault"));
    lblRouteDiffers = redNoteLabel(this, QStringLiteral("lblRouteDiffers"));
    cmdRetry = new QPushButton(QStringLiteral("Retry"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdRetry->hide();
    cboGetResaults = new QComboBox(this);
    cboGetResaults->setObjectName(QStringLiteral("cboGetResaults"));
    showEntriesWhole(cboGetResaults);
    auto* kinds = new QGridLayout;
    // k is one index shared by resultKinds(), chkGetResaults, the answer of resultAvailability()
    // and request.kinds. A kind added or moved must keep the same place in all four, or a box
    // would copy another kind than its caption says.
    for (int k = 0; k < 5; ++k) {
        auto* c = new QCheckBox(QString::fromLatin1(resultKinds()[std::size_t(k)].fetchCaption), this);
        c->setObjectName(QStringLiteral("chkGetResaults%1").arg(k));
        chkGetResaults[std::size_t(k)] = c;
        kinds->addWidget(c, k, 0);
        // The user's tick, by mouse or keyboard; the window's own ticks use setChecked.
        connect(c, &QCheckBox::clicked, this, [this, k] {
            guard(this, QStringLiteral("chkGetResaults_Click"), [&] { chkGetResaults_Click(k); });
        });
    }
    kinds->addWidget(lblGetResaults[2], 0, 1);
    kinds->addWidget(cboGetResaults, 1, 1);
    kinds->setColumnStretch(1, 1);
    body->addWidget(lblOwnFault);
    body->addWidget(cmdGetResaults[0], 0, Qt::AlignLeft);
    body->addWidget(lblGetResaults[0]);
    body->addWidget(lblReadFault);
    body->addWidget(cmdRetry, 0, Qt::AlignLeft);
    body->addWidget(lblGetResaults[1]);
    body->addWidget(lsvGetResaults, 1);
    body->addWidget(lblOtherPersons);
    body->addLayout(kinds);
    body->addWidget(lblRouteDiffers);
    body->addWidget(cmdGetResaults[1], 0, Qt::AlignLeft);
    body->addWidget(prgGetResaults[0]);
    body->addWidget(prgGetResaults[1]);
    // The dialog starts at the present master file or, with none chosen yet, in the stored
    // FilePath/DbFile folder, with gstrUserFolder as its fallback. Cancelling gives an empty name
    // and keeps the former master. refresh() stands outside the guard, so the list is read again
    // after a cancel too, and ticks set by hand are lost.
    connect(cmdGetResaults[0], &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdGetResaults_Click"), [&] {
            const QString dir = QSettings().value(QStringLiteral("FilePath/DbFile"), gstrUserFolder).toString();
            const QString chosen = GetOpenFileName(QStringLiteral("Select Orvane database"),
                                                   gstrMasterFile.isEmpty() ? dir : gstrMasterFile,
                                                   CompetitionFileFilter);
            if (!chosen.isEmpty())
                gstrMasterFile = chosen;
        });
        refresh();
    });
    connect(cmdGetResaults[1], &QPushButton::clicked, this, [this] {
        // The master locked while it is copied from, or this competition's
        // file while it is written: the file named once, the window kept as
        // it was, and Retry offered.
        bool ownLocked = false;
        // The errors of a copy are sorted here. One caused by a row is carried out in refused, a
        // lock of this competition's file is noted in ownLocked, and everything else is thrown on
        // to guardOtherFileLock(), which answers for the master's lock.
        std::optional<Error> refused;
        const bool masterLocked =
            guardOtherFileLock(this, QStringLiteral("Get_Resaults"), caption(), gstrMasterFile, [&] {
                try {
                    Get_Resaults();
                } catch (const Error& e) {
                    if (causedByRow(e)) {
                        refused = e;
                        return;
                    }
                    if (!ownLock(e))
                        throw;
                    ownLocked = true;
                }
            });
        // The kept error is thrown again inside a guard of its own, so that its message can carry
        // the added line that nothing was copied.
        if (refused) {
            // A row this competition's rules refuse: said in words; the copy
            // stored nothing.
            guard(this, QStringLiteral("Get_Resaults"),
                  ErrorStyle::fileFault(caption()).withAppended(QStringLiteral("\nNothing was copied.")),
                  [&] { throw *refused; });
            refresh();
            return;
        }
        // Both lock branches return before refresh(). That call would rebuild the list and the
        // kinds, and the user would have to tick everything again once the file is free.
        if (masterLocked) {
            m_readFault = lockedFileError(gstrMasterFile).description();
            showReadState();
            return;
        }
        if (ownLocked) {
            guard(this, QStringLiteral("Get_Resaults"), ErrorStyle::fileFault(caption()),
                  [&] { throw lockedFileError(gcnnDatabase.path(), true); });
            m_ownFault = lockedFileError(gcnnDatabase.path(), true).description();
            // Makes showReadState() say that nothing was copied, in place of its wording for a
            // failed read. readMaster() resets the flag, so Retry starts from a clean state.
            m_ownFaultWriting = true;
            showReadState();
            return;
        }
        // Also reached when no competitor was ticked. The list is built anew, so its ticks again
        // show the competitors this competition holds.
        refresh();
    });
    connect(cmdRetry, &QPushButton::clicked, this, [this] { refresh(); });
    // Follows changes made by code as well as by the user, which keeps mintNavTestNr in step while
    // Fill_Cbo() empties and fills the box. An empty box reports index -1, stored as 0 for no
    // test. On a user's choice Qt sends this signal before activated, so Set_Chkbox() below
    // already sees the new test.
    connect(cboGetResaults, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        mintNavTestNr = i < 0 ? 0 : cboGetResaults->itemData(i).toInt();
    });
    // The kinds marked are those of the test the user chooses.
    connect(cboGetResaults, qOverload<int>(&QComboBox::activated), this,
            [this] { guard(this, QStringLiteral("Set_Chkbox"), [&] { Set_Chkbox(); }); });
    moveTwips(0, 1700);
    setFixedSizeTwips(5700, 9630);
}

void frmGetResaults::Form_Load()
{
    CenterChild(this, -1, 1700);
    refresh();
}

// The master stays open between refreshes, so closing the window must release the file.
void frmGetResaults::Form_Unload() { m_master.close(); }

// Compares by text: the error counts as this competition's lock only if its description equals one
// of the two that lockedFileError() gives for the own path. If that wording were altered on the
// way here, the lock would be put down to the master. With no path there is no own file to be
// locked, so the answer is false.
bool frmGetResaults::ownLock(const Error& e)
{
    return e.kind() == ErrorKind::BusyOrLocked && !gcnnDatabase.path().isEmpty()
           && (e.description() == lockedFileError(gcnnDatabase.path()).description()
               || e.description() == lockedFileError(gcnnDatabase.path(), true).description());
}

// A fault of the master alone does not end the refresh. The tests come from this competition's
// file and are still listed, and Set_Chkbox() then keeps the copy button off because m_master is
// closed.
void frmGetResaults::refresh()
{
    readMaster();
    // This competition's file locked: named once; nothing more is read from it.
    if (!m_ownFault.isEmpty()) {
        cboGetResaults->clear();
        mintNavTestNr = 0;
        cmdGetResaults[1]->setEnabled(false);
        lblRouteDiffers->hide();
        for (QCheckBox* c : chkGetResaults) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        return;
    }
    guard(this, QStringLiteral("Fill_Cbo"), [&] { Fill_Cbo(); });
    guard(this, QStringLiteral("Set_Chkbox"), [&] { Set_Chkbox(); });
}

// The master is opened and its competitors listed in one step: a master
// that cannot be read, or this competition's own file, is named once, with
// its reason, and offered again by Retry.
void frmGetResaults::readMaster()
{
    m_readFault.clear();
    m_ownFault.clear();
    m_ownFaultWriting = false;
    // The inner catch brings the window into its unread state and throws on, so that the guard can
    // report the error. showReadState() comes after the guard because it needs the fault texts set
    // in that catch.
    guard(this, QStringLiteral("Get_Data"), ErrorStyle::fileFault(caption()), [&] {
        try {
            Get_Data();
            // SQLite takes its lock at the first real read, not on opening. The count below
            // therefore brings out a lock of this competition's file before any master row is
            // listed.
            readingBeside(m_master, gstrMasterFile, [&] {
                // This competition's file is read first: its lock is its own.
                gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
                Load_Lsv();
            });
        } catch (const Error& e) {
            // Closing the master makes the later isOpen() checks treat it as absent, and clearing
            // the list keeps competitors of an earlier master from being ticked and copied. Any
            // error other than this competition's own lock is booked as the master's.
            m_master.close();
            lsvGetResaults->clear();
            lblOtherPersons->hide();
            m_otherPersons.clear();
            (ownLock(e) ? m_ownFault : m_readFault) = e.description();
            throw;
        }
    });
    showReadState();
}

void frmGetResaults::showReadState()
{
    // A master that is no longer at its path (moved, deleted): Retry cannot
    // help; the way that lasts is named.
    const UnreadFileNote again = unreadFileNote(gstrMasterFile, true, cmdGetResaults[0]->text());
    lblReadFault->setText(m_readFault.isEmpty() ? QString() : m_readFault + again.text);
    lblReadFault->setVisible(!m_readFault.isEmpty());
    lblOwnFault->setText(m_ownFault.isEmpty() ? QString()
                         : m_ownFaultWriting
                             ? QStringLiteral("This competition: ") + m_ownFault
                                   + QStringLiteral("\nNothing was copied into it. When it is free, press Retry and "
                                                    "get the results again.")
                             : QStringLiteral("This competition: ") + m_ownFault
                                   + QStringLiteral("\nNothing was read from it. Press Retry to read it again."));
    lblOwnFault->setVisible(!m_ownFault.isEmpty());
    // Retry is shown for either file, but for the master only where reading again can help. With
    // the master deleted and this competition's file free it stays hidden; if the own file is
    // locked as well, it appears.
    cmdRetry->setVisible((!m_readFault.isEmpty() && again.retryHelps) || !m_ownFault.isEmpty());
}

// Closes the former master first, so a changed path never leaves the old file open behind the new
// name. With no master chosen it returns without an error, and Load_Lsv() then ends with an empty
// list. The path is shown before the file is opened, so it can be read even if opening fails.
void frmGetResaults::Get_Data()
{
    m_master.close();
    if (gstrMasterFile.isEmpty())
        return;
    showWrappedPath(lblGetResaults[0], gstrMasterFile);
    openOtherCompetition(m_master, gstrMasterFile);
}

void frmGetResaults::Load_Lsv()
{
    lsvGetResaults->clear();
    lblOtherPersons->hide();
    m_otherPersons.clear();
    if (!m_master.isOpen())
        return;
    // The numbers held here decide which rows of the master start ticked.
    QSet<int> here;
    Statement own(gcnnDatabase, QStringLiteral("SELECT CompNr FROM Competitor"));
    while (own.step())
        here.insert(int(own.columnInt64(0)));
    // A number this competition gives to another person is not the master's crew.
    m_otherPersons = otherPersons(gcnnDatabase, m_master);
    QStringList named;
    // If number 12 is one person here and another in the master, 12 leaves the set: its row starts
    // unticked and the conflict is named below the list. The user can still tick it, and
    // Get_Resaults() then names it among those not copied.
    for (const NumberConflict& n : m_otherPersons) {
        here.remove(n.compNr);
        named << otherPersonSentence(n) + QLatin1Char('.');
    }
    lblOtherPersons->setText(named.join(QLatin1Char('\n')));
    lblOtherPersons->setVisible(!named.isEmpty());
    Statement st(m_master, QStringLiteral("SELECT CompNr, FirstName, SurName, AircraftReg FROM Competitor ORDER BY CompNr"));
    while (st.step()) {
        const int nr = int(st.columnInt64(0));
        auto* item = new QTreeWidgetItem(lsvGetResaults);
        // The name under "Competitor" beside its tick, the registration under "Aircraft".
        item->setText(0, st.value(1).toString() + QStringLiteral(" ,") + st.value(2).toString());
        item->setText(1, st.value(3).toString());
        item->setText(3, QString::number(nr));
        // This is the number Get_Resaults() reads back for the request; the texts are for display
        // only.
        item->setData(0, Qt::UserRole, nr);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, here.contains(nr) ? Qt::Checked : Qt::Unchecked);
    }
}

// The inner join leaves out a test whose route is not in table Route, and tests numbered 0 or
// below are not offered. Each refresh comes through here, so an earlier choice of test goes back
// to the first entry.
void frmGetResaults::Fill_Cbo()
{
    cboGetResaults->clear();
    mintNavTestNr = 0;
    Statement st(gcnnDatabase, QStringLiteral("SELECT NavTest.NavTestNr, Route.RouteName FROM Route INNER JOIN NavTest "
                                              "ON Route.RouteNr = NavTest.RouteNr WHERE NavTest.NavTestNr > 0 "
                                              "ORDER BY NavTest.NavTestNr"));
    while (st.step())
        // Two tests may fly one route: each entry names its test.
        cboGetResaults->addItem(QStringLiteral("Route ") + routeTestName(st.value(1).toString(), int(st.columnInt64(0))),
                                int(st.columnInt64(0)));
    // Choosing the first entry puts its test number into mintNavTestNr through the
    // currentIndexChanged handler. Without entries the number stays 0.
    if (cboGetResaults->count() > 0)
        cboGetResaults->setCurrentIndex(0);
}

void frmGetResaults::Set_Chkbox()
{
    // Switched off before anything else, so that each early return below leaves no copy to start.
    cmdGetResaults[1]->setEnabled(false);
    if (!gbolSharedComp)
        return;
    for (QCheckBox* c : chkGetResaults) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    showRouteDifferences();
    if (!m_master.isOpen())
        return;
    // Enabled and ticked are separate answers: a kind can be open to choice and still start
    // unticked. If kinds 0 and 1 are enabled but only 1 is ticked, the button goes on because of
    // 1; ticking 0 then asks first in chkGetResaults_Click().
    const auto kinds = resultAvailability(m_master, gcnnDatabase, mintNavTestNr);
    bool any = false;
    for (std::size_t k = 0; k < 5; ++k) {
        chkGetResaults[k]->setEnabled(kinds[k].enabled);
        chkGetResaults[k]->setChecked(kinds[k].ticked);
        any = any || kinds[k].ticked;
    }
    cmdGetResaults[1]->setEnabled(any);
}

// With the master closed or no test chosen the note stays empty, which also hides the one left
// from the test before.
void frmGetResaults::showRouteDifferences()
{
    QString note;
    if (m_master.isOpen() && mintNavTestNr > 0)
        note = routeDiffersNote(mintNavTestNr, QStringLiteral("here"), QStringLiteral("the master's"),
                                routeLacksAnswered(gcnnDatabase, m_master, mintNavTestNr),
                                routeDifferences(gcnnDatabase, m_master, mintNavTestNr),
                                QStringLiteral(" (File > Import Data > From Master > Route)"));
    lblRouteDiffers->setText(note);
    lblRouteDiffers->setVisible(!note.isEmpty());
}

// The clicked signal comes after the box has changed, so isChecked() is already the new state.
// Taking a tick away asks nothing. A refused question puts the box back with setChecked(), which
// sends no clicked signal and so does not ask again.
void frmGetResaults::chkGetResaults_Click(int index)
{
    QCheckBox* box = chkGetResaults[std::size_t(index)];
    if (!box->isChecked())
        return;
    const QString caption = box->text();
    // The copy replaces the ticked competitors' rows of the kind; it deletes nothing else.
    if (MsgBox(copyAgainQuestion(index, caption, QStringLiteral("taken from the master"), QStringLiteral("here"),
                                 QStringLiteral("the master's")),
               vbOKCancel | vbExclamation, QStringLiteral("Replace ") + caption)
        != vbOK) {
        box->setChecked(false);
        return;
    }
    // The rows go with the copy, which replaces them competitor by competitor.
    cmdGetResaults[1]->setEnabled(true);
}

// Runs inside the error sorting of the copy button's handler. An error from copyResults() leaves
// this method at once, so the closing message appears only after a copy that went through.
void frmGetResaults::Get_Resaults()
{
    ResultCopyRequest request;
    request.navTestNr = mintNavTestNr;
    for (int i = 0; i < lsvGetResaults->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsvGetResaults->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            request.competitors.push_back(item->data(0, Qt::UserRole).toInt());
    }
    for (std::size_t k = 0; k < 5; ++k)
        request.kinds[k] = chkGetResaults[k]->isChecked();
    if (request.competitors.empty()) {
        MsgBox(QStringLiteral("No competitor is ticked, so nothing was copied. Tick the competitors whose results "
                              "are taken."),
               vbExclamation);
        return;
    }
    for (QProgressBar* p : prgGetResaults) {
        p->setMinimum(0);
        p->setValue(0);
    }
    // With 7 competitors ticked this bar runs from 0 to 7. The maximum of the rows bar is set at
    // each report instead, because the total arrives with the progress.
    prgGetResaults[0]->setMaximum(int(request.competitors.size()));
    PacedProgressBar competitors(prgGetResaults[0]);
    PacedProgressBar rows(prgGetResaults[1]);
    ResultCopyProgress progress;
    progress.competitors = [&](int done, int) { competitors.setValue(done); };
    progress.rows = [&](qint64 done, qint64 total) {
        rows.setMaximum(int(total));
        rows.setValue(int(done));
    };
    if (!m_master.isOpen())
        openOtherCompetition(m_master, gstrMasterFile);
    // Old fault notes go before the copy starts; if it fails on a lock, the button's handler
    // writes the new one.
    m_readFault.clear();
    m_ownFault.clear();
    m_ownFaultWriting = false;
    showReadState();
    std::vector<LeftOutAnswers> leftOut;
    readingBeside(m_master, gstrMasterFile,
                  [&] { copyResults(m_master, gcnnDatabase, gstrMasterFile, request, progress, &leftOut); });
    competitors.finish();
    rows.finish();
    // What was not copied comes first.
    QStringList notCopied;
    // The conflicts date from the loading of the list, so only those the user ticked matter here.
    // With conflicts for 4 and 9 and ticks on 4 and 5, only 4 is named.
    for (const NumberConflict& n : m_otherPersons)
        if (std::find(request.competitors.begin(), request.competitors.end(), n.compNr) != request.competitors.end())
            notCopied << otherPersonSentence(n) + QLatin1Char('.');
    notCopied << leftOutAnswersSentence(QStringLiteral("this competition"), request.navTestNr, leftOut)
              << noStartListSentence(QStringLiteral("this competition"), request.navTestNr, leftOut);
    // The sentence functions may give an empty text when they have nothing to tell. Without this
    // step such a text would make the list look filled, and a complete copy would be reported as a
    // partial one.
    notCopied.removeAll(QString());
    MsgBox(notCopied.isEmpty()
               ? QStringLiteral("All selected resaults for selected competitor is now copyed to this copetition")
               : notCopied.join(QLatin1Char('\n'))
                     + QStringLiteral("\nThe other selected results of the selected competitors are now copied to "
                                      "this competition."));
    // The bars keep their final state while the message is open and are emptied once it is
    // answered.
    for (QProgressBar* p : prgGetResaults)
        p->setValue(0);
}

} // namespace orvane
