/*
 * Works out one competitor's penalties in one navigation test, row by row, and lays the rows out
 * as a printable report. Report_CompFlightDet reads the crew, times the gates, scores the other
 * observations and, on request, the targets, and collects it all in one set of rows whose Leg
 * column doubles as the sort key. The FlightDetails it returns is what rptResFlightDetails then
 * turns into a page. flightDetailCrews lists the crews of a test by name. Progress, wait state and
 * message boxes go out through the events object, and a run that cannot finish returns nothing.
 */
#include "results/FlightDetails.h"
#include "common/DateText.h"

#include "common/OleDate.h"

#include <algorithm>
#include <cmath>
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "navigation/FlightTiming.h"
#include "navigation/modCollect.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "results/ResultReportParts.h"
#include "results/FlightSummary.h"
#include "results/ResultRows.h"

namespace orvane {

namespace {

// Used for the call trace, the logged error and, joined by a slash, the title of timing errors
// that arrive without one.
const QString kObject = QStringLiteral("frmPrintResNavigation");
const QString kProcedure = QStringLiteral("Report_CompFlightDet");

// Timing rows, observation rows and totals share these fields, and each kind of row fills its own
// subset. Calculated and observed times are kept twice, as a number and as the text the report
// prints.
void appendDetailFields(MemRecordset& rs)
{
    using T = MemRecordset::FieldType;
    // A leg number in timing rows, a Key constant in the rows made by addRow. The final sort
    // relies on both living in this one column.
    rs.AppendField(QStringLiteral("Leg"), T::SmallInt);
    rs.AppendField(QStringLiteral("txtInfo"), T::Text, 25);
    rs.AppendField(QStringLiteral("Wp"), T::Text, 25);
    rs.AppendField(QStringLiteral("Timed"), T::Text, 10);
    for (const char* f : {"LegDist", "LegTC", "Latitude", "Longitude", "dblTimeCalc"})
        rs.AppendField(QString::fromLatin1(f), T::Double);
    rs.AppendField(QStringLiteral("TimeCalc"), T::Text, 8);
    rs.AppendField(QStringLiteral("dblTimeObs"), T::Double);
    rs.AppendField(QStringLiteral("TimeObs"), T::Text, 8);
    rs.AppendField(QStringLiteral("TimeErr"), T::Text, 10);
    rs.AppendField(QStringLiteral("Pen"), T::Text, 6);
    // The longest text put here, "Arrival at Downwind/Holding Pattern in Time Penalties", has 53
    // characters. Check the width before lengthening a row text.
    rs.AppendField(QStringLiteral("txtPen"), T::Text, 55);
    // "Total Flight Timing Penalties" takes 29 of the 30 characters.
    rs.AppendField(QStringLiteral("txtPenTot"), T::Text, 30);
    rs.AppendField(QStringLiteral("PenTot"), T::Text, 6);
    rs.AppendField(QStringLiteral("StarErr"), T::Text, 1);
    rs.AppendField(QStringLiteral("StarPen"), T::Text, 1);
}

// Adds a row of the observation part: its key and the given fields.
void addRow(MemRecordset& rs, int key, const QVariantMap& values = {})
{
    // AddNew and Update enclose the whole row, so each call leaves one finished record. Fields
    // that are not in values are not set.
    rs.AddNew();
    rs.setValue(QStringLiteral("Leg"), key);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rs.setValue(it.key(), it.value());
    rs.Update();
}

// a + b in 16 bits.
int16_t add16(int a, int b)
{
    // The sum is formed in double, which holds the sum of two ints exactly, so narrowing to 16
    // bits is left to CInt alone.
    return CInt(double(a) + double(b));
}

// The other-observation rows by ObsIndex: key, info text, penalty text and
// the allowances whose difference marks the row.
struct OtherRowText {
    // Goes into the Leg field and so decides where the row is printed.
    int key;
    const char* info;
    const char* pen;
    // Indexes into the penalty allowances. An empty list, as for altitude, names no allowance to
    // compare.
    std::initializer_list<int> marks;
};
// The position in the table is the ObsIndex, so the rows must stay in that order. The index is not
// checked here: the caller has to skip values outside ObsTakeOff to ObsMap first.
const OtherRowText& otherRowText(int obsIndex)
{
    // Static because the function returns a reference, and because an initializer_list does not
    // own its numbers: they live only as long as the table does.
    static const OtherRowText rows[] = {
        {KeyTakeOff, "", "Take-off or Passing 'Start Gate' Penalties", {9, 10}},
        {KeyProcedureTurns, "Procedure turns missed", "Procedure Turn Penalties", {16}},
        {KeyAltitude, "Below/Above altitude", "Altitude Penalties", {}},
        {KeyCircling, "Times circling", "Circling Penalties", {20}},
        {KeyArrDep, "", "Arrival/Departure Routes/Procedure Penalties", {22}},
        {KeyDownwind, "", "Arrival at Downwind/Holding Pattern in Time Penalties", {24}},
        {KeyEnvelope, "", "Late Delivery of Envelope After Flight Penalties", {26, 80}},
    };
    return rows[obsIndex];
}

} // namespace

// Returns the sorted rows and the page's heading data, or nothing once the reason has been sent as
// a box. It also writes the competitor's class to gintHandiClass, which outlives the call.
std::optional<FlightDetails> Report_CompFlightDet(const FlightDetailsRequest& request, const ReportEvents& events)
{
    TraceScope trace(kObject, kProcedure);
    // Shared ending of the failed runs: the boxes go out first, then the wait state is lifted, and
    // the empty result tells the caller there is nothing to print.
    const auto stop = [&](const Diagnostics& boxes) {
        sendBoxes(events, boxes);
        sendWait(events, false);
        return std::optional<FlightDetails>();
    };
    // The counter the error box names: the last track position the timing
    // scanned (nothing before the timing ran).
    QString counter;
    // Database and conversion errors below end in the single handler at the bottom. The counter is
    // declared outside the block so that the handler can still read it.
    try {
        FlightDetails d;
        d.halfWidth = gateHalfWidthOf(request.gateWidthText);
        sendProgress(events, 0);
        sendWait(events, true);
        appendDetailFields(d.rows);

        Recordset entry(gcnnDatabase,
                        QStringLiteral("SELECT \"Order\".StartNr, Competitor.Surname, Competitor.FirstName, "
                                       "Competitor.AircraftReg, Competitor.HandiClass FROM \"Order\" INNER JOIN "
                                       "Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                       "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?"),
                        {int(request.navTestNr), int(request.compNr)});
        entry.MoveFirst();
        d.startNr = entry.value(QStringLiteral("StartNr"));
        // Decides two things: the mark after the name and, further down, how the observations are
        // charged.
        const bool flown = flewTest(gcnnDatabase, request.navTestNr, request.compNr);
        // A crew who did not fly is marked as every list of the test marks him.
        d.name = entry.text(QStringLiteral("Surname")) + QLatin1Char(' ') + entry.text(QStringLiteral("FirstName"))
            + notFlownMark(flown ? std::vector<int>{} : std::vector<int>{int(request.navTestNr)}, true);
        d.aircraftReg = entry.text(QStringLiteral("AircraftReg"));
        d.handicap = gbolHandicap;
        // Class 0 stands for no handicap, both when handicap scoring is off and when the
        // competitor has no class.
        d.handiClass = gbolHandicap ? entry.value(QStringLiteral("HandiClass")).toInt() : 0;
        gintHandiClass = int16_t(d.handiClass);
        const bool marks = gbolHandicap && d.handiClass > 0;
        // Fixes everything but the allowance indexes, so each row states only which allowances its
        // star depends on.
        const auto mark = [&](std::initializer_list<int> indexes) {
            return handicapMark(gbolHandicap, marks, gintPenalty, d.handiClass, indexes);
        };

        // Gate timing with the detailed report's options.
        TimingOptions options;
        options.variant = TimingVariant::Detailed;
        options.gateHalfWidth = d.halfWidth;
        // The start gate keeps this half width whatever gate width the request asks for.
        options.startGateHalfWidth = 1.0f;
        const TimingInput in = LoadFlightTiming(request.navTestNr, request.compNr, options);
        const TimingResult timing = evaluateTiming(in);
        if (isFailure(timing.status)) {
            // A copy, since the result is const and the titles are filled in below.
            Diagnostics boxes = timing.diagnostics;
            // Only boxes with an error number and no title are given this report's name. A box
            // that brings its own title, or has no number, is passed on as it came.
            for (Diagnostic& b : boxes)
                if (b.title.isEmpty() && b.number != 0) {
                    b.title = kObject + QLatin1Char('/') + kProcedure;
                    b.object = kObject;
                    b.procedure = kProcedure;
                    b.icon = MsgIcon::None;
                }
            return stop(boxes);
        }
        // Timing that succeeded can still carry messages. They are shown and the run goes on.
        sendBoxes(events, timing.diagnostics);
        // Set only after the timing has returned. With 1200 track positions, a later error box
        // ends in " 1200"; an error before this point shows no number.
        counter = QString::number(in.track.size());
        d.routeName = in.routeName;

        // The stars depend on the class and the allowances, not on the gate, so they are worked
        // out once for all timing rows.
        const QString starErr = mark({12});
        const QString starPen = mark({12, 13});
        sendProgressMax(events, int(timing.rows.size()));
        int step = 0;
        for (const TimingRow& r : timing.rows) {
            d.rows.AddNew();
            d.rows.setValue(QStringLiteral("Leg"), r.leg);
            d.rows.setValue(QStringLiteral("Wp"), r.wp);
            // A secret checkpoint leaves the column unset, neither timed nor "Not timed".
            if (r.kind != TimingRowKind::SecretCp)
                d.rows.setValue(QStringLiteral("Timed"), r.timed ? QString() : QStringLiteral("Not timed"));
            // A start point row gets no leg distance, so the column has nothing to show there.
            if (r.kind != TimingRowKind::StartPoint)
                d.rows.setValue(QStringLiteral("LegDist"), r.legDist);
            d.rows.setValue(QStringLiteral("LegTC"), r.legTC);
            d.rows.setValue(QStringLiteral("Latitude"), r.latitude);
            d.rows.setValue(QStringLiteral("Longitude"), r.longitude);
            d.rows.setValue(QStringLiteral("dblTimeCalc"), r.dblTimeCalc);
            d.rows.setValue(QStringLiteral("TimeCalc"), r.timeCalc);
            // The number is stored only when a time was observed; the text field is written either
            // way.
            if (r.dblTimeObs)
                d.rows.setValue(QStringLiteral("dblTimeObs"), *r.dblTimeObs);
            d.rows.setValue(QStringLiteral("TimeObs"), r.timeObs);
            d.rows.setValue(QStringLiteral("TimeErr"), r.timeErr);
            d.rows.setValue(QStringLiteral("Pen"), r.pen);
            d.rows.setValue(QStringLiteral("StarErr"), starErr);
            d.rows.setValue(QStringLiteral("StarPen"), starPen);
            d.rows.Update();
            sendProgress(events, ++step);
        }
        // Adds the numeric penValue, not the printed Pen text, and passes each partial sum through
        // add16.
        int timingTotal = 0;
        for (const TimingRow& r : timing.rows)
            timingTotal = add16(timingTotal, r.penValue);
        addRow(d.rows, KeyTimingTotal,
               {{QStringLiteral("txtPenTot"), QStringLiteral("Total Flight Timing Penalties")},
                {QStringLiteral("PenTot"), CStr(timingTotal)},
                {QStringLiteral("StarPen"), starPen}});

        // Other observations, and the targets below: as the lists charge
        // them, a crew who did not fly the test as a flight that answered
        // no target.
        const ChargedObservations charged =
            chargedObservations(gcnnDatabase, request.navTestNr, request.compNr, flown, gintPenalty);
        const std::vector<OtherObservation>& others = charged.other;
        // Takes the complete list, including observations the loop below gives no row. It gets the
        // same allowances and the same 0 as otherObsTerm, so rows and total are scored on the same
        // terms.
        const OtherPenalty other = OtherObsPenalty(others, gintPenalty, 0);
        for (const OtherObservation& o : others) {
            // Also keeps the index within the table of otherRowText.
            if (o.obsIndex < ObsTakeOff || o.obsIndex > ObsMap)
                continue;
            const OtherRowText& t = otherRowText(o.obsIndex);
            const int32_t term = otherObsTerm(o, gintPenalty, 0);
            QVariantMap v{{QStringLiteral("txtPen"), QString::fromLatin1(t.pen)},
                          {QStringLiteral("StarPen"), mark(t.marks)}};
            // Tests the first character: four of the seven rows have an empty info text and leave
            // the field unset.
            if (*t.info)
                v.insert(QStringLiteral("txtInfo"), QString::fromLatin1(t.info));
            // An unset answer equals neither 0 nor 1, so such a row is still added but without a
            // penalty.
            if (isYesNoObservation(o.obsIndex)) {
                // No: the allowance; yes: 0; anything else shows nothing.
                if (o.nos == 0)
                    v.insert(QStringLiteral("Pen"), CStr(term));
                else if (o.nos == 1)
                    v.insert(QStringLiteral("Pen"), QStringLiteral("0"));
            } else {
                // Counted observations borrow the Timed column for the count. A missing count
                // prints as 0 with penalty 0.
                v.insert(QStringLiteral("Timed"), o.nos ? CStr(*o.nos) : QStringLiteral("0"));
                v.insert(QStringLiteral("Pen"), o.nos ? CStr(term) : QStringLiteral("0"));
            }
            if (o.obsIndex == ObsTakeOff)
                addRow(d.rows, KeyBlankBeforeTakeOff);
            addRow(d.rows, t.key, v);
        }
        // Timing and other observations together, for example 120 + 200 = 320. Without any other
        // observations this row is left out, and the timing total stands alone.
        if (!other.noRows)
            addRow(d.rows, KeyFlightTotal,
                   {{QStringLiteral("txtPenTot"), QStringLiteral("Total Flight Penalties")},
                    {QStringLiteral("PenTot"), CStr(add16(timingTotal, other.total))},
                    {QStringLiteral("StarPen"), mark({9, 10, 12, 13, 16, 20, 22, 24, 26, 80})}});

        // Target observations, when asked for.
        TargetPenalty targets;
        if (request.includeTargets) {
            targets = TargetObsPenalty(charged.targets, gintPenalty, 0);
            // Missing targets do not end the run: the box is shown, the target rows are left out
            // and the grand total still follows.
            if (targets.noRows) {
                Diagnostic none;
                none.text = QStringLiteral("There is no records for observation of photos and canvas targets!");
                none.title = QStringLiteral("Orvane info");
                none.icon = MsgIcon::None;
                sendBox(events, none);
            } else {
                addRow(d.rows, KeyBlankBeforeTargets);
                addRow(d.rows, KeyWaypointTargets,
                       {{QStringLiteral("txtPen"), QStringLiteral("Observations Waypoint Target Penalties")},
                        {QStringLiteral("Pen"), CStr(targets.turningPoints)}});
                addRow(d.rows, KeyEnrouteTargets,
                       {{QStringLiteral("txtPen"), QStringLiteral("Observations Enroute Target Penalties")},
                        {QStringLiteral("Pen"), CStr(targets.canvas)}});
                addRow(d.rows, KeyPhotos,
                       {{QStringLiteral("txtPen"), QStringLiteral("Observations Photo Penalties")},
                        {QStringLiteral("Pen"), CStr(targets.photos)}});
            }
        }

        // Summed again from the parts, because the flight total row may not exist. With timing
        // 120, others 200, waypoint targets 40, enroute targets 0 and photos 60 it gives 420.
        int grand = add16(timingTotal, other.total);
        grand = add16(grand, targets.turningPoints);
        grand = add16(grand, targets.canvas);
        grand = add16(grand, targets.photos);
        addRow(d.rows, KeyGrandTotal,
               {{QStringLiteral("txtPenTot"), QStringLiteral("Total Penalties")},
                {QStringLiteral("PenTot"), CStr(grand)},
                {QStringLiteral("StarPen"), mark({9, 10, 12, 13, 16, 20, 22, 24, 26, 80, 28, 29, 31})}});
        // The rows were added in the order they were scored; this puts them in printing order.
        // Within one leg the distance decides, and the Key constants place the observation and
        // total rows.
        d.rows.Sort(QStringLiteral("Leg, LegDist"));
        d.rows.MoveFirst();

        std::unique_ptr<Recordset> route = queryRouteData(request.navTestNr);
        route->MoveFirst();
        d.testDate = route->value(QStringLiteral("Date"));
        // A missing competition name is treated like an empty recordset: the error goes to the
        // handler below, and the finished rows are dropped.
        if (!request.compName)
            throw noCurrentRecordError();
        d.compName = *request.compName;
        sendWait(events, false);
        return d;
    } catch (const std::exception& e) {
        Diagnostic box = loggedErrorDiagnostic(kObject, kProcedure, e);
        box.icon = MsgIcon::None;
        // Empty until the timing has returned, so earlier errors keep their plain text.
        if (!counter.isEmpty())
            box.text += QLatin1Char(' ') + counter;
        return stop({box});
    }
}

// Crews with a track in the test or a place on its start list, the latter marked as not flown when
// they have no track.
std::vector<FlightDetailCrew> flightDetailCrews(int16_t navTestNr)
{
    std::vector<FlightDetailCrew> crews;
    const QVariantList test{int(navTestNr)};
    // With no track at all for the test the list stays empty, even if a start list exists.
    if (gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Track WHERE NavTestNr = ?"), test).toLongLong() == 0)
        return crews;
    // EXISTS instead of joins keeps each competitor to one row, however many track positions he
    // has. The three parameters are the same test number.
    Recordset rst(gcnnDatabase,
                  QStringLiteral("SELECT c.CompNr, c.Surname, c.FirstName, EXISTS (SELECT 1 FROM Track AS t WHERE "
                                 "t.NavTestNr = ? AND t.CompNr = c.CompNr) AS Flown FROM Competitor AS c WHERE "
                                 "EXISTS (SELECT 1 FROM Track AS t WHERE t.NavTestNr = ? AND t.CompNr = c.CompNr) "
                                 "OR EXISTS (SELECT 1 FROM \"Order\" AS o WHERE o.NavTestNr = ? AND "
                                 "o.CompNr = c.CompNr) ORDER BY c.Surname"),
                  {int(navTestNr), int(navTestNr), int(navTestNr)});
    for (rst.MoveFirst(); !rst.isEOF(); rst.MoveNext()) {
        const bool flown = rst.value(QStringLiteral("Flown")).toInt() != 0;
        crews.push_back({rst.value(QStringLiteral("CompNr")).toInt(),
                         rst.text(QStringLiteral("Surname")) + QLatin1Char(' ') + rst.text(QStringLiteral("FirstName"))
                             + notFlownMark(flown ? std::vector<int>{} : std::vector<int>{int(navTestNr)}, true)});
    }
    // Sorts again by the text as shown, so the first name counts too and case does not. Texts that
    // are equal apart from case keep the order of the query.
    std::stable_sort(crews.begin(), crews.end(), [](const FlightDetailCrew& a, const FlightDetailCrew& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    return crews;
}

// The labels take their values from d at once, while the detail fields name columns of d.rows,
// which are bound at the end.
Report rptResFlightDetails(FlightDetails& d, const FlightDetailsRequest& request)
{
    Report rpt = resultReport(QStringLiteral("rptResFlightDetails"), QStringLiteral("Result Flight Details"),
                              2655, 285);
    const QFont small = reportFont(QStringLiteral("Arial"), 8.25);
    const QFont normal = reportFont(QStringLiteral("Arial"), 9.75);
    const QFont bold = reportFont(QStringLiteral("Arial"), 9.75, true);
    const QFont name = reportFont(QStringLiteral("Arial"), 11.25, true);

    // An OLE date counts days, with the time as fraction: 45292 is 1 January 2024. Both date
    // labels use the text made from it.
    const double date = d.testDate.toDouble();
    const QString flightDate = shownDate(oleToDate(date));

    ReportSection& head = rpt.pageHeader();
    ReportControl& competition = head.addLabel(QStringLiteral("lblCompetition"), 555, 0, 7410, 345, d.compName, name);
    competition.alignment = Qt::AlignHCenter;
    competition.minPointSize = 8;
    addPageNumbers(head, 10050);
    head.addLabel(QStringLiteral("lblFlightDate"), 7965, 270, 1995, 300, QStringLiteral("Date of flight: ") + flightDate,
                  small);
    ReportControl& heading = head.addLabel(QStringLiteral("lblHeading"), 0, 450, 8505, 450,
                                           QStringLiteral("Detailed flight penalties, Route ")
                                               + routeTestName(d.routeName, request.navTestNr),
                                           reportFont(QStringLiteral("Arial"), 14.25, true));
    heading.alignment = Qt::AlignHCenter;
    heading.minPointSize = 10;
    // Left empty here; the handicap part at the end fills it in.
    head.addLabel(QStringLiteral("lblEval"), 15, 900, 8505, 300, QString(), reportFont(QStringLiteral("Arial"), 12, true))
        .alignment = Qt::AlignHCenter;
    head.addLabel(QStringLiteral("lblStartNo"), 30, 1230, 1850, 270,
                  QStringLiteral("Start No:  ") + formatReportValue(d.startNr, QString()), name);
    // A long name takes a second line, above the gate width and apart from it.
    ReportControl& nameLabel =
        head.addLabel(QStringLiteral("lblName"), 1920, 1230, 4350, 460, QStringLiteral("Name:  ") + d.name, name);
    nameLabel.wordWrap = true;
    nameLabel.minPointSize = 8;
    head.addLabel(QStringLiteral("lblACReg"), 6330, 1230, 3495, 270, QStringLiteral("Aircraft Reg:  ") + d.aircraftReg,
                  name);
    // The name box ends at 1230 + 460 = 1690, so this label at 1755 stays clear of a second name
    // line.
    head.addLabel(QStringLiteral("lblGateWidth"), 4545, 1755, 2280, 270, gateWidthLabel(d.halfWidth), normal);
    head.addLabel(QStringLiteral("lblNavDate"), 0, 1910, 3315, 270,
                  QStringLiteral("Navigation Date:  ") + flightDate, bold);
    const struct {
        const char* name;
        int left;
        int width;
        const char* caption;
    } headings[] = {
        {"Label5", 4530, 900, "Leg Dist [NM]"},      {"Label1", 5670, 1100, "Time Calculated"},
        {"Label2", 6810, 1100, "Time Observed"},      {"Label3", 7935, 1005, "Time Error [sec]"},
        {"Label4", 9075, 900, "Time Penalty"},
    };
    // The headings end at 2070 + 510 = 2580, just above the rule at 2625. A taller heading would
    // cross it.
    for (const auto& h : headings)
        head.addLabel(QString::fromLatin1(h.name), h.left, 2070, h.width, 510, QString::fromLatin1(h.caption), bold)
            .wordWrap = true;
    // Hidden unless the competitor turns out to have a handicap class.
    head.addLabel(QStringLiteral("lblHandicap"), 0, 2280, 4530, 240, kHandicapLabel, bold).visible = false;
    head.addLine(QStringLiteral("Line3"), 0, 2625, 10005, 2625);

    ReportSection& det = rpt.detail();
    // Puts each field at top 0, so a record prints as one line, and returns the control so that
    // the caller can adjust it in the same statement.
    const auto field = [&](const char* ctl, int left, int width, const char* data, const QString& format = QString(),
                           bool right = false, bool isBold = false, int height = 260) -> ReportControl& {
        ReportControl& c = det.addField(QString::fromLatin1(ctl), left, 0, width, height, QString::fromLatin1(data),
                                        format, isBold ? bold : normal);
        if (right)
            c.alignment = Qt::AlignRight;
        return c;
    };
    // The rows' texts print smaller where they are long ("Arrival at
    // Downwind/Holding Pattern in Time Penalties").
    field("Text1", 0, 2265, "Wp").minPointSize = 8;
    // Overlaps Text1 on purpose: a row fills either Wp or txtInfo, not both. The penalty texts
    // overlap the distance and time columns in the same way.
    field("Text2", 567, 2532, "txtInfo").minPointSize = 8;
    field("Text3", 3202, 1100, "Timed");
    field("Text9", 4335, 4600, "txtPen").minPointSize = 8;
    field("Text10", 4335, 4395, "txtPenTot", QString(), false, true, 255).minPointSize = 8;
    // A distance of three digits and two decimals, in any locale's digits
    // and decimal sign ("١٢٣٫٤٥" is wider than "123.45").
    field("Text4", 4475, 660, "LegDist", QStringLiteral("#0.00"), true).visible = !request.hideDistTime;
    // Hiding affects only the printed column; the values stay in the rows. The time error and the
    // penalty are printed in either case.
    field("Text5", 5669, 900, "TimeCalc").visible = !request.hideDistTime;
    field("Text6", 6803, 900, "TimeObs").visible = !request.hideDistTime;
    field("Text7", 7850, 1085, "TimeErr", QString(), true);
    // Starts where the error column ends, 7850 + 1085 = 8935, so the star stands right behind the
    // number. Text13 follows the penalty column likewise, at 9070 + 600 = 9670.
    field("Text12", 8935, 100, "StarErr", QString(), false, true, 240);
    field("Text8", 9070, 600, "Pen", QString(), true);
    // Shares its place with Text8: single penalties print there in normal type, totals here in
    // bold, and no row sets both.
    field("Text11", 9071, 600, "PenTot", QString(), true, true);
    field("Text13", 9670, 100, "StarPen", QString(), false, true, 240);

    ReportSection& foot = rpt.pageFooter();
    foot.height = 300;
    foot.addLine(QStringLiteral("Line1"), 0, 30, 10005, 30);
    addPrintedAtLine(foot, 60, 10005, 240, small);   // below the rule
    foot.control(QStringLiteral("lblApplication")).caption = reportFooterText();

    // Without handicap scoring the line under the heading stays empty and the handicap label
    // hidden.
    if (d.handicap) {
        if (d.handiClass != 0) {
            rpt.setCaption(QStringLiteral("Section2"), QStringLiteral("lblEval"),
                           QStringLiteral("Handicap class ") + QString::number(d.handiClass));
            head.control(QStringLiteral("lblHandicap")).visible = true;
        } else {
            rpt.setCaption(QStringLiteral("Section2"), QStringLiteral("lblEval"), QStringLiteral("No handicap"));
        }
    }
    rpt.bind(d.rows);
    return rpt;
}

} // namespace orvane
