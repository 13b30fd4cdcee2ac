/*
 * Scores the flight planning answers of a test against the legs of its route and its wind, as a
 * sheet for one competitor or a ranked list of the crews. Both builders take the legs from
 * testLegs, send each usable answer through scoreLeg, and put their messages into diag. The sheet
 * is refused when an answer cannot be scored, while the list keeps such a crew without a total. A
 * leg without an answer prevents a total in both. The sheet reads the handicap setting from the
 * globals, the list from its ClassChoice. The two rpt functions lay out finished rows and compute
 * no penalties.
 */
#include "results/PlanningResults.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/PlanningPenalty.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "results/ResultReportParts.h"

#include <QSet>
#include <QTime>

#include <map>

namespace orvane {

namespace {

using T = MemRecordset::FieldType;

// The remainder keeps the value within one day: 90000 seconds print as 01:00:00.
QString clockText(qint64 seconds) { return QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss")); }

double requiredValue(const QVariant& v)
{
    if (IsNull(v))
        throw Error(err::InvalidUseOfNull);
    return v.toDouble();
}

// A Null is refused by requiredValue first, a speed of 0 here, so neither reaches the computation
// of a leg.
double trueAirSpeed(const QVariant& tas)
{
    const double v = requiredValue(tas);
    if (v == 0)
        throw Error(err::DivisionByZero);
    return v;
}

Diagnostic exclamation(const QString& text)
{
    Diagnostic d;
    d.title = appTitle();
    d.text = text;
    d.icon = MsgIcon::Exclamation;
    return d;
}

// The legs of the test, or nothing after the message of a missing map leg
// or of a route with fewer than three legs.
std::optional<std::vector<PlanningLegInput>> testLegs(int navTestNr, Diagnostics* diag)
{
    // The legs are read with default options whichever report asks, so the sheet and the list
    // score against the same legs.
    std::vector<PlanningLegInput> legs;
    if (!planningLegs(int16_t(navTestNr), PlanningOptions{}, legs, diag))
        return std::nullopt;
    if (legs.size() < 3) {
        addDiagnostic(diag, exclamation(QStringLiteral("This route has no leg!")));
        return std::nullopt;
    }
    return legs;
}

QString routeNameOf(Database& db, int navTestNr)
{
    return db.scalar(QStringLiteral("SELECT Route.RouteName FROM NavTest INNER JOIN Route ON NavTest.RouteNr = "
                                    "Route.RouteNr WHERE NavTest.NavTestNr = ?"),
                     {navTestNr})
        .toString();
}

// One leg scored; nothing (its boxes in diag) when the wind is too strong
// or a penalty cannot be computed.
std::optional<PlanningLeg> scoreLeg(int legNr, const PlanningLegInput& leg, double tas, double windDir,
                                    double windSpeed, const QVariant& heading, const QVariant& time, int cls,
                                    Diagnostics* diag)
{
    // A list of its own shows whether this one leg raised a message. diag could not tell, since it
    // may hold messages of earlier legs.
    Diagnostics boxes;
    std::optional<PlanningLeg> result =
        CalcPlanningLeg(int16_t(legNr), leg.course, leg.dist, tas, windDir, windSpeed, requiredValue(heading),
                        requiredValue(time), planningAllowancesOf(int16_t(cls)), &boxes);
    for (const Diagnostic& d : boxes)
        addDiagnostic(diag, d);
    // A message counts as failure even if a result came with it, so a leg with a message does not
    // enter the sums.
    if (!boxes.empty())
        return std::nullopt;
    return result;
}

QString star(bool on) { return on ? QStringLiteral("*") : QString(); }

// An answer stored for a leg the test's route does not have (a file of an
// older version, or a copy): nothing is scored on another leg in its place.
QString answerBeyondRouteText(int compNr, int legNr, int legCount)
{
    return QStringLiteral("Competitor %1 has a planning answer to leg %2, but the route of the test has %3 legs. "
                          "Edit and Update his answers in Flight Planning to keep those of the route's legs.")
        .arg(compNr)
        .arg(legNr)
        .arg(legCount);
}

} // namespace

// ---- Sheet

std::optional<PlanningSheet> buildPlanningSheet(Database& db, int navTestNr, int compNr, Diagnostics* diag)
{
    PlanningSheet sheet;
    MemRecordset& rs = sheet.rows;
    // The rows below are filled by position: 8 and 9 are the heading and time penalties, 10 the
    // label, 13 and 14 their stars. A field inserted among these would shift them.
    rs.AppendField(QStringLiteral("Leg"), T::Text, 2);
    rs.AppendField(QStringLiteral("OfficialLegTH"), T::Double);
    rs.AppendField(QStringLiteral("OfficialLegTime"), T::Text, 8);
    rs.AppendField(QStringLiteral("OfficialGroundSpeed"), T::Double);
    rs.AppendField(QStringLiteral("CompetitorLegTH"), T::Double);
    rs.AppendField(QStringLiteral("CompetitorLegTime"), T::Text, 8);
    rs.AppendField(QStringLiteral("ErrLegTH"), T::Double);
    rs.AppendField(QStringLiteral("ErrLegTime"), T::Integer);
    rs.AppendField(QStringLiteral("PenaltyLegCH"), T::Integer);
    rs.AppendField(QStringLiteral("PenaltyLegTime"), T::Integer);
    rs.AppendField(QStringLiteral("PenaltyLabel"), T::Text, 50);
    for (const char* f : {"StarHeadErr", "StarTimeErr", "StarHeadPen", "StarTimePen"})
        rs.AppendField(QLatin1String(f), T::Text, 1);

    // There is one record per answered leg; the competitor's data and the wind are repeated in
    // each of them.
    Recordset answers(db,
                      QStringLiteral("SELECT Competitor.FirstName, Competitor.Surname, Competitor.AircraftReg, "
                                     "Competitor.TAS, Competitor.HandiClass, NavTest.CalcWindDir, NavTest.CalcWindSpeed, "
                                     "GroundRes.LegNr, GroundRes.CalcLegTH, GroundRes.CalcTimeOnLeg, "
                                     "GroundRes.OptFlightPlan, GroundRes.OptLeaveRoom FROM (GroundRes INNER JOIN Competitor ON "
                                     "GroundRes.CompNr = Competitor.CompNr) INNER JOIN NavTest ON "
                                     "GroundRes.NavTestNr = NavTest.NavTestNr "
                                     "WHERE GroundRes.NavTestNr = ? AND GroundRes.CompNr = ? ORDER BY GroundRes.LegNr"),
                      {navTestNr, compNr});
    // The brackets are needed because ORDER is a keyword of SQL.
    Recordset order(db, QStringLiteral("SELECT StartNr FROM [Order] WHERE NavTestNr = ? AND CompNr = ?"),
                    {navTestNr, compNr});
    order.MoveFirst();
    sheet.startNr = order.value(QStringLiteral("StartNr"));
    answers.MoveFirst();
    // Two settings are at work: gbolOptHandicap decides whether the competitor's own class is used
    // for the allowances, gbolHandicap whether the sheet shows the class and the stars. With the
    // first one off, c is 0 and no star appears even if the second is on.
    const int c = gbolOptHandicap ? answers.value(QStringLiteral("HandiClass")).toInt() : 0;
    sheet.handiClass = c;
    sheet.handicap = gbolHandicap;
    const bool marks = gbolHandicap && c > 0;
    const bool headLimit = marks && PenaltyDiffers(0, c);
    const bool timeLimit = marks && PenaltyDiffers(2, c);
    // A penalty is starred also when only the limit behind it differs, because a different limit
    // changes the penalty as well. If just entry 0 differs, both the heading error and the heading
    // penalty get a star.
    const bool headPen = marks && (PenaltyDiffers(1, c) || PenaltyDiffers(0, c));
    const bool timePen = marks && (PenaltyDiffers(3, c) || PenaltyDiffers(2, c));

    const std::optional<std::vector<PlanningLegInput>> legs = testLegs(navTestNr, diag);
    if (!legs)
        return std::nullopt;
    const QVariant windDir = answers.value(QStringLiteral("CalcWindDir"));
    const QVariant windSpeed = answers.value(QStringLiteral("CalcWindSpeed"));
    // The wind belongs to the test and is the same in each record, so one check here is enough.
    // The loop over the legs can then convert both values without testing for Null.
    if (IsNull(windDir) || IsNull(windSpeed)) {
        addDiagnostic(diag, exclamation(QStringLiteral("Wind speed and wind direction \nmust be set for all competitors!")));
        return std::nullopt;
    }
    sheet.firstName = answers.text(QStringLiteral("FirstName"));
    sheet.surname = answers.text(QStringLiteral("Surname"));
    sheet.aircraftReg = answers.text(QStringLiteral("AircraftReg"));
    sheet.tas = answers.value(QStringLiteral("TAS"));
    sheet.windDir = windDir;
    sheet.windSpeed = windSpeed;
    sheet.routeName = routeNameOf(db, navTestNr);
    sheet.navTestNr = navTestNr;
    // Both flags are taken from the first record, before the loop below moves through the answers.
    const int flightPlanLate = answers.value(QStringLiteral("OptFlightPlan")).toInt();
    const int leaveRoomLate = answers.value(QStringLiteral("OptLeaveRoom")).toInt();

    // Each answer on its own leg (LegNr); a leg without one prints "no answer".
    std::map<int, int> rowOfLeg; // leg -> position of its answer row
    // This first pass only notes where the answer to each leg stands, counting from 1. Answers to
    // legs 1, 2 and 4 give the positions 1, 2 and 3, and leg 3 is found missing later. One answer
    // outside the route refuses the whole sheet. If a leg has two records, the later one is used.
    for (int position = 1; !answers.isEOF(); answers.MoveNext(), ++position) {
        const int legNr = answers.value(QStringLiteral("LegNr")).toInt();
        if (legNr < 1 || legNr > int(legs->size())) {
            addDiagnostic(diag, exclamation(answerBeyondRouteText(compNr, legNr, int(legs->size()))));
            return std::nullopt;
        }
        rowOfLeg[legNr] = position;
    }
    std::vector<PlanningLeg> scored;
    QList<int> lacking;
    bool failed = false;
    // Runs over the legs of the route and not over the answers, so that an unanswered leg gets its
    // line in its place.
    for (int n = 1; n <= int(legs->size()); ++n) {
        const auto row = rowOfLeg.find(n);
        if (row == rowOfLeg.end()) {
            lacking << n;
            QVariantList noAnswer(rs.fieldCount());
            noAnswer[0] = QString::number(n);
            noAnswer[10] = QStringLiteral("no answer");
            rs.AddRow(noAnswer);
            continue;
        }
        answers.setAbsolutePosition(row->second);
        // Unlike the list, the query of the sheet lets a Null heading or time through; scoreLeg
        // then throws for it.
        const QVariant heading = answers.value(QStringLiteral("CalcLegTH"));
        const QVariant time = answers.value(QStringLiteral("CalcTimeOnLeg"));
        const std::optional<PlanningLeg> leg =
            scoreLeg(n, (*legs)[size_t(n - 1)], trueAirSpeed(answers.value(QStringLiteral("TAS"))), windDir.toDouble(),
                     windSpeed.toDouble(), heading, time, c, diag);
        // The loop goes on after a leg that cannot be scored, so that the messages of the
        // remaining legs reach diag too. The sheet is refused after the loop.
        if (!leg) {
            failed = true;
            continue;
        }
        scored.push_back(*leg);
        // The official heading is rounded to whole degrees, a half going to the even side: 122.5
        // prints as 122 and 123.5 as 124. The competitor's time is stored as a fraction of a day,
        // so 0.00125 times 86400 gives 108 seconds, or 00:01:48. Rounding before the conversion
        // keeps a product just under a whole second from losing that second.
        rs.AddRow({QString::number(n), roundHalfEven(leg->OfficialHeading, 0), clockText(leg->OfficialSeconds),
                   leg->OfficialGroundSpeed, heading.toDouble(), clockText(qint64(roundHalfEven(time.toDouble() * 86400.0))),
                   double(leg->ErrLegTH), leg->ErrLegTime, leg->PenaltyLegCH, leg->PenaltyLegTime, QVariant(),
                   star(headLimit), star(timeLimit), star(headPen), star(timePen)});
    }
    if (failed)
        return std::nullopt;
    if (!lacking.isEmpty()) {
        // No total over some of the legs: the sheet says which legs lack
        // their answer, and so does its box.
        rs.AddRow(QVariantList(rs.fieldCount()));
        QVariantList note(rs.fieldCount());
        // Short enough for the label column however many legs lack.
        note[10] = QStringLiteral("Not evaluated: a leg has no answer.");
        rs.AddRow(note);
        // This sheet is returned although a message is added. A message in diag therefore does not
        // mean that there is no sheet; the caller has to look at the returned optional.
        Diagnostic box;
        box.title = QStringLiteral("Missing Data");
        box.text = planningLegsLackingText(compNr, lacking);
        addDiagnostic(diag, box);
        rs.MoveFirst();
        return sheet;
    }

    const PlanningPen pen = CountPlanningPen(scored, flightPlanLate, leaveRoomLate, planningAllowancesOf(int16_t(c)));
    // Writes a line below the legs: the label in its own column, a heading amount where there is
    // one, and the main amount in the time penalty column. The cells of the official, competitor
    // and error columns stay empty, which leaves room for the label in print.
    auto summary = [&](const QString& label, const QVariant& heading, const QVariant& amount, const QString& headStar,
                       const QString& amountStar) {
        QVariantList row(rs.fieldCount());
        row[8] = heading;
        row[9] = amount;
        row[10] = label;
        row[13] = headStar;
        row[14] = amountStar;
        rs.AddRow(row);
    };
    auto empty = [&] { rs.AddRow(QVariantList(rs.fieldCount())); };
    const QString blanks(15, QLatin1Char(' '));
    summary(blanks + QStringLiteral("Sub Totals:"), pen.PenTH, pen.PenTime, star(headPen), star(timePen));
    empty();
    // Once the maximum applies, the total depends on the cap alone, so only entry 4 decides about
    // the star; the list takes its cap from the same entry. Below the maximum the planning entries
    // together decide.
    if (pen.MaxApplied)
        summary(blanks + QStringLiteral("Total: (max. penalty applied)"), QVariant(), pen.PenCalcTot, QString(),
                star(marks && PenaltyDiffers(4, c)));
    else
        summary(blanks + QStringLiteral("Total:"), QVariant(), pen.PenCalcTot, QString(),
                star(marks && DiffersPlanning(c, false)));
    empty();
    summary(QStringLiteral("Penalty for late delivery of flight plan:"), QVariant(), pen.PenDelCalc, QString(),
            star(marks && PenaltyDiffers(77, c)));
    summary(QStringLiteral("Penalty for late leaving planning room:"), QVariant(), pen.PenLeaveRoom, QString(),
            star(marks && PenaltyDiffers(78, c)));
    empty();
    summary(QStringLiteral("Total penalty flight planning:"), QVariant(), pen.PenTot, QString(),
            star(marks && DiffersPlanning(c, true)));
    rs.MoveFirst();
    return sheet;
}

// Expects a sheet from buildPlanningSheet and binds its columns by field name. A sheet that lacks
// answers prints through the same layout, with its note in the label column.
Report rptResFlightPlanning(const PlanningSheet& s, const QString& competition)
{
    Report rpt = resultReport(QStringLiteral("rptResFlightPlanning"), QStringLiteral("Competitors Flight Planning"),
                              3000, 260);
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    addTitleBesidePageNumbers(head, QStringLiteral("lblCompetition"), width, 360, competition);
    addCentredLabel(head, QStringLiteral("lblHeading"), 450, width, 330,
                    QStringLiteral("Result competitors flight planning, Route ") + routeTestName(s.routeName, s.navTestNr),
                    12, true);
    addCentredLabel(head, QStringLiteral("lblEval"), 820, width, 300, QString(), 10, true);
    head.addLabel(QStringLiteral("lblHandicap"), 0, 1120, 5000, 240, kHandicapLabel,
                  reportFont(QStringLiteral("Arial"), 8))
        .visible = false;
    if (s.handicap) {
        // Looked up again: adding a control may move the section's controls.
        head.control(QStringLiteral("lblEval")).caption = s.handiClass != 0 ? QStringLiteral("Handicap class ") + QString::number(s.handiClass)
                                         : QStringLiteral("No handicap");
        head.control(QStringLiteral("lblHandicap")).visible = s.handiClass != 0;
    }
    const QFont label = reportFont(QStringLiteral("Arial"), 10);
    // A long name (in capitals too) prints smaller, over the width up to the
    // start number, which stands above the wind.
    head.addLabel(QStringLiteral("lblName"), 0, 1400, 7300, 280,
                  QStringLiteral("Competitor:    ") + s.firstName + QLatin1Char(' ') + s.surname, label)
        .minPointSize = 7;
    head.addLabel(QStringLiteral("lblStartNo"), 7500, 1400, 2500, 280,
                  QStringLiteral("Start No:  ") + s.startNr.toString(), label);
    head.addLabel(QStringLiteral("lblACReg"), 0, 1700, 5000, 280, QStringLiteral("Aircraft reg.:  ") + s.aircraftReg,
                  label);
    head.addLabel(QStringLiteral("lblTAS"), 5200, 1700, 2200, 280,
                  QStringLiteral("TAS:  ") + s.tas.toString() + QStringLiteral(" kt"), label);
    head.addLabel(QStringLiteral("lblWind"), 7500, 1700, 2500, 280,
                  QStringLiteral("Wind:  ") + s.windDir.toString() + QChar(0x00B0) + QLatin1Char('/') +
                      s.windSpeed.toString() + QStringLiteral(" kt"),
                  label);
    // Group captions over the column captions.
    struct Col {
        const char* field;
        const char* caption;
        int left;
        int width;
    };
    // Each entry gives a caption in the header and a field in the detail at the same left edge and
    // width, so changing a number here moves both. The first text must be a field of the sheet's
    // set.
    const Col cols[] = {{"Leg", "Leg", 0, 400},
                        {"OfficialLegTH", "Heading", 450, 650},
                        {"OfficialLegTime", "Time", 1150, 850},
                        {"OfficialGroundSpeed", "GS", 2050, 650},
                        {"CompetitorLegTH", "Heading", 2850, 650},
                        {"CompetitorLegTime", "Time", 3550, 850},
                        {"ErrLegTH", "Heading", 4600, 650},
                        {"ErrLegTime", "Time", 5450, 700},
                        {"PenaltyLegCH", "Heading", 7300, 750},
                        {"PenaltyLegTime", "Time", 8400, 900}};
    const struct {
        const char* caption;
        int left;
        int width;
    } groups[] = {{"Official", 450, 2250}, {"Competitor's", 2850, 1550}, {"Error", 4600, 1700}, {"Penalties", 7300, 2000}};
    // The apostrophe is taken out for the control's name only: the caption stays Competitor's and
    // the label is called lblCompetitors.
    for (const auto& g : groups)
        addHeading(head, QStringLiteral("lbl") + QString::fromLatin1(g.caption).remove(QLatin1Char('\'')), g.left, 2250,
                   g.width, QString::fromLatin1(g.caption), Qt::AlignHCenter);
    ReportSection& det = rpt.detail();
    for (const Col& c : cols) {
        addHeading(head, QStringLiteral("lblCol") + QLatin1String(c.field), c.left, 2550, c.width,
                   QString::fromLatin1(c.caption), Qt::AlignRight);
        ReportControl& f = addNumberField(det, QStringLiteral("txt") + QLatin1String(c.field), c.left, c.width,
                                          QLatin1String(c.field));
        // The ground speed is the one column given a format here; it prints with one decimal.
        if (QLatin1String(c.field) == QLatin1String("OfficialGroundSpeed"))
            f.format = QStringLiteral("0.0");
    }
    // Each star stands 10 units after the end of its number. The heading error starts at 4600 and
    // is 650 wide, so its star is at 5260. Moving a column above means moving its star here.
    for (const auto& [name, left] : {std::pair{"StarHeadErr", 5260}, std::pair{"StarTimeErr", 6160},
                                     std::pair{"StarHeadPen", 8060}, std::pair{"StarTimePen", 9310}})
        addNumberField(det, QStringLiteral("txt") + QLatin1String(name), left, 150, QLatin1String(name));
    // The label lies over the competitor and error columns, which are empty in the lines that
    // carry a label. It ends at 7250, just before the penalties at 7300.
    det.addField(QStringLiteral("txtPenaltyLabel"), 2850, 0, 4400, 240, QStringLiteral("PenaltyLabel"), QString(),
                 reportFont(QStringLiteral("Arial"), 8, true));
    head.addLine(QStringLiteral("Line2"), 0, 2850, width - 50, 2850);
    addResultFooter(rpt);
    ReportSection& foot = rpt.pageFooter();
    // The height has to hold the signature label, which runs from 500 to 780, and the line at 760.
    foot.height = 900;
    foot.addLabel(QStringLiteral("lblSignature"), 0, 500, 2500, 280, QStringLiteral("Competitors signature:"), label);
    foot.addLine(QStringLiteral("Line4"), 2600, 760, 7000, 760);
    MemRecordset rows = s.rows;
    rpt.bind(rows);
    return rpt;
}

// ---- List

std::optional<PlanningList> buildPlanningList(Database& db, int navTestNr, const ClassChoice& classes, Diagnostics* diag)
{
    // Works in one pass over the answers of the test: a crew stays open while the competitor
    // number repeats, and finish writes the row. The query's order keeps a competitor's records
    // together, with CompNr separating equal names.
    PlanningList list;
    MemRecordset& rs = list.rows;
    rs.AppendField(QStringLiteral("Pos"), T::Integer);
    rs.AppendField(QStringLiteral("Competitor"), T::Text, 60);
    rs.AppendField(QStringLiteral("Country"), T::Text, 12);
    for (const char* f : {"PenTH", "PenTime", "PenDelCalc", "PenLeaveRoom", "PenTot"})
        rs.AppendField(QLatin1String(f), T::Integer);
    for (const char* f : {"StarHead", "StarTime", "StarCalc", "StarRoom", "StarTot", "MaxPoint"})
        rs.AppendField(QLatin1String(f), T::Text, 1);
    // What the heading and time columns print: the sums, or "?" where the
    // competitor could not be evaluated.
    rs.AppendField(QStringLiteral("PenTHText"), T::Text, 6);
    rs.AppendField(QStringLiteral("PenTimeText"), T::Text, 6);

    const std::optional<std::vector<PlanningLegInput>> legs = testLegs(navTestNr, diag);
    if (!legs)
        return std::nullopt;
    list.routeName = routeNameOf(db, navTestNr);
    list.navTestNr = navTestNr;

    // Namesakes stay apart: the rows of one competitor follow each other.
    Recordset answers(db,
                      QStringLiteral("SELECT Competitor.CompNr, Competitor.FirstName, Competitor.Surname, "
                                     "Competitor.Country, Competitor.TAS, NavTest.CalcWindDir, NavTest.CalcWindSpeed, "
                                     "GroundRes.LegNr, GroundRes.CalcLegTH, GroundRes.CalcTimeOnLeg, "
                                     "GroundRes.OptFlightPlan, GroundRes.OptLeaveRoom "
                                     "FROM (GroundRes INNER JOIN Competitor ON GroundRes.CompNr = Competitor.CompNr) "
                                     "INNER JOIN NavTest ON GroundRes.NavTestNr = NavTest.NavTestNr "
                                     "WHERE GroundRes.NavTestNr = ? AND GroundRes.CalcLegTH IS NOT NULL AND "
                                     "GroundRes.CalcTimeOnLeg IS NOT NULL AND Competitor.InComp = ? "
                                     "ORDER BY Competitor.Surname, Competitor.FirstName, Competitor.CompNr, "
                                     "GroundRes.LegNr"),
                      {navTestNr, -1});
    // The query drops records with a Null heading or time. A leg with only one of the two is
    // therefore counted as unanswered, and a competitor without a complete answer does not appear
    // in the list.
    const int legCount = int(legs->size());
    // Stars make sense only where the classes stand in one list, the same condition as for the
    // handicap note in the report.
    const bool marks = classes.handicap && classes.allClasses;
    // The competitor being summed: his legs answered, his sums, his late
    // flags (of his last answer) and whether a leg could not be scored.
    struct Crew {
        int compNr = 0;
        int cls = 0;
        QString name;
        QVariant country;
        QSet<int> answered;
        // The sums of the heading and time penalties, then the penalties for a late flight plan
        // and for leaving the room late.
        int h = 0, t = 0, f = 0, r = 0;
        bool failed = false;
        // Kept apart from failed because it also ensures that the message about such an answer
        // appears once per crew.
        bool beyondRoute = false;
    };
    std::optional<Crew> crew;
    PlanningGaps gaps;
    const auto finish = [&] {
        // Nothing is open before the first crew, after a skipped competitor, or at the end when
        // nobody was listed.
        if (!crew)
            return;
        QList<int> lacking;
        // Goes through the legs of the route, so missing legs are found at its end too: answers to
        // legs 1 and 2 of a route with 4 give 3 and 4.
        for (int leg = 1; leg <= legCount; ++leg)
            if (!crew->answered.contains(leg))
                lacking << leg;
        gaps.add(navTestNr, crew->compNr, lacking);
        // A leg that could not be scored, an answer outside the route or an unanswered leg each
        // rule out a total. The crew keeps a row with the late penalties, but the sums and the
        // total are left empty.
        const bool unevaluated = crew->failed || crew->beyondRoute || !lacking.isEmpty();
        const int cls = crew->cls;
        // The cells are appended in the order in which the fields were declared: five amounts,
        // five stars, the maximum mark and the two texts. A new field needs its value at the same
        // place in this chain.
        QVariantList row = {QVariant(), crew->name, crew->country};
        if (unevaluated) {
            row << QVariant() << QVariant() << crew->f << crew->r << QVariant();
        } else {
            // The cap limits only the heading and time sums; the late penalties are added on top
            // of it. With a cap of 200, sums of 90 and 130 and a late penalty of 50, the total is
            // 200 + 50 = 250.
            const int sum = CInt(double(crew->h) + crew->t);
            const int cap = gintPenalty(4, cls);
            row << crew->h << crew->t << crew->f << crew->r << (sum < cap ? sum + crew->f + crew->r : cap + crew->f + crew->r);
        }
        row << star(marks && (PenaltyDiffers(1, cls) || PenaltyDiffers(0, cls)))
            << star(marks && (PenaltyDiffers(3, cls) || PenaltyDiffers(2, cls)))
            << star(marks && PenaltyDiffers(77, cls)) << star(marks && PenaltyDiffers(78, cls))
            << star(marks && DiffersPlanning(cls, true));
        // A sum equal to the cap is marked as well, although its total is the same with or without
        // the cap.
        row << (!unevaluated && CInt(double(crew->h) + crew->t) >= gintPenalty(4, cls) ? QStringLiteral("\u00A4")
                                                                                      : QString());
        row << (unevaluated ? kMissingData : QString::number(crew->h))
            << (unevaluated ? kMissingData : QString::number(crew->t));
        rs.AddRow(row);
        // Closing the crew keeps a further call from writing his row twice.
        crew.reset();
    };
    int skipped = 0; // a competitor off the start list: his answers are passed over
    for (answers.MoveFirst(); !answers.isEOF(); answers.MoveNext()) {
        const int compNr = answers.value(QStringLiteral("CompNr")).toInt();
        if (!isListed(true, compNr, classes))
            continue;
        // The records of a competitor follow each other, so remembering one number is enough, and
        // the start list is asked once for him and not for each of his legs.
        if (compNr == skipped)
            continue;
        if (!crew || crew->compNr != compNr) {
            // The previous crew is written before the start list is checked. His row is thus
            // finished even if the new competitor turns out to be skipped.
            finish();
            if (!onPlanningStartList(db, navTestNr, compNr)) {
                // Answers kept after he left the start list: not ranked.
                skipped = compNr;
                continue;
            }
            crew = Crew{};
            crew->compNr = compNr;
            // Without handicap the penalties are those of class 0, over all classes those of the
            // competitor's own class, and otherwise those of the one class chosen for the list.
            crew->cls = !classes.handicap ? 0 : classes.allClasses ? HandicapClassOf(compNr) : classes.handiClass;
            crew->name =
                answers.text(QStringLiteral("Surname")) + QLatin1Char(' ') + answers.text(QStringLiteral("FirstName"));
            crew->country = answers.value(QStringLiteral("Country"));
        }
        const int cls = crew->cls;
        // Both late penalties are set anew with each record, so the last one decides. This happens
        // before the leg number is checked, so a record outside the route counts for them too.
        // Only the value 1 means late.
        crew->f = answers.value(QStringLiteral("OptFlightPlan")).toInt() == 1 ? gintPenalty(5, cls) : 0;
        crew->r = answers.value(QStringLiteral("OptLeaveRoom")).toInt() == 1 ? gintPenalty(7, cls) : 0;
        const int legNr = answers.value(QStringLiteral("LegNr")).toInt();
        // The crew stays in the list as not evaluated and the remaining answers are still read,
        // whereas the sheet is refused for such an answer.
        if (legNr < 1 || legNr > legCount) {
            if (!crew->beyondRoute) // once for the crew
                addDiagnostic(diag, exclamation(answerBeyondRouteText(compNr, legNr, legCount)));
            crew->beyondRoute = true;
            continue;
        }
        // Entered before the scoring: a leg whose scoring fails was answered, and must not be
        // reported among the missing ones.
        crew->answered.insert(legNr);
        const std::optional<PlanningLeg> leg =
            scoreLeg(legNr, (*legs)[size_t(legNr - 1)], trueAirSpeed(answers.value(QStringLiteral("TAS"))),
                     requiredValue(answers.value(QStringLiteral("CalcWindDir"))),
                     requiredValue(answers.value(QStringLiteral("CalcWindSpeed"))),
                     answers.value(QStringLiteral("CalcLegTH")), answers.value(QStringLiteral("CalcTimeOnLeg")), cls, diag);
        if (leg) {
            // Only the penalties of the leg are added up; its errors and official values are not
            // kept for the list.
            crew->h = CInt(double(crew->h) + leg->PenaltyLegCH);
            crew->t = CInt(double(crew->t) + leg->PenaltyLegTime);
        } else {
            crew->failed = true;
        }
    }
    // No change of competitor follows the last crew, so his row is written here.
    finish();
    // The crews whose answers lack legs of the route: one box for all.
    if (const auto box = gaps.box())
        addDiagnostic(diag, *box);
    // The places depend on the totals of the whole list, so ranking waits until the last row is
    // in. Crews who were not evaluated enter it with an empty total.
    RankByPenalty(rs);
    return list;
}

// Takes a list that buildPlanningList has already ranked. The set is bound to the report, which is
// why the list is not const.
Report rptResFlightPlanSummary(PlanningList& list, const PlanningListCaptions& c)
{
    Report rpt = resultReport(QStringLiteral("rptResFlightPlanSummary"), QStringLiteral("Result Flight Planning Summary"),
                              2600, 300);   // room for a long name on two lines
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    addTitleBesidePageNumbers(head, QStringLiteral("lblCompetition"), width, 360, c.competition);
    addResultLabels(head, QRect(0, 1500, 5000, 240), QRect(0, 380, width, 240), reportFont(QStringLiteral("Arial"), 8));
    head.control(QStringLiteral("lblPreliminary")).alignment = Qt::AlignHCenter;
    addCentredLabel(head, QStringLiteral("lblHeading"), 700, width, 330,
                    QStringLiteral("Result competitors flight planning, Route ")
                        + routeTestName(list.routeName, list.navTestNr),
                    12, true);
    ReportControl& eval = addCentredLabel(head, QStringLiteral("lblEval"), 1100, width, 300, c.trophy, 11, true);
    // The trophy text is the normal caption. A list of a single class names that class in its
    // place.
    if (c.classes.handicap && !c.classes.allClasses)
        eval.caption = c.classes.handiClass != 0 ? QStringLiteral("Handicap class ") + QString::number(c.classes.handiClass)
                                                 : QStringLiteral("No handicap");
    const struct {
        const char* name;
        const char* caption;
        int left;
        int width;
        Qt::Alignment align;
    } heads[] = {{"LblHeading0", "Place", 0, 600, Qt::AlignLeft},
                 {"lblHeading1", " Name", 700, 2500, Qt::AlignLeft},
                 {"lblHeading2", "Country/Club", 3300, 1100, Qt::AlignLeft},
                 {"lblHeading3", "Heading", 4435, 700, Qt::AlignRight},
                 {"lblHeading4", "Time", 5300, 700, Qt::AlignRight},
                 {"lblHeading5", "Deliver Calculations", 6050, 1400, Qt::AlignRight},
                 {"lblHeading6", "Leaving Room", 7550, 1000, Qt::AlignRight},
                 {"lblHeading7", "Total penalty", 8650, 1000, Qt::AlignRight}};
    // A heading too long for its column takes two lines, ending where the
    // one-line headings end.
    for (const auto& h : heads) {
        ReportControl& label =
            addHeading(head, QLatin1String(h.name), h.left, 2150, h.width, QLatin1String(h.caption), h.align);
        // The text is measured in a rectangle far wider than any of these columns, so the result
        // is its width on one line. A caption wider than its column is then set on two lines.
        if (reportTextRect(label, QRectF(0, 0, 14400, 14400), label.caption).width() > h.width) {
            twoLineHeading(label);
            // Gives a top of 1970 and a height of 420, so the label ends at 2390, the same as the
            // one-line headings with 2150 + 240. The values are set after twoLineHeading so that
            // they are the ones that hold.
            label.top = 2150 + 240 - 480 + 60;
            label.height = 480 - 60;
        }
    }
    head.addLine(QStringLiteral("Line3"), 0, 2450, width - 50, 2450);

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("txtPos"), 0, 400, QStringLiteral("Pos"));
    wrapName(addTextField(det, QStringLiteral("txtCompetitor"), 700, 2550, QStringLiteral("Competitor")), rpt);
    addTextField(det, QStringLiteral("txtCountry"), 3300, 1100, QStringLiteral("Country"));
    // The first two columns print the text fields, which can show the missing mark; the numeric
    // sums stay empty for such a crew. The other columns print their numbers directly.
    const struct {
        const char* field;
        const char* starField;
        int left;
    } cols[] = {{"PenTHText", "StarHead", 4535},
                {"PenTimeText", "StarTime", 5400},
                {"PenDelCalc", "StarCalc", 6400},
                {"PenLeaveRoom", "StarRoom", 7650},
                {"PenTot", "StarTot", 9000}};
    for (const auto& col : cols) {
        addNumberField(det, QStringLiteral("txt") + QLatin1String(col.field), col.left, 600, QLatin1String(col.field));
        // The number is 600 wide, so its star starts 10 units after it.
        addNumberField(det, QStringLiteral("txt") + QLatin1String(col.starField), col.left + 610, 120,
                       QLatin1String(col.starField));
    }
    // Follows the star of the total, which starts at 9610 and ends at 9730.
    addNumberField(det, QStringLiteral("txtMaxPoint"), 9740, 150, QStringLiteral("MaxPoint"));
    addResultFooter(rpt);
    ReportSection& foot = rpt.pageFooter();
    foot.height = 700;
    // Explains the mark of the last column. It is part of the page footer and is printed whether
    // or not a row carries the mark.
    foot.addLabel(QStringLiteral("lblPenMax"), 0, 400, 6000, 240,
                  QStringLiteral("(\u00A4) =  Max. penalty applied on total penalty."),
                  reportFont(QStringLiteral("Arial"), 8));
    // The handicap note goes with the stars: both appear only when the list covers all classes
    // under handicap.
    showResultLabels(rpt, c.preliminary, c.classes.handicap && c.classes.allClasses);
    rpt.bind(list.rows);
    return rpt;
}

} // namespace orvane
