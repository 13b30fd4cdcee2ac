/*
 * Checks normaliseRunway, which turns a typed runway into the lower-numbered end, its reciprocal
 * and a view heading, or refuses it.
 */
#include "shell/Runway.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(Runway, NormalisesToTheLowerEnd)
{
    // Numbers above 18 drop by 18: 19 gives 01, reciprocal 19 and view 1 * 10 = 10. Zero and empty
    // text end as 18. The limit sees the fraction, so 36.5 is refused while 9.5 gives 09. A
    // refusal leaves all three texts empty.
    const struct {
        const char* typed;
        bool refused;
        const char* runway;
        const char* reciprocal;
        const char* view;
    } cases[] = {
        {"0", false, "18", "36", "180"},  {"", false, "18", "36", "180"},
        {"9", false, "09", "27", "90"},   {"10", false, "10", "28", "100"},
        {"18", false, "18", "36", "180"}, {"19", false, "01", "19", "10"},
        {"27", false, "09", "27", "90"},  {"28", false, "10", "28", "100"},
        {"36", false, "18", "36", "180"}, {"9x", false, "09", "27", "90"},
        {"37", true, "", "", ""},         {"45", true, "", "", ""},
        {"-5", true, "", "", ""},         {"36.5", true, "", "", ""},
        {"36.0", false, "18", "36", "180"}, {"9.5", false, "09", "27", "90"},
    };
    for (const auto& c : cases) {
        const RunwayEntry e = normaliseRunway(QString::fromUtf8(c.typed));
        EXPECT_EQ(e.refused, c.refused) << c.typed;
        EXPECT_EQ(e.runwayText, QString::fromUtf8(c.runway)) << c.typed;
        EXPECT_EQ(e.reciprocalText, QString::fromUtf8(c.reciprocal)) << c.typed;
        EXPECT_EQ(e.viewText, QString::fromUtf8(c.view)) << c.typed;
    }
}
