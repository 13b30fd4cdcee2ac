/*
 * Resolves a help context or topic to a compiled-in HTML page and shows it in the single help
 * window. Both URL overloads end in one lookup that falls back to the index, so a caller gets a
 * URL even when no page exists.
 */
#include "ui/Help.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The pages are compiled into the static library; this keeps them linked in.
static void initHelpResources()
{
    // Q_INIT_RESOURCE must be used outside any namespace, so this function stays at global scope;
    // the static initialiser runs it once.
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace orvane {

namespace {

QUrl pageOrIndex(const QString& file)
{
    initHelpResources();
    // The existence test takes the ":/" path while the browser needs the "qrc:/" URL of the same
    // page: "2001.html" is tested as ":/help/2001.html".
    if (!file.isEmpty() && QFile::exists(QStringLiteral(":/help/") + file))
        return QUrl(QStringLiteral("qrc:/help/") + file);
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

} // namespace

QUrl helpPageUrl(int context)
{
    return pageOrIndex(context > 0 ? QString::number(context) + QStringLiteral(".html") : QString());
}

QUrl helpPageUrl(const QString& topic)
{
    const QString t = topic.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return pageOrIndex(QString());
    // Only plain page names: a topic never reaches outside the help pages.
    for (QChar c : t)
        if (!(c.isLetterOrNumber() || c == '-' || c == '_'))
            return pageOrIndex(QString());
    return pageOrIndex(t + QStringLiteral(".html"));
}

frmHelp::frmHelp() : Form(QStringLiteral("frmHelp"))
{
    setCaption(tr("Orvane Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenLinks(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_browser);
    resize(twipsToPx(9000), twipsToPx(7000));
}

void frmHelp::showPage(const QUrl& url)
{
    m_browser->setSource(url);
    // A page without a title leaves the previous caption standing.
    if (!m_browser->documentTitle().isEmpty())
        setCaption(m_browser->documentTitle());
}

void showHelpPage(const QString& topic)
{
    frmHelp* w = frmHelp::open();
    w->showPage(helpPageUrl(topic));
}

} // namespace orvane
