/*
 * Reads and writes Boolean settings and sorts section keys. Both readers give the default for a
 * missing or null value and share parsedBool(); they part only on a text it cannot read, where one
 * falls back to the default and the other throws.
 */
#include "common/Settings.h"

#include "common/Error.h"
#include "common/VbNumber.h"

#include <algorithm>
#include <optional>

namespace orvane {

QString boolSettingText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

namespace {

std::optional<bool> parsedBool(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString t = stored.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Any number other than 0 is true, so "-1" and "1" read alike.
    if (ok)
        return v != 0;
    return std::nullopt;
}

} // namespace

bool boolSettingValue(const QVariant& stored, bool defaultValue)
{
    if (!stored.isValid() || stored.isNull())
        return defaultValue;
    return parsedBool(stored).value_or(defaultValue);
}

bool boolSettingChecked(const QVariant& stored, bool defaultValue)
{
    if (!stored.isValid() || stored.isNull())
        return defaultValue;
    if (const auto b = parsedBool(stored))
        return *b;
    throw Error(err::TypeMismatch);
}

void sortSettingKeys(QStringList& keys)
{
    // Numbers compare by value, so "2" comes before "10". Keys of equal value, such as "1" and
    // "01", count as equal and keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        bool okA = false;
        bool okB = false;
        const qlonglong x = a.toLongLong(&okA);
        const qlonglong y = b.toLongLong(&okB);
        if (okA && okB)
            return x < y;
        if (okA != okB)
            return okA; // numbers before other keys
        return a < b;
    });
}

} // namespace orvane
