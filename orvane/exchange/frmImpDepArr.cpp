/*
 * Brings departure and arrival points into the shown route, either from a KML file or by copying
 * them from another route. The first check box decides which: ticked, it opens the point boxes and
 * source arrows and shuts file selection, and Action reads it again to run DepArr_Copy or
 * DepArr_Imp. GetData has to run before SetChecbox, since m_others and m_sources feed the captions
 * and decide which boxes open. Both ways empty a loaded frmDepArr first, refill it afterwards and
 * then report the count.
 */
#include "exchange/frmImpDepArr.h"

#include "database/Globals.h"
#include "routes/frmDepArr.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// The sort key a point box stands for.
int sortKeyOfBox(int box) { return box <= 8 ? box + 20 : box + 22; }

} // namespace

frmImpDepArr::frmImpDepArr() : Form(QStringLiteral("frmImpDepArr"), QStringLiteral("tbrImpDepArr"))
{
    setCaption(QStringLiteral("Import Depature/Arrival points"));
    for (int i = 0; i < 2; ++i) {
        cmdImpDepArr[std::size_t(i)] = new QPushButton(this);
        cmdImpDepArr[std::size_t(i)]->setObjectName(QStringLiteral("cmdImpDepArr%1").arg(i));
    }
    cmdImpDepArr[0]->setText(QStringLiteral("Select File"));
    cmdImpDepArr[1]->setText(QStringLiteral("Import Dep/Arr"));

    fraImpDepArr = new QGroupBox(this);
    fraImpDepArr->setObjectName(QStringLiteral("fraImpDepArr"));
    // Box 0 switches to copying, 1 to 16 are the points, 17 selects all and 18 is the update
    // option.
    for (int i = 0; i < 19; ++i) {
        auto* c = new QCheckBox(fraImpDepArr);
        c->setObjectName(QStringLiteral("chkImpDepArr%1").arg(i));
        chkImpDepArr[std::size_t(i)] = c;
        if (i >= 1 && i <= 16) {
            // The number runs from 1 to 4 in each group of four: box 7 gives (7 - 1) % 4 + 1 = 3,
            // so "DP3", and box 9 gives "AP1". SetChecbox replaces these texts where another route
            // has such a point.
            const int point = (i - 1) % 4 + 1;
            c->setText((i <= 4 || (i >= 5 && i <= 8) ? QStringLiteral("DP") : QStringLiteral("AP"))
                       + QString::number(point));
        }
        if (i == 18)
            continue; // no handling of its own
        connect(c, &QCheckBox::toggled, this, [this, i] {
            guard(this, QStringLiteral("chkImpDepArr_Click"), [&] { chkImpDepArr_Click(i); });
        });
    }
    chkImpDepArr[0]->setText(QStringLiteral("Copy from route"));
    chkImpDepArr[17]->setText(QStringLiteral("Select all"));
    chkImpDepArr[18]->setText(QStringLiteral("Update existing point"));
    cmdPrevious = new QToolButton(fraImpDepArr);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdPrevious->setArrowType(Qt::LeftArrow);
    cmdNext = new QToolButton(fraImpDepArr);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setArrowType(Qt::RightArrow);

    auto* frame = new QVBoxLayout(fraImpDepArr);
    auto* head = new QHBoxLayout;
    head->addWidget(chkImpDepArr[0], 1);
    head->addWidget(cmdPrevious);
    head->addWidget(cmdNext);
    frame->addLayout(head);
    frame->addWidget(chkImpDepArr[17]);
    auto* grid = new QGridLayout;
    // Columns: departures and arrivals of the competition runway, then of
    // the reciprocal runway; point 1 at the top.
    const int firstBox[4] = {1, 9, 5, 13};
    // Column 1, row 2 takes box 9 + 2 = 11, the third arrival point.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            grid->addWidget(chkImpDepArr[std::size_t(firstBox[col] + row)], row, col);
    frame->addLayout(grid);
    frame->addWidget(chkImpDepArr[18]);

    body()->addWidget(cmdImpDepArr[0], 0, Qt::AlignLeft);
    body()->addWidget(fraImpDepArr);
    body()->addStretch(1);
    body()->addWidget(cmdImpDepArr[1], 0, Qt::AlignLeft);

    connect(cmdImpDepArr[0], &QPushButton::clicked, this,
            [this] { guard(this, QStringLiteral("cmdImpDepArr_Click"), [&] { Select_File(); }); });
    connect(cmdImpDepArr[1], &QPushButton::clicked, this,
            [this] { guard(this, QStringLiteral("cmdImpDepArr_Click"), [&] { Action(); }); });
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { stepSource(-1); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { stepSource(1); });
    setFixedSizeTwips(4515, 4725);
}

// The captions need the rows GetData reads, so the order matters. The import key stays off until a
// file with points is chosen or a point box is ticked.
void frmImpDepArr::Form_Load()
{
    PointImportWindow::Form_Load();
    guard(this, QStringLiteral("GetData"), [&] { GetData(); });
    cmdImpDepArr[1]->setEnabled(false);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    SetChecbox(0, false);
}

// 0 when no other route offers points; otherwise m_source has to be a valid index into m_sources.
int frmImpDepArr::sourceRoute() const { return m_sources.empty() ? 0 : m_sources[m_source]; }

// Takes the name from the first row of that route; a route without rows in m_others gives an empty
// text.
QString frmImpDepArr::routeNameOf(int routeNr) const
{
    for (const OtherDepArr& r : m_others)
        if (r.routeNr == routeNr)
            return r.routeName;
    return {};
}

void frmImpDepArr::GetData()
{
    m_others = otherRoutesDepArr(routeNr());
    m_sources = depArrSourceRoutes(m_others);
    m_source = 0;
    // Starts at the route of the first row, wherever it stands in m_sources. This relies on
    // m_sources containing that route: if it were missing, find would give an index one past the
    // end.
    if (!m_others.empty())
        m_source = std::size_t(std::find(m_sources.begin(), m_sources.end(), m_others.front().routeNr) - m_sources.begin());
}

// Mode 0 writes the captions and disables boxes 1 to 18, ignoring enabled; mode 1 enables or
// disables the boxes that have a point, along with 17 and 18; any other mode unticks boxes 1 to
// 18. A depArrBox result of 0 means the row has no box.
void frmImpDepArr::SetChecbox(int mode, bool enabled)
{
    switch (mode) {
    case 0:
        if (!m_others.empty())
            chkImpDepArr[0]->setText(QStringLiteral("Copy from route ") + routeNameOf(sourceRoute()));
        for (const OtherDepArr& r : m_others)
            if (const int box = depArrBox(r.sortKey))
                chkImpDepArr[std::size_t(box)]->setText(r.point + QLatin1Char('/') + r.runway.toString());
        for (int i = 1; i <= 18; ++i)
            chkImpDepArr[std::size_t(i)]->setEnabled(false);
        break;
    case 1:
        for (const OtherDepArr& r : m_others)
            if (const int box = depArrBox(r.sortKey))
                chkImpDepArr[std::size_t(box)]->setEnabled(enabled);
        chkImpDepArr[17]->setEnabled(enabled);
        chkImpDepArr[18]->setEnabled(enabled);
        break;
    default:
        for (int i = 1; i <= 18; ++i)
            chkImpDepArr[std::size_t(i)]->setChecked(false);
        break;
    }
}

void frmImpDepArr::chkImpDepArr_Click(int index)
{
    if (index == 0) {
        const bool copy = chkImpDepArr[0]->isChecked();
        if (copy) {
            SetChecbox(1, true);
        } else {
            // Unticking the boxes sends their own toggled signals, which run this method again and
            // may switch the key; turning it off last settles the state.
            SetChecbox(1, false);
            SetChecbox(2, false);
            cmdImpDepArr[1]->setEnabled(false);
        }
        cmdImpDepArr[0]->setEnabled(!copy);
        cmdImpDepArr[1]->setText(copy ? QStringLiteral("Copy Dep/Arr") : QStringLiteral("Import Dep/Arr"));
        cmdPrevious->setEnabled(copy && m_sources.size() > 1);
        cmdNext->setEnabled(copy && m_sources.size() > 1);
        return;
    }
    if (index == 17) {
        const bool all = chkImpDepArr[17]->isChecked();
        // Only enabled boxes follow "Select all", so a point without a row in another route is not
        // ticked. Each changed box runs this method for itself, and that is what enables the key.
        for (int i = 1; i <= 16; ++i)
            if (chkImpDepArr[std::size_t(i)]->isEnabled())
                chkImpDepArr[std::size_t(i)]->setChecked(all);
        if (!all)
            cmdImpDepArr[1]->setEnabled(false);
        return;
    }
    // The key follows the point boxes: one tick is enough to enable it. "Select all" loses its
    // tick only when the last point is unticked, not when the first one is.
    bool any = false;
    for (int i = 1; i <= 16; ++i)
        any = any || chkImpDepArr[std::size_t(i)]->isChecked();
    cmdImpDepArr[1]->setEnabled(any);
    if (!any)
        chkImpDepArr[17]->setChecked(false);
}

void frmImpDepArr::stepSource(int step)
{
    if (m_sources.empty())
        return;
    // Stops at both ends instead of wrapping round: with three sources, a step of 1 from index 2
    // gives 3 and is held at 2.
    const int next = std::clamp(int(m_source) + step, 0, int(m_sources.size()) - 1);
    m_source = std::size_t(next);
    chkImpDepArr[0]->setText(QStringLiteral("Copy from route ") + routeNameOf(sourceRoute()));
}

// An empty file name ends the selection without a message.
void frmImpDepArr::Select_File()
{
    chooseFile(QStringLiteral("Select DepArrs"));
    if (file().isEmpty())
        return;
    guard(this, QStringLiteral("Test_File"), [&] { Test_File(); });
}

void frmImpDepArr::Test_File()
{
    if (fileNamesAny(fileText(), PointKind::DepArr))
        cmdImpDepArr[1]->setEnabled(true);
    if (!cmdImpDepArr[1]->isEnabled())
        MsgBox(QStringLiteral("There is no Depature/Arrival points in the file"), vbExclamation,
               QStringLiteral("No Depature/Arrival"));
}

// Deletes nothing itself: it returns whether the import may go on. A route without points needs no
// question, and the answer stays false unless OK is pressed or the count is 0.
bool frmImpDepArr::DepArr_Delete()
{
    bool goOn = false;
    guard(this, QStringLiteral("DepArr_Delete"), [&] {
        goOn = countRows(routeNr(), PointKind::DepArr) == 0
               || MsgBox(QStringLiteral("All existing Depature/Arrival points on route ") + routeName()
                             + QStringLiteral(" have to be deleted"),
                         vbOKCancel | vbExclamation, QStringLiteral("Delete gates"))
                      == vbOK;
    });
    return goOn;
}

int frmImpDepArr::DepArr_Imp()
{
    int count = 0;
    guard(this, QStringLiteral("DepArr_Imp"), [&] {
        // The function passed in asks for a runway, proposing gintRunway; an empty entry is handed
        // back as no value. The points are read in full before storeDepArr is called.
        const std::vector<KmlDepArr> points =
            readKmlDepArrPoints(fileText(), gintRunway, [](const QString& point) -> std::optional<QString> {
                const QString typed =
                    InputBox(runwayQuestionText(point), QStringLiteral("Runway missing"), QString::number(gintRunway));
                if (typed.isEmpty())
                    return std::nullopt;
                return typed;
            });
        count = storeDepArr(routeNr(), points);
    });
    return count;
}

int frmImpDepArr::DepArr_Copy()
{
    int count = 0;
    guard(this, QStringLiteral("DepArr_Copy"), [&] {
        // Boxes 1 to 8 become sort keys 21 to 28 and boxes 9 to 16 become 31 to 38, so ticks on 1
        // and 9 copy keys 21 and 31. Box 18 goes along as the update choice.
        std::set<int> keys;
        for (int i = 1; i <= 16; ++i)
            if (chkImpDepArr[std::size_t(i)]->isChecked())
                keys.insert(sortKeyOfBox(i));
        count = copyDepArr(routeNr(), sourceRoute(), keys, chkImpDepArr[18]->isChecked());
    });
    return count;
}

// Does nothing when the window is not loaded.
void frmImpDepArr::clearDepArrWindow()
{
    if (frmDepArr* w = frmDepArr::loaded()) {
        w->Textbox_Clear();
        w->cboDepArr->setEditText(QString());
    }
}

// The guard is given the refreshed window, not this one. The rows are fetched again before the
// text boxes are filled.
void frmImpDepArr::refreshDepArrWindow()
{
    if (frmDepArr* w = frmDepArr::loaded())
        guard(w, QStringLiteral("Get_Data"), [&] {
            w->Get_Data();
            w->Fill_TextBox();
        });
}

void frmImpDepArr::Action()
{
    // Copying asks no question about existing points; only the import goes through DepArr_Delete.
    if (chkImpDepArr[0]->isChecked()) {
        clearDepArrWindow();
        const int count = DepArr_Copy();
        refreshDepArrWindow();
        MsgBox(QString::number(count) + QStringLiteral(" Depature/Arrival poins are copied to route ") + routeName(),
               vbInformation, QStringLiteral("Copy Dep/Arr"));
        return;
    }
    // Asked before the other window is emptied, so a cancel leaves its display as it was.
    if (!DepArr_Delete())
        return;
    clearDepArrWindow();
    const int count = DepArr_Imp();
    refreshDepArrWindow();
    MsgBox(QString::number(count) + QStringLiteral(" Depature/Arrival poins are imprted to route ") + routeName()
               + QStringLiteral("\r\nCheck Gate width, TC and Altitude for imported points"),
           vbExclamation, QStringLiteral("Import Dep/Arr"));
}

} // namespace orvane
