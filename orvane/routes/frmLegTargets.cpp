/*
 * Gives the windows that edit targets on a route's legs their common frame: the toolbar
 * conditions, the route caption, the leg selector and the target list. Form_Load sees to it that a
 * route window is open and ties LegNos_Add to the context's routeChanged. From then on a reload
 * runs through loadRouteLegs and on to the derived window's Get_Data, or empties the window when
 * the route has no legs. The derived window calls setupTargets first, because that creates legs,
 * list and m_columns, which the other methods use. legDistance and routeChangeStored put their
 * refusals into message boxes themselves, so a caller just tests the result.
 */
#include "routes/frmLegTargets.h"

#include "common/Error.h"
#include "common/DateText.h"
#include "common/Locale.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/RouteMeasures.h"
#include "routes/RouteChangePlan.h"
#include "routes/RouteContext.h"
#include "routes/RouteRecords.h"
#include "routes/RouteTargetStore.h"
#include "routes/frmRoute.h"
#include "ui/WindowSlots.h"
#include "ui/FormRegistry.h"
#include "ui/LegSelector.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QAction>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

int loadRouteLegs(RouteContext* r, bool withLandingGates, std::vector<LegRow>& points, QLabel* caption,
                  LegSelector* legs)
{
    if (!r)
        throw Error(91); // Object variable not set
    const int16_t routeNr = r->routeNr();
    // A route number of 0, which the route window gives for a box without a number, empties points
    // without a query. The selector below is then handed the empty set, so it does not keep the
    // legs of the route before.
    if (gbytFormOpen[slot::frmRoute] == 1)
        points = routeNr != 0 ? loadLegRows(routeNr, withLandingGates) : std::vector<LegRow>{};
    caption->setText(QStringLiteral("Route:  %1,  %2").arg(routeNr).arg(r->routeName()));
    legs->setLegs(points, r->options().legsFromMap, r->mapScale());
    return legs->legCount();
}

QFormLayout* LegTargetWindow::setupTargets(const QString& labelName, const QString& comboName,
                                           const QString& lengthName, const QString& listName,
                                           const std::vector<std::pair<QString, int>>& columns,
                                           const QString& importKey)
{
    // Kept before anything else, as clearList at the end of this method takes headers and widths
    // from it.
    m_columns = columns;
    // The conditions run long after this method has returned, so importKey is captured by value.
    addToolKey(QStringLiteral("Import"), QStringLiteral("Import"), true, false,
               [this, importKey] { return legChosen() && frmRoute::hasOpener(importKey); });
    // Print stands after Import; the handout of the route's targets comes with the handouts.
    QAction* print = toolKey(QStringLiteral("Print"));
    toolBar()->removeAction(print);
    toolBar()->insertAction(toolKey(QStringLiteral("Help")), print);
    toolKey(QStringLiteral("Help"))->setVisible(false);
    setKeyCondition(QStringLiteral("AddNew"), [this] { return legChosen(); });
    setKeyCondition(QStringLiteral("Edit"), [this] { return legChosen() && rowCount() > 0; });
    setKeyCondition(QStringLiteral("Delete"), [this] { return legChosen(); });
    setKeyCondition(QStringLiteral("Print"),
                    [this] { return legChosen() && frmRoute::hasOpener(QStringLiteral("PrintRouteObs")); });

    auto* box = new QVBoxLayout(content());
    routeLabel = new QLabel(content());
    routeLabel->setObjectName(labelName);
    routeLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #e0e0e0"));
    QFont big = routeLabel->font();
    big.setPointSize(12);
    routeLabel->setFont(big);
    box->addWidget(routeLabel);
    legs = new LegSelector(comboName, lengthName, content());
    box->addWidget(legs);
    // Leaving the leg box without a leg brings the user back to it, but just while browsing:
    // during an entry the box is disabled, and before the form is loaded there may be no legs to
    // choose from.
    connect(legs, &LegSelector::left, this, [this] {
        guard(this, legs->combo->objectName() + QStringLiteral("_LostFocus"), [&] {
            if (mode() != Mode::Browse || !isFormLoaded() || legs->chosenLeg() > 0)
                return;
            MsgBox(QStringLiteral("Select leg number!"), vbOKOnly);
            // The focus is set from the event loop, once the focus change now under way is over;
            // set directly it could be overridden by that change. The combo is the timer's
            // context, so nothing runs if it is gone by then.
            QTimer::singleShot(0, legs->combo, [c = legs->combo] { c->setFocus(); });
        });
    });
    auto* fields = new QFormLayout;
    box->addLayout(fields);
    list = new QTreeWidget(content());
    list->setObjectName(listName);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        guard(this, list->objectName() + QStringLiteral("_Click"), [&] {
            // An entry keeps the target it works on.
            if (mode() == Mode::Browse && rowCount() > 0)
                itemClicked(item);
        });
    });
    box->addWidget(list, 1);
    clearList();
    return fields;
}

RouteContext* LegTargetWindow::route() const { return shownRouteContext(); }

// legs is null until setupTargets has made the selector; up to then no leg counts as chosen.
bool LegTargetWindow::legChosen() const { return legs && legs->hasText(); }

void LegTargetWindow::Form_Load()
{
    // Opened before route() is asked: without a calling or loaded route window route() gives null,
    // and LegNos_Add would end in error 91.
    if (gbytFormOpen[slot::frmRoute] == 0)
        frmRoute::open();
    // The unique connection keeps a repeated load from reloading the window twice for one change
    // of the route.
    if (RouteContext* r = route())
        connect(r, &RouteContext::routeChanged, this, &LegTargetWindow::LegNos_Add, Qt::UniqueConnection);
    LegNos_Add();
}

void LegTargetWindow::LegNos_Add()
{
    guard(this, QStringLiteral("LegNos_Add"), [&] {
        // A pending entry belongs to the legs shown until now, so it is given up before they are
        // replaced.
        if (mode() != Mode::Browse)
            setMode(Mode::Browse);
        if (loadRouteLegs(route(), true, m_points, routeLabel, legs) > 0) {
            Get_Data();
        } else {
            // Nothing of the route shown before stays listed.
            clearTargets();
            m_current = -1;
            clearList();
            clearFields();
        }
        setMode(Mode::Browse);
    });
}

// clear() removes the lines but leaves the header, so headers and design widths are set again
// here. That also undoes what fitColumns widened for the rows before.
void LegTargetWindow::clearList()
{
    list->clear();
    list->setColumnCount(int(m_columns.size()));
    QStringList headers;
    for (const auto& [text, width] : m_columns)
        headers << text;
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(m_columns.size()); ++i)
        list->setColumnWidth(i, twipsToPx(m_columns[size_t(i)].second));
}

QTreeWidgetItem* LegTargetWindow::addListItem(const QStringList& texts)
{
    // Made with the list as parent, the item is appended at its end and owned by it. Lines added
    // in row order therefore have the index of their row.
    auto* item = new QTreeWidgetItem(list, texts);
    return item;
}

void LegTargetWindow::fitColumns()
{
    // Fitting to the contents can also shrink a column, so the design width is put back as the
    // lower limit.
    for (int i = 0; i < int(m_columns.size()); ++i) {
        list->resizeColumnToContents(i);
        list->setColumnWidth(i, std::max(twipsToPx(m_columns[size_t(i)].second), list->columnWidth(i)));
    }
}

void LegTargetWindow::SetButtons(bool browse)
{
    RecordWindow::SetButtons(browse);
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        if (auto* b = findChild<QWidget*>(QString::fromLatin1(name)))
            b->setEnabled(browse && legChosen());
}

void LegTargetWindow::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    // The leg box works opposite to the fields. The leg is read from it again when the entry is
    // stored, so it must not change in between.
    legs->combo->setEnabled(!editable);
}

std::optional<double> LegTargetWindow::legDistance(QLineEdit* box)
{
    // The end point gives the length of the chosen leg as the upper limit. Without an end point
    // the reader gets no length to check against.
    const LegRow* end = legs->endPoint(legs->chosenLeg());
    const TypedMeasure mm = readLegDistance(box->text(), route()->mapScale(), end ? end->legDist : std::nullopt,
                                            QStringLiteral("canvas"));
    if (!mm.refusal)
        return mm.value;
    MsgBox(*mm.refusal, vbCritical, QStringLiteral("Msg Canvas"));
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

bool routeChangeStored(const RouteChange& change, const QString& question, const QString& title)
{
    // Any answer but Yes leaves the route as it was, and No is the default button, so Enter alone
    // stores nothing.
    return changeRoute(
        change, question,
        [&](const QString& text) { return MsgBox(text, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes; },
        [&](const QString& refusal) { MsgBox(refusal, vbExclamation, title); });
}

bool LegTargetWindow::observationsExist() const { return routeObservationCount(route()->routeNr()) > 0; }

} // namespace orvane
