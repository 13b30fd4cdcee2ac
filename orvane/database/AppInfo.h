#pragma once

#include <QString>

namespace orvane {

// The application title: the settings store's name, the per-user folder's
// name and the default title of every message box.
QString appTitle();
// The program's version text.
QString appVersion();

} // namespace orvane
