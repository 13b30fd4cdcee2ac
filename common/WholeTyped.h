#pragma once
// A number typed in a box that stores whole units (feet, metres, a photo's
// number), read once as eitherMarkNumber (common/VbNumber.h) reads it, and
// the words for a mark the locale does not write between groups of digits.

#include <QString>

#include <optional>

namespace orvane {

// The box's one reading when that is whole, or the sentence refusing the
// text, naming the box and `unit` ("feet"). A fraction is refused ("12.5",
// ",5", "1,500" under de_DE), never rounded; of two readings only the whole
// ones are offered ("1.500" under vi_VN: 1500 alone, never 1,5), and a text
// of one whole reading and one fraction is still refused. A text that is no
// number gives neither value nor refusal: the box's own sentence follows.
// `enter` closes the refusal of a fraction ("Enter a whole number from 1 to
// 20."); empty: "Enter a whole number, without a decimal sign."
struct WholeTyped {
    std::optional<double> value;
    std::optional<QString> refusal;
};
WholeTyped wholeTypedNumber(const QString& box, const QString& text, const QString& unit = QString(),
                            const QString& enter = QString());

// The sentence added to a refusal of a text holding a mark the locale does
// not write between groups of digits where its own one is meant ("1'200"
// typed with the keyboard's apostrophe under de_CH, whose mark is "’"):
// ' Between groups of digits write "’" ("1’200"), or no mark ("1200").'
// Empty for any other text.
QString groupMarkHint(const QString& text);

} // namespace orvane
