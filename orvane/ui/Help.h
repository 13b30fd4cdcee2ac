#pragma once
// The program's help: HTML pages compiled in as Qt resources (ui/help/),
// shown in one help window (a QTextBrowser) in the MDI area.
//
//   ShowHelp(2001);                // database/Prompts.h: ":/help/2001.html", or the index
//   ShowHelp("entry-windows");     // a named page ("" or 0: the index)
// Both reach showHelpPage through the hook installServiceHooks() sets
// (ui/ErrorGuard.h); showHelpPage can also be called directly.
//
// To add a page: put the HTML file in ui/help/ and list it in help.qrc.

#include "ui/FormRegistry.h"

class QTextBrowser;

namespace orvane {

// The resource URL of a help context's page; the index when it has none.
QUrl helpPageUrl(int context);
QUrl helpPageUrl(const QString& topic);

class frmHelp : public Form<frmHelp> {
    Q_OBJECT
public:
    frmHelp();
    void showPage(const QUrl& url);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

// Opens the help window at a topic's page (a context number as text, or a
// page name), loading the window when needed; the index when there is no page.
void showHelpPage(const QString& topic);

} // namespace orvane
