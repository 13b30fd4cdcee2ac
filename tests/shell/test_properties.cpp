/*
 * Pins how stored option texts become settings and how option buttons lead to their keys. Button
 * numbers go through pairOfButton to optionPair, while the other tests feed raw texts to the
 * readers. Two of those readers throw on text they cannot take, whereas logOnSetting falls back to
 * off.
 */
#include "support/LocaleText.h"
#include "common/Error.h"
#include "shell/PropertiesKeys.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(PropertiesKeys, PairsMapByIndex)
{
    const struct {
        int button;
        const char* key;
        int keyButton;
        bool def;
    } cases[] = {
        {0, "SortPlan", 0, true},    {1, "SortPlan", 0, true},    {3, "SortObs", 2, true},
        {4, "SortOther", 4, true},   {7, "SortLand", 6, true},    {9, "SortPent", 8, true},
        {10, "PrintOrder", 11, false}, {12, "PhotoOrder", 13, false}, {13, "PhotoOrder", 13, false},
    };
    for (const auto& c : cases) {
        // Both buttons of a pair must reach one entry: 0 and 1 both give SortPlan with key button
        // 0.
        const OptionPair& p = optionPair(pairOfButton(c.button));
        EXPECT_STREQ(p.key, c.key) << c.button;
        EXPECT_EQ(p.keyButton, c.keyButton) << c.button;
        EXPECT_EQ(p.defaultValue, c.def) << c.button;
    }
}

TEST(PropertiesKeys, StrictBooleansAndAltFt)
{
    EXPECT_TRUE(boolSettingStrict(QStringLiteral("True")));
    EXPECT_FALSE(boolSettingStrict(QStringLiteral("False")));
    EXPECT_TRUE(boolSettingStrict(QStringLiteral("1")));
    EXPECT_FALSE(boolSettingStrict(QStringLiteral("0")));
    EXPECT_THROW(boolSettingStrict(QStringLiteral("yes")), Error);

    // The switch lies between 99 and 100: the text is read as a number, not as a Boolean.
    EXPECT_FALSE(altFtStored(QStringLiteral("99")));
    EXPECT_TRUE(altFtStored(QStringLiteral("100")));
    EXPECT_TRUE(altFtStored(orvane::testsupport::localDecimal(QStringLiteral("150.4"))));
    try {
        // Empty text is a type mismatch, not zero.
        altFtStored(QString());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    try {
        // A well-formed number can still fail, with Overflow.
        altFtStored(QStringLiteral("40000"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

TEST(PropertiesKeys, LogOnThatIsNoBooleanIsOff)
{
    EXPECT_FALSE(logOnSetting(QVariant()));
    EXPECT_FALSE(logOnSetting(QStringLiteral("maybe")));
    EXPECT_TRUE(logOnSetting(QStringLiteral("True")));
    EXPECT_TRUE(logOnSetting(QStringLiteral("-1")));
}
