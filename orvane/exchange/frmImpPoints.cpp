/*
 * Gives the small KML import windows their common frame, toolbar, file choice and path labels, and
 * finds the route they work on. The constructor builds the empty body that a derived window fills,
 * Form_Load then fixes the route number and name, and chooseFile must have succeeded before
 * fileText has a path to read.
 */
#include "exchange/frmImpPoints.h"

#include "common/Error.h"
#include "common/Paths.h"
#include "common/TextDirection.h"
#include "database/Globals.h"
#include "exchange/KmlText.h"
#include "routes/RouteContext.h"
#include "routes/frmRoute.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QLabel>
#include <QMdiArea>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

RouteContext* callingRouteContext()
{
    // The calling window's own context goes first; the loaded route window is only the fallback,
    // and with neither the result is nullptr.
    if (RouteContext* r = routeContextOf(gfrmCalling))
        return r;
    frmRoute* w = frmRoute::loaded();
    return w ? w->context() : nullptr;
}

PointImportWindow::PointImportWindow(const QString& name, const QString& toolbarName) : MdiForm(name, NoSlot)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    toolbar = closingToolBar(this, toolbarName, true, QStringLiteral("Close Form..."), [this] { unloadForm(); });
    box->addWidget(toolbar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(8, 4, 8, 8);
    box->addLayout(m_body, 1);
}

void PointImportWindow::Form_Load()
{
    // Half the area less a fixed offset, held at 0: a width of 9000 twips gives 2000, while 4000
    // would give -500 and becomes 0.
    if (QMdiArea* area = mdiArea())
        moveTwips(std::max(0, int(pxToTwips(area->width())) / 2 - 2500),
                  std::max(0, int(pxToTwips(area->height())) / 2 - 3000));
    guard(this, QStringLiteral("Form_Load"), [&] {
        RouteContext* r = callingRouteContext();
        if (!r)
            throw Error(91, QStringLiteral("Object variable or With block variable not set"));
        // A route window that shows no stored route has no number to read.
        if (r->routeNr() == 0)
            throw Error(err::TypeMismatch);
        m_routeNr = r->routeNr();
        m_routeName = r->routeName();
    });
}

bool PointImportWindow::chooseFile(const QString& title)
{
    QSettings settings;
    const QString dir = settings.value(QStringLiteral("FilePath/RouteIn"), gstrUserFolder).toString();
    const QString chosen = GetOpenFileName(title, dir, QStringLiteral("Google Earth files (*.KML *.kml)"),
                                           QStringLiteral("Select"));
    // Returning before m_file is assigned is what keeps the earlier choice after a cancel.
    if (chosen.isEmpty())
        return false;
    m_file = chosen;
    settings.setValue(QStringLiteral("FilePath/RouteIn"), FolderOfPath(m_file));
    return true;
}

QString PointImportWindow::fileText() const { return kml::readFile(m_file); }

QLabel* PointImportWindow::pathLabel(const QString& name)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: #d4d0c8; color: blue"));
    l->setMinimumHeight(twipsToPx(495));
    return l;
}

QString wrappedPath(const QString& path)
{
    // The result holds extra invisible characters, one per slash, so it is for display and must
    // not be used to open the file.
    QString shown = shownPath(path);
    return shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

void showWrappedPath(QLabel* label, const QString& path) { label->setText(wrappedPath(path)); }

} // namespace orvane
