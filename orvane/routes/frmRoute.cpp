/*
 * Shows and edits the routes: the current row of rstRoute in boxes and option pairs, a sketch of
 * the route, figures counted from it, and keys that open the windows working on it. Get_Data opens
 * the rows, and Fill_TextBox spreads the current one over the controls and the global options,
 * redraws and emits routeChanged, on which open target windows reload. An entry goes from beginAdd
 * or beginEdit to RouteUpdate, which checks it, stores it and shows the row again, or to
 * cancelEntry, which returns to m_bookmark. Other windows reach the route through
 * shownRouteContext, and windows are opened by key through the table in openers.
 */
#include "routes/frmRoute.h"
#include "navtests/frmNavTest_Dll.h"
#include "exchange/frmExpRoute.h"
#include "exchange/frmImpCanvas.h"
#include "exchange/frmImpDepArr.h"
#include "exchange/frmImpPhoto.h"
#include "exchange/frmImpRoute.h"
#include "exchange/frmImpRouteOrvane.h"
#include "exchange/frmImpSgLg.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "navigation/RouteServices.h"
#include "navigation/modCollect.h"
#include "routes/GpsuFile.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmLegTargets.h"
#include "routes/RouteGlobals.h"
#include "routes/RouteRecords.h"
#include "routes/TimeChecks.h"
#include "routes/frmCanvas.h"
#include "routes/frmDepArr.h"
#include "routes/frmPhoto.h"
#include "routes/frmSecretCp.h"
#include "routes/frmSecretCpAuto.h"
#include "routes/frmWaypoint.h"
#include "ui/CommonWidgets.h"
#include "ui/WindowGlobals.h"
#include "ui/WindowSlots.h"
#include "ui/ErrorGuard.h"
#include "ui/PictureBox.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The position is shared with mnuRouteSub and mbolShow: 0 and 1 are the start gates, 2 and 3 the
// landing gates, 4 and 5 departure, 6 and 7 arrival. The names are the keys under which the user's
// choices are saved, so renaming one loses the saved choice.
const char* const kMenuKeys[8] = {"RouteSG1", "RouteSG2", "RouteLG1", "RouteLG2",
                                  "RouteDP1", "RouteDP2", "RouteAP1", "RouteAP2"};

// Opens an import window of a target window; it closes with that window.
template <class W>
void openImport(MdiForm* owner)
{
    // Asked before open(), which loads the window. Just a newly loaded window is tied to its
    // owner; otherwise each reopening would add one more connection. When the owner unloads,
    // loaded() is asked again, as the import window may have been closed already.
    const bool fresh = !W::loaded();
    W* w = W::open();
    if (fresh && owner)
        QObject::connect(owner, &MdiForm::unloaded, w, [] {
            if (W* open = W::loaded())
                open->unloadForm();
        });
}

// The table is built at its first use, so registerOpener can be called at any time and still finds
// the entries below. Print and PrintRouteObs are not among them; the keys that need those stay off
// until they are registered.
QHash<QString, std::function<void()>>& openers()
{
    // The target windows built so far; later ones register themselves.
    static QHash<QString, std::function<void()>> table{
        {QStringLiteral("SecChPointsAuto"), [] { frmSecretCpAuto::open(); }},
        {QStringLiteral("SecChPoints"), [] { frmSecretCp::open(); }},
        {QStringLiteral("Canvas"), [] { frmCanvas::open(); }},
        {QStringLiteral("Photos"), [] { frmPhoto::open(); }},
        {QStringLiteral("DepArr"), [] { frmDepArr::open(); }},
        {QStringLiteral("ImportGoogle"), [] { frmImpRoute::open(); }},
        {QStringLiteral("ImportOrvane"), [] { frmImpRouteOrvane::open(); }},
        {QStringLiteral("ImportCanvas"), [] { openImport<frmImpCanvas>(frmCanvas::loaded()); }},
        {QStringLiteral("ImportPhoto"), [] { openImport<frmImpPhoto>(frmPhoto::loaded()); }},
        {QStringLiteral("ImportDepArr"), [] { openImport<frmImpDepArr>(frmDepArr::loaded()); }},
        {QStringLiteral("ImportGates"), [] { openImport<frmImpSgLg>(frmWaypoint::loaded()); }},
        {QStringLiteral("Export"), [] { frmExpRoute::open(); }},
        {QStringLiteral("ExportGoogle"), [] { frmExpRoute::open(0); }},
        {QStringLiteral("ExportSky"), [] { frmExpRoute::open(1); }},
    };
    return table;
}

QLabel* figure(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("0"), parent);
    // Without this a label does not paint its own background, and the grey set in the palette
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

} // namespace

// The route window's side of RouteContext.
class frmRoute::Context final : public RouteContext {
public:
    explicit Context(frmRoute* w) : RouteContext(w), m_w(w) {}
    int16_t routeNr() const override
    {
        // Taken from the box and not from the record, so during an entry it is the number typed so
        // far. An empty box or a text that is no number gives 0.
        const QString t = m_w->txtRoute[0]->text();
        return isNumeric(t) ? CInt(t) : int16_t(0);
    }
    QString routeName() const override { return m_w->txtRoute[1]->text(); }
    QString mapScaleText() const override { return m_w->txtRoute[2]->text(); }
    Options options() const override
    {
        // These are the choices as they stand in the window, stored or not. Index 12 is "Leg" and
        // 15 is "yes" for the maximum altitude; the others are the first button of their pair.
        Options o;
        o.useStartGate = m_w->optRoute[0]->isChecked();
        o.useLandingGate = m_w->optRoute[10]->isChecked();
        o.legsFromMap = m_w->optRoute[2]->isChecked();
        o.scsFromMap = m_w->optRoute[4]->isChecked();
        o.checkMinAlt = m_w->optRoute[8]->isChecked();
        o.minAltByLeg = m_w->optRoute[12]->isChecked();
        o.checkMaxAlt = m_w->optRoute[15]->isChecked();
        return o;
    }
    void Fill_TextBox() override { m_w->Fill_TextBox(); }
    void DrawRoute() override { m_w->DrawRoute(); }
    void Calc_Canvas() override { m_w->Calc_Canvas(); }
    void Calc_Photo() override { m_w->Calc_Photo(); }
    void RouteDelete() override { m_w->RouteDelete(); }
    QString photoFigure() const override { return m_w->lblLabels[9]->text(); }
    void setPhotoFigure(const QString& text) override { m_w->lblLabels[9]->setText(text); }
    QString canvasFigure() const override { return m_w->lblLabels[10]->text(); }
    void setCanvasFigure(const QString& text) override { m_w->lblLabels[10]->setText(text); }
    void landingGateDropped() override
    {
        // Checking button 11 turns 10 off through their group. The flag marks this as set by the
        // program and not by the user.
        m_w->m_settingRow = true;
        m_w->optRoute[11]->setChecked(true);
        m_w->m_settingRow = false;
        // Remembered because Get_Data opens the recordset anew and the position is lost. It is put
        // back just when that row still exists.
        const int row = m_w->currentRow();
        m_w->Get_Data();
        if (row >= 0 && row < m_w->rowCount())
            m_w->moveTo(row);
    }

private:
    frmRoute* m_w;
};

RouteContext* shownRouteContext()
{
    // The route of the calling window comes first, then that of the loaded route window. Null
    // means there is no route, which loadRouteLegs turns into error 91.
    if (RouteContext* r = routeContextOf(gfrmCalling))
        return r;
    if (frmRoute* w = frmRoute::loaded())
        return w->context();
    return nullptr;
}

void frmRoute::registerOpener(const QString& key, std::function<void()> open)
{
    // An opener registered under a key already present replaces the earlier one. An open route
    // window then sets its buttons again in the mode it is in, so the key becomes usable at once.
    openers().insert(key, std::move(open));
    if (frmRoute* w = loaded())
        w->SetButtons(w->mode() == Mode::Browse);
}

bool frmRoute::hasOpener(const QString& key)
{
    return openers().contains(key);
}

void frmRoute::openRegistered(const QString& key)
{
    // An unknown key gives an empty function, and nothing happens. The function is a copy, so the
    // opened window may register openers itself while it runs.
    if (auto open = openers().value(key))
        open();
}

frmRoute::frmRoute() : Form(QStringLiteral("frmRoute"), slot::frmRoute)
{
    setCaption(QStringLiteral("Routes"));
    policy.escCloses = false;
    policy.pageKeys = true;
    policy.addText = QStringLiteral("New Route");
    setupFrame(QStringLiteral("tbrRoute"));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    // Made before the controls, since drawing, counting and the key conditions' helpers take the
    // route number from it.
    m_context = new Context(this);
    buildControls();
    setGeometryTwips(2000, 1000, 12775, 11190);
    m_resizeTimer = new QTimer(this);
    // Each resize starts the 150 ms again, so dragging the window's edge leads to a single redraw
    // after the last step and not to one for each step.
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(150);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        guard(this, QStringLiteral("Form_Resize"), [&] { DrawRoute(); });
    });
}

frmRoute::~frmRoute() = default;

RouteContext* frmRoute::context() const
{
    return m_context;
}

void frmRoute::buildControls()
{
    static const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Route..."}, {"Edit", "Edit Route Data ..."}, {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes ..."}, {"Delete", "Delete Route ..."}, {"Print", "Print ... "},
        {"Close", "Close form ..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QString::fromLatin1(key))->setToolTip(QString::fromLatin1(tip));
    setKeyCondition(QStringLiteral("Print"), [this] { return hasOpener(QStringLiteral("Print")); });
    const struct {
        const char* key;
        const char* text;
        const char* tip;
    } extra[] = {
        {"WayPoint", "WayPoint", "Add/ delete waypoints to route ..."},
        {"SecChPoints", "SC", "Add/Delete secret check points ..."},
        {"DepArr", "DP/AP", "Departure / Arrival procedure points..."},
        {"Canvas", "Canv.", "Add/delete about canvas ... "},
        {"Photos", "Photo", "Add/delete info about photo ..."},
        {"Import", "Import", "Import route and SCs from file "},
        {"Export", "Export", "Export route to file"},
    };
    for (const auto& k : extra) {
        const QString key = QString::fromLatin1(k.key);
        QAction* a = addToolKey(key, QString::fromLatin1(k.text), true, false, [this, key] {
            // Without a route none of these keys has anything to work on.
            if (rowCount() == 0)
                return false;
            if (key == QLatin1String("WayPoint") || key == QLatin1String("Import"))
                return true;
            // The key opens the window that fits "Distance to SCs", so the opener asked for
            // depends on button 5. That button is null until the option pairs are built further
            // down, hence the test. extraKey makes the same choice.
            if (key == QLatin1String("SecChPoints"))
                return hasOpener(optRoute[5] && optRoute[5]->isChecked() ? QStringLiteral("SecChPointsAuto")
                                                                         : QStringLiteral("SecChPoints"));
            // Export also needs a drawn route. DrawRoute sets that flag, so it is off for a route
            // without points.
            if (key == QLatin1String("Export"))
                return m_routeDrawn && hasOpener(key);
            return hasOpener(key);
        });
        a->setToolTip(QString::fromLatin1(k.tip));
    }
    // Close stays the last key.
    QAction* close = toolKey(QStringLiteral("Close"));
    toolBar()->removeAction(close);
    toolBar()->addAction(close);

    mnuImport = new QMenu(this);
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    const struct {
        // The menu and key texts build the object names and the opener keys, and the tag is passed
        // on to mintMenuTag when the entry is chosen.
        const char* menu;
        const char* text;
        const char* key;
        int tag;
    } items[] = {
        {"Import", "Google Earth . kml-file", "Google", 2}, {"Import", "GPSU  .txt-file", "GPSU", 0},
        {"Import", "Orvane Database", "Orvane", 0},         {"Export", "Google Earth", "Google", 1},
        {"Export", "SkyDemon", "Sky", 1},
    };
    mnuExport = new QMenu(this);
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    for (const auto& it : items) {
        const QString button = QString::fromLatin1(it.menu), key = QString::fromLatin1(it.key);
        QMenu* menu = button == QLatin1String("Import") ? mnuImport : mnuExport;
        QAction* a = menu->addAction(QString::fromLatin1(it.text));
        // SetButtons finds the entries again by this name, for example mnuImportGPSU, so the keys
        // listed there must match the ones above.
        a->setObjectName(QStringLiteral("mnu") + button + key);
        const int tag = it.tag;
        connect(a, &QAction::triggered, this, [this, button, key, tag] { tbrRoute_ButtonMenuClick(button, key, tag); });
    }
    toolKey(QStringLiteral("Import"))->setMenu(mnuImport);
    toolKey(QStringLiteral("Export"))->setMenu(mnuExport);
    for (const char* key : {"Import", "Export"})
        if (auto* b = qobject_cast<QToolButton*>(toolBar()->widgetForAction(toolKey(QString::fromLatin1(key)))))
            b->setPopupMode(QToolButton::InstantPopup);

    // ---- Route number, name and map scale
    auto* left = new QWidget(content());
    auto* leftBox = new QVBoxLayout(left);
    auto* grid = new QGridLayout;
    const char* captions[] = {"Route Nr:", "Name:", "Map scale:"};
    // Box 0 is the number, 1 the name, 2 the map scale and 3 the fixed "1:" in front of the scale.
    // The fourth is never enabled, and loops over the entry fields therefore stop at 2.
    for (int i = 0; i < 4; ++i) {
        txtRoute[std::size_t(i)] = new QLineEdit(left);
        txtRoute[std::size_t(i)]->setObjectName(QStringLiteral("txtRoute%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        lblLabels[std::size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), left);
        lblLabels[std::size_t(i)]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        grid->addWidget(lblLabels[std::size_t(i)], i, 0);
    }
    limitToColumn(txtRoute[1], QStringLiteral("Route"), QStringLiteral("RouteName"));
    // The box is made wide enough for a name as long as the column allows, measured in letters n.
    widenForText(txtRoute[1], QString(textColumnSize(QStringLiteral("Route"), QStringLiteral("RouteName")), QLatin1Char('n')));
    txtRoute[3]->setText(QStringLiteral("1:"));
    txtRoute[3]->setEnabled(false);
    txtRoute[3]->setMaximumWidth(std::max(twipsToPx(255), textBoxWidth(txtRoute[3], txtRoute[3]->text())));
    widenForText(txtRoute[3], txtRoute[3]->text());
    grid->addWidget(txtRoute[0], 0, 1, 1, 2);
    grid->addWidget(txtRoute[1], 1, 1, 1, 2);
    grid->addWidget(txtRoute[3], 2, 1);
    grid->addWidget(txtRoute[2], 2, 2);
    leftBox->addLayout(grid);

    // ---- Option pairs
    const struct {
        // frame is the index in fraRoute, a and b are indices in optRoute, and designA says
        // whether a is the one checked at first. The first button is not "yes" everywhere: for the
        // maximum altitude 14 is "no" and 15 is "yes".
        int frame;
        const char* caption;
        int a, b;
        const char* textA;
        const char* textB;
        bool designA;
    } pairs[] = {
        {3, "Pentathlon Route", 6, 7, "yes", "no", false},
        {0, "Use start gate", 0, 1, "yes", "no", true},
        {5, "Use landing gate", 10, 11, "yes", "no", false},
        {4, "Check min altitude", 8, 9, "yes", "no", false},
        {7, "Check max altitude", 14, 15, "no", "yes", true},
        {1, "Leg distance and TT", 2, 3, "Measured on map", "Calculated from Lat/Lon measurements", true},
        {2, "Distance to SCs", 4, 5, "Measured on map", "Generated at random", true},
    };
    auto* pent = new QWidget(left);
    pent->setObjectName(QStringLiteral("picRoute2"));
    auto* pentBox = new QVBoxLayout(pent);
    pentBox->setContentsMargins(0, 0, 0, 0);
    auto* options = new QWidget(left);
    options->setObjectName(QStringLiteral("picRoute1"));
    auto* optionsBox = new QVBoxLayout(options);
    optionsBox->setContentsMargins(0, 0, 0, 0);
    for (const auto& p : pairs) {
        auto* frame = new QGroupBox(QString::fromLatin1(p.caption), p.frame == 3 ? pent : options);
        frame->setObjectName(QStringLiteral("fraRoute%1").arg(p.frame));
        fraRoute[std::size_t(p.frame)] = frame;
        auto* box = new QVBoxLayout(frame);
        // One group for each pair, so checking a button turns off its partner and no other.
        auto* group = new QButtonGroup(frame);
        for (int idx : {p.a, p.b}) {
            auto* r = new QRadioButton(QString::fromLatin1(idx == p.a ? p.textA : p.textB), frame);
            r->setObjectName(QStringLiteral("optRoute%1").arg(idx));
            group->addButton(r);
            box->addWidget(r);
            optRoute[std::size_t(idx)] = r;
            // clicked comes from the user and not from setChecked. Showing a stored route
            // therefore does not run optRoute_Click, and where its effect is wanted the code calls
            // it itself.
            connect(r, &QRadioButton::clicked, this, [this, idx] {
                guard(this, QStringLiteral("optRoute_Click"), [&] { optRoute_Click(idx); });
            });
        }
        optRoute[std::size_t(p.designA ? p.a : p.b)]->setChecked(true);
        // The minimum altitude has a second choice inside its frame, by leg or by waypoint. It has
        // its own group, as it is independent of the yes or no above it, and optRoute_Click
        // enables it for yes.
        if (p.frame == 4) {
            auto* sub = new QGroupBox(frame);
            sub->setObjectName(QStringLiteral("fraRoute6"));
            sub->setFlat(true);
            fraRoute[6] = sub;
            auto* subBox = new QHBoxLayout(sub);
            auto* subGroup = new QButtonGroup(sub);
            for (int idx : {12, 13}) {
                auto* r = new QRadioButton(idx == 12 ? QStringLiteral("Leg") : QStringLiteral("WP"), sub);
                r->setObjectName(QStringLiteral("optRoute%1").arg(idx));
                subGroup->addButton(r);
                subBox->addWidget(r);
                optRoute[std::size_t(idx)] = r;
            }
            optRoute[13]->setChecked(true);
            box->addWidget(sub);
        }
        (p.frame == 3 ? pentBox : optionsBox)->addWidget(frame);
    }

    // ---- Figures
    auto* figures = new QGridLayout;
    // Each line gives the index of the caption, the index of the figure and the text. The figures
    // written later are thus labels 7 to 11 and 14.
    const std::tuple<int, int, const char*> lines[] = {
        {3, 7, "Route distance:"}, {12, 11, "Timed WPs:"}, {4, 8, "Nos SCs:"},
        {5, 9, "Nos photos:"},     {6, 10, "Nos canvas:"}, {13, 14, "Nos canvas WPs:"},
    };
    int row = 0;
    for (const auto& [cap, val, text] : lines) {
        auto* c = new QLabel(QString::fromLatin1(text), options);
        c->setObjectName(QStringLiteral("lblLabels%1").arg(cap));
        auto* v = figure(options);
        v->setObjectName(QStringLiteral("lblLabels%1").arg(val));
        lblLabels[std::size_t(cap)] = c;
        lblLabels[std::size_t(val)] = v;
        figures->addWidget(c, row, 0);
        figures->addWidget(v, row++, 1);
    }
    lblLabels[7]->setText(QStringLiteral("0 NM"));
    optionsBox->addLayout(figures);
    optionsBox->addStretch(1);
    leftBox->addWidget(pent);
    leftBox->addWidget(options, 1);
    // The column is as wide as its captions need and scrolls where the
    // window is lower than its options.
    auto* leftScroll = new QScrollArea(content());
    leftScroll->setObjectName(QStringLiteral("scrRoute"));
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setWidgetResizable(true);
    leftScroll->setWidget(left);
    // The horizontal bar is switched off, so the column must not become narrower than its
    // contents. The width of the vertical bar is added on top, or the bar would take its room from
    // the options.
    left->setMinimumWidth(std::max(twipsToPx(2700), left->minimumSizeHint().width()));
    leftScroll->setFixedWidth(left->minimumWidth() + leftScroll->verticalScrollBar()->sizeHint().width());

    // ---- The sketch, kept square
    m_sketchArea = new QWidget(content());
    m_sketchArea->setObjectName(QStringLiteral("sketchArea"));
    // The picture has no layout on purpose: eventFilter places it as a square within the area
    // whenever the area changes its size.
    picRoute0 = new PictureBox(m_sketchArea);
    picRoute0->setObjectName(QStringLiteral("picRoute0"));
    picRoute0->BackColor = palette().color(QPalette::ToolTipBase);

    auto* row0 = new QHBoxLayout(content());
    row0->setContentsMargins(4, 4, 4, 4);
    row0->addWidget(leftScroll);
    row0->addWidget(m_sketchArea, 1);

    // ---- The sketch's popup
    mnuRoute = new QMenu(QStringLiteral("PopRoute"), this);
    mnuRoute->setObjectName(QStringLiteral("mnuRoute"));
    // These texts are placeholders until SetMenu writes captions with the runway numbers.
    const char* design[] = {"Show SG", "Show SG", "Show LG", "Show LG",
                            "Show Depature", "Show Depature", "Show Arrival", "Show Arrival"};
    for (int i = 0; i < 8; ++i) {
        QAction* a = mnuRoute->addAction(QString::fromLatin1(design[i]));
        a->setObjectName(QStringLiteral("mnuRouteSub%1").arg(i));
        a->setCheckable(true);
        mnuRouteSub[std::size_t(i)] = a;
        // Qt has turned the check over when the item triggers.
        connect(a, &QAction::triggered, this, [this, i] {
            guard(this, QStringLiteral("mnuRouteSub_Click"), [&] { PopMnuClick(i); });
        });
    }
}

void frmRoute::Form_Load()
{
    // Without the pentathlon its option pair is hidden, and the window is made lower to match.
    if (!gbolPent) {
        setGeometryTwips(2000, 1000, 12775, 10460);
        findChild<QWidget*>(QStringLiteral("picRoute2"))->hide();
    }
    // Set before the base class loads, so that shownRouteContext already leads to this window for
    // anything the load reaches.
    gfrmCalling = this;
    RecordWindow::Form_Load();
    if (rowCount() == 0)
        toolKey(QStringLiteral("Edit"))->setEnabled(false);
    else
        guard(this, QStringLiteral("SetMenu"), [&] { SetMenu(); });
}

void frmRoute::Form_Unload()
{
    // The windows that work on the shown route go with it. Looked up by name, a window that is not
    // open gives null and is passed over.
    if (frmWaypoint* w = frmWaypoint::loaded())
        w->unloadForm();
    for (const char* name : {"frmImpRoute", "frmImpRouteOrvane", "frmSecretCp", "frmSecretCpAuto", "frmCanvas",
                             "frmPhoto", "frmExpRoute", "frmDepArr"})
        if (MdiForm* f = FindForm(QString::fromLatin1(name)))
            f->unloadForm();
}

void frmRoute::showRoute(int16_t nr)
{
    // Reloaded first, so that a route stored a moment ago is found too. When no route has this
    // number, the controls are not filled again.
    Get_Data();
    if (rstRoute.Find(QStringLiteral("RouteNr"), int(nr), true))
        Fill_TextBox();
}

void frmRoute::Get_Data()
{
    // The order is relied on: beginAdd takes the last row as the one with the highest number.
    rstRoute.open(gcnnDatabase, QStringLiteral("SELECT * FROM Route ORDER BY RouteNr"));
}

void frmRoute::clearFields()
{
    for (int i = 0; i < 3; ++i)
        txtRoute[std::size_t(i)]->clear();
    // cancelEntry comes here when there are no routes. Fill_TextBox then skips the row and just
    // resets the figures, the sketch and the open target windows.
    Fill_TextBox();
}

void frmRoute::Fill_TextBox()
{
    guard(this, QStringLiteral("Fill_TextBox"), [&] {
        gbolTimeDistWarned = false;
        if (rowCount() > 0 && rstRoute.hasCurrent()) {
            // While this is set, a call of optRoute_Click for button 5 asks no question, since a
            // stored option is not a choice made now.
            m_settingRow = true;
            auto flag = [&](const char* column) { return rstRoute.value(QString::fromLatin1(column)).toInt() != 0; };
            txtRoute[0]->setText(rstRoute.text(QStringLiteral("RouteNr")));
            showStoredText(txtRoute[1], rstRoute.text(QStringLiteral("RouteName")));
            // Grouped for reading: 250000 shows as "250 000". RouteUpdate takes the spaces out
            // again before it checks the scale.
            txtRoute[2]->setText(vbFormat(rstRoute.value(QStringLiteral("MapScale")).toDouble(), QStringLiteral("##0 000")));
            gbolOptSG = flag("OptSG");
            gbolOptLG = flag("OptLG");
            // As the timing reads them, in the file's layout.
            gbolOptLegDist = legsFromMap(rstRoute.value(QStringLiteral("OptLegDist")));
            gbolOptSCsDist = scsFromMap(rstRoute.value(QStringLiteral("OptSCsDist")));
            gbolOptAlt = flag("OptAlt");
            // The two newer columns are read just from this version of the file on. The
            // short-circuit below keeps an older file from being asked for a column it does not
            // have, and both options then count as off.
            const bool newSchema = gstrDbVersion >= QLatin1String("2.7.5");
            fraRoute[6]->setVisible(newSchema);
            gbolOptWpOnly = newSchema && flag("OptWpOnly");
            gbolOptMaxAlt = newSchema && flag("OptMaxAlt");
            // Checking one button of a pair is enough, as the group turns the other off. Mind the
            // last two pairs: 13 is "WP", and 15 is the "yes" of the maximum altitude.
            optRoute[gbolOptSG ? 0 : 1]->setChecked(true);
            optRoute[gbolOptLegDist ? 2 : 3]->setChecked(true);
            optRoute[gbolOptSCsDist ? 4 : 5]->setChecked(true);
            optRoute[gbolOptAlt ? 8 : 9]->setChecked(true);
            optRoute[gbolOptLG ? 10 : 11]->setChecked(true);
            optRoute[gbolOptWpOnly ? 13 : 12]->setChecked(true);
            optRoute[gbolOptMaxAlt ? 15 : 14]->setChecked(true);
            // setChecked sends no clicked, so the choice between leg and waypoint is enabled or
            // disabled by this call.
            optRoute_Click(gbolOptAlt ? 8 : 9);
            // The pentathlon mark is asked for by route number and not read from the row. The
            // number comes from the box, so this stands after the box has been filled.
            optRoute[isPentathlonRoute(m_context->routeNr()) ? 6 : 7]->setChecked(true);
            m_settingRow = false;
        }
        // Reset before drawing: DrawRoute returns early for a route without points, and the
        // distance and counts of the route before would stay on show.
        lblLabels[7]->setText(QStringLiteral("0 NM"));
        for (int i = 8; i <= 11; ++i)
            lblLabels[std::size_t(i)]->setText(QStringLiteral("0"));
        m_routeDistance = 0;
        DrawRoute();
        // The checkpoint window that matches "Distance to SCs" takes over
        // from the other kind before the open windows reload.
        if (optRoute[5]->isChecked() && frmSecretCp::loaded()) {
            frmSecretCp::loaded()->unloadForm();
            frmSecretCpAuto::open();
        } else if (optRoute[4]->isChecked() && frmSecretCpAuto::loaded()) {
            frmSecretCpAuto::loaded()->unloadForm();
            frmSecretCp::open();
        }
        // Sent after the row, the options and the sketch are in place, because the listeners read
        // the route back through the context. LegTargetWindow answers with LegNos_Add.
        emit m_context->routeChanged();
        if (rowCount() > 0)
            gbolNoObs = !ObservationsExist(m_context->routeNr());
    });
    // Repeated outside the guard: an error while the row is being shown skips the reset above, and
    // the flag would then stay set and silence the question in optRoute_Click.
    m_settingRow = false;
}

void frmRoute::DrawRoute()
{
    // The sketch is drawn from what stands in the window, so a scale or option not yet stored
    // already counts. The layers to show come from mbolShow, which SetMenu and PopMnuClick keep.
    SketchInput in;
    in.routeNr = m_context->routeNr();
    in.mapScaleText = txtRoute[2]->text();
    in.legsFromMap = optRoute[2]->isChecked();
    in.show = mbolShow;
    in.useDap = gbolUseDap;
    in.depPoints = gbolDepPoints;
    in.arrPoints = gbolArrPoints;
    SketchResult r;
    // Wiped first. Without a route number nothing is painted, r keeps its initial values and the
    // picture stays blank.
    picRoute0->Cls();
    if (!txtRoute[0]->text().isEmpty())
        picRoute0->paint([&](TwipCanvas& c) { r = drawRouteSketch(c, in, m_frame); });
    // Kept beyond the drawing, as RouteUpdate stores this distance, rounded, with the route.
    m_routeDistance = r.routeDistance;
    // Only a route with points drawn can be exported.
    m_routeDrawn = r.hasPoints;
    // Called after m_routeDrawn has its new value, since the condition of the Export key reads it,
    // and before the early return, so that a route without points switches the key off.
    applyRules();
    if (!r.hasPoints)
        return;
    // When the checkpoints could not be drawn, their error is shown in place of a count made from
    // the same rows.
    if (r.checkpointsFailed)
        MsgBox(r.checkpointError);
    else
        Calc_SCNns();
    showDiagnostics(r.diagnostics);
    lblLabels[7]->setText(routeDistanceText(r.routeDistance));
}

void frmRoute::showFigures(const RouteFigures& f)
{
    lblLabels[8]->setText(QString::number(f.checkpoints));
    lblLabels[11]->setText(QString::number(f.timedGates));
    // Incomplete figures bring just the checkpoints and the timed gates. The photo and canvas
    // labels then keep what they show, so a failed count is not displayed as a number.
    if (!f.complete)
        return;
    lblLabels[9]->setText(QString::number(f.photos));
    lblLabels[10]->setText(QString::number(f.canvas));
    lblLabels[14]->setText(QString::number(f.canvasWps));
}

void frmRoute::Calc_SCNns()
{
    Diagnostics d;
    // The qualifier is needed: inside the class the plain name means this method and not the free
    // function that does the counting. Calc_Canvas and Calc_Photo below do the same.
    showFigures(orvane::Calc_SCNns(m_context->windowValues(), d));
    showDiagnostics(d);
}

void frmRoute::Calc_Canvas()
{
    RouteFigures f;
    Diagnostics d;
    orvane::Calc_Canvas(m_context->routeNr(), f, d);
    // Two labels belong to this count, the canvases themselves and the waypoints that carry one.
    lblLabels[10]->setText(QString::number(f.canvas));
    lblLabels[14]->setText(QString::number(f.canvasWps));
    showDiagnostics(d);
}

void frmRoute::Calc_Photo()
{
    lblLabels[9]->setText(QString::number(orvane::Calc_Photo(m_context->routeNr())));
}

void frmRoute::SetMenu()
{
    const int runway = gintRunway;
    QSettings settings;
    // Each key is read even where its layer cannot be shown: a value that is
    // no Boolean stops the preparation there.
    const bool sg = optRoute[0]->isChecked(), lg = optRoute[10]->isChecked();
    // Two entries for each kind, one for either runway direction. A layer is shown when the saved
    // choice says so and its option or global permits it; the saved choice itself is not changed
    // by a missing permission.
    const bool allowed[8] = {sg, sg, lg, lg, gbolDepPoints, gbolDepPoints, gbolArrPoints, gbolArrPoints};
    for (int i = 0; i < 8; ++i)
        mbolShow[std::size_t(i)] =
            boolSettingChecked(settings.value(QStringLiteral("Properties/") + QString::fromLatin1(kMenuKeys[i])), false)
            && allowed[i];
    // Hidden first and brought back below for what the route holds, so a gate or procedure deleted
    // since the last opening does not stay in the menu.
    for (int i = 1; i < 8; ++i)
        mnuRouteSub[std::size_t(i)]->setVisible(false);
    // The opposite direction is 18 higher: with runway 9 the captions read "Show SG9" and "Show
    // SG27".
    const QString rw = QString::number(runway), rw2 = QString::number(runway + 18);
    auto item = [&](int i, bool visible, bool enabled, const QString& caption) {
        QAction* a = mnuRouteSub[std::size_t(i)];
        a->setVisible(visible);
        a->setEnabled(enabled);
        a->setChecked(mbolShow[std::size_t(i)]);
        a->setText(caption);
    };
    Recordset gates(gcnnDatabase,
                    QStringLiteral("SELECT WpSortKey FROM Waypoint WHERE RouteNr = ? AND (WpSortKey <= 0 OR "
                                   "WpSortKey >= 10) ORDER BY WpSortKey"),
                    {int(m_context->routeNr())});
    for (gates.MoveFirst(); !gates.isEOF(); gates.MoveNext()) {
        // The sort keys tell the gates apart: -1 and 0 are the start gates, 10 and 11 the landing
        // gates. The entry for -1 is visible even when the start gate is not used, but greyed; the
        // other three appear just with their option on.
        switch (gates.value(0).toInt()) {
        case -1: item(0, true, gbolOptSG, QStringLiteral("Show SG") + rw); break;
        case 0: item(1, gbolOptSG, gbolOptSG, QStringLiteral("Show SG") + rw2); break;
        case 10: item(2, gbolOptLG, gbolOptLG, QStringLiteral("Show LG") + rw); break;
        case 11: item(3, gbolOptLG, gbolOptLG, QStringLiteral("Show LG") + rw2); break;
        default: break;
        }
    }
    Recordset dap(gcnnDatabase, QStringLiteral("SELECT SortKey FROM DepArr WHERE RouteNr = ? ORDER BY SortKey"),
                  {int(m_context->routeNr())});
    if (dap.RecordCount() > 0) {
        // The four entries start greyed. The loop below enables those for which a point is stored,
        // so a direction without points can be seen but not chosen.
        item(4, gbolDepPoints, false, QStringLiteral("Show DP/") + rw);
        item(5, gbolDepPoints, false, QStringLiteral("Show DP/") + rw2);
        item(6, gbolArrPoints, false, QStringLiteral("Show AP/") + rw);
        item(7, gbolArrPoints, false, QStringLiteral("Show AP/") + rw2);
        for (dap.MoveFirst(); !dap.isEOF(); dap.MoveNext()) {
            const int key = dap.value(0).toInt();
            // The sort key falls into one of four blocks of four: 21 to 24, 25 to 28, 31 to 34 and
            // 35 to 38. A key of 26 gives entry 5, for example; 29 lies in no block, gives -1 and
            // is passed over.
            const int i = key >= 21 && key <= 24 ? 4 : key >= 25 && key <= 28 ? 5 : key >= 31 && key <= 34 ? 6
                        : key >= 35 && key <= 38 ? 7 : -1;
            if (i >= 0) {
                mnuRouteSub[std::size_t(i)]->setEnabled(true);
                mnuRouteSub[std::size_t(i)]->setChecked(mbolShow[std::size_t(i)]);
            }
        }
    }
}

void frmRoute::showPopup(const QPoint& globalPos)
{
    // Prepared from the shown route every time it opens.
    if (!guard(this, QStringLiteral("SetMenu"), [&] { SetMenu(); }))
        return;
    // Reached just when SetMenu went through, so a menu prepared halfway does not open.
    mnuRoute->popup(globalPos);
}

void frmRoute::PopMnuClick(int index)
{
    if (index >= 0 && index < 8) {
        // The new state goes both into mbolShow for the drawing and into the settings. The
        // settings are needed because SetMenu reads them again at the next opening and would
        // otherwise bring the old state back.
        mbolShow[std::size_t(index)] = mnuRouteSub[std::size_t(index)]->isChecked();
        QSettings().setValue(QStringLiteral("Properties/") + QString::fromLatin1(kMenuKeys[index]),
                             boolSettingText(mbolShow[std::size_t(index)]));
    }
    DrawRoute();
}

void frmRoute::optRoute_Click(int index)
{
    switch (index) {
    case 5:
        // The question is for a choice made by the user. While a row is being shown, or when the
        // button is not checked after all, nothing is asked.
        if (m_settingRow || !optRoute[5]->isChecked())
            break;
        if (MsgBox(QStringLiteral("You have selected the option 'Generate Secret Check points at random.'\r\n"
                                  "Please check that the rules and regulations for this competition allow for "
                                  "random generation.\r\n"
                                  "This feature is normally only used for local competitions and for practice "
                                  "navigations.\r\nDo you want to continue?"),
                   vbYesNo | vbExclamation, QStringLiteral("Orvane")) != vbYes) {
            // Any answer but Yes goes back to distances measured on the map and locks the pair. It
            // stays locked until SetButtons enables the frames again.
            optRoute[4]->setChecked(true);
            optRoute[4]->setEnabled(false);
            fraRoute[2]->setEnabled(false);
        }
        break;
    case 8:
    case 9:
        // Leg or waypoint matters just while the minimum altitude is checked, and 8 is the "yes"
        // of that pair.
        optRoute[12]->setEnabled(index == 8);
        optRoute[13]->setEnabled(index == 8);
        break;
    default:
        break;
    }
}

void frmRoute::SetButtons(bool browse)
{
    RecordWindow::SetButtons(browse);
    // Frame 6 is left out, as it lies within frame 4 and its buttons follow optRoute_Click. Frames
    // and buttons can still be null here, because this may run before buildControls has made them.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        if (fraRoute[std::size_t(i)])
            fraRoute[std::size_t(i)]->setEnabled(!browse);
    for (QRadioButton* o : optRoute)
        if (o)
            o->setEnabled(!browse);
    if (!browse) {
        // A file older than this version has no column for the maximum altitude, so the pair is
        // locked while a stored route is edited.
        if (mode() == Mode::Editing && gstrDbVersion < QLatin1String("2.7.5")) {
            fraRoute[7]->setEnabled(false);
            optRoute[14]->setEnabled(false);
            optRoute[15]->setEnabled(false);
        }
        // The loop above has enabled all the buttons. This call puts leg and waypoint back to what
        // the minimum altitude option allows, so it has to come after the loop.
        optRoute_Click(optRoute[8]->isChecked() ? 8 : 9);
    }
    if (QAction* dap = toolKey(QStringLiteral("DepArr")))
        dap->setVisible(gbolUseDap);
    if (mnuImport) {
        const QString keys[] = {QStringLiteral("Google"), QStringLiteral("GPSU"), QStringLiteral("Orvane")};
        for (const QString& k : keys) {
            QAction* a = mnuImport->findChild<QAction*>(QStringLiteral("mnuImport") + k);
            if (!a)
                continue;
            // GPSU files are read by this window itself and need no opener. The other two entries
            // work once their opener is in the table.
            a->setEnabled(k == QLatin1String("GPSU") || hasOpener(QStringLiteral("Import") + k));
            if (k == QLatin1String("Orvane"))
                a->setVisible(!gbolSharedComp);
        }
        for (const QString& k : {QStringLiteral("Google"), QStringLiteral("Sky")})
            if (QAction* a = mnuExport->findChild<QAction*>(QStringLiteral("mnuExport") + k))
                a->setEnabled(hasOpener(QStringLiteral("Export") + k));
    }
}

void frmRoute::SetFields(bool editable)
{
    // Just number, name and scale are switched here. The "1:" stays disabled, and the option pairs
    // are handled by SetButtons.
    for (int i = 0; i < 3; ++i)
        txtRoute[std::size_t(i)]->setEnabled(editable);
}

bool frmRoute::beginAdd()
{
    // A sub takes its routes from the master; the master, where they come
    // from, adds its own as any competition does.
    if (gbolSharedComp && !gbolMaster) {
        // The number in the box is handed to the import window through this global. Returning
        // false below means that no entry starts in this window; the import window takes over.
        if (isNumeric(txtRoute[0]->text()))
            gintImpRouteNr = CInt(txtRoute[0]->text());
        openRegistered(QStringLiteral("ImportOrvane"));
        return false;
    }
    // An error ends the entry where it failed: its number and description
    // under the program's title, nothing logged.
    return guard(this, QStringLiteral("RouteAdd"), ErrorStyle::untitled(), [&] {
        // Taken before moveTo, which changes the current row; cancelEntry needs the row the user
        // came from.
        m_bookmark = currentRow();
        // The new number is one above the highest in use, and gaps are not filled: routes 1, 2 and
        // 5 lead to 6. The first route of all gets 1.
        int next = 1;
        if (rowCount() > 0) {
            moveTo(rowCount() - 1);
            next = rstRoute.value(QStringLiteral("RouteNr")).toInt() + 1;
        }
        txtRoute[0]->setText(QString::number(next));
        txtRoute[2]->setText(vbFormat(250000, QStringLiteral("##0 000")));
        optRoute[0]->setChecked(true);
        optRoute[2]->setChecked(true);
        optRoute[4]->setChecked(true);
        txtRoute[1]->clear();
        // The boxes are enabled before the focus is set, since a disabled box does not take it.
        SetFields(true);
        txtRoute[1]->setFocus();
        // Figures and sketch still belong to the route shown before; the new one has no points
        // yet.
        lblLabels[7]->setText(QStringLiteral("0 NM"));
        for (int i = 8; i <= 11; ++i)
            lblLabels[std::size_t(i)]->setText(QStringLiteral("0"));
        m_routeDistance = 0;
        picRoute0->Cls();
    });
}

bool frmRoute::beginEdit()
{
    if (rowCount() == 0)
        return false;
    // An error shows its description alone, nothing logged.
    return guard(this, QStringLiteral("RouteEdit"), ErrorStyle::descriptionOnly(), [&] {
        // Remembered so that cancelEntry can come back to this route and show its stored values
        // again.
        m_bookmark = currentRow();
        SetFields(true);
        txtRoute[1]->setFocus();
    });
}

void frmRoute::cancelEntry()
{
    if (rowCount() > 0) {
        // Needed after adding too, as beginAdd has moved to the last row. A bookmark of 0, of -1
        // or past the end leads to the first route.
        moveTo(m_bookmark > 0 && m_bookmark < rowCount() ? m_bookmark : 0);
        Fill_TextBox();
    } else {
        clearFields();
    }
}

bool frmRoute::RouteUpdate()
{
    QString scale = txtRoute[2]->text();
    // Takes out the spaces that the display format put in, so "250 000" is checked and stored as
    // 250000.
    scale.remove(QLatin1Char(' '));
    txtRoute[2]->setText(scale);
    if (const auto refusal = checkRouteEntry(txtRoute[0]->text(), scale)) {
        MsgBox(refusal->text, refusal->style);
        // The refusal names the box by its index in txtRoute, so the focus lands on the value that
        // was refused.
        txtRoute[std::size_t(refusal->box)]->setFocus();
        return false;
    }
    // Asked before anything is stored: a No leaves both the file and the entry as they are, and a
    // Yes sets the pair to "no", which the test after the storing then sees.
    if (optRoute[6]->isChecked() && !confirmNoPentathlonTest())
        return false;
    gbolOptSG = optRoute[0]->isChecked();
    gbolOptLegDist = optRoute[2]->isChecked();
    gbolOptSCsDist = optRoute[4]->isChecked();
    gbolOptAlt = optRoute[8]->isChecked();
    gbolOptLG = optRoute[10]->isChecked();
    gbolOptWpOnly = optRoute[13]->isChecked();
    gbolOptMaxAlt = optRoute[15]->isChecked();
    RouteEntry e;
    e.numberText = txtRoute[0]->text();
    e.name = txtRoute[1]->text();
    e.scaleText = scale;
    e.optSG = gbolOptSG;
    e.optLG = gbolOptLG;
    e.optLegDist = gbolOptLegDist;
    e.optSCsDist = gbolOptSCsDist;
    e.optAlt = gbolOptAlt;
    e.optWpOnly = gbolOptWpOnly;
    e.optMaxAlt = gbolOptMaxAlt;
    e.routeDist = roundedRouteDistance(m_routeDistance);
    try {
        // A new route is written directly through the recordset. An edited one may touch flown
        // tests and goes through storeEditedRoute, where false means that it was refused or
        // declined and the entry stays open.
        if (mode() == Mode::Adding) {
            rstRoute.AddNew();
            writeRouteRow(rstRoute, e);
        } else if (!storeEditedRoute(e)) {
            return false;
        }
    } catch (const Error& err) {
        // Drops the row that AddNew began, so the recordset can be used again for the next try.
        rstRoute.CancelUpdate();
        // The two likely causes, no number and no name, are named in plain words with the focus in
        // their box. Any other error shows its own description.
        if (!isNumeric(txtRoute[0]->text())) {
            txtRoute[0]->setFocus();
            MsgBox(QStringLiteral("Set Route Number!"));
        } else if (txtRoute[1]->text().isEmpty()) {
            txtRoute[1]->setFocus();
            MsgBox(QStringLiteral("Name the Route!!"));
        } else {
            MsgBox(err.description(), vbOKOnly, QStringLiteral("RouteUpdate"));
        }
        return false;
    }
    const int16_t nr = CInt(e.numberText);
    // Comes after the route has been stored and uses the number just entered, so the tests are
    // looked up under the route's new number.
    if (optRoute[6]->isChecked())
        storePentathlonChoice(nr);
    // Read again because a new or changed number alters the order of the rows. The route is then
    // found by its number and not by its old position.
    Get_Data();
    if (rstRoute.Find(QStringLiteral("RouteNr"), int(nr), true))
        Fill_TextBox();
    return true;
}

bool frmRoute::storeEditedRoute(const RouteEntry& e)
{
    if (!rstRoute.hasCurrent())
        throw noCurrentRecordError();
    // The number the file holds, which may differ from the one typed. The storing below addresses
    // the row by it, and the renumbering comes last.
    const int16_t routeNr = int16_t(rstRoute.value(QStringLiteral("RouteNr")).toInt());
    const int16_t newNr = CInt(e.numberText);
    // A number the file refuses (another route holds it) is said before
    // anything is asked or stored.
    if (newNr != routeNr) {
        // The renumbering is tried and taken back. If the file refuses the number, the error
        // leaves from here and RouteUpdate shows it, with nothing asked or changed so far.
        Transaction trial(gcnnDatabase);
        renumberRoute(routeNr, newNr);
        trial.rollback();
    }
    // The map scale and the options the tests are scored by change their
    // results: one change of the route, planned and asked as one (No by
    // default; No keeps the entry open and the file as it was).
    const std::optional<RouteScoring> stored = storedRouteScoring(routeNr);
    if (!stored)
        throw noCurrentRecordError();
    const RouteScoring entry = routeScoringOf(e);
    // True when the scale differs and the entry, given the stored scale, equals the stored
    // scoring. Going from 250000 to 200000 alone is a change of scale; with the start gate
    // switched as well it becomes a change of options.
    const bool scaleOnly = stored->mapScale != entry.mapScale
        && RouteScoring{stored->mapScale, entry.optSG, entry.optLG, entry.optLegDist, entry.optSCsDist} == *stored;
    const RouteChange change{scaleOnly ? RouteChangeKind::MapScale : RouteChangeKind::RouteOptions, routeNr,
                             routeScoringChangeWords(routeNr, *stored, entry), [routeNr, e] { storeRouteEntry(routeNr, e); },
                             {}};
    if (!routeChangeStored(change, scaleOnly ? QStringLiteral("Store the map scale?") : QStringLiteral("Store the route?"),
                           QStringLiteral("Update Route")))
        return false;
    // The navigation test window is told when something the scoring depends on has changed. A new
    // name alone leaves it in peace.
    if (!(entry == *stored))
        frmNavTest_Dll::routePointsMoved();
    // Done after the entry has been stored, since storeRouteEntry finds the row under the old
    // number.
    if (newNr != routeNr)
        renumberRoute(routeNr, newNr);
    return true;
}

bool frmRoute::confirmNoPentathlonTest()
{
    // A route number the write refuses is said by the write.
    const double nr = localeNumber(txtRoute[0]->text(), nullptr);
    // The range is tested before CInt, as the number must fit 16 bits: 40000 returns true here and
    // is left to the write to refuse. A route that some test already flies needs no question
    // either.
    if (nr < -32768 || nr > 32767 || !navTestsOfRoute(CInt(nr)).isEmpty())
        return true;
    const QString number = QString::number(CInt(nr));
    if (MsgBox(QStringLiteral("No navigation test flies route %1 yet, so it cannot be the pentathlon route now. The "
                              "mark can be set once a navigation test on route %1 has been entered (Data Entry Forms "
                              "> Navigation Tests): then choose \"yes\" here again and Update.\r\n"
                              "Save the route now with \"Pentathlon Route: no\"?")
                   .arg(number),
               vbYesNo | vbExclamation, QStringLiteral("Pentathlon Route")) != vbYes) {
        // The focus goes back to the "yes" so that the user can decide again; the caller gets
        // false and stores nothing.
        optRoute[6]->setFocus();
        return false; // still editing, nothing stored
    }
    // With "no" checked, RouteUpdate finds button 6 off after the storing and does not try to set
    // the mark.
    optRoute[7]->setChecked(true);
    return true;
}

bool frmRoute::storePentathlonChoice(int16_t routeNr)
{
    const QList<int> tests = navTestsOfRoute(routeNr);
    if (tests.isEmpty())
        return false; // asked before the route was stored (confirmNoPentathlonTest)
    int test = tests.first();
    // A single test is taken without asking. With several, say 2 and 5, the first is proposed, and
    // an answer that is no number or not in the list, such as 3 or a cancelled box, ends without
    // changing the mark.
    if (tests.size() > 1) {
        QStringList numbers;
        for (int t : tests)
            numbers << QString::number(t);
        const QString answer = InputBox(QStringLiteral("Route %1 is flown by the navigation tests %2.\r\n"
                                                       "Which of them is the pentathlon test?")
                                            .arg(routeNr)
                                            .arg(numbers.join(QStringLiteral(", "))),
                                        QStringLiteral("Pentathlon Route"), numbers.first());
        if (!isNumeric(answer) || !tests.contains(int(plainValue(answer))))
            return false;
        test = int(plainValue(answer));
    }
    storePentathlonTest(int16_t(test));
    return true;
}

void frmRoute::RouteDelete()
{
    if (rowCount() == 0 || !rstRoute.hasCurrent())
        return;
    const int16_t nr = int16_t(rstRoute.value(QStringLiteral("RouteNr")).toInt());
    // A route a navigation test flies keeps every row: said before any question.
    if (const auto refusal = routeDeletionRefusal(nr)) {
        MsgBox(*refusal, vbExclamation, QStringLiteral("Delete Route"));
        return;
    }
    // No is the default button, so Enter alone deletes nothing.
    if (MsgBox(QStringLiteral("Do you really want to delete route No ") + QString::number(nr) + QLatin1Char(' ')
                   + rstRoute.text(QStringLiteral("RouteName")) + QLatin1Char('?'),
               vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Delete Route")) != vbYes)
        return;
    if (!guard(this, QStringLiteral("RouteDelete"), [&] { deleteRouteRows(nr); }))
        return;
    // Read after the deletion but before the reload, which resets the position. The route that
    // moved up into the place is shown, or the last one: with 5 routes and the fifth deleted,
    // min(4, 3) gives row 3.
    const int row = currentRow();
    Get_Data();
    picRoute0->Cls();
    if (rowCount() > 0) {
        moveTo(std::min(row, rowCount() - 1));
        Fill_TextBox();
    } else {
        // With no route left Fill_TextBox does not touch the boxes, so they are cleared here. The
        // number goes first, because drawing and the target windows read it, and an empty one
        // means no route.
        txtRoute[0]->clear();
        txtRoute[1]->clear();
        SetButtons(true);
        Fill_TextBox();
        txtRoute[2]->clear();
    }
}

void frmRoute::printRecords()
{
    openRegistered(QStringLiteral("Print"));
}

void frmRoute::extraKey(const QString& key)
{
    // The waypoint window is opened directly and is not in the opener table. Import has no action
    // of its own here, as its work hangs on the entries of its menu.
    if (key == QLatin1String("WayPoint"))
        frmWaypoint::open();
    else if (key == QLatin1String("SecChPoints"))
        openRegistered(optRoute[4]->isChecked() ? QStringLiteral("SecChPoints") : QStringLiteral("SecChPointsAuto"));
    else if (key != QLatin1String("Import"))
        openRegistered(key);
}

void frmRoute::tbrRoute_ButtonMenuClick(const QString& button, const QString& item, int tag)
{
    guard(this, QStringLiteral("tbrRoute_ButtonMenuClick"), ErrorStyle::errorOn(QStringLiteral("Error on tbrRouteButtMen"), 0), [&] {
        // The waypoint and checkpoint windows are closed before an import or export starts, so
        // they do not stay open on rows that may be replaced.
        if (frmWaypoint* w = frmWaypoint::loaded())
            w->unloadForm();
        if (MdiForm* f = FindForm(QStringLiteral("frmSecretCp")))
            f->unloadForm();
        mintMenuTag = tag;
        if (button == QLatin1String("Import")) {
            if (item == QLatin1String("GPSU")) {
                ImportGPSU();
            } else if (item == QLatin1String("Orvane")) {
                // Tells the import window which route is shown. When the box holds no number, the
                // global keeps its earlier value.
                if (isNumeric(txtRoute[0]->text()))
                    gintImpRouteNr = CInt(txtRoute[0]->text());
                openRegistered(QStringLiteral("ImportOrvane"));
            } else if (item == QLatin1String("Google")) {
                openRegistered(QStringLiteral("ImportGoogle"));
            }
        } else if (button == QLatin1String("Export")) {
            // Button and entry together form the opener key: "Export" and "Sky" give "ExportSky".
            openRegistered(QStringLiteral("Export") + item);
        }
    });
}

void frmRoute::ImportGPSU()
{
    const ErrorStyle style = ErrorStyle::errorOn(QStringLiteral("Error on Importing GPSU Route"), 0);
    guard(this, QStringLiteral("ImportGPSU"), style, [&] {
        if (txtRoute[0]->text().isEmpty()) {
            MsgBox(QStringLiteral("A route number and name must be entered befor a route is selected."), vbExclamation,
                   QStringLiteral("Error on Checking Records"));
            return;
        }
        const int16_t nr = m_context->routeNr();
        QSettings settings;
        const QString dir = settings.value(QStringLiteral("FilePath/RouteIn"), gstrUserFolder).toString();
        const QString path = GetOpenFileName(QStringLiteral("Select Route File"), dir,
                                             QStringLiteral("Precitionsnavigering (*.txt *.TXT);;All Files (*)"));
        if (path.isEmpty())
            return;
        // Saved before the file is read, so the folder is proposed again even when this file is
        // refused.
        settings.setValue(QStringLiteral("FilePath/RouteIn"), FolderOfPath(path));
        const GpsuContent content = readGpsuFile(path);
        // Both checks, the file's own form and the place of its checkpoints on their legs, come
        // before the database is touched. A refused file leaves the route as it was.
        if (content.refusal) {
            showDiagnostic(*content.refusal);
            return;
        }
        if (const auto off = checkpointsOffTheirLegs(content.rows, m_context->mapScale(), path)) {
            MsgBox(*off, vbExclamation, QStringLiteral("Error on Importing GPSU Route"));
            return;
        }
        // The count is needed twice: for the question about the stored waypoints, and as the flag
        // that tells importGpsuRows whether rows are there already.
        const int stored = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = ?"),
                                               {int(nr)}).toInt();
        if (stored > 0
            && MsgBox(QStringLiteral("The database contains ") + QString::number(stored)
                          + QStringLiteral(" waypoint for this route. \r\nDo you want to deleat these records?"),
                      vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Warning")) != vbYes)
            return;
        // The route replaced is one change planned for the tests flown on
        // it: asked from the plan (No by default), stored with it.
        const RouteWindowValues values = m_context->windowValues();
        Diagnostics reloaded, measured;
        bool done = false;
        const RouteChange change{
            RouteChangeKind::RouteReplaced, nr,
            QStringLiteral("Importing \"%1\" over route %2").arg(QFileInfo(path).fileName()).arg(nr),
            [&] {
                // The step can run again when the change is planned anew, so the messages of an
                // earlier run are dropped and just those of the last remain.
                reloaded.clear();
                measured.clear();
                importGpsuRows(nr, content.rows, stored > 0);
                bool fromMap = false;
                int16_t caller = 0;
                // The questions of the reload are answered with yes by this callback, and its
                // messages are collected, so no box opens in the middle of the change.
                RouteReload(fromMap, caller, values, [](const QString&, const QString&) { return true; }, &reloaded);
                done = PrelimDistances(values, &measured);
            },
            {}};
        if (!changeRoute(
                change, QStringLiteral("Import the route?"),
                [](const QString& q) {
                    return MsgBox(q, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Warning")) == vbYes;
                },
                [](const QString& refusal) { MsgBox(refusal, vbOKOnly | vbExclamation, QStringLiteral("Warning")); }))
            return;
        picRoute0->Cls();
        // The messages gathered during the change are shown now that it is stored, those of the
        // reload before the redraw and those of the measuring after it.
        showDiagnostics(reloaded);
        DrawRoute();
        showDiagnostics(measured);
        frmNavTest_Dll::routePointsMoved();
        // The checkpoint and waypoint windows open just when the preliminary distances were worked
        // out.
        if (done) {
            openRegistered(QStringLiteral("SecChPoints"));
            frmWaypoint::open();
        }
    });
}

bool frmRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picRoute0 && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton)
            showPopup(m->globalPosition().toPoint());
    } else if (watched == m_sketchArea && event->type() == QEvent::Resize) {
        const QSize s = m_sketchArea->size();
        // The shorter side decides: an area of 600 by 450 gives a square of 450. The lower limit
        // of 1 keeps the picture from getting no size at all. The redraw waits for the timer, as
        // in resizeEvent.
        const int side = std::max(1, std::min(s.width(), s.height()));
        picRoute0->setGeometry(0, 0, side, side);
        m_resizeTimer->start();
    } else if (event->type() == QEvent::FocusIn) {
        // The selection is made from the event loop, because the mouse press that brings the focus
        // would set the caret afterwards and clear it.
        for (QLineEdit* t : txtRoute)
            if (watched == t)
                QTimer::singleShot(0, t, [t] { t->selectAll(); });
    } else if (watched == txtRoute[2] && event->type() == QEvent::FocusOut) {
        // The scale is brought into its proper form as soon as the box is left, not just at the
        // update.
        txtRoute[2]->setText(mapScaleAfterEdit(txtRoute[2]->text()));
    }
    // The events handled above are passed on as well, so the base class still sees them.
    return RecordWindow::eventFilter(watched, event);
}

void frmRoute::resizeEvent(QResizeEvent* event)
{
    RecordWindow::resizeEvent(event);
    // Starting the timer again puts the redraw off until the resizing pauses.
    m_resizeTimer->start();
}

} // namespace orvane
