/*
 * Lets the user choose a KML file, tick the kinds of points it offers and store them over the
 * shown route. Select_File clears the state of the earlier file, and Test_File keeps the new
 * file's text, enables the boxes for what it found and sets m_tested. Import works from that kept
 * text: it parses the ticked kinds, asks its questions, stores through changeRoute and then acts
 * on the status of the run. The route is looked up afresh at each step rather than remembered, so
 * each step checks again that there is one.
 */
#include "exchange/frmImpRoute.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/RouteChangePlan.h"

#include "common/ImportFile.h"
#include "common/Paths.h"
#include "database/Globals.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "exchange/frmImpPoints.h"
#include "navigation/NavDiagnostic.h"
#include "routes/RouteContext.h"
#include "routes/frmDepArr.h"
#include "routes/frmRoute.h"
#include "routes/frmWaypoint.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <algorithm>

#include <QCheckBox>
#include <QFileInfo>
#include <QToolBar>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Shown by Form_Load and hidden by Test_File while the chosen file is not accepted.
const QString NoteText = QStringLiteral(
    "Note, when importing new records to Orvane, selected records, will be replaced!\n\n"
    "Preliminary distances for selected records will be pre calculated. They should be confirmed "
    "by measuring in the competition map and if necessary corrected.");

// The boxes in the frame's order: index, caption.
const std::pair<int, const char*> Boxes[] = {
    {5, "Turning points (TP)"}, {0, "Secret checkpoints (SC)"}, {3, "Departure points (DP)"},
    {4, "Arrival points (AP)"}, {1, "Canvas targets (C)"},      {2, "Photo targets (P)"}};

} // namespace

frmImpRoute::frmImpRoute() : Form(QStringLiteral("frmImpRoute"))
{
    setCaption(QStringLiteral("Import Google Earth route from .kml-file"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(closingToolBar(this, QStringLiteral("tbrImpRoute"), true, QStringLiteral("Close Form..."),
                                  [this] { unloadForm(); }));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    box->addLayout(body, 1);

    for (int i = 0; i < 2; ++i) {
        cmdImpRoute[std::size_t(i)] = new QPushButton(this);
        cmdImpRoute[std::size_t(i)]->setObjectName(QStringLiteral("cmdImpRoute%1").arg(i));
        lblImpRoute[std::size_t(i)] = new QLabel(this);
        lblImpRoute[std::size_t(i)]->setObjectName(QStringLiteral("lblImpRoute%1").arg(i));
        lblImpRoute[std::size_t(i)]->setWordWrap(true);
    }
    cmdImpRoute[0]->setText(QStringLiteral("Select File"));
    cmdImpRoute[1]->setText(QStringLiteral("Import selected items"));
    lblImpRoute[0]->setAutoFillBackground(true);
    lblImpRoute[0]->setStyleSheet(QStringLiteral("background: #d4d0c8"));
    lblImpRoute[0]->setMinimumHeight(twipsToPx(600));
    lblImpRoute[1]->setStyleSheet(QStringLiteral("color: red; font-size: 10pt"));
    body->addWidget(cmdImpRoute[0]);
    body->addWidget(lblImpRoute[0]);

    fraImpRoute = new QGroupBox(QStringLiteral("Add to route"), this);
    fraImpRoute->setObjectName(QStringLiteral("fraImpRoute"));
    auto* kinds = new QVBoxLayout(fraImpRoute);
    // The table sets only the order on screen. The index is the box's place in chkImpRoute and the
    // number the rest of the class uses, so "Turning points" stands first but stays box 5.
    for (const auto& [index, caption] : Boxes) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), fraImpRoute);
        c->setObjectName(QStringLiteral("chkImpRoute%1").arg(index));
        chkImpRoute[std::size_t(index)] = c;
        kinds->addWidget(c);
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const int i = index;
        // The clicked signal comes from the user's clicks and not from setChecked, so code that
        // ticks or clears boxes must bring the import key up to date itself.
        connect(c, &QCheckBox::clicked, this, [this, i] {
            guard(this, QStringLiteral("chkImpRoute_Click"), [&] { chkImpRoute_Click(i); });
        });
    }
    body->addWidget(fraImpRoute);
    body->addWidget(lblImpRoute[1]);
    body->addStretch(1);
    body->addWidget(cmdImpRoute[1]);
    connect(cmdImpRoute[0], &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImpRoute_Click"), [&] { Select_File(); });
    });
    connect(cmdImpRoute[1], &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImpRoute_Click"), [&] { Import(); });
    });
    // The size of the form, or what the fonts of this machine need.
    const QSize need = layoutMinimumSize(this, 5610, 6705).expandedTo(sizeHint());
    // The fixed size never falls below 5610 by 6705 twips. The height gets 400 twips on top of
    // what the layout needs: 7000 needed gives 7400.
    setFixedSizeTwips(std::max(5610, int(pxToTwips(need.width()))), std::max(6705, int(pxToTwips(need.height())) + 400));
}

// Asked anew at each call, so the window follows the route window and gets nullptr once no route
// context can be found.
RouteContext* frmImpRoute::route() const { return callingRouteContext(); }

void frmImpRoute::Form_Load()
{
    if (QMdiArea* area = mdiArea())
        moveTwips(std::max(0, int(pxToTwips(area->width())) / 2 - 2500),
                  std::max(0, int(pxToTwips(area->height())) / 2 - 3000));
    // Box 5, the route points, is left out here and in Select_File, so the tick set below for a
    // route without waypoints survives the choice of a file.
    for (int i = 0; i < 5; ++i)
        chkImpRoute[std::size_t(i)]->setEnabled(false);
    // Without gbolUseDap the departure and arrival boxes are hidden; Import checks the same flag
    // again.
    chkImpRoute[3]->setVisible(gbolUseDap);
    chkImpRoute[4]->setVisible(gbolUseDap);
    // A route with no Waypoint rows has its route points ticked in advance. The number is tested
    // first, so no query runs for a window that shows no stored route.
    if (RouteContext* r = route(); r && r->routeNr() != 0
        && gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = ?"), {int(r->routeNr())})
                   .toInt()
               == 0)
        chkImpRoute[5]->setChecked(true);
    lblImpRoute[1]->setText(NoteText);
    updateImportKey();
}

void frmImpRoute::updateImportKey()
{
    bool ticked = false;
    // A tick counts only on an enabled box. Qt also reports a box as disabled while its group box
    // is, so a disabled frame counts as nothing ticked.
    for (QCheckBox* c : chkImpRoute)
        ticked = ticked || (c->isChecked() && c->isEnabled());
    RouteContext* r = route();
    cmdImpRoute[1]->setEnabled(m_tested && ticked && r && r->routeNr() != 0);
}

void frmImpRoute::chkImpRoute_Click(int index)
{
    // Ticking enables the import key; unticking disables nothing.
    if (chkImpRoute[std::size_t(index)]->isChecked())
        updateImportKey();
}

void frmImpRoute::Select_File()
{
    // Everything from the earlier file goes before the dialog opens, so its text and ticks cannot
    // be imported under the new file's name.
    fraImpRoute->setEnabled(false);
    for (int i = 0; i < 5; ++i) {
        chkImpRoute[std::size_t(i)]->setChecked(false);
        chkImpRoute[std::size_t(i)]->setEnabled(false);
    }
    m_tested = false;
    m_text.clear();
    cmdImpRoute[1]->setEnabled(false);
    QSettings settings;
    const QString dir = settings.value(QStringLiteral("FilePath/RouteIn"), gstrUserFolder).toString();
    mstrImpFile = GetOpenFileName(QStringLiteral("Select Route File"), dir,
                                  QStringLiteral("Dazazavididadazuvave (*.KML *.kml);;All Files (*.*)"));
    // A cancelled dialog leaves no file chosen: the path is already empty and m_tested is false,
    // so the import key stays off until another file passes the test.
    if (mstrImpFile.isEmpty())
        return;
    // The folder is remembered before the test, so the next dialog opens there even if this file
    // is refused. The point import windows read and write the same setting.
    settings.setValue(QStringLiteral("FilePath/RouteIn"), FolderOfPath(mstrImpFile));
    guard(this, QStringLiteral("Test_File"), [&] { Test_File(mstrImpFile); });
}

void frmImpRoute::Test_File(const QString& path)
{
    QString text;
    try {
        text = kml::readFile(path);
    } catch (const ImportFileRefused& refused) {
        // A file whose bytes cannot be read as one text: the reason in words,
        // as every refusal of this window names it.
        MsgBox(QStringLiteral("The file %1 was not imported:\n%2").arg(QFileInfo(path).fileName(), refused.description()),
               vbOKOnly | vbExclamation, caption());
        // m_tested is still false here, so the refused file cannot be imported. Other errors pass
        // on to the guard in Select_File.
        return;
    }
    const kml::FileTest test = kml::testFile(text);
    // The frame was disabled by Select_File and is opened only for a file with route points.
    // Without them the boxes enabled below still count as disabled, whatever other kinds the file
    // holds.
    if (test.routePoints > 0)
        fraImpRoute->setEnabled(true);
    // Each file chosen offers its route points again, an import before it
    // in this window or not.
    chkImpRoute[5]->setEnabled(test.routePoints > 0);
    chkImpRoute[0]->setEnabled(test.checkpoints);
    chkImpRoute[1]->setEnabled(test.canvas);
    chkImpRoute[2]->setEnabled(test.photo);
    chkImpRoute[3]->setEnabled(test.departures);
    chkImpRoute[4]->setEnabled(test.arrivals);
    const QString shown = wrappedPath(path);
    if (!test.accepted()) {
        lblImpRoute[0]->setStyleSheet(QStringLiteral("background: #d4d0c8; color: red"));
        lblImpRoute[0]->setText(QStringLiteral("No valid route found in: \n") + shown);
        lblImpRoute[1]->setVisible(false);
        return;
    }
    lblImpRoute[0]->setStyleSheet(QStringLiteral("background: #d4d0c8; color: blue"));
    lblImpRoute[0]->setText(shown);
    lblImpRoute[1]->setVisible(true);
    // Import parses this copy, so a change made to the file on disk after this point is not seen
    // until the file is chosen again. Both members are set only for an accepted file, and before
    // updateImportKey, which reads m_tested.
    m_text = text;
    m_tested = true;
    updateImportKey();
}

void frmImpRoute::resetBoxes()
{
    // All six boxes are cleared here, route points included. m_tested stays set, but with no box
    // enabled the key cannot come back until a file is chosen again.
    for (QCheckBox* c : chkImpRoute) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    cmdImpRoute[1]->setEnabled(false);
}

void frmImpRoute::Import()
{
    RouteContext* r = route();
    // The same conditions as for the key, checked again because the route window may have changed
    // or closed since the key was enabled.
    if (!m_tested || !r || r->routeNr() == 0)
        return;
    KmlImportKinds kinds;
    const auto ticked = [this](int i) { return chkImpRoute[std::size_t(i)]->isChecked() && chkImpRoute[std::size_t(i)]->isEnabled(); };
    kinds.routePoints = ticked(5);
    kinds.checkpoints = ticked(0);
    kinds.canvas = ticked(1);
    kinds.photo = ticked(2);
    kinds.departures = ticked(3) && gbolUseDap;
    kinds.arrivals = ticked(4) && gbolUseDap;
    const QString routeName = r->routeName();
    // The file is read whole first: the questions are about what it holds,
    // and a file that cannot be imported is named before any.
    const KmlImportRows rows = readKmlImport(m_text, kinds);
    if (rows.refusal) {
        MsgBox(QStringLiteral("The file %1 was not imported:\n%2").arg(QFileInfo(mstrImpFile).fileName(), *rows.refusal),
               vbOKOnly | vbExclamation, caption());
        return;
    }
    if (!rows.duplicateName.isEmpty()) {
        // Yes deletes the whole route held now. Either answer ends the import, and nothing from
        // the file has been stored.
        if (MsgBox(duplicateCheckpointQuestion(rows.duplicateName, routeName), vbYesNo | vbExclamation,
                   QStringLiteral("Import route ") + routeName)
            == vbYes)
            r->RouteDelete();
        return;
    }
    const frmWaypoint* points = frmWaypoint::loaded();
    // Without a loaded waypoint window the selected waypoint is passed as an empty string.
    const KmlImportRoute values = r->windowValues(points ? points->selectedWaypoint() : QString());
    if (!procedureTurnAccepted(rows, kinds, values, [](const QString& text, const QString& title) {
            return MsgBox(text, vbYesNo | vbExclamation, title) == vbYes;
        })) {
        r->DrawRoute();
        return;
    }
    // The route replaced is one change planned for the tests flown on it:
    // the question says what each test loses and keeps, No by default, and
    // the store carries out that plan with the file's rows.
    KmlImportRun run;
    const QString words =
        QStringLiteral("Importing \"%1\" over route %2").arg(QFileInfo(mstrImpFile).fileName()).arg(r->routeNr());
    // The lambda stores the rows and leaves its result in run. It captures by reference, so rows,
    // kinds, values and run must outlive the call to changeRoute.
    const RouteChange change{RouteChangeKind::RouteReplaced, r->routeNr(), words,
                             [&] { run = storeKmlImport(rows, kinds, values); }, {}};
    bool stored = false;
    try {
        stored = changeRoute(
            change, QStringLiteral("Import the route?"),
            [&](const QString& q) { return MsgBox(q, vbYesNo | vbExclamation | vbDefaultButton2, caption()) == vbYes; },
            [&](const QString& refusal) { MsgBox(refusal, vbOKOnly | vbExclamation, caption()); });
    } catch (const KmlImportFailed& f) {
        // When storeKmlImport throws, the assignment in the lambda never takes place; the
        // exception brings the run along so that the switch below can report it.
        run = f.run;
    }
    // Nothing was stored and run names no problem of its own, as when the user answers No. Any
    // other status goes on to the switch even though stored is false, because it still has to be
    // reported.
    if (!stored && run.status == KmlImportRun::Status::Imported)
        return;
    // Every case but Imported returns, so the code after the switch runs for a completed import
    // only.
    switch (run.status) {
    case KmlImportRun::Status::Refused:
        MsgBox(QStringLiteral("The file %1 was not imported:\n%2").arg(QFileInfo(mstrImpFile).fileName(), run.refusal),
               vbOKOnly | vbExclamation, caption());
        return;
    case KmlImportRun::Status::Failed:
        showDiagnostic(*run.failure);
        r->DrawRoute();
        return;
    case KmlImportRun::Status::Stopped:
        r->DrawRoute();
        return;
    case KmlImportRun::Status::DuplicateCheckpoint:
        // The route is redrawn before the question, so the user decides with the current drawing
        // in view.
        r->DrawRoute();
        if (MsgBox(duplicateCheckpointQuestion(run.duplicateName, routeName), vbYesNo | vbExclamation,
                   QStringLiteral("Import route ") + routeName)
            == vbYes)
            r->RouteDelete();
        return;
    case KmlImportRun::Status::Imported:
        break;
    }
    // The open windows of the route drop what they held and read the new rows.
    emit r->routeChanged();
    // Reported only when the route points themselves were replaced; an import of targets alone
    // skips it.
    if (kinds.routePoints)
        frmNavTest_Dll::routePointsMoved();
    if (run.routeInfo) {
        showDiagnostic(*run.routeInfo);
        frmRoute::openRegistered(QStringLiteral("SecChPoints"));
        frmWaypoint::open();
    }
    r->DrawRoute();
    // The figures change only for kinds that were imported; the others keep what they show.
    if (kinds.canvas)
        r->setCanvasFigure(QString::number(run.canvasCount));
    if (kinds.photo)
        r->setPhotoFigure(QString::number(run.photoCount));
    const struct {
        bool ticked;
        const char* text;
        const char* title;
    } tc[] = {{kinds.departures, "TC is not set on Departure points. Open Departure points to set TC", "Departure points"},
              {kinds.arrivals, "TC is not set on Arrival points. Open Arrival points to set TC", "Arrival points"}};
    // Each message must be closed before the departure/arrival window is opened. With both kinds
    // ticked the user gets two messages, and open() is called after each.
    for (const auto& t : tc) {
        if (!t.ticked)
            continue;
        MsgBox(QString::fromLatin1(t.text), vbOKOnly | vbExclamation, QString::fromLatin1(t.title));
        frmDepArr::open();
    }
    // Clearing the boxes makes the user choose a file again before another import. The list of
    // what was not imported comes last, after the window is back in its resting state.
    resetBoxes();
    if (const auto box = notImportedDiagnostic(run.notImported))
        showDiagnostic(*box);
}

} // namespace orvane
