/*
 * Scores landings and lays them out in three reports. buildLandingSheet breaks the landings of one
 * competitor down into a fixed sheet of 27 rows, at class 0; buildLandingList reads the landings
 * of all competitors in the competition from the database and makes one ranked row for each, at
 * his own class. Both take the charges from landingPenalty, apply the landing factor and round the
 * total to four decimals. The report functions only place and bind such rows, so the column names
 * must agree between builders and layouts; landingTeamRule names the list columns a team report
 * shows for each member.
 */
#include "results/LandingResults.h"

#include "common/Locale.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Handicap.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "results/ResultReportParts.h"

#include <array>

namespace orvane {

namespace {

using T = MemRecordset::FieldType;

// Used both to create the sheet's columns and to bind the report's fields, so the two cannot drift
// apart. The name contains a blank.
QString sheetColumn(int k) { return QStringLiteral("PenLanding %1").arg(k); }

// A single-precision value as a double that prints as the value does (up to
// 7 significant digits: 0.3, not 0.300000011920929).
double singleValue(float x) { return QString::number(double(x), 'g', 7).toDouble(); }

// The sheet's 27 rows: group and item captions.
struct SheetRow {
    // A row uses one of the two captions at most: group stands at the left edge, subCat is
    // indented. Rows with neither are spacers or get their text from buildLandingSheet.
    const char* group;
    const char* subCat;
};
// The position in this table is the row number that buildLandingSheet writes to: 2 to 5 for the
// touch-downs, 7 to 14 and 16 to 21 for the faults, 23 to 26 for the sums and 27 for the total.
// Adding or moving a row here means changing those numbers as well.
constexpr std::array<SheetRow, 27> kSheetRows = {{
    {"Touch down", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"Abnormal Landings", ""},
    {"", "Nosewheel not off the ground"},
    {"", "Tailwheel not below horizontal"},
    {"", "One mainwheel off the ground "},
    {"", "Downwind main wheel first on ground"},
    {"", "Fuselage touching ground"},
    {"", "Retraction of flaps inside landing strip"},
    {"", "Landing with locked wheels"},
    {"", "Only noseweel on ground"},
    {"Other Penalties", ""},
    {"", "Outside the strip or no landing"},
    {"", "Rolling to the side of the landing strip"},
    {"", "Power on the ground in the strip"},
    {"", "Non permitted use of power (in the air)"},
    {"", "Non permitted use of flaps or spoilers"},
    {"", "Touching, destroying  or 'creeping'"},
    {"", ""},
    {"Sub total:", ""},
    {"Max penalty applied :", ""},
    {"Landing factor:", ""},
    {"Penalty each landing:", ""},
    {"Total Penalty:", ""},
}};
// The flag value itself is added to this number, so NoseWheel must be 0 and the flags up to
// OnlyNoseWheel must follow one another without a gap.
constexpr int kFirstAbnormalRow = 7;  // rows 7-14: NoseWheel .. OnlyNoseWheel
// Here the flag counts from OutsideStrip, which is subtracted first: OutsideStrip goes to row 16,
// the flag after it to row 17.
constexpr int kFirstOtherRow = 16;    // rows 16-21: OutsideStrip .. Obstacle

// Whether the other fault applies to landing type k (the rule charges 0
// where it does not; the sheet leaves those cells empty).
bool otherFaultApplies(int flag, int k)
{
    // Of the six other faults, landing 1 thus shows three, landings 2 and 4 show four, and landing
    // 3 shows five. Faults not named here apply to every landing type.
    switch (flag) {
    case PowerInAir:
        return k == 2 || k == 3;
    case FlapsOut:
        return k == 3;
    case Obstacle:
        return k == 4;
    default:
        return true;
    }
}

// No box and an unknown box code both give an empty text. The longest caption, "Zero line " with
// its trailing blank, just fills the ten characters of the Box column.
QString boxText(const std::optional<int>& box)
{
    if (!box)
        return QString();
    switch (*box) {
    case BoxA: return QStringLiteral("Box: A");
    case BoxB: return QStringLiteral("Box: B");
    case ZeroLine: return QStringLiteral("Zero line ");
    case BoxC: return QStringLiteral("Box: C");
    case BoxD: return QStringLiteral("Box: D");
    case BoxE: return QStringLiteral("Box: E");
    case BoxF: return QStringLiteral("Box: F");
    case BoxG: return QStringLiteral("Box: G");
    case BoxH: return QStringLiteral("Box: H");
    case BoxDidNotStart: return QStringLiteral("DNS");
    default: return QString();
    }
}

// Only boxes B and C carry a distance, with minus for B and plus for C; a distance that was not
// entered prints as 0. The column has six characters, which a text such as "+125 m" uses up.
QString distText(const LandingRow& row)
{
    if (!row.box)
        return QString();
    switch (*row.box) {
    case BoxB:
        return QStringLiteral("-") + QString::number(row.landingDist.value_or(0)) + QStringLiteral(" m");
    case BoxC:
        return QStringLiteral("+") + QString::number(row.landingDist.value_or(0)) + QStringLiteral(" m");
    case ZeroLine:
        return QString();
    case BoxA: case BoxD: case BoxE: case BoxF: case BoxG: case BoxH: case BoxDidNotStart:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}

bool boxCharged(const std::optional<int>& box)
{
    // The range test relies on the codes from BoxA to BoxH being in order. Where this is false the
    // sheet leaves the cell empty, so that a landing without a box does not look like one charged
    // with 0.
    return box && ((*box >= BoxA && *box <= BoxH) || *box == BoxDidNotStart);
}

} // namespace

float landingFactor(const QString& text)
{
    // Comma and point are both taken as the decimal sign, so "0,5" and "0.5" give the same factor.
    // It follows that a comma is not a thousands sign here: "1,000" reads as 1.
    QString t = typedAscii(text);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The user's own sign, where it is neither (the box offers "0.5").
    if (otherDecimalSign())
        t.replace(decimalSeparator(), QLatin1Char('.'));
    // The text holds a plain point by now, the form the parser is given whatever the user's locale
    // is.
    return float(typedLeadingValue(t));
}

// Turns the float into text for the report headings, with 7 as the digit limit, so that the tail a
// float gains as a double does not print.
QString landingFactorText(float factor) { return numberText(double(factor), 7); }

// Works down one column per landing: box penalty, faults, their sum, the capped sum, the factor
// and the product. A landing type that is not in the list leaves its column empty and adds nothing
// to the total.
LandingSheet buildLandingSheet(const std::vector<LandingRow>& landings, float factor, const PenaltyTable& table)
{
    LandingSheet sheet;
    MemRecordset& rs = sheet.rows;
    // The order of these nine fields is the index order of the cells below: 0 to 3 for the texts,
    // 4 to 7 for landings 1 to 4, and 8 for the overall total.
    rs.AppendField(QStringLiteral("Group"), T::Text, 30);
    rs.AppendField(QStringLiteral("SubCat"), T::Text, 42);
    rs.AppendField(QStringLiteral("Box"), T::Text, 10);
    rs.AppendField(QStringLiteral("Dist"), T::Text, 6);
    for (int k = 1; k <= 4; ++k)
        rs.AppendField(sheetColumn(k), T::Double);
    rs.AppendField(QStringLiteral("PenLanding"), T::Double);

    // Cells in memory first: rows 1..27, columns as above.
    std::array<QVariantList, 27> cells;
    // Each row starts as nine Null values, so a cell that nobody fills prints as empty and not as
    // 0.
    for (size_t r = 0; r < cells.size(); ++r) {
        cells[r] = QVariantList(9);
        cells[r][0] = QString::fromLatin1(kSheetRows[r].group);
        cells[r][1] = QString::fromLatin1(kSheetRows[r].subCat);
    }
    // Takes the row number as counted on the sheet, from 1, and the landing type: cell(23, 2) is
    // cells[22][5]. Neither is checked, so k must already be known to lie between 1 and 4.
    auto cell = [&](int row, int k) -> QVariant& { return cells[size_t(row - 1)][3 + k]; };

    double total = 0;
    for (const LandingRow& row : landings) {
        const int k = row.landing;
        // Must stay ahead of the cell accesses below, which use k as an index.
        if (k < 1 || k > 4)
            continue;
        // Scored at class 0, unlike the results list, which passes the competitor's own class.
        const LandingPenalty p = landingPenalty(row, k, table, 0);
        // The box penalty: did-not-start charges the maximum of the type.
        const int16_t boxPenalty = p.didNotStart ? p.maximum : p.touchdown;
        // Index k is row k + 1, because row 1 holds the group caption: landing 1 stands in row 2.
        // The penalty goes to the same row through cell(k + 1, k).
        QVariantList& landingRow = cells[size_t(k)];
        landingRow[1] = QStringLiteral("Landing %1").arg(k);
        landingRow[2] = boxText(row.box);
        landingRow[3] = distText(row);
        if (boxCharged(row.box))
            cell(k + 1, k) = double(boxPenalty);
        int16_t sum = boxPenalty;
        for (int f = NoseWheel; f <= OnlyNoseWheel; ++f) {
            cell(kFirstAbnormalRow + f, k) = double(p.flag[size_t(f)]);
            // Added up as a double, so the sum cannot wrap round before CInt brings it back to 16
            // bits.
            sum = CInt(double(sum) + p.flag[size_t(f)]);
        }
        for (int f = OutsideStrip; f <= Obstacle; ++f) {
            // Skips both the cell and the sum. As the rule charges 0 for such a fault, the sum is
            // the same; only the sheet looks different.
            if (!otherFaultApplies(f, k))
                continue;
            cell(kFirstOtherRow + f - OutsideStrip, k) = double(p.flag[size_t(f)]);
            sum = CInt(double(sum) + p.flag[size_t(f)]);
        }
        // The cap comes before the factor. With a sum of 450, a maximum of 400 and a factor of
        // 0.5, rows 23 to 26 show 450, 400, 0.5 and 200.
        const int16_t penalty = p.maximum < sum ? p.maximum : sum;
        const float each = float(penalty) * factor;
        cell(23, k) = double(sum);
        cell(24, k) = double(penalty);
        cell(25, k) = singleValue(factor);
        cell(26, k) = singleValue(each);
        // Adds the product itself and not the shortened value shown in row 26; the rounding below
        // removes what the float leaves behind, so 0.300000011920929 becomes 0.3.
        total += double(each);
    }
    sheet.total = roundHalfEven(total, 4);
    // Row 27, last column. No other row has a value in this column.
    cells[26][8] = sheet.total;
    // Copied over only now, because the cells were filled column by column while the record set
    // takes whole rows.
    for (const QVariantList& r : cells)
        rs.AddRow(r);
    rs.MoveFirst();
    return sheet;
}

// Prints one competitor's sheet. The captions for the competition, the name and the aircraft come
// from the caller, as the sheet holds only rows and the total.
Report rptResLandingDetails(const LandingSheet& sheet, const LandingSheetCaptions& c)
{
    Report rpt = resultReport(QStringLiteral("rptResLandingDetails"), QStringLiteral("Result Landing Details"), 2000,
                              260);
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    addPageNumbers(head, width);
    addCentredLabel(head, QStringLiteral("lblHeading"), 250, width, 360, QStringLiteral("Detailed Landing Penalties"),
                    14, true);
    addCentredLabel(head, QStringLiteral("lblCompetition"), 650, width, 300, c.competition, 11, true);
    const QFont label = reportFont(QStringLiteral("Arial"), 10);
    // The longest name (in capitals too) whole on a line of its own, the
    // aircraft below it.
    head.addLabel(QStringLiteral("lblName"), 0, 1050, width, 280, QStringLiteral("Name:  ") + c.name, label)
        .minPointSize = 8;
    head.addLabel(QStringLiteral("lblACReg"), 0, 1350, width, 280, QStringLiteral("Aircraft Reg:  ") + c.aircraftReg,
                  label);
    head.addLine(QStringLiteral("Line2"), 0, 1680, width - 50, 1680);
    for (int k = 1; k <= 4; ++k)
        addHeading(head, QStringLiteral("Label%1").arg(k), 5700 + (k - 1) * 1100, 1730, 1000,
                   QStringLiteral("Landing %1").arg(k), Qt::AlignRight);

    ReportSection& det = rpt.detail();
    const QFont bold = reportFont(QStringLiteral("Arial"), 8, true);
    det.addField(QStringLiteral("txtGroup"), 0, 0, 2265, 240, QStringLiteral("Group"), QString(), bold);
    addTextField(det, QStringLiteral("txtSubCat"), 300, 3360, QStringLiteral("SubCat"));
    addTextField(det, QStringLiteral("txtBox"), 3202, 795, QStringLiteral("Box"));
    // Bound to the column that is filled in row 27 alone, so the bold total appears once, beside
    // "Total Penalty:".
    addNumberField(det, QStringLiteral("txtPenLanding"), 3969, 600, QStringLiteral("PenLanding")).font = bold;
    addNumberField(det, QStringLiteral("txtDist"), 4535, 600, QStringLiteral("Dist"));
    // The fields follow the headings above with the same step of 1100, so both have to be changed
    // together.
    for (int k = 1; k <= 4; ++k)
        addNumberField(det, QStringLiteral("txtPenLanding%1").arg(k), 5900 + (k - 1) * 1100, 500, sheetColumn(k));
    addResultFooter(rpt);

    // The sheet is const, so a copy of its rows is what gets bound.
    MemRecordset rows = sheet.rows;
    rpt.bind(rows);
    return rpt;
}

// ---- Results list

bool buildLandingList(Database& db, const LandingListRequest& req, const PenaltyTable& table, MemRecordset& rs,
                      Diagnostics* diag)
{
    // Starts from an empty record set, so that rows and fields of an earlier run in the caller's
    // object do not mix with the new ones.
    rs = MemRecordset();
    // Text, because it holds either a place or "DNS". The order of all fields here must match the
    // row put together in flush.
    rs.AppendField(QStringLiteral("Pos"), T::Text, 3);
    rs.AppendField(QStringLiteral("Competitor"), T::Text, 42);
    rs.AppendField(QStringLiteral("Country"), T::Text, 10);
    for (int k = 1; k <= 4; ++k)
        rs.AppendField(QStringLiteral("PenL%1").arg(k), T::Double);
    rs.AppendField(QStringLiteral("PenTot"), T::Double);
    rs.AppendField(QStringLiteral("DNS"), T::Boolean);
    for (int k = 1; k <= 4; ++k)
        rs.AppendField(QStringLiteral("StarLand%1").arg(k), T::Text, 1);
    rs.AppendField(QStringLiteral("StarTot"), T::Text, 1);

    // The flag columns are appended after the seven fixed ones, which is why flag f is read from
    // column 7 + f further down.
    QString flags;
    for (const char* name : landingFlagColumns())
        flags += QStringLiteral(", Landing.") + QLatin1String(name);
    // Sorting by competitor is what makes the grouping below work: a competitor is complete as
    // soon as the number changes. The inner join leaves out competitors who have no landing at
    // all.
    Statement st(db, QStringLiteral("SELECT Competitor.CompNr, Competitor.FirstName, Competitor.Surname, "
                                    "Competitor.Country, Landing.Landing, Landing.Box, Landing.LandingDist%1 "
                                    "FROM Competitor INNER JOIN Landing ON Competitor.CompNr = Landing.CompNr "
                                    "WHERE Competitor.InComp = ? ORDER BY Competitor.CompNr, Landing.Landing")
                         .arg(flags));
    st.bind({-1});

    // Set for every row read, even one that the class filter then drops. This tells a database
    // without landings from a class without landings after the loop.
    bool anyRow = false;
    int current = 0;
    bool started = false;
    // From here to country, the state of the competitor being collected: filled row by row,
    // written out by flush and reset when the next one begins.
    std::array<double, 4> pen{};
    std::array<bool, 4> has{};
    bool dns = false;
    QString starTot;
    std::array<QString, 4> stars;
    QString competitor;
    QVariant country;
    // Writes the collected competitor as one row; before the first one it does nothing. Place
    // stays Null for the ranking to fill.
    auto flush = [&]() {
        if (!started)
            return;
        double sum = 0;
        QVariantList row = {QVariant(), competitor, country};
        for (int k = 0; k < 4; ++k) {
            // A landing that is missing prints as empty and counts as 0. The single penalties are
            // shown without the factor: 100, 50 and 20 with a factor of 0.5 stay as they are, and
            // the total is 85.
            row.append(has[size_t(k)] ? QVariant(pen[size_t(k)]) : QVariant());
            sum += pen[size_t(k)];
        }
        row.append(roundHalfEven(sum * double(req.factor), 4));
        row.append(dns);
        for (int k = 0; k < 4; ++k)
            row.append(stars[size_t(k)]);
        row.append(starTot);
        rs.AddRow(row);
    };

    while (st.step()) {
        anyRow = true;
        const int compNr = int(st.columnInt64(0));
        const int cls = HandicapClassOf(compNr);
        // Comes before the grouping, so a competitor of another class never opens a group and gets
        // no row. With class 0 chosen, only those without a handicap class remain.
        if (req.classes.handicap && !req.classes.allClasses && cls != req.classes.handiClass)
            continue;
        // Stars make sense only where classes are listed side by side and this competitor has one;
        // a list of a single class has none.
        const bool marks = req.classes.handicap && req.classes.allClasses && cls > 0;
        // The finished competitor must be written before the state is cleared. The started flag is
        // needed beside the number, as the initial 0 in current says nothing about whether a group
        // is open.
        if (!started || compNr != current) {
            flush();
            started = true;
            current = compNr;
            pen = {};
            has = {};
            stars = {};
            dns = false;
            starTot.clear();
            competitor = st.value(2).toString() + QLatin1Char(' ') + st.value(1).toString();
            country = st.value(3);
        }
        LandingRow row;
        row.landing = int16_t(st.columnInt64(4));
        // A Null box or distance leaves the optional without a value, which is not the same as the
        // code or distance 0.
        if (!st.columnIsNull(5))
            row.box = int(st.columnInt64(5));
        if (!st.columnIsNull(6))
            row.landingDist = int16_t(st.columnInt64(6));
        for (int f = 0; f < LandingFlagCount; ++f)
            if (!st.columnIsNull(7 + f))
                row.flags[size_t(f)] = uint8_t(st.columnInt64(7 + f));
        const int k = row.landing;
        // A row with another landing type is not scored, but its competitor is still listed, since
        // his group has already been opened.
        if (k >= 1 && k <= 4) {
            // Uses the class of the competitor, so two equal landings can cost different amounts
            // in a list of all classes.
            pen[size_t(k - 1)] = landingPenalty(row, k, table, cls).penalty;
            has[size_t(k - 1)] = true;
            // One test per landing type, picked by k - 1, that says whether the class is scored
            // differently there; only then does the number get its star.
            static bool (*const differs[4])(int) = {DiffersLanding1, DiffersLanding2, DiffersLanding3,
                                                    DiffersLanding4};
            stars[size_t(k - 1)] = marks && differs[k - 1](cls) ? QStringLiteral("*") : QString();
            // Only landing 1 decides this. Did-not-start on a later landing is charged there, but
            // the competitor keeps his place.
            if (k == 1)
                dns = row.box && *row.box == BoxDidNotStart;
        }
        if (marks && DiffersLanding(cls))
            starTot = QStringLiteral("*");
    }
    // The last competitor has no following row to trigger his output; without this call he would
    // be missing.
    flush();

    // No landing rows at all gives a message and false. If there were rows but the chosen class
    // has none of them, the run ends with an error instead, so callers have to expect both.
    if (!anyRow) {
        Diagnostic d;
        d.title = QStringLiteral("Missing Data");
        d.text = QStringLiteral("No landing records in database.");
        d.icon = MsgIcon::Critical;
        addDiagnostic(diag, std::move(d));
        return false;
    }
    if (rs.RecordCount() == 0)
        throw noCurrentRecordError();

    // The ranking comes first and the DNS text replaces the place afterwards. A competitor who did
    // not start therefore still takes part in the ranking, and those behind him do not move up.
    RankByPenalty(rs);
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        if (isTrue(rs.value(QStringLiteral("DNS")))) {
            rs.setValue(QStringLiteral("Pos"), QStringLiteral("DNS"));
            rs.Update();
        }
    // The loop has left the record set at its end; readers get it back at the first row.
    rs.MoveFirst();
    return true;
}

namespace {

// Shows the trophy, or the class when the list is limited to one. The label must already exist in
// the page header, so this runs after the layout has been built.
void setEval(Report& rpt, const LandingListCaptions& c)
{
    ReportControl& eval = rpt.control(QStringLiteral("Section2"), QStringLiteral("lblEval"));
    eval.caption = c.trophy;
    if (c.classes.handicap && !c.classes.allClasses)
        eval.caption = c.classes.handiClass == 0 ? QStringLiteral("No handicap")
                                                 : QStringLiteral("Handicap class ") + QString::number(c.classes.handiClass);
}

} // namespace

// Prints the ranked rows of buildLandingList. The landing columns show penalties before the factor
// and the last column the total after it, which is what the line about the landing factor tells
// the reader.
Report rptResLandingSummary(MemRecordset& rows, const LandingListCaptions& c)
{
    Report rpt = resultReport(QStringLiteral("rptResLandingSummary"), QStringLiteral("Result Landing - Summary"), 3374,
                              300);
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    addTitleBesidePageNumbers(head, QStringLiteral("lblCompetition"), width, 360, c.competition);
    // Adds the labels for the preliminary mark and the handicap note, both of which are looked up
    // by name later in this function.
    addResultLabels(head, QRect(0, 1500, 5000, 240), QRect(0, 400, width, 240), reportFont(QStringLiteral("Arial"), 8));
    head.control(QStringLiteral("lblPreliminary")).alignment = Qt::AlignHCenter;
    addCentredLabel(head, QStringLiteral("lblHeading"), 700, width, 360, QStringLiteral("Landing Results"), 12, true);
    addCentredLabel(head, QStringLiteral("lblEval"), 1100, width, 300, QString(), 11, true);
    head.addLabel(QStringLiteral("lblHeading9"), 0, 1850, width, 240,
                  QStringLiteral("Landing factor ") + landingFactorText(c.factor) +
                      QStringLiteral(" has been applied on 'Total penalty'."),
                  reportFont(QStringLiteral("Arial"), 8));
    addHeading(head, QStringLiteral("LblHeading0"), 0, 2900, 600, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("lblHeading1"), 700, 2900, 2500, QStringLiteral(" Name"));
    addHeading(head, QStringLiteral("lblHeading2"), 3300, 2900, 1100, QStringLiteral("Country/Club"));
    addHeading(head, QStringLiteral("lblHeading3"), 4535, 2600, 3800, QStringLiteral("Penalty"));
    // Shared by headings, numbers and stars, since the gaps between the columns are not quite
    // equal. For landing 1 the heading runs from 4185 to 5185, the right edge of the star: 4535 +
    // 550 + 100.
    const int landingLeft[] = {4535, 5600, 6675, 7750};
    // Each heading ends over its number's star; it reaches left over the
    // gap to the column before it.
    for (int k = 1; k <= 4; ++k)
        addHeading(head, QStringLiteral("lblHeading%1").arg(k + 3), landingLeft[k - 1] - 350, 2900, 1000,
                   QStringLiteral("Landing %1").arg(k), Qt::AlignRight);
    addHeading(head, QStringLiteral("lblHeading8"), 8800, 2900, 1200, QStringLiteral("Total penalty"), Qt::AlignRight);
    head.addLine(QStringLiteral("Line3"), 0, 3200, width - 50, 3200);

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("txtPos"), 0, 400, QStringLiteral("Pos"));
    wrapName(addTextField(det, QStringLiteral("txtCompetitor"), 700, 2500, QStringLiteral("Competitor")), rpt);
    addTextField(det, QStringLiteral("txtCountry"), 3300, 1100, QStringLiteral("Country"));
    for (int k = 1; k <= 4; ++k) {
        addNumberField(det, QStringLiteral("txtPenL%1").arg(k), landingLeft[k - 1], 550, QStringLiteral("PenL%1").arg(k));
        addNumberField(det, QStringLiteral("txtStarLand%1").arg(k), landingLeft[k - 1] + 550, 100,
                       QStringLiteral("StarLand%1").arg(k));
    }
    addNumberField(det, QStringLiteral("txtPenTot"), 9000, 600, QStringLiteral("PenTot"));
    addNumberField(det, QStringLiteral("txtStarTot"), 9600, 100, QStringLiteral("StarTot"));
    addResultFooter(rpt);

    setEval(rpt, c);
    // The note that explains the stars is asked for under the same handicap and all-classes
    // condition under which buildLandingList sets them.
    showResultLabels(rpt, c.preliminary, c.classes.handicap && c.classes.allClasses);
    if (!c.classes.handicap)
        head.control(QStringLiteral("lblHandicap")).caption.clear();
    rpt.bind(rows);
    return rpt;
}

// These are field names of the record set made by buildLandingList and are bound again in
// rptResLandingTeam; a name changed in one place has to change in all three.
TeamRule landingTeamRule()
{
    TeamRule rule;
    rule.memberColumns = {QStringLiteral("Competitor"), QStringLiteral("PenL1"), QStringLiteral("PenL2"),
                          QStringLiteral("PenL3"), QStringLiteral("PenL4"), QStringLiteral("PenTot")};
    return rule;
}

// Prints team rows. Besides the member columns of landingTeamRule it binds Pos, Country and
// PenTeamTot, so the record set passed in must have these too. The trophy is printed as given,
// without the class text that setEval can put in its place.
Report rptResLandingTeam(MemRecordset& teams, const LandingListCaptions& c)
{
    Report rpt = resultReport(QStringLiteral("rptResLandingTeam"), QStringLiteral("Result Landing - Teams"), 2900,
                              300);
    const int width = rpt.reportWidth;
    ReportSection& head = rpt.pageHeader();
    addPageNumbers(head, width);
    addCentredLabel(head, QStringLiteral("lblEval"), 300, width, 300, c.trophy, 11, true);
    addCentredLabel(head, QStringLiteral("lblCompetition"), 700, width, 360, c.competition, 14, true);
    addCentredLabel(head, QStringLiteral("lblHeading"), 1150, width, 360, QStringLiteral("Landing Team Results"), 12,
                    true);
    head.addLabel(QStringLiteral("lblHeading10"), 0, 1650, width, 240,
                  QStringLiteral("Landing factor ") + landingFactorText(c.factor) +
                      QStringLiteral(" has been applied on 'Competitor total penalty' and 'Team penalty'."),
                  reportFont(QStringLiteral("Arial"), 8));
    addHeading(head, QStringLiteral("lblPlace"), 0, 2450, 650, QStringLiteral("Place"));
    addHeading(head, QStringLiteral("lblName"), 700, 2450, 2650, QStringLiteral(" Name"));
    addHeading(head, QStringLiteral("lblCountry"), 3400, 2450, 1050, QStringLiteral("Country/Club"));
    addHeading(head, QStringLiteral("lblPenalty"), 4300, 2150, 3900, QStringLiteral("Penalty"));
    // Headings and numbers share left edge and width here, 4300 to 5250 for landing 1, because
    // this report has no star fields.
    for (int k = 1; k <= 4; ++k)
        addHeading(head, QStringLiteral("lblLanding%1").arg(k), 4300 + (k - 1) * 1000, 2450, 950,
                   QStringLiteral("Landing %1").arg(k), Qt::AlignRight);
    addHeading(head, QStringLiteral("lblTotal"), 8325, 2450, 700, QStringLiteral("Total"), Qt::AlignRight);
    addHeading(head, QStringLiteral("lblTeam"), 9075, 2450, 900, QStringLiteral("Team"), Qt::AlignRight);
    head.addLine(QStringLiteral("Line3"), 0, 2750, width - 50, 2750);

    ReportSection& det = rpt.detail();
    addNumberField(det, QStringLiteral("txtPos"), 0, 400, QStringLiteral("Pos"));
    wrapName(addTextField(det, QStringLiteral("txtCompetitor"), 700, 2650, QStringLiteral("Competitor")), rpt);
    addTextField(det, QStringLiteral("txtCountry"), 3400, 900, QStringLiteral("Country"));
    for (int k = 1; k <= 4; ++k)
        addNumberField(det, QStringLiteral("txtPenL%1").arg(k), 4300 + (k - 1) * 1000, 950,
                       QStringLiteral("PenL%1").arg(k));
    // Starts a little further left than its heading but ends at the same edge: 8300 + 725 and 8325
    // + 700 are both 9025.
    addNumberField(det, QStringLiteral("txtPenTot"), 8300, 725, QStringLiteral("PenTot"));
    addNumberField(det, QStringLiteral("txtPenTeamTot"), 9075, 900, QStringLiteral("PenTeamTot"));
    addResultFooter(rpt);
    rpt.bind(teams);
    return rpt;
}

} // namespace orvane
