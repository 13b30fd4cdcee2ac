/*
 * Pins how Boolean settings are written and read, and how setting keys are sorted. Both readers
 * take text or numbers and use the caller's fallback for an unset value; only the checked one
 * throws on unreadable text.
 */
#include "common/Settings.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(BoolSettings, WrittenAsTextReadAsTextOrNumber)
{
    EXPECT_EQ(boolSettingText(true), "True");
    EXPECT_EQ(boolSettingText(false), "False");
    EXPECT_TRUE(boolSettingValue(QVariant("True"), false));
    EXPECT_TRUE(boolSettingValue(QVariant("true"), false));
    EXPECT_FALSE(boolSettingValue(QVariant("False"), true));
    EXPECT_TRUE(boolSettingValue(QVariant("-1"), false));
    EXPECT_TRUE(boolSettingValue(QVariant("1"), false));
    EXPECT_FALSE(boolSettingValue(QVariant("0"), true));
    // The fallback is the opposite of the expected result in the lines above, so only here does it
    // supply the answer.
    EXPECT_TRUE(boolSettingValue(QVariant(), true));
    EXPECT_FALSE(boolSettingValue(QVariant("garbage"), false));
}

TEST(BoolSettings, CheckedReaderRefusesTextThatIsNoBoolean)
{
    EXPECT_TRUE(boolSettingChecked(QVariant("True"), false));
    EXPECT_FALSE(boolSettingChecked(QVariant("0"), true));
    EXPECT_TRUE(boolSettingChecked(QVariant(), true));
    for (const char* text : {"garbage", "", "yes"}) {
        try {
            boolSettingChecked(QVariant(text), false);
            // Reached only if nothing was thrown; the loop still tries the remaining texts.
            ADD_FAILURE() << text << " was read as a Boolean";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::TypeMismatch) << text;
        }
    }
}

TEST(SettingKeys, NumbersFirstInNumericOrder)
{
    // Plain text order would put "10" before "2".
    QStringList keys = {"10", "b", "2", "0", "a", "1"};
    sortSettingKeys(keys);
    EXPECT_EQ(keys, QStringList({"0", "1", "2", "10", "a", "b"}));
}
