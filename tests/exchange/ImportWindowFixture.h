#pragma once
// What the tests of the route's small import windows share: a competition
// on runway 09 with route 1 "Alpha" on the equator (SP, TP1 10 NM north,
// TP2 10 NM east of it, FP; 1:250 000, legs with course and length), the
// route window open on it, and KML files written to the fixture's folder.
#include "KmlFixture.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "routes/frmRoute.h"
#include "ui/WindowGlobals.h"
#include "support/CompetitionFixture.h"
#include "support/WindowTestScope.h"

#include <QFile>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace orvane::testsupport {

constexpr double NM = 1.0 / 60.0;

struct ImportWindowFixture {
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;

    void setUp()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9, {{"UseDap", -1}});
        scope->set(gbolDevMode, true);
        addRoute(1, "Alpha");
        fx->reconnect();
    }
    void tearDown()
    {
        fx.reset();
        scope.reset();
    }
    void addRoute(int nr, const char* name)
    {
        fx->addRouteRow(nr, name, 250000, {{"OptLegDist", -1}});
        fx->addWaypoint(nr, 1, "SP", 0, 0);
        fx->addWaypoint(nr, 2, "TP1", 10 * NM, 0, {{"LegTT", 0.0}, {"LegDist", 10.0}, {"MapLegDist", 74.08}});
        fx->addWaypoint(nr, 3, "TP2", 10 * NM, -10 * NM, {{"LegTT", 90.0}, {"LegDist", 10.0}, {"MapLegDist", 74.08}});
        fx->addWaypoint(nr, 9, "FP", 0, -10 * NM, {{"LegTT", 180.0}, {"LegDist", 10.0}, {"MapLegDist", 74.08}});
    }
    QString writeKml(const QString& name, const QList<KmlMark>& marks, const QString& eol = "\n",
                     const QString& document = "Day 1")
    {
        return writeKmlFile(fx->folder() + name, marks, eol, document);
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = fx->folder() + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        return w;
    }
    template <class W>
    W* openFrom(RecordWindow* from, const char* key)
    {
        return openByKey<W>(from, key);
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        Statement st(fx->db(), sql);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << (st.columnIsNull(i) ? QStringLiteral("-") : st.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
};

// The Close key stands at the right end of the window's toolbar.
inline bool closeAtRightEnd(QToolBar* bar)
{
    QAction* close = bar->findChild<QAction*>("Close");
    for (QAction* a : bar->actions())
        if (a->objectName() == "Close")
            close = a;
    QWidget* key = close ? bar->widgetForAction(close) : nullptr;
    return key && key->isVisible() && bar->width() - key->geometry().right() < key->width();
}

} // namespace orvane::testsupport
