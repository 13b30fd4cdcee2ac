#pragma once
// The user's input the route window suites share: typing over a box's text
// and clicking an option button on its round box.
#include "support/TypedText.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// Replaces a box's text by typing into it (in any script: "٩٥" as well).
inline void type(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    orvane::testsupport::typeText(box, text);
}

// Clicks an option button on its round box (its middle may lie beyond its
// caption when the layout widens it).
inline void clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
}

// What a person types for 1200 and for 12.5 under the locales whose group
// sign the decimal-sign rewrite once took for a decimal sign: 1200 with the
// group sign ("1.200" under de_DE and es_ES; "1,200" under th_TH, ja_JP,
// fa_IR and ee_GH,
// whose keyboards write the ","), its full-width form, 12.5 with the
// locale's decimal sign, and the words naming both readings of the first.
struct GroupSignTyping {
    QString locale;
    QString grouped, fullWidth, decimal;
    QString bothReadings;
};
inline QList<GroupSignTyping> groupSignTyping()
{
    const QString fullWidthComma = QStringLiteral("\uFF11\uFF0C\uFF12\uFF10\uFF10");
    return {
        {"de_DE", "1.200", QStringLiteral("\uFF11\uFF0E\uFF12\uFF10\uFF10"), "12,5", "can be read as 1200 or as 1,2."},
        {"th_TH", "1,200", fullWidthComma, "12.5", "can be read as 1200 or as 1.2."},
        {"ja_JP", "1,200", fullWidthComma, "12.5", "can be read as 1200 or as 1.2."},
        {"fa_IR", "1,200", fullWidthComma, QStringLiteral("12\u066B5"), QStringLiteral("can be read as 1200 or as 1\u066B2.")},
        // Qt's data for these groups no four digits: the locale alone reads
        // nothing, yet the text is 1200 to whoever types it.
        {"es_ES", "1.200", QStringLiteral("\uFF11\uFF0E\uFF12\uFF10\uFF10"), "12,5", "can be read as 1200 or as 1,2."},
        {"ee_GH", "1,200", fullWidthComma, "12.5", "can be read as 1200 or as 1.2."},
    };
}
