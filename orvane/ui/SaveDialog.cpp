/*
 * Passes the accept button's text around the four-argument dialog call through a file-level string
 * that promptAcceptText returns while that call runs.
 */
#include "ui/SaveDialog.h"

#include "ui/Prompts.h"

namespace orvane {

namespace {
QString g_acceptText;
}

QString GetSaveFileName(const QString& title, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, const QString& acceptText)
{
    struct Scoped {
        explicit Scoped(const QString& text) { g_acceptText = text; }
        // Runs on an exception too, so the text does not outlast the call.
        ~Scoped() { g_acceptText.clear(); }
    } scoped(acceptText);
    return GetSaveFileName(title, directory, filter, defaultSuffix);
}

QString promptAcceptText() { return g_acceptText; }

} // namespace orvane
