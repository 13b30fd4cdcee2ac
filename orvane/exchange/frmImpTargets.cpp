/*
 * Replaces a route's photos or canvases by those of a KML file, one class serving both kinds
 * through m_kind and m_word. Import runs in a fixed order: consent, clearing the target window,
 * storing through the route's change plan, reloading the window, then the count. The question
 * about flown tests can come up both in Targets_Delete and in Targets_Imp; m_asked carries the
 * accepted text from one to the other so that the same question is not put twice.
 */
#include "exchange/frmImpTargets.h"
#include "routes/RouteChangePlan.h"
#include "routes/RouteRecords.h"

#include "database/Globals.h"
#include "routes/RouteContext.h"
#include "routes/frmCanvas.h"
#include "routes/frmPhoto.h"
#include "ui/ErrorGuard.h"
#include "ui/LegSelector.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

TargetImportWindow::TargetImportWindow(const QString& name, PointKind kind)
    : PointImportWindow(name, kind == PointKind::Photo ? QStringLiteral("tbrImpPhoto") : QStringLiteral("tbrImpCanvas")),
      m_kind(kind), m_word(kind == PointKind::Photo ? QStringLiteral("Photo") : QStringLiteral("Canvas"))
{
    const bool photo = kind == PointKind::Photo;
    setCaption(photo ? QStringLiteral("Import Photo from Google Earth file")
                     : QStringLiteral("Import Canvas from Google Earth"));
    // m_word completes the object names as well as the texts: for photos the keys become
    // cmdImpPhoto0 and cmdImpPhoto1, for any other kind cmdImpCanvas0 and cmdImpCanvas1.
    const QString control = QStringLiteral("cmdImp") + m_word;
    for (int i = 0; i < 2; ++i) {
        cmdImp[std::size_t(i)] = new QPushButton(this);
        cmdImp[std::size_t(i)]->setObjectName(control + QString::number(i));
    }
    cmdImp[0]->setText(QStringLiteral("Select File"));
    cmdImp[1]->setText(QStringLiteral("Import ") + m_word);
    lblImp = pathLabel(QStringLiteral("lblImp") + m_word);
    body()->addWidget(cmdImp[0], 0, Qt::AlignLeft);
    body()->addWidget(lblImp);
    body()->addStretch(1);
    body()->addWidget(cmdImp[1], 0, Qt::AlignLeft);
    connect(cmdImp[0], &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImp") + m_word + QStringLiteral("_Click"), [&] { Select_File(); });
    });
    connect(cmdImp[1], &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImp") + m_word + QStringLiteral("_Click"), [&] { Import(); });
    });
    setFixedSizeTwips(4050, 3045);
}

void TargetImportWindow::Form_Load()
{
    PointImportWindow::Form_Load();
    // Stays disabled until Test_File finds a target of this window's kind in a chosen file.
    cmdImp[1]->setEnabled(false);
}

void TargetImportWindow::Select_File()
{
    if (!chooseFile(m_kind == PointKind::Photo ? QStringLiteral("Select Photos") : QStringLiteral("Select Canvass")))
        return;
    guard(this, QStringLiteral("Test_File"), [&] { Test_File(); });
    showWrappedPath(lblImp, file());
}

void TargetImportWindow::Test_File()
{
    // Tests just whether the file names targets of this kind. Whether they lie on a leg is settled
    // by readTargetRows during the import, so a file that passes here can still have targets
    // refused.
    if (fileNamesAny(fileText(), m_kind))
        cmdImp[1]->setEnabled(true);
    if (cmdImp[1]->isEnabled())
        return;
    if (m_kind == PointKind::Photo)
        MsgBox(QStringLiteral("There is no photos in the file"), vbExclamation, QStringLiteral("No Photos"));
    else
        MsgBox(QStringLiteral("There is no Canvas in the file"), vbExclamation, QStringLiteral("No Canvas"));
}

// Settles consent and deletes nothing itself; the rows are replaced when the change is stored. An
// empty route passes at once, a route with flown tests gets the plan's question if the plan has
// one, and otherwise the plain OK/Cancel box decides. The result starts false, so leaving early
// without consent stops the import.
bool TargetImportWindow::Targets_Delete()
{
    bool goOn = false;
    guard(this, m_word + QStringLiteral("_Delete"), [&] {
        if (countRows(routeNr(), m_kind) == 0) {
            goOn = true;
            return;
        }
        // Targets a flown test holds answers to: the plan of the import says
        // what goes and what moves, No by default.
        m_asked.clear();
        if (!flownTestsOfRoute(routeNr()).empty()) {
            // These two satisfy importChange while the plan is made; Targets_Imp uses its own pair
            // for the result that is reported.
            int count = 0;
            QString refused;
            const RouteChangePlan plan = planRouteChange(importChange(count, refused));
            if (plan.asks()) {
                const QString question = routeChangeQuestion(plan, QStringLiteral("Import the ") + m_word.toLower() + QLatin1Char('?'));
                if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Import ") + m_word) != vbYes)
                    return;
                // Kept word for word, because Targets_Imp compares the whole text with the
                // question it is given.
                m_asked = question;
            }
        }
        // Yes to the plan's question, which names what the import deletes,
        // is the answer: no second box.
        if (!m_asked.isEmpty()) {
            goOn = true;
            return;
        }
        goOn = MsgBox(QStringLiteral("All ") + m_word + QStringLiteral(" on route ") + routeName()
                          + QStringLiteral(" in the databas will be deleted"),
                      vbOKCancel | vbExclamation, QStringLiteral("Delete ") + m_word)
               == vbOK;
    });
    return goOn;
}

void TargetImportWindow::clearTargetWindow()
{
    // May be null, so the figure is emptied only when there is a calling route window; the target
    // window is handled separately and need not be open either.
    RouteContext* r = callingRouteContext();
    if (m_kind == PointKind::Canvas) {
        if (frmCanvas* w = frmCanvas::loaded()) {
            w->legs->clearChoice();
            w->imcCanvas->setCurrentIndex(-1);
        }
        if (r)
            r->setCanvasFigure(QString());
    } else {
        if (frmPhoto* w = frmPhoto::loaded()) {
            w->legs->clearChoice();
        }
        if (r)
            r->setPhotoFigure(QString());
    }
}

void TargetImportWindow::refreshTargetWindow()
{
    if (m_kind == PointKind::Canvas) {
        if (frmCanvas* w = frmCanvas::loaded())
            guard(w, QStringLiteral("Get_Data"), [&] { w->Get_Data(); });
    } else if (frmPhoto* w = frmPhoto::loaded()) {
        // The guard gets the target window, not this one, since the call being run belongs to that
        // window.
        guard(w, QStringLiteral("Get_Data"), [&] { w->Get_Data(); });
    }
}

int TargetImportWindow::Targets_Imp()
{
    int count = 0;
    QString refused;
    guard(this, m_word + QStringLiteral("_Imp"), [&] {
        const QString title = QStringLiteral("Import ") + m_word;
        const QString question = QStringLiteral("Import the ") + m_word.toLower() + QLatin1Char('?');
        if (!changeRoute(importChange(count, refused), question, [&](const QString& q) {
                // A question equal to the accepted one counts as Yes without a box. If the plan
                // has changed since, its text differs and the user is asked again, with No as the
                // default.
                return q == m_asked || MsgBox(q, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes;
            }))
            count = 0;
    });
    // Targets that found no leg are listed here, before Import shows its count.
    if (!refused.isEmpty())
        MsgBox(refusedMessage(m_kind, refused), vbCritical, QStringLiteral("Import ") + m_word);
    return count;
}

// Builds the change without running it. The callback writes through count and refused, so both
// must outlive the returned object; the route number is copied and stays the one current at this
// call.
RouteChange TargetImportWindow::importChange(int& count, QString& refused)
{
    const int16_t nr = routeNr();
    return RouteChange{RouteChangeKind::TargetAdded, nr, QStringLiteral("Replacing the ") + m_word.toLower(),
                       [this, nr, &count, &refused] {
                           // Legs and map scale are fetched when the callback runs, so targets are
                           // placed on the route as it stands then.
                           const PlacedTargets rows = readTargetRows(fileText(), m_kind, routeLegRows(nr), routeMapScale(nr));
                           // The version is compared as text, character by character, which orders
                           // versions with one-digit parts: "2.7.4" gives false, "2.7.5" and
                           // "2.8.0" give true.
                           count = storeTargets(nr, m_kind, rows.rows, gstrDbVersion >= QLatin1String("2.7.5"));
                           refused = rows.refused;
                       },
                       {}};
}

void TargetImportWindow::Import()
{
    if (!Targets_Delete())
        return;
    // The window is reloaded and its choices emptied before the rows are replaced, so it does not
    // keep a leg or figure chosen from the old targets. The second reload after the store brings
    // in the new ones.
    refreshTargetWindow();
    clearTargetWindow();
    const int count = Targets_Imp();
    refreshTargetWindow();
    MsgBox(QString::number(count) + QLatin1Char(' ') + m_word + QStringLiteral(" are imported to route ") + routeName(),
           vbInformation, QStringLiteral("Import ") + m_word);
}

} // namespace orvane
