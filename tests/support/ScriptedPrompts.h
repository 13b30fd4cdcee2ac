#pragma once
// ScriptedPrompts: the scripted answers of the prompt service (ui/Prompts.h)
// for window and logic tests, GoogleTest or Qt Test alike.
//
//   ScriptedPrompts prompts;                               // installed until it goes out of scope
//   prompts.expectBox("Delete this route?", vbYes).title("Delete Route").style(vbYesNo | vbQuestion);
//   prompts.expectInput("Start number:", "12");
//   prompts.expectOpenFile("/tmp/route.txt");
//   prompts.expectPrinterCancel();
//   window->cmdDelete_Click();
//   EXPECT_TRUE(prompts.done()) << prompts.report();        // GoogleTest
//   QVERIFY2(prompts.done(), qPrintable(prompts.report())); // Qt Test
//
// Boxes are answered in the order they were expected. The test fails (through
// GoogleTest or Qt Test, whichever runs it) when a box differs from the
// expectation, when a box comes that was not expected (it is answered with
// Cancel/No/empty so nothing blocks) and, at the end of the scope, when an
// expected box never came. Every request stays in shown() for closer checks.
// While it lives, the shared services' boxes (database/Prompts.h) come here too.

#include "ui/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

class ScriptedPrompts final : public orvane::PromptSink {
public:
    // One expected prompt and its answer; the setters check more of it.
    class Expect {
    public:
        Expect& title(const QString& t) { m_title = t; return *this; }
        Expect& style(int s) { m_style = s; return *this; }
        Expect& icon(int i) { m_icon = i; return *this; }
        Expect& defaultButton(int n) { m_default = n; return *this; }
        Expect& defaultText(const QString& t) { m_defaultText = t; return *this; }
        // A file dialog with this default ending; newNameAllowed: an open
        // dialog that takes a name that does not exist.
        Expect& defaultSuffix(const QString& s) { m_defaultSuffix = s; return *this; }
        Expect& newNameAllowed(bool allowed = true) { m_newNameAllowed = allowed; return *this; }
        // A file dialog with this filter, and with this text on its action button.
        Expect& filter(const QString& f) { m_filter = f; return *this; }
        Expect& acceptLabel(const QString& a) { m_acceptLabel = a; return *this; }
        // The text need only contain the expected text.
        Expect& containing() { m_contains = true; return *this; }
        // A printer dialog answered with "print to file" into this file.
        Expect& toFile(const QString& path) { m_outputFile = path; return *this; }
        // A printer dialog answered with the pages from..to (1-based) chosen.
        Expect& pages(int from, int to) { m_pages = {from, to}; return *this; }
        // Runs while the box is open, before it is answered (another program
        // storing rows on the same file meanwhile).
        Expect& whileShown(std::function<void()> action) { m_whileShown = std::move(action); return *this; }

    private:
        friend class ScriptedPrompts;
        orvane::PromptRequest::Kind m_kind = orvane::PromptRequest::Kind::Message;
        QString m_text;
        bool m_contains = false;
        std::optional<QString> m_title;
        std::optional<int> m_style;
        std::optional<int> m_icon;
        std::optional<int> m_default;
        std::optional<QString> m_defaultText;
        std::optional<QString> m_defaultSuffix;
        std::optional<bool> m_newNameAllowed;
        std::optional<QString> m_filter;
        std::optional<QString> m_acceptLabel;
        std::optional<QString> m_outputFile;
        std::optional<std::pair<int, int>> m_pages;
        std::function<void()> m_whileShown;
        orvane::PromptAnswer m_answer;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // A message box with this text, closed with the given button.
    Expect& expectBox(const QString& text, orvane::MsgResult press = orvane::vbOK);
    // An input box with this prompt, answered with the typed text, or cancelled.
    Expect& expectInput(const QString& prompt, const QString& typed);
    Expect& expectInputCancel(const QString& prompt);
    // File dialogs answered with a file (or files), or cancelled.
    Expect& expectOpenFile(const QString& file);
    Expect& expectOpenFiles(const QStringList& files);
    Expect& expectSaveFile(const QString& file);
    Expect& expectFileCancel(orvane::PromptRequest::Kind kind = orvane::PromptRequest::Kind::OpenFile);
    // The printer dialog: OK (on the given printer, or the one it showed), or cancelled.
    Expect& expectPrinter(const QString& printerName = QString());
    Expect& expectPrinterCancel();

    // Every expected prompt came and nothing else did.
    bool done() const { return m_queue.empty() && m_failures.isEmpty(); }
    int pending() const { return int(m_queue.size()); }
    const QList<orvane::PromptRequest>& shown() const { return m_shown; }
    const QStringList& failures() const { return m_failures; }
    // The failures and the prompts still expected, one per line.
    QString report() const;
    // Forgets what is still expected (a test that checks a failure on purpose).
    void clear() { m_queue.clear(); m_failures.clear(); }

    orvane::PromptAnswer answer(const orvane::PromptRequest& request, QPrinter* printer) override;

private:
    Expect& push(orvane::PromptRequest::Kind kind, const QString& text);
    void fail(const QString& message);

    std::deque<Expect> m_queue;
    QList<orvane::PromptRequest> m_shown;
    QStringList m_failures;
    orvane::PromptSink* m_previous = nullptr;
    struct SavedHooks;
    SavedHooks* m_hooks = nullptr;
};

// A readable one-line description of a prompt (for failure messages).
QString describePrompt(const orvane::PromptRequest& request);
