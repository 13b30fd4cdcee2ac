// The secret checkpoint window driven as a user drives it: checkpoints typed
// by position, by a map distance and by a time, refused off the leg,
// numbered along the leg, questioned when the map distance deviates, deleted,
// and drawn in the route sketch; every box scripted.
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmSecretCpAuto.h"
#include "routes/RouteTargets.h"
#include "routes/RouteWindowInput.h"
#include "support/CompetitionFixture.h"
#include "support/RescoreQuestion.h"
#include "support/LocaleText.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "common/LocaleGuard.h"
#include "database/Globals.h"
#include "ui/CoordinateBoxes.h"
#include "ui/LegSelector.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <memory>
#include <tuple>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::chooseEntry;
using orvane::testsupport::clickKey;

namespace {



// The route window's warning about time checks that lie too close together.
void expectSpacingWarning(ScriptedPrompts& prompts)
{
    prompts.expectBox("The folow distance is to short").containing().title("Distanse between time check is to short");
}

QString deg(double v) { return QString::number(std::fabs(v), 'f', 6); }

// A click where a user clicks a combo: on the control under its middle.
void clickCombo(QComboBox* combo)
{
    const QPoint middle = combo->rect().center();
    QWidget* under = combo->childAt(middle);
    if (under)
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(combo, middle));
    else
        QTest::mouseClick(combo, Qt::LeftButton, {}, middle);
}

// Keys where they go: into an open list, else into the focused control.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

} // namespace

class TestFrmSecretCp : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> stage;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<LocaleGuard> locale;
    GeoPoint sp{59, -18};

    frmSecretCp* openCheckpoints()
    {
        frmRoute* route = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(route))
            qWarning("route window not exposed");
        clickKey(route, "SecChPoints");
        frmSecretCp* w = frmSecretCp::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("checkpoint window not exposed");
        return w;
    }
    // Types a position in "dd,dd" (the format chosen before).
    void typePosition(frmSecretCp* w, GeoPoint p)
    {
        type(w->coords->boxes[1], deg(p.latitude));
        type(w->coords->boxes[5], deg(p.longitude));
    }
    // A point `along` NM down leg 1 (true track 90) and `right` NM to its right.
    GeoPoint onLeg1(double along, double right = 0)
    {
        GeoPoint p = destinationPoint(sp.latitude, sp.longitude, 90, std::fabs(along));
        if (along < 0)
            p = destinationPoint(sp.latitude, sp.longitude, 270, -along);
        if (right != 0)
            p = destinationPoint(p.latitude, p.longitude, right > 0 ? 180 : 0, std::fabs(right));
        return p;
    }
    int count(const QString& sql) { return fx->db().scalar(sql).toInt(); }

private slots:
    void init()
    {
        locale = std::make_unique<LocaleGuard>(pointLocale());
        stage = std::make_unique<testsupport::WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9);
        // Route 1 "North", legs measured on the map at 1:50 000: leg 1 is
        // 20 NM east (740.80 mm), then 5 NM south and 8 NM north-east.
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}, {"OptSCsDist", -1}});
        const double lens[] = {0, 20, 5, 8}, tts[] = {0, 90, 180, 45};
        const int keys[] = {1, 2, 3, 9};
        const char* names[] = {"SP", "TP1", "TP2", "FP"};
        GeoPoint p = sp;
        for (int i = 0; i < 4; ++i) {
            QVariantMap legs;
            if (i > 0) {
                p = destinationPoint(p.latitude, p.longitude, tts[i], lens[i]);
                legs = {{"LegDist", lens[i]}, {"LegTT", tts[i]}, {"MapLegDist", lens[i] * 37.04}};
            }
            fx->addWaypoint(1, keys[i], names[i], p.latitude, p.longitude, legs);
        }
        fx->reconnect();
    }
    void cleanup()
    {
        fx.reset();
        stage.reset();
        locale.reset();
    }

    void checkpointsArePlacedNumberedAndDeleted()
    {
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        QCOMPARE(int(gbytFormOpen[7]), 1);
        QCOMPARE(w->lblSecretCp0->text(), QString("Route:  1,  North"));
        QCOMPARE(w->legs->combo->count(), 3);
        QCOMPARE(w->legs->combo->currentText(), QString("1"));
        QCOMPARE(w->legs->length->text(), QString("20.00 NM"));
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));
        QVERIFY(w->optSecretCp[1]->isChecked());
        QVERIFY(!w->toolKey("Edit")->isEnabled());
        QVERIFY(!w->toolKey("Print")->isEnabled());
        clickOption(w->optSecretCp[0]);
        QVERIFY(w->optSecretCp[0]->isChecked());
        QVERIFY(!w->coords->boxes[2]->isVisible());

        // 3 NM along and 0.3 NM right of the track, the map boxes left empty.
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(w->statusLabel()->text(), QString("Add Waypoint"));
        QCOMPARE(QApplication::focusWidget(), w->coords->boxes[1]);
        QCOMPARE(w->coords->boxes[4]->text(), QString("E"));
        typePosition(w, onLeg1(3, 0.3));
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1 AND LegNr = 1 AND SCNr = 1"), 1);
        QVERIFY(std::fabs(fx->db().scalar("SELECT LegDist FROM SecretCp").toDouble() - 3.0) < 0.01);
        QVERIFY(std::fabs(fx->db().scalar("SELECT LegDistMap FROM SecretCp").toDouble() - 111.12) < 0.05);
        QCOMPARE(w->lstSecretCp->count(), 1);
        const QStringList line = w->lstSecretCp->item(0)->text().split('\t');
        QCOMPARE(line.size(), 3);
        QCOMPARE(line[0], QString("SC 1/1"));
        QVERIFY(line[1].startsWith("Dist.: "));
        QVERIFY(std::fabs(line[1].mid(7).toDouble() - 3.0) < 0.01);
        QCOMPARE(line[2], QString("Time: 02:34"));
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));

        // 1.5 NM along goes in front of it.
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(1.5));
        expectSpacingWarning(prompts);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT SCNr FROM SecretCp WHERE LegDistMap > 100 AND LegDistMap < 120").toInt(), 2);
        QVERIFY(w->lstSecretCp->item(0)->text().startsWith("SC 1/1\tDist.: 1.5"));
        QCOMPARE(w->statusLabel()->text(), QString("Record: 2"));

        // Positions off the leg are refused and nothing is stored.
        clickKey(w, "AddNew");
        const struct {
            GeoPoint p;
            const char* message;
        } refused[] = {
            {onLeg1(5, -0.6), "Secret Checkpoint is more than\n0.5 NM left of Track!"},
            {onLeg1(0.4), "Secret Checkpoint < 0.5 NM from Waypoint!"},
            {onLeg1(-1), "Secret Checkpoint < 0.5 NM from Waypoint!"},
            {onLeg1(21), "Secret Checkpoint beyond next Waypoint!"},
            {onLeg1(5, 0.6), "Secret Checkpoint is more than\n0.5 NM right of Track!"},
        };
        for (const auto& r : refused) {
            typePosition(w, r.p);
            prompts.expectBox(r.message, vbOK).title("Msg SCs").style(vbCritical);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 2);
        // A latitude of 80 degrees is refused before the leg is looked at.
        type(w->coords->boxes[1], "80");
        prompts.expectBox("Enter a value <80 degrees.", vbOK).style(vbExclamation);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(QApplication::focusWidget(), w->coords->boxes[1]);

        // On the track 12.25 NM along, by a time of 10:30: the map distance follows it.
        const GeoPoint at = onLeg1(12.25);
        typePosition(w, at);
        type(w->txtSecretCp9, "10:30");
        expectSpacingWarning(prompts);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(w->txtSecretCp8->text(), QString("453.74"));
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp WHERE SCNr = 3").toDouble(), 453.74);

        // A map distance no map of the leg can hold is refused before
        // anything is written, a typed one as well as one of 20 digits.
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(6));
        // Nor a negative one, whatever minus it is typed with: both before
        // the deviation question.
        const QString beyond = QString("Distance to Check Point along the leg is beyond next Waypoint!\nMax distance is ")
                               + testsupport::localDecimal("740.8") + " mm.";
        const QString negative = QString("Distance to Check Point along the leg cannot be negative!\nEnter a distance "
                                         "from 0 to ")
                                 + testsupport::localDecimal("740.8") + " mm.";
        const std::pair<const char*, QString> refusedDistances[] = {
            {"12345678901234567890", beyond}, {"740.9", beyond}, {"-5", negative}, {"\u22125", negative}, {"-0", negative}};
        for (const auto& [typed, refusal] : refusedDistances) {
            type(w->txtSecretCp8, QString::fromUtf8(typed));
            prompts.expectBox(refusal, vbOK).title("Msg SCs").style(vbCritical);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
            QCOMPARE(QApplication::focusWidget(), w->txtSecretCp8);
        }

        // A map distance that deviates: No stores nothing and keeps the
        // entry with the distance in view; Cancel then leaves the file as
        // it was before Update.
        const auto deviates = [&](MsgResult answer) {
            prompts.expectBox("Distance to Check Point measured in map\ndeviates more than 0.5 NM from calculated "
                              "distance!\nIs this correct?", answer).title("Msg SCs").style(vbCritical | vbYesNo);
        };
        type(w->txtSecretCp8, "300");
        deviates(vbNo);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w->statusLabel()->text(), QString("Add Waypoint"));
        QCOMPARE(QApplication::focusWidget(), w->txtSecretCp8);
        QCOMPARE(w->txtSecretCp8->text(), QString("300"));
        clickKey(w, "Cancel");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);

        // No, a better distance typed and Update stores the checkpoint once.
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(6));
        type(w->txtSecretCp8, "300");
        deviates(vbNo);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);
        type(w->txtSecretCp8, "222.24");
        expectSpacingWarning(prompts);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 4);
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp WHERE SCNr = 3").toDouble(), 222.24);
        QCOMPARE(fx->db().scalar("SELECT SCNr FROM SecretCp WHERE LegDistMap = 453.74").toInt(), 4);

        // Yes keeps a deviating distance: an edit of SC 1/3 stores it.
        QTest::keyClick(w->lstSecretCp, Qt::Key_Home);
        QTest::keyClick(w->lstSecretCp, Qt::Key_Down);
        QTest::keyClick(w->lstSecretCp, Qt::Key_Down);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 3"));
        clickKey(w, "Edit");
        type(w->txtSecretCp8, "250");
        deviates(vbYes);
        expectSpacingWarning(prompts);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp WHERE SCNr = 3").toDouble(), 250.0);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 4);

        // The route sketch draws the checkpoints in blue.
        frmRoute* route = frmRoute::loaded();
        QApplication::processEvents();
        const QImage sketch = route->picRoute0->image();
        int blue = 0;
        for (int y = 0; y < sketch.height(); ++y)
            for (int x = 0; x < sketch.width(); ++x)
                blue += sketch.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(blue > 20);
        QCOMPARE(route->lblLabels[8]->text(), QString("4"));

        // Deleting SC 1/1 closes the gap; Escape then closes the window.
        QTest::keyClick(w->lstSecretCp, Qt::Key_Home);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        clickKey(w, "Delete");
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);
        QCOMPARE(count("SELECT MIN(SCNr) * 10 + MAX(SCNr) FROM SecretCp"), 13);
        QCOMPARE(w->lstSecretCp->count(), 3);
        QVERIFY(w->lstSecretCp->item(0)->text().startsWith("SC 1/1\tDist.: "));
        QCOMPARE(route->lblLabels[8]->text(), QString("3"));
        QTest::keyClick(w->lstSecretCp, Qt::Key_Escape);
        QTRY_VERIFY(!frmSecretCp::loaded());
        QCOMPARE(int(gbytFormOpen[7]), 0);
    }

    // Cancel on a new checkpoint ends the entry without a check, wherever
    // the caret stands: in the first box, or in a letter box.
    // A position typed in the locale's own digits is checked as the value
    // stored: 95 degrees refused, letters refused as no number, a point on
    // the leg stored where it lies.
    void positionsTypedInTheLocalesDigits()
    {
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        LocaleGuard own(arabic);
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        clickOption(w->optSecretCp[0]);
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        const GeoPoint at = onLeg1(3, 0.3);
        const auto ownDeg = [&](double v) { return arabic.toString(std::fabs(v), 'f', 6); };
        type(w->coords->boxes[5], ownDeg(at.longitude));
        for (const auto& [typed, message, style] :
             {std::tuple{QString::fromUtf8("٩٥"), "Enter a value <80 degrees.", vbExclamation},
              std::tuple{QStringLiteral("95"), "Enter a value <80 degrees.", vbExclamation},
              std::tuple{QStringLiteral("abc"), "Input a numeric value!", vbCritical}}) {
            type(w->coords->boxes[1], typed);
            prompts.expectBox(QLatin1String(message), vbOK).style(style);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(typed + prompts.report()));
            QCOMPARE(QApplication::focusWidget(), w->coords->boxes[1]);
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        }
        type(w->coords->boxes[1], ownDeg(at.latitude));
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QVERIFY(std::fabs(fx->db().scalar("SELECT Latitude FROM SecretCp").toDouble() - at.latitude) < 1e-6);
        QVERIFY(std::fabs(fx->db().scalar("SELECT LegDist FROM SecretCp").toDouble() - 3.0) < 0.01);
    }

    void cancelNeverChecksTheBoxes()
    {
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        ScriptedPrompts prompts; // no box at all
        for (int box : {1, 0, 4}) {
            clickKey(w, "AddNew");
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
            if (box != 1)
                QTest::mouseClick(w->coords->boxes[size_t(box)], Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->coords->boxes[size_t(box)]));
            clickKey(w, "Cancel");
            QApplication::processEvents();
            QVERIFY2(prompts.done(), qPrintable(QString::number(box) + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(w->statusLabel()->text(), QString("No Records"));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 0);
    }

    // "Dist. on leg" holding a minus of any form or no number: nothing on
    // leaving the box, one refusal naming it at Update, nothing stored,
    // Cancel cancels; left empty, the distance is calculated.
    void distanceOnLegIsRefusedOnceInWords()
    {
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        clickOption(w->optSecretCp[0]);
        ScriptedPrompts prompts;
        const QString negative = "Distance to Check Point along the leg cannot be negative!";
        const std::pair<QString, QString> cases[] = {
            {QStringLiteral("\u201337"), negative},
            {"-37", negative},
            {QStringLiteral("\u221237"), negative},
            {QLocale().negativeSign() + "37", negative},
            {"abc", "Dist. on leg: \"abc\" is not a number."},
            {"37-", "Dist. on leg: \"37-\" is not a number."},
        };
        for (const auto& [typed, refusal] : cases) {
            clickKey(w, "AddNew");
            typePosition(w, onLeg1(3));
            type(w->txtSecretCp8, typed);
            // Leaving the box, into another and back: no box.
            QTest::mouseClick(w->coords->boxes[1], Qt::LeftButton);
            QTest::mouseClick(w->txtSecretCp8, Qt::LeftButton);
            QTest::mouseClick(w->coords->boxes[5], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            prompts.expectBox(refusal).containing().title("Msg SCs");
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
            QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 0);
            clickKey(w, "Cancel");
            QApplication::processEvents();
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        }
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(3));
        type(w->txtSecretCp8, "");
        QTest::mouseClick(w->coords->boxes[1], Qt::LeftButton);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp WHERE LegDistMap > 111 AND LegDistMap < 111.3"), 1);
    }

    // The checkpoint's boxes take "." and "," as the decimal sign but never
    // a group separator for one: under the locales whose group sign the
    // decimal-sign rewrite turned into a decimal sign, "1<group>200" (Latin
    // or full-width) in "Dist. on leg" and "59.000" in a degree box are
    // refused naming both readings; "112<decimal>5" is stored as read
    // (groupSignTyping).
    void typedNumbersAreReadOnceOrRefusedNamingBothReadings()
    {
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        clickOption(w->optSecretCp[0]);
        ScriptedPrompts prompts;
        struct Case {
            QString locale;
            bool degrees;   // typed in the latitude degrees, else in "Dist. on leg"
            QString typed;
            double stored;  // NaN: refused
            QString refusal; // contained in the refusal
        };
        const double refused = std::nan("");
        QList<Case> cases{{"de_DE", false, "1.200", refused, "Dist. on leg: \"1.200\" can be read as 1200 or as 1,2."},
                          {"de_DE", true, "59.000", refused, "Latitude degrees: \"59.000\" can be read as 59000 or as 59."}};
        // 112.5, 212.5, ... mm: each checkpoint where its distance puts it.
        const QList<GroupSignTyping> typing = groupSignTyping();
        for (int k = 0; k < typing.size(); ++k) {
            const GroupSignTyping& t = typing.at(k);
            cases << Case{t.locale, false, t.grouped, refused, t.bothReadings}
                  << Case{t.locale, false, t.fullWidth, refused, t.bothReadings}
                  << Case{t.locale, false, QString::number(k + 1) + t.decimal, (k + 1) * 100 + 12.5, {}};
        }
        for (const Case& c : cases) {
            LocaleGuard g{QLocale(c.locale)};
            const QString typed = c.typed;
            const QString where = c.locale + " " + typed;
            const int before = count("SELECT COUNT(*) FROM SecretCp");
            clickKey(w, "AddNew");
            // A stored checkpoint lies where its distance says (37.04 mm a NM).
            typePosition(w, onLeg1(std::isnan(c.stored) ? 3 : c.stored / 37.04));
            QLineEdit* box = c.degrees ? w->coords->boxes[1] : w->txtSecretCp8;
            type(box, typed);
            if (std::isnan(c.stored)) {
                prompts.expectBox(c.refusal).containing();
                clickKey(w, "Update");
                QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
                QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
                QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), before);
                clickKey(w, "Cancel");
                QApplication::processEvents();
                QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
                continue;
            }
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp ORDER BY rowid DESC LIMIT 1").toDouble(), c.stored);
        }
    }

    // Editing only the distance on the leg keeps the checkpoint's stored
    // position to the last digit, not the rounded text of its boxes.
    void aPositionNotRetypedKeepsItsStoredValue()
    {
        // 2.5 NM down leg 2 (due south from TP1), off the boxes' rounding.
        const double lat = fx->db().scalar("SELECT Latitude FROM Waypoint WHERE WpSortKey = 2").toDouble() - 2.5 / 60
            + 1.234567e-7;
        const double lon = fx->db().scalar("SELECT Longitude FROM Waypoint WHERE WpSortKey = 2").toDouble() + 7.654321e-8;
        fx->addSecretCp(1, 2, 1, lat, lon, 2.5, 92.6);
        fx->reconnect();
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        chooseEntry(w->legs->combo, "2");
        ScriptedPrompts prompts;
        clickKey(w, "Edit");
        type(w->txtSecretCp8, "90");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp").toDouble(), 90.0);
        QCOMPARE(fx->db().scalar("SELECT Latitude FROM SecretCp").toDouble(), lat);
        QCOMPARE(fx->db().scalar("SELECT Longitude FROM SecretCp").toDouble(), lon);
    }

    void legChoiceCancelAndTheRandomSwap()
    {
        fx->addSecretCp(1, 2, 1, 58.99, -18.3, 1.0, 37.04);
        fx->addSecretCp(1, 2, 2, 58.97, -18.3, 2.5, 92.6);
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        chooseEntry(w->legs->combo, "2");
        QCOMPARE(w->legs->length->text(), QString("5.00 NM"));
        QCOMPARE(w->lstSecretCp->count(), 2);
        // The last checkpoint of the leg is shown, no line selected.
        QCOMPARE(w->statusLabel()->text(), QString("Record: 2"));
        QCOMPARE(w->txtSecretCp8->text(), QString("92.6"));
        QCOMPARE(w->lblSecretCp17->text(), QString("2.50  NM"));
        QCOMPARE(w->lblSecretCp11->text(), QString("2.50  NM"));
        QTest::mouseClick(w->lstSecretCp->viewport(), Qt::LeftButton, {},
                          w->lstSecretCp->visualItemRect(w->lstSecretCp->item(0)).center());
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(w->txtSecretCp8->text(), QString("37.04"));
        // Edit, change, Cancel: back to the checkpoint the entry began on, nothing stored.
        clickKey(w, "Edit");
        type(w->txtSecretCp8, "50");
        clickKey(w, "Cancel");
        QCOMPARE(w->txtSecretCp8->text(), QString("37.04"));
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        // Keys move while browsing: Ctrl+End ... End goes to the last.
        QTest::keyClick(w->lstSecretCp, Qt::Key_End);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 2"));

        // The route switched to random checkpoints: the other window takes over.
        frmRoute* route = frmRoute::loaded();
        clickKey(route, "Edit");
        ScriptedPrompts prompts;
        prompts.expectBox("You have selected the option 'Generate Secret Check points at random.'", vbYes)
            .containing();
        clickOption(route->optRoute[5]);
        clickKey(route, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QTRY_VERIFY(!frmSecretCp::loaded());
        QVERIFY(frmSecretCpAuto::loaded());
    }

    // On a route a test has flown, a checkpoint deleted or added changes
    // the charge of every crew who missed it: the plan's question comes
    // first, No by default; No stores nothing (the entry stays open), Yes
    // stores. Moved, it is missed as before: no result changes, nothing is
    // asked.
    void aCheckpointOfAFlownRouteAsksFirst()
    {
        const GeoPoint at = onLeg1(5);
        fx->addSecretCp(1, 1, 1, at.latitude, at.longitude, 5.0, 185.2);
        fx->addNavTest(1, 1);
        for (int comp : {1, 2}) {
            fx->addCompetitor(comp, "Crew", QString("C%1").arg(comp));
            fx->addStartListEntry(1, comp, comp, QTime(10, comp), QTime(), 270, 10);
            fx->addTrackPoint(1, comp, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        }
        // Legs measured on the map are timed on their map courses too.
        fx->db().execute("UPDATE Waypoint SET MapTT = LegTT WHERE RouteNr = 1");
        fx->reconnect();
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        chooseEntry(w->legs->combo, "1");
        ScriptedPrompts prompts;
        auto question = [](const QString& words, const QString& ask) { return testsupport::rescoreQuestion(words, 2, ask, 2, "1 Crew C1, 2 Crew C2"); };
        clickKey(w, "Edit");
        type(w->txtSecretCp8, "190");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp").toDouble(), 190.0);

        prompts.expectBox(question("Deleting checkpoint 1 of leg 1", "Delete the checkpoint?"), vbNo).title("Msg SCs");
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 1);
        prompts.expectBox(question("Deleting checkpoint 1 of leg 1", "Delete the checkpoint?"), vbYes).title("Msg SCs");
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 0);
    }

    // Leg No takes only the route's legs, by the mouse and by keys; a leg
    // chosen during New keeps the entry and stores the checkpoint on it; an
    // edited checkpoint keeps its leg.
    void legNoTakesOnlyTheRoutesLegs()
    {
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        QComboBox* leg = w->legs->combo;
        QCOMPARE(leg->currentText(), QString("1"));
        // A click into Leg No, "2" and Enter: leg 2, never "12".
        clickCombo(leg);
        QTest::keyClicks(keyTarget(), "2");
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(leg->currentText(), QString("2"));
        QCOMPARE(w->legs->chosenLeg(), 2);
        QCOMPARE(w->legs->length->text(), QString("5.00 NM"));
        // Typed into the focused box: "3" is leg 3, "7" names no leg and changes nothing.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(leg));
        QTest::qWait(QApplication::keyboardInputInterval() + 100); // a new search, not "23"
        // The offscreen platform hands the closed list its activation late:
        // the window is active again, as on a desktop.
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(leg));
        QTest::keyClick(keyTarget(), Qt::Key_3);
        QCOMPARE(leg->currentText(), QString("3"));
        QTest::keyClick(keyTarget(), Qt::Key_7);
        QCOMPARE(leg->currentText(), QString("3"));
        QCOMPARE(w->legs->length->text(), QString("8.00 NM"));

        // New on leg 3, a position on leg 2 typed, then leg 2 chosen: still
        // New, the position kept, the typing goes on in the position box.
        clickOption(w->optSecretCp[0]);
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        const GeoPoint tp1 = destinationPoint(sp.latitude, sp.longitude, 90, 20);
        const GeoPoint at = destinationPoint(tp1.latitude, tp1.longitude, 180, 2.5);
        typePosition(w, at);
        chooseEntry(leg, "2");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w->statusLabel()->text(), QString("Add Waypoint"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->coords->boxes[1]));
        QCOMPARE(w->coords->boxes[5]->text(), deg(at.longitude));
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp WHERE LegNr = 2 AND SCNr = 1"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 1);
        QVERIFY(std::fabs(fx->db().scalar("SELECT LegDist FROM SecretCp").toDouble() - 2.5) < 0.01);
        QCOMPARE(w->lstSecretCp->count(), 1);

        clickKey(w, "Edit");
        QVERIFY(!leg->isEnabled());
        clickKey(w, "Cancel");
        QVERIFY(leg->isEnabled());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A route stored without map leg lengths (an import, an older file):
    // the times at 70 kt come from the legs' lengths at the map scale, and
    // a leg without any length is named once, in words.
    void timesOnARouteWithoutMapLegLengths()
    {
        fx->db().execute("UPDATE Route SET OptLegDist = 0");
        fx->db().execute("UPDATE Waypoint SET MapLegDist = NULL");
        fx->db().execute("UPDATE Waypoint SET LegDist = NULL WHERE WpSortKey = 9");
        fx->addSecretCp(1, 2, 1, 58.99, -18.3, 2.5, 92.6);
        fx->addSecretCp(1, 3, 1, 58.99, -18.3, 2.7, 100);
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        QCOMPARE(w->legs->length->text(), QString("20.00 NM"));

        // New, a position, Dist. on leg, Update: the time shows, no box.
        clickOption(w->optSecretCp[0]);
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(3));
        type(w->txtSecretCp8, "111.12");
        // Tab passes through the "mm:ss" box without a word typed there: the
        // distance typed is the one stored, and the time box is not asked about.
        QTest::keyClick(w->txtSecretCp8, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtSecretCp9);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(w->txtSecretCp9->text(), QString("02:34"));
        QVERIFY(w->lstSecretCp->item(0)->text().endsWith("\tTime: 02:34"));

        // Leg 2: 5 NM are 185.2 mm; 92.6 mm is half of 257 s, 128 s.
        chooseEntry(w->legs->combo, "2");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->legs->length->text(), QString("5.00 NM"));
        QVERIFY(w->lstSecretCp->item(0)->text().endsWith("\tTime: 02:08"));
        QCOMPARE(w->txtSecretCp9->text(), QString("02:08"));

        // Leg 3 has no length at all: named once, its time left empty.
        prompts.expectBox("Leg 3 has no length on the map", vbOK).containing().title("Msg SCs").style(vbExclamation);
        chooseEntry(w->legs->combo, "3");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->lstSecretCp->item(0)->text().endsWith("\tTime: "));
        QCOMPARE(w->txtSecretCp9->text(), QString());
        chooseEntry(w->legs->combo, "2");
        chooseEntry(w->legs->combo, "3");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // No checkpoint can be placed against it; the sentence says why.
        clickKey(w, "AddNew");
        typePosition(w, onLeg1(5));
        prompts.expectBox("Leg 3 has no calculated length and true track.", vbOK).containing().title("Msg SCs");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp"), 3);
    }

    void windowShowsWholeOnASmallScreen()
    {
        stage->area()->resize(1024, 700);
        frmSecretCp* w = openCheckpoints();
        QVERIFY(w);
        QApplication::processEvents();
        QCOMPARE(frameOutsideArea(w).join('\n'), QString());
        QCOMPARE(hiddenToolKeys(w).join('\n'), QString());
        QCOMPARE(clippedCaptions(w).join('\n'), QString());
    }
};

QTEST_MAIN(TestFrmSecretCp)
#include "test_frmSecretCp.moc"
