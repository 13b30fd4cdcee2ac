/*
 * Holds the fixed tables of program settings and reads stored or typed text by their rules. Table
 * lookups throw for an index outside the table.
 */
#include "shell/PropertiesKeys.h"

#include "common/Error.h"
#include "common/Settings.h"
#include "common/VbNumber.h"

namespace orvane {

namespace {
// Row n serves buttons 2n and 2n + 1: button 11 gives pair 11 / 2 = 5, PrintOrder, whose key
// button is 11 itself.
constexpr OptionPair kPairs[kOptionPairCount] = {
    {"SortPlan", 0, true},  {"SortObs", 2, true},     {"SortOther", 4, true}, {"SortLand", 6, true},
    {"SortPent", 8, true},  {"PrintOrder", 11, false}, {"PhotoOrder", 13, false},
};
constexpr ThresholdKey kThresholds[3] = {{"Circling", "1"}, {"AltFt", "100"}, {"TimeNewPen", "60"}};
} // namespace

const OptionPair& optionPair(int pair)
{
    if (pair < 0 || pair >= kOptionPairCount)
        throw Error(err::SubscriptOutOfRange);
    return kPairs[pair];
}

const ThresholdKey& thresholdKey(int index)
{
    if (index < 0 || index > 2)
        throw Error(err::SubscriptOutOfRange);
    return kThresholds[index];
}

bool boolSettingStrict(const QVariant& stored)
{
    // Checked before the conversion, because boolSettingValue is given false to fall back on and
    // bad text would pass as off.
    const QString t = stored.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0
        && t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 && !isNumeric(t))
        throw Error(err::TypeMismatch);
    return boolSettingValue(stored, false);
}

bool altFtStored(const QString& text)
{
    return CInt(text) >= 100;
}

bool logOnSetting(const QVariant& stored)
{
    return boolSettingValue(stored, false);
}

} // namespace orvane
