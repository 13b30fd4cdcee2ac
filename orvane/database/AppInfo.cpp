/*
 * Supplies the program's fixed title and the version text built in.
 */
#include "database/AppInfo.h"

namespace orvane {

QString appTitle() { return QStringLiteral("Orvane"); }

QString appVersion() { return QStringLiteral(ORVANE_VERSION); }

} // namespace orvane
