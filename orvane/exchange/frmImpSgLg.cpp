/*
 * Fills a route's start and landing gates from a KML file or from another route that has gates.
 * Loading the window takes the other route's gates into m_source and decides whether the copy key
 * is usable; the import key waits until a chosen file has been tested. Both keys then go through
 * run(), which asks about existing gates, stores through the route's change plan, refreshes the
 * turning-point window and reports the count. A count of -1 means the user declined the plan's
 * question.
 */
#include "exchange/frmImpSgLg.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmLegTargets.h"

#include "database/Globals.h"
#include "routes/frmWaypoint.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

frmImpSgLg::frmImpSgLg() : Form(QStringLiteral("frmImpSgLg"), QStringLiteral("tbrImpSgLg"))
{
    setCaption(QStringLiteral("Import Start/Landing gate"));
    const char* captions[] = {"Select File", "Import Start/Landing gate", "Copy from route"};
    for (int i = 0; i < 3; ++i) {
        cmdImpSgLg[std::size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdImpSgLg[std::size_t(i)]->setObjectName(QStringLiteral("cmdImpSgLg%1").arg(i));
    }
    lblImpSgLg = pathLabel(QStringLiteral("lblImpSgLg"));
    auto* top = new QHBoxLayout;
    top->addWidget(cmdImpSgLg[0]);
    // This key takes the spare width of the row because Check_Route appends the source route's
    // name to its caption.
    top->addWidget(cmdImpSgLg[2], 1);
    body()->addLayout(top);
    body()->addWidget(lblImpSgLg);
    body()->addStretch(1);
    body()->addWidget(cmdImpSgLg[1], 0, Qt::AlignLeft);
    connect(cmdImpSgLg[0], &QPushButton::clicked, this,
            [this] { guard(this, QStringLiteral("cmdImpSgLg_Click"), [&] { Select_File(); }); });
    connect(cmdImpSgLg[1], &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdImpSgLg[2], &QPushButton::clicked, this, [this] { run(true); });
    setFixedSizeTwips(4050, 3045);
}

void frmImpSgLg::Form_Load()
{
    PointImportWindow::Form_Load();
    cmdImpSgLg[1]->setEnabled(false);
    // Starts false, so the copy key stays disabled unless Check_Route runs to its end and finds a
    // source.
    bool source = false;
    guard(this, QStringLiteral("Check_Route"), [&] { source = Check_Route(); });
    cmdImpSgLg[2]->setEnabled(source);
}

bool frmImpSgLg::Check_Route()
{
    const std::vector<GateRow> list = gateList();
    const std::optional<GateRow> source = gateSource(list, routeNr());
    if (!source)
        return false;
    // Takes every gate of the source route, not just the row gateSource returned. Rows are
    // appended without clearing m_source, so this relies on being called once per window.
    for (const GateRow& g : list)
        if (g.routeNr == source->routeNr)
            m_source.push_back(g);
    cmdImpSgLg[2]->setText(QStringLiteral("Copy from route ") + source->routeName);
    return true;
}

void frmImpSgLg::Select_File()
{
    if (chooseFile(QStringLiteral("Select ImpSgLgs")))
        showWrappedPath(lblImpSgLg, file());
    // The test depends on the path held, not on chooseFile's answer, so a path still held after a
    // dialog that chose nothing is tested again.
    if (file().isEmpty())
        return;
    guard(this, QStringLiteral("Test_File"), [&] { Test_File(); });
}

void frmImpSgLg::Test_File()
{
    if (fileNamesAny(fileText(), PointKind::Gate))
        cmdImpSgLg[1]->setEnabled(true);
    if (!cmdImpSgLg[1]->isEnabled())
        MsgBox(QStringLiteral("There is no Start/Landing gates in the file"), vbExclamation,
               QStringLiteral("No Start/Landing"));
}

bool frmImpSgLg::SgLg_Delete()
{
    bool goOn = false;
    guard(this, QStringLiteral("SgLg_Delete"), [&] {
        // Deletes nothing itself: it gets the user's consent. With no gates on the route the left
        // side is true and the box is skipped.
        goOn = countRows(routeNr(), PointKind::Gate) == 0
               || MsgBox(QStringLiteral("All existing Start/Landing gate on route ") + routeName()
                             + QStringLiteral(" have to be deleted"),
                         vbOKCancel | vbExclamation, QStringLiteral("Delete gates"))
                      == vbOK;
    });
    return goOn;
}

int frmImpSgLg::storeGatesOfRoute(const QString& words, const std::function<int(int16_t)>& store)
{
    // Gates time the tracks of the tests flown on the route: the plan's
    // question first, No by default (-1: nothing stored).
    int count = 0;
    const int16_t nr = routeNr();
    // The callback refers to locals of this call, so the change must not be kept after the return.
    // It assigns count rather than adding to it: two gates stored give 2, while 0 still means the
    // change was accepted.
    const RouteChange change{RouteChangeKind::PointMoved, nr, words, [&count, &store, nr] { count = store(nr); }, {}};
    return routeChangeStored(change, QStringLiteral("Store the gates?"), QStringLiteral("Copy Satart/Landing gates"))
        ? count
        : -1;
}

int frmImpSgLg::SgLg_Imp()
{
    int count = 0;
    guard(this, QStringLiteral("SgLg_Imp"), [&] {
        count = storeGatesOfRoute(QStringLiteral("Importing the gates"), [this](int16_t nr) {
            // The rows are read inside the callback, so the file is parsed with the value
            // gintRunway has when the store runs.
            return storeGates(nr, readGateRows(fileText(), gintRunway));
        });
    });
    return count;
}

int frmImpSgLg::SgLg_Copy()
{
    int count = 0;
    guard(this, QStringLiteral("SgLg_Copy"), [&] {
        count = storeGatesOfRoute(QStringLiteral("Copying the gates"),
                                  [this](int16_t nr) { return storeGates(nr, m_source, false); });
    });
    return count;
}

void frmImpSgLg::run(bool copy)
{
    guard(this, QStringLiteral("cmdImpSgLg_Click"), [&] {
        if (!SgLg_Delete())
            return;
        const int count = copy ? SgLg_Copy() : SgLg_Imp();
        // Declined at the plan's question: leave without a refresh or a report. Zero is not
        // negative and is still reported.
        if (count < 0)
            return;
        if (frmWaypoint* w = frmWaypoint::loaded())
            w->refresh();
        MsgBox(QString::number(count) + (copy ? QStringLiteral(" Gates are copied to route ")
                                              : QStringLiteral(" Gates are imported to route "))
                   + routeName(),
               vbInformation, QStringLiteral("Copy Satart/Landing gates"));
    });
}

} // namespace orvane
