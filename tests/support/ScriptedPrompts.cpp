/*
 * Stands in for the user at the program's prompts. The expect methods queue prompts with their
 * answers; `answer`, called as the installed sink, takes the front one, compares it with the
 * request and returns the scripted answer. Differences go through `fail`, which stores the message
 * and reports it to the test framework that is running. The constructor swaps in the sink and the
 * service hooks, and the destructor puts both back, so nested instances must end in reverse order.
 */
#include "ScriptedPrompts.h"

#include "database/Prompts.h"
#include "ui/ErrorGuard.h"

#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using orvane::PromptAnswer;
using orvane::PromptRequest;

namespace {

const char* kindName(PromptRequest::Kind k)
{
    switch (k) {
    case PromptRequest::Kind::Message: return "message box";
    case PromptRequest::Kind::Input: return "input box";
    case PromptRequest::Kind::OpenFile: return "open-file dialog";
    case PromptRequest::Kind::OpenFiles: return "open-files dialog";
    case PromptRequest::Kind::SaveFile: return "save-file dialog";
    case PromptRequest::Kind::Printer: return "printer dialog";
    }
    // Reached only by a kind that has no case above.
    return "prompt";
}

} // namespace

QString describePrompt(const PromptRequest& r)
{
    return QStringLiteral("%1 \"%2\" titled \"%3\" style %4")
        .arg(QLatin1String(kindName(r.kind)), r.text, r.title)
        .arg(r.style);
}

// The member initializers copy the global hooks at the moment the struct is created, so creating
// one is the whole act of saving.
struct ScriptedPrompts::SavedHooks {
    orvane::ShowMessageHook message = orvane::gShowMessageHook;
    orvane::ShowMessageHook okCancel = orvane::gShowOkCancelHook;
    orvane::AskYesNoHook ask = orvane::gAskYesNoHook;
    orvane::ShowHelpHook help = orvane::gShowHelpHook;
};

// The hooks are saved in the initializer list, before the body calls installServiceHooks. Saving
// them later would make the destructor restore the wrong ones.
ScriptedPrompts::ScriptedPrompts() : m_hooks(new SavedHooks)
{
    m_previous = orvane::setPromptSink(this);
    orvane::installServiceHooks();
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Sink and hooks go back first, then the expectations still queued are reported as failures.
    orvane::setPromptSink(m_previous);
    orvane::gShowMessageHook = m_hooks->message;
    orvane::gShowOkCancelHook = m_hooks->okCancel;
    orvane::gAskYesNoHook = m_hooks->ask;
    orvane::gShowHelpHook = m_hooks->help;
    delete m_hooks;
    for (const Expect& e : m_queue)
        fail(QStringLiteral("expected %1 \"%2\" never came").arg(QLatin1String(kindName(e.m_kind)), e.m_text));
}

QString ScriptedPrompts::report() const
{
    // Works on a copy, so asking for the report does not add the pending prompts to the recorded
    // failures.
    QStringList lines = m_failures;
    for (const Expect& e : m_queue)
        lines << QStringLiteral("still expected: %1 \"%2\"").arg(QLatin1String(kindName(e.m_kind)), e.m_text);
    return lines.join('\n');
}

ScriptedPrompts::Expect& ScriptedPrompts::push(PromptRequest::Kind kind, const QString& text)
{
    Expect e;
    e.m_kind = kind;
    e.m_text = text;
    m_queue.push_back(e);
    // The setters chained on this reference write into the queued entry itself. A deque keeps
    // references to its elements valid when more are pushed at the end, so an earlier one can
    // still be refined until its prompt is answered.
    return m_queue.back();
}

ScriptedPrompts::Expect& ScriptedPrompts::expectBox(const QString& text, orvane::MsgResult press)
{
    Expect& e = push(PromptRequest::Kind::Message, text);
    e.m_answer.button = press;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectInput(const QString& prompt, const QString& typed)
{
    Expect& e = push(PromptRequest::Kind::Input, prompt);
    e.m_answer.text = typed;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectInputCancel(const QString& prompt)
{
    Expect& e = push(PromptRequest::Kind::Input, prompt);
    // Cancelling sets both the flag and the button, so code that tests either one sees it.
    e.m_answer.accepted = false;
    e.m_answer.button = orvane::vbCancel;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectOpenFile(const QString& file)
{
    // Queued without a text, which makes `answer` skip the text comparison; the title, filter and
    // other setters can still narrow it.
    Expect& e = push(PromptRequest::Kind::OpenFile, QString());
    e.m_answer.files = QStringList{file};
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectOpenFiles(const QStringList& files)
{
    Expect& e = push(PromptRequest::Kind::OpenFiles, QString());
    e.m_answer.files = files;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectSaveFile(const QString& file)
{
    Expect& e = push(PromptRequest::Kind::SaveFile, QString());
    e.m_answer.files = QStringList{file};
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectFileCancel(PromptRequest::Kind kind)
{
    Expect& e = push(kind, QString());
    e.m_answer.accepted = false;
    e.m_answer.button = orvane::vbCancel;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectPrinter(const QString& printerName)
{
    Expect& e = push(PromptRequest::Kind::Printer, QString());
    // Left empty, the name is filled in by `answer` with the printer the request showed.
    e.m_answer.printerName = printerName;
    return e;
}

ScriptedPrompts::Expect& ScriptedPrompts::expectPrinterCancel()
{
    Expect& e = push(PromptRequest::Kind::Printer, QString());
    e.m_answer.accepted = false;
    e.m_answer.button = orvane::vbCancel;
    return e;
}

// GoogleTest is asked first, as its current test info is null outside a running test. Under Qt
// Test only the first failure of a function goes to qFail; later ones, and those outside both
// frameworks, become warnings. The message is kept in m_failures in each case, so `done` turns
// false.
void ScriptedPrompts::fail(const QString& message)
{
    m_failures << message;
    const QByteArray text = ("ScriptedPrompts: " + message).toUtf8();
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << text.constData();
    } else if (QTest::currentTestFunction() && !QTest::currentTestFailed()) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    } else {
        qWarning("%s", text.constData());
    }
}

PromptAnswer ScriptedPrompts::answer(const PromptRequest& r, QPrinter* printer)
{
    m_shown << r;
    // The fallback reply presses a button the box has: No for Yes/No, OK for a box with OK alone,
    // Cancel for the rest.
    PromptAnswer cancel;
    cancel.accepted = false;
    cancel.button = (r.buttons() == orvane::vbYesNo) ? orvane::vbNo
                  : (r.buttons() == orvane::vbOKOnly) ? orvane::vbOK
                                                      : orvane::vbCancel;
    if (m_queue.empty()) {
        fail("unexpected " + describePrompt(r));
        return cancel;
    }
    // Copied, because pop_front destroys the element. It is removed before the whileShown action
    // runs, so a prompt raised inside that action meets the next expectation instead of this one.
    const Expect e = m_queue.front();
    m_queue.pop_front();
    if (e.m_whileShown)
        e.m_whileShown();
    // The differences are collected, so one failure message names them all.
    QStringList wrong;
    if (e.m_kind != r.kind)
        wrong << QStringLiteral("a %1 was expected").arg(QLatin1String(kindName(e.m_kind)));
    // With `containing`, "Delete" matches "Delete this route?"; without it the whole text must be
    // equal.
    const bool textOk = e.m_contains ? r.text.contains(e.m_text) : r.text == e.m_text;
    if (!e.m_text.isEmpty() && !textOk)
        wrong << QStringLiteral("text \"%1\" was expected").arg(e.m_text);
    // This check and those below run only for what the test set; an empty optional means the
    // property is not compared.
    if (e.m_title && *e.m_title != r.title)
        wrong << QStringLiteral("title \"%1\" was expected").arg(*e.m_title);
    if (e.m_style && *e.m_style != r.style)
        wrong << QStringLiteral("style %1 was expected").arg(*e.m_style);
    if (e.m_icon && *e.m_icon != r.icon())
        wrong << QStringLiteral("icon %1 was expected").arg(*e.m_icon);
    if (e.m_default && *e.m_default != r.defaultButton())
        wrong << QStringLiteral("default button %1 was expected").arg(*e.m_default);
    if (e.m_defaultText && *e.m_defaultText != r.defaultText)
        wrong << QStringLiteral("default text \"%1\" was expected").arg(*e.m_defaultText);
    if (e.m_defaultSuffix && *e.m_defaultSuffix != r.defaultSuffix)
        wrong << QStringLiteral("default suffix \"%1\" was expected").arg(*e.m_defaultSuffix);
    if (e.m_filter && *e.m_filter != r.filter)
        wrong << QStringLiteral("filter \"%1\" was expected").arg(*e.m_filter);
    if (e.m_acceptLabel && *e.m_acceptLabel != r.acceptLabel)
        wrong << QStringLiteral("action button \"%1\" was expected").arg(*e.m_acceptLabel);
    if (e.m_newNameAllowed && *e.m_newNameAllowed != r.newNameAllowed)
        wrong << (*e.m_newNameAllowed ? QStringLiteral("a dialog taking new names was expected")
                                      : QStringLiteral("a dialog for existing files was expected"));
    if (!wrong.isEmpty()) {
        fail(describePrompt(r) + ": " + wrong.join("; "));
        // After a mismatch of text or style the scripted answer is still given, so the code under
        // test carries on along the planned path. For another kind of prompt that answer would not
        // fit, hence the fallback. Either way the expectation is used up and the printer stays
        // untouched.
        return e.m_kind == r.kind ? e.m_answer : cancel;
    }
    PromptAnswer a = e.m_answer;
    if (r.kind == PromptRequest::Kind::Printer && a.accepted && a.printerName.isEmpty())
        a.printerName = r.printerName;
    // What the user would set in the printer dialog itself.
    if (r.kind == PromptRequest::Kind::Printer && a.accepted && printer) {
        // The PDF format is set explicitly, so the output does not depend on the ending of the
        // file name.
        if (e.m_outputFile) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(*e.m_outputFile);
        }
        // The range mode goes with the numbers: pages(2, 3) selects pages 2 and 3, both included.
        if (e.m_pages) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(e.m_pages->first, e.m_pages->second);
        }
    }
    return a;
}
