/*
 * Scores every listed crew of one navigation test and lays the result out as a printed report.
 * Report_CompFlightAll reads the start list, has the timing engine evaluate all listed crews
 * together, then builds one row per crew from the timing, other and target penalties and ranks the
 * rows at the end. Each early exit goes through one closure that sends the boxes and ends the
 * wait, so a caller gets either a whole FlightSummary or nullopt. rptResFlightSummary then takes
 * that summary and the same request; the rows bind by field name, so the names set while building
 * must match those in the layout.
 */
#include "results/FlightSummary.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "common/Locale.h"
#include "navigation/FlightTiming.h"
#include "navigation/modCollect.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "results/ResultReportParts.h"

#include <set>

namespace orvane {

// The blank at the start of the text counts: " +/- 0.5 NM" splits into "", "+/-", "0.5" and "NM",
// so index 2 is the number. The same text without its leading blank would put "NM" at index 2, and
// the conversion would fail.
float gateHalfWidthOf(const QString& gateWidthText)
{
    const QStringList words = gateWidthText.split(QLatin1Char(' '));
    // Guards the index below: a text of one or two words ends in a trappable error, which
    // Report_CompFlightAll turns into a box.
    if (words.size() < 3)
        throw Error(err::SubscriptOutOfRange);
    // The list's own items are written with a point; a typed or converted
    // width has the user's sign: either reads.
    return float(CDbl(decimalSign(typedAscii(words[2]))));
}

QString gateWidthLabel(float halfWidth)
{
    return QStringLiteral("Gate width: +/-") + CStrSingle(halfWidth) + QStringLiteral(" NM");
}

namespace {

const QString kObject = QStringLiteral("frmPrintResNavigation");

// The five penalty columns are text because they also hold "?" or nothing; only PenTot is a
// number, which the ranking needs. PenObsPhoto is one character wider than the others so that
// "Without" fits.
void appendSummaryFields(MemRecordset& rs)
{
    using T = MemRecordset::FieldType;
    appendStartListFields(rs, T::SmallInt);
    rs.AppendField(QStringLiteral("PenTiming"), T::Text, 6);
    rs.AppendField(QStringLiteral("PenOtherObs"), T::Text, 6);
    rs.AppendField(QStringLiteral("PenObsWP"), T::Text, 6);
    rs.AppendField(QStringLiteral("PenObsCanv"), T::Text, 6);
    rs.AppendField(QStringLiteral("PenObsPhoto"), T::Text, 7);
    rs.AppendField(QStringLiteral("PenTot"), T::SmallInt);
    // A helper column that is not printed: it is 1 for a crew that did not fly and is handed to
    // the ranking by name.
    rs.AppendField(kNotFlownField, T::Integer);
    // Each mark gets a column of its own, as the layout binds a narrow field to it just right of
    // its penalty.
    for (const char* mark : {"StarTime", "StarObs", "StarWp", "StarCan", "StarPh", "StarTot"})
        rs.AppendField(QString::fromLatin1(mark), T::Text, 1);
}

Diagnostic exclamation(const QString& text)
{
    Diagnostic d;
    d.text = text;
    d.icon = MsgIcon::Exclamation;
    return d;
}

// One start-list row as the summary reads it.
struct Entry {
    // The columns kept as QVariant go from the start list to the summary row untouched, so a Null
    // stays a Null there instead of turning into 0 or an empty text.
    int16_t compNr = 0;
    QString competitor;
    QVariant country, windDir, windSpeed, tas, toTime;
};

} // namespace

// The cheap checks come first: gate width, wind, at least one listed crew, a route that can be
// timed. The costly evaluation of all crews starts only when these have passed. Rows are then
// filled in start-number order and take their final order from the ranking.
std::optional<FlightSummary> Report_CompFlightAll(const FlightSummaryRequest& request, const ReportEvents& events)
{
    TraceScope trace(kObject, QStringLiteral("Report_CompFlightAll"));
    // The one way out without a report. It sends the boxes and then switches the wait off, so a
    // new early exit has to use it too, or the wait state would stay on.
    const auto stop = [&](const Diagnostics& boxes) {
        sendBoxes(events, boxes);
        sendWait(events, false);
        return std::optional<FlightSummary>();
    };
    try {
        FlightSummary s;
        // Read inside the try block, so a malformed width ends as a logged box like any other
        // error, before the wait state is switched on.
        s.halfWidth = gateHalfWidthOf(request.gateWidthText);
        sendProgress(events, 0);
        sendWait(events, true);
        appendSummaryFields(s.rows);

        // The start list; a row without wind stops the run, listed or not.
        Recordset order(gcnnDatabase,
                        QStringLiteral("SELECT \"Order\".CompNr, Competitor.Surname, Competitor.FirstName, "
                                       "Competitor.Country, Competitor.AircraftReg, Competitor.TAS, Competitor.InComp, "
                                       "Competitor.HandiClass, \"Order\".StartNr, \"Order\".NavTestNr, \"Order\".WindDir, "
                                       "\"Order\".WindSpeed, \"Order\".ToTime FROM \"Order\" INNER JOIN Competitor "
                                       "ON \"Order\".CompNr = Competitor.CompNr WHERE \"Order\".NavTestNr = ? "
                                       "ORDER BY \"Order\".StartNr"),
                        {int(request.navTestNr)});
        // This pass over the whole start list runs before any crew is filtered out, so the run
        // stops before any row or timing work is done.
        for (order.MoveFirst(); !order.isEOF(); order.MoveNext())
            if (IsNull(order.value(QStringLiteral("WindDir"))) || IsNull(order.value(QStringLiteral("WindSpeed"))))
                return stop({exclamation(QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!"))});
        sendProgressMax(events, order.RecordCount());

        std::vector<Entry> listed;
        for (order.MoveFirst(); !order.isEOF(); order.MoveNext()) {
            const int16_t compNr = int16_t(order.value(QStringLiteral("CompNr")).toInt());
            const int handiClass = order.value(QStringLiteral("HandiClass")).toInt();
            // The query has already read the handicap class, so the callback ignores the number it
            // is given and hands back the class of this row.
            if (!isListed(order.value(QStringLiteral("InComp")), compNr, request.classes,
                          [handiClass](int) { return handiClass; }))
                continue;
            listed.push_back({compNr,
                              order.text(QStringLiteral("Surname")) + QLatin1Char(' ') + order.text(QStringLiteral("FirstName")),
                              order.value(QStringLiteral("Country")), order.value(QStringLiteral("WindDir")),
                              order.value(QStringLiteral("WindSpeed")), order.value(QStringLiteral("TAS")),
                              order.value(QStringLiteral("ToTime"))});
        }
        // Without this stop the run would go on to time nobody and give a report with no rows.
        if (listed.empty())
            return stop({exclamation(QStringLiteral("There are no competitors in the competition.\r\n"
                                                    "Check 'In competition' in Competitors dialog."))});

        // The route's timing points: a route that cannot be timed has been
        // reported and ends the run.
        Diagnostics routeBoxes;
        int16_t count = 0;
        // Both route calls collect their messages in routeBoxes, so whichever of them fails, stop
        // sends what has been reported up to then.
        if (!CollectRouteTempData(request.navTestNr, s.halfWidth, count, &routeBoxes))
            return stop(routeBoxes);
        std::unique_ptr<Recordset> route = CollectRouteData(request.navTestNr, &routeBoxes);
        if (!route)
            return stop(routeBoxes);
        // A null pointer ended the run above; a record set without rows does not. It only leaves
        // the route name empty, and the heading then prints without one.
        if (route->RecordCount() > 0) {
            route->MoveFirst();
            s.routeName = route->text(QStringLiteral("RouteName"));
        }

        // The timing of every listed competitor, read and evaluated at once.
        TimingOptions options;
        options.variant = TimingVariant::Summary;
        options.gateHalfWidth = s.halfWidth;
        // The context belongs to the test and the options, not to a crew, so one serves the whole
        // list.
        FlightTimingContext timing(request.navTestNr, options);
        std::vector<int16_t> compNrs;
        for (const Entry& e : listed)
            compNrs.push_back(e.compNr);
        // The numbers are passed in the order of listed, and the loop below pairs timed[i] with
        // listed[i]. Sorting or thinning out either list in between would give crews the timing of
        // others.
        const std::vector<TimingResult> timed = timing.evaluateMany(compNrs, request.workers);
        const std::set<int> flown = crewsWhoFlew(gcnnDatabase, request.navTestNr);

        for (std::size_t i = 0; i < listed.size(); ++i) {
            // The penalties of a crew are gathered in columns in the fixed order timing, other,
            // turning points, canvas, photos. Every path below must add exactly five entries, as
            // they are stored by index afterwards.
            const Entry& e = listed[i];
            sendBoxes(events, timed[i].diagnostics);
            // A failed timing does not end the run: the crew's messages are sent, his timing shows
            // "?", and his other penalties are still worked out and printed.
            const bool evaluated = !isFailure(timed[i].status);
            QStringList columns;
            columns << (evaluated ? CStr(timed[i].total) : kMissingData);

            const bool flew = flown.count(e.compNr) > 0;
            // Whether the crew flew is passed on, since it bears on which observations are
            // charged. The two penalty calls below work on this result and not on the database.
            const ChargedObservations charged =
                chargedObservations(gcnnDatabase, request.navTestNr, e.compNr, flew, gintPenalty);
            const OtherPenalty other = OtherObsPenalty(charged.other, gintPenalty, 0);
            columns << (other.noRows ? kMissingData : CStr(other.total));

            if (request.includeTargets) {
                const TargetPenalty targets = TargetObsPenalty(charged.targets, gintPenalty, 0);
                // Having no target rows means two things. For a crew that did not fly it counts as
                // three zeros, so nothing is added; for a crew that flew, the observations are
                // missing and show as "?".
                if (targets.noRows && !flew) { // a route without targets
                    columns << CStr(0) << CStr(0) << CStr(0);
                } else if (targets.noRows) {
                    columns << kMissingData << kMissingData << kMissingData;
                } else {
                    columns << CStr(targets.turningPoints) << CStr(targets.canvas);
                    // The text takes the place of the photo penalty for this crew. The flag is for
                    // the whole report: one such crew is enough to widen the photo column for
                    // everybody.
                    if (targets.withoutPhotos()) {
                        columns << kWithoutPhotos;
                        s.photoWithout = true;
                    } else {
                        columns << CStr(targets.photos);
                    }
                }
            } else {
                // Three empty entries keep the list at five, so the loop over names below stays
                // within range.
                columns << QString() << QString() << QString();
            }

            s.rows.AddNew();
            s.rows.setValue(QStringLiteral("CompNr"), e.compNr);
            s.rows.setValue(QStringLiteral("Competitor"),
                            flew ? e.competitor : e.competitor + notFlownMark({int(request.navTestNr)}, true));
            s.rows.setValue(kNotFlownField, flew ? 0 : 1);
            s.rows.setValue(QStringLiteral("Country"), e.country);
            s.rows.setValue(QStringLiteral("WindDir"), e.windDir);
            s.rows.setValue(QStringLiteral("WindSpeed"), e.windSpeed);
            s.rows.setValue(QStringLiteral("TAS"), e.tas);
            s.rows.setValue(QStringLiteral("ToTime"), e.toTime);
            // The names stand in the order in which columns was filled. The total after them goes
            // through CInt because PenTot is a 16-bit field; it is left Null when the timing
            // failed, even though the other penalties of the crew are known.
            const char* names[] = {"PenTiming", "PenOtherObs", "PenObsWP", "PenObsCanv", "PenObsPhoto"};
            for (int c = 0; c < 5; ++c)
                s.rows.setValue(QString::fromLatin1(names[c]), columns[c]);
            // Not evaluated: no total, so no place.
            s.rows.setValue(QStringLiteral("PenTot"), evaluated ? QVariant(CInt(columnTotal(columns))) : QVariant());
            s.rows.Update();
            sendProgress(events, int(i) + 1);
        }

        // Can only run once all rows are stored, as a place depends on the totals of the others.
        // It works on the numeric PenTot, not on the text columns.
        RankByPenalty(s.rows, QStringLiteral("PenTot"), false, kNotFlownField);
        s.trophy = GetTrophy(QStringLiteral("Flight"));
        // A missing competition name is noticed only here, after all crews have been scored. The
        // error thrown lands in the catch below, so the finished rows are dropped and nullopt is
        // returned.
        if (!request.compName)
            throw noCurrentRecordError();
        s.compName = *request.compName;
        sendWait(events, false);
        return s;
    } catch (const std::exception& e) {
        // Errors of all the steps above end here: they are logged, shown in a box without an icon,
        // and the wait state is ended by stop.
        Diagnostic d = loggedErrorDiagnostic(kObject, QStringLiteral("Report_CompFlightAll"), e);
        d.icon = MsgIcon::None;
        return stop({d});
    }
}

// Builds the design first, then sets the captions that depend on the request, and binds the rows
// last. It computes no penalties: what it prints in the rows comes ready from
// Report_CompFlightAll.
Report rptResFlightSummary(FlightSummary& s, const FlightSummaryRequest& request)
{
    Report rpt = resultReport(QStringLiteral("rptResFlightSummary"), QStringLiteral("Result Flight Summary"),
                              2850, 330);
    const QFont small = reportFont(QStringLiteral("Arial"), 8.25);
    const QFont normal = reportFont(QStringLiteral("Arial"), 9.75);
    const QFont bold = reportFont(QStringLiteral("Arial"), 9.75, true);

    ReportSection& head = rpt.pageHeader();
    // The competition's name, the heading and the trophy print smaller where
    // they are long.
    ReportControl& competition = head.addLabel(QStringLiteral("lblCompetition"), 0, 0, 8504, 345, s.compName,
                                               reportFont(QStringLiteral("Arial"), 11.25, true));
    competition.alignment = Qt::AlignHCenter;
    competition.minPointSize = 8;
    addPageNumbers(head, 10050);
    // Has to come before the next line, which looks up lblPreliminary among the labels added here.
    addResultLabels(head, QRect(0, 1870, 4535, 240), QRect(0, 320, 8500, 240), bold);
    head.control(QStringLiteral("lblPreliminary")).alignment = Qt::AlignHCenter;
    ReportControl& heading = head.addLabel(QStringLiteral("lblHeading"), 0, 567, 8505, 450,
                                           QStringLiteral("Total Penalties flight test, Route ") + s.routeName
                                               + QStringLiteral(", test %1").arg(request.navTestNr),
                                           reportFont(QStringLiteral("Arial"), 15.75, true));
    heading.alignment = Qt::AlignHCenter;
    heading.minPointSize = 10;
    ReportControl& eval = head.addLabel(QStringLiteral("lblEval"), 0, 1134, 8505, 300, s.trophy,
                                        reportFont(QStringLiteral("Arial"), 12, true));
    eval.alignment = Qt::AlignHCenter;
    eval.minPointSize = 8;
    // Added without a caption, since the text depends on the handicap choice; it is filled in near
    // the end of the function.
    head.addLabel(QStringLiteral("lblGateWidth"), 3969, 1970, 3390, 270, QString(), normal);
    head.addLabel(QStringLiteral("Label3"), 2800, 2268, 850, 510, QStringLiteral("Country/Club"), bold).wordWrap = true;
    head.addLabel(QStringLiteral("Label5"), 3970, 2268, 810, 270, QStringLiteral("Flight"), bold);
    head.addLabel(QStringLiteral("Label6"), 6236, 2268, 2490, 270, QStringLiteral("Observation"), bold);
    head.addLabel(QStringLiteral("Label10"), 9071, 2268, 795, 510, QStringLiteral("Total penalty"), bold).wordWrap = true;
    head.addLabel(QStringLiteral("Label1"), 0, 2507, 600, 270, QStringLiteral("Place"), bold);
    head.addLabel(QStringLiteral("Label2"), 650, 2507, 750, 270, QStringLiteral(" Name"), bold);
    head.addLabel(QStringLiteral("Label4"), 3970, 2537, 900, 270, QStringLiteral("Timing"), bold);
    head.addLabel(QStringLiteral("Label11"), 4900, 2537, 1100, 270, QStringLiteral("Other obs."), bold);
    // WP and Photo over their right-aligned numbers, as wide as their columns.
    head.addLabel(QStringLiteral("Label7"), 6236, 2537, 510, 270, QStringLiteral("WP"), bold).alignment = Qt::AlignRight;
    head.addLabel(QStringLiteral("Label8"), 7086, 2537, 750, 270, QStringLiteral("Canvas"), bold);
    // The left edge is worked back from the right edge of the numbers. With the normal width of
    // 495 the heading runs from 7832 to 8432, with 630 from 7967 to 8567; both ends equal 7937
    // plus the column width, as used for Text8 below.
    head.addLabel(QStringLiteral("Label9"), 7937 + (s.photoWithout ? 630 : 495) - 600, 2537, 600, 270,
                  QStringLiteral("Photo"), bold)
        .alignment = Qt::AlignRight;
    head.addLine(QStringLiteral("Line2"), 3969, 2537, 3969 + 2000, 2537);
    head.addLine(QStringLiteral("Line5"), 6236, 2537, 6236 + 2490, 2537);
    head.addLine(QStringLiteral("Line3"), 0, 2835, 10005, 2835);

    ReportSection& det = rpt.detail();
    // Adds one detail field with the defaults of this report. Right-aligned numbers may shrink to
    // 8 points where they are too wide for their column.
    const auto field = [&](const char* name, int left, int width, const char* data, bool right = false,
                           bool isBold = false, int height = 270) {
        ReportControl& c = det.addField(QString::fromLatin1(name), left, 0, width, height, QString::fromLatin1(data),
                                        QString(), isBold ? bold : normal);
        if (right) {
            c.alignment = Qt::AlignRight;
            c.minPointSize = 8;
        }
        // Returned as a pointer because the lambda's deduced return type would otherwise copy the
        // control, and later changes, such as the wrapping of the name, would miss the one in the
        // section.
        return &c;
    };
    field("Text1", 0, 450, "Pos", true);
    // Names print in the list's size: the rows hold the lines the name of
    // most lines takes in it (three with the mark of a crew who did not fly).
    ReportControl& name = *field("Text2", 650, 2100, "Competitor");
    wrapName(name, rpt, 6.5, name.font.pointSizeF(), nameLines(holdsNotFlownMark(s.rows)));
    field("Text3", 2800, 945, "Country");
    // A star starts where its number ends: 3970 + 495 = 4465 for the timing, 4900 + 495 = 5395 for
    // the other observations. Moving or widening a number means moving its star too.
    field("Text4", 3970, 495, "PenTiming", true);
    field("Text10", 4465, 90, "StarTime", false, true, 240);
    field("Text5", 4900, 495, "PenOtherObs", true);
    field("Text11", 5395, 100, "StarObs", false, true, 240);
    field("Text6", 6236, 510, "PenObsWP", true);
    field("Text12", 6746, 100, "StarWp", false, true, 240);
    field("Text7", 7086, 510, "PenObsCanv", true);
    field("Text13", 7596, 100, "StarCan", false, true, 240);
    // "Without" widens the photo column; its star stays after it.
    const int photoWidth = s.photoWithout ? 630 : 495;
    field("Text8", 7937, photoWidth, "PenObsPhoto", true);
    field("Text14", 7937 + photoWidth, 100, "StarPh", false, true, 240);
    field("Text9", 9071, 600, "PenTot", true, true);
    field("Text15", 9671, 100, "StarTot", false, true, 240);

    ReportSection& foot = rpt.pageFooter();
    foot.height = 325;
    foot.addLine(QStringLiteral("Line1"), 0, 0, 10005, 0);
    addPrintedAtLine(foot, 0, 10005, 240, small);
    // Depends on the call above, which puts lblApplication into the footer.
    foot.control(QStringLiteral("lblApplication")).caption = reportFooterText();

    // Gate width and handicap labels.
    const ClassChoice& c = request.classes;
    // Three cases: all classes together with a class that has its own gate width, handicap scoring
    // otherwise, and no handicap scoring. Only the first prints two widths, with an asterisk, and
    // asks for the handicap note.
    bool handicapNote = false;
    QString gate = gateWidthLabel(s.halfWidth);
    if (c.handicap && request.classGateWidth && c.allClasses) {
        handicapNote = true;
        // The table holds full widths and the label shows half of them, so a value of 1 prints as
        // 0.5. Dividing by 2.0 keeps the half that a whole-number division would drop. Here the
        // table's widths are printed and not s.halfWidth.
        gate = QStringLiteral("Gate width: +/-") + CStr(gintPenalty(81, 0) / 2.0) + QStringLiteral(" NM (+/-")
            + CStr(gintPenalty(81, request.gateWidthClass) / 2.0) + QStringLiteral(" NM)*");
    } else if (c.handicap) {
        // Overwrites the trophy text set above. "Section2" is the name under which the page
        // header's labels are reached.
        rpt.setCaption(QStringLiteral("Section2"), QStringLiteral("lblEval"),
                       c.handiClass != 0 ? QStringLiteral("Handicap class ") + QString::number(c.handiClass)
                                           : QStringLiteral("No handicap"));
    } else {
        rpt.setCaption(QStringLiteral("Section2"), QStringLiteral("lblHandicap"), QString());
    }
    // Common to all three cases: gate holds either the plain label or the one with two widths.
    rpt.setCaption(QStringLiteral("Section2"), QStringLiteral("lblGateWidth"), gate);
    showResultLabels(rpt, request.preliminary, handicapNote);

    rpt.bind(s.rows);
    return rpt;
}

} // namespace orvane
