/*
 * Lists the canvas targets of the shown route, draws their symbols and stores what is added,
 * changed or removed. Get_Data reads the rows into m_rows and m_keys, which share one index and
 * feed both the list and the entry fields; m_allRows also holds the withdrawn canvases for
 * numbering. An entry runs from beginAdd or beginEdit to save, where CanvasUpdate turns the fields
 * into a RouteChange. A removal takes the same way through routeChangeStored, and both reload with
 * Get_Data once it returns true, so the window shows what the database holds.
 */
#include "routes/frmCanvas.h"
#include "routes/RouteChangePlan.h"

#include "common/Locale.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "navigation/NavDiagnostic.h"
#include "routes/RouteContext.h"
#include "routes/RouteRecords.h"
#include "routes/RouteTargetStore.h"
#include "routes/frmRoute.h"
#include "ui/WindowSlots.h"
#include "ui/LegSelector.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>

namespace orvane {

namespace {

// The symbol number of a key: "C7" gives 7, "C0" 15; 0 for a key that
// names no symbol of the set.
int symbolIndex(const QString& key)
{
    // Trimmed first, so a stored key with blanks around it still matches.
    const QString k = key.trimmed();
    bool ok = false;
    const int n = k.mid(1).toInt(&ok);
    // The letter may be in either case. "C" alone fails the number test, and "C15" is refused
    // although 15 is the number returned for "C0".
    if (!k.startsWith(QLatin1Char('C'), Qt::CaseInsensitive) || !ok || n < 0 || n > 14)
        return 0;
    // C0 gets 15 so that 0 stays free to mean that no symbol was found.
    return n == 0 ? 15 : n;
}

} // namespace

// Draws the picture afresh at each call. C0 and a key outside the set both give a plain white
// square, so the icon alone does not tell them apart.
QIcon frmCanvas::symbol(const QString& key)
{
    const int n = symbolIndex(key);
    if (n == 0 || n == 15) {
        QPixmap empty(32, 32);
        empty.fill(Qt::white);
        return QIcon(empty);
    }
    QPixmap pm(32, 32);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // The bands cover rows 0 to 5 and 26 to 31, so a symbol drawn in y 9..23 with the 2 pixel pen
    // stays clear of them.
    p.fillRect(0, 0, 32, 6, Qt::black);
    p.fillRect(0, 26, 32, 6, Qt::black);
    p.setPen(QPen(Qt::black, 2));
    // The drawing area between the bands: x 6..26, y 9..23.
    const int l = 6, r = 26, t = 9, b = 23, m = 16;
    // m is 16, the middle across (6 to 26) and down (9 to 23) alike, which is why case 12 can use
    // it as a height too.
    switch (n) {
    case 1: p.drawPolygon(QPolygon({QPoint(l, b), QPoint(l + 6, t), QPoint(r, t), QPoint(r - 6, b)})); break;
    case 2: p.drawLine(l, t, r, t); p.drawLine(l + 5, t, l + 5, b); p.drawLine(r - 5, t, r - 5, b); break;
    case 3: p.drawLine(l, t, r, t); p.drawLine(m, t, l, b); p.drawLine(m, t, r, b); break;
    case 4: p.drawLine(l, t, r, t); p.drawPolygon(QPolygon({QPoint(m, t), QPoint(l, b), QPoint(r, b)})); break;
    case 5: p.drawRect(l, t, r - l, b - t); p.drawLine(l, t, r, b); break;
    case 6: p.drawRect(l, t, r - l, b - t); p.drawLine(m, t, m, b); break;
    // The corners are given crosswise, so the outline crosses itself and makes two triangles
    // meeting at their tips.
    case 7: p.drawPolygon(QPolygon({QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b)})); break;
    case 8: p.drawPolygon(QPolygon({QPoint(m, t), QPoint(l, b), QPoint(r, b)})); break;
    case 9: p.drawLine(l + 2, t, l + 2, b); p.drawLine(m, t, m, b); p.drawLine(r - 2, t, r - 2, b); break;
    case 10: p.drawPolygon(QPolygon({QPoint(m, t), QPoint(l + 3, b - 5), QPoint(r - 3, b - 5)})); p.drawLine(l, b, r, b); break;
    case 11: p.drawLine(m, t, m, b - 5); p.drawLine(l + 3, b - 5, r - 3, b - 5); p.drawLine(l, b, r, b); break;
    case 12: p.drawLine(m, t, m, b); p.drawLine(l, t, r, t); p.drawLine(l, m, r, m); p.drawLine(l, b, r, b); break;
    case 13: p.drawLine(l, t + 3, r, t + 3); p.drawLine(l, b - 3, r, b - 3); p.drawLine(l, t, r, b); break;
    case 14: p.drawLine(l, t, m, t); p.drawLine(m, t, m, b); p.drawLine(m, b, r, b); break;
    default: break;
    }
    return QIcon(pm);
}

frmCanvas::frmCanvas() : Form(QStringLiteral("frmCanvas"), slot::frmCanvas)
{
    setCaption(QStringLiteral("Canvas"));
    setupFrame(QStringLiteral("tbrCanvas"));
    QFormLayout* fields = setupTargets(QStringLiteral("lblCanvas0"), QStringLiteral("cboCanvas"),
                                       QStringLiteral("lblCanvas5"), QStringLiteral("lsvCanvas"),
                                       {{QStringLiteral("Canvas"), 900},
                                        {QStringLiteral("Leg"), 550},
                                        {QStringLiteral("Dist on leg"), 2000}},
                                       QStringLiteral("ImportCanvas"));
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Canvas..."},     {"Edit", "Edit Canvas ..."},     {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes..."}, {"Delete", "Delete Canvas..."},  {"Import", "Import Canvas..."},
        {"Print", "Print... "},          {"Close", "Close Form..."}};
    // The result of toolKey is used unchecked, so the setup calls above must already have created
    // the keys named in the table.
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));

    imcCanvas = new QComboBox(content());
    imcCanvas->setObjectName(QStringLiteral("imcCanvas"));
    imcCanvas->setIconSize(QSize(24, 24));
    // The order C1..C14, C0 must agree with symbolIndex, since Fill_TextBox selects entry n - 1:
    // C1 is entry 0 and C0, number 15, is entry 14.
    for (int i = 1; i <= 15; ++i) {
        const QString key = QStringLiteral("C%1").arg(i == 15 ? 0 : i);
        imcCanvas->addItem(symbol(key), key);
    }
    txtCanvas = new QLineEdit(content());
    txtCanvas->setObjectName(QStringLiteral("txtCanvas"));
    auto* distance = new QHBoxLayout;
    distance->addWidget(txtCanvas);
    auto* mm = new QLabel(QStringLiteral("mm"), content());
    mm->setObjectName(QStringLiteral("lblCanvas6"));
    distance->addWidget(mm);
    auto* symbolCaption = new QLabel(QStringLiteral("Canvas:"), content());
    symbolCaption->setObjectName(QStringLiteral("lblCanvas2"));
    auto* distCaption = new QLabel(QStringLiteral("Dist. on leg:"), content());
    distCaption->setObjectName(QStringLiteral("lblCanvas3"));
    fields->addRow(symbolCaption, imcCanvas);
    fields->addRow(distCaption, distance);
    addField(imcCanvas);
    addField(txtCanvas);
    // Runs on Enter or when the box loses the focus. setText does not raise editingFinished, so
    // the handler does not call itself.
    connect(txtCanvas, &QLineEdit::editingFinished, this, [this] {
        txtCanvas->setText(eitherMarkText(txtCanvas->text()));
    });
    setGeometryTwips(11600, 1000, 4400, 8000);
}

// Rebuilds the three vectors and puts the selection on the first shown row, or on -1 when there is
// none. The clears come first because the rows are appended.
void frmCanvas::Get_Data()
{
    m_rows.clear();
    m_keys.clear();
    m_allRows.clear();
    const int16_t routeNr = route()->routeNr();
    Statement st(gcnnDatabase, QStringLiteral("SELECT LegNr, LegDistMap, CanvasNr, Canvas FROM Canvas "
                                              "WHERE RouteNr = ? ORDER BY LegNr, LegDistMap"));
    st.bind({int(routeNr)});
    while (st.step()) {
        // Kept in m_allRows before the number is tested, so nextCanvasNr still sees withdrawn
        // canvases. With the numbers 1, -2 and 3 the window shows two rows while m_allRows holds
        // three.
        const CanvasNumberRow row{st.value(0).toInt(), st.value(1).toDouble(), st.value(2).toInt()};
        m_allRows.push_back(row);
        // A withdrawn canvas keeps its row for its number; the window neither
        // shows nor edits it.
        if (row.canvasNr <= 0)
            continue;
        // m_rows and m_keys must grow together, as the other methods use one index for both.
        m_rows.push_back(row);
        m_keys.push_back(st.value(3).toString());
    }
    m_current = m_rows.empty() ? -1 : 0;
    lsvCanvas_Fill();
    Fill_TextBox();
    route()->Calc_Canvas();
    updateStatus();
}

void frmCanvas::lsvCanvas_Fill()
{
    guard(this, QStringLiteral("lsvCanvas_Fill"), [&] {
        clearList();
        const double scale = route()->mapScale();
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const CanvasNumberRow& c = m_rows[i];
            if (c.canvasNr <= 0)
                continue;
            // Column 0 carries the number by which itemClicked finds the row again, trimming the
            // blank in front. The NM figure is for display only; the row keeps its distance in mm.
            QTreeWidgetItem* item = addListItem(
                QStringList{QStringLiteral(" %1").arg(c.canvasNr), QStringLiteral(" %1").arg(c.legNr),
                 numberText(c.legDistMap) + QStringLiteral(" mm = ") + QStringLiteral("  ")
                     + numberText(roundHalfEven(mmToNm(c.legDistMap, scale), 2)) + QStringLiteral("  NM")});
            item->setIcon(0, symbol(m_keys[i]));
        }
        fitColumns();
    });
}

void frmCanvas::Fill_TextBox()
{
    guard(this, QStringLiteral("Fill_TextBox"), [&] {
        // With no row to show only the distance is emptied; the leg and the symbol stay as they
        // were.
        if (m_rows.empty() || m_current < 0) {
            txtCanvas->clear();
            return;
        }
        const CanvasNumberRow& c = m_rows[size_t(m_current)];
        legs->showLeg(c.legNr);
        txtCanvas->setText(numberText(c.legDistMap));
        const QString key = m_keys[size_t(m_current)].trimmed();
        const int n = symbolIndex(key);
        // C7 gives n = 7 and entry 6. An unknown key gives -1, which selects nothing, and
        // CanvasUpdate relies on that to keep the stored key.
        imcCanvas->setCurrentIndex(n - 1);
        // A key outside the set shows as the chooser's placeholder.
        imcCanvas->setPlaceholderText(n == 0 ? key : QString());
    });
}

void frmCanvas::clearFields() { txtCanvas->clear(); }

// Finds the row by its canvas number, not by its place in the list; when no number matches, the
// current row stays.
void frmCanvas::itemClicked(QTreeWidgetItem* item)
{
    const int nr = item->text(0).trimmed().toInt();
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].canvasNr == nr)
            m_current = int(i);
    Fill_TextBox();
    updateStatus();
}

bool frmCanvas::beginAdd()
{
    // Remembered for cancelEntry, which returns to this row.
    if (m_current >= 0)
        m_bookmark = m_current;
    // A new canvas starts with no distance and the first symbol the route's
    // canvases do not show yet.
    txtCanvas->clear();
    std::vector<QString> shown;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].canvasNr > 0)
            shown.push_back(m_keys[i]);
    imcCanvas->setPlaceholderText(QString());
    // findText gives -1 for a key the chooser lacks. No symbol is selected then, and CanvasUpdate
    // asks for one.
    imcCanvas->setCurrentIndex(imcCanvas->findText(nextFreeCanvasSymbol(shown)));
    return true;
}

// Goes back to the bookmarked row if that index still exists, else to the first row. Refilling the
// fields drops what was typed.
void frmCanvas::cancelEntry()
{
    m_current = m_rows.empty() ? -1 : (m_bookmark >= 0 && m_bookmark < rowCount() ? m_bookmark : 0);
    Fill_TextBox();
}

bool frmCanvas::save()
{
    // Starts false and changes only through CanvasUpdate's own result, so an entry broken off by
    // an error is not reported as stored.
    bool stored = false;
    guard(this, QStringLiteral("CanvasUpdate"), [&] { stored = CanvasUpdate(); });
    return stored;
}

// Checks the fields, then hands the change to routeChangeStored. Returns false, without reloading,
// when the distance is not usable, no symbol is chosen or the change is not stored.
bool frmCanvas::CanvasUpdate()
{
    const auto typed = legDistance(txtCanvas);
    if (!typed)
        return false;
    const double mm = *typed;
    CanvasValues v;
    v.legNr = legs->chosenLeg();
    v.legDistMap = mm;
    v.canvas = imcCanvas->currentIndex() >= 0 ? imcCanvas->currentText() : QString();
    // Stays empty for an add. Its presence decides the kind of change, the wording and whether a
    // position is worked out: moving from 40 mm to 42 mm fills the position, while changing C1 to
    // C2 at 40 mm leaves it empty.
    std::optional<CanvasValues> old;
    if (mode() == Mode::Editing) {
        const CanvasNumberRow& c = m_rows[size_t(m_current)];
        old = CanvasValues{c.legNr, c.legDistMap, m_keys[size_t(m_current)], c.canvasNr, std::nullopt};
        // An edit keeps its number, and its symbol unless another is chosen.
        v.canvasNr = c.canvasNr;
        // Empty when the stored key is outside the set: "C99" selects no entry, so the edit stores
        // "C99" again instead of losing it.
        if (v.canvas.isEmpty())
            v.canvas = old->canvas;
    } else {
        v.canvasNr = nextCanvasNr(m_allRows);
    }
    if (v.canvas.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Choose the canvas symbol in the box \"Canvas:\"."), vbExclamation,
               QStringLiteral("Msg Canvas"));
        imcCanvas->setFocus();
        return false;
    }
    // A canvas placed anew gets its position on the leg; an edit of its
    // symbol alone keeps the position it has (an import's, for one).
    if (!old || old->legNr != v.legNr || old->legDistMap != v.legDistMap)
        v.position = pointOnLeg(m_points, v.legNr, mmToNm(mm, route()->mapScale()));
    const int16_t routeNr = route()->routeNr();
    // The action holds copies of the route number and of both sets of values, so it does not
    // depend on the fields or rows when it runs. An edit counts as TargetMoved even when only the
    // symbol changed.
    const RouteChange change{old ? RouteChangeKind::TargetMoved : RouteChangeKind::TargetAdded, routeNr,
                             old ? QStringLiteral("Changing canvas %1").arg(std::abs(v.canvasNr))
                                 : QStringLiteral("Adding canvas %1").arg(v.canvasNr),
                             [routeNr, v, old] { storeCanvas(routeNr, v, old); },
                             {}};
    if (!routeChangeStored(change, QStringLiteral("Store the canvas?"), QStringLiteral("Update Canvas")))
        return false;
    // Selects the first row afterwards, not the canvas just stored.
    Get_Data();
    return true;
}

void frmCanvas::removeCurrent()
{
    guard(this, QStringLiteral("CanvasDelete"), [&] {
        if (m_rows.empty() || m_current < 0)
            return;
        // A copy, because the action captures it and Get_Data clears m_rows.
        const CanvasNumberRow c = m_rows[size_t(m_current)];
        const int16_t routeNr = route()->routeNr();
        // With observations stored the canvas is withdrawn (its number kept
        // negative), else deleted; the plan names the answers that go in
        // each flown test and the canvases renumbered with theirs.
        const bool observed = observationsExist();
        const RouteChange change{RouteChangeKind::TargetDeleted, routeNr,
                                 QStringLiteral("Deleting canvas %1 on leg %2").arg(std::abs(c.canvasNr)).arg(c.legNr),
                                 [routeNr, c, observed] {
                                     if (observed)
                                         withdrawCanvas(routeNr, c.legNr, c.legDistMap, c.canvasNr);
                                     else
                                         deleteCanvas(routeNr, c.legNr, c.legDistMap);
                                 },
                                 {}};
        // Without a stored change the rows and the selection stay as they are.
        if (!routeChangeStored(change, QStringLiteral("Delete the canvas?"), QStringLiteral("Delete Canvas")))
            return;
        Get_Data();
    });
}

void frmCanvas::printRecords() { frmRoute::openRegistered(QStringLiteral("PrintRouteObs")); }

// Keys other than Import are ignored.
void frmCanvas::extraKey(const QString& key)
{
    if (key == QLatin1String("Import"))
        frmRoute::openRegistered(QStringLiteral("ImportCanvas"));
}

} // namespace orvane
