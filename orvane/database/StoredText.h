#pragma once
// A text as the competition file stores and counts it: in Unicode's composed
// form (NFC), so a name typed with separate marks (Vietnamese keyboards,
// pasted text) is the same name as one typed with composed letters, counts
// as many characters and sorts with it. fitToColumn (database/Schema.h)
// composes the text before it counts and cuts it, and firstCharacters cuts
// where a letter ends: never between a letter and the marks typed after it
// ("q̂", two code points with no composed form, is kept whole or not at all).

#include <QString>

namespace orvane {

QString storedText(const QString& text);

} // namespace orvane
