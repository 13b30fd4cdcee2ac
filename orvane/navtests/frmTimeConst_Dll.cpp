/*
 * Shows and edits the time constants of one navigation test, stored as columns of its NavTest row.
 * Get_Data picks the test, reads the row into m_record and fills the boxes from it; update()
 * checks the box texts and writes them back to the same row. Leap seconds and the time to LG also
 * live in globals that both directions keep in step, and the leap seconds in the settings too. Box
 * numbers tie the parts together: the same index is used for the line edit, the queried column and
 * the text being checked.
 */
#include "navtests/frmTimeConst_Dll.h"
#include "navtests/NavTestEntries.h"
#include "navtests/NavTestGlobals.h"

#include "common/TextDirection.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/NavDiagnostic.h"
#include "ui/WindowSlots.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace orvane {

namespace {

// Box index, caption, unit, in the order the window shows them.
const struct {
    // Index into txtTimeConst, not the screen position: box 7 stands second in the window, so it
    // lands in grid row 2 and box 1 in row 3.
    int box;
    const char* caption;
    const char* unit;
} kBoxes[] = {{0, "Time to SP:", "minutes"},
              {7, "Time to LG:", "minutes"},
              {1, "Time for Homerun:", "minutes"},
              {2, "Time For Aircraft  Reuse:", "minutes"},
              {3, "Time Diff Between Starts:", "minutes"},
              {4, "Min Calc. Time Diff at FP:", "minutes"},
              {5, "Leap Seconds:", "seconds"},
              {6, "Local Time Offset:   UTC(+/-)", "hours"}};

// A NULL column shows as 0; toString() alone would leave the box empty.
QString shown(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("0") : v.toString();
}

} // namespace

frmTimeConst_Dll::frmTimeConst_Dll() : Form(QStringLiteral("frmTimeConst_Dll"), slot::frmTimeConst_Dll)
{
    policy.navigation = false;
    setCaption(QStringLiteral("Time Constants"));
    setupFrame(QStringLiteral("tbrTimeConst"));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    toolKey(QStringLiteral("Edit"))->setToolTip(QStringLiteral("Edit Time Constants..."));
    toolKey(QStringLiteral("Update"))->setToolTip(QStringLiteral("Update Database..."));
    toolKey(QStringLiteral("Cancel"))->setToolTip(QStringLiteral("Cancel Changes..."));
    toolKey(QStringLiteral("Print"))->setToolTip(QStringLiteral("Print... "));
    toolKey(QStringLiteral("Close"))->setToolTip(QStringLiteral("Close..."));
    addToolKey(QStringLiteral("Default"), QStringLiteral("Default"), false, true)
        ->setToolTip(QStringLiteral("Reset to default time constants .."));
    auto* grid = new QGridLayout(content());
    lblTimeConst = new QLabel(content());
    lblTimeConst->setObjectName(QStringLiteral("lblTimeConst_0"));
    lblTimeConst->setStyleSheet(QStringLiteral("color: blue; background: #E0E0E0; font-weight: bold;"));
    grid->addWidget(lblTimeConst, 0, 0, 1, 3);
    int row = 1;
    for (const auto& b : kBoxes) {
        auto* caption = new QLabel(QLatin1String(b.caption), content());
        auto* unit = new QLabel(QLatin1String(b.unit), content());
        auto* e = new QLineEdit(content());
        e->setObjectName(QStringLiteral("txtTimeConst_%1").arg(b.box));
        txtTimeConst[size_t(b.box)] = e;
        grid->addWidget(caption, row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(unit, row, 2);
        // Both labels are kept so that SetFields can grey them together with their box.
        if (b.box == 7)
            lblTimeToLG = {caption, unit};
        addField(e);
        ++row;
    }
    setFixedSizeTwips(4320, 4140);
    moveTwips(7000, 1500);
}

void frmTimeConst_Dll::Form_Load()
{
    Get_Data();
}

void frmTimeConst_Dll::Get_Data()
{
    guard(this, QStringLiteral("Get_Data"), [&] {
        // The number is held in m_testNr, so the label query and the later UPDATE address the test
        // that was loaded, even if gintNavTestNr has moved on since.
        m_testNr = m_host ? m_host->shownTestNr() : gintNavTestNr;
        m_hasRecord = false;
        // The column order must match the box numbers, because Fill_TextBox reads m_record[i] for
        // box i: LeapSec is 5, UTCLocalDiff 6 and TimeToLG 7.
        Statement q(gcnnDatabase, QStringLiteral(
            "SELECT TimeToRoute, TimeForHomerun, TimeForAircraftReUse, TimeDiffStart, TimeDiffGoal, LeapSec, "
            "UTCLocalDiff, TimeToLG FROM NavTest WHERE NavTestNr = ?"));
        q.bind({m_testNr});
        if (!q.step())
            throw Error(err::NoCurrentRecord);
        m_record.clear();
        for (int i = 0; i < 8; ++i)
            m_record << q.value(i);
        // Set only once all eight values are in m_record, so a test without a row leaves it false
        // and beginEdit refuses.
        m_hasRecord = true;
        // This value from the settings feeds the default reset; ordinary display takes box 5 from
        // the record.
        gintLeapSec = int16_t(QSettings().value(QStringLiteral("Properties/LeapSec"), 0).toInt());
        Fill_TextBox();
        Fill_Labels();
    });
    setMode(Mode::Browse);
}

void frmTimeConst_Dll::Fill_TextBox()
{
    // Defaults cover boxes 0 to 4 with fixed minutes, for example 30 for aircraft reuse in box 2;
    // box 5 takes the leap seconds from the global and box 7 becomes 0.
    if (mbolDefault) {
        const char* defaults[] = {"5", "5", "30", "5", "5"};
        for (int i = 0; i < 5; ++i)
            txtTimeConst[size_t(i)]->setText(QLatin1String(defaults[i]));
        txtTimeConst[5]->setText(QString::number(gintLeapSec));
        gintTimeToLG = 0;
    } else if (m_hasRecord) {
        for (int i = 0; i < 6; ++i)
            txtTimeConst[size_t(i)]->setText(shown(m_record[i]));
        gintTimeToLG = int16_t(gbolOptLG && !m_record[7].isNull() ? m_record[7].toInt() : 0);
    }
    txtTimeConst[7]->setText(QString::number(gintTimeToLG));
    // Runs for a default reset as well, so the UTC offset returns to its stored value instead of a
    // default.
    if (m_hasRecord)
        txtTimeConst[6]->setText(m_record[6].isNull() ? QStringLiteral("0") : numberText(m_record[6].toFloat(), 7));
    // The request counts for one fill only; the next one shows the record again.
    mbolDefault = false;
}

void frmTimeConst_Dll::Fill_Labels()
{
    // The inner join gives no row when the test's route does not exist, and the label then keeps
    // its previous text.
    Statement q(gcnnDatabase, QStringLiteral("SELECT n.Date, r.RouteName FROM Route r INNER JOIN NavTest n "
                                             "ON r.RouteNr = n.RouteNr WHERE n.NavTestNr = ?"));
    q.bind({m_testNr});
    if (q.step())
        lblTimeConst->setText(QStringLiteral("Route:  ") + isolated(q.value(1).toString()) + QStringLiteral(",  ")
                              + shownDate(oleToDate(q.value(0).toDouble())));
}

void frmTimeConst_Dll::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    if (!txtTimeConst[7] || !lblTimeToLG[1])
        return; // still being built
    // Box 7 needs both edit mode and gbolOptLG to accept typing.
    txtTimeConst[7]->setReadOnly(!editable || !gbolOptLG);
    txtTimeConst[7]->setEnabled(gbolOptLG);
    for (QLabel* l : lblTimeToLG)
        l->setEnabled(gbolOptLG);
}

bool frmTimeConst_Dll::beginEdit()
{
    txtTimeConst[0]->setFocus();
    return m_hasRecord;
}

bool frmTimeConst_Dll::update()
{
    // Collected in box order, so boxes[i] belongs to txtTimeConst[i] and refusal->box can be used
    // directly to place the focus. A refusal returns before any global, setting or column is
    // touched.
    QStringList boxes;
    for (QLineEdit* e : txtTimeConst)
        boxes << e->text();
    if (const auto refusal = checkTimeConstants(boxes)) {
        MsgBox(refusal->message, vbExclamation);
        txtTimeConst[size_t(refusal->box)]->setFocus();
        return false;
    }
    return guard(this, QStringLiteral("TimeConstUpdate"), [&] {
        gintLeapSec = CInt(CDbl(boxes[5]));
        QSettings().setValue(QStringLiteral("Properties/LeapSec"), QString::number(gintLeapSec));
        // With the option off the box is not parsed, and the UPDATE writes gintTimeToLG as it
        // stands.
        if (gbolOptLG)
            gintTimeToLG = CInt(CDbl(boxes[7]));
        gcnnDatabase.execute(QStringLiteral(
                                 "UPDATE NavTest SET TimeToRoute = ?, TimeForHomerun = ?, TimeForAircraftReUse = ?, "
                                 "TimeDiffStart = ?, TimeDiffGoal = ?, LeapSec = ?, UTCLocalDiff = ?, TimeToLG = ? "
                                 "WHERE NavTestNr = ?"),
                             {CInt(CDbl(boxes[0])), CInt(CDbl(boxes[1])), CInt(CDbl(boxes[2])),
                              CInt(CDbl(boxes[3])), CInt(CDbl(boxes[4])), gintLeapSec,
                              double(float(utcOffsetOfBox(boxes[6]))), gintTimeToLG, m_testNr});
    });
}

bool frmTimeConst_Dll::save()
{
    const bool ok = update();
    // Comes after update(), so following a successful write the row already holds the new
    // constants when the host is asked.
    if (m_host)
        m_host->askRecalculation(0);
    return ok;
}

void frmTimeConst_Dll::extraKey(const QString& key)
{
    if (key != QLatin1String("Default"))
        return;
    // The flag must be set before Fill_TextBox, which reads and clears it. The defaults are then
    // saved at once through the same checks as typed values, with no separate Update.
    mbolDefault = true;
    Fill_TextBox();
    if (save())
        setMode(Mode::Browse);
}

} // namespace orvane
