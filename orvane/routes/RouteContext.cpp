/*
 * Builds the derived route values from the figures a concrete route window supplies through its
 * overrides, reading them afresh on each call, so nothing here can go stale.
 */
#include "routes/RouteContext.h"
#include "common/VbFormat.h"

namespace orvane {

double RouteContext::mapScale() const
{
    return mapScaleFromText(mapScaleText());
}

RouteWindowValues RouteContext::windowValues(const QString& selectedWaypoint) const
{
    RouteWindowValues v;
    v.routeNr = routeNr();
    v.mapScaleText = mapScaleText();
    const Options o = options();
    v.useStartGate = o.useStartGate;
    v.useLandingGate = o.useLandingGate;
    v.selectedWaypoint = selectedWaypoint;
    return v;
}

RouteContext* routeContextOf(const QObject* window)
{
    // Only direct children are searched, so a context owned by a nested child object is not taken
    // for this window's own.
    return window ? window->findChild<RouteContext*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace orvane
