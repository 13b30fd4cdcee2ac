/*
 * Generates the secret checkpoints of the route window's route at random, by leg or for the whole
 * route, and keeps the list of stored ones in step with the database. LegNos_Add loads the legs
 * into m_legs and runs again on each routeChanged signal; optionChosen and Get_Data then fill
 * m_rows and the list box, which share their row numbers. A generation runs beginAdd, then save or
 * cancelEntry. Both save and deleteListed hand their writes to routeChangeStored as a RouteChange
 * and, once it has agreed, read the rows back with Get_Data and have the route redrawn.
 */
#include "routes/frmSecretCpAuto.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmLegTargets.h"

#include "database/Database.h"
#include "database/Globals.h"
#include "routes/RouteContext.h"
#include "routes/RouteTargetStore.h"
#include "routes/frmRoute.h"
#include "ui/WindowSlots.h"
#include "common/VbNumber.h"
#include "navigation/NavDiagnostic.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

// The radio buttons, combo boxes and list are wired to clicked, activated and itemClicked, which
// Qt sends for the user's actions and not for changes made in code. Checking the first button here
// therefore runs no optionChosen, which would find the combo boxes still missing.
frmSecretCpAuto::frmSecretCpAuto() : Form(QStringLiteral("frmSecretCpAuto"), slot::frmSecretCpAuto)
{
    setCaption(QStringLiteral("Secret CPs Randomgenerated"));
    policy.addText = QStringLiteral("Add Waypoint");
    policy.keysInEntry = true;
    policy.errors = ErrorStyle::untitled();
    setupFrame(QStringLiteral("tbrSecretCp"));
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Secret Checkpoint..."}, {"Edit", "Edit Secret Checkpoint ..."},
        {"Update", "Update Database..."},        {"Cancel", "Cancel Changes..."},
        {"Delete", "Delete Secret Checkpoint..."}, {"Print", "Print... "}, {"Close", "Close..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    setKeyCondition(QStringLiteral("Edit"), [] { return false; });
    // Delete works on an empty list too: it reloads and redraws.
    setKeyCondition(QStringLiteral("Delete"), {});
    addToolKey(QStringLiteral("Find"), QStringLiteral("Find"), true, false)
        ->setToolTip(QStringLiteral("Find Secret Checkpoint..."));

    auto* box = new QVBoxLayout(content());
    lblSecretCp0 = new QLabel(content());
    lblSecretCp0->setObjectName(QStringLiteral("lblSecretCp0"));
    lblSecretCp0->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #e0e0e0"));
    box->addWidget(lblSecretCp0);
    fraSecretCp0 = new QGroupBox(QStringLiteral("Secret Checkpoints are generated"), content());
    auto* modes = new QVBoxLayout(fraSecretCp0);
    optSecretCp[0] = new QRadioButton(QStringLiteral("by leg"), fraSecretCp0);
    optSecretCp[1] = new QRadioButton(QStringLiteral("for the whole route"), fraSecretCp0);
    for (int i = 0; i < 2; ++i) {
        optSecretCp[size_t(i)]->setObjectName(QStringLiteral("optSecretCp%1").arg(i));
        modes->addWidget(optSecretCp[size_t(i)]);
        connect(optSecretCp[size_t(i)], &QRadioButton::clicked, this, [this] {
            guard(this, QStringLiteral("optSecretCp_Click"), policy.errors, [&] { optionChosen(); });
        });
    }
    optSecretCp[0]->setChecked(true);
    box->addWidget(fraSecretCp0);
    auto* grid = new QGridLayout;
    const char* captions[] = {"Leg num.:", "Number of CPs.:"};
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(content());
        c->setObjectName(QStringLiteral("cboSecretCp%1").arg(i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        cboSecretCp[size_t(i)] = c;
        auto* l = new QLabel(QString::fromLatin1(captions[i]), content());
        // The captions become lblSecretCp1 and lblSecretCp2; optionChosen looks up the first by
        // that name to hide it, so the names must stay in step.
        l->setObjectName(QStringLiteral("lblSecretCp%1").arg(i + 1));
        grid->addWidget(l, i, 0);
        grid->addWidget(c, i, 1);
    }
    connect(cboSecretCp[0], &QComboBox::activated, this, [this] {
        guard(this, QStringLiteral("cboSecretCp_Click"), policy.errors, [&] { Get_Data(); updateStatus(); });
    });
    box->addLayout(grid);
    lstSecretCp = new QListWidget(content());
    lstSecretCp->setObjectName(QStringLiteral("lstSecretCp"));
    connect(lstSecretCp, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_current = lstSecretCp->row(item);
        updateStatus();
    });
    box->addWidget(lstSecretCp, 1);
    pgrSecretCp = new QProgressBar(content());
    pgrSecretCp->setObjectName(QStringLiteral("pgrSecretCp"));
    pgrSecretCp->setValue(0);
    pgrSecretCp->setTextVisible(false);
    box->addWidget(pgrSecretCp);
    setGeometryTwips(11600, 1000, 4975, 8000);
    m_random = clockSeededSource();
}

RouteContext* frmSecretCpAuto::route() const { return frmRoute::instance()->context(); }

void frmSecretCpAuto::Form_Load()
{
    if (gbytFormOpen[slot::frmRoute] == 0)
        frmRoute::open();
    // UniqueConnection keeps a second load from connecting again, which would reload the legs
    // twice for one change. The signal tells only of later changes, so the route shown now is
    // loaded by the direct call.
    connect(route(), &RouteContext::routeChanged, this, &frmSecretCpAuto::LegNos_Add, Qt::UniqueConnection);
    LegNos_Add();
}

bool frmSecretCpAuto::byLeg() const { return optSecretCp[0]->isChecked(); }

// Goes by the text and not by the combo's index, since a leg can be typed. On a route of 5 legs "
// 3 " gives 3, while "6", "0", "x" and an empty box give 0.
int frmSecretCpAuto::chosenLeg() const
{
    bool ok = false;
    const int leg = cboSecretCp[0]->currentText().trimmed().toInt(&ok);
    return ok && leg >= 1 && leg <= legCount(m_legs) ? leg : 0;
}

void frmSecretCpAuto::Fill_Cbo()
{
    for (int i = 1; i <= 10; ++i)
        cboSecretCp[1]->addItem(QString::number(i));
}

void frmSecretCpAuto::LegNos_Add()
{
    // A pending generation is dropped: the route is another one now.
    if (mode() != Mode::Browse)
        setMode(Mode::Browse);
    RouteContext* r = route();
    const int16_t routeNr = r->routeNr();
    m_legs = gbytFormOpen[slot::frmRoute] == 1 && routeNr != 0 ? loadLegRows(routeNr, false) : std::vector<LegRow>{};
    for (QComboBox* c : cboSecretCp)
        c->clear();
    lblSecretCp0->setText(QStringLiteral("Route:  %1,  %2").arg(routeNr).arg(r->routeName()));
    if (!m_legs.empty()) {
        for (int leg = 1; leg <= legCount(m_legs); ++leg)
            cboSecretCp[0]->addItem(QString::number(leg));
        cboSecretCp[0]->setEditText(QStringLiteral("1"));
        lblSecretCp0->setVisible(true);
        optionChosen();
    } else {
        // Nothing of the route shown before may stay listed (or be deleted).
        m_rows.clear();
        m_current = 0;
        lstSecretCp->clear();
        for (QComboBox* c : cboSecretCp)
            c->setEditText(QString());
    }
    setMode(Mode::Browse);
}

// Starts the chosen mode afresh. The count list is rebuilt and its text set to 0 afterwards,
// because filling an empty combo box makes its first entry, 1, current. Get_Data then lists the
// leg or the route by the button now checked.
void frmSecretCpAuto::optionChosen()
{
    cboSecretCp[0]->setVisible(byLeg());
    findChild<QLabel*>(QStringLiteral("lblSecretCp1"))->setVisible(byLeg());
    cboSecretCp[1]->clear();
    Fill_Cbo();
    cboSecretCp[1]->setEditText(QStringLiteral("0"));
    Get_Data();
    updateStatus();
}

// In by-leg mode a text that is no leg of the route leaves the list empty instead of falling back
// to the whole route. m_current is 0 for an empty list as well; currentRow reports -1 then.
void frmSecretCpAuto::Get_Data()
{
    m_rows.clear();
    m_current = 0;
    lstSecretCp->clear();
    const int16_t routeNr = route()->routeNr();
    if (!m_legs.empty()) {
        const int leg = chosenLeg();
        if (!byLeg() || leg > 0) {
            Statement st(gcnnDatabase,
                         byLeg() ? QStringLiteral("SELECT LegNr, SCNr, LegDist FROM SecretCp WHERE RouteNr = ? AND "
                                                  "LegNr = ? ORDER BY SCNr")
                                 : QStringLiteral("SELECT LegNr, SCNr, LegDist FROM SecretCp WHERE RouteNr = ? "
                                                  "ORDER BY LegNr, SCNr"));
            st.bind(byLeg() ? QVariantList{int(routeNr), leg} : QVariantList{int(routeNr)});
            while (st.step())
                m_rows.push_back({st.value(0).toInt(), st.value(1).toInt(), st.value(2).toDouble()});
        }
    }
    // One list row per entry of m_rows in the same order, since clicks and moveTo use the list's
    // row as the index into m_rows. Checkpoint 2 of leg 3 is listed as SC 3/2 with its distance
    // rounded to four decimals.
    for (const Listed& sc : m_rows)
        lstSecretCp->addItem(QStringLiteral("SC %1/%2\tDist.: %3")
                                 .arg(sc.legNr)
                                 .arg(sc.scNr)
                                 .arg(numberText(roundHalfEven(sc.legDist, 4))));
    if (!m_rows.empty())
        lstSecretCp->setCurrentRow(0);
}

void frmSecretCpAuto::moveTo(int row)
{
    m_current = row;
    lstSecretCp->setCurrentRow(row);
}

void frmSecretCpAuto::showCurrent()
{
    if (!m_rows.empty())
        lstSecretCp->setCurrentRow(m_current);
}

void frmSecretCpAuto::SetFields(bool editable)
{
    // Browse: mode and leg can be chosen; generation: only the count.
    fraSecretCp0->setEnabled(!editable);
    cboSecretCp[0]->setEnabled(!editable);
    cboSecretCp[1]->setEnabled(editable);
}

bool frmSecretCpAuto::beginAdd()
{
    if (!m_rows.empty()) {
        if (MsgBox(QStringLiteral("New Records can't be added before existing records are removed.\nDo you want to "
                                  "replace existing records?"),
                   vbYesNo | vbExclamation, QStringLiteral("Remove SCs")) != vbYes)
            return false;
        m_replacing = true;
    }
    // Without a valid leg the generation does not begin, because SetFields locks the leg box
    // during it and the leg could not be put right there.
    if (byLeg() && chosenLeg() == 0) {
        MsgBox(QStringLiteral("Select leg number!"), vbOKOnly | vbExclamation, QStringLiteral("Legnumber"));
        cboSecretCp[0]->setEditText(QString());
        cboSecretCp[0]->setFocus();
        updateStatus();
        return false;
    }
    setMode(Mode::Adding);
    cboSecretCp[1]->setFocus();
    return true;
}

bool frmSecretCpAuto::save()
{
    const int leg = byLeg() ? chosenLeg() : 0;
    if (byLeg() && leg == 0)
        throw Error(3021);
    // A leg without its distance or track has no maximum: the error box, and
    // the generation waits for Update or Cancel.
    requireRandomLegs(m_legs, byLeg(), leg);
    // The row at index leg holds that leg's distance, so row 0 belongs to no leg; chosenLeg has
    // kept leg between 1 and legCount.
    const int maximum = byLeg() ? maxRandomCountForLeg(m_legs[size_t(leg)].legDist.value_or(0))
                                : maxRandomCountForRoute(randomRouteLength(m_legs), legCount(m_legs));
    const RandomCount count = randomCountCheck(cboSecretCp[1]->currentText(), maximum);
    if (count.message) {
        MsgBox(*count.message, vbOKOnly | vbExclamation, QStringLiteral("Checkpoints"));
        cboSecretCp[1]->setEditText(QString::number(maximum));
    }
    if (count.count >= 1) {
        pgrSecretCp->setMaximum(count.count);
        // The checkpoints are drawn before the change is built and travel in it as finished rows.
        // Drawn inside the function they would differ between one run of it and the next, so what
        // was scored would not be what is stored.
        const RandomScResult result = generateRandomSCs(m_legs, byLeg(), leg, count.count, m_random);
        const int16_t routeNr = route()->routeNr();
        const std::optional<RouteChange> replaced = m_replacing ? std::optional(listedDeletion()) : std::nullopt;
        const RouteChange change{RouteChangeKind::SecretCpAdded, routeNr,
                                 QStringLiteral("Generating %1 checkpoints").arg(result.rows.size()),
                                 [routeNr, replaced, rows = result.rows] {
                                     // The old rows go first; the other way round the deletion
                                     // would take the new rows of the same leg or route with it.
                                     if (replaced)
                                         replaced->apply();
                                     storeRandomSCs(routeNr, rows);
                                 },
                                 {}};
        pgrSecretCp->setValue(0);
        // On No the entry stays open with m_replacing still set, so the next Update draws anew and
        // again replaces the listed rows.
        if (!routeChangeStored(change, QStringLiteral("Store the checkpoints?"), QStringLiteral("Checkpoints")))
            return false;
        m_replacing = false;
        if (!result.complete)
            MsgBox(randomShortfallText(int(result.rows.size()), result.requested), vbOKOnly | vbExclamation,
                   QStringLiteral("Checkpoints"));
    }
    Get_Data();
    redraw();
    return true;
}

void frmSecretCpAuto::cancelEntry()
{
    m_replacing = false;
    m_current = 0;
    showCurrent();
}

// Removes the whole list, not just the current row. The && keeps it to one question: where the
// plan asks, this box is skipped and routeChangeStored in deleteListed puts the plan's question.
void frmSecretCpAuto::removeCurrent()
{
    if (m_rows.empty())
        return;
    // On a flown route the plan's question says what the removal re-scores;
    // else the window's own.
    if (!planRouteChange(listedDeletion()).asks()
        && MsgBox(QStringLiteral("Do you want to remove all listed secret checkpoints?"),
                  vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Remove SCs")) != vbYes)
        return;
    deleteListed();
}

// The leg is taken from the first listed row and not from the leg box, whose text may have been
// typed over since the list was read. Leg 0 stands for the whole route, and an empty list gives 0
// in by-leg mode too, so callers must have rows listed.
RouteChange frmSecretCpAuto::listedDeletion() const
{
    const int16_t routeNr = route()->routeNr();
    const int leg = byLeg() && !m_rows.empty() ? m_rows.front().legNr : 0;
    return RouteChange{RouteChangeKind::SecretCpDeleted, routeNr,
                       leg ? QStringLiteral("Removing the checkpoints of leg %1").arg(leg)
                           : QStringLiteral("Removing the route's checkpoints"),
                       [routeNr, leg] { deleteSecretCps(routeNr, leg); },
                       {}};
}

void frmSecretCpAuto::deleteListed()
{
    if (!m_rows.empty()
        && !routeChangeStored(listedDeletion(), QStringLiteral("Remove all listed secret checkpoints?"),
                              QStringLiteral("Remove SCs")))
        return;
    Get_Data();
    redraw();
}

bool frmSecretCpAuto::eventFilter(QObject* watched, QEvent* event)
{
    // Escape closes this window in the generation state too.
    if (event->type() == QEvent::KeyPress && isFormLoaded() && mode() != Mode::Browse &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape is taken only from this window or a widget inside it; other keys and watched
        // objects go on to RecordWindow.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            unloadForm();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

void frmSecretCpAuto::redraw() { route()->DrawRoute(); }

} // namespace orvane
