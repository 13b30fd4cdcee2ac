/*
 * Shows and stores the wind of one navigation test: a planning wind kept on the test and a
 * flight-test wind kept on each start-list row. Get_Data fills the boxes, the competitor list and
 * m_order, which update later uses to choose the rows to write and their position in the host's
 * list. save runs update and then hint, which asks the host about recalculating the times. Locked
 * rows are neither offered in the list nor written.
 */
#include "navtests/frmMet_Dll.h"
#include "navtests/NavTestEntries.h"
#include "navtests/StartListGrid.h"

#include "common/TextDirection.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "ui/CommonWidgets.h"
#include "ui/WindowSlots.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace orvane {

namespace {

// Null, zero and negative values are all shown as "0", so a box filled from the database holds a
// number.
QString windBox(const QVariant& v)
{
    return !v.isNull() && v.toInt() >= 1 ? v.toString() : QStringLiteral("0");
}

} // namespace

frmMet_Dll::frmMet_Dll() : Form(QStringLiteral("frmMet_Dll"), slot::frmMet_Dll)
{
    policy.navigation = false;
    setCaption(QStringLiteral("Meteorological Data"));
    setupFrame(QStringLiteral("tbrMet"));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    toolKey(QStringLiteral("Edit"))->setToolTip(QStringLiteral("Edit Meterological Conditions..."));
    toolKey(QStringLiteral("Update"))->setToolTip(QStringLiteral("Update Database..."));
    toolKey(QStringLiteral("Cancel"))->setToolTip(QStringLiteral("Cancel Changes..."));
    toolKey(QStringLiteral("Print"))->setToolTip(QStringLiteral("Print... "));
    toolKey(QStringLiteral("Close"))->setToolTip(QStringLiteral("Close Form..."));
    auto* grid = new QGridLayout(content());
    lblMet = new QLabel(content());
    lblMet->setObjectName(QStringLiteral("lblMet_0"));
    grid->addWidget(lblMet, 0, 0, 1, 2);
    // The two passes build the frames for planning and flight test; only the second gets the check
    // box, placed in row 0 above its wind boxes.
    for (int f = 0; f < 2; ++f) {
        auto* frame = new QGroupBox(f == 0 ? QStringLiteral("Flight Planning") : QStringLiteral("Flight Test"), content());
        auto* g = new QGridLayout(frame);
        if (f == 1) {
            chkMet = new QCheckBox(QStringLiteral("Set individual data."), frame);
            chkMet->setObjectName(QStringLiteral("chkMet"));
            g->addWidget(chkMet, 0, 0, 1, 3);
            addField(chkMet);
        }
        for (int k = 0; k < 2; ++k) {
            auto* e = new QLineEdit(frame);
            // Boxes 0 and 1 are the planning direction and speed, 2 and 3 those of the flight
            // test. The rest of the class relies on this numbering.
            const int box = 2 * f + k;
            e->setObjectName(QStringLiteral("txtMet_%1").arg(box));
            txtMet[size_t(box)] = e;
            widenForText(e, QStringLiteral("360"));
            g->addWidget(new QLabel(k == 0 ? QStringLiteral("Wind Direction:") : QStringLiteral("Wind Speed:"), frame),
                         k + 1, 0);
            g->addWidget(e, k + 1, 1);
            g->addWidget(new QLabel(k == 0 ? QStringLiteral("deg.") : QStringLiteral("kt"), frame), k + 1, 2);
            addField(e);
        }
        grid->addWidget(frame, 1, f);
    }
    grid->addWidget(new QLabel(QStringLiteral("Select Competitors and set Wind Conditions."), content()), 2, 0, 1, 2);
    lstMet = new QListWidget(content());
    lstMet->setObjectName(QStringLiteral("lstMet"));
    lstMet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMet->hide();
    grid->addWidget(lstMet, 3, 0, 1, 2);
    // The competitor list is visible only while individual data is chosen, and the window grows or
    // shrinks to match.
    connect(chkMet, &QCheckBox::toggled, this, [this](bool on) {
        lstMet->setVisible(on);
        frame()->resize(frame()->width(), twipsToPx(on ? 7450 : 4000));
    });
    setGeometryTwips(7000, 1500, 5100, 4215);
}

void frmMet_Dll::Form_Load()
{
    Get_Data();
}

void frmMet_Dll::Get_Data()
{
    guard(this, QStringLiteral("Get_Data"), [&] {
        // The number is kept in m_testNr so that a later update writes to the test that was
        // loaded, even if the shown one has changed meanwhile.
        m_testNr = m_host ? m_host->shownTestNr() : gintNavTestNr;
        {
            Statement q(gcnnDatabase,
                        QStringLiteral("SELECT CalcWindDir, CalcWindSpeed FROM NavTest WHERE NavTestNr = ?"));
            q.bind({m_testNr});
            if (!q.step())
                throw Error(err::NoCurrentRecord);
            txtMet[0]->setText(windBox(q.value(0)));
            txtMet[1]->setText(windBox(q.value(1)));
        }
        lstMet->clear();
        bool first = true;
        // Clearing and setText also reset the modified flag of a line edit. update depends on that
        // to tell a wind typed by the user from one loaded here.
        txtMet[2]->clear();
        txtMet[3]->clear();
        Statement q(gcnnDatabase, QStringLiteral(
            "SELECT o.CompNr, o.WindDir, o.WindSpeed, c.FirstName, c.Surname FROM Competitor c INNER JOIN \"Order\" o "
            "ON c.CompNr = o.CompNr WHERE o.NavTestNr = ? AND o.Locked = 0 ORDER BY o.StartNr, o.CompNr"));
        q.bind({m_testNr});
        while (q.step()) {
            // The flight-test boxes show the wind of the first unlocked row in start order; other
            // rows may hold different values, seen in the list.
            if (first) {
                txtMet[2]->setText(windBox(q.value(1)));
                txtMet[3]->setText(windBox(q.value(2)));
                first = false;
            }
            auto* item = new QListWidgetItem(windText(optionalInt(q.value(1)), optionalInt(q.value(2))) + QLatin1Char('\t')
                                             + q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString());
            // The competitor number travels with the item, since the visible text does not contain
            // it.
            item->setData(Qt::UserRole, q.value(0).toInt());
            lstMet->addItem(item);
        }
        // Unlike the list above, this takes in the locked rows too. Leaving them out would shift
        // the positions that update passes to the host.
        m_order.clear();
        Statement all(gcnnDatabase, QStringLiteral(
            "SELECT CompNr, Locked FROM \"Order\" WHERE NavTestNr = ? ORDER BY StartNr, CompNr"));
        all.bind({m_testNr});
        while (all.step())
            m_order.push_back({all.value(0).toInt(), isTrue(all.value(1))});
        Statement label(gcnnDatabase, QStringLiteral("SELECT n.Date, r.RouteName FROM Route r INNER JOIN NavTest n "
                                                     "ON r.RouteNr = n.RouteNr WHERE n.NavTestNr = ?"));
        label.bind({m_testNr});
        // A test without a route gives no row, and the label keeps the text it had.
        if (label.step())
            lblMet->setText(QStringLiteral("Route:  ") + isolated(label.value(1).toString()) + QStringLiteral(",  ")
                            + shownDate(oleToDate(label.value(0).toDouble())));
    });
    setMode(Mode::Browse);
}

void frmMet_Dll::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    if (!txtMet[3] || !lstMet)
        return; // still being built
    for (QLineEdit* e : txtMet)
        e->setEnabled(editable);
    // Without start-list rows there is nowhere to store a flight-test wind, so only the planning
    // boxes stay open.
    if (editable && m_order.empty()) {
        txtMet[2]->setEnabled(false);
        txtMet[3]->setEnabled(false);
        chkMet->setEnabled(false);
    }
}

bool frmMet_Dll::beginEdit()
{
    txtMet[0]->setFocus();
    return true;
}

bool frmMet_Dll::update()
{
    // Returns true when there is a message, after showing it and moving the focus to the box at
    // fault. The checks are joined with ||, so only the first bad box is reported.
    auto refuse = [this](int box, const std::optional<QString>& msg) {
        if (!msg)
            return false;
        MsgBox(*msg, vbExclamation);
        txtMet[size_t(box)]->setFocus();
        return true;
    };
    if (refuse(0, checkWindDirection(txtMet[0]->text())) || refuse(1, checkWindSpeed(txtMet[1]->text())))
        return false;
    // The planning wind is stored before the flight-test wind is checked.
    if (!guard(this, QStringLiteral("MetUpdate"), [&] {
            gcnnDatabase.execute(QStringLiteral("UPDATE NavTest SET CalcWindDir = ?, CalcWindSpeed = ? WHERE NavTestNr = ?"),
                                 {CInt(CDbl(txtMet[0]->text())), CInt(CDbl(txtMet[1]->text())), m_testNr});
        }))
        return false;
    if (!m_order.empty()) {
        // A refusal here returns false although the planning wind is already stored.
        if (refuse(2, checkWindDirection(txtMet[2]->text())) || refuse(3, checkWindSpeed(txtMet[3]->text())))
            return false;
        const int dir = CInt(CDbl(txtMet[2]->text()));
        const int speed = CInt(CDbl(txtMet[3]->text()));
        // Stays empty when individual data is chosen with nothing selected, or when the
        // flight-test boxes were not touched. The update then succeeds without changing a row, so
        // correcting only the planning wind does not overwrite individual winds.
        std::vector<int> targets;
        if (chkMet->isChecked()) {
            for (int i = 0; i < lstMet->count(); ++i)
                if (lstMet->item(i)->isSelected())
                    targets.push_back(lstMet->item(i)->data(Qt::UserRole).toInt());
        } else if (txtMet[2]->isModified() || txtMet[3]->isModified()) {
            // All competitors only when the flight-test wind itself was changed.
            for (const OrderRow& r : m_order)
                targets.push_back(r.compNr);
        }
        const bool ok = guard(this, QStringLiteral("MetUpdate"), [&] {
            gcnnDatabase.transaction([&] {
                for (int compNr : targets) {
                    // The search goes through m_order because the index is needed as well as the
                    // number: the host counts rows from 1, so the entry at index 2 is its row 3.
                    // Locked rows are passed over here, as the targets for all competitors include
                    // them.
                    for (size_t p = 0; p < m_order.size(); ++p) {
                        if (m_order[p].compNr != compNr || m_order[p].locked)
                            continue;
                        gcnnDatabase.execute(QStringLiteral("UPDATE \"Order\" SET WindDir = ?, WindSpeed = ? "
                                                            "WHERE NavTestNr = ? AND CompNr = ?"),
                                             {dir, speed, m_testNr, compNr});
                        if (m_host)
                            m_host->setWindText(int(p) + 1, windText(dir, speed));
                    }
                }
            });
        });
        if (!ok)
            return false;
    }
    // Reloading brings the stored values back into the boxes, resets their modified flags and
    // returns the window to browsing. It also rebuilds the list, so the selection is lost.
    Get_Data();
    return true;
}

void frmMet_Dll::hint()
{
    if (!m_host)
        return;
    const QVariant missing = gcnnDatabase.scalar(
        QStringLiteral("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = ? AND ToTime IS NULL"), {m_testNr});
    // An empty list does not count as all set, although its number of missing times is 0.
    const bool allSet = !m_order.empty() && missing.toInt() == 0;
    // The host gets 1 only when the list has rows, none has a Null take-off time and orderRows()
    // is not 2. With five rows of which one is Null it gets 0.
    m_host->askRecalculation(!allSet || m_host->orderRows() == 2 ? 0 : 1);
}

bool frmMet_Dll::save()
{
    // The result is held back so that hint runs after either outcome. It must follow update, which
    // reloads m_order, and hint reads that.
    const bool ok = update();
    hint();
    return ok;
}

} // namespace orvane
