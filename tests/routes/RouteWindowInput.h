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
