/*
 * Builds the entry window for the competition row and carries its data between the boxes, the
 * database, the program's global flags and the Share settings. Get_Data copies the row into m_row,
 * and FillCombo, SetChkBox and SetFields read that copy, so it has to be refreshed before them.
 * Most boxes are bound to columns; the reciprocal runway, the bearing, the trophy set and the
 * sharing state are handled by hand in showRecord, writeRecord and saveSharedStep. mbolEdit tells
 * a user's change from a refill, so save and cancelEntry turn it off before they refill the
 * window.
 */
#include "shell/frmCompetitionSign.h"

#include "common/Paths.h"
#include "common/VbNumber.h"
#include "competitors/frmCompetitor.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "shell/Runway.h"
#include "shell/ShellReports.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "shell/SubComp.h"
#include "shell/TrophyTable.h"
#include "ui/WindowSlots.h"
#include "shell/frmPenalty.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {
const QString kObject = QStringLiteral("frmCompetitionSign");
// Places in txtCompetition that need rules of their own. Label numbers are a separate series:
// txtCompetition[6] is the reciprocal runway, while lblLabels[6] is the banner of a master.
constexpr int kRunway = 4;
constexpr int kReciprocal = 6;
constexpr int kView = 10;

// Read from the settings at each call, so a master registered by saveSharedStep is seen the next
// time. An empty answer means that no master is registered.
QString shareMaster()
{
    return QSettings().value(QStringLiteral("Share/Master")).toString();
}
} // namespace

frmCompetitionSign::frmCompetitionSign() : Form(QStringLiteral("frmCompetitionSign"), slot::frmCompetitionSign)
{
    setCaption(QStringLiteral("Competition"));

    policy.navigation = false;
    policy.escCloses = false;
    setupFrame(QStringLiteral("tbrCompetition"));
    tbrCompetition = toolBar();
    const struct {
        const char* key;
        const char* tip;
    } tips[] = {{"Edit", "Edit Competition Data ..."}, {"Update", "Update Database..."},
                {"Cancel", "Cancel Changes ..."},     {"Print", "Print..."},
                {"Close", "Close Form ..."}};
    for (const auto& t : tips)
        toolKey(QString::fromLatin1(t.key))->setToolTip(QString::fromLatin1(t.tip));
    // Edit, Update, Cancel | Print, then Close at the right edge; this window
    // has no help key.
    toolKey(QStringLiteral("Help"))->setVisible(false);
    tbrCompetition->insertSeparator(toolKey(QStringLiteral("Print")));
    auto* placeholder = new QWidget(tbrCompetition);
    placeholder->setObjectName(QStringLiteral("tbrCompetitionPlaceholder"));
    // The expanding empty widget takes the spare width of the toolbar, and that pushes Close to
    // the right edge.
    placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbrCompetition->insertWidget(toolKey(QStringLiteral("Close")), placeholder);

    // Banners under the toolbar.
    auto* banners = new QHBoxLayout;
    // The index is the place in lblLabels. The banners start hidden, and SetFields decides which
    // one is shown.
    const struct {
        int index;
        const char* text;
    } bannerTexts[] = {{6, "This is a shared competition, Master Data base "},
                       {11, "This is a shared competition, Sub Data base "},
                       {12, "You have shared competition on this computer"}};
    for (const auto& b : bannerTexts) {
        auto* lbl = new QLabel(QString::fromLatin1(b.text), content());
        lbl->setObjectName(QStringLiteral("lblLabels%1").arg(b.index));
        QFont f = lbl->font();
        f.setBold(true);
        lbl->setFont(f);
        lbl->hide();
        lblLabels[std::size_t(b.index)] = lbl;
        banners->addWidget(lbl);
    }
    banners->addStretch();

    picCompetition = new QWidget(content());
    picCompetition->setObjectName(QStringLiteral("picCompetition"));
    auto* grid = new QGridLayout(picCompetition);
    // Required boxes carry a "*" beside them.
    auto addRequiredMark = [&](int row) {
        auto* mark = new QLabel(QStringLiteral("*"), picCompetition);
        mark->setObjectName(QStringLiteral("lblRequired%1").arg(row));
        grid->addWidget(mark, row, 4);
    };
    // Makes one labelled box and hooks it up: the event filter reports the focus coming in,
    // textChanged runs the typing rules. The box number and the label number are passed apart
    // because they drift: box 7 has label 8, as labels 5, 6 and 7 are the slash, a banner and
    // "View".
    auto addBox = [&](int index, int row, const QString& label, int labelIndex) {
        auto* lbl = new QLabel(label, picCompetition);
        lbl->setObjectName(QStringLiteral("lblLabels%1").arg(labelIndex));
        lblLabels[std::size_t(labelIndex)] = lbl;
        auto* txt = new QLineEdit(picCompetition);
        txt->setObjectName(QStringLiteral("txtCompetition%1").arg(index));
        txtCompetition[std::size_t(index)] = txt;
        txt->installEventFilter(this);
        connect(txt, &QLineEdit::textChanged, this, [this, index] { txtCompetition_Change(index); });
        grid->addWidget(lbl, row, 0);
        grid->addWidget(txt, row, 1, 1, 3);
        return txt;
    };
    addBox(0, 0, QStringLiteral("Competition:"), 0);
    addBox(1, 1, QStringLiteral("Date:"), 1);
    addBox(2, 2, QStringLiteral("Organizer:"), 2);
    addBox(3, 3, QStringLiteral("Airport:"), 3);
    // Rows 0 to 4 hold boxes 0 to 4, the same ones validate refuses to leave empty.
    for (int row = 0; row <= 4; ++row)
        addRequiredMark(row);
    // Runway, its reciprocal and the bearing on one line.
    {
        auto* lbl = new QLabel(QStringLiteral("Runway:"), picCompetition);
        lbl->setObjectName(QStringLiteral("lblLabels4"));
        lblLabels[4] = lbl;
        grid->addWidget(lbl, 4, 0);
        auto* line = new QHBoxLayout;
        // The order of this list is the order on screen: runway, slash, reciprocal, "View",
        // bearing, degree sign. These boxes are hooked up as addBox does it, but share one grid
        // row.
        for (int index : {kRunway, kReciprocal, kView}) {
            auto* txt = new QLineEdit(picCompetition);
            txt->setObjectName(QStringLiteral("txtCompetition%1").arg(index));
            txt->setMaximumWidth(60);
            txtCompetition[std::size_t(index)] = txt;
            txt->installEventFilter(this);
            connect(txt, &QLineEdit::textChanged, this, [this, index] { txtCompetition_Change(index); });
            if (index == kReciprocal) {
                auto* slash = new QLabel(QStringLiteral("/"), picCompetition);
                slash->setObjectName(QStringLiteral("lblLabels5"));
                lblLabels[5] = slash;
                line->addWidget(slash);
            }
            if (index == kView) {
                auto* view = new QLabel(QStringLiteral("View"), picCompetition);
                view->setObjectName(QStringLiteral("lblLabels7"));
                lblLabels[7] = view;
                line->addWidget(view);
            }
            line->addWidget(txt);
            if (index == kView) {
                auto* degree = new QLabel(QString(QChar(0x00B0)), picCompetition);
                line->addWidget(degree);
            }
        }
        line->addStretch();
        grid->addLayout(line, 4, 1, 1, 3);
    }
    addBox(7, 5, QStringLiteral("Chief judge:"), 8);
    {
        auto* opts = new QHBoxLayout;
        const char* captions[] = {"Jury", "Director", ""};
        for (int i = 0; i < 3; ++i) {
            auto* opt = new QRadioButton(QString::fromLatin1(captions[i]), picCompetition);
            opt->setObjectName(QStringLiteral("optCompetition%1").arg(i));
            optCompetition[std::size_t(i)] = opt;
            opts->addWidget(opt);
            // clicked comes from the user and not from setChecked, so code that picks an option
            // must call optCompetition_Click itself, as Form_Load and showRecord do.
            connect(opt, &QRadioButton::clicked, this, [this, i] { optCompetition_Click(i); });
        }
        optCompetition[2]->hide();
        opts->addStretch();
        grid->addLayout(opts, 6, 1, 1, 3);
    }
    addBox(8, 7, QStringLiteral("Chairman of Jury"), 9);
    addBox(9, 8, QStringLiteral("Competition Director:"), 10);
    // The judge, jury and director columns take 50 characters: the boxes
    // take no more, so a save can never be refused for a long name.
    for (const auto& [i, column] : {std::pair{7, "Judge"}, std::pair{8, "Jury"}, std::pair{9, "Director"}})
        limitToColumn(txtCompetition[std::size_t(i)], QStringLiteral("Competition"), QLatin1String(column));
    // The empty first entry keeps the captions in step with the box numbers 1 to 3. There is no
    // box 0, so loops over chkCompetition start at 1.
    const char* checks[] = {nullptr, "Including Pentathlon", "Shared Competition", "Use Departure and/or Arrival points"};
    for (int i = 1; i <= 3; ++i) {
        auto* chk = new QCheckBox(QString::fromLatin1(checks[i]), picCompetition);
        chk->setObjectName(QStringLiteral("chkCompetition%1").arg(i));
        chkCompetition[std::size_t(i)] = chk;
        connect(chk, &QCheckBox::clicked, this, [this, i] { chkCompetition_Click(i); });
        grid->addWidget(chk, 8 + i, 0, 1, 4);
    }
    cboCompetition = new QComboBox(picCompetition);
    cboCompetition->setObjectName(QStringLiteral("cboCompetition"));
    // setEditText works on an editable list only, and the prompt shown while no set is chosen is
    // not an item of the list.
    cboCompetition->setEditable(true);
    cboCompetition->setEditText(QStringLiteral("Select competion type"));
    acceptListChoicesOnly(cboCompetition);
    // activated is sent for a choice made by the user, not for an index set by code.
    connect(cboCompetition, &QComboBox::activated, this, [this] { cboCompetition_Click(); });
    grid->addWidget(cboCompetition, 12, 0, 1, 4);
    txtCompetition[kReciprocal]->setEnabled(false);
    // This signal reports focus changes in the whole application, so entryControlFocused has to
    // sort out those that concern this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { entryControlFocused(now); });

    // The field table. The name, date, organiser and airport take what was
    // always stored of them, the name what its column holds.
    const struct {
        // A maxLength of 0 means that no length is set in this loop; boxes 7, 8 and 9 got theirs
        // from limitToColumn above. Boxes 6 and 10 are missing on purpose of the table: the
        // reciprocal is worked out from the runway, and the bearing is read by showRecord and
        // stored by writeRecord.
        int index;
        const char* field;
        int maxLength;
    } fields[] = {{0, "CompName", 40}, {1, "CompDate", 30}, {2, "ArrangedBy", 40}, {3, "Airport", 30},
                  {kRunway, "Runway", 0}, {7, "Judge", 0},   {8, "Jury", 0},         {9, "Director", 0}};
    for (const auto& f : fields) {
        QLineEdit* txt = txtCompetition[std::size_t(f.index)];
        if (f.maxLength > 0) {
            // What its column holds (a name of 55 characters, written by a
            // file of another version, is shown and saved whole, never cut
            // to the 40 typed before), in a box wide enough for it.
            const int stored = std::max(f.maxLength, textColumnSize(QStringLiteral("Competition"), QLatin1String(f.field)));
            limitToCharacters(txt, stored);
            widenForText(txt, QString(stored, QLatin1Char('n')));
        }
        bindField(txt, QString::fromLatin1(f.field), f.index == kRunway ? QStringLiteral("00") : QString());
    }
    // Box 2 is not bound: its Sub column depends on questions to the user and is written by
    // saveSharedStep.
    bindField(chkCompetition[1], QStringLiteral("Pent"));
    bindField(chkCompetition[3], QStringLiteral("UseDap"));

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(banners);
    layout->addWidget(picCompetition);
    layout->addStretch();
}

QAction* frmCompetitionSign::button(const QString& key) const
{
    return toolKey(key);
}

// Picks the jury option before the base class loads the row, because optCompetition_Click empties
// the director box and would wipe a name already shown. A row with neither jury nor director keeps
// this choice. The list and the tick boxes are filled last, since they read the m_row that loading
// sets.
void frmCompetitionSign::Form_Load()
{
    guard(kObject, QStringLiteral("Form_Load"), [&] {
        setGeometryTwips(6500, 3000, 5750, 5910);
        optCompetition[0]->setChecked(true);
        optCompetition_Click(0);
    });
    // Get_Data, the row shown, browse state.
    RecordWindow::Form_Load();
    FillCombo();
    SetChkBox();
}

// Override cursors form a stack and each restore takes off one, so the loop runs until none is
// left and no busy cursor outlives the window.
void frmCompetitionSign::Form_Unload()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Takes a copy of the current record, or nothing when the table is empty. m_hasSub is then false
// too, even if the Sub column exists, which is why saveSharedStep looks for the column again
// before it gives up.
void frmCompetitionSign::Get_Data()
{
    RecordsetWindow::Get_Data();
    m_row = rst.RecordCount() > 0 ? std::optional<Record>(rst.record()) : std::nullopt;
    m_hasSub = m_row && FieldExists(QStringLiteral("Competition"), QStringLiteral("Sub"));
}

// Empties the two unbound boxes first, because showRecord fills them only when the row has a
// value, and the old text would stay otherwise. Setting the runway text by code also runs
// txtCompetition_Change, which marks the runway as pending, so the mark is taken off after the
// filling.
void frmCompetitionSign::FillTextBoxes()
{
    guard(kObject, QStringLiteral("FillTextBoxes"), [&] {
        txtCompetition[kReciprocal]->clear();
        txtCompetition[kView]->clear();
        RecordsetWindow::showCurrent();
    });
    // The stored runway is shown as the rules left it.
    m_runwayPending = false;
}

// Fills what the bound fields do not cover: the reciprocal, the bearing, the judge flags and the
// choice between jury and director.
void frmCompetitionSign::showRecord()
{
    const QVariant runway = rst.value(QStringLiteral("Runway"));
    if (!runway.isNull())
        txtCompetition[kReciprocal]->setText(QString::number(runway.toInt() + 18));
    // Runway numbers count tens of degrees, so the opposite direction is 18 further: a stored 9
    // shows 27.
    gbolJudge = !rst.text(QStringLiteral("Judge")).isEmpty();
    gbolJury = !rst.text(QStringLiteral("Jury")).isEmpty();
    gbolDirector = !rst.text(QStringLiteral("Director")).isEmpty();
    // A null bearing converts to 0, so it leaves the box empty just as a stored 0 does.
    if (rst.value(QStringLiteral("TrueBrg")).toInt() > 0)
        txtCompetition[kView]->setText(rst.value(QStringLiteral("TrueBrg")).toString());
    // The jury goes first when a row holds both names. With neither name, the option chosen before
    // stays.
    if (gbolJury) {
        optCompetition[0]->setChecked(true);
        optCompetition_Click(0);
    } else if (gbolDirector) {
        optCompetition[1]->setChecked(true);
        optCompetition_Click(1);
    }
}

// Refills the list of trophy sets and selects the stored one. With no sets at all the list is
// hidden and nothing is selected. Signals are held back while the items change.
void frmCompetitionSign::FillCombo()
{
    guard(kObject, QStringLiteral("FillCombo"), [&] {
        const QSignalBlocker block(cboCompetition);
        cboCompetition->clear();
        // Each set is listed under its own key, the number the competition
        // row stores, so sets are never renumbered.
        const QList<TrophySet> sets = trophySets();
        m_trophyShown = !sets.isEmpty();
        cboCompetition->setVisible(m_trophyShown);
        cboCompetition->setEnabled(mbolEdit);
        if (sets.isEmpty())
            return;
        for (const TrophySet& s : sets)
            cboCompetition->addItem(s.name, s.key);
        // The blank last item carries key 0 and is the user's way to choose no set;
        // cboCompetition_Click relies on it being last.
        cboCompetition->addItem(QString(), 0);
        selectTrophy(m_row ? m_row->value(QStringLiteral("Trophy")).toInt() : 0);
    });
}

// Selects by key, not by position. Key 0 means no set and shows the prompt. A key of 5 that is not
// in the list also shows the prompt, and then throws, so the list is in a definite state before
// the error reaches the guard in FillCombo.
void frmCompetitionSign::selectTrophy(int key)
{
    const QSignalBlocker block(cboCompetition);
    const int index = key > 0 ? cboCompetition->findData(key) : -1;
    cboCompetition->setCurrentIndex(index);
    if (index < 0)
        cboCompetition->setEditText(QStringLiteral("Select competion type"));
    // A stored set that is not listed (the section lost it) is an error of
    // the filling; no set is chosen then.
    if (index < 0 && key != 0)
        throw Error(err::InvalidPropertyValue);
}

// Sets a box as if it had been clicked, since setChecked does not send clicked. For box 2 this
// must run with mbolEdit off: in edit state chkCompetition_Click would open the file dialog on a
// tick, or forget the master file when the tick is taken off.
void frmCompetitionSign::setChecked(int index, bool checked)
{
    const QSignalBlocker block(chkCompetition[std::size_t(index)]);
    chkCompetition[std::size_t(index)]->setChecked(checked);
    chkCompetition_Click(index);
}

// Gives the main window's title for a shared row, or an empty text when there is no row, no Sub
// column or Sub is 0. An empty MasterFile marks a master and a filled one marks a sub, matching
// what saveSharedStep writes.
QString frmCompetitionSign::sharedMainCaption(const std::optional<Record>& row)
{
    if (!row || !row->contains(QStringLiteral("Sub")) || row->value(QStringLiteral("Sub")).toInt() == 0)
        return QString();
    const bool masterRow = row->text(QStringLiteral("MasterFile")).isEmpty();
    // A master row that is not the master registered on this computer (nor
    // one that no computer registers yet) is a copy: it shares nothing.
    const bool copy = masterRow && !gbolMaster && !gbolRecalShared;
    return QStringLiteral("Orvane Velmarka. Version ") + gstrAppVersion
           + (copy       ? QStringLiteral(" Shared competition: copy of the master, nothing is shared from it")
              : masterRow ? QStringLiteral(" Shared competition Master Database")
                          : QStringLiteral(" Shared competition Sub Database"));
}

// The part kept starts at the last slash, so "/data/cups/spring.db" adds "/spring.db" to the
// label. A name without a slash is added whole.
QString frmCompetitionSign::masterFileCaption(const QString& masterFile) const
{
    const qsizetype slash = masterFile.lastIndexOf(QLatin1Char('/'));
    return QStringLiteral("Master Databse") + (slash < 0 ? masterFile : masterFile.mid(slash));
}

// Brings the tick boxes, gbolPent and gbolSharedComp back to the row in m_row. Callers turn
// mbolEdit off first, for the reason given at setChecked. Without a row, the shared box changes
// its text at most: it offers a sub competition when a master is registered here.
void frmCompetitionSign::SetChkBox()
{
    guard(kObject, QStringLiteral("SetChkBox"), [&] {
        QCheckBox* pent = chkCompetition[1];
        pent->setVisible(true);
        // Every box shows the stored row, so Cancel leaves nothing of an
        // unsaved tick behind.
        const bool pentOn = m_row && m_row->value(QStringLiteral("Pent")).toInt() != 0;
        setChecked(1, pentOn);
        gbolPent = pentOn;
        QCheckBox* shared = chkCompetition[2];
        if (m_row) {
            // A database whose Competition table has no Sub column cannot store sharing, so the
            // box is hidden.
            shared->setVisible(m_hasSub);
            if (m_hasSub) {
                if (m_row->value(QStringLiteral("Sub")).toInt() != 0) {
                    setChecked(2, true);
                    gbolSharedComp = true;
                    shared->setText(masterFileCaption(gstrMasterFile));
                } else {
                    setChecked(2, false);
                    gbolSharedComp = false;
                    shared->setText(shareMaster().isEmpty() ? QStringLiteral("Shared Competition")
                                                            : QStringLiteral("Sub competition"));
                }
            }
            chkCompetition[3]->setVisible(true);
            setChecked(3, m_row->value(QStringLiteral("UseDap")).toInt() != 0);
        } else if (!shareMaster().isEmpty()) {
            shared->setText(QStringLiteral("Sub competition"));
        }
    });
}

// Makes the window taller for a banner, 6230 twips against 5910, once the frame exists and the
// form is loaded. Turning the banner off hides all three labels; turning it on shows none, so the
// caller picks the label.
void frmCompetitionSign::setBannerLayout(bool banner)
{
    if (frame() && isFormLoaded())
        frame()->resize(frame()->width(), twipsToPx(banner ? 6230 : 5910));
    if (!banner)
        for (int i : {6, 11, 12})
            lblLabels[std::size_t(i)]->hide();
}

// Settles the banner and the title first, then enables or disables the entry controls.
void frmCompetitionSign::SetFields(bool enabled)
{
    guard(kObject, QStringLiteral("SetFields"), [&] {
        // Banners and the main window's caption.
        bool banner = false;
        // Asked while a master is registered here and there is no competition row yet. The answer
        // decides the banner and the height only; the shared box is not ticked by it.
        if (!shareMaster().isEmpty() && !m_row) {
            banner = MsgBox(QStringLiteral("You have shared competition on this computer, is this going to be a sub "
                                           "competition?"),
                            vbYesNo | vbQuestion, QStringLiteral("Sub competition"))
                     == vbYes;
        }
        setBannerLayout(banner);
        lblLabels[6]->hide();
        lblLabels[11]->hide();
        lblLabels[12]->setVisible(banner);
        // A stored shared row overrides the answer above: label 12 gives way to 6 for a master or
        // 11 for a sub.
        if (m_row && m_hasSub && m_row->value(QStringLiteral("Sub")).toInt() != 0) {
            setBannerLayout(true);
            lblLabels[12]->hide();
            const bool master = m_row->text(QStringLiteral("MasterFile")).isEmpty();
            lblLabels[master ? 6 : 11]->show();
            if (MainWindow* main = mainWindow())
                main->mainWidget()->setWindowTitle(sharedMainCaption(m_row));
        }

        RecordsetWindow::SetFields(enabled);
        // The array has a gap, as no box is made for index 5, hence the test for null.
        for (QLineEdit* txt : txtCompetition)
            if (txt)
                txt->setEnabled(enabled);
        lblLabels[7]->setEnabled(enabled);
        for (QRadioButton* opt : optCompetition)
            opt->setEnabled(enabled);
        for (int i = 1; i <= 3; ++i)
            chkCompetition[std::size_t(i)]->setEnabled(enabled);
        cboCompetition->setVisible(m_trophyShown);
        cboCompetition->setEnabled(enabled);
    });
}

// Forgetting the last control keeps the first focus change of a new edit from running the leave
// rules on a box from an earlier one.
bool frmCompetitionSign::beginEdit()
{
    m_lastControl = nullptr;
    mbolEdit = true;
    return true;
}

QWidget* frmCompetitionSign::focusField() const
{
    return txtCompetition[0];
}

void frmCompetitionSign::cancelEntry()
{
    guard(kObject, QStringLiteral("CompetitionCancel"), [&] {
        // Must come before SetChkBox, which would otherwise be taken for clicks of the user.
        mbolEdit = false;
        // The flags follow the stored row again (the master file chosen and
        // the dep/arr switch included), and so do the boxes and the list.
        SetGlobal(gstrDbVersion);
        // Get_Data goes before the three fillers, because FillCombo and SetChkBox read the m_row
        // it renews.
        Get_Data();
        FillTextBoxes();
        FillCombo();
        SetChkBox();
    });
}

// The sheet is made from the row that competition() returns, not from the text in the boxes; a
// null pointer stands for no row.
void frmCompetitionSign::printRecords()
{
    const std::optional<Record> row = competition();
    showReport(rptCompetition(competitionSheet(row ? &*row : nullptr)));
}

// Returns false after a message when a required box is empty or the runway is refused. The empty
// test comes first, so the number test always has some text to judge.
bool frmCompetitionSign::validate()
{
    for (int i = 0; i <= 4; ++i) {
        if (txtCompetition[std::size_t(i)]->text().isEmpty()) {
            MsgBox(QStringLiteral("Information must be entered in all required textboxes!") + QLatin1Char('\n')
                       + QStringLiteral("This information can be changed later."),
                   vbInformation, QStringLiteral("Orvane"));
            return false;
        }
    }
    // The runway rules of the box run here as well when the box was
    // changed and not left: Update does not take the focus from it. A
    // bearing typed after the rules ran stays as typed.
    QLineEdit* rwy = txtCompetition[kRunway];
    const RunwayEntry runway = normaliseRunway(rwy->text());
    // The runway is tested even when it is not pending, but the three boxes are rewritten only
    // when it is. That keeps a bearing typed after the rules ran.
    if (!isNumeric(rwy->text()) || runway.refused) {
        MsgBox(QStringLiteral("Runway should be a numeric value < 37! "), vbInformation, QStringLiteral("Orvane"));
        focusBackInto(kRunway);
        return false;
    }
    if (m_runwayPending) {
        rwy->setText(runway.runwayText);
        txtCompetition[kReciprocal]->setText(runway.reciprocalText);
        txtCompetition[kView]->setText(runway.viewText);
        m_runwayPending = false;
    }
    return true;
}

// Adds the values that have no bound box to the ones the base class writes. The order counts: the
// bearing is converted first, then the bound fields are written, then the sharing questions may
// come up.
void frmCompetitionSign::writeRecord(RowSet& rs)
{
    // The bearing is checked before the shared step may ask anything.
    const bool hasView = !txtCompetition[kView]->text().isEmpty();
    const int16_t trueBrg = hasView ? CInt(txtCompetition[kView]->text()) : int16_t(0);
    RecordsetWindow::writeRecord(rs);
    rs.setValue(QStringLiteral("OptHandicap"), false);
    rs.setValue(QStringLiteral("HandiClasses"), 0);
    saveSharedStep(rs, txtCompetition[0]->text());
    const int index = cboCompetition->currentIndex();
    // Takes the key stored with the item, not its position: the second item with key 7 stores 7.
    // With nothing selected, or with the blank item, 0 is stored, which selectTrophy reads as no
    // set.
    gintTrophy = int16_t(index >= 0 ? cboCompetition->itemData(index).toInt() : 0);
    rs.setValue(QStringLiteral("Trophy"), gintTrophy);
    // An empty box leaves the TrueBrg column untouched here.
    if (hasView)
        rs.setValue(QStringLiteral("TrueBrg"), trueBrg);
}

// Stores the entry through the base class and then shows the row as it was stored. When the base
// class refuses, the method stops before mbolEdit is turned off, so the edit goes on. The result
// turns true in the last step, so an error on the way there still returns false.
bool frmCompetitionSign::save()
{
    bool saved = false;
    guard(kObject, QStringLiteral("CompetitionUpdate"), [&] {
        if (!RecordsetWindow::save())
            return;
        gbolUseDap = chkCompetition[3]->isChecked();

        // Turned off before SetChkBox, so that refilling box 2 opens no file dialog.
        mbolEdit = false;
        Get_Data();
        FillTextBoxes();
        SetChkBox();
        SetGlobal(gstrDbVersion);
        FillCombo();
        if (MainWindow* main = mainWindow())
            main->SetButtons(true);
        if (gbolOptHandicap) {
            // The open windows with a handicap-class list refill it.
            if (gbytFormOpen[slot::frmCompetitor] == 1)
                if (frmCompetitor* competitors = frmCompetitor::loaded())
                    competitors->Fill_ComboBox();
            if (frmPenalty* penalty = frmPenalty::loaded())
                penalty->Fill_ComboBox();
        }
        saved = true;
    });
    return saved;
}

// Decides what part this file plays in a shared competition and keeps three places in step: the
// row's Sub and MasterFile, the Share settings and the global flags. Returns false only when the
// table has no Sub column; an answer of No still returns true. The name passed in is the one in
// the box, so a renamed master is registered under its new name.
bool frmCompetitionSign::saveSharedStep(RowSet& rs, const QString& name)
{
    if (!m_hasSub && !FieldExists(QStringLiteral("Competition"), QStringLiteral("Sub")))
        return false;
    QSettings settings;
    if (chkCompetition[2]->isChecked()) {
        // Kept because the flags change at once, while a later No has to put them back.
        const bool wasShared = gbolSharedComp, wasMaster = gbolMaster;
        rs.setValue(QStringLiteral("Sub"), true);
        gbolSharedComp = true;
        gbolMaster = false;
        const QString master = settings.value(QStringLiteral("Share/Master")).toString();
        const QString masterPath = settings.value(QStringLiteral("Share/MasterPath")).toString();
        const QString sub1 = settings.value(QStringLiteral("Share/Sub1")).toString();
        const QString sub2 = settings.value(QStringLiteral("Share/Sub2")).toString();
        // The registered master is known by its path (renamed, it stays the
        // master); registered without one, by its name. Paths are compared
        // as files: a linked folder or "../" leads to the same file.
        const bool registeredHere =
            !master.isEmpty() && (masterPath.isEmpty() ? master == name : sameFile(masterPath, gstrDbPath));
        const bool registeredSub = sameFile(sub1, gstrDbPath) || sameFile(sub2, gstrDbPath);
        // The master chosen with the box is another file: this file is meant
        // to be its sub, and takes the master's role only when the user says so.
        const bool otherMasterChosen = !gstrMasterFile.isEmpty() && !sameFile(gstrMasterFile, gstrDbPath);
        // The role is taken without a question in three cases: the file was the master already, it
        // is the registered master, or nothing is registered and no other file was chosen. With
        // nothing registered but another file chosen in the dialog, all three fail and the user is
        // asked below.
        bool becomesMaster = wasMaster || registeredHere || (master.isEmpty() && !otherMasterChosen);
        // A file already registered as Sub1 or Sub2 stays a sub without being asked.
        if (!becomesMaster && !registeredSub) {
            const QString question =
                master.isEmpty()
                    ? QStringLiteral("No master of a shared competition is registered on this computer. Is %1 the "
                                     "master?\n\nYes: this file becomes the master; results are shared from it.\n"
                                     "No: it becomes a sub competition of the file %2.")
                          .arg(name, gstrMasterFile)
                    : QStringLiteral("Exist Master is ") + master + QStringLiteral(" do you want to replace it  with ")
                          + name;
            // No is the default button, so pressing Enter does not replace the registered master.
            becomesMaster = MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2,
                                   QStringLiteral("A new Master is detected"))
                            == vbYes;
            // No to a file that has no other master to be the sub of (its
            // own path, or none chosen): nothing changes, the row, the
            // registration and the flags stay as they were.
            if (!becomesMaster && !otherMasterChosen) {
                if (m_row)
                    rs.setValue(QStringLiteral("Sub"), m_row->value(QStringLiteral("Sub")));
                gbolSharedComp = wasShared;
                gbolMaster = wasMaster;
                return true;
            }
        }
        if (becomesMaster) {
            // The registered master itself never registers as its own sub.
            gbolMaster = true;
            settings.setValue(QStringLiteral("Share/Master"), name);
            settings.setValue(QStringLiteral("Share/MasterPath"), gstrDbPath);
        } else {
            // A sub keeps its own key; a new one takes Sub1, else Sub2.
            if (!registeredSub) {
                if (sub1.isEmpty())
                    settings.setValue(QStringLiteral("Share/Sub1"), gstrDbPath);
                else
                    settings.setValue(QStringLiteral("Share/Sub2"), gstrDbPath);
            }
            // The filled column is what later marks this row as a sub in SetFields and
            // sharedMainCaption.
            rs.setValue(QStringLiteral("MasterFile"), firstCharacters(gstrMasterFile, 255));
        }
        return true;
    }
    // The box is not ticked here, while gbolSharedComp still tells how the row was before, since
    // clicking the box does not change that flag. On No nothing is written, and the refill in save
    // ticks the box again from the stored row.
    if (gbolSharedComp) {
        if (MsgBox(QStringLiteral("Do you want to delete shared competition options on you computer?"),
                   vbYesNo | vbExclamation, QStringLiteral("Shared comptetition"))
            == vbYes) {
            // Passes the stored master path, which is empty for a master or when there is no row,
            // before the column is cleared below.
            RemoveShared(m_row ? m_row->text(QStringLiteral("MasterFile")) : QString());
            rs.setValue(QStringLiteral("Sub"), false);
            rs.setValue(QStringLiteral("MasterFile"), QString());
        }
    }
    return true;
}

// Runs for clicks and for setChecked alike, and each call resets gbolHandicap. The rest concerns
// the shared box during an edit: a tick needs a master file, which waits in gstrMasterFile until
// saveSharedStep uses it.
void frmCompetitionSign::chkCompetition_Click(int index)
{
    guard(kObject, QStringLiteral("chkCompetition_Click"), [&] {
        gbolHandicap = false;
        if (index != 2 || !mbolEdit)
            return;
        QCheckBox* shared = chkCompetition[2];
        if (shared->isChecked()) {
            const QString folder = QSettings().value(QStringLiteral("FilePath/DbFile"), gstrUserFolder).toString();
            const QString file = GetOpenFileName(QStringLiteral("Select Master Database"), folder, CompetitionFileFilter);
            if (!file.isEmpty()) {
                gstrMasterFile = file;
                shared->setText(masterFileCaption(file));
                return;
            }
            // The dialog gave no file, so the tick is taken back, and the code goes on as if the
            // user had unticked the box: the chosen master is forgotten and the plain label
            // returns.
            const QSignalBlocker block(shared);
            shared->setChecked(false);
        }
        gstrMasterFile.clear();
        shared->setText(QStringLiteral("Sub competition"));
    });
}

// Shows either the jury box or the director box. Index 1 shows label 10 and box 9 and hides label
// 9 and box 8. The hidden third option changes nothing.
void frmCompetitionSign::optCompetition_Click(int index)
{
    guard(kObject, QStringLiteral("optCompetition_Click"), [&] {
        const bool jury = index == 0;
        if (index > 1)
            return;
        lblLabels[9]->setVisible(jury);
        txtCompetition[8]->setVisible(jury);
        lblLabels[10]->setVisible(!jury);
        txtCompetition[9]->setVisible(!jury);
        // The box being hidden is emptied, so a name the user can no longer see is not stored.
        txtCompetition[jury ? 9 : 8]->clear();
    });
}

// Runs for text set by code as well as for typing. That is why the methods that fill the runway
// box clear m_runwayPending after setText and not before. The rest turns letters typed into the
// airport box into capitals.
void frmCompetitionSign::txtCompetition_Change(int index)
{
    if (index == kRunway)
        m_runwayPending = true;
    if (index != 3)
        return;
    guard(kObject, QStringLiteral("txtCompetitionetition_Change"), [&] {
        QLineEdit* box = txtCompetition[3];
        const QString text = box->text();
        if (text.isEmpty())
            return;
        const int caret = box->cursorPosition();
        // The character just typed stands before the caret: in "OSLe" with the caret at 4 it is
        // the "e", and the text becomes "OSLE". With the caret at 0 the first character is taken.
        // Digits and capitals equal their upper case and end the method below.
        const QChar c = text.at(caret > 0 ? caret - 1 : 0);
        if (c == c.toUpper())
            return;
        QString upper = text;
        upper.replace(c, c.toUpper());
        // Without the blocker setText would run this handler again from inside itself. setText
        // also moves the caret to the end, so it is put back; the length has not changed, so the
        // old position still fits.
        const QSignalBlocker block(box);
        box->setText(upper);
        box->setCursorPosition(caret);
    });
}

// The text boxes 0 to 3 get the caret at the end, ready for adding to. The others are selected
// whole, so typing replaces the value.
void frmCompetitionSign::txtCompetition_GotFocus(int index)
{
    QLineEdit* box = txtCompetition[std::size_t(index)];
    if (index <= 3)
        box->setCursorPosition(int(box->text().size()));
    else
        box->selectAll();
}

// Applies the runway rules when the runway box is left, and fills the reciprocal and the bearing
// from the result. A refused value gives a message, returns the focus to the box and answers
// false; other boxes answer true at once.
bool frmCompetitionSign::txtCompetition_LostFocus(int index)
{
    if (index != kRunway)
        return true;
    bool ok = true;
    guard(kObject, QStringLiteral("txtCompetition_LostFocus"), [&] {
        const RunwayEntry e = normaliseRunway(txtCompetition[kRunway]->text());
        if (e.refused) {
            MsgBox(QStringLiteral("Enter a value < 37! "), vbInformation, QStringLiteral("Orvane"));
            focusBackInto(kRunway);
            ok = false;
            return;
        }
        txtCompetition[kRunway]->setText(e.runwayText);
        txtCompetition[kReciprocal]->setText(e.reciprocalText);
        txtCompetition[kView]->setText(e.viewText);
        // Has to follow the setText calls, because the one on the runway box sets the mark again.
        m_runwayPending = false;
    });
    return ok;
}

// Turns a choice of the blank last item into no selection with the prompt showing. For an empty
// list count() - 1 is -1, and the test for index >= 0 keeps that from matching.
void frmCompetitionSign::cboCompetition_Click()
{
    const int index = cboCompetition->currentIndex();
    if (index >= 0 && index == cboCompetition->count() - 1) {
        const QSignalBlocker block(cboCompetition);
        cboCompetition->setCurrentIndex(-1);
        cboCompetition->setEditText(QStringLiteral("Select competion typ"));
    }
}

bool frmCompetitionSign::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < int(txtCompetition.size()); ++i)
            if (watched == txtCompetition[std::size_t(i)]) {
                // The filter sees the event before the box does. The queued call waits until the
                // box has finished its own focus handling, which could otherwise change the caret
                // or the selection again.
                QMetaObject::invokeMethod(this, [this, i] { txtCompetition_GotFocus(i); }, Qt::QueuedConnection);
                break;
            }
    return Form::eventFilter(watched, event);
}

void frmCompetitionSign::focusBackInto(int index)
{
    // The box is the control the user is in again, even while the window
    // waits to be active again after a box (the focus then comes later).
    QLineEdit* box = txtCompetition[std::size_t(index)];
    box->setFocus();
    // Set by hand because setFocus on an inactive window sends no focusChanged yet, so
    // entryControlFocused would not record the box. When the signal does come, the box is already
    // the last control and nothing is checked twice.
    m_lastControl = box;
    txtCompetition_GotFocus(index);
}

// Climbs from a widget through its parents, so the line edit inside the trophy list counts as the
// list. Returns null for no widget, for picCompetition itself and for widgets outside it.
QWidget* frmCompetitionSign::entryControlOf(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != picCompetition; w = w->parentWidget()) {
        if (w == cboCompetition || std::find(txtCompetition.begin(), txtCompetition.end(), w) != txtCompetition.end()
            || std::find(optCompetition.begin(), optCompetition.end(), w) != optCompetition.end()
            || std::find(chkCompetition.begin(), chkCompetition.end(), w) != chkCompetition.end())
            return w;
    }
    return nullptr;
}

void frmCompetitionSign::entryControlFocused(QWidget* now)
{
    // The box is left only when another entry control of this window takes
    // the focus: the window's frame, its toolbar, a box or another window
    // taking it leave the box where it is.
    QWidget* control = entryControlOf(now);
    if (!control || control == m_lastControl)
        return;
    QWidget* left = m_lastControl;
    // Recorded before the leave rules run, because a refused runway makes focusBackInto set
    // m_lastControl back to the runway box, and a later assignment here would undo that.
    m_lastControl = control;
    // Outside an edit, or for the first control entered, the new control is only remembered.
    if (!mbolEdit || !left)
        return;
    // The result is not needed here, since txtCompetition_LostFocus has already moved the focus
    // back on a refusal.
    for (int i = 0; i < int(txtCompetition.size()); ++i)
        if (left == txtCompetition[std::size_t(i)])
            txtCompetition_LostFocus(i);
}

} // namespace orvane
