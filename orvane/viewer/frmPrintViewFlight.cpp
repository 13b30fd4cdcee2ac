/*
 * Builds a dialog that turns the chosen competitors of one navigation test into flight reports and
 * either previews them or sends them to a printer as one job. Loading the form fills the route
 * box, which fills the competitor list; the box holds the test number and each list row holds a
 * start number. Those two values are all that Report_View_Comp needs: it reads the competitor,
 * loads his track and route into a local ViewerData, records the map as a picture and wraps it in
 * a report. An empty report means that competitor is skipped.
 */
#include "viewer/frmPrintViewFlight.h"

#include "common/Error.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/PrintWindow.h"
#include "ui/Printing.h"
#include "ui/Prompts.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerLoad.h"
#include "viewer/rptViewFlight.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>

#include <algorithm>

namespace orvane {

using namespace viewer;

frmPrintViewFlight::frmPrintViewFlight() : Form("frmPrintViewFlight")
{
    setCaption(QStringLiteral("Print View Flight"));
    const QFont font = reportFont(QStringLiteral("MS Sans Serif"), 9.75);
    // Takes its measures in twips and sets the font before the geometry. The font matters later
    // too, because fitRouteList measures the route box by its size hint.
    const auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setFont(font);
        w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
    };
    lblPrint[0] = new QLabel(QStringLiteral("Select Route:   "), this);
    place(lblPrint[0], 240, 435, 1815, 270);
    cboPrint0 = new QComboBox(this);
    cboPrint0->setObjectName(QStringLiteral("cboPrint0"));
    place(cboPrint0, 240, 720, 1575, 360);
    lblPrint[1] = new QLabel(QStringLiteral("Select competitor(s):   "), this);
    place(lblPrint[1], 2160, 435, 2055, 270);
    lstPrint = new QListWidget(this);
    lstPrint->setObjectName(QStringLiteral("lstPrint"));
    showLabelsWhole(lstPrint);
    lstPrint->setSelectionMode(QAbstractItemView::ExtendedSelection);
    place(lstPrint, 2160, 720, 3255, 1620);
    const char* captions[] = {"View", "Print", "Exit"};
    for (int i = 0; i < 3; ++i) {
        // The loop index is the number cmdPrint_Click receives: 0 is View, 1 is Print and 2 is
        // Exit. The left edges come out at 2160, 3300 and 4440 twips.
        cmdPrint[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdPrint[size_t(i)]->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
        place(cmdPrint[size_t(i)], 2160 + 1140 * i, 2880, 1000, 375);
        connect(cmdPrint[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    }
    // QComboBox sends activated only when the user picks an entry, not when code sets the current
    // index. That is why Cbo_Fill has to call lstPrint_Fill itself.
    connect(cboPrint0, &QComboBox::activated, this,
            guarded(this, QStringLiteral("cboPrint_Click"), [this](int) { lstPrint_Fill(); }));
    setMinimumSize(twipsToPx(5800), twipsToPx(4000));
    setGeometryTwips(6000, 2000, 5800, 4000);
}

void frmPrintViewFlight::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] { Cbo_Fill(); });
}

bool frmPrintViewFlight::Form_QueryUnload()
{
    // Qt keeps override cursors on a stack, so one restore would uncover the cursor below it; the
    // loop empties the stack.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return true;
}

void frmPrintViewFlight::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    const int h = int(pxToTwips(height()));
    // Below 4000 twips nothing moves, which keeps the keys clear of the list. At exactly 4000 the
    // keys stand at 2885 and the list is 1570 high, ending at 720 + 1570 = 2290.
    if (h < 4000)
        return;
    for (QPushButton* b : cmdPrint)
        b->move(b->x(), twipsToPx(h - 1115));
    lstPrint->resize(lstPrint->width(), twipsToPx(h - 2430));
}

void frmPrintViewFlight::Cbo_Fill()
{
    guard(this, QStringLiteral("Cbo_Fill"), [&] {
        // With no prepared test the message is shown and the box and list stay as they are.
        // Otherwise the order counts: the first entry must be current before lstPrint_Fill reads
        // its test number.
        const QList<PreparedTest> tests = preparedNavTests();
        if (tests.isEmpty()) {
            MsgBox(QStringLiteral("No navigation test fully prepared!"), vbExclamation);
            return;
        }
        cboPrint0->clear();
        for (const PreparedTest& t : tests)
            cboPrint0->addItem(testEntryText(t), t.navTestNr); // two tests on one route differ
        cboPrint0->setCurrentIndex(0);
        fitRouteList();
        lstPrint_Fill();
    });
}

void frmPrintViewFlight::fitRouteList()
{
    // The route list is as wide as its longest route; the competitors'
    // column and the keys move right by what it grew, the window with them.
    const int base = twipsToPx(1575);
    // The width still wanted less the extra width already given. With a base of 105 pixels and a
    // hint of 150, the first call gives 45 and a second call gives 45 - 45 = 0. If the hint later
    // falls to 120 the result is 15 - 45 = -30, and everything moves back left.
    const int grow = std::max(0, cboPrint0->sizeHint().width() - base) - (cboPrint0->width() - base);
    if (grow == 0)
        return;
    cboPrint0->resize(cboPrint0->width() + grow, cboPrint0->height());
    for (QWidget* w : std::initializer_list<QWidget*>{lblPrint[1], lstPrint, cmdPrint[0], cmdPrint[1], cmdPrint[2]})
        w->move(w->x() + grow, w->y());
    setMinimumWidth(minimumWidth() + grow);
    frame()->resize(frame()->width() + grow, frame()->height());
}

void frmPrintViewFlight::lstPrint_Fill()
{
    guard(this, QStringLiteral("lstPrint_Fill"), [&] {
        lstPrint->clear();
        // Order is an SQL keyword, so the table name has to stay in quotes in each query.
        Statement q(gcnnDatabase, QStringLiteral("SELECT \"Order\".StartNr, Competitor.FirstName, Competitor.Surname "
                                                 "FROM Competitor INNER JOIN \"Order\" ON Competitor.CompNr = "
                                                 "\"Order\".CompNr WHERE \"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr"));
        q.bind({cboPrint0->currentData().toInt()});
        while (q.step()) {
            auto* item = new QListWidgetItem(q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString()
                                             + QStringLiteral(" ") + q.value(2).toString());
            // The start number is kept apart from the shown text, so the caption can change
            // without breaking selectedStartNumbers.
            item->setData(Qt::UserRole, q.value(0).toInt());
            lstPrint->addItem(item);
        }
    });
}

void frmPrintViewFlight::Set_Controls(bool visible)
{
    guard(this, QStringLiteral("Set_Controls"), [&] {
        lblPrint[1]->setVisible(visible);
        lstPrint->setVisible(visible);
        cmdPrint[1]->setVisible(visible);
    });
}

QList<int> frmPrintViewFlight::selectedStartNumbers() const
{
    QList<int> out;
    // Walks the rows from top to bottom, so the numbers come out in list order whatever order the
    // user clicked them in.
    for (int i = 0; i < lstPrint->count(); ++i)
        if (lstPrint->item(i)->isSelected())
            out << lstPrint->item(i)->data(Qt::UserRole).toInt();
    return out;
}

void frmPrintViewFlight::cmdPrint_Click(int index)
{
    // Exit leaves before the guard starts, so this method does nothing more with the form once it
    // is unloaded.
    if (index == 2) {
        unloadForm();
        return;
    }
    guard(this, QStringLiteral("cmdPrint_Click"), [&] {
        if (index == 0) {
            // View wants the current row itself to be selected. Print has no such test: with
            // nothing selected its layout stays empty and no job is sent.
            QListWidgetItem* focus = lstPrint->currentItem();
            if (!focus || !focus->isSelected()) {
                MsgBox(QStringLiteral("No competitor is selected"), vbExclamation);
                return;
            }
            // Counts the whole Track table, not this test's rows. A competitor without a track of
            // his own still gets a report, showing the route alone.
            if (gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track")).toInt() <= 0) {
                MsgBox(QStringLiteral("No track records in the database"), vbCritical | vbOKCancel, QStringLiteral("Missing Data"));
                return;
            }
            // The list holds QPointers, which do not own the previews: clearing it closes none of
            // them, and an entry turns null when its preview is deleted.
            m_previews.clear();
            for (int startNr : selectedStartNumbers())
                if (const std::optional<Report> rpt = Report_View_Comp(startNr))
                    m_previews << QPointer<ReportPreview>(showReport(*rpt));
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        const QString name = programPrinterName();
        if (!name.isEmpty())
            printer.setPrinterName(name);
        if (!ChoosePrinter(printer))
            return;
        // Every competitor's page, in list order, in one run on that printer.
        ReportLayout all;
        for (int startNr : selectedStartNumbers()) {
            const std::optional<Report> rpt = Report_View_Comp(startNr);
            if (!rpt)
                continue;
            const ReportLayout one = rpt->layout();
            // Paper, page size and orientation come from the first report that could be made;
            // later ones add only their pages. The reports in one run must therefore share one
            // paper format.
            if (all.pages.isEmpty()) {
                all.paperTwips = one.paperTwips;
                all.pageSize = one.pageSize;
                all.orientation = one.orientation;
            }
            all.pages += one.pages;
        }
        if (!all.pages.isEmpty())
            printReport(all, printer);
        if (systemDefaultPrinterName() != gstrPrinterName)
            SetDefaultPrinter(gstrPrinterName);
    });
}

std::optional<Report> frmPrintViewFlight::Report_View_Comp(int startNr)
{
    // Assigned only in the last guarded step, so an early return or an error leaves it empty and
    // both callers skip the competitor.
    std::optional<Report> result;
    guard(this, QStringLiteral("Report_View_Comp"), [&] {
        if (!checkCompetitionRecord(QStringLiteral("Missing Data"), vbCritical, gstrDbVersion < QLatin1String("3.0.0")))
            return;
        const QString competition = gcnnDatabase.scalar(QStringLiteral("SELECT CompName FROM Competition")).toString();
        const int test = cboPrint0->currentData().toInt();
        Statement row(gcnnDatabase,
                      QStringLiteral("SELECT \"Order\".StartNr, Competitor.CompNr, Competitor.FirstName, Competitor.Surname, "
                                     "Competitor.AircraftReg, \"Order\".StartRw, \"Order\".LandingRw FROM Competitor INNER "
                                     "JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr WHERE \"Order\".NavTestNr = ? "
                                     "AND \"Order\".StartNr = ?"));
        row.bind({test, startNr});
        // The start number comes from the list as it was filled, so the row may have gone since;
        // that is raised as an error instead of printing an empty page.
        if (!row.step())
            throw noCurrentRecordError();
        ViewFlightTexts t;
        t.competition = competition;
        t.startNr = row.value(0).toString();
        t.competitor = row.value(2).toString() + QStringLiteral(" ") + row.value(3).toString();
        t.aircraftReg = row.value(4).toString();

        // The map as the viewer shows this competitor after a click on his
        // node: his test's route, his runways, the saved show choices.
        ViewerData d;
        d.mstrCompName = row.value(3).toString() + QStringLiteral(" ") + row.value(2).toString();
        d.mstrStartRw = row.columnIsNull(5) ? QString::number(gintRunway) : row.value(5).toString();
        d.mstrLandingRw = row.columnIsNull(6) ? QString::number(gintRunway) : row.value(6).toString();
        Diagnostics diag;
        const QSizeF size(ViewFlightWidth, ViewFlightHeight);
        // The loaders fill the same ViewerData in turn. Load_DepArrData is given the route number
        // found in d after Load_RouteData has run, so these two cannot change places.
        const qint32 rows = viewer::Load_TrackData(d, QString::number(test), row.value(1).toString(), &diag, false);
        viewer::Load_RouteData(d, {double(test), size, true, gintRunway}, &diag);
        if (gstrDbVersion >= QLatin1String("2.7.0"))
            viewer::Load_DepArrData(d, d.mintRouteNr, &diag);
        // Without track rows the test parameters are not loaded and the track count is forced to
        // 0, while the report is still made.
        if (rows > 0)
            viewer::Load_TestPar(d, QString(), &diag);
        else
            d.mlngTrackCount = 0;
        showDiagnostics(diag);
        ViewState s;
        s.routeOpen = s.compShown = true;
        s.runway = gintRunway;
        s.gateHalfWidth = gdblGateHalfWidth;
        s.showLabels = true;
        QSettings settings;
        const auto flag = [&](const char* key) {
            // The choices are stored as the texts "True" and "False", and a choice never saved
            // counts as "False". Departure and arrival points also need their global switch.
            return settings.value(QStringLiteral("Properties/") + QLatin1String(key), QStringLiteral("False")).toString()
                   == QLatin1String("True");
        };
        s.showSG = flag("ResultSG");
        s.showLG = flag("ResultLG");
        s.showDP = flag("ResultDP") && gbolDepPoints;
        s.showAP = flag("ResultAP") && gbolArrPoints;
        DrawOutcome out;
        const QPicture picture = recordView(size, [&](QPainter& p, QSizeF tw) { return DrawRouteMap(p, d, s, tw, out); });
        showDiagnostics(out.boxes);

        // The heading needs the route name, which is known only after the route has been loaded.
        t.heading = QStringLiteral("View Flight, ") + d.routeName;
        t.startNo = QStringLiteral("Start No: ") + t.startNr;
        t.name = QStringLiteral("Competitor: ") + firstCharacters(t.competitor, 40);
        t.aircraft = QStringLiteral("Aircraft reg.: ") + t.aircraftReg;
        result = rptViewFlight(t, picture, size);
    });
    return result;
}

} // namespace orvane
