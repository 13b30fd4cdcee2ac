#pragma once
// What the pentathlon window tests do as a user does: read the report
// preview opened last, type into a box from its first place, and click a
// competitor in the entry window's tree (expanding it with the keyboard).
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TypedText.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "pentathlon/frmPentathlon.h"
#include "ui/WindowGlobals.h"
#include "ui/ReportPreview.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace pentwindows {

// What every pentathlon window test starts with: the window scope (the
// menu's kind kept, the pentathlon test 1), a competition file and the
// scripted boxes; and ends with, in the reverse order.
struct Session {
    std::unique_ptr<orvane::testsupport::WindowTestScope> scope;
    std::unique_ptr<orvane::testsupport::CompetitionFixture> fx;
    std::unique_ptr<ScriptedPrompts> prompts;

    void open(const QSize& area = QSize())
    {
        scope = area.isValid() ? std::make_unique<orvane::testsupport::WindowTestScope>(area)
                               : std::make_unique<orvane::testsupport::WindowTestScope>();
        scope->keep(orvane::gintPentKind);
        scope->set(orvane::gintPentTestNr, int16_t(1));
        fx = std::make_unique<orvane::testsupport::CompetitionFixture>();
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void close()
    {
        prompts.reset();
        fx.reset();
        scope.reset();
    }
};

// A result or timing-sheet window opened as its menu item opens it: the
// kind set, then shown (or set up again) and active; null when it is not.
template <class Window>
Window* openKind(int kind)
{
    orvane::gintPentKind = int16_t(kind);
    Window* w = Window::openKind();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

inline orvane::ReportPreview* lastPreview(QMdiArea* area)
{
    orvane::ReportPreview* found = nullptr;
    for (QMdiSubWindow* s : area->subWindowList())
        if (auto* p = qobject_cast<orvane::ReportPreview*>(s->widget()))
            found = p;
    return found;
}

inline void typeAt(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    orvane::testsupport::typeText(box, text); // in any script: "٠٩٣٠٠٠" too
}

// False when the tree has no node of the competitor.
inline bool chooseCompetitor(orvane::frmPentathlon* w, int compNr)
{
    QTreeWidget* t = w->trwPent;
    QTreeWidgetItem* root = t->topLevelItem(0);
    if (!root)
        return false;
    if (!root->isExpanded()) {
        t->setFocus();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(root).center());
        QTest::keyClick(t, Qt::Key_Right);
    }
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        if (item->data(0, orvane::frmPentathlon::CompNrRole).toInt() == compNr) {
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
            return t->currentItem() == item;
        }
    }
    return false;
}

} // namespace pentwindows
