#pragma once
// PrintWindow: the shape every print window shares. It owns the list of
// prepared tests cboPrint[0] (a second list cboPrint[1] when asked for), the
// buttons cmdPrint[i] and their dispatch ("View Report"-like button 0 runs
// Report_View, the one captioned "Exit" closes), the window's placement, the
// competition-record check, the report's standard captions and the preview
// or direct-print run. A window declares only its report:
//
//   class frmPrintCompetitors : public Form<frmPrintCompetitors, PrintWindow> {
//   public:
//       frmPrintCompetitors() : Form("frmPrintCompetitors") {
//           setupPrintWindow("Select Route:", {"View Report", "Exit"});
//           placement = {2000, 6000, 4650, 3885};           // top, left, width, height (twips)
//       }
//   protected:
//       void Report_View() override {
//           guard(this, "Report_View", [&] {
//               if (!checkCompetitionRecord()) return;    // box, competition window opened
//               const int test = chosenTest();             // item data of cboPrint[0]; 0 when none
//               if (test <= 0) return;
//               Report rpt = buildCompetitorList(test);    // the UI-free builder, tested on its text
//               setupReport(rpt);                           // margins, lblCompetition, lblApplication
//               showPrintReport(rpt);                       // preview; closing it unloads this window
//           });
//       }
//   };
//
// Cbo_Fill (the prepared tests, "Route " + name, item data NavTestNr, first
// selected) runs at load; a window with another list overrides it, and
// cmdPrint_Click for other buttons. printDirect prints reports through one
// printer dialog and then restores the program's printer. The frame guards
// "Form_Load", "Cbo_Fill" and "cmdPrint_Click" in the style printErrors.
//
// The free functions below are the same steps for windows not built on it.

#include "platform/ReportPattern.h"
#include "ui/ErrorGuard.h"
#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace orvane {

// Fills the combo box with the prepared tests ("Route " + name, item data
// NavTestNr) and selects the first; returns how many there are (the box
// stays empty without).
int fillPreparedTests(QComboBox* combo, const QStringList& extraColumns = {});

// True when table Competition has a row. Otherwise shows "Name and Date of
// Competition is missing" with the given title and icon, opens the
// competition window (through the main window) when openWindow is set, and
// returns false.
bool checkCompetitionRecord(const QString& title = QStringLiteral("Missing Data"), int icon = 16,
                            bool openWindow = true);

// The competition's name (CompName of its row; "" without one).
QString competitionName();

class PrintWindow : public MdiForm {
    Q_OBJECT
public:
    explicit PrintWindow(const QString& name, int slot = NoSlot);

    std::array<QComboBox*, 2> cboPrint{};
    std::array<QLabel*, 2> lblPrint{};
    QList<QPushButton*> cmdPrint;

    // Where the window opens, in twips; centred puts it in the middle of the
    // MDI area instead of at top and left.
    struct Placement {
        int top = 2000;
        int left = 6000;
        int width = 0;
        int height = 0;
        bool centred = false;
    };
    Placement placement;
    ErrorStyle printErrors = ErrorStyle::standard();
    // The short handlers of some windows: "number  description" under a fixed
    // title ("Loading Form", "cboFill", "cmdPrint", "Unloading Form"), no log.
    bool simpleErrors = false;
    // The style of a frame procedure: printErrors, or the simple handler's
    // title when simpleErrors is set.
    ErrorStyle frameErrors(const QString& simpleTitle) const;
    static ErrorStyle simpleHandler(const QString& title) { return ErrorStyle::untitled().withTitle(title); }

    // The NavTestNr of the test chosen in cboPrint[0] (0 when none).
    int chosenTest() const;
    // The same for a report: no chosen test raises 381 "Invalid property
    // array index".
    int requireChosenTest() const;
    // The last preview this window opened (nullptr when none is open).
    ReportPreview* preview() const { return m_preview; }

protected:
    // Builds the caption and list cboPrint[0] (and cboPrint[1] under its own
    // caption when secondList is given) and a row of buttons cmdPrint[0..];
    // call once from the constructor.
    void setupPrintWindow(const QString& listCaption, const QStringList& buttons,
                          const QString& secondList = QString());
    // The pieces setupPrintWindow arranges, for a window that arranges its
    // own: the list cboPrint[index] with its caption lblPrint[index], and the
    // buttons cmdPrint[0..] in a row (connected to cmdPrint_Click).
    void makeList(int index, const QString& caption);
    QHBoxLayout* makeButtons(const QStringList& buttons);

    // The next button cmdPrint[i] (objectName "cmdPrint" + i), its click
    // dispatched to cmdPrint_Click(i); for a window with a layout of its own.
    QPushButton* addPrintButton(const QString& caption);

    virtual void Cbo_Fill();
    virtual void cmdPrint_Click(int index);
    virtual void Report_View() = 0;

    // The print windows' page setup (platform/ReportPattern.h) and captions:
    // "Section2" lblCompetition the competition's name, "Section3"
    // lblApplication the footer text, where the report has those labels.
    void setupReport(Report& rpt) const;
    // Shows the report in a preview; closing the preview unloads this window
    // when unloadOnClose is set.
    ReportPreview* showPrintReport(const Report& rpt, bool unloadOnClose = true);
    // Prints the reports through one printer dialog; false when cancelled.
    bool printDirect(const QList<const Report*>& reports);

    void Form_Load() override;
    void Form_Unload() override;

private:
    QPointer<ReportPreview> m_preview;
};

} // namespace orvane
