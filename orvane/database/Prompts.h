#pragma once
// The boxes the shared services show (a message, a Yes/No question) and the
// help they open, through hooks the window layer sets at start. Without a
// hook a message goes to the debug output, a question is answered No and help
// does nothing, so the services run without a display (tests set the hooks
// to script the answers).

#include <QString>

#include <functional>

namespace orvane {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

using ShowMessageHook = std::function<void(const QString& text, const QString& title, MsgIcon icon)>;
using AskYesNoHook = std::function<bool(const QString& text, const QString& title)>;
using ShowHelpHook = std::function<void(const QString& topic)>;

inline ShowMessageHook gShowMessageHook;
inline ShowMessageHook gShowOkCancelHook;
inline AskYesNoHook gAskYesNoHook;
inline ShowHelpHook gShowHelpHook;

// Shows a box with an OK key.
void ShowMessage(const QString& text, const QString& title, MsgIcon icon);
// Shows a notice with OK and Cancel keys whose answer nobody reads; without
// its hook it goes where ShowMessage goes.
void ShowOkCancel(const QString& text, const QString& title, MsgIcon icon);
// Asks a question with Yes and No keys; true for Yes.
bool AskYesNo(const QString& text, const QString& title);
// The error box of the error convention: "number  description" under the
// title, without an icon.
void ShowErrorBox(long number, const QString& description, const QString& title);
// Opens the program's help at a topic (the help window, once it is set up).
void ShowHelp(const QString& topic);
// The same for a help context number.
void ShowHelp(int context);

} // namespace orvane
