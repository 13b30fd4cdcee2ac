/*
 * Ranks the rows of a result list held in memory, marks the crews who did not fly a test and
 * decides which competitors are listed. markNotFlown writes the count that RankByPenalty can group
 * by, so it has to run before a ranking with that group field. The functions that take a
 * MemRecordset move its one current row, so a caller cannot rely on its position across a call.
 * The label functions work as a pair by name: addResultLabels creates both hidden and
 * showResultLabels switches them.
 */
#include "results/ResultRows.h"
#include "common/VbNumber.h"
#include "database/Handicap.h"
#include "platform/Report.h"

namespace orvane {

double columnTotal(const QStringList& texts)
{
    double sum = 0;
    for (const QString& t : texts)
        sum += plainValue(t);
    return sum;
}

void RankByPenalty(MemRecordset& rows, const QString& keyField, bool descending, const QString& groupField)
{
    if (rows.RecordCount() == 0)
        return;
    const bool grouped = !groupField.isEmpty();
    if (grouped)
        // A row without a total comes after every ranked row, in any group.
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext())
            if (IsNull(rows.value(keyField))) {
                // The group value itself is overwritten, because it is the leading sort key: only
                // a Null there takes the row past the last group.
                rows.setValue(groupField, QVariant());
                rows.Update();
            }
    // DESC applies to the key field alone. With both options the order reads "NotFlown, PenTot
    // DESC, Competitor", so fewer tests not flown still comes first.
    rows.SortNullsLast((grouped ? groupField + QStringLiteral(", ") : QString()) + keyField
                       + (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", Competitor"));
    int position = 0;
    int place = 0;
    QVariant previous, previousGroup;
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
        ++position;
        const QVariant key = rows.value(keyField);
        const QVariant group = grouped ? rows.value(groupField) : QVariant();
        if (IsNull(key)) {
            rows.setValue(QStringLiteral("Pos"), QVariant());
        } else {
            // A new place starts when the key or the group changes, and it takes the running
            // position. Totals 10, 10, 20 in group 0 followed by 10 in group 1 give 1, 1, 3, 4.
            // The first row is tested by position because there is no previous key yet.
            if (position == 1 || compareValues(key, previous) != 0 || compareValues(group, previousGroup) != 0) {
                place = position;
                previous = key;
                previousGroup = group;
            }
            rows.setValue(QStringLiteral("Pos"), place);
        }
        rows.Update();
    }
    rows.MoveFirst();
}

// Needs at least one number, since takeLast must find an entry; notFlownMark returns before the
// call when its list is empty.
QString testsText(const std::vector<int>& navTestNrs)
{
    QStringList words;
    for (int nr : navTestNrs)
        words << QString::number(nr);
    if (words.size() == 1)
        return QStringLiteral("test ") + words.front();
    const QString last = words.takeLast();
    return QStringLiteral("tests ") + words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString notFlownMark(const std::vector<int>& notFlownTests, bool oneTestList)
{
    if (notFlownTests.empty())
        return QString();
    if (oneTestList)
        return QStringLiteral(" (not flown)");
    return QStringLiteral(" (") + testsText(notFlownTests) + QStringLiteral(" not flown)");
}

// The mark is appended to the text already in Competitor, so a second call on the same rows would
// add it twice.
void markNotFlown(MemRecordset& rows, const std::map<int, std::vector<int>>& notFlown, bool oneTestList)
{
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
        const auto it = notFlown.find(rows.value(QStringLiteral("CompNr")).toInt());
        const int count = it == notFlown.end() ? 0 : int(it->second.size());
        // The 0 is written too. A row left Null would sort behind the crews with a count when the
        // ranking groups by this field.
        rows.setValue(kNotFlownField, count);
        if (count > 0)
            rows.setValue(QStringLiteral("Competitor"),
                          rows.text(QStringLiteral("Competitor")) + notFlownMark(it->second, oneTestList));
        rows.Update();
    }
}

bool holdsNotFlownMark(MemRecordset& rows)
{
    bool marked = false;
    if (rows.fieldIndex(kNotFlownField) < 0)
        return false;
    for (rows.MoveFirst(); !rows.isEOF() && !marked; rows.MoveNext())
        marked = rows.value(kNotFlownField).toInt() > 0;
    // The search stops one row past the first marked one, or at the end, so the set is put back on
    // its first row here.
    if (rows.RecordCount() > 0)
        rows.MoveFirst();
    return marked;
}


bool inCompetition(const QVariant& inComp) { return isTrue(inComp); }

bool isListed(const QVariant& inComp, int compNr, const ClassChoice& choice)
{
    // The fourth argument selects the template in the header, so this overload does not call
    // itself.
    return isListed(inComp, compNr, choice, [](int nr) { return int(HandicapClassOf(nr)); });
}

QString handicapMark(bool handicap, bool condition, const PenaltyTable& table, int handiClass,
                     std::initializer_list<int> indexes)
{
    // Class 0 is the column the others are compared with, so it can never differ from itself and
    // gets no mark.
    if (!handicap || !condition || handiClass == 0)
        return QString();
    for (int index : indexes)
        if (table(index, handiClass) != table(index, 0))
            return QStringLiteral("*");
    return QString();
}

void appendStartListFields(MemRecordset& rs, MemRecordset::FieldType wholeNumbers)
{
    using T = MemRecordset::FieldType;
    rs.AppendField(QStringLiteral("Pos"), wholeNumbers);
    rs.AppendField(QStringLiteral("CompNr"), wholeNumbers);
    rs.AppendField(QStringLiteral("Competitor"), T::Text, 60);
    rs.AppendField(QStringLiteral("Country"), T::Text, 8);
    for (const char* name : {"WindDir", "WindSpeed", "TAS"})
        rs.AppendField(QString::fromLatin1(name), wholeNumbers);
    rs.AppendField(QStringLiteral("ToTime"), T::Double);
}

void addResultLabels(ReportSection& pageHeader, const QRect& handicap, const QRect& preliminary, const QFont& font)
{
    pageHeader.addLabel(QStringLiteral("lblHandicap"), handicap.x(), handicap.y(), handicap.width(), handicap.height(),
                        kHandicapLabel, font)
        .visible = false;
    pageHeader.addLabel(QStringLiteral("lblPreliminary"), preliminary.x(), preliminary.y(), preliminary.width(),
                        preliminary.height(), kPreliminaryLabel, font)
        .visible = false;
}

// Both labels are looked up by name, so addResultLabels must have been called on this report's
// page header before.
void showResultLabels(Report& rpt, bool preliminary, bool handicapNote)
{
    ReportSection& head = rpt.pageHeader();
    head.control(QStringLiteral("lblPreliminary")).visible = preliminary;
    head.control(QStringLiteral("lblHandicap")).visible = handicapNote;
}

} // namespace orvane
