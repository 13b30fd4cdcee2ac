#include "common/Settings.h"

#include "common/VbNumber.h"

namespace orvane {

QString boolSettingText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool boolSettingValue(const QVariant& stored, bool defaultValue)
{
    if (!stored.isValid() || stored.isNull())
        return defaultValue;
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString t = stored.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return v != 0;
    return defaultValue;
}

} // namespace orvane
