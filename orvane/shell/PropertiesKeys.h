#pragma once
// The program-wide settings of section "Properties" that the settings window
// edits: the seven option pairs, the three thresholds of the flight checks and
// the logging switches.

#include <QString>
#include <QVariant>

namespace orvane {

// One pair of option buttons and the key it stores. The key holds the state
// of the pair's key button ("True" while it is chosen).
struct OptionPair {
    const char* key;
    int keyButton;      // index of the key button among optSettings(0..13)
    bool defaultValue;  // the key's default when read
};

constexpr int kOptionPairCount = 7;
// Pairs by the indexes of their buttons: 0-1 SortPlan, 2-3 SortObs, 4-5
// SortOther, 6-7 SortLand, 8-9 SortPent, 10-11 PrintOrder, 12-13 PhotoOrder.
const OptionPair& optionPair(int pair);
// The pair a button index (0..13) belongs to.
constexpr int pairOfButton(int buttonIndex) { return buttonIndex / 2; }

// The three text boxes txtSettings(0..2): key and default.
struct ThresholdKey {
    const char* key;
    const char* defaultText;
};
const ThresholdKey& thresholdKey(int index);

// A stored Boolean as the settings window reads it: "True"/"False" or a
// number (non-zero is true); anything else throws orvane::Error 13.
bool boolSettingStrict(const QVariant& stored);

// Whether an AltFt text is stored: its whole-number value is 100 or more.
// Throws orvane::Error 13 for a text that is no number (an empty one
// included) and 6 beyond the 16-bit range.
bool altFtStored(const QString& text);

// Properties/LogOn as the start-up reads it: a Boolean text or a number;
// anything else counts as off.
bool logOnSetting(const QVariant& stored);

} // namespace orvane
