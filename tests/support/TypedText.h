#pragma once
// Typing any text into a control as a user of its script does: one key per
// character, its text the character itself; a character outside the Basic
// Multilingual Plane (U+20BB7) comes, as from an input method, committed
// whole. QTest::keyClicks sends Latin-1 only, so "٩٥" or U+20BB7 would not
// arrive.
//
//   testsupport::typeText(box, QString::fromUtf8("٩٥"));

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace orvane::testsupport {

inline void typeText(QWidget* widget, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(i, 2));
            QCoreApplication::sendEvent(widget, &commit);
            ++i;
            continue;
        }
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace orvane::testsupport
