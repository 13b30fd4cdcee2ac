#pragma once
// How Boolean settings are written and read: "True"/"False" written, those
// texts or a number read.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvane {

QString boolSettingText(bool value);
bool boolSettingValue(const QVariant& stored, bool defaultValue);
// The same for a reader that refuses a stored text that is no Boolean
// ("True", "False" or a number): it throws the type-mismatch error.
bool boolSettingChecked(const QVariant& stored, bool defaultValue);

// Orders the keys of a settings section as the program wrote them: keys that
// are numbers ("0", "1", … "10") in numeric order, the others after them in
// text order.
void sortSettingKeys(QStringList& keys);

} // namespace orvane
