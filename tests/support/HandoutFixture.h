#pragma once
// What the handout window tests share: their frame, route "Alpha" of the
// acceptance scenario, a click on a start-list row and a fake of the user's
// default printer.
//
//   setUpHandoutWindows(*scope, main);      // version 2.8.6, printer put back, main window
//   addRouteAlpha(*fx);                     // SP, TP1 (12 NM at 090), TP2 (9 NM at 180), FP (15 NM at 300)
//   clickRow(w->lstPrint, 2, Qt::ControlModifier);
//   FakeDefaultPrinter printer("Lab");      // the user's default is "Lab" until the program switches it
//   ... a key that restores gstrPrinterName ...
//   QCOMPARE(printer.switched, QStringList{"Office"});
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"
#include "ui/Printing.h"

#include <QListWidget>
#include <QStringList>
#include <QTest>

namespace orvane::testsupport {

// The frame of a handout window test: "2.8.6" as the version in the footers,
// the printer name put back afterwards, and the main window set.
inline void setUpHandoutWindows(WindowTestScope& scope, MainWindow& main)
{
    scope.set(gstrAppVersion, QStringLiteral("2.8.6"));
    scope.keep(gstrPrinterName);
    setMainWindow(&main);
}

// A click on a row of a list, with the keys held that are given.
inline void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers mods = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(list->item(row)).center());
}

// Route 1 "Alpha" at 1:250 000, legs calculated, with the map tracks.
inline void addRouteAlpha(CompetitionFixture& fx, const QVariantMap& more = {})
{
    QVariantMap route{{"OptLegDist", false}, {"RouteDist", 36.0}};
    route.insert(more);
    fx.addRouteRow(1, "Alpha", 250000, route);
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0, {{"MapTT", 90.0}, {"Canvas", "A"}});
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.39, {{"LegTT", 90.0}, {"LegDist", 12.0}, {"MapTT", 90.0}, {"Canvas", " "}});
    fx.addWaypoint(1, 3, "TP2", 58.85, -18.39, {{"LegTT", 180.0}, {"LegDist", 9.0}, {"MapTT", 180.0}, {"Canvas", "B"}});
    fx.addWaypoint(1, 9, "FP", 58.975, -18.0, {{"LegTT", 300.0}, {"LegDist", 15.0}, {"MapTT", 300.0}});
}

// Test 1's start list of five, start numbers 1, 2, 3, 5 and 8: competitor n
// "Pilot<n> Flyer" (TAS 100), taking off from 10:30 every 5 minutes with a
// wind of 360/20.
inline void addStartListOfFive(CompetitionFixture& fx)
{
    const int numbers[] = {1, 2, 3, 5, 8};
    for (int i = 0; i < 5; ++i) {
        fx.addCompetitor(numbers[i], QString("Pilot%1").arg(numbers[i]), "Flyer", "SWE", QString("SE-A%1").arg(i), 100);
        fx.addStartListEntry(1, numbers[i], numbers[i], QTime(10, 30).addSecs(300 * i), QTime(), 360, 20);
    }
}

// The user's default printer and the switches to it, in place of CUPS.
struct FakeDefaultPrinter {
    QString userDefault;
    QStringList switched;

    explicit FakeDefaultPrinter(const QString& initial) : userDefault(initial)
    {
        setDefaultPrinterReader([this] { return userDefault; });
        setDefaultPrinterBackend([this](const QString& n) {
            switched << n;
            userDefault = n;
        });
    }
    ~FakeDefaultPrinter()
    {
        setDefaultPrinterReader({});
        setDefaultPrinterBackend({});
    }
    FakeDefaultPrinter(const FakeDefaultPrinter&) = delete;
    FakeDefaultPrinter& operator=(const FakeDefaultPrinter&) = delete;
};

} // namespace orvane::testsupport
