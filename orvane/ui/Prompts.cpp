/*
 * Turns the program's questions into PromptRequest values and passes them through ask to the
 * current sink, which by default shows Qt dialogs. The public functions fill in a request, read
 * the PromptAnswer and turn a cancelled dialog into an empty result or false. The functions for
 * saving and for opening or creating a file also loop, asking a second question through MsgBox
 * until the user confirms a name or cancels. The sink and the window the boxes stand over are
 * shared by the whole program, and a PromptOwner changes that window for its lifetime.
 */
#include "ui/Prompts.h"
#include "ui/PromptOwner.h"
#include "ui/TextShown.h"
#include "ui/SaveDialog.h"

#include "database/AppInfo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace orvane {

namespace {

// Both windows are held by QPointer, so one that has been destroyed reads as null and promptOwner
// passes over it.
QPointer<QWidget> g_parent;
// The window of the innermost PromptOwner, if any.
QPointer<QWidget> g_owner;

// The order of each list matters: answer finds the default button by its position here. A value
// without a case, vbOKOnly among them, gives a single OK.
QList<QMessageBox::StandardButton> buttonsOf(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case vbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case vbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case vbYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case vbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

// NoButton also falls through to vbOK, which is why answer checks clickedButton separately.
MsgResult resultOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The width a box's frame needs to show its title whole: the title in the
// bold face title bars use, beside the frame's icon and its buttons. A short
// message under a long title ("frmImpTrk_Dll/FillInfo", "13 Type mismatch")
// would otherwise make a box too narrow for it.
int titleWidth(const QWidget* box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // The bar is at least the bold font's height plus 8. With a style height of 20 and a font
    // height of 16 it is 24, so 120 pixels are added to the title's own width.
    const int bar = std::max(box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box),
                             QFontMetrics(font).height() + 8);
    return QFontMetrics(font).horizontalAdvance(box->windowTitle()) + 5 * bar;
}

// Shows real dialogs.
class DialogSink final : public PromptSink {
public:
    PromptAnswer answer(const PromptRequest& r, QPrinter* printer) override
    {
        PromptAnswer a;
        switch (r.kind) {
        case PromptRequest::Kind::Message: {
            showLabelsAsTyped();
            // A name in the text ("<b>Anna</b>") shows as stored, with the
            // text's line breaks.
            QMessageBox box(iconOf(r.icon()), r.title, QString(), QMessageBox::NoButton, promptOwner());
            box.setTextFormat(Qt::PlainText);
            box.setText(r.text);
            // The style is one number: vbYesNo | vbExclamation | vbDefaultButton2 is 4 + 48 + 256
            // = 308, from which buttons() takes 4, icon() 48 and defaultButton() 2.
            const auto buttons = buttonsOf(r.buttons());
            for (auto b : buttons)
                box.addButton(b);
            const int def = r.defaultButton() - 1;
            // A default button the box does not have is ignored: vbDefaultButton3 with vbYesNo
            // gives def = 2 for a list of 2, and Qt chooses the default.
            if (def < buttons.size())
                box.setDefaultButton(buttons[def]);
            // The box lays its contents out in a grid: a row of the title's
            // width keeps it from going narrower.
            if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
                grid->addItem(new QSpacerItem(titleWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                              grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
            box.exec();
            a.button = resultOf(box.standardButton(box.clickedButton()));
            if (!box.clickedButton())
                a.button = buttons.contains(QMessageBox::Cancel) ? vbCancel : resultOf(buttons.first());
            break;
        }
        case PromptRequest::Kind::Input: {
            showLabelsAsTyped();
            bool ok = false;
            a.text = QInputDialog::getText(promptOwner(), r.title, r.text, QLineEdit::Normal, r.defaultText, &ok);
            a.accepted = ok;
            a.button = ok ? vbOK : vbCancel;
            if (!ok)
                a.text.clear();
            break;
        }
        case PromptRequest::Kind::OpenFile:
        case PromptRequest::Kind::SaveFile: {
            QFileDialog dlg(promptOwner(), r.title, r.directory, r.filter);
            const bool save = r.kind == PromptRequest::Kind::SaveFile;
            dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // ExistingFile makes the dialog refuse a name that is not there, so both saving and
            // newNameAllowed need AnyFile.
            dlg.setFileMode(save || r.newNameAllowed ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            dlg.setDefaultSuffix(r.defaultSuffix);
            if (!r.acceptLabel.isEmpty())
                dlg.setLabelText(QFileDialog::Accept, r.acceptLabel);
            // The prompt service asks about replacing, once the name has its ending.
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
            a.accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
            if (a.accepted)
                a.files << dlg.selectedFiles().constFirst();
            break;
        }
        case PromptRequest::Kind::OpenFiles:
            // This static call has no separate sign for Cancel, so an empty list stands for it.
            // The request's defaultSuffix and acceptLabel have no effect here.
            a.files = QFileDialog::getOpenFileNames(promptOwner(), r.title, r.directory, r.filter);
            a.accepted = !a.files.isEmpty();
            break;
        case PromptRequest::Kind::Printer: {
            // The dialog works on the caller's printer and stores the chosen settings in it, so
            // this kind of request needs a printer that is not null.
            QPrintDialog dlg(printer, promptOwner());
            dlg.setWindowTitle(r.title);
            a.accepted = dlg.exec() == QDialog::Accepted;
            if (a.accepted)
                a.printerName = printer->printerName();
            break;
        }
        }
        // The button starts as vbOK, so a cancelled file or printer dialog has to be changed here.
        // Message boxes have set theirs already.
        if (!a.accepted && r.kind != PromptRequest::Kind::Message)
            a.button = vbCancel;
        return a;
    }
};

DialogSink g_dialogSink;
// Not null at any time, since setPromptSink puts the dialog sink in place of a null one; ask
// relies on this.
PromptSink* g_sink = &g_dialogSink;

QString titleOr(const QString& title)
{
    return title.isEmpty() ? appTitle() : title;
}

// The single way to the sink for the functions below. The request is taken by value because its
// title is filled in here, so a sink sees the application title where the caller gave none.
PromptAnswer ask(PromptRequest r, QPrinter* printer = nullptr)
{
    r.title = titleOr(r.title);
    PromptAnswer a = g_sink->answer(r, printer);
    // A chosen file is named once, without doubled or trailing separators
    // ("Orvane//x.mdb" where the folder given ended in one).
    for (QString& file : a.files)
        if (!file.isEmpty())
            file = QDir::cleanPath(file);
    return a;
}

PromptRequest fileRequest(PromptRequest::Kind kind, const QString& title, const QString& directory,
                          const QString& filter)
{
    PromptRequest r;
    r.kind = kind;
    r.title = title;
    r.directory = directory;
    r.filter = filter;
    // Every dialog that chooses a competition file gives a name typed without
    // an ending ".mdb", as File > Open does.
    if (filter == CompetitionFileFilter)
        r.defaultSuffix = QStringLiteral("mdb");
    return r;
}

} // namespace

PromptSink* promptSink() { return g_sink; }

// The caller keeps ownership of its sink and has to put the returned one back before destroying
// its own, or g_sink would point at a dead object.
PromptSink* setPromptSink(PromptSink* sink)
{
    PromptSink* old = g_sink;
    g_sink = sink ? sink : &g_dialogSink;
    return old;
}

void setPromptParent(QWidget* parent) { g_parent = parent; }

// m_previous takes the old owner before the body replaces it, so owners nest like a stack and have
// to go away in the reverse order. The box stands over the top-level window of the widget given; a
// null window falls back to the main window.
PromptOwner::PromptOwner(QWidget* window) : m_previous(g_owner) { g_owner = window ? window->window() : nullptr; }
PromptOwner::~PromptOwner() { g_owner = m_previous; }
QWidget* promptOwner() { return g_owner ? g_owner.data() : g_parent.data(); }

MsgResult MsgBox(const QString& text, int style, const QString& title)
{
    PromptRequest r;
    r.text = text;
    r.style = style;
    r.title = title;
    return ask(r).button;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    PromptRequest r;
    r.kind = PromptRequest::Kind::Input;
    r.text = prompt;
    r.title = title;
    r.defaultText = defaultText;
    const PromptAnswer a = ask(r);
    // Cancel and an OK on an empty box both come back as an empty string, so a caller cannot tell
    // them apart.
    return a.accepted ? a.text : QString();
}

namespace {

// The chosen name with the default ending when it has none.
QString withSuffix(const QString& file, const QString& suffix)
{
    // Any existing ending counts, not just the default one: with "mdb", "Nats" becomes "Nats.mdb"
    // but "Nats.old" stays as it is.
    if (suffix.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + QLatin1Char('.') + suffix;
}

} // namespace

QString GetOpenFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& acceptLabel)
{
    PromptRequest r = fileRequest(PromptRequest::Kind::OpenFile, title, directory, filter);
    r.acceptLabel = acceptLabel;
    const PromptAnswer a = ask(r);
    if (!a.accepted || a.files.isEmpty())
        return QString();
    const QString& file = a.files.first();
    // The name as chosen wins when it exists, so a file without an ending can still be opened.
    // Otherwise the ending is added, and the result is not checked again.
    return QFileInfo::exists(file) ? file : withSuffix(file, r.defaultSuffix);
}

QStringList GetOpenFileNames(const QString& title, const QString& directory, const QString& filter)
{
    const PromptAnswer a = ask(fileRequest(PromptRequest::Kind::OpenFiles, title, directory, filter));
    return a.accepted ? a.files : QStringList();
}

QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix)
{
    return GetSaveFileName(title, directory, filter, defaultSuffix, QString());
}

QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptLabel)
{
    return GetSaveFileName(title, directory, filter, defaultSuffix, acceptLabel, true);
}

// The other two overloads end here, with askReplace true. With askReplace false the first accepted
// name is returned even when the file exists, and the caller has to deal with replacing it.
QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptLabel, bool askReplace)
{
    PromptRequest r = fileRequest(PromptRequest::Kind::SaveFile, title, directory, filter);
    r.defaultSuffix = defaultSuffix;
    r.acceptLabel = acceptLabel;
    for (;;) {
        const PromptAnswer a = ask(r);
        if (!a.accepted || a.files.isEmpty())
            return QString();
        // The ending is added before the check for an existing file, so the question is about the
        // file that will be written: "Nats" asks about "Nats.mdb".
        const QString file = withSuffix(a.files.first(), defaultSuffix);
        if (!askReplace || !QFileInfo::exists(file))
            return file;
        const QString question = QFileInfo(file).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");
        // The default button is No, so pressing Enter does not agree to replacing the file.
        if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes)
            return file;
        // The dialog comes back on the name just refused, so the user can change it instead of
        // starting over.
        r.directory = file;
    }
}

// Nothing is created here: after Yes the name of a file that does not exist is returned. For
// "Nats" the order is an existing "Nats", then an existing "Nats.mdb", then the question about
// creating "Nats.mdb".
QString GetOpenOrNewFileName(const QString& title, const QString& directory, const QString& filter,
                             const QString& defaultSuffix)
{
    PromptRequest r = fileRequest(PromptRequest::Kind::OpenFile, title, directory, filter);
    r.defaultSuffix = defaultSuffix;
    r.newNameAllowed = true;
    for (;;) {
        const PromptAnswer a = ask(r);
        if (!a.accepted || a.files.isEmpty())
            return QString();
        // A file that exists opens under its own name.
        if (QFileInfo::exists(a.files.first()))
            return a.files.first();
        // A name that does not exist is made only when the user says so; No
        // goes back to the dialog.
        const QString file = withSuffix(a.files.first(), defaultSuffix);
        // The name has its ending now and may match a file after all, which is opened without a
        // question.
        if (QFileInfo::exists(file))
            return file;
        const QString question = QFileInfo(file).fileName() + QStringLiteral(" does not exist.\nDo you want to create it?");
        if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2, title) == vbYes)
            return file;
        r.directory = file;
    }
}

bool ChoosePrinter(QPrinter& printer, const QString& title)
{
    PromptRequest r;
    r.kind = PromptRequest::Kind::Printer;
    r.title = title;
    r.printerName = printer.printerName();
    const PromptAnswer a = ask(r, &printer);
    // The Qt dialog has already set the printer up. This serves a sink that answers with a name
    // and leaves the printer untouched.
    if (a.accepted && !a.printerName.isEmpty() && printer.printerName() != a.printerName)
        printer.setPrinterName(a.printerName);
    return a.accepted;
}

} // namespace orvane
