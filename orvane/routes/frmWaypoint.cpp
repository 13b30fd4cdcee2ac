/*
 * Edits the waypoints and gates of the route window's route, one Waypoint row at a time. Get_Data
 * reads the rows in sort-key order into rstWaypoint and Fill_TextBox shows the current one;
 * beginAdd and beginEdit open the boxes, and save runs WaypointUpdate, which checks the entry,
 * asks its questions and builds one function that writes the row. For a route point
 * measureLegsWith wraps that function so that the legs are measured in the same change, and
 * routeChangeStored decides whether it is stored. Deleting takes the same path, and after either
 * the rows are read again.
 */
#include "routes/frmWaypoint.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmLegTargets.h"
#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "navigation/RouteMeasures.h"
#include "navigation/RouteServices.h"
#include "routes/RouteGlobals.h"
#include "routes/RouteRecords.h"
#include "routes/WaypointRules.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/frmRoute.h"
#include "ui/WindowGlobals.h"
#include "ui/WindowSlots.h"
#include "ui/CommonWidgets.h"
#include "ui/CoordinateBoxes.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

namespace {

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// True for a stored gate name (SG, LG) and for the shown one with its runway behind it, such as
// SG09.
bool isGateName(const QString& name)
{
    return name.startsWith(QLatin1String("SG")) || name.startsWith(QLatin1String("LG"));
}

// A number box's value for the "Not tested" markers: nothing while it holds no number.
std::optional<double> boxNumber(const QLineEdit* box)
{
    return eitherMarkNumber(box->text()).value;
}

YesNoQuestion askExclamation()
{
    return [](const QString& text, const QString& title) { return MsgBox(text, vbYesNo | vbExclamation, title) == vbYes; };
}

// Gives `write` (a point's row written or deleted) the legs of the route
// measured again from the positions it leaves, inside the change: the plan
// then scores the route as it will be stored, and the store writes the
// same. The procedure-turn question those positions raise at `values`'
// chosen point is asked first; No: false, nothing is to be stored. The
// boxes of the last measuring are left in `boxes` for the window to show.
bool measureLegsWith(std::function<void()>& write, const RouteWindowValues& values, bool fromMap,
                     const std::shared_ptr<Diagnostics>& boxes)
{
    // The passed function runs here for a look at the positions and again later for the store, so
    // it must give the same result each time and touch nothing but the database. Keys 1 to 9 are
    // the route's points; the gates, kept below 1 and above 9, have no legs.
    std::vector<std::array<double, 2>> points;
    {
        Transaction trial(gcnnDatabase);
        write();
        Statement st(gcnnDatabase, QStringLiteral("SELECT Latitude, Longitude FROM Waypoint WHERE RouteNr = ? AND "
                                                  "WpSortKey > 0 AND WpSortKey < 10 ORDER BY WpSortKey"));
        st.bind({int(values.routeNr)});
        while (st.step())
            points.push_back({st.value(0).toDouble(), st.value(1).toDouble()});
        trial.rollback();
    }
    const QString turn = procedureTurnQuestion(points, values.selectedWaypoint, 6);
    if (!turn.isEmpty() && !askYesNo(askExclamation(), turn, appTitle()))
        return false;
    // The capture row = write copies the old function before write is given the new one; calling
    // write from inside it would call itself without end. The boxes are cleared at the start of
    // each run, so that after a trial and the store only the last measuring's messages remain.
    write = [row = write, values, fromMap, boxes] {
        row();
        boxes->clear();
        bool useMap = fromMap;
        int16_t caller = 6;
        // The turn is settled above: the measuring asks nothing.
        RouteReload(useMap, caller, values, [](const QString&, const QString&) { return true; }, boxes.get());
    };
    return true;
}

} // namespace

frmWaypoint::frmWaypoint() : Form(QStringLiteral("frmWaypoint"), slot::frmWaypoint)
{
    setCaption(QStringLiteral("Waypoints"));
    policy.addText = QStringLiteral("Add Waypoint");
    policy.editText = QStringLiteral("Edit record");
    setupFrame(QStringLiteral("tbrWaypoint"));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    buildControls();
    setGeometryTwips(13800, 1000, 5430, 8385);
}

RouteContext* frmWaypoint::route() const
{
    return frmRoute::instance()->context();
}

// A control's index is its name and not its place: the rest of the class reaches labels and boxes
// by these numbers, so the two helpers file each control under its number as they create it. Boxes
// 0 to 7 come from the CoordinateEntry and 8 to 14 from the box helper.
void frmWaypoint::buildControls()
{
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Waypoint..."}, {"Edit", "Edit Waypoint Data ..."}, {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes ..."}, {"Delete", "Delete Waypoint ..."}, {"Print", "Print ... "},
        {"Close", "Close  ..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    addToolKey(QStringLiteral("Import"), QStringLiteral("Import"), true, false,
               [] { return gbolDevMode && frmRoute::hasOpener(QStringLiteral("ImportGates")); })
        ->setToolTip(QStringLiteral("Import Start/Landing gate..."));
    setKeyCondition(QStringLiteral("Print"), [this] { return rowCount() > 0 && frmRoute::hasOpener(QStringLiteral("Print")); });

    auto label = [&](int i, const char* text, QWidget* parent) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setObjectName(QStringLiteral("lblWaypoint%1").arg(i));
        lblWaypoint[std::size_t(i)] = l;
        return l;
    };
    auto box = [&](int i, QWidget* parent) {
        auto* t = new QLineEdit(parent);
        t->setObjectName(QStringLiteral("txtWaypoint%1").arg(i));
        txtWaypoint[std::size_t(i)] = t;
        return t;
    };
    auto* v = new QVBoxLayout(content());
    v->setContentsMargins(6, 4, 6, 4);
    QLabel* header = label(0, "Route:", content());
    QFont f = header->font();
    f.setPointSize(12);
    f.setBold(true);
    header->setFont(f);
    header->setStyleSheet(QStringLiteral("color: blue; background: #c0c0c0"));
    v->addWidget(header);

    fraWaypoint[0] = new QGroupBox(QStringLiteral("Inputformat"), content());
    fraWaypoint[0]->setObjectName(QStringLiteral("fraWaypoint0"));
    auto* fmt = new QHBoxLayout(fraWaypoint[0]);
    const char* formats[] = {"dd,dd", "dd mm,mm", "dd mm ss,ss"};
    // The button's index is passed to optWaypoint_Click and cast to CoordFormat there, so the
    // order of the texts must follow that enum. Button 1 is checked below to match the DegMin that
    // Form_Load sets.
    for (int i = 0; i < 3; ++i) {
        optWaypoint[std::size_t(i)] = new QRadioButton(QString::fromLatin1(formats[i]), fraWaypoint[0]);
        optWaypoint[std::size_t(i)]->setObjectName(QStringLiteral("optWaypoint%1").arg(i));
        fmt->addWidget(optWaypoint[std::size_t(i)]);
        connect(optWaypoint[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            guard(this, QStringLiteral("optWaypoint_Click"), [&] { optWaypoint_Click(i); });
        });
    }
    optWaypoint[1]->setChecked(true);
    v->addWidget(fraWaypoint[0]);

    auto* names = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        cboWaypoint[std::size_t(i)] = new QComboBox(content());
        cboWaypoint[std::size_t(i)]->setObjectName(QStringLiteral("cboWaypoint%1").arg(i));
        // activated comes only from the user's choice. Clearing, filling and indexing the combo
        // boxes in code, as Fill_TextBox and beginEdit do, therefore starts no gate copy and no
        // jump to another row.
        connect(cboWaypoint[std::size_t(i)], &QComboBox::activated, this, [this, i] {
            guard(this, QStringLiteral("cboWaypoint_Click"), [&] { cboWaypoint_Click(i); });
        });
    }
    cboWaypoint[1]->setToolTip(QStringLiteral("Canvas"));
    chkWaypoint0 = new QCheckBox(QStringLiteral("Yes"), content());
    chkWaypoint0->setObjectName(QStringLiteral("chkWaypoint0"));
    chkWaypoint0->setChecked(true);
    names->addWidget(label(19, "Waypoint:", content()), 0, 0);
    names->addWidget(cboWaypoint[0], 0, 1);
    names->addWidget(label(9, "Timed", content()), 0, 2);
    names->addWidget(chkWaypoint0, 0, 3);
    names->addWidget(label(20, "Canvas:", content()), 1, 0);
    names->addWidget(cboWaypoint[1], 1, 1);
    v->addLayout(names);

    fraWaypoint[1] = new QGroupBox(QStringLiteral("WPs  Position, WGS84"), content());
    fraWaypoint[1]->setObjectName(QStringLiteral("fraWaypoint1"));
    auto* posBox = new QVBoxLayout(fraWaypoint[1]);
    coordinates = new CoordinateEntry(QStringLiteral("txtWaypoint"), CoordinateLimits::waypoint(), fraWaypoint[1]);
    posBox->addWidget(coordinates);
    for (int i = 0; i < 8; ++i)
        txtWaypoint[std::size_t(i)] = coordinates->boxes[std::size_t(i)];
    v->addWidget(fraWaypoint[1]);

    auto* legs = new QGridLayout;
    legs->addWidget(label(16, "Leg distance:", content()), 0, 0);
    legs->addWidget(label(11, "", content()), 0, 1);
    legs->addWidget(label(18, "True track:", content()), 1, 0);
    legs->addWidget(label(15, "", content()), 1, 1);
    for (int i : {11, 15})
        lblWaypoint[std::size_t(i)]->setStyleSheet(QStringLiteral("color: blue; background: #c0c0c0; font-weight: bold"));
    v->addLayout(legs);

    fraWaypoint[2] = new QGroupBox(QStringLiteral("Measured in Map "), content());
    fraWaypoint[2]->setObjectName(QStringLiteral("fraWaypoint2"));
    auto* map = new QGridLayout(fraWaypoint[2]);
    picWaypoint[0] = new QWidget(fraWaypoint[2]);
    picWaypoint[0]->setObjectName(QStringLiteral("picWaypoint0"));
    auto* leg = new QGridLayout(picWaypoint[0]);
    leg->setContentsMargins(0, 0, 0, 0);
    leg->addWidget(label(10, "Leg distance:", picWaypoint[0]), 0, 0);
    leg->addWidget(box(9, picWaypoint[0]), 0, 1);
    leg->addWidget(label(12, "mm", picWaypoint[0]), 0, 2);
    leg->addWidget(label(30, "GS 70 kt", picWaypoint[0]), 1, 0);
    leg->addWidget(box(14, picWaypoint[0]), 1, 1);
    leg->addWidget(label(29, "mm:ss", picWaypoint[0]), 1, 2);
    leg->addWidget(label(17, "", picWaypoint[0]), 2, 1, 1, 2);
    lblWaypoint[17]->setStyleSheet(QStringLiteral("color: blue; background: #c0c0c0; font-weight: bold"));
    // Landing gates use this row in place of the leg distance: their MapLegDist column holds the
    // gate width in metres. Fill_TextBox swaps the two.
    picWaypoint[1] = new QWidget(fraWaypoint[2]);
    picWaypoint[1]->setObjectName(QStringLiteral("picWaypoint1"));
    auto* gate = new QHBoxLayout(picWaypoint[1]);
    gate->setContentsMargins(0, 0, 0, 0);
    gate->addWidget(label(24, "Gate width:", picWaypoint[1]));
    gate->addWidget(box(12, picWaypoint[1]));
    gate->addWidget(label(23, "m", picWaypoint[1]));
    picWaypoint[1]->hide();
    map->addWidget(picWaypoint[0], 0, 0, 1, 4);
    map->addWidget(picWaypoint[1], 1, 0, 1, 4);
    map->addWidget(label(13, "True course:", fraWaypoint[2]), 2, 0);
    map->addWidget(box(10, fraWaypoint[2]), 2, 1);
    map->addWidget(label(14, "deg.    ", fraWaypoint[2]), 2, 2);
    map->addWidget(label(21, "Min altitude", fraWaypoint[2]), 3, 0);
    map->addWidget(box(11, fraWaypoint[2]), 3, 1);
    map->addWidget(label(22, "MSL", fraWaypoint[2]), 3, 2);
    map->addWidget(label(25, "Not tested", fraWaypoint[2]), 3, 3);
    map->addWidget(label(27, "Max Leg alt.", fraWaypoint[2]), 4, 0);
    map->addWidget(box(13, fraWaypoint[2]), 4, 1);
    map->addWidget(label(28, "MSL", fraWaypoint[2]), 4, 2);
    map->addWidget(label(26, "Not tested", fraWaypoint[2]), 4, 3);
    for (int i : {25, 26})
        lblWaypoint[std::size_t(i)]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    v->addWidget(fraWaypoint[2]);

    auto* desc = new QHBoxLayout;
    desc->addWidget(label(8, "Description:", content()));
    desc->addWidget(box(8, content()));
    limitToColumn(txtWaypoint[8], QStringLiteral("Waypoint"), QStringLiteral("Description"));
    v->addLayout(desc);
    v->addStretch(1);

    txtWaypoint[11]->setText(QStringLiteral("0"));
    txtWaypoint[13]->setText(QStringLiteral("0"));
    coordinates->addDecimalBox(txtWaypoint[9]);
    coordinates->addDecimalBox(txtWaypoint[10]);
    // textEdited reports typing only, not setText. The time that Fill_TextBox writes here thus
    // leaves the flag down, and a stored length is not worked out again from a rounded time at
    // Update.
    connect(txtWaypoint[14], &QLineEdit::textEdited, this, [this] { mbolLegByTime = true; });
    for (int i : {11, 13})
        connect(txtWaypoint[std::size_t(i)], &QLineEdit::textChanged, this, [this] { showNotTested(); });
}

// The canvas marks are listed before the base class loads the records, because Fill_TextBox finds
// a stored mark by its place in that list and shows none when it is missing. The position format,
// too, is set before the first position is shown.
void frmWaypoint::Form_Load()
{
    Fill_Combo();
    RouteContext* r = route();
    fraWaypoint[2]->setVisible(r->options().legsFromMap);
    gbolTimeDistWarned = false;
    connect(r, &RouteContext::routeChanged, this, &frmWaypoint::refresh, Qt::UniqueConnection);
    coordinates->setFormat(CoordFormat::DegMin);
    RecordWindow::Form_Load();
    mbolCanvasCleared = false;
}

void frmWaypoint::Form_Unload()
{
    if (MdiForm* f = FindForm(QStringLiteral("frmImpSgLg")))
        f->unloadForm();
}

// With the flag down, Fill_TextBox replaces the name list by the current point's name instead of
// searching the previous route's list for it.
void frmWaypoint::refresh()
{
    mbolComboReady = false;
    reload();
}

// The blank first entry is the way to take a canvas off a point: cboWaypoint_Click sees that its
// trimmed text is empty and sets mbolCanvasCleared.
void frmWaypoint::Fill_Combo()
{
    cboWaypoint[1]->clear();
    cboWaypoint[1]->addItem(QStringLiteral(" "));
    cboWaypoint[1]->addItems(turningPointMarks());
}

void frmWaypoint::Get_Data()
{
    rstWaypoint.open(gcnnDatabase, QStringLiteral("SELECT * FROM Waypoint WHERE RouteNr = ? ORDER BY WpSortKey"),
                     {int(route()->routeNr())});
}

// Each moveTo makes the row current, so a match simply leaves the record there. When no row has
// the key, the search ends on the last row and the first is made current instead.
void frmWaypoint::positionOn(int sortKey)
{
    for (int row = 0; row < rowCount(); ++row) {
        moveTo(row);
        if (rstWaypoint.value(QStringLiteral("WpSortKey")).toInt() == sortKey)
            return;
    }
    if (rowCount() > 0)
        moveTo(0);
}

QString frmWaypoint::selectedWaypoint() const
{
    return rstWaypoint.hasCurrent() ? rstWaypoint.value(QStringLiteral("Waypoint")).toString() : QString();
}

// The qualified name is needed: inside the class, CountLegTime alone means this member, which
// hides the free function.
QString frmWaypoint::CountLegTime() const
{
    return orvane::CountLegTime(rstWaypoint.value(QStringLiteral("MapLegDist")).toDouble(), route()->mapScale());
}

// Copies the current row into the boxes, then shows, hides and greys them by the kind of point.
// With check set it ends by comparing the map measurements with the calculated leg, except while a
// point is being edited; WaypointUpdate passes false because it makes that comparison itself once
// its own flags are reset.
void frmWaypoint::Fill_TextBox(bool check)
{
    guard(this, QStringLiteral("Fill_TextBox"), ErrorStyle::descriptionOnly(), [&] {
        RouteContext* r = route();
        lblWaypoint[0]->setText(QStringLiteral("Route:  ") + QString::number(r->routeNr()) + QStringLiteral(",  ")
                                + r->routeName());
        QComboBox* names = cboWaypoint[0];
        if (rowCount() == 0) {
            names->clear();
            cboWaypoint[1]->setCurrentIndex(-1);
            coordinates->clear();
            for (int i = 8; i <= 10; ++i)
                txtWaypoint[std::size_t(i)]->clear();
            for (int i : {11, 15, 17})
                lblWaypoint[std::size_t(i)]->clear();
            return;
        }
        QString name = names->currentText();
        if (rstWaypoint.hasCurrent()) {
            auto value = [&](const char* column) { return rstWaypoint.value(QString::fromLatin1(column)); };
            const QString stored = value("Waypoint").toString();
            const QVariant legTT = value("LegTT");
            name = pointName(stored, legTT);
            // While editing, the list holds the names of the route's points and choosing one moves
            // to it, so just the index follows. Otherwise the list is cut down to the shown point.
            if (mbolComboReady && mode() == Mode::Editing) {
                names->setCurrentIndex(names->findText(name));
            } else {
                names->clear();
                if (!name.isEmpty())
                    names->addItem(name);
            }
            cboWaypoint[1]->setCurrentIndex(cboWaypoint[1]->findText(value("Canvas").toString()));
            chkWaypoint0->setChecked(value("Timed").toInt() == 1);
            mdblLat = value("Latitude").toDouble();
            mdblLon = value("Longitude").toDouble();
            coordinates->showPosition(mdblLat, mdblLon);
            const QVariant legDist = value("LegDist");
            lblWaypoint[11]->setText(!isEmpty(legDist) && legDist.toDouble() != 0
                                         ? vbFormat(roundHalfEven(legDist.toDouble(), 2), QStringLiteral("##0.00"))
                                               + QStringLiteral(" NM")
                                         : QString());
            // In a gate's row LegTT holds the runway number and not a track, so it goes into the
            // shown name and is kept out of the true-track label.
            const bool gateRow = stored == QLatin1String("SG") || stored == QLatin1String("LG");
            lblWaypoint[15]->setText(!isEmpty(legTT) && legTT.toDouble() != 0 && !gateRow
                                         ? vbFormat(roundHalfEven(legTT.toDouble(), 1), QStringLiteral("##0.0"))
                                               + QChar(0xB0)
                                         : QString());
            const QString desc = value("Description").toString();
            txtWaypoint[8]->setText(desc == QLatin1String("NULL") ? QString() : desc);
            const QVariant mapLeg = value("MapLegDist");
            // One column serves two boxes: for a landing gate MapLegDist is the width, shown in
            // box 12; for other points it is the leg length in mm, shown in box 9 with its time at
            // 70 kt and its length in NM. The NM text is worked out from the shown two decimals,
            // not from the stored value.
            if (isEmpty(mapLeg)) {
                txtWaypoint[9]->clear();
                txtWaypoint[12]->clear();
                lblWaypoint[17]->clear();
            } else if (!name.startsWith(QLatin1String("LG"))) {
                txtWaypoint[9]->setText(vbFormat(mapLeg.toDouble(), QStringLiteral("#.00")));
                txtWaypoint[14]->setText(CountLegTime());
                lblWaypoint[17]->setText(mapNmText(CDbl(txtWaypoint[9]->text()), r->mapScale()));
            } else {
                txtWaypoint[12]->setText(numberText(mapLeg.toDouble()));
            }
            const QVariant mapTT = value("MapTT");
            txtWaypoint[10]->setText(isEmpty(mapTT) ? QString() : numberText(mapTT.toDouble()));
            // The finish point begins no leg, so a minimum altitude is shown there only with
            // gbolOptWpOnly, the option that also turns the label into Min WP alt.
            const bool minApplies = (name != QLatin1String("FP") && gstrDbVersion >= QLatin1String("2.7.5"))
                || (name == QLatin1String("FP") && gbolOptWpOnly);
            if (minApplies) {
                lblWaypoint[21]->setText(gbolOptWpOnly ? QStringLiteral("Min WP alt") : QStringLiteral("Min Leg alt"));
                const QVariant alt = value("Altitude");
                txtWaypoint[11]->setText(isEmpty(alt) ? QStringLiteral("0") : numberText(alt.toDouble()));
            } else {
                txtWaypoint[11]->setText(QStringLiteral("0"));
            }
            const QVariant maxAlt = value("MaxAlt");
            txtWaypoint[13]->setText(gbolOptMaxAlt && !isEmpty(maxAlt) ? numberText(maxAlt.toDouble()) : QStringLiteral("0"));
        }
        if (gbolOptLegDist) {
            // A start gate has nothing measured on the map and loses the whole group. The start
            // point has no leg leading to it, so its leg and course labels are greyed, but it
            // keeps the group for its altitudes.
            fraWaypoint[2]->setVisible(!(name.startsWith(QLatin1String("SG")) || name == QLatin1String("LG")));
            for (int i : {10, 12, 13, 14})
                lblWaypoint[std::size_t(i)]->setEnabled(name != QLatin1String("SP"));
            if (name == QLatin1String("FP"))
                for (int i : {21, 22, 25})
                    lblWaypoint[std::size_t(i)]->setEnabled(gbolOptWpOnly);
            for (int i : {26, 27, 28})
                lblWaypoint[std::size_t(i)]->setEnabled(name == QLatin1String("SP") || name.startsWith(QLatin1String("TP")));
            const bool landing = name.startsWith(QLatin1String("LG"));
            picWaypoint[0]->setVisible(!landing);
            picWaypoint[1]->setVisible(landing);
            for (QWidget* w : {static_cast<QWidget*>(lblWaypoint[27]), static_cast<QWidget*>(lblWaypoint[28]),
                               static_cast<QWidget*>(txtWaypoint[13])})
                w->setVisible(gbolOptMaxAlt);
            showNotTested();
        } else {
            fraWaypoint[2]->setVisible(false);
        }
        r->DrawRoute();
        if (check && mode() != Mode::Editing)
            CheckLegDist();
    });
}

// An altitude of 0 means that it is not tested. While a box holds no number, as in the middle of
// typing, its marker stays as it was.
void frmWaypoint::showNotTested()
{
    if (const auto min = boxNumber(txtWaypoint[11]))
        lblWaypoint[25]->setVisible(*min == 0);
    if (const auto max = boxNumber(txtWaypoint[13]))
        lblWaypoint[26]->setVisible(gbolOptMaxAlt && *max == 0);
}

// Only warns; nothing is refused or changed. Rows with a key of 1 or less have no leg leading to
// them. isHidden is asked and not isVisible, which is false also when merely the window around the
// group is not shown.
void frmWaypoint::CheckLegDist()
{
    guard(this, QStringLiteral("CheckLegDist"), ErrorStyle::untitled(), [&] {
        if (!rstWaypoint.hasCurrent() || rstWaypoint.value(QStringLiteral("WpSortKey")).toInt() <= 1
            || fraWaypoint[2]->isHidden() || txtWaypoint[9]->text().isEmpty())
            return;
        // Map millimetres are turned into NM before the comparison, as LegDist is in NM: at 1:200
        // 000, 92.6 mm are 18.52 km or 10 NM.
        const double mapNm = mmToNm(CDbl(txtWaypoint[9]->text()), route()->mapScale());
        if (legMeasurementDiffers(rstWaypoint.value(QStringLiteral("LegDist")), rstWaypoint.value(QStringLiteral("LegTT")),
                                  rstWaypoint.value(QStringLiteral("MapTT")), mapNm))
            MsgBox(QStringLiteral("Is the leg distance and true track measured on the map correct?"), vbExclamation,
                   QStringLiteral("Check Legdistance"));
    });
}

// The boxes are filled again from the stored row, which would overwrite an entry under way, so the
// format buttons must stay locked during one, as SetButtons sees to.
void frmWaypoint::optWaypoint_Click(int index)
{
    coordinates->setFormat(CoordFormat(index));
    Fill_TextBox();
}

void frmWaypoint::cboWaypoint_Click(int index)
{
    if (index == 1) {
        // Just a choice of the blank entry sets the flag. A box that is empty because the stored
        // mark is not in the list does not count as clearing.
        mbolCanvasCleared = cboWaypoint[1]->currentText().trimmed().isEmpty();
        return;
    }
    const QString name = cboWaypoint[0]->currentText();
    // A new gate may take over the position of the opposite runway's gate. In an edit the same box
    // picks another point: its row becomes current and SetFields runs again, since the boxes that
    // can be filled in depend on the name. mvarPosition is left alone, so Cancel returns to the
    // row the edit began on.
    if (isGateName(name) && mode() == Mode::Adding && mbolComboReady) {
        CopySG();
    } else if (mode() == Mode::Editing) {
        for (int row = 0; row < rowCount(); ++row) {
            moveTo(row);
            if (pointName(rstWaypoint.text(QStringLiteral("Waypoint")), rstWaypoint.value(QStringLiteral("LegTT"))) == name) {
                Fill_TextBox();
                SetFields(true);
                return;
            }
        }
    }
}

// For SG09 the kind is SG and the runway 9, so a stored SG of runway 27 is looked for. Just the
// position is taken over, into the boxes; nothing is stored until Update.
void frmWaypoint::CopySG()
{
    guard(this, QStringLiteral("CopySG"), [&] {
        const QString name = cboWaypoint[0]->currentText();
        const QString kind = name.left(2);
        const int other = oppositeRunway(int(plainValue(name.mid(2, 2))));
        // The gate of the other direction, of the same kind (SG or LG): only
        // a gate the route holds is offered.
        Recordset gates(gcnnDatabase,
                        QStringLiteral("SELECT * FROM Waypoint WHERE RouteNr = ? AND (WpSortKey < 1 OR WpSortKey > 9) "
                                       "ORDER BY WpSortKey"),
                        {int(route()->routeNr())});
        // The loop moves a recordset of its own, so rstWaypoint stays on its row. The first gate
        // that fits ends the search, whether the copy is accepted or not.
        for (gates.MoveFirst(); !gates.isEOF(); gates.MoveNext()) {
            const QVariant legTT = gates.value(QStringLiteral("LegTT"));
            if (isEmpty(legTT) || legTT.toDouble() != other || gates.text(QStringLiteral("Waypoint")) != kind)
                continue;
            if (MsgBox(QStringLiteral("Do you wnt to Copy ") + pointName(kind, legTT) + QStringLiteral(" to ") + name,
                       vbYesNo | vbQuestion, QStringLiteral("Copy SG"))
                != vbYes)
                return;
            mdblLat = gates.value(QStringLiteral("Latitude")).toDouble();
            mdblLon = gates.value(QStringLiteral("Longitude")).toDouble();
            coordinates->showPosition(mdblLat, mdblLon);
            return;
        }
    });
}

QString frmWaypoint::statusText() const
{
    // The bar speaks only of an entry ("Add Waypoint", "Edit record") or of
    // an empty route ("No Records"); browsing the points it is empty (never
    // the entry just ended).
    const QString text = RecordWindow::statusText();
    return mode() == Mode::Browse && rowCount() > 0 ? QString() : text;
}

void frmWaypoint::SetButtons(bool browse)
{
    RecordWindow::SetButtons(browse);
    fraWaypoint[0]->setEnabled(browse);
}

// Reads the kind of point from the name box, so the name must be set there before the call. With
// no name chosen, as at the start of Add, no box is held back.
void frmWaypoint::SetFields(bool editable)
{
    const bool alt = gbolOptAlt, maxAlt = gbolOptMaxAlt;
    for (QWidget* w : {static_cast<QWidget*>(lblWaypoint[21]), static_cast<QWidget*>(lblWaypoint[22]),
                       static_cast<QWidget*>(txtWaypoint[11])})
        w->setVisible(alt);
    for (QWidget* w : {static_cast<QWidget*>(lblWaypoint[27]), static_cast<QWidget*>(lblWaypoint[28]),
                       static_cast<QWidget*>(txtWaypoint[13])})
        w->setVisible(maxAlt);
    if (alt) {
        const auto min = boxNumber(txtWaypoint[11]);
        lblWaypoint[25]->setVisible(min && *min == 0);
    } else {
        lblWaypoint[25]->setVisible(false);
    }
    const QString name = cboWaypoint[0]->currentText();
    // The boxes follow the entry state first and the exceptions come after, as the loop would
    // otherwise switch them on again: nothing is measured up to the start point, and the finish
    // point and landing gates have no maximum leg altitude.
    for (int i = 0; i < 15; ++i)
        txtWaypoint[std::size_t(i)]->setEnabled(editable);
    txtWaypoint[9]->setEnabled(editable && name != QLatin1String("SP"));
    txtWaypoint[10]->setEnabled(editable && name != QLatin1String("SP"));
    txtWaypoint[13]->setEnabled(editable && !name.startsWith(QLatin1String("LG")) && name != QLatin1String("FP"));
    cboWaypoint[0]->setEnabled(editable);
    cboWaypoint[1]->setEnabled(editable);
    chkWaypoint0->setEnabled(editable);
}

// Reading the stored points moves the record to the last row as a side effect. freePointNames gets
// them with the gate options and the runway, so that the choice depends on what the route already
// holds. The list starts with no name chosen, which WaypointUpdate refuses until one is.
bool frmWaypoint::beginAdd()
{
    return guardValue(this, QStringLiteral("WaypointAdd"), ErrorStyle::standard(), false, [&] {
        if (rowCount() == 0)
            mvarPosition = 1;
        QList<StoredPoint> stored;
        for (int row = 0; row < rowCount(); ++row) {
            moveTo(row);
            stored << StoredPoint{rstWaypoint.text(QStringLiteral("Waypoint")), rstWaypoint.value(QStringLiteral("LegTT"))};
        }
        const RouteContext::Options o = route()->options();
        mbolComboReady = false;
        cboWaypoint[0]->clear();
        cboWaypoint[0]->addItems(freePointNames(o.useStartGate, o.useLandingGate, gintRunway, stored));
        cboWaypoint[0]->setCurrentIndex(-1);
        mbolComboReady = true;
        coordinates->clear();
        for (int i = 8; i <= 10; ++i)
            txtWaypoint[std::size_t(i)]->clear();
        for (int i : {11, 15, 17})
            lblWaypoint[std::size_t(i)]->clear();
        cboWaypoint[1]->setCurrentIndex(-1);
        SetFields(true);
        cboWaypoint[0]->setFocus();
        return true;
    });
}

// The name list is filled by stepping through the rows, which moves the current record, so the row
// is noted first and restored after. mvarPosition counts from 1: the third row is kept as 3, and
// cancelEntry subtracts 1 again. SetFields comes before the clearing because it reads the shown
// name.
bool frmWaypoint::beginEdit()
{
    if (rowCount() == 0 || !rstWaypoint.hasCurrent())
        return false;
    SetFields(true);
    mvarPosition = currentRow() + 1;
    const QString shown = cboWaypoint[0]->currentText();
    const int row = currentRow();
    mbolComboReady = false;
    cboWaypoint[0]->clear();
    for (int r = 0; r < rowCount(); ++r) {
        moveTo(r);
        cboWaypoint[0]->addItem(pointName(rstWaypoint.text(QStringLiteral("Waypoint")), rstWaypoint.value(QStringLiteral("LegTT"))));
    }
    moveTo(row);
    cboWaypoint[0]->setCurrentIndex(cboWaypoint[0]->findText(shown));
    mbolComboReady = true;
    chkWaypoint0->setFocus();
    fraWaypoint[2]->setEnabled(rstWaypoint.value(QStringLiteral("WpSortKey")).toInt() >= 1);
    return true;
}

// Returns to the row noted in mvarPosition. A position of 0 goes to the first row, and one past
// the end keeps the current row if there is one.
void frmWaypoint::cancelEntry()
{
    mbolComboReady = false;
    if (rowCount() > 0) {
        const int row = mvarPosition - 1;
        if (row < 0)
            moveTo(0);
        else if (row < rowCount())
            moveTo(row);
        else if (!rstWaypoint.hasCurrent())
            moveTo(0);
    }
    Fill_TextBox();
    mbolCanvasCleared = false;
}

// Returns false so that a check can hand it straight on as save's result; the entry then stays
// open with the cursor in the box at fault and its text selected.
bool frmWaypoint::refuse(const QString& text, QWidget* focus)
{
    MsgBox(text, vbExclamation);
    focus->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(focus))
        e->selectAll();
    return false;
}

bool frmWaypoint::save()
{
    return guardValue(this, QStringLiteral("WaypointUpdate"), ErrorStyle::standard(), false,
                      [&] { return WaypointUpdate(); });
}

// Works in a fixed order: read and check the boxes, ask the questions, put the row together,
// measure the legs, have the change stored, then reload. Until routeChangeStored is reached only a
// trial that is rolled back has written, so each return before it leaves the route as it was.
bool frmWaypoint::WaypointUpdate()
{
    RouteContext* r = route();
    coordinates->DecimalSign();
    gbolTimeDistWarned = false;
    const QString name = cboWaypoint[0]->currentText();
    if (name.isEmpty())
        return refuse(QStringLiteral("Select waypoint."), cboWaypoint[0]);
    if (const auto refusal = coordinates->check()) {
        MsgBox(refusal->text, refusal->style);
        coordinates->focusBox(refusal->box);
        return false;
    }
    const bool adding = mode() == Mode::Adding;
    const bool gate = isGateName(name);
    const double scale = r->mapScale();
    QLineEdit* mapLeg = txtWaypoint[9];
    QLineEdit* mapTT = txtWaypoint[10];
    // For a changed turning or finish point an empty length or course goes to the rule as well;
    // the checks further down pass over an empty box.
    if (!adding && !fraWaypoint[2]->isHidden() && name != QLatin1String("SP") && !gate) {
        const TypedMeasure leg = readRouteMeasure(RouteMeasure::MapLegDist, mapLeg->text());
        if (leg.refusal)
            return refuse(*leg.refusal, mapLeg);
        lblWaypoint[17]->setText(mapNmText(leg.value, scale, QStringLiteral("NM")));
        const TypedMeasure course = readRouteMeasure(RouteMeasure::MapTT, mapTT->text());
        if (course.refusal)
            return refuse(course.value > 360 ? QStringLiteral("Enter true track to waypoint.") : *course.refusal, mapTT);
    }
    std::tie(mdblLat, mdblLon) = coordinates->position();
    // The time box was typed in last, so it decides the length. Six minutes at 70 kt are 7 NM or
    // 12.964 km, which at 1:200 000 makes about 64.8 mm.
    if (mbolLegByTime) {
        if (const auto mm = mapLengthOfLegTime(txtWaypoint[14]->text(), scale))
            mapLeg->setText(*mm);
        else
            txtWaypoint[14]->setText(InputBox(QStringLiteral("The character ':' is missing in the time to SC. Edit the text to mm:ss"),
                                              QStringLiteral("Wrong format on time"), txtWaypoint[14]->text()));
    }
    // Every length, width and course written is read once and meets its
    // rule, whichever point it is and whether the box was checked above.
    const bool landingGate = name.startsWith(QLatin1String("LG"));
    // Left unset, a value keeps its column out of the statement: a changed point then retains what
    // is stored, and a new point gets the column's default.
    std::optional<double> mapLegValue, mapTTValue;
    if (landingGate) {
        if (txtWaypoint[12]->text().isEmpty())
            txtWaypoint[12]->setText(QStringLiteral("200"));
        const TypedMeasure width = readRouteMeasure(RouteMeasure::LandingGateWidth, txtWaypoint[12]->text());
        if (width.refusal)
            return refuse(*width.refusal, txtWaypoint[12]);
        mapLegValue = width.value;
    } else if (!mapLeg->text().isEmpty()) {
        const TypedMeasure leg = readRouteMeasure(RouteMeasure::MapLegDist, mapLeg->text());
        if (leg.refusal)
            return refuse(*leg.refusal, mapLeg);
        mapLegValue = leg.value;
    }
    if (!mapTT->text().isEmpty()) {
        const TypedMeasure course = readRouteMeasure(RouteMeasure::MapTT, mapTT->text());
        if (course.refusal)
            return refuse(*course.refusal, mapTT);
        mapTTValue = course.value;
    }
    // The altitudes are read whole or refused in words, before anything is asked or stored.
    const TypedMeasure minAltitude = readAltitude(lblWaypoint[21]->text(), txtWaypoint[11]->text());
    if (minAltitude.refusal)
        return refuse(*minAltitude.refusal, txtWaypoint[11]);
    std::optional<double> maxTyped;
    if (gbolOptMaxAlt || !txtWaypoint[13]->text().isEmpty()) {
        const TypedMeasure maxAltitude = readAltitude(lblWaypoint[27]->text(), txtWaypoint[13]->text());
        if (maxAltitude.refusal)
            return refuse(*maxAltitude.refusal, txtWaypoint[13]);
        maxTyped = maxAltitude.value;
    }
    const auto key = pointKeyOf(name, gintRunway);
    if (!key)
        return refuse(QStringLiteral("Select waypoint."), cboWaypoint[0]);
    const int16_t routeNr = r->routeNr();

    // An invalid variant means that the Canvas column is not written; a single blank is the stored
    // form of no canvas.
    QVariant canvas;
    if (mbolCanvasCleared) {
        // Once the route has observations a canvas is not taken off here: after the message a
        // stored point keeps its mark and the rest of the entry goes on. A new point has no mark
        // to keep and gets the blank.
        if (routeObservationCount(routeNr) == 0) {
            canvas = QStringLiteral(" ");
        } else {
            MsgBox(QStringLiteral("There are records in Target Observations.\r\nTo delete canvas in ") + name
                       + QStringLiteral(" you have to select a Nav Test."),
                   vbExclamation, QStringLiteral("Delete Canvas"));
            if (adding)
                canvas = QStringLiteral(" ");
        }
    } else if (adding || cboWaypoint[1]->currentIndex() >= 0) {
        const QString c = cboWaypoint[1]->currentText();
        if (const auto refusal = turningPointMarkRefusal(c))
            return refuse(*refusal, cboWaypoint[1]);
        canvas = c.isEmpty() ? QStringLiteral(" ") : c;
    }
    // A stored mark the list lacks (an older file's) shows no entry: it is
    // kept as stored until the user chooses one.

    const QVariant oldMin = adding ? QVariant() : rstWaypoint.value(QStringLiteral("Altitude"));
    const QVariant oldMax = adding ? QVariant() : rstWaypoint.value(QStringLiteral("MaxAlt"));
    const double minAlt = minAltitude.value;
    const bool minChanged = adding || isEmpty(oldMin) || oldMin.toDouble() != minAlt;
    const bool startPoint = name == QLatin1String("SP");
    bool copyMin = false, copyMax = false;
    // Asked only when the start point's altitude is new; saving it again unchanged must not
    // overwrite altitudes since set on single points.
    if (r->options().minAltByLeg && startPoint && minChanged)
        copyMin = MsgBox(QStringLiteral("Do you want to use ") + txtWaypoint[11]->text()
                             + QStringLiteral(" ft as min altitude on the whole route?"),
                         vbYesNo | vbQuestion, QStringLiteral("Min altitude")) == vbYes;
    double maxAlt = 0;
    if (gbolOptMaxAlt) {
        maxAlt = maxTyped.value_or(0);
        const bool maxChanged = adding || isEmpty(oldMax) || oldMax.toDouble() != maxAlt;
        if (startPoint && maxChanged)
            copyMax = MsgBox(QStringLiteral("Do you want to use ") + txtWaypoint[13]->text()
                                 + QStringLiteral(" ft as max altitude on the whole route?"),
                             vbYesNo | vbQuestion, QStringLiteral("Max altitude")) == vbYes;
    }

    // The row as the entry leaves it, written by SQL so the plan can write
    // it, look and roll it back.
    QList<std::pair<QString, QVariant>> columns{{QStringLiteral("RouteNr"), int(routeNr)},
                                                {QStringLiteral("WpSortKey"), key->sortKey}};
    // LG27 is stored as Waypoint LG with LegTT 27, the two parts pointName puts together again for
    // display. For a route point this list leaves LegTT out.
    if (key->gate)
        columns.append({QStringLiteral("LegTT"), key->runway});
    columns.append({QStringLiteral("Waypoint"), key->gate ? name.left(2) : name});
    if (canvas.isValid())
        columns.append({QStringLiteral("Canvas"), canvas});
    columns.append({QStringLiteral("Latitude"), mdblLat});
    columns.append({QStringLiteral("Longitude"), mdblLon});
    columns.append({QStringLiteral("Timed"), chkWaypoint0->isChecked() ? 1 : 0});
    columns.append({QStringLiteral("Description"),
                    txtWaypoint[8]->text().isEmpty() ? QStringLiteral("-") : txtWaypoint[8]->text()});
    if (mapLegValue)
        columns.append({QStringLiteral("MapLegDist"), *mapLegValue});
    if (mapTTValue)
        columns.append({QStringLiteral("MapTT"), *mapTTValue});
    if (minChanged)
        columns.append({QStringLiteral("Altitude"), int(CInt(minAlt))});
    if (maxTyped)
        columns.append({QStringLiteral("MaxAlt"), int(CInt(*maxTyped))});
    // An UPDATE finds the row by the key it has in the database, since the SET list may give it
    // another one.
    const int oldKey = adding ? 0 : rstWaypoint.value(QStringLiteral("WpSortKey")).toInt();
    const int copyFrom = key->sortKey;
    // Everything is captured by value and neither the boxes nor rstWaypoint are touched, so the
    // function can run in a trial and again for the store with the same outcome.
    std::function<void()> apply = [columns, adding, routeNr, oldKey, copyMin, copyMax, minAlt, maxAlt, copyFrom] {
        QStringList names, marks;
        QVariantList values;
        // Marks and values grow together, so their order is the same. An INSERT gets a bare mark
        // per column, an UPDATE a pair such as Timed = ?, and its two WHERE values are added last.
        for (const auto& [column, value] : columns) {
            names << column;
            marks << (adding ? QStringLiteral("?") : column + QStringLiteral(" = ?"));
            values << value;
        }
        if (adding) {
            gcnnDatabase.execute(QStringLiteral("INSERT INTO Waypoint (%1) VALUES (%2)")
                                     .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                 values);
        } else {
            values << int(routeNr) << oldKey;
            gcnnDatabase.execute(QStringLiteral("UPDATE Waypoint SET %1 WHERE RouteNr = ? AND WpSortKey = ?")
                                     .arg(marks.join(QStringLiteral(", "))),
                                 values);
        }
        if (copyMin || copyMax) {
            // The start point's altitudes along its turning points (the finish point and gates keep theirs).
            QStringList sets;
            QVariantList params;
            if (copyMin) {
                sets << QStringLiteral("Altitude = ?");
                params << int(CInt(minAlt));
            }
            if (copyMax) {
                sets << QStringLiteral("MaxAlt = ?");
                params << int(CInt(maxAlt));
            }
            // The WHERE values follow the SET values, in the order of the marks. With the start
            // point at key 1, rows 2 to 8 are changed.
            params << int(routeNr) << copyFrom;
            gcnnDatabase.execute(QStringLiteral("UPDATE Waypoint SET %1 WHERE RouteNr = ? AND WpSortKey > ? AND WpSortKey <= 8")
                                     .arg(sets.join(QStringLiteral(", "))),
                                 params);
        }
    };

    // One plan for the tests flown on the route: what the entry deletes,
    // moves and scores again is named first, No by default; No stores
    // nothing and the entry stays open.
    std::optional<ScoredPointValues> stored;
    if (!adding) {
        auto value = [&](const char* column) { return rstWaypoint.value(QString::fromLatin1(column)); };
        stored = ScoredPointValues{value("Latitude").toDouble(), value("Longitude").toDouble(),
                                   value("Timed").toInt() == 1, value("Canvas").toString(), value("MapLegDist"),
                                   value("MapTT")};
    }
    // What will not be written is taken from the stored row, so that a column left out does not
    // read as a change.
    const ScoredPointValues entry{mdblLat, mdblLon, chkWaypoint0->isChecked(),
                                  canvas.isValid() ? canvas.toString() : stored ? stored->mark : QString(),
                                  mapLegValue ? QVariant(*mapLegValue) : stored ? stored->mapLegDist : QVariant(),
                                  mapTTValue ? QVariant(*mapTTValue) : stored ? stored->mapTT : QVariant()};
    QString words = scoredPointChange(name, stored, entry);
    if (words.isEmpty())
        words = (adding ? QStringLiteral("Adding ") : QStringLiteral("Changing ")) + name;
    // Trimmed, because a blank and an empty text both mean no canvas.
    const bool marked = stored && stored->mark.trimmed() != entry.mark.trimmed();
    // A route point's legs are measured within the change (a gate has none).
    const auto measured = std::make_shared<Diagnostics>();
    // measureLegsWith replaces apply, so the change must be built after it. No to the
    // procedure-turn question returns here with the entry open.
    if (!gate && !measureLegsWith(apply, r->windowValues(name), r->options().legsFromMap, measured))
        return false;
    // One kind for the whole change: adding comes before a new mark, and a new mark before a moved
    // position, even where both changed.
    const RouteChange change{adding ? RouteChangeKind::PointAdded : marked ? RouteChangeKind::PointMarked : RouteChangeKind::PointMoved,
                             routeNr, words, apply, {}};
    if (!routeChangeStored(change, QStringLiteral("Store %1?").arg(name), QStringLiteral("Update Waypoint")))
        return false;
    showDiagnostics(*measured);
    // The rows are read again since the measuring may have written other points' legs. With the
    // flag down the name box returns to the single shown name, and positionOn finds the saved
    // point by its key because an added row shifts the row numbers.
    mbolComboReady = false;
    Get_Data();
    positionOn(key->sortKey);
    Fill_TextBox(false);
    mbolLegByTime = false;
    mbolCanvasCleared = false;
    frmNavTest_Dll::routePointsMoved();
    CheckLegDist();
    return true;
}

void frmWaypoint::removeCurrent()
{
    guard(this, QStringLiteral("WaypointDelete"), ErrorStyle::descriptionOnly(), [&] {
        if (rowCount() == 0 || !rstWaypoint.hasCurrent())
            return;
        RouteContext* r = route();
        const int key = rstWaypoint.value(QStringLiteral("WpSortKey")).toInt();
        const QString name = pointName(rstWaypoint.text(QStringLiteral("Waypoint")), rstWaypoint.value(QStringLiteral("LegTT")));
        // One plan for the tests flown on the route: what the delete takes,
        // and which answers, planning legs, checkpoints and targets move to
        // which point or leg, in one question, No by default.
        const int16_t routeNr = r->routeNr();
        // The last landing gate may take the route's landing-gate option
        // with it: asked first, and then one change with the delete.
        const bool dropLandingGates =
            isGateName(name) && name.startsWith(QLatin1String("LG"))
            && gcnnDatabase
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = ? AND WpSortKey <> ? AND "
                                              "Waypoint LIKE 'LG%'"),
                               {int(routeNr), key})
                       .toInt()
                   == 0
            && MsgBox(QStringLiteral("You are deleting the last Landing Gate, are you sure you not whant to use "
                                     "Landing Gates?"),
                      vbYesNo | vbQuestion, QStringLiteral("Delete LG"))
                   == vbYes;
        // The row and the option go in one function, so they are stored or refused together. No to
        // the question about the option only leaves OptLG as it is; the gate is still up for
        // deletion.
        std::function<void()> apply = [routeNr, key, dropLandingGates] {
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Waypoint WHERE RouteNr = ? AND WpSortKey = ?"), {int(routeNr), key});
            if (dropLandingGates)
                gcnnDatabase.execute(QStringLiteral("UPDATE Route SET OptLG = 0 WHERE RouteNr = ?"), {int(routeNr)});
        };
        // A route point's legs are measured within the delete. No turn is
        // asked about: the point asked about is the one deleted.
        const auto measured = std::make_shared<Diagnostics>();
        if (!isGateName(name))
            measureLegsWith(apply, r->windowValues(), r->options().legsFromMap, measured);
        const RouteChange change{RouteChangeKind::PointDeleted, routeNr,
                                 QStringLiteral("Deleting ") + name
                                     + (dropLandingGates ? QStringLiteral(" and setting \"Use landing gate\" to no") : QString()),
                                 apply, {}};
        if (!routeChangeStored(change, QStringLiteral("Delete %1?").arg(name), QStringLiteral("Delete Waypoint")))
            return;
        showDiagnostics(*measured);
        // The row number is noted before the reload, as the next point moves into the gap.
        // Deleting the last of five rows (row 4) leaves rows 0 to 3 and shows 3.
        const int row = currentRow();
        Get_Data();
        if (rowCount() == 0) {
            coordinates->clear();
            coordinates->boxes[0]->clear();
            coordinates->boxes[4]->clear();
            txtWaypoint[8]->clear();
            return;
        }
        const int show = std::min(row, rowCount() - 1);
        // The window's copy of the option follows only now, so a refused delete leaves it set.
        if (dropLandingGates) {
            gbolOptLG = false;
            r->landingGateDropped();
        }
        Get_Data();
        moveTo(show);
        Fill_TextBox();
        frmNavTest_Dll::routePointsMoved();
    });
}

void frmWaypoint::printRecords()
{
    frmRoute::openRegistered(QStringLiteral("Print"));
}

void frmWaypoint::extraKey(const QString& key)
{
    if (key == QLatin1String("Import"))
        frmRoute::openRegistered(QStringLiteral("ImportGates"));
}

// Handles boxes 8 to 14 and passes the event on to RecordWindow in either case, so the base class
// sees it too.
bool frmWaypoint::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        for (int i = 8; i < 15; ++i) {
            QLineEdit* b = txtWaypoint[std::size_t(i)];
            if (watched != b)
                continue;
            // Deferred to the next turn of the event loop, because a mouse click that brings the
            // focus would otherwise place the cursor after the selection and undo it. The box as
            // context drops the timer when it is destroyed.
            if (type == QEvent::FocusIn) {
                if (i == 8)
                    QTimer::singleShot(0, b, [b] { b->end(false); });
                else
                    QTimer::singleShot(0, b, [b] { b->selectAll(); });
                // Entering the length box makes the length count again, so a time typed before no
                // longer replaces it at Update.
                if (i == 9)
                    mbolLegByTime = false;
            } else if (i == 9 || i == 10) {
                guard(this, QStringLiteral("txtWaypoint_LostFocus"), ErrorStyle::descriptionOnly(), [&] {
                    coordinates->DecimalSign();
                    // Both boxes get their decimal sign put right, but only the length has an NM
                    // text that must follow it.
                    if (i != 9)
                        return;
                    // A box left with no number is refused at Update, never here.
                    const auto mm = eitherMarkNumber(b->text()).value;
                    if (!mm)
                        lblWaypoint[17]->clear();
                    else
                        lblWaypoint[17]->setText(mapNmText(*mm, route()->mapScale()));
                });
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

} // namespace orvane
