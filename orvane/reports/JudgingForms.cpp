/*
 * Builds two printed judging forms, for take-off times and for chart marking, from the start list
 * of a navigation test. readJudgingFormRows joins the database tables into plain rows; a report
 * function formats them into an in-memory table, lays out its columns on the frame from
 * printListReport and binds the table as its last step. Both forms share five leading columns
 * through judgingFormTable and addJudgingFormRow and put their own text columns behind them. Null
 * times stay Null in the rows and raise their error when a form is built that needs them.
 */
#include "reports/JudgingForms.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "navtests/StartListGrid.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "reports/Handouts.h"

namespace orvane {

namespace {

const QString Header = QStringLiteral("Section2");
const QString Detail = QStringLiteral("Section1");

QString competitorName(const JudgingFormRow& r)
{
    return r.firstName + QLatin1Char(' ') + r.surname;
}

// The table of a judging form: the start number, the competitor's name,
// country, aircraft registration and type, then the form's own text fields.
MemRecordset judgingFormTable(std::initializer_list<std::pair<const char*, int>> ownFields)
{
    // The order of these fields is the order in which addJudgingFormRow lists its values, so a
    // field added or moved here has to change there too. The sizes 40, 8, 12 and 30 are repeated
    // there as cut lengths.
    MemRecordset table;
    table.AppendField(QStringLiteral("StartNr"), MemRecordset::FieldType::Integer);
    table.AppendField(QStringLiteral("Competitor"), MemRecordset::FieldType::Text, 40);
    table.AppendField(QStringLiteral("Country"), MemRecordset::FieldType::Text, 8);
    table.AppendField(QStringLiteral("AircraftReg"), MemRecordset::FieldType::Text, 12);
    table.AppendField(QStringLiteral("AircraftType"), MemRecordset::FieldType::Text, 30);
    for (const auto& [name, size] : ownFields)
        table.AppendField(QLatin1String(name), MemRecordset::FieldType::Text, size);
    return table;
}

// A row of that table: the competitor's values cut to their fields, then the form's own.
void addJudgingFormRow(MemRecordset& table, const JudgingFormRow& r, const QVariantList& own)
{
    // The shared texts are cut here, but the form's own values are appended as they are: they have
    // to follow the order of ownFields and fit its sizes. A time such as "12:34:56" fills the 8
    // characters of ToTime exactly.
    table.AddRow(QVariantList{r.startNr, fieldText(competitorName(r), 40), fieldText(r.country, 8),
                              fieldText(r.aircraftReg, 12), fieldText(r.aircraftType, 30)}
                 + own);
}

// The aircraft type of a form's line: its 30 characters wrap over the
// line's height, in a smaller size where they need it.
void typeField(Report& rpt, const QString& name, int left, int width)
{
    ReportControl& c = listField(rpt, name, left, width, QStringLiteral("AircraftType"));
    // Copies the height the detail section has at the moment of the call, so a report function
    // sets that height before it calls typeField.
    c.height = rpt.detail().height;
    c.wordWrap = true;
    c.minPointSize = 6;
}

} // namespace

std::vector<JudgingFormRow> readJudgingFormRows(int navTestNr)
{
    std::vector<JudgingFormRow> rows;
    // The inner join leaves out an entry whose registration is Null or has no match in Aircraft,
    // so fewer rows than start-list entries is a normal result.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname, c.Country, a.AircraftReg, a.AircraftType, "
                                "c.HandiClass, o.ToTime, o.FPTime FROM Aircraft a "
                                "INNER JOIN Competitor c ON c.AircraftReg = a.AircraftReg "
                                "INNER JOIN \"Order\" o ON o.CompNr = c.CompNr "
                                "WHERE o.NavTestNr = ? ORDER BY o.StartNr"));
    st.bind({navTestNr});
    while (st.step()) {
        JudgingFormRow r;
        // The column numbers 0 to 8 follow the SELECT list; a column inserted there shifts those
        // behind it.
        r.startNr = int(st.columnInt64(0));
        r.firstName = st.value(1).toString();
        r.surname = st.value(2).toString();
        r.country = st.value(3).toString();
        r.aircraftReg = st.value(4).toString();
        r.aircraftType = st.value(5).toString();
        r.handiClass = int(st.columnInt64(6));
        // Kept as variants, unlike the columns above: converted to a number, a Null would become 0
        // and print as midnight instead of raising the error.
        r.toTime = st.value(7);
        r.fpTime = st.value(8);
        rows.push_back(r);
    }
    return rows;
}

QString routeNameOfTest(int navTestNr)
{
    return gcnnDatabase
        .scalar(QStringLiteral("SELECT r.RouteName FROM NavTest t INNER JOIN Route r ON r.RouteNr = t.RouteNr "
                               "WHERE t.NavTestNr = ?"),
                {navTestNr})
        .toString();
}

std::optional<int> homerunOfTest(int navTestNr)
{
    const QVariant v =
        gcnnDatabase.scalar(QStringLiteral("SELECT TimeForHomerun FROM NavTest WHERE NavTestNr = ?"), {navTestNr});
    // No value and 0 are different answers: without minutes the estimated landing stays empty,
    // while 0 is passed on as a real home-run time.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

ReportControl& listHeading(Report& rpt, const QString& name, int left, int top, int width, const QString& caption)
{
    // The height of 510 gives a caption such as "Aircraft Type" room for a second line in a narrow
    // column.
    ReportControl& c = rpt.pageHeader().addLabel(name, left, top, width, 510, caption, rpt.columnHeadingFont);
    c.wordWrap = true;
    return c;
}

ReportControl& listField(Report& rpt, const QString& name, int left, int width, const QString& dataField, Qt::Alignment align)
{
    // Printed once per bound row, so dataField has to name a column of the table the report is
    // bound to.
    ReportControl& c = rpt.detail().addField(name, left, 0, width, 240, dataField, QString(), rpt.columnFont);
    c.alignment = align;
    return c;
}

Report printListReport(const QString& name, const QString& caption, const QString& titleLabel,
                       const QString& title, int headerHeight, int lineTop)
{
    Report rpt(name);
    rpt.caption = caption;
    ReportSection& head = rpt.pageHeader();
    head.height = headerHeight;
    // The competition's name and the title shrink to fit a long name.
    ReportControl& competition = head.addLabel(QStringLiteral("lblCompetition"), 0, 0, 8504, 345, QString(),
                                               reportFont(QStringLiteral("Arial"), 14, true));
    competition.alignment = Qt::AlignHCenter;
    competition.minPointSize = 9;
    const QFont small = reportFont(QStringLiteral("Arial"), 8);
    // The page line starts at 8550, just right of the 8504 twips of the competition name, so the
    // two do not overlap.
    addPageNumberLabels(head, {8550, 9000, 9350, 9638}, {450, 350, 288, 400}, 240, small);
    ReportControl& heading = head.addLabel(titleLabel, 0, 567, 8504, 450, title, reportFont(QStringLiteral("Arial"), 12, true));
    heading.alignment = Qt::AlignHCenter;
    heading.minPointSize = 8;
    head.addLine(QStringLiteral("Line3"), 0, lineTop, 10005, lineTop);
    ReportSection& foot = rpt.pageFooter();
    foot.height = 330;
    addPrintedAtLine(foot, 60, 10005, 240, small);
    foot.addLine(QStringLiteral("Line1"), 0, 0, 10005, 0);
    return rpt;
}

QString judgeBlank()
{
    // Fourteen characters, the size given to ActualTime, ParkingTime and HandOverTime; a longer
    // blank needs those sizes raised with it.
    return QStringLiteral("____:____:____");
}

QString timeOfDayText(const QVariant& oleDate)
{
    requireValue(oleDate);
    // The stored value counts days and its fraction is the time: 0.5 is 43,200,000 ms and gives
    // 12:00:00.
    return hhmmss(daysToMs(oleDate.toDouble()));
}

QString estimatedLandingText(const QVariant& fpTime, const std::optional<int>& homerunMinutes)
{
    // Tested before the Null check, so without minutes a Null finish-point time gives an empty
    // text and no error. The chart form checks for Null itself beforehand and raises the error
    // either way.
    if (!homerunMinutes)
        return QString();
    requireValue(fpTime);
    return estimatedLanding(storedMs(fpTime), homerunMinutes);
}

// Formats the rows first, which also finds out whether an allowance appears, and lets the layout
// use that answer for the heading. A Null take-off time raises its error before a report exists.
Report rptJudgingTo(const std::vector<JudgingFormRow>& rows, const QString& routeName, bool handicap)
{
    MemRecordset table = judgingFormTable({{"ToTime", 8}, {"ActualTime", 14}, {"Handicap", 14}});
    bool anyHandicap = false;
    for (const JudgingFormRow& r : rows) {
        QString allowance;
        if (handicap && r.handiClass > 0 && PenaltyDiffers(9, r.handiClass)) {
            allowance = QString::number(gintPenalty(9, r.handiClass));
            anyHandicap = true;
        }
        addJudgingFormRow(table, r, {timeOfDayText(r.toTime), judgeBlank(), allowance});
    }
    // An effect outside the report: the global handicap class is left at the class of the last
    // row. With handicap scoring off, or without rows, it keeps its value.
    if (handicap && !rows.empty())
        gintHandiClass = int16_t(rows.back().handiClass);

    Report rpt = printListReport(QStringLiteral("rptJudgingTo"), QStringLiteral("Judging Form for T/O Times"),
                                 QStringLiteral("lblJudgingForm"),
                                 QStringLiteral("Judging form for T/O times, navigation Rote ") + routeName, 2508, 2268);
    listHeading(rpt, QStringLiteral("lblStartNr"), 0, 1701, 520, QStringLiteral("Start Nr"));
    listHeading(rpt, QStringLiteral("lblName"), 567, 1950, 1500, QStringLiteral(" Name"));
    listHeading(rpt, QStringLiteral("lblCountry"), 2750, 1701, 1000, QStringLiteral("Country/Club"));
    listHeading(rpt, QStringLiteral("lblReg"), 3850, 1701, 1000, QStringLiteral("Aircraft     Reg.    "));
    listHeading(rpt, QStringLiteral("lblType"), 4950, 1701, 1000, QStringLiteral("Aircraft Type"));
    listHeading(rpt, QStringLiteral("lblToTime"), 6050, 1701, 600, QStringLiteral("T/O  Time"));
    listHeading(rpt, QStringLiteral("lblActual"), 7300, 1701, 945, QStringLiteral("Actual T/O Time"));
    listHeading(rpt, QStringLiteral("lblHandicap"), 8900, 1701, 945, QStringLiteral("Handicap sec to SG"));
    // One row with an allowance is enough to show the heading. Without one the column stays in the
    // layout, bound to empty texts.
    rpt.control(Header, QStringLiteral("lblHandicap")).visible = anyHandicap;
    // Higher than a field's 240, so the name and the aircraft type can take a second line.
    rpt.detail().height = 420;
    listField(rpt, QStringLiteral("txtStartNr"), 0, 390, QStringLiteral("StartNr"), Qt::AlignRight);
    wrapName(listField(rpt, QStringLiteral("txtCompetitor"), 567, 2150, QStringLiteral("Competitor")), rpt);
    listField(rpt, QStringLiteral("txtCountry"), 2750, 800, QStringLiteral("Country"));
    // The field ends at 4850, close to the type at 4950, so a long registration shrinks to as
    // little as 6.5 points.
    listField(rpt, QStringLiteral("txtAircraftReg"), 3850, 1000, QStringLiteral("AircraftReg")).minPointSize = 6.5;
    typeField(rpt, QStringLiteral("txtAircraftType"), 4950, 1000);
    listField(rpt, QStringLiteral("txtToTime"), 6050, 800, QStringLiteral("ToTime"));
    listField(rpt, QStringLiteral("txtActualTime"), 7300, 1400, QStringLiteral("ActualTime"));
    listField(rpt, QStringLiteral("txtHandicap"), 9200, 500, QStringLiteral("Handicap"));
    rpt.bind(table);
    return rpt;
}

Report rptJudgingChartMarkUp(const std::vector<JudgingFormRow>& rows, const QString& routeName,
                             const std::optional<int>& homerunMinutes, bool handicap)
{
    MemRecordset table =
        judgingFormTable({{"LandingTime", 8}, {"ParkingTime", 14}, {"HandOverTime", 14}, {"Star", 1}});
    for (const JudgingFormRow& r : rows) {
        // A start-list row without a finish-point time ends the form (94).
        requireValue(r.fpTime);
        // The star depends on the class number alone; unlike the take-off form, no difference in
        // penalty is asked for.
        addJudgingFormRow(table, r,
                          {estimatedLandingText(r.fpTime, homerunMinutes), judgeBlank(), judgeBlank(),
                           handicap && r.handiClass > 0 ? QVariant(QStringLiteral("*")) : QVariant()});
    }
    Report rpt = printListReport(QStringLiteral("rptJudgingChartMarkUp"), QStringLiteral("Judging Forn for Chart Mark Up"),
                                 QStringLiteral("lblJudgingForm"),
                                 QStringLiteral("Judging form for chart mark up times, Route ") + routeName, 2340, 2268);
    // The label is added with handicap scoring off too, then with an empty text, and the penalty
    // of class 1 is read just when the note is printed.
    rpt.pageHeader()
        .addLabel(QStringLiteral("lblHandicap"), 0, 1440, 4540, 250,
                  handicap ? QStringLiteral("Competitor with * has ") + QString::number(gintPenalty(80, 1))
                          + QStringLiteral(" min chart mark up time")
                           : QString(),
                  rpt.columnFont);
    // Over the right-aligned numbers, ending where they end.
    listHeading(rpt, QStringLiteral("Label1"), 0, 1701, 450, QStringLiteral("Start Nr")).alignment = Qt::AlignRight;
    listHeading(rpt, QStringLiteral("Label2"), 567, 1950, 750, QStringLiteral("Name"));
    listHeading(rpt, QStringLiteral("Label3"), 2750, 1701, 795, QStringLiteral("Country/Club"));
    listHeading(rpt, QStringLiteral("Label4"), 3750, 1701, 810, QStringLiteral("Aircraft     Reg.    "));
    listHeading(rpt, QStringLiteral("Label6"), 4800, 1701, 795, QStringLiteral("Aircraft Type"));
    listHeading(rpt, QStringLiteral("Label5"), 5850, 1701, 1000, QStringLiteral("Estimated   Landing   "));
    listHeading(rpt, QStringLiteral("Label7"), 7100, 1701, 810, QStringLiteral("Parking  Time"));
    listHeading(rpt, QStringLiteral("Label8"), 8700, 1701, 1200, QStringLiteral("Hand Over  Time"));
    rpt.detail().height = 360;
    listField(rpt, QStringLiteral("Text1"), 0, 450, QStringLiteral("StartNr"), Qt::AlignRight);
    // Fills the gap between the numbers, which end at 450, and the names: 465 + 100 = 565. A wider
    // star field would reach into the names.
    listField(rpt, QStringLiteral("Text9"), 465, 100, QStringLiteral("Star"));
    wrapName(listField(rpt, QStringLiteral("Text2"), 565, 1995, QStringLiteral("Competitor")), rpt);
    listField(rpt, QStringLiteral("Text3"), 2750, 795, QStringLiteral("Country"));
    listField(rpt, QStringLiteral("Text4"), 3750, 1000, QStringLiteral("AircraftReg")).minPointSize = 6.5;
    typeField(rpt, QStringLiteral("Text5"), 4800, 995);
    listField(rpt, QStringLiteral("Text6"), 5850, 795, QStringLiteral("LandingTime"));
    listField(rpt, QStringLiteral("Text7"), 7100, 1395, QStringLiteral("ParkingTime"));
    listField(rpt, QStringLiteral("Text8"), 8700, 1395, QStringLiteral("HandOverTime"));
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
