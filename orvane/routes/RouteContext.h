#pragma once
// RouteContext: what the windows working on the shown route (waypoints,
// targets, importers, print windows) use of the route window. The route
// window owns one as a child object; any window that opened them finds it
// with routeContextOf(gfrmCalling).
//
//   if (RouteContext* route = routeContextOf(gfrmCalling)) {
//       RouteWindowValues v = route->windowValues();     // for RouteReload & co.
//       ... change rows of route->routeNr() ...
//       route->DrawRoute();
//   }
//   connect(route, &RouteContext::routeChanged, this, &frmCanvas::LegNos_Add);

#include "navigation/RouteServices.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace orvane {

class RouteContext : public QObject {
    Q_OBJECT
public:
    // The option pairs of the shown route.
    struct Options {
        bool useStartGate = false;   // "Use start gate" yes
        bool useLandingGate = false; // "Use landing gate" yes
        bool legsFromMap = true;     // "Leg distance and TT": "Measured on map"
        bool scsFromMap = true;      // "Distance to SCs": "Measured on map"
        bool checkMinAlt = false;    // "Check min altitude" yes
        bool minAltByLeg = true;     // "Leg" chosen inside "Check min altitude"
        bool checkMaxAlt = false;    // "Check max altitude" yes
    };

    using QObject::QObject;

    // The shown route: its number (0 when none), name and map scale as typed.
    virtual int16_t routeNr() const = 0;
    virtual QString routeName() const = 0;
    virtual QString mapScaleText() const = 0;
    virtual Options options() const = 0;
    // The scale denominator, blanks ignored (an empty box reads 0).
    double mapScale() const;
    // The values the route computations take, with the turning point the
    // waypoint window shows (its procedure-turn question is asked for it).
    RouteWindowValues windowValues(const QString& selectedWaypoint = QString()) const;

    // Shows the current route row again (controls, sketch, open windows).
    virtual void Fill_TextBox() = 0;
    // Redraws the sketch and recounts the figures.
    virtual void DrawRoute() = 0;
    // Recount the canvas and photo targets into their figures.
    virtual void Calc_Canvas() = 0;
    virtual void Calc_Photo() = 0;
    // Deletes the shown route after the user agreed.
    virtual void RouteDelete() = 0;

    // The photo and canvas figures (set and cleared by the importers).
    virtual QString photoFigure() const = 0;
    virtual void setPhotoFigure(const QString& text) = 0;
    virtual QString canvasFigure() const = 0;
    virtual void setCanvasFigure(const QString& text) = 0;

    // The route's last landing gate was removed and OptLG stored False: the
    // route window shows "no" and keeps it for its next save.
    virtual void landingGateDropped() = 0;

signals:
    // The shown route changed (another row, a save, a deletion): the windows
    // of the route reload.
    void routeChanged();
};

// The route context a window owns (the route window's, found on gfrmCalling),
// or nullptr.
RouteContext* routeContextOf(const QObject* window);

} // namespace orvane
