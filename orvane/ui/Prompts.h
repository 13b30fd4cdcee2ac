#pragma once
// The prompt service: every message box, input box and open/save/printer
// dialog of the program goes through these functions, so tests can script the
// answers (tests/support/ScriptedPrompts.h) and no test ever blocks on a box.
//
//   if (MsgBox("Delete this route?", vbYesNo | vbQuestion | vbDefaultButton2,
//              "Delete Route") != vbYes) return;
//   MsgBox("Name and Date of Competition is missing", vbExclamation);  // title "Orvane"
//   QString nr = InputBox("Start number:", "Start list", "1");         // "" when cancelled
//   QString file = GetOpenFileName("Open database", dir, "Database (*.mdb)");  // "" = cancel
//   if (!ChoosePrinter(printer)) return;                             // cancel is an answer
//
// Style flags are the familiar ones (buttons + icon + default button); an empty
// title means the application title. A cancelled dialog is never an error.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace orvane {

// Buttons, icons and default button of a message box; add them together.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button that closed a message box.
enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// What a prompt asks; the sink answers it.
struct PromptRequest {
    enum class Kind { Message, Input, OpenFile, OpenFiles, SaveFile, Printer };
    Kind kind = Kind::Message;
    QString text;          // message or input prompt
    QString title;         // already resolved: never empty
    int style = 0;         // message boxes: vbYesNo | vbQuestion | ...
    QString defaultText;   // input boxes
    QString directory;     // file dialogs: start folder or file
    QString filter;        // file dialogs: "Database (*.mdb);;All files (*)"
    QString defaultSuffix; // file dialogs: the ending a typed name without one gets ("mdb")
    bool newNameAllowed = false;  // open-file dialog: a name that does not exist may be chosen
    QString printerName;   // printer dialog: the printer it starts on
    QString acceptLabel;   // file dialogs: the text of the action button ("Import"); "" the standard one

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    // 1, 2 or 3.
    int defaultButton() const { return 1 + ((style >> 8) & 3); }
};

// The answer to a prompt. A cancelled input box, file or printer dialog has
// accepted false and empty texts.
struct PromptAnswer {
    MsgResult button = vbOK;
    bool accepted = true;
    QString text;          // input box text
    QStringList files;     // chosen file(s)
    QString printerName;   // chosen printer
};

// Answers prompts. The program's sink shows Qt dialogs; tests install a
// scripted one.
class PromptSink {
public:
    virtual ~PromptSink() = default;
    virtual PromptAnswer answer(const PromptRequest& request, QPrinter* printer) = 0;
};

// The sink in use (the dialog sink unless a test installed its own); the
// setter returns the previous one. The sink is not owned.
PromptSink* promptSink();
PromptSink* setPromptSink(PromptSink* sink);

// The parent window of the boxes (the main window once it exists).
void setPromptParent(QWidget* parent);

// A message box; returns the button pressed.
MsgResult MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
// An input box; returns the text typed, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
// The filter of every dialog that chooses a competition file.
inline const QString CompetitionFileFilter = QStringLiteral("Orvane Database(*.mdb)");
// File dialogs; "" (or an empty list) when cancelled.
QString GetOpenFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& acceptLabel = QString());
QStringList GetOpenFileNames(const QString& title, const QString& directory, const QString& filter);
// With a default suffix, a chosen name without an ending gets it ("Nats" →
// "Nats.mdb") before anything else happens: the save dialog then asks
// whether to replace the file that will really be written, when it exists
// ("Nats.mdb already exists.\nDo you want to replace it?"; No goes back to
// the dialog).
QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix = QString());
// An open dialog that also takes the name of a file that does not exist yet
// (the caller makes it); such a name without an ending gets defaultSuffix,
// and the dialog then asks whether to create it ("Nats.mdb does not
// exist.\nDo you want to create it?"; No goes back to the dialog).
QString GetOpenOrNewFileName(const QString& title, const QString& directory, const QString& filter,
                             const QString& defaultSuffix);
// The printer dialog on printer (started on its printer name); false when
// cancelled. On OK the printer is set up as chosen.
bool ChoosePrinter(QPrinter& printer, const QString& title = QString());

} // namespace orvane
