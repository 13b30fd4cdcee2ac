#pragma once
// How Boolean settings are written and read: "True"/"False" written, those
// texts or a number read.

#include <QString>
#include <QVariant>

namespace orvane {

QString boolSettingText(bool value);
bool boolSettingValue(const QVariant& stored, bool defaultValue);

} // namespace orvane
