#pragma once
// The window the boxes of the prompt service (ui/Prompts.h) stand over: the
// main window (setPromptParent), or, while a PromptOwner lives, its window.
// A window of its own beside the main window (the settings window) asks its
// questions in front of itself, never behind the main window:
//
//   PromptOwner owner(this);
//   if (MsgBox(...) == vbYes) ...

#include <QPointer>

class QWidget;

namespace orvane {

class PromptOwner {
public:
    explicit PromptOwner(QWidget* window);
    ~PromptOwner();
    PromptOwner(const PromptOwner&) = delete;
    PromptOwner& operator=(const PromptOwner&) = delete;

private:
    QPointer<QWidget> m_previous;
};

// The window the next box stands over (nullptr: none).
QWidget* promptOwner();

} // namespace orvane
