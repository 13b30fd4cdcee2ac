#include "shell/SharedResults.h"

#include "competitors/CompetitorImport.h"
#include "database/RowCopy.h"
#include "exchange/CopiedRowRules.h"
#include "judging/GroundRes.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "judging/RouteMatch.h"

#include <QSet>
#include <QStringList>

#include <cstring>
#include <functional>
#include <map>

#include <sqlite3.h>

namespace orvane {

namespace {

QString quoted(const char* table) { return QLatin1Char('"') + QLatin1String(table) + QLatin1Char('"'); }

QString rowsOf(const ResultKind& k)
{
    return k.perTest ? QStringLiteral("NavTestNr = ? AND CompNr = ?") : QStringLiteral("CompNr = ?");
}

QVariantList keysOf(const ResultKind& k, int test, int comp)
{
    return k.perTest ? QVariantList{test, comp} : QVariantList{comp};
}

// Whether a competitor's rows of a kind are the same in both files: the
// same rows, value for value as stored (the column order of each file free).
bool sameRows(Database& a, Database& b, const ResultKind& k, const QStringList& columns, int test, int comp)
{
    QStringList names, order;
    for (int i = 0; i < columns.size(); ++i) {
        names << QLatin1Char('"') + columns.at(i) + QLatin1Char('"');
        order << QString::number(i + 1);
    }
    const QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                        + quoted(k.table) + QStringLiteral(" WHERE ") + rowsOf(k) + QStringLiteral(" ORDER BY ")
                        + order.join(QStringLiteral(", "));
    Statement x(a, sql), y(b, sql);
    x.bind(keysOf(k, test, comp));
    y.bind(keysOf(k, test, comp));
    for (;;) {
        const bool more = x.step();
        if (more != y.step())
            return false;
        if (!more)
            return true;
        for (int i = 0; i < int(columns.size()); ++i) {
            sqlite3_value* u = sqlite3_column_value(x.handle(), i);
            sqlite3_value* v = sqlite3_column_value(y.handle(), i);
            const int type = sqlite3_value_type(u);
            if (type != sqlite3_value_type(v))
                return false;
            switch (type) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                if (sqlite3_value_int64(u) != sqlite3_value_int64(v))
                    return false;
                break;
            case SQLITE_FLOAT:
                if (sqlite3_value_double(u) != sqlite3_value_double(v))
                    return false;
                break;
            default: {
                const int n = sqlite3_value_bytes(u);
                if (n != sqlite3_value_bytes(v)
                    || (n > 0 && std::memcmp(sqlite3_value_blob(u), sqlite3_value_blob(v), std::size_t(n)) != 0))
                    return false;
            }
            }
        }
    }
}

// The competitors of `to` that are the crews of `from` (the same person
// under the number: otherPersons).
std::vector<int> sameCrews(Database& from, Database& to)
{
    QSet<int> others;
    for (const NumberConflict& n : otherPersons(to, from))
        others.insert(n.compNr);
    std::vector<int> out;
    Statement st(to, QStringLiteral("SELECT CompNr FROM Competitor ORDER BY CompNr"));
    while (st.step())
        if (const int nr = int(st.columnInt64(0)); !others.contains(nr))
            out.push_back(nr);
    return out;
}

// ---- Answers copied by the route's points, not by their numbers

// What of a crew's rows of one kind goes into the file written where the
// routes of the test differ: the rows kept (a condition added to the
// crew's), their numbers in the file written, and the answers left out,
// named as the user knows them.
struct RouteBoundCopy {
    QString where;
    QVariantList params;
    RowRenumber renumber;
    QStringList leftOut;
    bool differs = false; // the rows cannot be copied as they stand
    // The crew's rows of the file written that stay: answers to its legs or
    // points the giving route does not have (a condition added to theirs).
    QString keep;
    QVariantList keepParams;
};

QString numberList(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Keeps the written file's rows whose `column` is one of `numbers` (and,
// where given, whose Target is `target`).
void keepRows(RouteBoundCopy& out, const QString& column, const std::vector<int>& numbers,
              const QString& target = QString())
{
    if (numbers.empty())
        return;
    out.differs = true;
    out.keep = QStringLiteral(" AND NOT (%1%2 IN (%3))")
                   .arg(target.isEmpty() ? QString() : QStringLiteral("Target = ? AND "), column,
                        numberList(int(numbers.size())));
    if (!target.isEmpty())
        out.keepParams << target;
    for (int n : numbers)
        out.keepParams << n;
}

// A renumbering by a table of numbers (source -> file written), for the
// rows `applies` holds; the others keep theirs.
RowRenumber renumberBy(const QString& column, std::map<int, int> numbers,
                       std::function<bool(const CopiedRow&)> applies = {})
{
    return {column, [column, numbers = std::move(numbers), applies](const CopiedRow& row) -> QVariant {
                if (applies && !applies(row))
                    return QVariant();
                const auto it = numbers.find(row.value(column).toInt());
                return it == numbers.end() ? QVariant() : QVariant(it->second);
            }};
}

// Planning answers: each on the leg with the same two ends. An answer to a
// leg of the giving route that the receiving route lacks stays out, named;
// a row for a leg the giving route does not have keeps its number (the
// copy's leg rule refuses it where the receiving route lacks that leg too).
RouteBoundCopy planningByLegs(Database& from, const RouteMatch& m, int navTestNr, int compNr)
{
    RouteBoundCopy out;
    std::map<int, int> numbers;
    QVariantList lacking;
    Statement legs(from, QStringLiteral("SELECT LegNr FROM GroundRes WHERE NavTestNr = ? AND CompNr = ? ORDER BY LegNr"));
    legs.bind({navTestNr, compNr});
    while (legs.step()) {
        const int leg = int(legs.columnInt64(0));
        if (leg < 1 || leg > m.legsFrom())
            continue;
        if (const std::optional<int> there = m.legOf(leg)) {
            numbers[leg] = *there;
            out.differs = out.differs || *there != leg;
        } else {
            lacking << leg;
            out.leftOut << m.legName(leg);
        }
    }
    if (!lacking.isEmpty()) {
        out.differs = true;
        out.where = QStringLiteral(" AND LegNr NOT IN (%1)").arg(numberList(int(lacking.size())));
        out.params = lacking;
    }
    out.renumber = renumberBy(QStringLiteral("LegNr"), std::move(numbers));
    keepRows(out, QStringLiteral("LegNr"), m.legsOnlyInTo());
    return out;
}

bool isPointAnswer(const CopiedRow& row)
{
    return row.value(QStringLiteral("Target")).toString().compare(QLatin1String("w"), Qt::CaseInsensitive) == 0;
}

// Turning-point answers (target "w", numbered by the point's place in the
// route): each on the same point. The rows of a point the receiving route
// lacks stay out, those answered named; so does an answer to a point whose
// field the receiving route does not show.
RouteBoundCopy pointAnswersByPoints(Database& from, const RouteMatch& m, const ObservationTargets& here,
                                    const ObservationTargets& there, int navTestNr, int compNr)
{
    RouteBoundCopy out;
    std::map<int, int> numbers;
    QVariantList lacking;
    for (const TargetObservation& r : readTargetObservations(from, navTestNr, compNr)) {
        if (r.target.compare(QLatin1String("w"), Qt::CaseInsensitive) != 0)
            continue;
        const int point = r.targetNr;
        if (point < 1 || point > m.pointsFrom())
            continue;
        const std::optional<int> mapped = m.pointOf(point);
        TargetObservation moved = r;
        if (mapped)
            moved.targetNr = int16_t(*mapped);
        const bool answered = !answersWithoutField(ObservationTargets{}, {r}).isEmpty();
        const bool noField = mapped && answered && !answersWithoutField(there, {moved}).isEmpty()
            && answersWithoutField(here, {r}).isEmpty();
        if (!mapped || noField) {
            lacking << point;
            if (answered)
                out.leftOut << m.pointName(point);
            continue;
        }
        numbers[point] = *mapped;
        out.differs = out.differs || *mapped != point;
    }
    if (!lacking.isEmpty()) {
        out.differs = true;
        out.where = QStringLiteral(" AND NOT (Target = ? AND TargetNr IN (%1))").arg(numberList(int(lacking.size())));
        out.params = QVariantList{QStringLiteral("w")} + lacking;
    }
    out.renumber = renumberBy(QStringLiteral("TargetNr"), std::move(numbers), isPointAnswer);
    keepRows(out, QStringLiteral("TargetNr"), m.pointsOnlyInTo(), QStringLiteral("w"));
    return out;
}

bool onStartList(Database& db, int navTestNr, int compNr)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"Order\" WHERE NavTestNr = ? AND CompNr = ?)"),
                     {navTestNr, compNr})
        .toBool();
}

// The rows a copy refused, all in one error naming the file they came from
// (one row: "A row of the file F cannot be stored: its Landing row of ...").
void throwRefusedRows(const QStringList& refused, const QString& sourcePath)
{
    if (refused.isEmpty())
        return;
    if (refused.size() == 1)
        throw sourceRowError(Error(err::DatabaseError, refused.first(), ErrorKind::OtherConstraint), sourcePath);
    QStringList lines;
    for (const QString& r : refused)
        lines << (r.startsWith(QLatin1String("its ")) ? r.mid(4) : r);
    throw Error(err::DatabaseError,
                QStringLiteral("%1 rows of the file %2 cannot be stored:\n%3")
                    .arg(QString::number(refused.size()), sourcePath, lines.join(QLatin1Char('\n'))),
                ErrorKind::OtherConstraint);
}

} // namespace

const std::array<ResultKind, 5>& resultKinds()
{
    static const std::array<ResultKind, 5> kinds = {{
        {"GroundRes", "Planning", "Planning", true},
        {"Track", "Flight (timeing)", "Flight timeing", true},
        {"Observations", "Targedt Obs.", "Targedt Obs.", true},
        {"NavTestOther", "Other Obs.", "Other Obs.", true},
        {"Landing", "Landing", "Landing", false},
    }};
    return kinds;
}

std::array<KindAvailability, 5> resultAvailability(Database& from, Database& to, int navTestNr)
{
    const std::vector<int> competitors = sameCrews(from, to);
    std::array<KindAvailability, 5> out{};
    for (std::size_t k = 0; k < 5; ++k) {
        const ResultKind& kind = resultKinds()[k];
        Statement exists(from, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + quoted(kind.table)
                                   + QStringLiteral(" WHERE ") + rowsOf(kind) + QLatin1Char(')'));
        std::vector<int> holding;  // the crews with rows of the kind in `from`
        for (int comp : competitors) {
            exists.reset();
            exists.bind(keysOf(kind, navTestNr, comp));
            if (exists.step() && exists.columnInt64(0) != 0)
                holding.push_back(comp);
        }
        out[k].enabled = !holding.empty();
        if (!out[k].enabled)
            continue;
        // Marked when a crew's rows in `from` differ from his in `to`: what
        // the other file changed or added since the last copy.
        const QStringList columns = tableColumns(to, QLatin1String(kind.table));
        for (int comp : holding) {
            bool same = false;
            try {
                same = sameRows(from, to, kind, columns, navTestNr, comp);
            } catch (const Error&) {
                // Other columns in the other file: the copy names them.
            }
            if (!same) {
                out[k].ticked = true;
                break;
            }
        }
    }
    return out;
}

qint64 copyResults(Database& from, Database& to, const QString& otherPath, const ResultCopyRequest& request,
                   const ResultCopyProgress& progress, std::vector<LeftOutAnswers>* leftOut)
{
    if (leftOut)
        leftOut->clear();
    std::vector<LeftOutAnswers> lacking;
    // The targets the routes of the test list in both files, for the answers copied.
    const ObservationTargets here =
        request.kinds[2] ? readTargetsOfTest(from, request.navTestNr, false) : ObservationTargets{};
    const ObservationTargets there =
        request.kinds[2] ? readTargetsOfTest(to, request.navTestNr, false) : ObservationTargets{};
    // The points of the test's route in both files: the planning and the
    // turning-point answers are copied by them.
    const RouteMatch route = request.kinds[0] || request.kinds[2] ? matchRoutes(from, to, request.navTestNr) : RouteMatch{};
    RowCopier copy(from, to, otherPath, copiedRowChecks(to));
    // Every refused row is named at once: the copy goes on past one and is
    // rolled back at its end.
    copy.setCollecting(true);
    for (std::size_t k = 0; k < 5; ++k)
        if (request.kinds[k])
            copy.checkColumns(QLatin1String(resultKinds()[k].table));
    qint64 kindTotal = 0, kindStart = 0;
    if (progress.rows)
        copy.setProgress([&](qint64 rows) { progress.rows(rows - kindStart, kindTotal); });
    // A kind copied, rows left out or not: its bar at its end. A kind
    // without rows leaves the bar as the last one left it.
    const auto kindDone = [&] {
        if (progress.rows && kindTotal > 0)
            progress.rows(kindTotal, kindTotal);
    };
    to.transaction([&] {
        int done = 0;
        const int total = int(request.competitors.size());
        // Another person under the number in `to` takes nothing of this one.
        QSet<int> others;
        for (const NumberConflict& n : otherPersons(to, from))
            others.insert(n.compNr);
        for (int comp : request.competitors) {
            if (others.contains(comp)) {
                if (progress.competitors)
                    progress.competitors(++done, total);
                continue;
            }
            LeftOutAnswers out{comp, QString(), {}, {}};
            // A crew the file written does not fly in the test takes none of
            // its results there (named where he has some); the other crews
            // are copied.
            const bool flies = onStartList(to, request.navTestNr, comp);
            for (std::size_t k = 0; k < 5; ++k) {
                if (!request.kinds[k])
                    continue;
                const ResultKind& kind = resultKinds()[k];
                const QVariantList keys = keysOf(kind, request.navTestNr, comp);
                if (kind.perTest && !flies) {
                    out.noStartListRow = out.noStartListRow
                                         || from.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + quoted(kind.table)
                                                            + QStringLiteral(" WHERE ") + rowsOf(kind) + QLatin1Char(')'),
                                                        keys)
                                                .toBool();
                    continue;
                }
                if (progress.rows) {
                    kindTotal = from.scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(kind.table)
                                                + QStringLiteral(" WHERE ") + rowsOf(kind),
                                            keys)
                                    .toLongLong();
                    kindStart = copy.rowsWritten();
                }
                QString where = rowsOf(kind);
                QVariantList params = keys;
                bool leftOutHere = false;
                RowRenumber renumber;
                QString kept;
                QVariantList keptParams = keys;
                const auto byRoute = [&](RouteBoundCopy bound, QStringList& named) {
                    named << bound.leftOut;
                    where += bound.where;
                    params << bound.params;
                    renumber = std::move(bound.renumber);
                    kept = bound.keep;
                    keptParams << bound.keepParams;
                    leftOutHere = leftOutHere || bound.differs;
                };
                if (k == 0)
                    byRoute(planningByLegs(from, route, request.navTestNr, comp), out.legs);
                if (k == 2)
                    byRoute(pointAnswersByPoints(from, route, here, there, request.navTestNr, comp), out.targets);
                if (k == 2) {
                    // Answers to targets the route in `to` lacks, where the
                    // route in `from` has them, stay out.
                    for (const TargetObservation& r : readTargetObservations(from, request.navTestNr, comp)) {
                        if (r.target.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0)
                            continue; // by their points, above
                        const QStringList names = answersWithoutField(there, {r});
                        if (names.isEmpty() || !answersWithoutField(here, {r}).isEmpty())
                            continue;
                        out.targets << names;
                        leftOutHere = true;
                        where += QStringLiteral(" AND NOT (Target = ? AND TargetNr = ?)");
                        params << r.target << int(r.targetNr);
                    }
                }
                if (leftOutHere) {
                    // The crew's answers in `to` go, but those to its legs and
                    // points `from` lacks; those its route has are written.
                    writeSourceRow(QString(), to.path(), [&] {
                        to.execute(QStringLiteral("DELETE FROM ") + quoted(kind.table) + QStringLiteral(" WHERE ")
                                       + rowsOf(kind) + kept,
                                   keptParams);
                    });
                    copy.append(QLatin1String(kind.table), where, params, renumber);
                    kindDone();
                    continue;
                }
                copy.replace(QLatin1String(kind.table), rowsOf(kind), keys);
                kindDone();
            }
            if (!out.legs.isEmpty() || !out.targets.isEmpty() || out.noStartListRow) {
                Statement name(from, QStringLiteral("SELECT FirstName, Surname FROM Competitor WHERE CompNr = ?"));
                name.bind({comp});
                if (name.step())
                    out.name = QStringList({name.value(0).toString().trimmed(), name.value(1).toString().trimmed()})
                                   .join(QLatin1Char(' '))
                                   .trimmed();
                lacking.push_back(out);
            }
            if (progress.competitors)
                progress.competitors(++done, total);
        }
        throwRefusedRows(copy.refusedRows(), from.path());
    });
    if (leftOut)
        *leftOut = std::move(lacking);
    return copy.rowsWritten();
}

QString leftOutAnswersSentence(const QString& file, int navTestNr, const std::vector<LeftOutAnswers>& leftOut)
{
    QStringList crews;
    bool legs = false, targets = false;
    for (const LeftOutAnswers& a : leftOut) {
        if (a.legs.isEmpty() && a.targets.isEmpty())
            continue;
        crews << QStringLiteral("%1 %2 (%3)").arg(QString::number(a.compNr), a.name, (a.legs + a.targets).join(QStringLiteral(", ")));
        legs = legs || !a.legs.isEmpty();
        targets = targets || !a.targets.isEmpty();
    }
    if (crews.isEmpty())
        return QString();
    const QString lacks = legs && targets ? QStringLiteral("legs and targets that were answered")
                          : legs          ? QStringLiteral("legs that were planned")
                                          : QStringLiteral("targets that were answered");
    const QString again = legs && targets ? QStringLiteral("the planning and the target observations")
                          : legs          ? QStringLiteral("the planning")
                                          : QStringLiteral("the target observations");
    return QStringLiteral("The route of test %1 in %2 lacks %3; those answers were not copied: "
                          "%4. Take the route into %2 first, then copy %5 again.")
        .arg(QString::number(navTestNr), file, lacks, crews.join(QStringLiteral("; ")), again);
}

QString noStartListSentence(const QString& file, int navTestNr, const std::vector<LeftOutAnswers>& leftOut)
{
    QStringList crews;
    for (const LeftOutAnswers& a : leftOut)
        if (a.noStartListRow)
            crews << QStringLiteral("%1 %2").arg(QString::number(a.compNr), a.name);
    if (crews.isEmpty())
        return QString();
    return QStringLiteral("Test %1 in %2 has no start-list row of %3: %4 results of the test were not copied. Take "
                          "the start list into %2 first, then copy again.")
        .arg(QString::number(navTestNr), file, crews.join(QStringLiteral(", ")),
             crews.size() == 1 ? QStringLiteral("the crew's") : QStringLiteral("their"));
}

QString copyAgainQuestion(int kind, const QString& caption, const QString& before, const QString& file,
                          const QString& whose)
{
    const QString rows = resultKinds()[std::size_t(kind)].perTest
                             ? QStringLiteral("the %1 of the ticked competitors in the chosen test").arg(caption)
                             : QStringLiteral("all landings of the ticked competitors");
    return QStringLiteral("%1 was %2 before.\r\nIf you continue, %3 %4 is replaced by %5; every other row stays.")
        .arg(caption, before, rows, file, whose);
}

} // namespace orvane
