#pragma once
// Settings of section Properties that windows of several areas read.

#include "common/Settings.h"

#include <QSettings>

namespace orvane {

// Properties/Female: shows the competitor window's "Female" box outside a
// pentathlon and the final results' "Include Female report". "True" or
// "False" (a number reads as a Boolean too), default "False". No window
// writes it: it is set in the settings file (README: Settings).
inline bool femaleSettingOn()
{
    return boolSettingValue(QSettings().value(QStringLiteral("Properties/Female")), false);
}

} // namespace orvane
