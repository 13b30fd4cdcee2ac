#include "exchange/frmImpRouteOrvane.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/RouteChangePlan.h"

#include "database/Connect.h"
#include "database/Globals.h"
#include "exchange/frmImpPoints.h"
#include "routes/RouteContext.h"
#include "routes/frmRoute.h"
#include "ui/WindowGlobals.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

const char* const kBoxes[6] = {"Secret checkpoints", "Canvas targets", "Photo targets", "Departure points",
                               "Arrival points", "Turning points"};
// The boxes in the frame's order.
const int kBoxOrder[6] = {5, 0, 1, 2, 3, 4};

} // namespace

frmImpRouteOrvane::frmImpRouteOrvane() : Form(QStringLiteral("frmImpRouteOrvane"))
{
    setCaption(QStringLiteral("Import Route from Orvane Database"));
    auto* body = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        cmdImpRouteOrvane[std::size_t(i)] = new QPushButton(this);
        cmdImpRouteOrvane[std::size_t(i)]->setObjectName(QStringLiteral("cmdImpRouteOrvane%1").arg(i));
        lblImpRouteOrvane[std::size_t(i)] = new QLabel(this);
        lblImpRouteOrvane[std::size_t(i)]->setObjectName(QStringLiteral("lblImpRouteOrvane%1").arg(i));
        lblImpRouteOrvane[std::size_t(i)]->setWordWrap(true);
    }
    cmdImpRouteOrvane[0]->setText(QStringLiteral("Select File"));
    cmdImpRouteOrvane[1]->setText(QStringLiteral("Import selected items"));
    lblImpRouteOrvane[0]->setAutoFillBackground(true);
    lblImpRouteOrvane[0]->setStyleSheet(QStringLiteral("background: #d4d0c8; color: blue"));
    lblImpRouteOrvane[0]->setMinimumHeight(twipsToPx(600));
    lblImpRouteOrvane[1]->setStyleSheet(QStringLiteral("color: red; font-size: 10pt"));
    cboImpRouteOrvane = new QComboBox(this);
    cboImpRouteOrvane->setObjectName(QStringLiteral("cboImpRouteOrvane"));
    fraImpRouteOrvane = new QGroupBox(QStringLiteral("Add to route"), this);
    fraImpRouteOrvane->setObjectName(QStringLiteral("fraImpRouteOrvane"));
    auto* kinds = new QVBoxLayout(fraImpRouteOrvane);
    for (const int i : kBoxOrder) {
        auto* c = new QCheckBox(QString::fromLatin1(kBoxes[i]), fraImpRouteOrvane);
        c->setObjectName(QStringLiteral("chkImpRouteOrvane%1").arg(i));
        chkImpRouteOrvane[std::size_t(i)] = c;
        kinds->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this, i] {
            guard(this, QStringLiteral("chkImpRouteOrvane_Click"), [&] { chkImpRouteOrvane_Click(i); });
        });
    }
    body->addWidget(cmdImpRouteOrvane[0], 0, Qt::AlignLeft);
    body->addWidget(lblImpRouteOrvane[0]);
    auto* routeLabel = new QLabel(QStringLiteral("Select Route:"), this);
    routeLabel->setObjectName(QStringLiteral("lblSelecRoute"));
    body->addWidget(routeLabel);
    body->addWidget(cboImpRouteOrvane);
    body->addWidget(fraImpRouteOrvane);
    body->addWidget(lblImpRouteOrvane[1]);
    body->addStretch(1);
    cmdRetry = new QPushButton(QStringLiteral("Retry"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdRetry->hide();
    auto* keys = new QHBoxLayout;
    keys->addWidget(cmdImpRouteOrvane[1]);
    keys->addWidget(cmdRetry);
    keys->addStretch(1);
    body->addLayout(keys);
    connect(cmdImpRouteOrvane[0], &QPushButton::clicked, this,
            [this] { guard(this, QStringLiteral("cmdImpRouteOrvane_Click"), [&] { Select_File(); }); });
    connect(cmdImpRouteOrvane[1], &QPushButton::clicked, this,
            [this] { guard(this, QStringLiteral("cmdImpRouteOrvane_Click"), [&] { Import(); }); });
    connect(cmdRetry, &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdRetry_Click"), [&] {
            Connect_MasterDB();
            Fill_Form();
        });
    });
    connect(cboImpRouteOrvane, qOverload<int>(&QComboBox::activated), this,
            [this] { guard(this, QStringLiteral("cboImpRouteOrvane_Click"), [&] { cboImpRouteOrvane_Click(); }); });
    // The size of the form, or what its six boxes and this machine's fonts need.
    const QSize need = layoutMinimumSize(this, 5550, 6345).expandedTo(sizeHint());
    setFixedSizeTwips(std::max(5550, int(pxToTwips(need.width()))), std::max(6345 + 600, int(pxToTwips(need.height()))));
}

void frmImpRouteOrvane::placeBesideRouteWindow()
{
    frmRoute* route = frmRoute::loaded();
    if (route && route->isVisible()) {
        PlaceBeside(this, route, 60);
    } else {
        CenterChild(this, -1, -1);
    }
}

void frmImpRouteOrvane::Form_Load()
{
    placeBesideRouteWindow();
    cboImpRouteOrvane->clear();
    cboImpRouteOrvane->addItem(QStringLiteral("Select"));
    cboImpRouteOrvane->setEnabled(false);
    for (QCheckBox* c : chkImpRouteOrvane)
        c->setEnabled(false);
    cmdImpRouteOrvane[1]->setEnabled(false);
    if (gbolSharedComp) {
        setCaption(QStringLiteral("Import Route from Master"));
        showWrappedPath(lblImpRouteOrvane[0], gstrMasterFile);
        Connect_MasterDB();
        Fill_Form();
    } else {
        setCaption(QStringLiteral("Import Route from Orvane Database"));
        m_readFault.clear();
    }
    showReadState();
}

void frmImpRouteOrvane::showReadState()
{
    if (m_readFault.isEmpty()) {
        lblImpRouteOrvane[1]->setText(QStringLiteral("Note, when importing new records to Orvane, all existing records, ")
                                      + QStringLiteral("if any for selected route, will be replaced!"));
        cmdRetry->hide();
        return;
    }
    // The master of a shared competition moved away: Retry cannot help.
    const UnreadFileNote again = unreadFileNote(gstrMasterFile, gbolSharedComp, cmdImpRouteOrvane[0]->text());
    lblImpRouteOrvane[1]->setText(m_readFault + again.text);
    cmdRetry->setVisible(again.retryHelps);
}

void frmImpRouteOrvane::Select_File()
{
    fraImpRouteOrvane->setEnabled(false);
    for (QCheckBox* c : chkImpRouteOrvane) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    const QString dir = QSettings().value(QStringLiteral("FilePath/DbFile"), gstrUserFolder).toString();
    const QString chosen =
        GetOpenFileName(QStringLiteral("Select Orvane database"), dir, CompetitionFileFilter);
    if (!chosen.isEmpty())
        gstrMasterFile = chosen;
    showWrappedPath(lblImpRouteOrvane[0], gstrMasterFile);
    Connect_MasterDB();
    Fill_Form();
}

void frmImpRouteOrvane::Connect_MasterDB()
{
    m_source = readSource();
}

std::optional<RouteSource> frmImpRouteOrvane::readSource()
{
    std::optional<RouteSource> source;
    m_readFault.clear();
    // The file and the reason in the box, under the window's caption.
    guard(this, QStringLiteral("Connect_MasterDB"), ErrorStyle::fileFault(caption()), [&] {
        try {
            Database other;
            openOtherCompetition(other, gstrMasterFile);
            readingOtherCompetition(gstrMasterFile, [&] { source = readRouteSource(other); });
        } catch (const Error& e) {
            m_readFault = e.description();
            throw;
        } catch (const std::exception& e) {
            m_readFault = QString::fromLocal8Bit(e.what());
            throw;
        }
    });
    showReadState();
    return source;
}

void frmImpRouteOrvane::Fill_Form()
{
    cboImpRouteOrvane->clear();
    cboImpRouteOrvane->addItem(QStringLiteral("Select"));
    if (!m_source) {
        // Not connected: "Select" only, nothing to tick or import.
        cboImpRouteOrvane->setEnabled(false);
        cmdImpRouteOrvane[1]->setEnabled(false);
        return;
    }
    cboImpRouteOrvane->addItems(m_source->routeNames);
    cboImpRouteOrvane->setEnabled(true);
    cboImpRouteOrvane->setCurrentIndex(m_source->routeNames.size() == 1 ? 1 : 0);
    cboImpRouteOrvane_Click();
    chkImpRouteOrvane[0]->setEnabled(m_source->hasCheckpoints);
    chkImpRouteOrvane[1]->setEnabled(m_source->hasCanvas);
    chkImpRouteOrvane[2]->setEnabled(m_source->hasPhoto);
    chkImpRouteOrvane[3]->setEnabled(m_source->hasDepartures);
    chkImpRouteOrvane[4]->setEnabled(m_source->hasArrivals);
    chkImpRouteOrvane[5]->setEnabled(m_source->hasPoints);
    fraImpRouteOrvane->setEnabled(true);
    updateImportKey();
}

bool frmImpRouteOrvane::routeChosen() const { return cboImpRouteOrvane->currentIndex() > 0; }

void frmImpRouteOrvane::updateImportKey()
{
    bool ticked = false;
    for (QCheckBox* c : chkImpRouteOrvane)
        ticked = ticked || (c->isEnabled() && c->isChecked());
    cmdImpRouteOrvane[1]->setEnabled(m_source && routeChosen() && ticked);
}

// The import takes the ticked kinds alone: a route of turning points only
// is taken with its "Turning points" box, and nothing ticked imports
// nothing (the route keeps every row it holds).
void frmImpRouteOrvane::cboImpRouteOrvane_Click()
{
    updateImportKey();
}

void frmImpRouteOrvane::chkImpRouteOrvane_Click(int)
{
    updateImportKey();
}

void frmImpRouteOrvane::Import()
{
    if (!m_source || !routeChosen())
        return;
    const bool shared = gbolSharedComp;
    // The file is read again first: what another operator changed in it since
    // the window listed its routes is what gets imported. The route chosen
    // is found again by its number. A file that cannot be read now (locked,
    // moved) has its box; the window stays as it was, so Import can be
    // pressed again.
    const int chosenNr = m_source->routeNrs.at(std::size_t(cboImpRouteOrvane->currentIndex() - 1));
    std::optional<RouteSource> fresh = readSource();
    if (!fresh)
        return;
    // A kind the file gained since its box was shown grey could not be
    // ticked, while the import replaces the route's rows of every kind: the
    // boxes are shown anew and the user chooses again.
    const bool had[6] = {m_source->hasCheckpoints, m_source->hasCanvas, m_source->hasPhoto, m_source->hasDepartures,
                         m_source->hasArrivals, m_source->hasPoints};
    const bool has[6] = {fresh->hasCheckpoints, fresh->hasCanvas, fresh->hasPhoto, fresh->hasDepartures,
                         fresh->hasArrivals, fresh->hasPoints};
    QStringList gained;
    for (int i = 0; i < 6; ++i)
        if (has[i] && !had[i] && !chkImpRouteOrvane[std::size_t(i)]->isEnabled())
            gained << chkImpRouteOrvane[std::size_t(i)]->text();
    m_source = std::move(fresh);
    if (!gained.isEmpty()) {
        const int shown = cboImpRouteOrvane->currentIndex();
        Fill_Form();
        const auto again = std::find(m_source->routeNrs.begin(), m_source->routeNrs.end(), chosenNr);
        if (again != m_source->routeNrs.end())
            cboImpRouteOrvane->setCurrentIndex(int(again - m_source->routeNrs.begin()) + 1);
        else if (shown < cboImpRouteOrvane->count())
            cboImpRouteOrvane->setCurrentIndex(shown);
        cboImpRouteOrvane_Click();
        MsgBox(QStringLiteral("The file %1 now holds %2, which it did not hold when this window listed it; nothing "
                              "was imported. Tick what to take and press Import again.")
                   .arg(gstrMasterFile, gained.join(QStringLiteral(", ")).toLower()),
               vbOKOnly | vbExclamation, caption());
        return;
    }
    const auto at = std::find(m_source->routeNrs.begin(), m_source->routeNrs.end(), chosenNr);
    if (at == m_source->routeNrs.end()) {
        const QString gone = cboImpRouteOrvane->currentText();
        Fill_Form();
        MsgBox(QStringLiteral("The route \"%1\" is no longer in the file %2; nothing was imported.").arg(gone, gstrMasterFile),
               vbOKOnly | vbExclamation, caption());
        return;
    }
    const int listIndex = int(at - m_source->routeNrs.begin()) + 1;
    const QString name = m_source->routeNames.value(listIndex - 1);
    if (cboImpRouteOrvane->itemText(listIndex) != name || cboImpRouteOrvane->count() != int(m_source->routeNrs.size()) + 1) {
        Fill_Form();
        cboImpRouteOrvane->setCurrentIndex(listIndex);
    }
    // The kinds as ticked now, on boxes the file as read now offers.
    RouteImportKinds kinds;
    const auto ticked = [this](int i) {
        return chkImpRouteOrvane[std::size_t(i)]->isEnabled() && chkImpRouteOrvane[std::size_t(i)]->isChecked();
    };
    kinds.checkpoints = ticked(0);
    kinds.canvas = ticked(1);
    kinds.photo = ticked(2);
    kinds.departures = ticked(3);
    kinds.arrivals = ticked(4);
    kinds.points = ticked(5);
    if (!kinds.points && !kinds.checkpoints && !kinds.canvas && !kinds.photo && !kinds.departures && !kinds.arrivals) {
        updateImportKey();
        return;
    }
    const bool existed =
        shared && gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE RouteNr = ?"), {chosenNr}).toInt() > 0;
    // The route replaced may be one a test has flown: one change planned
    // for its tests, asked from the plan (No by default; a route taken again
    // just as it is held touches nothing and asks nothing) and stored with it.
    const int16_t replaced = shared ? int16_t(chosenNr) : gintImpRouteNr;
    int written = 0;
    const RouteChange change{RouteChangeKind::RouteReplaced, replaced,
                             QStringLiteral("Importing \"%1\" over route %2").arg(name).arg(replaced),
                             [&] { written = importRoute(*m_source, listIndex, kinds, shared, gintImpRouteNr); }, {}};
    bool stored = false;
    if (!guard(this, QStringLiteral("Imp_Route"), [&] {
            stored = changeRoute(
                change, QStringLiteral("Import the route?"),
                [&](const QString& q) { return MsgBox(q, vbYesNo | vbExclamation | vbDefaultButton2, caption()) == vbYes; },
                [&](const QString& refusal) { MsgBox(refusal, vbOKOnly | vbExclamation, caption()); });
        }))
        return;
    if (!stored)
        return;
    // An open route window shows the route now written; one opened here
    // reads its routes afresh and shows what its load shows. This window
    // opens beside this window, which the user works in and which stays in
    // front and whole.
    frmRoute* route = frmRoute::loaded();
    const bool wasOpen = route && route->isVisible();
    if (!wasOpen) {
        OpenBeside(frmRoute::open(), this, 60);
    }
    if (route)
        route->showRoute(int16_t(written));
    frmNavTest_Dll::routePointsMoved();
    const QString said =
        !shared ? QStringLiteral("Route %1 was replaced by route \"%2\" of the file %3.").arg(QString::number(written), name, gstrMasterFile)
        : existed ? QStringLiteral("Route %1 was replaced by the master's route %1 \"%2\".").arg(QString::number(written), name)
                  : QStringLiteral("The master's route %1 \"%2\" was copied into this competition.").arg(QString::number(written), name);
    MsgBox(said, vbOKOnly | vbInformation, caption());
}

} // namespace orvane
