/*
 * Keeps the landing start order, a list stored in the table Order under test number -1, and prints
 * the landing protocol and the video recording order. readLandingSource reads one test, the stored
 * list or a merger of the tests' start lists; rebuildLandingList stores such a source, and
 * landingListChanges later compares the two. A row's rowid serves as its age, so a rebuild from
 * start lists inserts fresh rows while renumbering updates them in place. Group size and mode
 * split the crews in landingProtocolLines and videoTouchAndGo, whose lines fill the table bound to
 * a report.
 */
#include "reports/LandingOrder.h"

#include "common/Error.h"
#include "common/TextDirection.h"
#include "common/VbNumber.h"
#include "common/WholeTyped.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "platform/ReportPattern.h"
#include "reports/JudgingForms.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace orvane {

namespace {

// Guards the columns LandGroup, LandMode and LandRest: below this version readLandingGroups
// answers with defaults and storeLandingGroups writes nothing.
bool groupsStored()
{
    return gstrDbVersion >= QLatin1String("2.7.6");
}

// The crew's whole name (first name and surname of 30 characters each):
// the forms wrap it onto a second line rather than cut it.
constexpr int kNameSize = 61;

QString trimmedName(const LandingListRow& r)
{
    return (r.firstName + QLatin1Char(' ') + r.surname).trimmed();
}

} // namespace

std::vector<LandingListRow> readLandingSource(Database& db, int navTestNr)
{
    // Calls itself for the real tests in date order and keeps a crew where it first appears: 5, 3
    // in one test and 3, 8 in the next give 5, 3, 8. NavTestNr > 0 leaves out the stored list
    // itself. The rows keep the start numbers of their own tests, so numbers can repeat until a
    // rebuild renumbers them.
    if (navTestNr == kEveryStartList) {
        std::vector<int> tests;
        Statement st(db, QStringLiteral("SELECT NavTestNr FROM NavTest WHERE NavTestNr > 0 ORDER BY Date, NavTestNr"));
        while (st.step())
            tests.push_back(int(st.columnInt64(0)));
        std::vector<LandingListRow> rows;
        std::set<int> taken;
        for (int nr : tests)
            for (LandingListRow& r : readLandingSource(db, nr))
                if (taken.insert(r.compNr).second)
                    rows.push_back(std::move(r));
        return rows;
    }
    // Aircraft is not joined, so a crew whose registration is not listed there still appears,
    // unlike on the judging forms. CompNr settles the order of equal start numbers.
    Statement st(db, QStringLiteral("SELECT c.CompNr, o.StartNr, c.FirstName, c.Surname, c.Country, c.AircraftReg, c.TAS "
                                    "FROM Competitor c INNER JOIN \"Order\" o ON o.CompNr = c.CompNr "
                                    "WHERE o.NavTestNr = ? ORDER BY o.StartNr, c.CompNr"));
    st.bind({navTestNr});
    std::vector<LandingListRow> rows;
    while (st.step())
        rows.push_back({int(st.columnInt64(0)), st.value(1), st.value(2).toString(), st.value(3).toString(),
                        st.value(4).toString(), st.value(5).toString(), st.value(6)});
    return rows;
}

std::vector<LandingListRow> readLandingSource(int navTestNr)
{
    return readLandingSource(gcnnDatabase, navTestNr);
}

QString noLandingListText()
{
    return QStringLiteral("No landing start order is stored yet. Open View/Print Reports > Judging Forms > Landings "
                          "and click Update: it stores the order built from the start lists of every test.");
}

std::vector<LandingListRow> readLandingListForForm()
{
    std::vector<LandingListRow> rows = readLandingSource(-1);
    if (rows.empty())
        throw Error(err::NoCurrentRecord, noLandingListText());
    return rows;
}

// An empty result means accepted. The texts are compared exactly, so "2 + 2" is refused, and
// videoTouchAndGo can rely on what remains being "2+2" or a plain number.
QString landingsInSequenceRefusal(const QString& landings)
{
    for (const char* known : {"4", "3", "2", "2+2"})
        if (landings == QLatin1String(known))
            return QString();
    return QStringLiteral("Landings in sequence \"%1\" is not one of the choices: choose 4, 3, 2 or 2+2.")
        .arg(landings);
}

QList<std::pair<int, QString>> landingTestChoices()
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT t.NavTestNr, r.RouteName FROM NavTest t INNER JOIN Route r ON r.RouteNr = t.RouteNr "
                                              "WHERE t.NavTestNr > 0 ORDER BY t.Date, t.NavTestNr"));
    QList<std::pair<int, QString>> out;
    while (st.step())
        out.append({int(st.columnInt64(0)),
                    QStringLiteral("Route ") + routeTestName(st.value(1).toString(), int(st.columnInt64(0)))});
    return out;
}

// Looks for the test row -1 and not for crews, so a list whose crews were all removed still counts
// as existing and can be compared with its source.
bool landingListExists()
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM NavTest WHERE NavTestNr = -1")).toInt() > 0;
}

std::vector<LandingListRow> rebuildLandingList(int navTestNr)
{
    std::vector<LandingListRow> rows = readLandingSource(navTestNr);
    // Returns before anything is written, so a rebuild from a test without a start list leaves the
    // stored order as it was.
    if (rows.empty())
        return rows;
    if (navTestNr == -1) {
        // The stored list in its own order: renumbered where it stands, so
        // its rows keep the age that tells which crews joined after it.
        QList<int> order;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            order << rows[i].compNr;
            rows[i].startNr = int(i + 1);
        }
        renumberLandingList(order);
        return rows;
    }
    // Emptying and refilling share one transaction, so a failed insert does not leave half a list.
    // The -1 row of NavTest is not deleted with the crews; it is added just when missing.
    gcnnDatabase.transaction([&] {
        gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\" WHERE NavTestNr = -1"));
        if (!landingListExists())
            gcnnDatabase.execute(QStringLiteral("INSERT INTO NavTest (NavTestNr) VALUES (-1)"));
        // With the old rows gone, SQLite gives the new ones rowids above those of the start lists,
        // which crewsRemovedSinceItsBuild needs to tell earlier crews from later ones.
        Statement add(gcnnDatabase, QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (-1, ?, ?)"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            add.execute({rows[i].compNr, int(i + 1)});
            rows[i].startNr = int(i + 1);
        }
    });
    return rows;
}

namespace {

// The crews of the source's start lists whom the stored landing list lacks
// and who stood on one of them when the list was built. Rows are numbered in
// the order they are written (SQLite's rowid, kept in that order by a
// compaction), and the list's rows were all written at its build: a
// start-list row older than the oldest of them was there at the build. A
// list whose every row was removed lacks all its crews.
std::set<int> crewsRemovedSinceItsBuild(int navTestNr)
{
    // Say the start lists hold rowids 1 to 10 and the build wrote 11 to 20. A crew of row 4 that
    // the list lacks counts as removed, because 4 is below 11; one added later as row 21 does not.
    // For an emptied list ifnull supplies the largest 64-bit integer, so the age test no longer
    // holds a crew back.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT DISTINCT o.CompNr FROM \"Order\" o "
                                "WHERE (o.NavTestNr = ?1 OR (?1 = ?2 AND o.NavTestNr > 0)) "
                                "AND NOT EXISTS (SELECT 1 FROM \"Order\" l WHERE l.NavTestNr = -1 AND l.CompNr = o.CompNr) "
                                "AND o.rowid < (SELECT ifnull(min(l.rowid), 9223372036854775807) "
                                "FROM \"Order\" l WHERE l.NavTestNr = -1)"));
    st.bind({navTestNr, kEveryStartList});
    std::set<int> crews;
    while (st.step())
        crews.insert(int(st.columnInt64(0)));
    return crews;
}

QString crewName(const LandingListRow& r) { return isolated(r.firstName + QLatin1Char(' ') + r.surname); }

} // namespace

// Collects three findings: stored crews the source lacks, a changed sequence, and crews taken out
// of the list since its build. Crews who joined the source later are not reported. Without a
// stored list, or with an empty source, nothing is compared and the result stays at its defaults.
LandingListChanges landingListChanges(int navTestNr)
{
    LandingListChanges changes;
    if (!landingListExists())
        return changes;
    const std::vector<LandingListRow> source = readLandingSource(navTestNr);
    if (source.empty())
        return changes;
    std::map<int, std::size_t> place;
    for (std::size_t i = 0; i < source.size(); ++i)
        place.emplace(source[i].compNr, i);
    // The stored crews stand in the source's order (crews who joined later
    // may come between them) and each is in the source.
    std::optional<std::size_t> last;
    for (const LandingListRow& r : readLandingSource(-1)) {
        const auto it = place.find(r.compNr);
        if (it == place.end()) {
            changes.gone << crewName(r);
            continue;
        }
        // Comparing neighbours is enough, since a changed order has to step back somewhere. With
        // the source 5, 3, 8 a stored 5, 8 gives the places 0 and 2 and passes, while 8, 5 gives 2
        // and 0. A gone crew is skipped without touching last.
        if (last && it->second < *last)
            changes.reordered = true;
        last = it->second;
    }
    const std::set<int> removed = crewsRemovedSinceItsBuild(navTestNr);
    // Walking the source and not the set gives the names in start order; the set is sorted by crew
    // number.
    for (const LandingListRow& r : source)
        if (removed.count(r.compNr))
            changes.removed << crewName(r);
    return changes;
}

bool landingListDiffersFrom(int navTestNr)
{
    return landingListChanges(navTestNr).any();
}

// Numbers run from 1 in the order given. A crew not in the list matches no row and raises no
// error, and a stored crew left out of compNrs keeps its old number, so the whole list has to be
// passed. UPDATE leaves the rowids, and with them the age of the rows, as they are.
void renumberLandingList(const QList<int>& compNrs)
{
    gcnnDatabase.transaction([&] {
        Statement set(gcnnDatabase, QStringLiteral("UPDATE \"Order\" SET StartNr = ? WHERE NavTestNr = -1 AND CompNr = ?"));
        for (int i = 0; i < compNrs.size(); ++i)
            set.execute({i + 1, compNrs[i]});
    });
}

void removeFromLandingList(int compNr)
{
    gcnnDatabase.transaction([&] {
        // No deleted row means the crew is not in the list. The others keep their numbers:
        // removing the second of 1, 2, 3 leaves 1 and 3 until the list is renumbered.
        if (gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\" WHERE NavTestNr = -1 AND CompNr = ?"), {compNr}) == 0)
            throw noCurrentRecordError();
    });
}

QString landingItemText(const LandingListRow& row)
{
    const QString tab = QStringLiteral("\t");
    // Padding to 30 does not cut a longer name, so the parts are told apart by the tabs and not by
    // position; landingItemName depends on the first tab.
    return (row.firstName + QLatin1Char(' ') + row.surname).leftJustified(30) + tab + row.country + tab + row.aircraftReg + tab
        + row.tas.toString();
}

QString landingItemName(const QString& itemText)
{
    return itemText.section(QLatin1Char('\t'), 0, 0).trimmed();
}

int landingDropRow(int y, int rowHeight, int count)
{
    // An empty list would give std::clamp an upper bound below its lower one, and a height of 0
    // cannot divide.
    if (count <= 0 || rowHeight <= 0)
        return 0;
    // With rows 20 high, y = 65 gives 3.25 - 1 = 2.25 and so row 2; y = 5 gives -0.75, rounds to
    // -1 and is raised to 0. A drop far below the list lands on its last row.
    const int row = CInt(double(y) / rowHeight - 1.0);
    return std::clamp(row, 0, count - 1);
}

LandingGroups readLandingGroups()
{
    LandingGroups g;
    if (!groupsStored())
        return g;
    const std::optional<Record> row = competition();
    if (!row)
        throw noCurrentRecordError();
    g.group = row->value(QStringLiteral("LandGroup")).toString();
    g.mode = row->value(QStringLiteral("LandMode")).toString();
    g.rest = row->value(QStringLiteral("LandRest")).toInt();
    return g;
}

int landingGroupSize(const QString& text)
{
    bool ok = false;
    // Decimals are accepted and rounded, so "2.6" becomes 3. An empty text is a type mismatch,
    // which is why callers with optional grouping test for it first.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(err::TypeMismatch);
    return CInt(v);
}

// Gives either a refusal or a size with its text. The range 1 to 9 matters later:
// storeLandingGroups takes one character at most and refuses 0. The text is written anew from the
// number, so typed blanks do not reach it.
LandingGroupTyped readLandingGroupSize(const QString& box, const QString& typed)
{
    LandingGroupTyped out;
    const QString enter = QStringLiteral("Enter a whole number from 1 to 9.");
    const WholeTyped r = wholeTypedNumber(box, typed, QString(), enter);
    if (r.refusal) {
        out.refusal = *r.refusal;
    } else if (!r.value) {
        out.refusal = QStringLiteral("%1: \"%2\" is not a number. %3").arg(box, typed.trimmed(), enter);
    } else if (*r.value < 1 || *r.value > 9) {
        out.refusal = QStringLiteral("%1: %2 is not a group size. %3").arg(box, QString::number(*r.value), enter);
    } else {
        out.size = int(*r.value);
        out.text = QString::number(out.size);
    }
    return out;
}

void storeLandingGroups(const QString& groupText, int count, const QString& mode)
{
    int rest = 0;
    // Checked before the version test, so a bad size raises its error even where nothing is
    // stored. With 14 crews in groups of 4 the rest is 14 % 4 = 2.
    if (!groupText.isEmpty()) {
        const int g = landingGroupSize(groupText);
        if (g == 0)
            throw Error(err::DivisionByZero);
        rest = count % g;
    }
    if (!groupsStored())
        return;
    // LandGroup holds one character; a file made with a wider column refuses
    // a longer group size as the narrow column does.
    if (groupText.size() > 1)
        throw Error(err::DatabaseError,
                    QStringLiteral("Table Competition: the value is empty, too long or out of range (LandGroup)"),
                    ErrorKind::OtherConstraint);
    // Writes the first row of Competition alone. An empty group text means no grouping and is
    // stored with rest 0 and mode "a", whatever mode was passed.
    gcnnDatabase.transaction([&] {
        gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET LandGroup = ?, LandRest = ?, LandMode = ? "
                                            "WHERE rowid = (SELECT min(rowid) FROM Competition)"),
                             {groupText, rest, groupText.isEmpty() ? QStringLiteral("a") : mode});
    });
}

// n counts the crews since the last separator and k those so far; a separator follows when n
// reaches the group size. Lowering n by one at a chosen k makes the current group one crew larger.
std::vector<LandingLine> landingProtocolLines(const std::vector<LandingListRow>& rows, const QString& groupText,
                                              const QString& mode)
{
    std::vector<LandingLine> lines;
    const bool grouped = !groupText.isEmpty();
    const int g = grouped ? landingGroupSize(groupText) : 0;
    const int count = int(rows.size());
    int n = 0, k = 0;
    for (const LandingListRow& r : rows) {
        lines.push_back({false, r});
        ++n;
        ++k;
        if (!grouped)
            continue;
        // Lets the last group take in a single leftover: with 9 crews in groups of 4 and mode "b",
        // the eighth crew brings n to 4 and back to 3, and the ninth closes a group of 5.
        if ((mode == QLatin1String("b") || mode == QLatin1String("c")) && k == count - 1)
            --n;
        // Spreads two leftovers over the last two groups: with 10 crews in groups of 4, k = 4
        // delays one separator to crew 5 and k = 9 the other to crew 10, giving 5 and 5.
        if (mode == QLatin1String("c") && k == count - g - 2)
            --n;
        if (n == g) {
            lines.push_back({true, {}});
            n = 0;
        }
    }
    return lines;
}

void applyLandingProtocolLayout(Report& rpt)
{
    rpt.orientation = QPageLayout::Landscape;
    rpt.previewWidth = 17900;
    rpt.leftMargin = 400;
    rpt.rightMargin = 400;
    rpt.topMargin = 1000;
    rpt.bottomMargin = 500;
    rpt.reportWidth = 15638;
}

Report rptJudgingLanding(const std::vector<LandingLine>& lines)
{
    MemRecordset table;
    table.AppendField(QStringLiteral("StartNr"), MemRecordset::FieldType::Integer);
    const std::pair<const char*, int> texts[] = {{"Competitor", kNameSize}, {"Country", 8}, {"AircraftReg", 12}, {"Box", 2}, {"Other", 2}};
    for (const auto& [name, size] : texts)
        table.AppendField(QLatin1String(name), MemRecordset::FieldType::Text, size);
    for (const LandingLine& l : lines) {
        // Six Nulls, one per column, make a separator an empty line; a crew's row carries dots in
        // Box and Other.
        if (l.separator)
            table.AddRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        else
            table.AddRow({l.row.startNr, trimmedName(l.row), l.row.country.left(8), l.row.aircraftReg.left(12),
                          QStringLiteral("."), QStringLiteral(".")});
    }
    Report rpt = printListReport(QStringLiteral("rptJudgingLanding"), QStringLiteral("Landing protocol"),
                                 QStringLiteral("lblCompetitors"), QStringLiteral("Landing protocol"), 2310, 2268);
    applyLandingProtocolLayout(rpt);
    // The landscape page: the header across 14 173 twips, the page line at the right.
    const QString head = QStringLiteral("Section2");
    rpt.control(head, QStringLiteral("lblCompetition")).width = 14173;
    rpt.control(head, QStringLiteral("lblCompetitors")).width = 14173;
    // The four labels move right by the same 5589 twips, such as 8550 to 14139, which keeps their
    // spacing.
    const std::pair<const char*, int> pageLine[] = {{"lblPage", 14139}, {"lblPAgeNum", 14589}, {"lblOf", 14939}, {"lblPageNumTot", 15227}};
    for (const auto& [name, left] : pageLine)
        rpt.control(head, QLatin1String(name)).left = left;
    rpt.control(head, QStringLiteral("Line3")).width = 15590;
    const QFont font = rpt.columnHeadingFont;
    ReportSection& h = rpt.pageHeader();
    h.addLabel(QStringLiteral("Label1"), 0, 1701, 495, 510, QStringLiteral("Start Nr"), font).wordWrap = true;
    h.addLabel(QStringLiteral("lblHeading1"), 650, 1950, 750, 250, QStringLiteral("Name"), font);
    h.addLabel(QStringLiteral("lblHeading2"), 2850, 1701, 795, 510, QStringLiteral("Country/Club"), font).wordWrap = true;
    h.addLabel(QStringLiteral("lblHeading3"), 4150, 1701, 750, 510, QStringLiteral("Aircraft     Reg.    "), font).wordWrap = true;
    const char* types[] = {"Normal landing", "Forced landing", "Forced landing no flaps", "Obstacle landing"};
    // The blocks start at 5770, 8260, 10750 and 13240, and the last ends at 15530, within the rule
    // of 15590. The detail fields below repeat the step of 2490, so both loops have to change
    // together.
    for (int i = 0; i < 4; ++i) {
        const int left = 5770 + i * 2490;
        h.addLabel(QStringLiteral("Label%1").arg(2 + 4 * i), left, 1700, 2290, 240, QLatin1String(types[i]), font);
        h.addLabel(QStringLiteral("Label%1").arg(3 + 4 * i), left, 1940, 850, 240, QStringLiteral("Box/m"), font);
        h.addLabel(QStringLiteral("Label%1").arg(5 + 4 * i), left + 850, 1940, 1420, 240, QStringLiteral("Abnor./Other"), font);
    }
    ReportSection& d = rpt.detail();
    d.height = 315;
    d.addField(QStringLiteral("Text1"), 0, 0, 390, 240, QStringLiteral("StartNr"), QString(), rpt.columnFont).alignment = Qt::AlignRight;
    // The whole name on two lines; the registration of 12 characters in the
    // size of the other columns, a blank's room and more before the boxes.
    wrapName(d.addField(QStringLiteral("Text2"), 650, 0, 2150, 240, QStringLiteral("Competitor"), QString(), rpt.columnFont), rpt);
    d.addField(QStringLiteral("Text3"), 2850, 0, 1250, 240, QStringLiteral("Country"), QString(), rpt.columnFont);
    d.addField(QStringLiteral("Text4"), 4150, 0, 1470, 240, QStringLiteral("AircraftReg"), QString(), rpt.columnFont);
    for (int i = 0; i < 4; ++i) {
        d.addField(QStringLiteral("Text%1").arg(5 + i), 5770 + i * 2490, 0, 840, 285, QStringLiteral("Box"), QString(), rpt.columnFont);
        d.addField(QStringLiteral("Text%1").arg(9 + i), 6610 + i * 2490, 0, 1420, 285, QStringLiteral("Other"), QString(), rpt.columnFont);
    }
    // The footer across the landscape page.
    const QString foot = QStringLiteral("Section3");
    rpt.control(foot, QStringLiteral("lblApplication")).left = 567;
    rpt.control(foot, QStringLiteral("lblApplication")).width = 7935;
    for (const char* name : {"lblDate", "lblAt", "lblTime"})
        rpt.control(foot, QLatin1String(name)).left += 15590 - 10005;
    rpt.control(foot, QStringLiteral("Line1")).width = 15590;
    rpt.bind(table);
    return rpt;
}

// The whole field lands once before the next round begins: with 10 crews the third gets 3, 13, 23
// and 33.
std::vector<VideoLine> videoOneByOne(const std::vector<LandingListRow>& rows)
{
    const int n = int(rows.size());
    std::vector<VideoLine> lines;
    for (int k = 1; k <= n; ++k)
        lines.push_back({rows[std::size_t(k - 1)], {k, n + k, 2 * n + k, 3 * n + k}});
    return lines;
}

// A group makes the landings of a sequence before the next group starts. o is the size of the
// current group and s the count of landings given out before it. With groups of 4 and 3 landings
// the first crew gets 1, 5 and 9, and the next group starts at 13.
std::vector<VideoLine> videoTouchAndGo(const std::vector<LandingListRow>& rows, int groupSize, int rest,
                                       const QString& mode, const QString& landings)
{
    const int n = int(rows.size());
    if (const QString refusal = landingsInSequenceRefusal(landings); !refusal.isEmpty())
        throw Error(err::InvalidProcedureCall, refusal);
    const bool twoPlusTwo = landings == QLatin1String("2+2");
    const int perGroup = twoPlusTwo ? 2 : landings.toInt(); // landings of a group in one sequence
    // With a size of 0 the inner loop would take no crew and the outer loop would not end.
    if (groupSize <= 0)
        throw Error(err::DivisionByZero);
    // The second pair of 2+2 begins after the whole field has made its first: with 10 crews in
    // groups of 4 the first crew gets 1, 5, 21 and 25.
    const int offset = 2 * n;
    std::vector<VideoLine> lines;
    int s = 0, o = groupSize;
    std::size_t next = 0;
    while (next < rows.size()) {
        const int left = n - int(next);
        // Mode "a" gives the leftovers a group of their own, "b" adds a single one to the last
        // full group, and "c" enlarges the last two groups by one. With 10 crews, groups of 4,
        // rest 2 and mode "c", 10 == 2 * 4 + 2 raises o to 5, and it stays 5 for the second group.
        if (rest == 1) {
            if (mode == QLatin1String("a") && left == 1)
                o = 1;
            else if (mode == QLatin1String("b") && left == o + 1)
                o = o + 1;
        } else if (rest == 2) {
            if (mode == QLatin1String("a") && left == 2)
                o = 2;
            else if (mode == QLatin1String("c") && left == 2 * o + 2)
                o = o + 1;
        } else if (rest > 2) {
            if (mode == QLatin1String("a") && left == rest)
                o = rest;
        }
        if (left < o)
            o = left; // a short last group is numbered as a group of its size
        const int s0 = s;
        for (int j = 1; j <= o && next < rows.size(); ++j, ++next) {
            const int c = s0 + j;
            VideoLine line{rows[next], {c, c + o, QVariant(), QVariant()}};
            if (twoPlusTwo) {
                line.landing[2] = c + offset;
                line.landing[3] = c + o + offset;
            } else if (perGroup >= 3) {
                line.landing[2] = c + 2 * o;
                if (perGroup == 4)
                    line.landing[3] = c + 3 * o;
            }
            lines.push_back(line);
        }
        // For 2+2 perGroup is 2, so the next group follows directly on the first pair; offset has
        // already set the second pair apart.
        s = s0 + perGroup * o;
    }
    return lines;
}

Report rptJudgingVideo(const std::vector<VideoLine>& lines, bool touchAndGo)
{
    MemRecordset table;
    const std::pair<const char*, int> texts[] = {{"StartNr", 3}, {"Competitor", kNameSize}, {"Country", 8}, {"AircraftReg", 12}};
    for (const auto& [name, size] : texts)
        table.AppendField(QLatin1String(name), MemRecordset::FieldType::Text, size);
    for (int i = 1; i <= 4; ++i)
        table.AppendField(QStringLiteral("Landing%1").arg(i),
                          touchAndGo ? MemRecordset::FieldType::Text : MemRecordset::FieldType::Integer, touchAndGo ? 3 : 0);
    for (const VideoLine& l : lines) {
        QVariantList values{l.row.startNr.toString(), trimmedName(l.row), l.row.country.left(8), l.row.aircraftReg.left(12)};
        // A Null landing stays Null, so a sequence of two or three landings leaves the remaining
        // columns without a number.
        for (const QVariant& v : l.landing)
            values << (touchAndGo && !v.isNull() ? QVariant(v.toString()) : v);
        table.AddRow(values);
    }
    Report rpt = printListReport(QStringLiteral("rptJudgingVideo"), QStringLiteral("Video recording order"),
                                 QStringLiteral("lblJudgingForm"), QStringLiteral("Video recording order"), 2340, 2300);
    rpt.control(QStringLiteral("Section2"), QStringLiteral("Line3")).visible = false;
    rpt.control(QStringLiteral("Section3"), QStringLiteral("Line1")).visible = false;
    ReportSection& h = rpt.pageHeader();
    const QFont font = rpt.columnHeadingFont;
    h.addLabel(QStringLiteral("Label1"), 0, 1701, 495, 510, QStringLiteral("Start Nr"), font).wordWrap = true;
    h.addLabel(QStringLiteral("Label2"), 567, 1970, 750, 240, QStringLiteral("Name"), font);
    h.addLabel(QStringLiteral("Label3"), 2750, 1701, 795, 510, QStringLiteral("Country/Club"), font).wordWrap = true;
    // Each heading stands over its values as they stand: the registration's
    // from where it starts, the landings' centred over theirs.
    h.addLabel(QStringLiteral("Label4"), 3969, 1701, 810, 510, QStringLiteral("Aircraft     Reg.    "), font).wordWrap = true;
    // Used by the headings and again by the fields, both 1005 wide, so the centred captions stay
    // over the centred numbers.
    const int lefts[] = {5102, 6167, 7232, 8282};
    for (int i = 0; i < 4; ++i)
        h.addLabel(QStringLiteral("lblHeading%1").arg(4 + i), lefts[i], 1970, 1005, 270,
                   QStringLiteral("Landing %1").arg(i + 1), font)
            .alignment = Qt::AlignHCenter;
    ReportSection& d = rpt.detail();
    d.height = 300;
    d.addField(QStringLiteral("Text1"), 0, 0, 390, 240, QStringLiteral("StartNr"), QStringLiteral("0"), rpt.columnFont).alignment =
        Qt::AlignRight;
    // The name ends a little before the club begins.
    wrapName(d.addField(QStringLiteral("Text2"), 567, 0, 2133, 240, QStringLiteral("Competitor"), QString(), rpt.columnFont), rpt);
    d.addField(QStringLiteral("Text3"), 2750, 0, 795, 240, QStringLiteral("Country"), QString(), rpt.columnFont);
    d.addField(QStringLiteral("Text4"), 3969, 0, 1100, 240, QStringLiteral("AircraftReg"), QString(), rpt.columnFont)
        .minPointSize = 7;
    for (int i = 0; i < 4; ++i)
        d.addField(QStringLiteral("Text%1").arg(5 + i), lefts[i], 0, 1005, 240, QStringLiteral("Landing%1").arg(i + 1), QString(),
                   rpt.columnFont)
            .alignment = Qt::AlignHCenter;
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
