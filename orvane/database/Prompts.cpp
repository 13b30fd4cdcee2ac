/*
 * Sends messages, questions and help requests to the hook set for them, or to the debug output
 * when there is none. ShowErrorBox and the number form of ShowHelp only build a text and pass it
 * on, so they need no hook of their own.
 */
#include "database/Prompts.h"

#include <QDebug>

namespace orvane {

void ShowMessage(const QString& text, const QString& title, MsgIcon icon)
{
    if (gShowMessageHook)
        gShowMessageHook(text, title, icon);
    else
        qWarning().noquote() << title << ":" << text;
}

void ShowOkCancel(const QString& text, const QString& title, MsgIcon icon)
{
    if (gShowOkCancelHook)
        gShowOkCancelHook(text, title, icon);
    else
        ShowMessage(text, title, icon);
}

bool AskYesNo(const QString& text, const QString& title)
{
    if (gAskYesNoHook)
        return gAskYesNoHook(text, title);
    // The answer is logged too, because the caller carries on as if No had been chosen.
    qWarning().noquote() << title << ":" << text << "(answered No)";
    return false;
}

void ShowErrorBox(long number, const QString& description, const QString& title)
{
    ShowMessage(QString::number(number) + QStringLiteral("  ") + description, title, MsgIcon::None);
}

void ShowHelp(const QString& topic)
{
    if (gShowHelpHook)
        gShowHelpHook(topic);
    else
        qInfo().noquote() << "Help:" << topic;
}

void ShowHelp(int context)
{
    ShowHelp(QString::number(context));
}

} // namespace orvane
