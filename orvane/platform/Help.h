#pragma once
// The program's help: HTML pages compiled in as Qt resources (platform/help/),
// shown in one help window (a QTextBrowser) in the MDI area.
//
//   ShowHelp(0);                   // the help index
//   ShowHelp(2001);                // ":/help/2001.html", or the index when there is none
//   showHelpPage("entry-windows"); // a named page (also database/Prompts.h ShowHelp(topic))
//
// To add a page: put the HTML file in platform/help/ and list it in help.qrc.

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

// Opens the help window at a context's page (loading the window when needed).
void ShowHelp(int context);
void showHelpPage(const QString& topic);

} // namespace orvane
