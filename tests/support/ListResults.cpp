/*
 * Flattens the result lists of a test into one string per crew, so that two states of the database
 * can be compared as plain text. A caller takes `listResults` before and after a change, passes
 * both maps to `changedCrews`, and can word the resulting set with `namedCrews`. The database is
 * the global gcnnDatabase, so both snapshots must be taken while it is open on the data to
 * compare.
 */
#include "support/ListResults.h"

#include "database/Database.h"
#include "database/Globals.h"
#include "results/NavigationPenalties.h"
#include "results/NavigationResults.h"
#include "results/PlanningResults.h"
#include "results/ReportEvents.h"

#include <QStringList>

namespace orvane::testsupport {

std::map<int, QString> listResults(int navTestNr)
{
    std::map<int, QString> out;
    std::map<QString, int> byName;
    Statement st(gcnnDatabase, "SELECT CompNr, Surname || ' ' || FirstName FROM Competitor");
    // The planning rows are looked up by name further down, so the key must be spelled as in their
    // Competitor field: surname, space, first name.
    while (st.step())
        byName[st.value(1).toString()] = st.value(0).toInt();
    for (const float width : {0.5f, 1.0f}) {
        NavigationRequest req;
        req.tests = {{int16_t(navTestNr), QString()}};
        req.gateHalfWidth = width;
        req.includeTargets = true;
        EngineTiming timing;
        Diagnostics boxes;
        NavigationRun run;
        // An exception leaves `run` as it was before the call; the check below then notes the stop
        // under 0, and the loop goes on to the next width.
        try {
            run = buildNavigationResults(req, timing, collectBoxes(boxes));
        } catch (const ListStopped&) {
        } catch (const Error&) {
        }
        if (!run.completed || !run.rows) {
            out[0] += "navigation list stops;";
            continue;
        }
        MemRecordset& rows = *run.rows;
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            QStringList r;
            // Starts at 1, so a difference in field 0 alone does not count as a change.
            for (int i = 1; i < rows.fieldCount(); ++i)
                r << rows.value(i).toString();
            // Both widths and the planning list append to the same string, so a difference in one
            // of them is enough to mark the crew.
            out[rows.value("CompNr").toInt()] += r.join('|') + ';';
        }
    }
    Diagnostics boxes;
    try {
        const std::optional<PlanningList> list = buildPlanningList(gcnnDatabase, navTestNr, ClassChoice{}, &boxes);
        if (!list) {
            out[0] += "planning list stops;";
            return out;
        }
        MemRecordset& rows = const_cast<MemRecordset&>(list->rows);
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            QStringList r;
            for (int i = 1; i < rows.fieldCount(); ++i)
                r << rows.value(i).toString();
            out[byName[rows.value("Competitor").toString()]] += r.join('|') + ';';
        }
    } catch (const Error&) {
        // Rows appended before the error stay in the result beside this note.
        out[0] += "planning list stops;";
    }
    return out;
}

// Needs two passes, as a crew may be missing on either side. Before {1: a, 2: b} and after {2: c,
// 3: d} give 2 and 3 from the first pass and 1 from the second.
std::set<int> changedCrews(const std::map<int, QString>& before, const std::map<int, QString>& after)
{
    std::set<int> out;
    for (const auto& [crew, text] : after)
        if (!before.count(crew) || before.at(crew) != text)
            out.insert(crew);
    for (const auto& [crew, text] : before)
        if (!after.count(crew))
            out.insert(crew);
    return out;
}

QString namedCrews(int navTestNr, const std::set<int>& crews)
{
    Statement st(gcnnDatabase, "SELECT \"Order\".CompNr, \"Order\".StartNr, Competitor.FirstName, Competitor.Surname "
                               "FROM \"Order\" INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                               "WHERE \"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr, \"Order\".CompNr");
    st.bind({navTestNr});
    QStringList names;
    while (st.step())
        if (crews.count(st.value(0).toInt()))
            names << QString("%1 %2 %3").arg(st.value(1).toInt()).arg(st.value(2).toString(), st.value(3).toString());
    // The count comes from the set, the names from the start list. With 12 crews all on that list,
    // the text is "12 crews (", ten names, " and 2 more" and the closing bracket.
    QString text = QString("%1 %2 (").arg(crews.size()).arg(crews.size() == 1 ? "crew" : "crews");
    text += names.mid(0, 10).join(", ");
    if (names.size() > 10)
        text += QString(" and %1 more").arg(names.size() - 10);
    return text + ")";
}

} // namespace orvane::testsupport
