/*
 * Shows the departure and arrival points of the shown route one at a time and lets the user add,
 * change or delete them. Get_Data loads the rows and Fill_TextBox copies the current one into the
 * boxes and into mstrPoint, mstrRunway and mintSortKey, which a choice in cboDepArr overwrites.
 * DepArrUpdate stores the point under those three members, not under the text of the chooser, so
 * they must match what is shown. Loading puts the selection on the first row, and a change of
 * route reloads the window and returns it to browsing.
 */
#include "routes/frmDepArr.h"
#include "navigation/RouteMeasures.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "navigation/NavDiagnostic.h"
#include "routes/RouteContext.h"
#include "routes/RouteTargets.h"
#include "routes/frmRoute.h"
#include "ui/WindowGlobals.h"
#include "ui/WindowSlots.h"
#include "ui/CoordinateBoxes.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace orvane {

frmDepArr::frmDepArr() : Form(QStringLiteral("frmDepArr"), slot::frmDepArr)
{
    setCaption(QStringLiteral("Departure/Arrival"));
    policy.escCloses = false;
    setupFrame(QStringLiteral("tbrDepArr"));
    // The Import key depends on developer mode and on an opener being registered under the name
    // that extraKey uses.
    addToolKey(QStringLiteral("Import"), QStringLiteral("Import"), true, false,
               [] { return gbolDevMode && frmRoute::hasOpener(QStringLiteral("ImportDepArr")); });
    QAction* print = toolKey(QStringLiteral("Print"));
    // An action is taken out before it is inserted again, here to put Print in front of Help. Help
    // is hidden only afterwards, as it serves as the anchor.
    toolBar()->removeAction(print);
    toolBar()->insertAction(toolKey(QStringLiteral("Help")), print);
    toolKey(QStringLiteral("Help"))->setVisible(false);
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Dep/Arr point..."},    {"Edit", "Edit Dep/Arr Data ..."},
        {"Update", "Update Database..."},      {"Cancel", "Cancel Changes ..."},
        {"Delete", "Delete Dep/Arr point ..."}, {"Import", "Import Depature/Arrival points..."},
        {"Print", "Print ... "},               {"Close", "Close  ..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    // Tests the same registered name that printRecords opens, so the key needs both a row to print
    // and an opener for it.
    setKeyCondition(QStringLiteral("Print"),
                    [this] { return rowCount() > 0 && frmRoute::hasOpener(QStringLiteral("Print")); });

    auto* box = new QVBoxLayout(content());
    lblDepArr0 = new QLabel(content());
    lblDepArr0->setObjectName(QStringLiteral("lblDepArr0"));
    lblDepArr0->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #e0e0e0"));
    QFont big = lblDepArr0->font();
    big.setPointSize(12);
    lblDepArr0->setFont(big);
    box->addWidget(lblDepArr0);

    fraDepArr0 = new QGroupBox(QStringLiteral("Inputformat"), content());
    fraDepArr0->setObjectName(QStringLiteral("fraDepArr0"));
    auto* formats = new QHBoxLayout(fraDepArr0);
    const char* formatTexts[] = {"dd,dd", "dd mm,mm", "dd mm ss,ss"};
    // The button's index is cast to CoordFormat, so the captions must keep the order of that enum;
    // Form_Load pairs button 1 with DegMin.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(formatTexts[i]), fraDepArr0);
        o->setObjectName(QStringLiteral("optDepArr%1").arg(i));
        optDepArr[size_t(i)] = o;
        formats->addWidget(o);
        // clicked comes from the user and not from setChecked. That matters here, since button 1
        // is checked below while coords is still null.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            guard(this, QStringLiteral("optDepArr_Click"), [&] {
                coords->setFormat(CoordFormat(i));
                // Writes the current row again in the new format. This replaces whatever stands in
                // the boxes, so the format group is switched off during an entry.
                Fill_TextBox();
            });
        });
    }
    optDepArr[1]->setChecked(true);
    box->addWidget(fraDepArr0);

    auto* chooser = new QHBoxLayout;
    auto* chooserCaption = new QLabel(QStringLiteral("Departure/Arrival point"), content());
    chooserCaption->setObjectName(QStringLiteral("lblDepArr11"));
    cboDepArr = new QComboBox(content());
    cboDepArr->setObjectName(QStringLiteral("cboDepArr"));
    cboDepArr->setEditable(true);
    // Text typed into the editable box never becomes a list entry of its own.
    cboDepArr->setInsertPolicy(QComboBox::NoInsert);
    chooser->addWidget(chooserCaption);
    chooser->addWidget(cboDepArr, 1);
    box->addLayout(chooser);
    // activated is raised by a user's choice, not by setCurrentIndex, so filling the chooser from
    // code leaves the key members and m_chosen alone.
    connect(cboDepArr, &QComboBox::activated, this, [this](int index) {
        guard(this, QStringLiteral("cboDepArr_Click"), [&] {
            const QString text = cboDepArr->itemText(index);
            // The entry is cut at fixed places: "ABC/27" gives the point "ABC" and the runway
            // "27". This holds only while point names have three characters before the slash.
            mstrPoint = text.left(3);
            mstrRunway = text.mid(4);
            // fillChooser stored the sort key as the entry's data, so it need not be worked out
            // from the text.
            mintSortKey = cboDepArr->itemData(index).toInt();
            m_chosen = true;
        });
    });

    fraDepArr1 = new QGroupBox(QStringLiteral("WPs  Position, WG84"), content());
    fraDepArr1->setObjectName(QStringLiteral("fraDepArr1"));
    auto* position = new QVBoxLayout(fraDepArr1);
    coords = new CoordinateEntry(QStringLiteral("txtDepArr"), CoordinateLimits::target(), fraDepArr1);
    coords->setTypingAids(false);
    position->addWidget(coords);
    auto* gate = new QGridLayout;
    // Each row holds the address of a member pointer, so the loop can create the box and set the
    // member in one place. The index becomes part of the object name.
    const struct {
        QLineEdit** box;
        int index;
        const char* caption;
        const char* unit;
    } rows[] = {{&txtDepArr8, 8, "Gate width:", "m"},
                {&txtDepArr9, 9, "True course:", "deg.    "},
                {&txtDepArr10, 10, "Min altitude", "MSL     (0 = No altitud test)"}};
    int r = 0;
    for (const auto& row : rows) {
        auto* b = new QLineEdit(fraDepArr1);
        b->setObjectName(QStringLiteral("txtDepArr%1").arg(row.index));
        *row.box = b;
        coords->addDecimalBox(b);
        gate->addWidget(new QLabel(QString::fromLatin1(row.caption), fraDepArr1), r, 0);
        gate->addWidget(b, r, 1);
        gate->addWidget(new QLabel(QString::fromLatin1(row.unit), fraDepArr1), r++, 2);
    }
    position->addLayout(gate);
    box->addWidget(fraDepArr1);
    box->addStretch(1);
    for (QLineEdit* b : coords->boxes)
        addField(b);
    for (QLineEdit* b : {txtDepArr8, txtDepArr9, txtDepArr10})
        addField(b);
    addField(cboDepArr);
    moveTwips(13800, 1000);
    setFixedSizeTwips(4975, 6270);
}

// Looked up at each call and possibly null. Get_Data and DepArrUpdate throw error 91 then, while
// Fill_TextBox shows route 0 without a name.
RouteContext* frmDepArr::route() const { return shownRouteContext(); }

void frmDepArr::Form_Load()
{
    // The unique connection keeps a repeated load from connecting routeShown twice, which would
    // reload the window twice for one change of route.
    if (RouteContext* r = route())
        connect(r, &RouteContext::routeChanged, this, &frmDepArr::routeShown, Qt::UniqueConnection);
    guard(this, QStringLiteral("Form_Load"), [&] {
        Get_Data();
        Fill_TextBox();
        // Button and format are set together because setChecked does not run the click handler.
        // The second fill shows the position in the format just set.
        optDepArr[1]->setChecked(true);
        coords->setFormat(CoordFormat::DegMin);
        Fill_TextBox();
    });
    setMode(Mode::Browse);
}

void frmDepArr::routeShown()
{
    // The window follows the route shown; a pending entry is dropped.
    guard(this, QStringLiteral("Get_Data"), [&] {
        Get_Data();
        Fill_TextBox();
    });
    setMode(Mode::Browse);
}

// Replaces the rows and selects the first one, or -1 when the route has none. The boxes are not
// touched, so callers follow it with Fill_TextBox.
void frmDepArr::Get_Data()
{
    RouteContext* r = route();
    if (!r)
        throw Error(91); // Object variable not set
    m_rows = loadDepArr(r->routeNr());
    m_current = m_rows.empty() ? -1 : 0;
}

void frmDepArr::Textbox_Clear()
{
    for (QLineEdit* b : coords->boxes)
        b->clear();
    for (QLineEdit* b : {txtDepArr8, txtDepArr9, txtDepArr10})
        b->clear();
}

// Writes the current row to the boxes. With no rows it empties them and the chooser text.
void frmDepArr::Fill_TextBox()
{
    guard(this, QStringLiteral("Fill_TextBox"), [&] {
        RouteContext* r = route();
        lblDepArr0->setText(QStringLiteral("Route:  %1,  %2").arg(r ? r->routeNr() : 0).arg(r ? r->routeName() : QString()));
        if (m_rows.empty()) {
            cboDepArr->setEditText(QString());
            Textbox_Clear();
            coords->clear();
            return;
        }
        if (m_current < 0)
            return;
        const DepArrValues& p = m_rows[size_t(m_current)];
        if (!p.point.isEmpty()) {
            // Sets the key under which DepArrUpdate stores, so an edit that leaves the chooser
            // alone keeps its point, runway and sort key.
            mstrPoint = p.point;
            mstrRunway = QString::number(p.runway);
            mintSortKey = p.sortKey;
            cboDepArr->setEditText(mstrPoint + QLatin1Char('/') + mstrRunway);
        } else {
            cboDepArr->setEditText(QString());
        }
        if (p.latitude)
            mdblLatitude = *p.latitude;
        if (p.longitude)
            mdblLongitude = *p.longitude;
        coords->showPosition(mdblLatitude, mdblLongitude);
        // A row without a width shows 1852 and one without an altitude 0. DepArrUpdate reads the
        // boxes, so saving an edit of such a row stores these figures.
        txtDepArr8->setText(p.gate ? numberText(*p.gate) : QStringLiteral("1852"));
        txtDepArr9->setText(p.mapTT ? numberText(*p.mapTT) : QString());
        txtDepArr10->setText(p.altitude ? QString::number(*p.altitude) : QStringLiteral("0"));
    });
}

void frmDepArr::moveTo(int row)
{
    Textbox_Clear();
    m_current = row;
}

void frmDepArr::atEnd(bool)
{
    // The first and the last point are shown again.
    Textbox_Clear();
    Fill_TextBox();
}

// Only an edit shows a text; while adding or browsing it is empty.
QString frmDepArr::statusText() const
{
    return mode() == Mode::Editing ? policy.editText : QString();
}

// Joins point and runway with a slash, the same form in which beginEdit searches for its own
// entry. Adding to an empty combo box selects the first entry, so callers set the index
// afterwards.
void frmDepArr::fillChooser(const QString& own)
{
    std::vector<QString> stored;
    for (const DepArrValues& p : m_rows)
        stored.push_back(p.point + QLatin1Char('/') + QString::number(p.runway));
    cboDepArr->clear();
    for (const DepArrEntry& e : depArrChoices(gintRunway, stored, own))
        cboDepArr->addItem(e.text(), e.sortKey);
}

bool frmDepArr::beginAdd()
{
    return guard(this, QStringLiteral("DepArrAdd"), [&] {
        fillChooser(QString());
        cboDepArr->setCurrentIndex(-1);
        cboDepArr->setEditText(QString());
        // The key members still hold the row shown last. With m_chosen false, DepArrUpdate refuses
        // the entry until a point is picked, so the new data cannot land under that old key.
        m_chosen = false;
        Textbox_Clear();
        coords->clear();
    });
}

bool frmDepArr::beginEdit()
{
    if (m_rows.empty())
        return false;
    return guard(this, QStringLiteral("DepArrEdit"), [&] {
        // The row's own entry (chosen) and the points the route may still take.
        const DepArrValues& p = m_rows[size_t(m_current)];
        const QString own = p.point + QLatin1Char('/') + QString::number(p.runway);
        fillChooser(own);
        // Does not raise activated; the key members already hold this row from Fill_TextBox.
        cboDepArr->setCurrentIndex(cboDepArr->findText(own));
        m_chosen = true;
    });
}

// The cast gives both branches one type, as pointers to a combo box and to a line edit do not
// convert to each other.
QWidget* frmDepArr::focusField() const { return mode() == Mode::Adding ? static_cast<QWidget*>(cboDepArr) : coords->boxes[0]; }

bool frmDepArr::save()
{
    bool stored = false;
    guard(this, QStringLiteral("DepArrUpdate"), [&] { stored = DepArrUpdate(); });
    return stored;
}

// Checks the choice, the coordinates, the width, the course and the altitude in that order. The
// first refusal puts the focus on the field concerned and returns false, and nothing is stored
// until all have passed.
bool frmDepArr::DepArrUpdate()
{
    RouteContext* r = route();
    if (!r)
        throw Error(91);
    coords->DecimalSign();
    // Returns false so that a caller can show the message and leave in one statement.
    auto refuse = [](const QString& text, QLineEdit* box) {
        MsgBox(text, vbOKOnly | vbExclamation);
        box->setFocus();
        box->selectAll();
        return false;
    };
    if (mode() == Mode::Adding && !m_chosen) {
        MsgBox(QStringLiteral("Select a Departure/Arrival point!"), vbOKOnly | vbExclamation);
        cboDepArr->setFocus();
        return false;
    }
    if (const auto refusal = coords->check()) {
        MsgBox(refusal->text, refusal->style);
        coords->focusBox(refusal->box);
        return false;
    }
    const TypedMeasure gate = readRouteMeasure(RouteMeasure::DepArrGateWidth, txtDepArr8->text());
    if (gate.refusal)
        return refuse(*gate.refusal, txtDepArr8);
    const TypedMeasure course = readRouteMeasure(RouteMeasure::DepArrTT, txtDepArr9->text());
    if (course.refusal)
        return refuse(*course.refusal, txtDepArr9);
    // An empty altitude box is no altitude test (0); any other text is read
    // whole or refused.
    const TypedMeasure altitude = txtDepArr10->text().trimmed().isEmpty()
                                      ? TypedMeasure{}
                                      : readAltitude(QStringLiteral("Min altitude"), txtDepArr10->text());
    if (altitude.refusal)
        return refuse(*altitude.refusal, txtDepArr10);
    // Set only after the checks, so a refused entry leaves the last position in the members.
    std::tie(mdblLatitude, mdblLongitude) = coords->position();
    DepArrValues v;
    v.sortKey = mintSortKey;
    v.point = mstrPoint;
    v.runway = CInt(mstrRunway);
    v.latitude = mdblLatitude;
    v.longitude = mdblLongitude;
    v.gate = gate.value;
    v.mapTT = course.value;
    v.altitude = CInt(altitude.value);
    std::optional<int> old;
    // The key the row had before the edit. It differs from v.sortKey when another point was
    // chosen, and stays empty for an add.
    if (mode() == Mode::Editing)
        old = m_rows[size_t(m_current)].sortKey;
    storeDepArr(r->routeNr(), v, old);
    // Puts m_current back to the first row, so the stored point is looked up again by its sort key
    // instead of by its former index.
    Get_Data();
    // The saved point stays current, as the boxes show it.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].sortKey == v.sortKey)
            m_current = int(i);
    return true;
}

// Returns to the first point, not to the one being edited. Fill_TextBox also resets the key
// members, which drops a choice made in the chooser.
void frmDepArr::cancelEntry()
{
    m_current = m_rows.empty() ? -1 : 0;
    Fill_TextBox();
}

void frmDepArr::removeCurrent()
{
    guard(this, QStringLiteral("DepArrDelete"), [&] {
        if (m_rows.empty() || m_current < 0)
            return;
        // For an editable box currentText is the edit text, which Fill_TextBox set to the point
        // and runway, so the question names the row even when the list is empty.
        if (MsgBox(QStringLiteral("Do you want to delet ") + cboDepArr->currentText(), vbYesNo | vbExclamation,
                   QStringLiteral("Delete ")) != vbYes)
            return;
        // The key comes from the row itself and not from the chooser or mintSortKey.
        deleteDepArr(route()->routeNr(), m_rows[size_t(m_current)].sortKey);
        Get_Data();
        Fill_TextBox();
    });
}

void frmDepArr::printRecords() { frmRoute::openRegistered(QStringLiteral("Print")); }

void frmDepArr::extraKey(const QString& key)
{
    if (key == QLatin1String("Import"))
        frmRoute::openRegistered(QStringLiteral("ImportDepArr"));
}

// The format buttons work only while browsing, because a click refills the boxes from the stored
// row and would overwrite a typed entry.
void frmDepArr::SetButtons(bool browse)
{
    RecordWindow::SetButtons(browse);
    fraDepArr0->setEnabled(browse);
}

void frmDepArr::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    for (QLineEdit* b : coords->boxes)
        b->setEnabled(editable);
    for (QLineEdit* b : {txtDepArr8, txtDepArr9, txtDepArr10})
        b->setEnabled(editable);
    // A group box switched off also disables its children, so the group must be switched along
    // with the boxes inside it.
    fraDepArr1->setEnabled(editable);
    // The reverse of the fields: the format can be changed only while the boxes are locked.
    fraDepArr0->setEnabled(!editable);
}

bool frmDepArr::eventFilter(QObject* watched, QEvent* event)
{
    // The window has no keys of its own: the frame's browse keys stay off.
    if (event->type() == QEvent::KeyPress)
        return MdiForm::eventFilter(watched, event);
    // Events other than key presses still pass through the record window's own filter.
    return RecordWindow::eventFilter(watched, event);
}

} // namespace orvane
