/*
 * Builds the timing sheets in two stages: first the rows in a memory recordset together with the
 * start times they imply, then the report laid out over those rows. pentSheetRows picks one of
 * three paths: swimming lists names only, a pursuit scores each crew and orders them by points,
 * and all else spaces the starts from the first one. It writes nothing to the database; the starts
 * go back beside the rows for the caller to store. showStoredStarts then reads them back, so it
 * belongs after the storing and before the report is printed.
 */
#include "pentathlon/rptJudgingPent.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/PlanningPenalty.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonRow.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace orvane {

namespace {

using FT = MemRecordset::FieldType;

// The blanks fill their text fields exactly: 19 characters for Fin, 14 for Time, 12 for the
// swimming Time and 4 for Error. appendFields holds the same sizes, so a blank and its field
// change together.
const QString kFinBlank = QStringLiteral("____:____:____,____");
const QString kTimeBlank = QStringLiteral("____:____,____");
const QString kSwimBlank = QStringLiteral("__:____,____");
const QString kErrorBlank = QStringLiteral("____");

// The in-competition pentathlon competitors of the start list.
std::vector<PentStartRow> startList(int16_t navTestNr)
{
    // pentStartList also returns entries that are not listed; they are dropped here, so the sheets
    // and pentSheetEmptyReason work from the same set of crews.
    std::vector<PentStartRow> list = pentStartList(gcnnDatabase, navTestNr);
    list.erase(std::remove_if(list.begin(), list.end(), [](const PentStartRow& r) { return !r.listed; }), list.end());
    return list;
}

struct Heading {
    const char* report;
    const char* caption;
    const char* heading;
};
const Heading& headingOf(PentSheet s)
{
    // Indexed by the enum value, so the entries must stand in the order of PentSheet: Swim, Punkt,
    // Run. A new sheet kind needs its entry here, or the index runs past the end.
    static const Heading headings[] = {
        {"rptJudgingPentSwim", "Judging Form for Swimming timing", "Judging form for Swimming times"},
        {"rptJudgingPentPunkt", "Judging Form for Orientation", "Judging form for Orientation times"},
        {"rptJudgingPentRun", "Judging Form for Cross-Country", "Judging form for Cross-country times"},
    };
    return headings[int(s)];
}

// The set of fields depends on the sheet, and addRow sets them by name under the same conditions.
// A field added for one kind of sheet has to be added in both functions.
void appendFields(MemRecordset& rs, PentSheet sheet)
{
    if (sheet == PentSheet::Run)
        rs.AppendField(QStringLiteral("CompNr"), FT::Integer);
    rs.AppendField(QStringLiteral("StartNr"), FT::Text, 3);
    rs.AppendField(QStringLiteral("Competitor"), FT::Text, 42);
    rs.AppendField(QStringLiteral("Country"), FT::Text, 10);
    if (sheet == PentSheet::Run) {
        rs.AppendField(QStringLiteral("Female"), FT::Integer);
        rs.AppendField(QStringLiteral("Point"), FT::Integer);
    }
    if (sheet != PentSheet::Swim) {
        rs.AppendField(QStringLiteral("Start"), FT::Text, 8);
        rs.AppendField(QStringLiteral("Fin"), FT::Text, 19);
    }
    rs.AppendField(QStringLiteral("Time"), FT::Text, sheet == PentSheet::Swim ? 12 : 14);
    if (sheet == PentSheet::Punkt)
        rs.AppendField(QStringLiteral("Error"), FT::Text, 4);
}

// The point stays null unless the pursuit passes one, because only that path scores the crews. For
// swimming the start text is ignored, as that sheet has no Start field.
void addRow(MemRecordset& rs, PentSheet sheet, const PentStartRow& e, const QString& start, QVariant point = {})
{
    rs.AddNew();
    if (sheet == PentSheet::Run) {
        rs.setValue(QStringLiteral("CompNr"), int(e.compNr));
        // Truth is stored as -1 and not 1, the Basic convention, since the field is a plain
        // integer.
        rs.setValue(QStringLiteral("Female"), e.female ? -1 : 0);
        rs.setValue(QStringLiteral("Point"), point);
    }
    rs.setValue(QStringLiteral("StartNr"), e.startNr);
    rs.setValue(QStringLiteral("Competitor"), e.name);
    rs.setValue(QStringLiteral("Country"), e.country);
    if (sheet == PentSheet::Swim) {
        rs.setValue(QStringLiteral("Time"), kSwimBlank);
    } else {
        rs.setValue(QStringLiteral("Start"), start);
        rs.setValue(QStringLiteral("Fin"), kFinBlank);
        rs.setValue(QStringLiteral("Time"), kTimeBlank);
    }
    if (sheet == PentSheet::Punkt)
        rs.setValue(QStringLiteral("Error"), kErrorBlank);
    rs.Update();
}

// A rule's points as a 16-bit number: its boxes shown, the empty text of a
// failed rule 13.
int16_t pointsOf(const PentPoints& p, const PentListHooks& hooks)
{
    // The boxes are shown before the conversion, because the conversion throws on the empty text
    // of a failed rule and the user would otherwise never see the cause.
    if (hooks.show)
        for (const Diagnostic& d : p.boxes)
            hooks.show(d);
    return CInt(p.points);
}

} // namespace

std::optional<QString> pentSheetEmptyReason(int16_t navTestNr)
{
    // A number of 0 or less is refused without a query. A positive one must still be found in
    // NavTest, so a number left over from a deleted test gives the same message.
    const bool test = navTestNr > 0
        && !IsNull(gcnnDatabase.scalar(QStringLiteral("SELECT NavTestNr FROM NavTest WHERE NavTestNr = ?"),
                                       {int(navTestNr)}));
    if (!test)
        return QStringLiteral("No route is marked \"Pentathlon Route: yes\", so the pentathlon has no navigation "
                              "test whose start list the sheet lists: nothing is printed. Mark the pentathlon's "
                              "route in Data Entry Forms > Routes.");
    if (startList(navTestNr).empty())
        return QStringLiteral("The start list of navigation test %1, the pentathlon's, holds no pentathlon "
                              "competitor in the competition: nothing is printed.")
            .arg(navTestNr);
    return std::nullopt;
}

// The names pair with the members showStoredStarts reads back, punktStart and runStart. Swimming
// falls to the default, as its sheet has no starts to store.
QString startField(PentSheet sheet)
{
    switch (sheet) {
    case PentSheet::Punkt: return QStringLiteral("PunktStart");
    case PentSheet::Run: return QStringLiteral("RunStart");
    default: return QString();
    }
}

// Walks the rows and sheet.starts side by side, so row i must belong to starts[i]. pentSheetRows
// ensures this by adding both in one loop; sorting either one in between would give crews each
// other's times. Except for swimming, sheet.rows must not be null.
void showStoredStarts(PentSheetRows& sheet, PentSheet which)
{
    if (which == PentSheet::Swim)
        return;
    MemRecordset& rs = *sheet.rows;
    size_t i = 0;
    for (rs.MoveFirst(); !rs.isEOF() && i < sheet.starts.size(); rs.MoveNext(), ++i) {
        // Read afresh for each crew, so the sheet shows what the database holds now and not the
        // time worked out earlier. A crew without a Pentathlon row gets the blank clock.
        const std::optional<PentathlonRow> row = readPentathlonRow(gcnnDatabase, sheet.starts[i].compNr);
        const QVariant start = !row ? QVariant() : which == PentSheet::Punkt ? row->punktStart : row->runStart;
        rs.setValue(QStringLiteral("Start"), isEnteredTime(start) ? start.toString() : kNoStartClock);
        rs.Update();
    }
    // Back to the first row, since the loop leaves the recordset at its end or past the last
    // start.
    rs.MoveFirst();
}

PentSheetRows pentSheetRows(const PentSheetRequest& request, const PentListHooks& hooks)
{
    const PentWait wait(hooks);
    const PentSheet sheet = request.sheet;
    // Orientation is in sequence whatever method the request holds. "1:30" gives an interval of 90
    // seconds; a mass start or no method leaves 0, so the crews all start together.
    const bool sequence = sheet == PentSheet::Punkt || request.method == PentStartMethod::Sequence;
    // The texts are checked before anything is read.
    const double interval = sequence ? TimeTextToSeconds(request.interval) : 0.0;
    // Called only for the error it throws on a bad first start; the result is dropped. Swimming
    // has no start time to check.
    if (sheet != PentSheet::Swim)
        startClock(request.firstStart);

    PentSheetRows out;
    out.rows = std::make_unique<MemRecordset>();
    MemRecordset& rs = *out.rows;
    appendFields(rs, sheet);
    const std::vector<PentStartRow> list = startList(request.navTestNr);

    if (sheet == PentSheet::Swim) {
        for (const PentStartRow& e : list)
            addRow(rs, sheet, e, QString());
        rs.MoveFirst();
        return out;
    }

    if (sheet == PentSheet::Run && request.method == PentStartMethod::Pursuit) {
        std::vector<PursuitEntry> entries;
        // The pointers lead into list, which must stay unchanged until the rows are written. The
        // map is needed because pursuitOrder rearranges the entries, after which they no longer
        // match the start list by position.
        std::map<int16_t, const PentStartRow*> entrant;
        QStringList faults; // times the pursuit cannot score
        PlanningGaps gaps;
        for (const PentStartRow& e : list) {
            const auto row = readPentathlonRow(gcnnDatabase, e.compNr);
            if (!row)
                continue; // the pursuit lists only competitors with results
            const PentReading r = readPentathlon(*row);
            for (const QString* f : {&r.swimFault, &r.punktFault})
                if (!f->isEmpty())
                    faults << e.name + QStringLiteral(": ") + *f;
            const PentPoints nav = CountNav(e.compNr, request.navTestNr);
            if (!nav.planningLegsWithoutAnswer.isEmpty()) {
                // No navigation points without every leg's answer: the crews
                // are named together below, and no order is made.
                gaps.add(request.navTestNr, e.compNr, nav.planningLegsWithoutAnswer);
                continue;
            }
            // The braced list is evaluated from left to right, so boxes appear for navigation,
            // swimming, orientation and landing in that order. Each addition goes through CInt:
            // 1100 + 900 + 1000 + 1050 gives 4050, and a sum beyond 16 bits throws instead of
            // wrapping round.
            int16_t points = pointsOf(nav, hooks);
            for (int16_t p : {pointsOf(swimPoints(r, e.female), hooks), pointsOf(punktPoints(r, e.female), hooks),
                              pointsOf(CountLand(e.compNr), hooks)})
                points = CInt(double(points) + double(p));
            // The start text is empty here because it depends on the points of the whole field;
            // pursuitOrder fills it in below.
            entries.push_back({e.compNr, e.female, points, QString()});
            entrant.emplace(e.compNr, &e);
        }
        if (const auto box = gaps.box()) {
            if (hooks.show)
                hooks.show(*box);
            // The result has a null rows pointer and no starts, so the caller must test rows
            // before using it. One crew with gaps is enough to withhold the whole pursuit, since
            // its place would shift the others.
            return PentSheetRows{};
        }
        pursuitOrder(entries, request.firstStart);
        for (const PursuitEntry& p : entries) {
            addRow(rs, sheet, *entrant.at(p.compNr), p.start, p.points);
            out.starts.push_back({p.compNr, p.start, entrant.at(p.compNr)->name});
        }
        // Shown only once the rows stand: unlike planning gaps, these faults do not stop the
        // sheet.
        if (const auto box = pentFaultBox(faults); box && hooks.show)
            hooks.show(*box);
        rs.MoveFirst();
        return out;
    }

    // Orientation, and cross-country in sequence, at a mass start or with no
    // method: every start from the first, in the order of the time from it.
    const QStringList starts = sequenceStarts(request.firstStart, interval, int(list.size()));
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts positions, not rows, by their offset from the first start. At 90 seconds the offsets
    // are 0, 90, 180 and the order stays; at 0 they are all equal and the stable sort keeps
    // start-list order. Only a negative interval turns the list round.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return a * interval < b * interval; });
    for (size_t i : order) {
        addRow(rs, sheet, list[i], starts[int(i)]);
        out.starts.push_back({list[i].compNr, starts[int(i)], list[i].name});
    }
    rs.MoveFirst();
    return out;
}

Report rptJudgingPent(PentSheet sheet, MemRecordset& rows, const QString& competition)
{
    const Heading& h = headingOf(sheet);
    Report rpt(QLatin1String(h.report));
    rpt.caption = QLatin1String(h.caption);
    applyPrintWindowLayout(rpt);
    // Read after the print layout has been applied, because the page number, titles and rule are
    // all placed from this width.
    const int width = rpt.reportWidth;
    const auto font = [](int size, bool bold = false) { return reportFont(QStringLiteral("Arial"), size, bold); };
    ReportSection& head = rpt.pageHeader();
    head.height = 1300;
    head.addLabel(QStringLiteral("lblPage"), width - 2200, 0, 2200, 250, QStringLiteral("Page %p of %P"), font(8))
        .alignment = Qt::AlignRight;
    head.addLabel(QStringLiteral("lblJudgingForm"), 0, 0, width - 2300, 350, QLatin1String(h.heading), font(14, true));
    head.addLabel(QStringLiteral("lblCompetition"), 0, 400, width, 280, competition, font(10, true));
    // The headings run from 850 to 1250, just above the rule at 1260 and within the header height
    // of 1300. Moving one of these means checking the others.
    rpt.columnHeadingTop = 850;
    rpt.columnHeight = 400;
    rpt.columnHeadingFont = font(9, true);
    rpt.columnFont = font(10);
    head.addLine(QStringLiteral("linHead"), 0, 1260, width, 1260);
    rpt.detail().height = 450;
    const QString hs = QStringLiteral("Section2"), ds = QStringLiteral("Section1");
    const bool swim = sheet == PentSheet::Swim;
    rpt.addColumn(hs, ds, QStringLiteral("StartNr"), 0, 750, swim ? QStringLiteral("Start No") : QStringLiteral("Start Nr"),
                  QStringLiteral("StartNr"));
    wrapName(rpt.addColumn(hs, ds, QStringLiteral("Competitor"), 800, 2550, QStringLiteral(" Name"),
                           QStringLiteral("Competitor")),
             rpt, 7);
    // The club column holds eight of the widest letters, a little smaller
    // where it must (the whole column in that size).
    rpt.addColumn(hs, ds, QStringLiteral("Country"), 3400, 1400, QStringLiteral("Country/Club"), QStringLiteral("Country"))
        .minPointSize = 9;
    if (swim) {
        // Two blanks clear of a club of eight wide letters.
        rpt.addColumn(hs, ds, QStringLiteral("Time"), 4950, 1900, QStringLiteral("Swimming Time"), QStringLiteral("Time"));
    } else {
        // Each column starts 50 after the one before it ends: Start 4850 to 5800, Fin 5850 to
        // 7650, Time 7700 to 9050, and on the orientation sheet Error 9100 to 10050. Widening one
        // pushes all those to its right.
        rpt.addColumn(hs, ds, QStringLiteral("Start"), 4850, 950, QStringLiteral("Start  Time"), QStringLiteral("Start"));
        // The blanks to write in print a little smaller where they need it.
        rpt.addColumn(hs, ds, QStringLiteral("Fin"), 5850, 1800, QStringLiteral("Fin Time"), QStringLiteral("Fin"))
            .minPointSize = 9;
        rpt.addColumn(hs, ds, QStringLiteral("Time"), 7700, 1350, QStringLiteral("Run Time"), QStringLiteral("Time"))
            .minPointSize = 9;
        if (sheet == PentSheet::Punkt)
            rpt.addColumn(hs, ds, QStringLiteral("Error"), 9100, 950, QStringLiteral("mm Error"), QStringLiteral("Error"));
    }
    pentPageFooter(rpt);
    rpt.bind(rows);
    return rpt;
}

} // namespace orvane
