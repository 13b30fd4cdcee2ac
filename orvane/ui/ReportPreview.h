#pragma once
// The preview window of a report: a QPrintPreviewWidget in an MDI sub-window
// with its own print, page and zoom commands. Every showReport opens a new
// preview with its own copy of the report and its rows.
//
//   showReport(rpt);                 // placed at top 0, the MDI area's height,
//                                    // rpt.previewWidth twips wide, captioned rpt.caption
//   printReportWithDialog(rpt);      // one printer dialog (cancel is quiet), the pages
//                                    // chosen there (all unless a range was chosen)
//
// Activating the preview runs rpt.onActivate; closing it runs rpt.onTerminate.

#include "platform/Report.h"

#include <QWidget>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QMdiSubWindow;

namespace orvane {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(const Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const Report& report() const { return m_report; }
    const ReportLayout& layout() const { return m_layout; }
    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    QMdiSubWindow* subWindow() const;

    // The toolbar's Print: one printer dialog, then the pages chosen there.
    bool printWithDialog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void paint(QPrinter* printer);

    Report m_report;
    ReportLayout m_layout;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    bool m_terminated = false;
};

// Opens a new preview of the report in the MDI area (a top-level window without one).
ReportPreview* showReport(const Report& report);
// Shows the printer dialog through the prompt service and prints every page to
// the chosen printer; false when cancelled or nothing was printed.
bool printReportWithDialog(const Report& report);
// Sets a printer up for the program's printer (gstrPrinterName) or the default.
void preparePrinter(QPrinter& printer);

} // namespace orvane
