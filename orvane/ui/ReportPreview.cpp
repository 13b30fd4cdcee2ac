/*
 * Shows a laid-out report in a preview, inside the MDI area if there is one and otherwise as a
 * separate window, and prints it once a printer is chosen. The preview keeps one layout, from
 * which both the screen pages and its own printing are drawn; printReportWithDialog does without a
 * window and lays the report out itself. The preview's printer serves only the screen, since each
 * print run creates another.
 */
#include "ui/ReportPreview.h"

#include "ui/Printing.h"
#include "ui/FormRegistry.h"
#include "ui/Prompts.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

void preparePrinter(QPrinter& printer)
{
    // An empty name leaves the printer Qt selected by default. Callers run this before
    // ChoosePrinter, so a choice made there comes last.
    const QString name = programPrinterName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
}

bool printReportWithDialog(const Report& report)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!ChoosePrinter(printer))
        return false;
    return printReport(chosenPages(report.layout(), printer), printer);
}

ReportPreview::ReportPreview(const Report& report, QWidget* parent)
    : QWidget(parent), m_report(report), m_layout(report.layout()),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(report.name.isEmpty() ? QStringLiteral("ReportPreview") : report.name);
    setWindowTitle(report.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Full page mode with zero margins puts the origin at the paper's corner, so the layout is
    // drawn against the whole sheet.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(QPageLayout(m_layout.pageSize, m_layout.orientation, QMarginsF()));

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrPreview"));
    // The key becomes the object name and is not translated, so an action can be found by it in
    // any language.
    auto add = [&](const QString& key, const QString& text, auto fn) {
        QAction* a = bar->addAction(text, this, fn);
        a->setObjectName(key);
        return a;
    };
    add(QStringLiteral("Print"), tr("Print"), [this] { printWithDialog(); });
    bar->addSeparator();
    add(QStringLiteral("First"), tr("|<"), [this] { m_preview->setCurrentPage(1); });
    // Pages count from 1: on page 1, max(1, 0) stays at 1. Next has no such bound here and leaves
    // a number past the end to the widget.
    add(QStringLiteral("Previous"), tr("<"), [this] { m_preview->setCurrentPage(std::max(1, m_preview->currentPage() - 1)); });
    add(QStringLiteral("Next"), tr(">"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    add(QStringLiteral("Last"), tr(">|"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    bar->addSeparator();
    add(QStringLiteral("ZoomIn"), tr("Zoom in"), [this] { m_preview->zoomIn(); });
    add(QStringLiteral("ZoomOut"), tr("Zoom out"), [this] { m_preview->zoomOut(); });
    add(QStringLiteral("FitWidth"), tr("Page width"), [this] { m_preview->fitToWidth(); });
    add(QStringLiteral("FitPage"), tr("Whole page"), [this] { m_preview->fitInView(); });
    bar->addSeparator();
    add(QStringLiteral("Close"), tr("Close"), [this] {
        // Closing the MDI frame also closes the widget inside it, so closeEvent below runs on
        // either path.
        if (QWidget* f = subWindow())
            f->close();
        else
            close();
    });

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(m_preview, 1);
}

// Defined here because unique_ptr needs the complete QPrinter type to delete it.
ReportPreview::~ReportPreview() = default;

QMdiSubWindow* ReportPreview::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void ReportPreview::paint(QPrinter* printer)
{
    renderReport(m_layout, *printer, printer->resolution());
}

bool ReportPreview::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!ChoosePrinter(printer))
        return false;
    // Uses the kept layout, so the pages printed are those previewed, and a separate printer
    // leaves the preview's page setup untouched.
    return printReport(chosenPages(m_layout, printer), printer);
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. The flag is set before the callback, so
    // onTerminate runs once even if it closes the window again.
    if (!m_terminated) {
        m_terminated = true;
        if (m_report.onTerminate)
            m_report.onTerminate();
    }
    event->accept();
}

ReportPreview* showReport(const Report& report)
{
    auto* preview = new ReportPreview(report);
    if (QMdiArea* area = mdiArea()) {
        // addSubWindow makes the frame the preview's parent, which is what subWindow() later
        // finds.
        QMdiSubWindow* sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(report.caption);
        if (report.onActivate) {
            // The hook is copied because the connection outlives this call, while report is only
            // the caller's reference. Connecting before show() lets the first activation reach it,
            // and it runs again on each later one.
            auto hook = report.onActivate;
            QObject::connect(sub, &QMdiSubWindow::aboutToActivate, preview, [hook] { hook(); });
        }
        // As wide as the report asks, never wider than the area: a landscape
        // page on a small screen keeps the window's own keys in sight.
        sub->setGeometry(0, 0, std::min(twipsToPx(report.previewWidth), area->viewport()->width()),
                         area->viewport()->height());
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        // Without an MDI area the hook below runs just once, after show(), and not on later
        // activations.
        preview->resize(twipsToPx(report.previewWidth), 700);
        preview->show();
        if (report.onActivate)
            report.onActivate();
    }
    // The preview deletes itself when closed, so the caller must neither delete it nor use the
    // pointer after that.
    return preview;
}

} // namespace orvane
