/*
 * Copies selected results of this competition into up to two sub competition files, each with its
 * own half of the window. loadHalves first tests whether this competition's file can be read, then
 * opens the subs, lists the competitors, fills the test boxes and sets the controls; each step
 * builds on m_found, m_sub and mintNavTestNr as the earlier ones left them. The subs stay open in
 * m_sub for reading, while cmdShare_Click opens a separate connection for each copy. A locked file
 * does not end the window: its reason is kept in m_fault or m_ownFault, and showReadState shows it
 * together with the Retry button.
 */
#include "shell/frmShare.h"

#include "ui/CommonWidgets.h"
#include "common/Paths.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/RowCopy.h"
#include "exchange/frmImpPoints.h"
#include "judging/RouteLacks.h"
#include "platform/ReportPattern.h"
#include "shell/SharedResults.h"
#include "ui/ErrorGuard.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

// The captions of the list's 15 columns. The constructor shows the first two and hides columns 2
// to 14.
const char* const kColumns[15] = {"Competitor", "Aircraft",  "Country",    "TAS",          "InComp",
                                  "Street",     "ZipCode",   "City",       "PhoneHome ",   "PhoneWork",
                                  "PhoneCell",  "Email",     "HandiClass", "AircraftType", "AircraftColor"};

QString noSubCaption(int half)
{
    // Halves are counted from 0 in the code and from 1 in what the user reads: half 0 is shown as
    // 1.
    return QStringLiteral("No database for Sob Competition %1 detected").arg(half + 1);
}

// A file that is not there or not a competition file: the question;
// anything else (locked, another password): the standard box.
bool missingKind(const Error& e)
{
    return e.kind() == ErrorKind::CannotOpen || e.kind() == ErrorKind::NotCompetitionFile;
}

// The master a sub's competition row names when that is another file that
// is there: the sub takes its results from it, and this file never writes
// into it. "" otherwise (this file, none named, or a master moved away).
// name: the sub's competition name.
QString otherMasterOf(Database& sub, QString* name = nullptr)
{
    Statement q(sub, QStringLiteral("SELECT * FROM Competition"));
    // A file without a competition row throws here. detectHalf relies on that to turn such a file
    // away as no sub competition.
    if (!q.step())
        throw noCurrentRecordError();
    QString masterFile;
    // The columns are found by name, whatever their order or case. A file that has no MasterFile
    // column gives an empty master and so counts as having no other one.
    for (int c = 0; c < q.columnCount(); ++c) {
        if (name && q.columnName(c).compare(QLatin1String("CompName"), Qt::CaseInsensitive) == 0)
            *name = q.value(c).toString();
        else if (q.columnName(c).compare(QLatin1String("MasterFile"), Qt::CaseInsensitive) == 0)
            masterFile = q.value(c).toString();
    }
    return !masterFile.isEmpty() && !sameFile(masterFile, gcnnDatabase.path()) && QFileInfo(masterFile).isFile()
               ? masterFile
               : QString();
}

QString otherMasterSentence(int half, const QString& master)
{
    return QStringLiteral("Sub competition %1 takes its results from the master %2, not from this file: nothing is "
                          "shared to it.")
        .arg(QString::number(half + 1), master);
}

} // namespace

// Builds both halves in one loop. Each half's index runs through the member arrays, and lblShare
// holds three labels per half: the path at h, the list caption at h + 2 and the route caption at h
// + 4, so half 1 uses 1, 3 and 5.
frmShare::frmShare() : Form(QStringLiteral("frmShare"))
{
    setCaption(QStringLiteral("Export Resaults to sub competitions"));
    auto* body = new QVBoxLayout(this);
    lblOwnFault = redNoteLabel(this, QStringLiteral("lblOwnFault"));
    body->addWidget(lblOwnFault);
    auto* halves = new QHBoxLayout;
    body->addLayout(halves, 1);
    for (int h = 0; h < 2; ++h) {
        auto* fra = new QGroupBox(noSubCaption(h), this);
        fra->setObjectName(QStringLiteral("fraShare%1").arg(h));
        fraShare[std::size_t(h)] = fra;
        auto* box = new QVBoxLayout(fra);
        QLabel* path = new QLabel(fra);
        path->setObjectName(QStringLiteral("lblShare%1").arg(h));
        path->setWordWrap(true);
        path->setAutoFillBackground(true);
        path->setMinimumHeight(twipsToPx(615));
        lblShare[std::size_t(h)] = path;
        QLabel* select = new QLabel(QStringLiteral("Seltct competitors to share"), fra);
        select->setObjectName(QStringLiteral("lblShare%1").arg(h + 2));
        lblShare[std::size_t(h + 2)] = select;
        auto* list = new QTreeWidget(fra);
        list->setObjectName(QStringLiteral("lsvShare%1").arg(h));
        list->setRootIsDecorated(false);
        list->setColumnCount(15);
        QStringList headers;
        for (const char* c : kColumns)
            headers << QString::fromLatin1(c);
        list->setHeaderLabels(headers);
        list->setColumnWidth(0, twipsToPx(3000));
        list->setColumnWidth(1, twipsToPx(1600));
        for (int c = 2; c < 15; ++c)
            list->setColumnHidden(c, true);
        // A name of the 60 characters a competitor's names hold breaks
        // into lines under "Competitor"; the registration keeps its width.
        showLabelsWhole(list);
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        lsvShare[std::size_t(h)] = list;
        QLabel* others = redNoteLabel(fra, QStringLiteral("lblOtherPersons%1").arg(h));
        lblOtherPersons[std::size_t(h)] = others;
        QLabel* route = new QLabel(QStringLiteral("Select Route:"), fra);
        route->setObjectName(QStringLiteral("lblShare%1").arg(h + 4));
        lblShare[std::size_t(h + 4)] = route;
        auto* combo = new QComboBox(fra);
        combo->setObjectName(QStringLiteral("cboShare%1").arg(h));
        showEntriesWhole(combo);
        cboShare[std::size_t(h)] = combo;
        // Follows every change of the box, also those made by the program, so that mintNavTestNr
        // agrees with what is shown; no selection gives 0. The second connection reacts to the
        // user's choice only, which keeps Set_Controls from running in the middle of Fill_Cbo.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, h](int i) {
            mintNavTestNr[std::size_t(h)] = i < 0 ? 0 : cboShare[std::size_t(h)]->itemData(i).toInt();
        });
        // The kinds marked are those of the test the user chooses.
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this] { guard(this, QStringLiteral("Set_Controls"), [&] { Set_Controls(); }); });
        auto* kinds = new QGridLayout;
        for (int k = 0; k < 5; ++k) {
            // The index k means the same kind in resultKinds, in boxes, in the availability that
            // Set_Controls reads and in the request for the copy. Their orders have to stay the
            // same.
            auto* c = new QCheckBox(QString::fromLatin1(resultKinds()[std::size_t(k)].shareCaption), fra);
            c->setObjectName(QStringLiteral("chkShare%1_%2").arg(h + 1).arg(k));
            // Stays disabled until Set_Controls has found the sub and knows which kinds it can
            // take.
            c->setEnabled(false);
            boxes(h)[std::size_t(k)] = c;
            kinds->addWidget(c, k, 0);
            // The user's tick, by mouse or keyboard; the window's own ticks use setChecked.
            connect(c, &QCheckBox::clicked, this, [this, h, k] {
                guard(this, QStringLiteral("chkShare%1_Click").arg(h + 1), [&] { chkShare_Click(h, k); });
            });
        }
        auto* button = new QPushButton(QStringLiteral("Share resaults to Databas %1").arg(h + 1), fra);
        button->setObjectName(QStringLiteral("cmdShare%1").arg(h));
        cmdShare[std::size_t(h)] = button;
        // The sub locked while it is written: named, and offered again by Retry.
        connect(button, &QPushButton::clicked, this, [this, h] {
            const QString file = m_file[std::size_t(h)];
            bool shared = false;
            // Carries an error caused by a row out of the lock guard, so that it can be reported
            // below with its own wording. Other errors are thrown on from the inner catch.
            std::optional<Error> refused;
            if (guardOtherFileLock(
                    this, QStringLiteral("cmdShare_Click"), caption(), file,
                    [&] {
                        try {
                            cmdShare_Click(h);
                            shared = true;
                        } catch (const Error& e) {
                            if (!causedByRow(e))
                                throw;
                            refused = e;
                        }
                    },
                    true)) {
                m_fault[std::size_t(h)] = lockedFileError(file, true).description();
                // Chooses the wording in showReadState: nothing was written, share again, instead
                // of nothing was read.
                m_faultWriting[std::size_t(h)] = true;
                showReadState();
            } else if (refused) {
                // A row the sub's rules refuse: said in words; the copy
                // stored nothing in the sub.
                guard(this, QStringLiteral("cmdShare_Click"),
                      ErrorStyle::fileFault(caption()).withAppended(QStringLiteral("\nNothing was copied.")),
                      [&] { throw *refused; });
            } else if (shared && !m_fault[std::size_t(h)].isEmpty()) {
                // Written now: the note of the lock is past.
                m_fault[std::size_t(h)].clear();
                showReadState();
            }
        });
        QLabel* subName = new QLabel(fra);
        subName->setObjectName(QStringLiteral("lblSubName%1").arg(h));
        subName->setWordWrap(true);
        subName->hide();
        lblSubName[std::size_t(h)] = subName;
        QLabel* fault = redNoteLabel(fra, QStringLiteral("lblReadFault%1").arg(h));
        lblReadFault[std::size_t(h)] = fault;
        QLabel* otherMaster = redNoteLabel(fra, QStringLiteral("lblOtherMaster%1").arg(h));
        lblOtherMaster[std::size_t(h)] = otherMaster;
        box->addWidget(subName);
        box->addWidget(path);
        box->addWidget(fault);
        box->addWidget(otherMaster);
        box->addWidget(select);
        box->addWidget(list, 1);
        box->addWidget(others);
        box->addLayout(kinds);
        QLabel* differs = redNoteLabel(fra, QStringLiteral("lblRouteDiffers%1").arg(h));
        lblRouteDiffers[std::size_t(h)] = differs;
        box->addWidget(differs);
        // The test box under the kinds, as wide as the half: a route name of
        // the 30 characters it holds shows whole without widening the half.
        box->addWidget(route);
        box->addWidget(combo);
        box->addWidget(button, 0, Qt::AlignLeft);
        // Both halves as wide, whatever their entries.
        fra->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        halves->addWidget(fra, 1);
    }
    cmdRetry = new QPushButton(QStringLiteral("Retry"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdRetry->hide();
    // Starts the whole load over for both halves, so ticks the user has changed since the last
    // load are lost.
    connect(cmdRetry, &QPushButton::clicked, this, [this] { loadHalves(); });
    body->addWidget(cmdRetry, 0, Qt::AlignLeft);
    // Bar 0 counts the competitors of a copy, bar 1 its rows.
    for (int i = 0; i < 2; ++i) {
        prgShare[std::size_t(i)] = new QProgressBar(this);
        prgShare[std::size_t(i)]->setObjectName(QStringLiteral("prgShare%1").arg(i));
        prgShare[std::size_t(i)]->setTextVisible(false);
        prgShare[std::size_t(i)]->setValue(0);
        body->addWidget(prgShare[std::size_t(i)]);
    }
    moveTwips(0, 1700);
    setFixedSizeTwips(10900, 9750);
}

void frmShare::Form_Load()
{
    CenterChild(this, -1, 1700);
    loadHalves();
}

// Returns whether this competition's file can be read. It is called before the subs are touched,
// since without this file there is nothing to list or to share.
bool frmShare::readOwnFile()
{
    // This competition's file is read first: locked, it is named once, in
    // red above the halves, and nothing more is read or shared until Retry.
    m_ownFault.clear();
    const QString own = gcnnDatabase.path();
    if (guardOtherFileLock(this, QStringLiteral("Load_Lsv"), caption(), own, [&] {
            readingOtherCompetition(own, [&] {
                // Only a probe: the count is not used. The query makes the database really read
                // the file, which is when a lock shows.
                Statement probe(gcnnDatabase, QStringLiteral("SELECT count(*) FROM Competitor"));
                probe.step();
            });
        }))
        m_ownFault = lockedFileError(own).description();
    lblOwnFault->setText(m_ownFault.isEmpty() ? QString()
                                              : QStringLiteral("This competition: ") + m_ownFault
                                                    + QStringLiteral("\nNothing was read from it and nothing can be "
                                                                     "shared. Press Retry to read it again."));
    lblOwnFault->setVisible(!m_ownFault.isEmpty());
    return m_ownFault.isEmpty();
}

// Empties both halves when this competition's file is locked, so that nothing from an earlier load
// stays on show. m_found becomes false, and Set_Controls then disables the controls without
// reading from a database.
void frmShare::clearHalves()
{
    for (std::size_t h = 0; h < 2; ++h) {
        m_sub[h].close();
        m_found[h] = false;
        m_fault[h].clear();
        lsvShare[h]->clear();
        cboShare[h]->clear();
        lblOtherPersons[h]->hide();
        lblSubName[h]->hide();
        lblShare[h]->clear();
        fraShare[h]->setTitle(QStringLiteral("Sub competition %1").arg(h + 1));
        // Set here as well, because a box that was already empty sends no change of index when it
        // is cleared.
        mintNavTestNr[h] = 0;
    }
}

void frmShare::loadHalves()
{
    if (!readOwnFile()) {
        clearHalves();
        guard(this, QStringLiteral("Set_Controls"), [&] { Set_Controls(); });
        showReadState();
        return;
    }
    // Each step has its own guard, so an error in one does not keep the later ones from running.
    // The order counts: the lists need the opened subs, and Set_Controls needs the test that
    // Fill_Cbo has selected.
    guard(this, QStringLiteral("Detect_Sub"), [&] { Detect_Sub(); });
    guard(this, QStringLiteral("Load_Lsv"), [&] { Load_Lsv(); });
    guard(this, QStringLiteral("Fill_Cbo"), [&] { Fill_Cbo(); });
    guard(this, QStringLiteral("Set_Controls"), [&] { Set_Controls(); });
    showReadState();
}

void frmShare::showReadState()
{
    bool any = false;
    for (std::size_t h = 0; h < 2; ++h) {
        const QString& fault = m_fault[h];
        lblReadFault[h]->setText(fault.isEmpty()           ? QString()
                                 : m_faultWriting[h] ? fault + QStringLiteral("\nNothing was written to it. When it is "
                                                                              "free, press Retry and share again.")
                                                     : fault + QStringLiteral("\nNothing was read from it. Press Retry to "
                                                                              "read it again."));
        lblReadFault[h]->setVisible(!fault.isEmpty());
        any = any || !fault.isEmpty();
    }
    // Retry is offered as soon as one file is at fault, be it this competition's or either sub's,
    // and hidden again once all faults are cleared.
    cmdRetry->setVisible(any || !m_ownFault.isEmpty());
}

void frmShare::Form_Unload()
{
    // The subs are held open from Detect_Sub until here, because Set_Controls reads them again
    // after each choice of a test and after each copy.
    for (Database& db : m_sub)
        db.close();
}

void frmShare::Detect_Sub()
{
    for (int h = 0; h < 2; ++h)
        m_found[std::size_t(h)] = detectHalf(h);
}

// Opens one sub for reading and returns true only if its competition record could be read too. On
// false the later steps pass the half over; if m_fault is filled as well, the file was locked and
// Retry can help.
bool frmShare::detectHalf(int half)
{
    const std::size_t h = std::size_t(half);
    // The paths are kept under Share/Sub1 for half 0 and Share/Sub2 for half 1.
    const QString key = QStringLiteral("Share/Sub%1").arg(half + 1);
    // What an earlier run left is cleared first, since Retry comes through here again and an old
    // fault or master would otherwise stay in force.
    m_sub[h].close();
    m_fault[h].clear();
    m_otherMaster[h].clear();
    m_faultWriting[h] = false;
    m_file[h] = QSettings().value(key).toString();
    QLabel* label = lblShare[h];
    fraShare[h]->setTitle(noSubCaption(half));
    lblSubName[h]->hide();
    // No path is stored, so there is nothing to open: the label tells the user to make a sub
    // first, and no fault is noted.
    if (m_file[h].isEmpty()) {
        label->setStyleSheet(QStringLiteral("background: #e0e0e0; color: red"));
        label->setText(QStringLiteral("You have to make a new Sub Competition beefore you can share resaults with it"));
        return false;
    }
    label->setStyleSheet(QStringLiteral("background: #e0e0e0; color: blue"));
    showWrappedPath(label, m_file[h]);
    // A file another program holds locked is there: it is named with the
    // reason, once, and read again by Retry.
    const auto lockedHalf = [&] {
        m_sub[h].close();
        fraShare[h]->setTitle(QStringLiteral("Sub competition %1").arg(half + 1));
        m_fault[h] = lockedFileError(m_file[h]).description();
        return false;
    };
    // Two flags tell three outcomes apart. A missing file sets both and leads to the question
    // below, a good file sets only opened, and another error is thrown on and leaves both false,
    // which ends the half.
    bool missing = false;
    bool opened = false;
    if (guardOtherFileLock(this, QStringLiteral("Detect_Sub"), caption(), m_file[h], [&] {
            try {
                openOtherCompetition(m_sub[h], m_file[h]);
            } catch (const Error& e) {
                if (!missingKind(e))
                    throw;
                missing = true;
            }
            opened = true;
        }))
        return lockedHalf();
    if (!opened)
        return false;
    if (missing) {
        // If the user answers No or picks no file, the half is given up but the stored path stays,
        // so the question comes again at the next load.
        const bool browse =
            MsgBox(QStringLiteral("File ") + m_file[h] + QStringLiteral("\r\n for Sub competition %1 is missing, it can "
                                                                       "have been deleted or moved.")
                                                             .arg(half + 1)
                       + QStringLiteral("\r\nDo you want to browse for it?"),
                   vbYesNo | vbExclamation, QStringLiteral("File missing"))
            == vbYes;
        QString chosen;
        if (browse) {
            // Browsing starts in the folder stored under FilePath/DbFile, or in the user folder if
            // none is stored.
            const QString dir = QSettings().value(QStringLiteral("FilePath/DbFile"), gstrUserFolder).toString();
            chosen = GetOpenFileName(QStringLiteral("Select Orvane database"), dir,
                                     CompetitionFileFilter);
        }
        // Only a file that opens is kept as this sub.
        if (chosen.isEmpty()
            || !guard(this, QStringLiteral("Detect_Sub"), [&] { m_sub[h].open(chosen, Database::ReadOnly); })) {
            label->clear();
            return false;
        }
        m_file[h] = chosen;
        QSettings().setValue(key, chosen);
        showWrappedPath(label, chosen);
    }
    // A file without its competition record is no sub competition.
    bool named = false;
    // Fetches the sub's name and any other master in one read. If that throws for a reason other
    // than a lock, named stays false and the half is closed below.
    if (guardOtherFileLock(this, QStringLiteral("Detect_Sub"), caption(), m_file[h], [&] {
            readingOtherCompetition(m_file[h], [&] {
                m_otherMaster[h] = otherMasterOf(m_sub[h], &m_name[h]);
            });
            named = true;
        }))
        return lockedHalf();
    if (!named) {
        m_sub[h].close();
        label->clear();
        return false;
    }
    // A name too long for the half's caption and button stands whole on
    // lines of its own above the path; caption and button then name the
    // sub by its number.
    const QString title = QStringLiteral("Sub competition %1 = ").arg(half + 1) + m_name[h];
    const QString button = QStringLiteral("Share resaults to ") + m_name[h];
    // Half the window less 600 twips for margins: with the width of 10900 twips set in the
    // constructor, about 4850 remain. Both texts have to fit, the caption measured in bold; if
    // either is too long, both fall back to the number.
    const int room = width() / 2 - twipsToPx(600);
    QFont bold = fraShare[h]->font();
    bold.setBold(true);
    const bool fits = QFontMetrics(bold).horizontalAdvance(title) <= room
                      && cmdShare[h]->fontMetrics().horizontalAdvance(button) <= room;
    fraShare[h]->setTitle(fits ? title : QStringLiteral("Sub competition %1").arg(half + 1));
    cmdShare[h]->setText(fits ? button : QStringLiteral("Share resaults to sub competition %1").arg(half + 1));
    lblSubName[h]->setText(m_name[h]);
    lblSubName[h]->setVisible(!fits);
    return true;
}

// Lists this competition's competitors in each half and ticks those the sub has as well. If the
// sub holds numbers 1, 2 and 3 but its 2 is another person, only 1 and 3 are ticked and 2 is named
// in red. The ticks are a proposal that the user may change.
void frmShare::Load_Lsv()
{
    for (int h = 0; h < 2; ++h) {
        QTreeWidget* list = lsvShare[std::size_t(h)];
        list->clear();
        lblOtherPersons[std::size_t(h)]->hide();
        if (!m_found[std::size_t(h)])
            continue;
        QSet<int> there;
        Statement sub(m_sub[std::size_t(h)], QStringLiteral("SELECT CompNr FROM Competitor"));
        while (sub.step())
            there.insert(int(sub.columnInt64(0)));
        // A number the sub gives to another person is not his crew.
        QStringList named;
        // Kept beyond this method: cmdShare_Click names the ticked ones among them in its closing
        // message.
        m_otherPersons[std::size_t(h)] = otherPersons(m_sub[std::size_t(h)], gcnnDatabase);
        for (const NumberConflict& n : m_otherPersons[std::size_t(h)]) {
            there.remove(n.compNr);
            named << otherPersonInSubSentence(n) + QLatin1Char('.');
        }
        lblOtherPersons[std::size_t(h)]->setText(named.join(QLatin1Char('\n')));
        lblOtherPersons[std::size_t(h)]->setVisible(!named.isEmpty());
        Statement st(gcnnDatabase,
                     QStringLiteral("SELECT CompNr, FirstName, SurName, AircraftReg FROM Competitor ORDER BY CompNr"));
        while (st.step()) {
            const int nr = int(st.columnInt64(0));
            auto* item = new QTreeWidgetItem(list);
            // The name under "Competitor" beside its tick, the registration under "Aircraft".
            item->setText(0, st.value(1).toString() + QStringLiteral(" ,") + st.value(2).toString());
            item->setText(1, st.value(3).toString());
            item->setText(3, QString::number(nr));
            // cmdShare_Click takes the competitor number from here and not from a column's text.
            item->setData(0, Qt::UserRole, nr);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, there.contains(nr) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Offers the tests of the sub, not those of this competition. The inner join leaves out a test
// whose route is not in the Route table.
void frmShare::Fill_Cbo()
{
    for (int h = 0; h < 2; ++h) {
        QComboBox* combo = cboShare[std::size_t(h)];
        combo->clear();
        mintNavTestNr[std::size_t(h)] = 0;
        if (!m_found[std::size_t(h)])
            continue;
        Statement st(m_sub[std::size_t(h)],
                     QStringLiteral("SELECT NavTest.NavTestNr, Route.RouteName FROM Route INNER JOIN NavTest ON "
                                    "Route.RouteNr = NavTest.RouteNr WHERE NavTest.NavTestNr > 0 ORDER BY NavTest.NavTestNr"));
        while (st.step())
            combo->addItem(QStringLiteral("Route ") + routeTestName(st.value(1).toString(), int(st.columnInt64(0))),
                           int(st.columnInt64(0)));
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

// Works out afresh, from both databases, what each half may do. It runs after loading, after the
// user's choice of a test and after a copy, and it replaces ticks set by hand with those
// resultAvailability gives.
void frmShare::Set_Controls()
{
    for (int h = 0; h < 2; ++h) {
        const std::size_t i = std::size_t(h);
        // A half whose file is locked stays readable: its path and reason.
        fraShare[i]->setEnabled(m_found[i] || !m_fault[i].isEmpty());
        lsvShare[i]->setEnabled(m_found[i]);
        cboShare[i]->setEnabled(m_found[i]);
        // Off until proven otherwise, because a half that was not found leaves the loop early
        // below.
        cmdShare[i]->setEnabled(false);
        lblOtherMaster[i]->hide();
        // The sub's route of the chosen test against this competition's.
        const QString note =
            m_found[i] && mintNavTestNr[i] > 0
                ? routeDiffersNote(mintNavTestNr[i],
                                   QStringLiteral("in sub competition %1 (%2)").arg(QString::number(h + 1), m_name[i]),
                                   QStringLiteral("this competition's"),
                                   routeLacksAnswered(m_sub[i], gcnnDatabase, mintNavTestNr[i]),
                                   routeDifferences(m_sub[i], gcnnDatabase, mintNavTestNr[i]),
                                   QStringLiteral(" there (File > Import Data > From Master > Route in the sub competition)"))
                : QString();
        // The note is empty unless the sub was found and a test is selected; without both there
        // are no routes to compare.
        lblRouteDiffers[i]->setText(note);
        lblRouteDiffers[i]->setVisible(!note.isEmpty());
        if (!m_found[i]) {
            for (QCheckBox* c : boxes(h)) {
                c->setChecked(false);
                c->setEnabled(false);
            }
            continue;
        }
        // Enabled and ticked are separate answers. A kind may be open to choice yet not ticked,
        // and then the user's own tick leads to the question in chkShare_Click.
        const auto kinds = resultAvailability(gcnnDatabase, m_sub[i], mintNavTestNr[i]);
        bool any = false;
        for (std::size_t k = 0; k < 5; ++k) {
            boxes(h)[k]->setEnabled(kinds[k].enabled);
            // setChecked does not send clicked, so ticks set here raise no question.
            boxes(h)[k]->setChecked(kinds[k].ticked);
            any = any || kinds[k].ticked;
        }
        // A sub of another master takes nothing from this file.
        lblOtherMaster[i]->setText(m_otherMaster[i].isEmpty() ? QString() : otherMasterSentence(h, m_otherMaster[i]));
        lblOtherMaster[i]->setVisible(!m_otherMaster[i].isEmpty());
        // Takes both a ticked kind and a sub without another master. cmdShare_Click looks at the
        // master once more before it writes.
        cmdShare[i]->setEnabled(any && m_otherMaster[i].isEmpty());
    }
}

// Runs after the box has changed, so isChecked gives the new state. Taking a tick away needs no
// consent; setting one asks first, and any answer but OK takes it back.
void frmShare::chkShare_Click(int half, int kind)
{
    QCheckBox* box = boxes(half)[std::size_t(kind)];
    if (!box->isChecked())
        return;
    const QString caption = box->text();
    const QString name = m_name[std::size_t(half)];
    // The copy replaces the ticked competitors' rows of the kind; it deletes nothing else.
    if (MsgBox(copyAgainQuestion(kind, caption, QStringLiteral("given to ") + name, QStringLiteral("in ") + name,
                                 QStringLiteral("this competition's")),
               vbOKCancel | vbExclamation, QStringLiteral("Replace ") + caption)
        != vbOK) {
        box->setChecked(false);
        return;
    }
    // The rows go with the copy, which replaces them competitor by competitor.
    cmdShare[std::size_t(half)]->setEnabled(m_otherMaster[std::size_t(half)].isEmpty());
}

// Gathers the ticks into a request, copies, reports and refreshes the window. Errors are not
// caught here: the button's handler in the constructor sorts them into a lock, a refused row and
// the rest.
void frmShare::cmdShare_Click(int half)
{
    const std::size_t h = std::size_t(half);
    ResultCopyRequest request;
    request.navTestNr = mintNavTestNr[h];
    for (int i = 0; i < lsvShare[h]->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsvShare[h]->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            request.competitors.push_back(item->data(0, Qt::UserRole).toInt());
    }
    for (std::size_t k = 0; k < 5; ++k)
        request.kinds[k] = boxes(half)[k]->isChecked();
    // Leaves before the sub is opened for writing, so an empty selection cannot touch it.
    if (request.competitors.empty()) {
        MsgBox(QStringLiteral("No competitor is ticked, so nothing was copied. Tick the competitors whose results "
                              "are shared."),
               vbExclamation);
        return;
    }
    for (QProgressBar* p : prgShare) {
        p->setMinimum(0);
        p->setValue(0);
    }
    // The number of competitors is known beforehand; the total of rows arrives only with each
    // progress call.
    prgShare[0]->setMaximum(int(request.competitors.size()));
    PacedProgressBar competitors(prgShare[0]);
    PacedProgressBar rows(prgShare[1]);
    ResultCopyProgress progress;
    progress.competitors = [&](int done, int) { competitors.setValue(done); };
    progress.rows = [&](qint64 done, qint64 total) {
        // The maximum goes first, because a progress bar does not take a value outside its range.
        rows.setMaximum(int(total));
        rows.setValue(int(done));
    };
    // The sub is opened afresh for writing: the file now at that path, and
    // still a sub of this file.
    Database target;
    openOtherCompetition(target, m_file[h], Database::ReadWrite);
    // Asked again on the connection that will write, since the file or its competition row may
    // have changed since the window was loaded. The throw comes before the copy, so nothing has
    // been written.
    if (const QString other = otherMasterOf(target); !other.isEmpty())
        throw Error(err::DatabaseError, otherMasterSentence(half, other), ErrorKind::OtherConstraint);
    // Filled by copyResults and turned into sentences below.
    std::vector<LeftOutAnswers> leftOut;
    readingBeside(target, m_file[h],
                  [&] { copyResults(gcnnDatabase, target, m_file[h], request, progress, &leftOut); });
    competitors.finish();
    rows.finish();
    // Closed before the message box, which waits for the user, so that the sub is not held open
    // for writing in the meantime.
    target.close();
    // What was not copied comes first.
    QStringList notCopied;
    // Only conflicts among the ticked competitors are worth naming. If 4 and 9 are other persons
    // in the sub and only 9 was ticked, the message speaks of 9 alone.
    for (const NumberConflict& n : m_otherPersons[h])
        if (std::find(request.competitors.begin(), request.competitors.end(), n.compNr) != request.competitors.end())
            notCopied << otherPersonInSubSentence(n) + QLatin1Char('.');
    const QString subName = QStringLiteral("sub competition %1 (%2)").arg(QString::number(half + 1), m_name[h]);
    notCopied << leftOutAnswersSentence(subName, request.navTestNr, leftOut)
              << noStartListSentence(subName, request.navTestNr, leftOut);
    // The two sentences before may come back empty. They have to go, since an empty list is what
    // selects the message that everything was copied.
    notCopied.removeAll(QString());
    MsgBox(notCopied.isEmpty()
               ? QStringLiteral("All selected results for selected competitors are now copied to ") + m_name[h]
               : notCopied.join(QLatin1Char('\n')) + QStringLiteral("\nThe other selected results of the selected "
                                                                    "competitors are now copied to ")
                     + m_name[h]);
    for (QProgressBar* p : prgShare)
        p->setValue(0);
    // The sub now holds new rows, so the kinds and their ticks are worked out again from its
    // present state.
    Set_Controls();
}

} // namespace orvane
