/*
 * Shows the secret checkpoints of one route leg and lets the user add, change, delete and print
 * them, each with a position and a distance or time measured on the map. The leg chosen in the
 * selector decides what loadRows reads into m_rows; the list, m_rows and m_current share one row
 * order, and Fill_TextBox shows the current row. mintGotoRecord carries the row to show through a
 * reload: it is set before Get_Data and used up in Fill_TextBox. Storing goes from save through
 * the checks of SecretCpUpdate to routeChangeStored, which is handed the write as a callback.
 * After a stored change the leg is read again and the route window redraws its sketch.
 */
#include "routes/frmSecretCp.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmLegTargets.h"

#include "common/Error.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/NavDiagnostic.h"
#include "routes/RouteContext.h"
#include "routes/RouteGlobals.h"
#include "routes/RouteTargetStore.h"
#include "routes/RouteTargets.h"
#include "routes/frmLegTargets.h"
#include "routes/frmRoute.h"
#include "ui/WindowSlots.h"
#include "ui/CoordinateBoxes.h"
#include "ui/LegSelector.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace orvane {

namespace {

// Blue on grey sets figures the user cannot type apart from the entry boxes. The parent widget
// owns the label, so callers may keep the bare pointer.
QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #e0e0e0"));
    return l;
}

// "##0.00 " and " NM": two blanks before NM.
QString nmText(double nm) { return vbFormat(nm, QStringLiteral("##0.00 ")) + QStringLiteral(" NM"); }

} // namespace

// Builds the controls and connects them but reads no route data; that waits for Form_Load. The key
// conditions are set before the leg selector exists, which is why legChosen accepts a null
// selector.
frmSecretCp::frmSecretCp() : Form(QStringLiteral("frmSecretCp"), slot::frmSecretCp)
{
    setCaption(QStringLiteral("Secret Checkpoints"));
    policy.addText = QStringLiteral("Add Waypoint");
    policy.errors = ErrorStyle::errorOn(QStringLiteral("Error on Button Click"));
    policy.procedureErrors = {
        {QStringLiteral("Get_Data"), ErrorStyle::errorOn(QStringLiteral("Error Retrieving Data"))},
        {QStringLiteral("cmdFirst_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Move First"))},
        {QStringLiteral("cmdLast_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Move Last"))},
        {QStringLiteral("cmdNext_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Move Next"))},
        {QStringLiteral("cmdPrevious_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Move Previous"))},
    };
    setupFrame(QStringLiteral("tbrSecretCp"));
    addToolKey(QStringLiteral("Find"), QStringLiteral("Find"), true, false, [this] { return legChosen(); });
    // Print stands after Find, as the toolbar has it.
    QAction* print = toolKey(QStringLiteral("Print"));
    // removeAction only takes the action off the bar and does not delete it, so the same key can
    // go back in. Help serves as the place marker for the insertion, so it is hidden afterwards
    // and not removed.
    toolBar()->removeAction(print);
    toolBar()->insertAction(toolKey(QStringLiteral("Help")), print);
    toolKey(QStringLiteral("Help"))->setVisible(false);
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Secret Checkpoint..."}, {"Edit", "Edit Secret Checkpoint ..."},
        {"Update", "Update Database..."},        {"Cancel", "Cancel Changes..."},
        {"Delete", "Delete Secret Checkpoint..."}, {"Find", "Find Secret Checkpoint..."},
        {"Print", "Print... "},                  {"Close", "Close..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    setKeyCondition(QStringLiteral("AddNew"), [this] { return legChosen(); });
    setKeyCondition(QStringLiteral("Edit"), [this] { return legChosen() && rowCount() > 0; });
    // Edit also needs a checkpoint to work on. Delete stays live on a leg without checkpoints,
    // where removeCurrent returns without asking or writing.
    setKeyCondition(QStringLiteral("Delete"), [this] { return legChosen(); });
    // The route print window comes with the handouts.
    setKeyCondition(QStringLiteral("Print"),
                    [this] { return legChosen() && frmRoute::hasOpener(QStringLiteral("PrintSecretCp")); });

    auto* box = new QVBoxLayout(content());
    lblSecretCp0 = valueLabel(content(), QStringLiteral("lblSecretCp0"));
    QFont big = lblSecretCp0->font();
    big.setPointSize(12);
    lblSecretCp0->setFont(big);
    box->addWidget(lblSecretCp0);

    fraSecretCp0 = new QGroupBox(QStringLiteral("Inputformat"), content());
    fraSecretCp0->setObjectName(QStringLiteral("fraSecretCp0"));
    auto* formats = new QHBoxLayout(fraSecretCp0);
    const char* formatTexts[] = {"dd,dd", "dd mm,mm", "dd mm ss,ss"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(formatTexts[i]), fraSecretCp0);
        o->setObjectName(QStringLiteral("optSecretCp%1").arg(i));
        optSecretCp[size_t(i)] = o;
        formats->addWidget(o);
        // clicked comes from the user's action and not from setChecked. Code that checks a button
        // itself must therefore call InputFormat_Set as well, as LegNos_Add does.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            guard(this, QStringLiteral("optSecretCp_Click"), ErrorStyle::errorOn(QStringLiteral("Error on optSCs Click")),
                  [&] { InputFormat_Set(i); });
        });
    }
    optSecretCp[1]->setChecked(true);
    box->addWidget(fraSecretCp0);

    legs = new LegSelector(QStringLiteral("cboSecretCp"), QStringLiteral("lblSecretCp8"), content());
    legs->caption->setObjectName(QStringLiteral("lblSecretCp19"));
    auto* legLine = new QHBoxLayout;
    legLine->addWidget(legs);
    auto* legCaption = new QLabel(QStringLiteral("Legdistance:"), content());
    legCaption->setObjectName(QStringLiteral("lblSecretCp9"));
    // The length label moves out of the selector's own layout to stand behind the caption made
    // here. The selector keeps its pointer to it, so only the place on the form changes.
    legs->layout()->removeWidget(legs->length);
    legLine->addWidget(legCaption);
    legLine->addWidget(legs->length);
    box->addLayout(legLine);
    connect(legs, &LegSelector::legChosen, this, [this] {
        guard(this, QStringLiteral("cboSecretCp_Click"), ErrorStyle::errorOn(QStringLiteral("Error on cbo Click")),
              [&] {
                  // A new checkpoint goes on the leg chosen during its entry.
                  if (mode() == Mode::Adding)
                      moveEntryToLeg();
                  else
                      reloadLeg();
              });
    });
    connect(legs, &LegSelector::left, this, [this] {
        guard(this, QStringLiteral("cboSecretCp_LostFocus"),
              ErrorStyle::errorOn(QStringLiteral("Error on cbo LostFocus")), [&] {
                  // Leaving the leg box empty while browsing loads the legs again. During an entry
                  // this must not happen, because LegNos_Add drops whatever is being typed.
                  if (!legs->hasText() && mode() == Mode::Browse)
                      LegNos_Add();
              });
    });

    auto* position = new QGroupBox(QStringLiteral("SCs Position, WG84"), content());
    position->setObjectName(QStringLiteral("fraSecretCp1"));
    auto* positionBox = new QVBoxLayout(position);
    coords = new CoordinateEntry(QStringLiteral("txtSecretCp"), CoordinateLimits::target(), position);
    positionBox->addWidget(coords);
    auto* calculated = new QHBoxLayout;
    auto* calcCaption = new QLabel(QStringLiteral("Calculated distance on leg:"), position);
    calcCaption->setObjectName(QStringLiteral("lblSecretCp16"));
    lblSecretCp11 = valueLabel(position, QStringLiteral("lblSecretCp11"));
    calculated->addWidget(calcCaption);
    calculated->addWidget(lblSecretCp11, 1);
    positionBox->addLayout(calculated);
    box->addWidget(position);

    auto* map = new QGroupBox(QStringLiteral("Measured in Map "), content());
    map->setObjectName(QStringLiteral("fraSecretCp2"));
    auto* mapGrid = new QGridLayout(map);
    txtSecretCp8 = new QLineEdit(map);
    txtSecretCp8->setObjectName(QStringLiteral("txtSecretCp8"));
    txtSecretCp9 = new QLineEdit(map);
    txtSecretCp9->setObjectName(QStringLiteral("txtSecretCp9"));
    auto label = [&](const char* text, const char* name) {
        auto* l = new QLabel(QString::fromLatin1(text), map);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    mapGrid->addWidget(label("GS 70 kt", "lblSecretCp14"), 0, 3);
    mapGrid->addWidget(label("Dist. on leg:", "lblSecretCp10"), 1, 0);
    mapGrid->addWidget(txtSecretCp8, 1, 1);
    mapGrid->addWidget(label("mm", "lblSecretCp12"), 1, 2);
    mapGrid->addWidget(txtSecretCp9, 1, 3);
    mapGrid->addWidget(label("mm:ss", "lblSecretCp13"), 1, 4);
    lblSecretCp17 = valueLabel(map, QStringLiteral("lblSecretCp17"));
    mapGrid->addWidget(lblSecretCp17, 2, 1, 1, 4);
    box->addWidget(map);
    // Of the two boxes, the one the user typed in last in this entry gives
    // the distance: a time box merely passed through with Tab asks nothing.
    for (QLineEdit* b : {txtSecretCp8, txtSecretCp9})
        connect(b, &QLineEdit::textEdited, this, [this, b] {
            // textEdited comes from typing and not from setText, so filling the boxes from a
            // record or a calculation does not touch the flag. Typing a time and then a distance
            // leaves it false, and the distance counts.
            if (mode() != Mode::Browse)
                mbolTimeTyped = b == txtSecretCp9;
        });
    for (QLineEdit* b : {txtSecretCp8, txtSecretCp9})
        b->installEventFilter(this);
    coords->addDecimalBox(txtSecretCp8);

    lstSecretCp = new QListWidget(content());
    lstSecretCp->setObjectName(QStringLiteral("lstSecretCp"));
    QFont listFont = lstSecretCp->font();
    listFont.setPointSizeF(9.75);
    lstSecretCp->setFont(listFont);
    connect(lstSecretCp, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        guard(this, QStringLiteral("lstSecretCp_Click"), ErrorStyle::errorOn(QStringLiteral("Error on lst Click")), [&] {
            // An entry keeps the checkpoint it works on.
            if (mode() != Mode::Browse)
                return;
            // The list row can index m_rows directly because lstSecretCp_Fill adds one item per
            // checkpoint in the same order. Sorting or filtering the list alone would break this.
            m_current = lstSecretCp->row(item);
            Fill_TextBox();
            updateStatus();
        });
    });
    box->addWidget(lstSecretCp, 1);

    for (QLineEdit* b : coords->boxes)
        addField(b);
    addField(txtSecretCp8);
    addField(txtSecretCp9);
    setGeometryTwips(11600, 1000, 4975, 8000);
}

frmSecretCp::~frmSecretCp() = default;

// Looked up anew on each call and not kept, since the route window behind it can change or close.
// Callers that only show figures go on without a route by using a map scale of 0.
RouteContext* frmSecretCp::route() const { return shownRouteContext(); }

// The toolbar conditions call this, and a selector not yet built counts as no leg chosen.
bool frmSecretCp::legChosen() const { return legs && legs->hasText(); }

// Makes sure a route window is there, follows its changes and shows the first set of legs, in that
// order: route() can only give a context once a route window is loaded.
void frmSecretCp::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), ErrorStyle::errorOn(QStringLiteral("Error on Form Load"), 0), [&] {
        gbolTimeDistWarned = false;
        if (gbytFormOpen[slot::frmRoute] == 0)
            frmRoute::open();
        // The unique connection keeps a repeated load from running LegNos_Add twice for one change
        // of the route.
        if (RouteContext* r = route())
            connect(r, &RouteContext::routeChanged, this, &frmSecretCp::LegNos_Add, Qt::UniqueConnection);
        mintGotoRecord = 0;
        LegNos_Add();
    });
}

// Fills the leg selector from the shown route and then shows a leg's checkpoints. It also answers
// the route's routeChanged signal, so it can run in the middle of an entry. Without legs it
// empties the list and the boxes, so nothing of the former route stays in view.
void frmSecretCp::LegNos_Add()
{
    guard(this, QStringLiteral("LegNos_Add"), ErrorStyle::errorOn(QStringLiteral("Error on Add Leg No")), [&] {
        // A pending entry is dropped: the route is shown anew.
        if (mode() != Mode::Browse)
            setMode(Mode::Browse);
        if (loadRouteLegs(route(), false, m_points, lblSecretCp0, legs) > 0) {
            Get_Data();
            // The format chosen and the one laid out always agree.
            optSecretCp[1]->setChecked(true);
            // Checking the button does not emit clicked, so the format is laid out by this call.
            // It fills the boxes a second time, by which time Get_Data has settled m_current.
            InputFormat_Set(1);
        } else {
            m_rows.clear();
            m_current = -1;
            lstSecretCp->clear();
            clearBoxes();
        }
        // Set again after the load, because which controls may be used depends on legChosen() and
        // rowCount(), and both may have changed since the mode was set above.
        setMode(Mode::Browse);
    });
}

// Used when the user picks another leg while browsing. The row number of the former leg means
// nothing here, so 0 lets Get_Data take the last checkpoint.
void frmSecretCp::reloadLeg()
{
    mintGotoRecord = 0;
    Get_Data();
    setMode(Mode::Browse);
}

// Reads the chosen leg into m_rows and the list but leaves m_current at -1: the caller must choose
// the row afterwards. Without a route or a chosen leg both stay empty.
void frmSecretCp::loadRows()
{
    m_rows.clear();
    m_current = -1;
    lstSecretCp->clear();
    const int leg = legs->chosenLeg();
    RouteContext* r = route();
    if (r && leg > 0) {
        // The order by SCNr gives the rows their place in the list and makes the last row the
        // highest number. LegDist has no empty state: a missing value reads as 0, and Fill_TextBox
        // and timeText take 0 as no distance.
        Statement st(gcnnDatabase, QStringLiteral("SELECT SCNr, Latitude, Longitude, LegDist, LegDistMap FROM SecretCp "
                                                  "WHERE RouteNr = ? AND LegNr = ? ORDER BY SCNr"));
        st.bind({int(r->routeNr()), leg});
        while (st.step())
            m_rows.push_back({st.value(0).toInt(), optionalDouble(st.value(1)), optionalDouble(st.value(2)),
                              st.value(3).toDouble(), optionalDouble(st.value(4))});
    }
    lstSecretCp_Fill();
    // A leg whose checkpoint times cannot be had is named once, not at
    // every line and every reload.
    if (!m_rows.empty() && !mapLegLength()) {
        // Only the leg named last is remembered. If legs 2 and 3 both lack a length, reloading leg
        // 2 gives one message, while going from 2 to 3 and back to 2 gives three. The route number
        // is part of the key, so leg 2 of another route is named too.
        const std::pair<int, int> key{r ? int(r->routeNr()) : 0, leg};
        if (key != m_namedLeg) {
            m_namedLeg = key;
            MsgBox(legWithoutMapLengthText(leg), vbExclamation, QStringLiteral("Msg SCs"));
        }
    }
}

void frmSecretCp::Get_Data()
{
    loadRows();
    // mintGotoRecord counts from 1 and m_current from 0. With five checkpoints, 2 gives row 1,
    // while 0 or 7 gives the last one, row 4. An empty leg keeps the -1 from loadRows.
    if (!m_rows.empty())
        m_current = mintGotoRecord > 0 && mintGotoRecord <= rowCount() ? mintGotoRecord - 1 : rowCount() - 1;
    Fill_TextBox();
    updateStatus();
}

// Does not call Fill_TextBox, which would overwrite the entry with a stored checkpoint. m_entryRow
// has to be set anew because the old value was a row of the former leg; on a leg without
// checkpoints it becomes -1.
void frmSecretCp::moveEntryToLeg()
{
    // The leg's checkpoints are listed; what is typed stays, and Cancel
    // shows the leg's last checkpoint.
    loadRows();
    m_current = rowCount() - 1;
    m_entryRow = m_current;
    updateStatus();
    focusField()->setFocus(Qt::OtherFocusReason);
}

// Hands mapLengthMm the leg's map length together with its distance and the map scale. An empty
// result, as for a leg without an end point, means that no checkpoint time can be worked out on
// this leg.
std::optional<double> frmSecretCp::mapLegLength() const
{
    const LegRow* end = legs->endPoint(legs->chosenLeg());
    RouteContext* r = route();
    if (!end)
        return std::nullopt;
    return mapLengthMm(end->mapLegDist, end->legDist, r ? r->mapScale() : 0);
}

// Works out a checkpoint's time from its own map length and that of the chosen leg, so sc must
// belong to that leg. The text is empty when either length is missing.
QString frmSecretCp::timeText(const Checkpoint& sc) const
{
    RouteContext* r = route();
    const double scale = r ? r->mapScale() : 0;
    const std::optional<double> leg = mapLegLength();
    // A legDist of 0 is passed on as missing, so that a checkpoint without a distance is not timed
    // as if it stood at the start of the leg.
    const std::optional<double> mm =
        mapLengthMm(sc.legDistMap, sc.legDist != 0 ? std::optional<double>(sc.legDist) : std::nullopt, scale);
    if (!leg || !mm)
        return QString();
    Diagnostics diag;
    const QString text = CountScTime(scale, leg, mm, &diag);
    showDiagnostics(diag);
    return text;
}

// Writes one line per row of m_rows. The distance has four decimals here and two in the label:
// 5.12344 NM reads 5.1234 in the list and 5.12 beside the position.
void frmSecretCp::lstSecretCp_Fill()
{
    guard(this, QStringLiteral("lstSecretCp_Fill"), ErrorStyle::errorOn(QStringLiteral("Error on lst Fill")), [&] {
        if (m_rows.empty())
            return;
        lstSecretCp->clear();
        for (const Checkpoint& sc : m_rows)
            lstSecretCp->addItem(QStringLiteral("SC %1/%2\tDist.: %3\tTime: %4")
                                     .arg(legs->chosenLeg())
                                     .arg(sc.scNr)
                                     .arg(numberText(roundHalfEven(sc.legDist, 4)))
                                     .arg(timeText(sc)));
    });
}

void frmSecretCp::clearBoxes()
{
    for (QLineEdit* b : coords->boxes)
        b->clear();
    txtSecretCp8->clear();
    txtSecretCp9->clear();
    lblSecretCp11->clear();
    lblSecretCp17->clear();
}

// Shows the checkpoint at m_current, or empty boxes when there is no leg or no row. It replaces
// whatever was typed, so it must not run while an entry is to be kept. It also ends a reload by
// clearing mintGotoRecord and the typed-time flag.
void frmSecretCp::Fill_TextBox()
{
    guard(this, QStringLiteral("Fill_TextBox"), ErrorStyle::errorOn(QStringLiteral("Error on Fill Textboxes"), 0), [&] {
        if (!legChosen() || m_rows.empty() || m_current < 0) {
            clearBoxes();
        } else {
            const Checkpoint& sc = m_rows[size_t(m_current)];
            if (sc.latitude)
                mdblLat = *sc.latitude;
            if (sc.longitude)
                mdblLon = *sc.longitude;
            coords->showPosition(mdblLat, mdblLon);
            lblSecretCp11->setText(sc.legDist != 0 ? nmText(roundHalfEven(sc.legDist, 2)) : QString());
            // The two boxes are filled only from a stored map distance. The list may still show a
            // time for such a checkpoint, since timeText also uses legDist.
            if (sc.legDistMap) {
                txtSecretCp8->setText(numberText(*sc.legDistMap));
                txtSecretCp9->setText(timeText(sc));
                // Reads the distance box and not the record, so it has to follow the setText
                // above.
                showMapNm();
            } else {
                txtSecretCp8->clear();
                txtSecretCp9->clear();
                lblSecretCp17->clear();
            }
        }
        // Marks the row in the list only when a certain record was asked for. The number is then
        // cleared, so that it cannot steer a later reload.
        if (mintGotoRecord != 0 && mintGotoRecord <= lstSecretCp->count())
            lstSecretCp->setCurrentRow(mintGotoRecord - 1);
        mintGotoRecord = 0;
        mbolTimeTyped = false;
    });
}

// Turns the millimetres now in the distance box into nautical miles, so the label follows a
// distance that is typed but not yet stored.
void frmSecretCp::showMapNm()
{
    RouteContext* r = route();
    // A box without a number (empty, or not yet mended) shows no figure;
    // Update names it.
    const auto typed = eitherMarkNumber(txtSecretCp8->text()).value;
    if (!typed) {
        lblSecretCp17->clear();
        return;
    }
    const double mm = *typed;
    lblSecretCp17->setText(nmText(mmToNm(mm, r ? r->mapScale() : 0)));
}

// The button's index is used directly as the CoordFormat value, so the buttons must keep the order
// of that enumeration. The boxes are refilled from the stored checkpoint in the new format.
void frmSecretCp::InputFormat_Set(int index)
{
    coords->setFormat(CoordFormat(index));
    Fill_TextBox();
}

void frmSecretCp::SetButtons(bool browse)
{
    // The base class goes first; the lines below then narrow its choice, since moving between
    // checkpoints also needs a chosen leg.
    RecordWindow::SetButtons(browse);
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        if (auto* b = findChild<QWidget*>(QString::fromLatin1(name)))
            b->setEnabled(browse && legChosen());
    // The format is closed during an entry because changing it runs Fill_TextBox, which would
    // replace the typed values with the stored ones.
    if (fraSecretCp0)
        fraSecretCp0->setEnabled(browse && legChosen());
}

// The leg box is closed during an edit because SecretCpUpdate finds the stored row by the chosen
// leg and the checkpoint number. Another leg would point the change at a different checkpoint.
void frmSecretCp::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    // An edited checkpoint keeps its leg; a new one may still change it.
    if (legs)
        legs->combo->setEnabled(mode() != Mode::Editing);
    // The boxes are switched off while browsing, not only locked.
    for (QLineEdit* b : coords->boxes)
        b->setEnabled(editable);
    txtSecretCp8->setEnabled(editable);
    txtSecretCp9->setEnabled(editable);
}

QWidget* frmSecretCp::focusField() const { return coords->boxes[1]; }

// Empties the boxes for a new checkpoint. m_current stays where it is; SecretCpUpdate tells an
// addition from a change by the mode.
bool frmSecretCp::beginAdd()
{
    return guard(this, QStringLiteral("SecretCpAdd"), ErrorStyle::errorOn(QStringLiteral("Error on Add Records")), [&] {
        m_entryRow = m_current;
        mbolTimeTyped = false;
        for (QLineEdit* b : coords->boxes)
            b->clear();
        coords->clear();
        txtSecretCp8->clear();
        txtSecretCp9->clear();
        lblSecretCp11->clear();
        lblSecretCp17->clear();
    });
}

bool frmSecretCp::beginEdit()
{
    // False refuses the edit when the leg has no checkpoint.
    if (m_rows.empty())
        return false;
    m_entryRow = m_current;
    // The time box already holds a calculated time, which must not count as typed until the user
    // changes it.
    mbolTimeTyped = false;
    return true;
}

// The range is tested because m_entryRow can be -1, when the leg had no checkpoints as the entry
// began or moved there. Fill_TextBox then empties the boxes.
void frmSecretCp::cancelEntry()
{
    // Back to the checkpoint that was current when the entry began.
    if (m_entryRow >= 0 && m_entryRow < rowCount())
        m_current = m_entryRow;
    Fill_TextBox();
}

void frmSecretCp::removeCurrent()
{
    guard(this, QStringLiteral("SecretCpDelete"), ErrorStyle::errorOn(QStringLiteral("Error on Deleting Records")), [&] {
        if (m_rows.empty() || m_current < 0)
            return;
        // The numbers are copied first, so the write below depends neither on m_rows nor on the
        // selector.
        const int16_t routeNr = route()->routeNr();
        const int leg = legs->chosenLeg();
        const int scNr = m_rows[size_t(m_current)].scNr;
        const RouteChange change{RouteChangeKind::SecretCpDeleted, routeNr,
                                 QStringLiteral("Deleting checkpoint %1 of leg %2").arg(scNr).arg(leg),
                                 [routeNr, leg, scNr] { deleteSecretCp(routeNr, leg, scNr); },
                                 {}};
        // False means nothing was deleted, so the list and the current row stay as they are.
        if (!routeChangeStored(change, QStringLiteral("Delete the checkpoint?"), QStringLiteral("Msg SCs")))
            return;
        mintGotoRecord = 0;
        Get_Data();
        route()->DrawRoute();
    });
}

// The same key is tested by the Print condition in the constructor; the two strings must match for
// the toolbar key to open what it promises.
void frmSecretCp::printRecords() { frmRoute::openRegistered(QStringLiteral("PrintSecretCp")); }

bool frmSecretCp::save()
{
    // Starts as false, so an error caught by guard counts as not stored.
    bool stored = false;
    guard(this, QStringLiteral("SecretCpUpdate"), ErrorStyle::errorOn(QStringLiteral("Error on Updating Records")),
          [&] { stored = SecretCpUpdate(); });
    return stored;
}

// Checks in turn the leg, its track, the typed coordinates, the position on the leg and the map
// distance, and only then offers the change for storing. Each refusal returns false before
// anything is written. Errors thrown here reach the guard in save.
bool frmSecretCp::SecretCpUpdate()
{
    RouteContext* r = route();
    if (!r)
        throw Error(91);
    const int leg = legs->chosenLeg();
    if (leg == 0) {
        MsgBox(QStringLiteral("Choose the leg of the checkpoint in \"Leg No:\"."), vbExclamation,
               QStringLiteral("Msg SCs"));
        legs->combo->setFocus();
        return false;
    }
    if (const QString lacking = legWithoutTrackText(m_points, leg); !lacking.isEmpty()) {
        MsgBox(lacking, vbExclamation, QStringLiteral("Msg SCs"));
        return false;
    }
    const double scale = r->mapScale();
    coords->DecimalSign();
    gbolTimeDistWarned = false;
    if (const auto refusal = coords->check()) {
        MsgBox(refusal->text, refusal->style);
        coords->focusBox(refusal->box);
        return false;
    }
    // An empty or unreadable distance counts as 0 for this label, while showMapNm leaves the label
    // blank. Whether the distance can be stored is decided further down by readLegDistance.
    lblSecretCp17->setText(vbFormat(mmToNm(eitherMarkNumber(txtSecretCp8->text()).value.value_or(0), scale),
                                    QStringLiteral("##0.00 "))
                           + QStringLiteral("NM"));
    std::tie(mdblLat, mdblLon) = coords->position();
    Diagnostics diag;
    const std::optional<ScGeometry> g = Calc_SCs(m_points, leg, mdblLat, mdblLon, &diag);
    if (!g) {
        showDiagnostics(diag);
        return false;
    }
    if (const auto refusal = checkScOnLeg(*g)) {
        MsgBox(refusal->message, vbCritical | vbOKOnly, QStringLiteral("Msg SCs"));
        // Takes the user to the coordinate at fault: box 5 for the longitude, box 1 for the
        // latitude, which is also where an entry starts.
        coords->focusBox(refusal->longitudeBox ? 5 : 1);
        return false;
    }
    // An empty distance box is filled from the position. The value is read back from the box
    // later, so the rounding counts: 35.678 mm goes on as 35.68.
    if (txtSecretCp8->text().trimmed().isEmpty()) {
        if (scale == 0)
            throw Error(11); // Division by zero
        txtSecretCp8->setText(vbFormat(nmToMm(g->distOnLeg, scale), QStringLiteral("#.00")));
    }
    // A typed time replaces the distance in the box, even one just calculated above. A time merely
    // shown there changes nothing.
    if (mbolTimeTyped) {
        if (txtSecretCp9->text().contains(QLatin1Char(':'))) {
            const std::optional<double> nm = scTimeToNm(txtSecretCp9->text());
            if (!nm)
                throw Error(13); // Type mismatch
            if (scale == 0)
                throw Error(11);
            txtSecretCp8->setText(vbFormat(nmToMm(*nm, scale), QStringLiteral("#.00")));
        } else {
            txtSecretCp9->setText(InputBox(
                QStringLiteral("The character ':' is missing in the time to SC. Edit the text to mm:ss"),
                QStringLiteral("Wrong format on time"), txtSecretCp9->text()));
        }
    }
    // The distance stored is the one the deviation is measured from. Both
    // checks come before anything is written: a refusal or a No leaves the
    // file as it was and the entry open with the distance in view.
    const LegRow* end = legs->endPoint(leg);
    // Read from the box because a typed, a calculated and a time-based distance all end up there.
    // The value may be used only once the refusal below has been ruled out.
    const TypedMeasure distance = readLegDistance(txtSecretCp8->text(), scale, end ? end->legDist : std::nullopt);
    const double measured = distance.value;
    if (distance.refusal) {
        MsgBox(*distance.refusal, vbCritical, QStringLiteral("Msg SCs"));
        txtSecretCp8->setFocus();
        txtSecretCp8->selectAll();
        return false;
    }
    // Both sides are compared in nautical miles. A measured 5.2 NM against a calculated 4.6 NM is
    // 0.6 NM apart and brings up the question; Yes goes on with the measured value unchanged.
    if (scDeviates(mmToNm(measured, scale), g->alongTrack)
        && MsgBox(QStringLiteral("Distance to Check Point measured in map\ndeviates more than 0.5 NM from calculated "
                                 "distance!\nIs this correct?"),
                  vbCritical | vbYesNo, QStringLiteral("Msg SCs")) == vbNo) {
        txtSecretCp8->setFocus();
        txtSecretCp8->selectAll();
        return false;
    }
    // Both distances are kept: the one along the track, calculated from the position in nautical
    // miles, and the one measured on the map in millimetres.
    const SecretCpValues values{mdblLat, mdblLon, g->alongTrack, measured};
    const int16_t routeNr = r->routeNr();
    // The tests flown on the route have their tracks timed at the
    // checkpoints: the plan names them first, No by default.
    const bool adding = mode() == Mode::Adding;
    // m_rows may be empty and m_current -1 during an addition, so the row is looked up only for a
    // change.
    const int scNr = adding ? 0 : m_rows[size_t(m_current)].scNr;
    const RouteChange change{adding ? RouteChangeKind::SecretCpAdded : RouteChangeKind::SecretCpMoved, routeNr,
                             adding ? QStringLiteral("Adding a checkpoint on leg %1").arg(leg)
                                    : QStringLiteral("Changing checkpoint %1 of leg %2").arg(scNr).arg(leg),
                             [routeNr, leg, scNr, values, adding] {
                                 // The callback holds copies of the numbers and values and of the
                                 // adding choice, so it does not depend on the window's mode or
                                 // boxes when it runs.
                                 if (adding)
                                     addSecretCp(routeNr, leg, values);
                                 else
                                     editSecretCp(routeNr, leg, scNr, values);
                             },
                             {}};
    if (!routeChangeStored(change, QStringLiteral("Store the checkpoint?"), QStringLiteral("Msg SCs")))
        return false;
    // An edited checkpoint stays in view: row 2 becomes record 3, which Get_Data turns back into
    // row 2. After an addition, 0 selects the checkpoint with the highest number.
    mintGotoRecord = adding ? 0 : m_current + 1;
    Get_Data();
    r->DrawRoute();
    return true;
}

// Selects the text of a measuring box when it gets the focus, and brings the distance label up to
// date when the distance box is left during an entry. Events are always passed on to the base
// class.
bool frmSecretCp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSecretCp8 || watched == txtSecretCp9) {
        auto* b = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            // Put off until the event loop runs again, because the mouse press that gives the
            // focus would otherwise set the cursor afterwards and undo the selection. With the box
            // as context the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
        } else if (event->type() == QEvent::FocusOut && watched == txtSecretCp8 && mode() != Mode::Browse) {
            guard(this, QStringLiteral("txtSecretCp_LostFocus"),
                  ErrorStyle::errorOn(QStringLiteral("Error on txt Lost Focus")), [&] {
                      coords->DecimalSign();
                      showMapNm();
                  });
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

} // namespace orvane
