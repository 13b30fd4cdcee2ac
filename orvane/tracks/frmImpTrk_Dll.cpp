/*
 * Reads a track file chosen by the user and stores its points for one competitor of the current
 * navigation test. Loading the window or choosing a competitor leads to TrkRecords and TrkTime,
 * which turn the text of the competitor box into the number, row count and times that the later
 * steps use. SelectFile then remembers a file and enables the import button. ImportAdd rereads the
 * times, lets FileDownload run the reader with ImportProgress reporting to the bars, and counts
 * the stored rows again. Because m_compNr is shared by counting, deleting and importing,
 * TrkRecords has to run after the competitor box changes and before either of the other two.
 */
#include "tracks/frmImpTrk_Dll.h"

#include "common/TextDirection.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/NavDiagnostic.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestView.h"
#include "tracks/ReaderSupport.h"
#include "tracks/TrackImport.h"
#include "tracks/frmTrackParts.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"
#include "ui/CommonWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace orvane {

namespace {

const QString kCaption = QStringLiteral("Import track data from file");
// Settings key for the last folder used: SelectFile writes it, and both Form_Load and SelectFile
// read it, with gstrUserFolder as the fallback.
const QString kTrackIn = QStringLiteral("FilePath/TrackIn");

// The window's "Error on ..." boxes: OK, no icon, no log.
ErrorStyle errorOn(const char* title) { return ErrorStyle::errorOn(QLatin1String(title), 0); }

} // namespace

// Builds and arranges the widgets only. Database values, formats and start values come in
// Form_Load, so nothing here may rely on m_test or m_list.
frmImpTrk_Dll::frmImpTrk_Dll() : Form(QStringLiteral("frmImpTrk_Dll"), 15)
{
    setCaption(kCaption);
    auto* top = new QVBoxLayout(this);
    tbrImpTrk = closeToolBar(this, QStringLiteral("tbrImpTrk"));
    top->addWidget(tbrImpTrk);

    for (int i = 0; i < int(lblImpTrk.size()); ++i)
        lblImpTrk[i] = named(new QLabel(this), QStringLiteral("lblImpTrk(%1)").arg(i));
    for (int i = 0; i < 2; ++i) {
        cboImpTrk[i] = named(new QComboBox(this), QStringLiteral("cboImpTrk(%1)").arg(i));
        cboImpTrk[i]->setEditable(true);
        pgrImpTrk[i] = named(new QProgressBar(this), QStringLiteral("pgrImpTrk(%1)").arg(i));
        pgrImpTrk[i]->setTextVisible(false);
    }
    const char* buttons[] = {"Rermove from DB", "Select File", "Import/Add"};
    for (int i = 0; i < 3; ++i) {
        cmdImpTrk[i] = named(new QPushButton(QLatin1String(buttons[i]), this), QStringLiteral("cmdImpTrk(%1)").arg(i));
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives. It is also the case number in cmdImpTrk_Click, so the order of the texts above
        // must match that switch.
        connect(cmdImpTrk[i], &QPushButton::clicked, this, [this, i] { cmdImpTrk_Click(i); });
    }
    cmdImpTrk[0]->setToolTip(QStringLiteral("This action will remove all track records from the database for selected competitor."));
    cmdImpTrk[1]->setToolTip(QStringLiteral("Select the folder where the log files are stored."));
    // Labels 4 to 8 are handed over to the frames, which is why they are missing from the layout
    // code below. The radio buttons and minute boxes come back in the same struct.
    const CorrectionFrames parts =
        buildCorrectionFrames(this, QStringLiteral("ImpTrk"),
                              {lblImpTrk[4], lblImpTrk[5], lblImpTrk[6], lblImpTrk[7], lblImpTrk[8]});
    fraImpTrk = parts.fra;
    optImpTrk = parts.opt;
    txtImpTrk = parts.txt;
    // The boxes' focus events reach this window through eventFilter, which selects the text on
    // entry and tidies it on leaving.
    for (QLineEdit* box : txtImpTrk)
        box->installEventFilter(this);

    lblImpTrk[0]->setStyleSheet(QStringLiteral("font-weight: bold"));
    lblImpTrk[1]->setText(QStringLiteral("Competitor"));
    lblImpTrk[10]->setText(QStringLiteral("File type"));

    top->addWidget(lblImpTrk[0]);
    auto* comp = new QHBoxLayout;
    comp->addWidget(lblImpTrk[1]);
    comp->addWidget(cboImpTrk[0], 1);
    top->addLayout(comp);
    top->addWidget(lblImpTrk[2]);
    top->addWidget(cmdImpTrk[0]);
    auto* type = new QHBoxLayout;
    type->addWidget(lblImpTrk[10]);
    type->addWidget(cboImpTrk[1], 1);
    top->addLayout(type);
    top->addWidget(cmdImpTrk[1]);
    top->addWidget(lblImpTrk[3]);
    top->addWidget(fraImpTrk[0]);
    top->addWidget(fraImpTrk[3]);
    top->addWidget(cmdImpTrk[2]);
    // The reader's result: a long file name wraps, and a second line may
    // follow (the skipped sentences); room for three lines.
    lblImpTrk[9]->setWordWrap(true);
    lblImpTrk[9]->setMinimumHeight(3 * lblImpTrk[9]->fontMetrics().lineSpacing());
    lblImpTrk[9]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(lblImpTrk[9]);
    keepRoomWhenHidden(pgrImpTrk[1]);
    top->addWidget(pgrImpTrk[1]);
    top->addWidget(pgrImpTrk[0]);
    top->addStretch();

    // The start number and a competitor's names of 30 characters each show whole.
    showEntriesWhole(cboImpTrk[0]);
    // The activated signal comes from a choice by the user and not from changes made in code, so
    // Get_Data has to refresh the labels itself after it fills the box.
    connect(cboImpTrk[0], &QComboBox::activated, this, [this] { cboImpTrk_Click(0); });
    setFixedSizeTwips(5780, 7580);
    moveTwips(4000, 2500);
}

void frmImpTrk_Dll::Form_Load()
{
    guard(this, "Form_Load", [&] {
        for (QProgressBar* bar : pgrImpTrk) {
            // A range of 0 to 1 with value 0 draws an empty bar. With 0 to 0 Qt would show a
            // moving busy indicator, which is also why later ranges use at least 1.
            bar->setRange(0, 1);
            bar->setValue(0);
        }
        pgrImpTrk[1]->hide();
        // Until a file is selected this holds just a folder. The import button stays disabled for
        // that time, so FileDownload does not get the folder as its file.
        m_filePath = QSettings().value(kTrackIn, gstrUserFolder).toString();
        // The folder shows here only until Get_Data below reaches TrkRecords, which writes the
        // stored row text into the same label.
        lblImpTrk[2]->setText(shownPath(shortenedPath(m_filePath, 55)));
        cboImpTrk[1]->addItems(importFormats());
        cboImpTrk[1]->setCurrentIndex(0);
        cmdImpTrk[2]->setEnabled(false);
        fraImpTrk[2]->hide();
        lblImpTrk[5]->hide();
        Get_Data();
        txtImpTrk[0]->setText(QString::number(InitialMinutesBefore));
        // Must follow Get_Data, because Fill_Labels reads m_test there and the default minutes
        // come from it.
        txtImpTrk[1]->setText(QString::number(m_test.homeRunMinutes));
    });
}

// Changes the edit text and not the selected index. The import code reads currentText, which for
// an editable box is this text, so the format given here counts even without an index change.
void frmImpTrk_Dll::setFormatText(const QString& text) { cboImpTrk[1]->setEditText(text); }

// Refills the competitor box from the start list and preselects the competitor of the row selected
// in the navigation test grid. Grid rows count from 1 and the list from 0, so row 3 takes
// m_list[2]. Without a grid the first competitor is taken.
void frmImpTrk_Dll::Get_Data()
{
    guard(this, "Get_Data", errorOn("Error on Get Data"), [&] {
        m_list = readStartList(gcnnDatabase, gintNavTestNr);
        clearResult();
        QSignalBlocker block(cboImpTrk[0]);
        cboImpTrk[0]->clear();
        if (!m_list.empty()) {
            const int row = gNavTestView ? gNavTestView->orderRowSel() : 1;
            for (const StartListEntry& e : m_list)
                cboImpTrk[0]->addItem(e.entryText());
            // Adding to an empty box makes its first item current. Resetting the index leaves the
            // entry blank when the grid row lies outside the list.
            cboImpTrk[0]->setCurrentIndex(-1);
            if (row >= 1 && row <= int(m_list.size()))
                cboImpTrk[0]->setEditText(m_list[row - 1].entryText());
        }
        // Comes last because TrkRecords and TrkTime, called from there, read the text now standing
        // in the competitor box. An empty start list still gets its test labels.
        Fill_Labels();
    });
}

void frmImpTrk_Dll::Fill_Labels()
{
    guard(this, "Fill_Labels", errorOn("Error on Fill Labels"), [&] {
        m_test = readTestInfo(gcnnDatabase, gintNavTestNr);
        lblImpTrk[0]->setText(m_test.headerText());
        lblImpTrk[4]->setText(m_test.utcText());
        lblImpTrk[5]->setText(m_test.leapText());
        lblImpTrk[8]->setText(gbolOptLG ? QStringLiteral("min. after calculated time at LG.")
                                        : QStringLiteral("min. after calculated time at FP."));
        TrkRecords();
        TrkTime();
    });
}

// Finds the competitor for the text in the box, keeps the number in m_compNr for deleting and
// importing, and shows how many rows are stored. It also drops the file choice, so a file must be
// selected again after a change of competitor, a deletion or an import.
void frmImpTrk_Dll::TrkRecords()
{
    guard(this, "TrkRecords", errorOn("Error on Counting Track Records"), [&] {
        const CompetitorRows r =
            competitorRows(gcnnDatabase, m_list, cboImpTrk[0]->currentText(), gintNavTestNr, m_compNr);
        m_compNr = r.compNr;
        // DeleteRecords takes its bar length from this value. With no rows the old figure stays,
        // but the delete button is disabled just below.
        if (r.count > 0)
            m_storedRows = r.count;
        cmdImpTrk[0]->setEnabled(r.count > 0);
        lblImpTrk[2]->setText(storedRowsText(r.count, r.name));
        cmdImpTrk[2]->setEnabled(false);
        fraImpTrk[2]->hide();
        lblImpTrk[5]->hide();
        lblImpTrk[3]->clear();
        lblImpTrk[3]->setToolTip(QString());
    });
}

// Takes the takeoff and finish times for the reader as HH:mm:ss text, with an empty string for a
// time that is not set, then moves the grid to the same competitor.
void frmImpTrk_Dll::TrkTime()
{
    guard(this, "TrkTime", errorOn("Error on Retreiving Track Time"), [&] {
        // The competitor's times as the start list stores them now (the grid
        // shows them in the user's time form).
        const std::vector<StartListEntry> list = readStartList(gcnnDatabase, gintNavTestNr);
        if (const StartListEntry* e = entryOfText(list, cboImpTrk[0]->currentText())) {
            m_takeOff = e->toTime.isValid() ? e->toTime.toString(QStringLiteral("HH:mm:ss")) : QString();
            m_finish = e->fpTime.isValid() ? e->fpTime.toString(QStringLiteral("HH:mm:ss")) : QString();
        }
        NavTestView* grid = gNavTestView;
        if (!grid)
            return;
        // Both sides go through plainValue, so the match is made on numbers and not on the whole
        // entry text, which also carries the names.
        const double number = plainValue(cboImpTrk[0]->currentText());
        for (int row = 1; row < grid->orderRows(); ++row) {
            grid->setOrderCell(row, 0);
            if (plainValue(grid->orderText(row, 0)) == number) {
                // The match ends with column 9 of the competitor's row as the cell set. Column 0
                // was set first on this row and on the rows passed over.
                grid->setOrderCell(row, 9);
                return;
            }
        }
    });
}

void frmImpTrk_Dll::cboImpTrk_Click(int index)
{
    guard(this, "cboImpTrk_Click", errorOn("Error on Combobox"), [&] {
        if (index == 0) {
            clearResult();
            TrkRecords();
            TrkTime();
        }
    });
}

void frmImpTrk_Dll::clearResult()
{
    // The sentence and bars of an import belong to the competitor it was for.
    lblImpTrk[9]->clear();
    for (QProgressBar* bar : pgrImpTrk)
        bar->setValue(0);
    pgrImpTrk[1]->hide();
}

// Watches the two minute boxes without consuming anything: the event goes on to the base class, so
// the boxes still handle their focus as usual.
bool frmImpTrk_Dll::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txtImpTrk[i])
            continue;
        // This filter runs before the box itself handles the event, and a mouse click would then
        // place the cursor and undo a selection made here. The queued call selects the text once
        // that handling is over.
        if (event->type() == QEvent::FocusIn)
            guard(this, "txtImpTrk_GotFocus", errorOn("Error on txtImpTrk_GotFocus"),
                  [&] { QMetaObject::invokeMethod(txtImpTrk[i], &QLineEdit::selectAll, Qt::QueuedConnection); });
        else if (event->type() == QEvent::FocusOut)
            txtImpTrk_LostFocus(i);
    }
    return Form::eventFilter(watched, event);
}

void frmImpTrk_Dll::txtImpTrk_LostFocus(int index)
{
    guard(this, "txtImpTrk_LostFocus", errorOn("Error on txtImpTrk_LostFocus"),
          [&] { txtImpTrk[index]->setText(minuteBoxText(txtImpTrk[index]->text())); });
}

// Runs the action for the button's index: 0 deletes, 1 selects a file, 2 imports. ImportAdd has no
// guard of its own, so an error it throws is handled by the guard here.
void frmImpTrk_Dll::cmdImpTrk_Click(int index)
{
    guard(this, "cmdImpTrk_Click", errorOn("Error on Button Clic"), [&] {
        switch (index) {
        case 0:
            lblImpTrk[9]->clear();
            pgrImpTrk[0]->setValue(0);
            pgrImpTrk[1]->setValue(0);
            pgrImpTrk[1]->hide();
            // Paints the emptied line at once, since the deletion that follows keeps the event
            // loop from doing an ordinary update.
            lblImpTrk[9]->repaint();
            DeleteRecords();
            // The recount disables the delete button when nothing is left and renews the text with
            // the number of rows.
            TrkRecords();
            TrkTime();
            break;
        case 1:
            pgrImpTrk[0]->setValue(0);
            pgrImpTrk[1]->setValue(0);
            pgrImpTrk[1]->hide();
            lblImpTrk[9]->clear();
            SelectFile();
            break;
        case 2:
            ImportAdd();
            break;
        }
    });
}

// Removes the competitor's stored rows while the bar runs backwards. With 1200 rows it starts full
// at 1200 and follows the remaining count down to 0.
void frmImpTrk_Dll::DeleteRecords()
{
    guard(this, "DeleteRecords", [&] {
        WaitCursor wait;
        PacedProgressBar bar(pgrImpTrk[0]);
        bar.setRange(0, qMax(m_storedRows, 1));
        bar.setValue(m_storedRows);
        TrackStore(gcnnDatabase, gintNavTestNr, m_compNr).removeAll([&](int remaining) { bar.setValue(remaining); });
        bar.finish();
    });
}

// Asks for a track file and prepares the import. A cancelled dialog returns an empty name and
// leaves the earlier choice, the labels and the button as they were.
void frmImpTrk_Dll::SelectFile()
{
    guard(this, "SelectFile", errorOn("Error on Selecting File Folder"), [&] {
        const QString folder = QSettings().value(kTrackIn, gstrUserFolder).toString();
        const QString file = GetOpenFileName(QStringLiteral("Select Folder Containing Track Files"), folder,
                                             fileDialogFilter(cboImpTrk[1]->currentText()));
        if (file.isEmpty())
            return;
        m_filePath = file;
        const QFileInfo info(file);
        // Keeps the folder and not the file: choosing D:/logs/a12.kml stores D:/logs/, where the
        // next dialog opens.
        QSettings().setValue(kTrackIn, info.absolutePath() + QLatin1Char('/'));
        lblImpTrk[3]->setText(shownPath(shortenedPath(file, 53)));
        lblImpTrk[3]->setToolTip(file);
        // The suffix is the part after the last dot, so a12.old.kml gives kml. TimeCorrection
        // decides by it and not by the format box.
        m_extension = info.suffix();
        cmdImpTrk[2]->setEnabled(true);
        TimeCorrection();
    });
}

// Offers the leap second label and frame for the file types that take this correction and hides
// them for those with UTC only. TrkRecords hides both again, so the display lasts until the next
// recount.
void frmImpTrk_Dll::TimeCorrection()
{
    guard(this, "TimeCorrection", errorOn("Error on Timecorrection"), [&] {
        switch (correctionsForExtension(m_extension)) {
        case ExtensionCorrections::UtcOnly:
            lblImpTrk[5]->hide();
            fraImpTrk[2]->hide();
            break;
        case ExtensionCorrections::UtcAndLeap:
            lblImpTrk[5]->show();
            fraImpTrk[2]->show();
            break;
        case ExtensionCorrections::NotATrackFile:
            MsgBox(QStringLiteral("The selected file is not a valid track file!"), vbExclamation,
                   QStringLiteral("Error on TimeCorrection"));
            break;
        }
    });
}

// Asks for consent where the format is KML, then runs the import between a fresh reading of the
// times and a recount of the rows.
void frmImpTrk_Dll::ImportAdd()
{
    const QString format = cboImpTrk[1]->currentText();
    if (format == QLatin1String("[.KML file]")) {
        if (gstrDbVersion < QLatin1String("2.7.5"))
            throw Error(err::ItemNotFound,
                        QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
        const QString text = cboImpTrk[0]->currentText();
        // Takes what follows the first space: "12 Smith" has it at position 2 and gives "Smith".
        // Without a space indexOf returns -1, so the text is used from position 0, that is, whole.
        const QString name = text.mid(text.indexOf(QLatin1Char(' ')) + 1).trimmed();
        if (MsgBox(QStringLiteral("KML is an unapproved file format. The result can only be used as a personal result for "
                                  "%1. It is not included in the final result.")
                       .arg(name),
                   vbOKCancel | vbExclamation, QStringLiteral("Unapproved file format"))
            == vbCancel)
            return;
        // Reached only after OK; Cancel returns above before anything is marked or imported.
        markUnvalidTrack(gcnnDatabase, gintNavTestNr, m_compNr);
    }
    pgrImpTrk[0]->setValue(0);
    pgrImpTrk[1]->show();
    pgrImpTrk[1]->setValue(0);
    // Must precede FileDownload, which copies m_takeOff and m_finish into the reader's context.
    // The start list may have changed since the competitor was chosen.
    TrkTime();
    FileDownload();
    TrkRecords();
}

void frmImpTrk_Dll::FileDownload()
{
    guard(this, "FileDownload", [&] {
        const QString format = cboImpTrk[1]->currentText();
        // The format box is editable, so its text may match no reader. The import stops here
        // before the file is opened.
        if (!readerForFormat(format)) {
            MsgBox(QStringLiteral("The program can not resolve file"), vbOKCancel);
            cmdImpTrk[2]->setEnabled(false);
            return;
        }
        ImportContext ctx;
        ctx.filePath = m_filePath;
        // Without the navigation test window this is a null date; the test's own date is passed
        // separately.
        ctx.flightDate = gNavTestView ? gNavTestView->flightDate() : QDate();
        ctx.testDate = m_test.date;
        ctx.takeOffText = m_takeOff;
        ctx.finishText = m_finish;
        // CInt makes the minutes before a whole number, while the minutes after are passed on as
        // leadingNumber returns them.
        ctx.beforeMinutes = CInt(tracks::leadingNumber(txtImpTrk[0]->text()));
        ctx.afterMinutes = tracks::leadingNumber(txtImpTrk[1]->text());
        ctx.timeToLG = gintTimeToLG;
        ctx.utcLocalDiff = m_test.utcLocalDiff;
        ctx.utcOn = optImpTrk[1]->isChecked();
        ctx.leapSeconds = m_test.leapSeconds;
        ctx.leapOn = optImpTrk[3]->isChecked();

        ImportProgress progress(*this, m_filePath);
        ImportCallbacks cb = progress.callbacks();
        // ImportProgress supplies only the progress callbacks, so the reader's questions are
        // answered here. Anything but OK counts as a refusal.
        cb.confirm = [](const QString& text, const QString& title) {
            return MsgBox(text, vbOKCancel | vbExclamation, title) == vbOK;
        };
        ImportOutcome o;
        {
            // The block ends the wait pointer before the result and any message box appear.
            WaitCursor wait;
            o = importTrackFile(gcnnDatabase, gintNavTestNr, m_compNr, format, ctx, cb);
        }
        // Brings out the last paced values first, so the final bars and text set below are the
        // ones that remain.
        progress.finish();
        // Counted after the reader has run, so it gives the rows now stored for the competitor.
        // Only the failure text uses it.
        const int storedBefore = TrackStore(gcnnDatabase, gintNavTestNr, m_compNr).count();
        // A failure empties the rows bar and explains itself, a success fills both bars, and a
        // cancelled import leaves bars and line as the reader left them.
        if (o.failed) {
            pgrImpTrk[1]->setValue(0);
            lblImpTrk[9]->setText(importFailedText(o, m_filePath, storedBefore));
            if (o.canWay)
                setCaption(kCaption + QStringLiteral(" (CanWay)"));
        } else if (!o.cancelled) {
            // The file is read to its end: both bars show it whole, the rows
            // bar too where points lay outside the flight window.
            for (QProgressBar* bar : pgrImpTrk)
                bar->setValue(bar->maximum());
            lblImpTrk[9]->setText(importResultText(o, m_filePath));
        }
        if (o.message)
            showDiagnostic(*o.message);
        cmdImpTrk[2]->setEnabled(false);
    });
}

// The pacer's function captures this object, so it must stay at its address and outlive the
// import. The records count starts from the bar's value, which ImportAdd has just set to 0.
ImportProgress::ImportProgress(frmImpTrk_Dll& window, const QString& filePath)
    : m_window(window),
      m_filePath(filePath),
      m_records(window.pgrImpTrk[0]->value()),
      m_pacer([this] {
          m_window.pgrImpTrk[0]->setValue(m_records);
          // Qt ignores a value beyond the bar's maximum, so more rows than counted records would
          // leave the bar standing. The smaller of the two fills it instead.
          m_window.pgrImpTrk[1]->setValue(qMin(m_rows, m_window.pgrImpTrk[1]->maximum()));
          m_window.lblImpTrk[9]->setText(importProgressText(m_rows, m_count, m_filePath));
          // The import runs on without returning to the event loop, so the line is painted
          // directly.
          m_window.lblImpTrk[9]->repaint();
      })
{
}

// The returned callbacks point back to this object and must not be called after it is gone.
ImportCallbacks ImportProgress::callbacks()
{
    ImportCallbacks cb;
    cb.counted = [this](int n) {
        m_count = n;
        // A count of 500 gives both bars 0 to 500; a count of 0 gives 0 to 1.
        for (QProgressBar* bar : m_window.pgrImpTrk)
            bar->setRange(0, qMax(n, 1));
    };
    cb.record = [this](int rows) {
        // Stops one short of the count: with 3 records the value goes 1, 2 and stays at 2.
        // FileDownload fills the last step once the import has succeeded.
        if (m_records + 1 < m_count)
            ++m_records;
        // The reader reports a running total of rows, so it replaces the old value, while
        // m_records counts the calls.
        m_rows = rows;
        m_pacer.step();
    };
    return cb;
}

} // namespace orvane
