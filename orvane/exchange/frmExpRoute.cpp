/*
 * Builds the route export window and takes the chosen route to a KML or SkyDemon file. Get_Data
 * fills the list and the parallel m_routeNrs, a pick sets mintRouteNr and the name, and the save
 * key runs FileNew, which asks for a path and hands over to writeFile. mintRouteNr is the state
 * they share: at 0 no route is chosen and FileNew returns at once. The edit text supplies the name
 * only; changing it does not by itself choose another route.
 */
#include "exchange/frmExpRoute.h"

#include "common/Paths.h"
#include "database/Globals.h"
#include "exchange/RouteExport.h"
#include "routes/RouteContext.h"
#include "routes/frmRoute.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"
#include "ui/SaveDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QToolBar>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace orvane {

frmExpRoute::frmExpRoute() : Form(QStringLiteral("frmExpRoute"))
{
    setCaption(QStringLiteral("Export route data to KML-file"));
    // No close box: the window closes through its toolbar or with the route window.
    setControlBox(false);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(closingToolBar(this, QStringLiteral("tbrExpRoute"), false, QStringLiteral("Close Form..."),
                                  [this] { unloadForm(); }));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    box->addLayout(body, 1);

    lblExpRoute1 = new QLabel(QStringLiteral("Select Route"), this);
    lblExpRoute1->setObjectName(QStringLiteral("lblExpRoute1"));
    cboExpRoute = new QComboBox(this);
    cboExpRoute->setObjectName(QStringLiteral("cboExpRoute"));
    cboExpRoute->setEditable(true);
    cboExpRoute->setInsertPolicy(QComboBox::NoInsert);
    QFont big = cboExpRoute->font();
    big.setPointSizeF(9.75);
    cboExpRoute->setFont(big);
    body->addWidget(lblExpRoute1);
    body->addWidget(cboExpRoute);

    fraExpRoute[1] = new QGroupBox(QStringLiteral("Select output format"), this);
    auto* formats = new QVBoxLayout(fraExpRoute[1]);
    optExpRoute[0] = new QRadioButton(QStringLiteral("Google Earth (KML)"), fraExpRoute[1]);
    optExpRoute[1] = new QRadioButton(QStringLiteral("SkyDemon"), fraExpRoute[1]);
    fraExpRoute[0] = new QGroupBox(QStringLiteral("Also add to file"), this);
    auto* extras = new QVBoxLayout(fraExpRoute[0]);
    const char* extraCaptions[] = {"Secret checkpoints.", "Canvas targets", "Photo targets."};
    // Only the first box is enabled; nothing in this class enables the other two.
    for (int i = 0; i < 3; ++i) {
        chkExpRoute[std::size_t(i)] = new QCheckBox(QString::fromLatin1(extraCaptions[i]), fraExpRoute[0]);
        chkExpRoute[std::size_t(i)]->setObjectName(QStringLiteral("chkExpRoute%1").arg(i));
        chkExpRoute[std::size_t(i)]->setEnabled(i == 0);
        extras->addWidget(chkExpRoute[std::size_t(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        fraExpRoute[std::size_t(i)]->setObjectName(QStringLiteral("fraExpRoute%1").arg(i));
        optExpRoute[std::size_t(i)]->setObjectName(QStringLiteral("optExpRoute%1").arg(i));
        formats->addWidget(optExpRoute[std::size_t(i)]);
        // Switching the pair sends toggled from both buttons, so only the one that goes on is
        // acted on.
        connect(optExpRoute[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optExpRoute_Click(i);
        });
    }
    // Has to follow the connections and the creation of the check boxes: it runs
    // optExpRoute_Click(0), which touches chkExpRoute[0].
    optExpRoute[0]->setChecked(true);
    body->addWidget(fraExpRoute[1]);
    body->addWidget(fraExpRoute[0]);
    cmdExpRoute = new QPushButton(QStringLiteral("Save route as.."), this);
    cmdExpRoute->setObjectName(QStringLiteral("cmdExpRoute"));
    cmdExpRoute->setFont(big);
    body->addStretch(1);
    body->addWidget(cmdExpRoute);

    // Qt sends activated for a user's choice, not for a selection made in code, so Get_Data sets
    // the route fields itself.
    connect(cboExpRoute, &QComboBox::activated, this, [this](int index) {
        guard(this, QStringLiteral("cboExpRoute_Click"), [&] { cboExpRoute_Click(index); });
    });
    connect(cboExpRoute, &QComboBox::editTextChanged, this, [this] {
        guard(this, QStringLiteral("cboExpRoute_Change"), [&] { secretCpTest(); });
    });
    connect(cmdExpRoute, &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdExpRoute_Click"), [&] { FileNew(); });
    });
    // The size of the form, or what the fonts of this machine need.
    const QSize need = layoutMinimumSize(this, 4425, 4485).expandedTo(sizeHint());
    setFixedSizeTwips(std::max(4425, int(pxToTwips(need.width()))), std::max(4485, int(pxToTwips(need.height())) + 400));
    moveTwips(4000, 2500);
}

// Any format other than 1 means KML. The option is set after the window is open and so overrides
// the constructor's default.
frmExpRoute* frmExpRoute::open(int format)
{
    frmExpRoute* w = Form::open();
    w->optExpRoute[std::size_t(format == 1 ? 1 : 0)]->setChecked(true);
    return w;
}

void frmExpRoute::Form_Load()
{
    cmdExpRoute->setEnabled(true);
    guard(this, QStringLiteral("Get_Data"), [&] { Get_Data(); });
}

// The combo box, names and m_routeNrs are filled from one query in one order, because a route is
// found by its list index.
void frmExpRoute::Get_Data()
{
    m_routeNrs.clear();
    cboExpRoute->clear();
    mintRouteNr = 0;
    mstrRouteName.clear();
    Statement st(gcnnDatabase, QStringLiteral("SELECT RouteNr, RouteName FROM Route ORDER BY RouteNr"));
    QStringList names;
    while (st.step()) {
        m_routeNrs << int16_t(st.columnInt64(0));
        names << st.value(1).toString();
    }
    cboExpRoute->addItems(names);
    // Qt selects the first item when an empty combo box is filled; clearing the text keeps that
    // item from looking like a chosen route.
    cboExpRoute->setEditText(QString());
    cmdExpRoute->setEnabled(false);
    frmRoute* w = frmRoute::loaded();
    // Without a route window or its context this is 0; a number not in the list leaves the window
    // with no route and the save key disabled.
    const int16_t shown = w && w->context() ? w->context()->routeNr() : 0;
    const qsizetype at = m_routeNrs.indexOf(shown);
    if (at < 0) {
        secretCpTest();
        return;
    }
    mintRouteNr = shown;
    mstrRouteName = names.at(at);
    cboExpRoute->setCurrentIndex(int(at));
    cboExpRoute->setEditText(mstrRouteName);
    cmdExpRoute->setEnabled(true);
    secretCpTest();
}

// An index outside m_routeNrs changes nothing. mintRouteNr is set before the edit text, since a
// change of text already runs secretCpTest, which reads it.
void frmExpRoute::cboExpRoute_Click(int index)
{
    if (index < 0 || index >= m_routeNrs.size())
        return;
    mintRouteNr = m_routeNrs.at(index);
    mstrRouteName = cboExpRoute->itemText(index);
    cboExpRoute->setEditText(mstrRouteName);
    cmdExpRoute->setEnabled(true);
    secretCpTest();
}

// Unticks the checkpoint box when no route is chosen (no query is made then) or the route has no
// SecretCp row. The box is enabled only when such rows exist and KML is chosen; under SkyDemon a
// tick survives for a switch back.
void frmExpRoute::secretCpTest()
{
    const bool any = mintRouteNr != 0
        && gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM SecretCp WHERE RouteNr = ?"), {int(mintRouteNr)})
                   .toInt()
            > 0;
    if (!any)
        chkExpRoute[0]->setChecked(false);
    chkExpRoute[0]->setEnabled(any && optExpRoute[0]->isChecked());
}

void frmExpRoute::optExpRoute_Click(int index)
{
    // KML enables the checkpoint box whatever the route holds; SkyDemon
    // disables it and keeps its tick.
    chkExpRoute[0]->setEnabled(index == 0);
}

void frmExpRoute::FileNew()
{
    if (mintRouteNr == 0)
        return;
    // The text in the box, even if retyped, becomes the proposed file name and the name in the KML
    // document and the success box. Dots become underscores: "Nord 1.2" gives "Nord 1_2".
    mstrRouteName = cboExpRoute->currentText();
    mstrRouteName.replace(QLatin1Char('.'), QLatin1Char('_'));
    const bool kml = optExpRoute[0]->isChecked();
    QSettings settings;
    QString dir;
    if (kml) {
        dir = settings.value(QStringLiteral("FilePath/RouteOut"), gstrUserFolder).toString();
    } else {
        // SkyDemon exports start in its Routes folder under the documents folder if that exists,
        // else in the documents folder itself; the remembered folder is read for KML only.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString routes = QDir(documents).filePath(QStringLiteral("SkyDemon/Routes"));
        dir = QDir(routes).exists() ? routes : documents;
    }
    // A name the file system keeps: a "/" or a quote in the route's name
    // would make the file land under another name or folder.
    dir = QDir(dir).filePath(fileNameOf(mstrRouteName));
    mstrFileName = kml ? GetSaveFileName(QStringLiteral("Export Route to KML-file"), dir,
                                         QStringLiteral("Google Earth file (.kml) (*.kml)"), QStringLiteral("kml"),
                                         QStringLiteral("Export"), false)
                       : GetSaveFileName(QStringLiteral("Export Route to SkyDemon"), dir,
                                         QStringLiteral("SkyDemon Route file  (*.flightplan)"),
                                         QStringLiteral("flightplan"), QStringLiteral("Export"), false);
    if (mstrFileName.isEmpty())
        return;
    // Has to run before the file is written, because afterwards it would always exist. A SkyDemon
    // export over an existing file leaves the remembered folder as it was.
    if (kml || !QFileInfo::exists(mstrFileName))
        settings.setValue(QStringLiteral("FilePath/RouteOut"), FolderOfPath(mstrFileName));
    guard(this, kml ? QStringLiteral("Create_KML_File") : QStringLiteral("Create_Sky_Route"),
          [&] { writeFile(kml); });
}

void frmExpRoute::writeFile(bool kml)
{
    // A tick kept from KML has no effect on a SkyDemon plan.
    const bool withCheckpoints = kml && chkExpRoute[0]->isChecked();
    const RouteExportRows rows = readRouteExportRows(mintRouteNr, withCheckpoints);
    RouteExportText doc;
    if (kml) {
        doc = kmlRouteDocument(mstrRouteName, rows, withCheckpoints);
    } else {
        // The question appears only if the route has a usable start gate; any answer but Yes
        // starts the plan at the start point.
        const bool useGate = skyDemonAsksStartGate(rows)
            && MsgBox(skyDemonStartGateQuestion(), vbYesNo | vbQuestion, QStringLiteral("Export SkyDemon")) == vbYes;
        doc = skyDemonPlan(rows, useGate);
    }
    // Leaving here, before the save, keeps an existing file of that name untouched.
    if (!doc.wellFormed) {
        showDiagnostic(exportFailureDiagnostic(doc.refusal));
        return;
    }
    // If the save throws, neither box appears; after a replacement both do, the success last.
    if (saveExportFile(mstrFileName, doc.text))
        showDiagnostic(fileReplacedDiagnostic(mstrFileName));
    showDiagnostic(exportSuccessDiagnostic(mstrRouteName, mstrFileName));
}

} // namespace orvane
