#include "shell/SharedResults.h"

#include "database/RowCopy.h"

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

// A competitor's rows of a kind as text, in key order.
QStringList rowTexts(Database& db, const ResultKind& k, int test, int comp)
{
    Statement st(db, QStringLiteral("SELECT * FROM ") + quoted(k.table) + QStringLiteral(" WHERE ") + rowsOf(k)
                         + QStringLiteral(" ORDER BY 1, 2, 3"));
    st.bind(keysOf(k, test, comp));
    QStringList out;
    while (st.step()) {
        QStringList values;
        for (int i = 0; i < st.columnCount(); ++i)
            values << (st.columnIsNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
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
    std::vector<int> competitors;
    Statement st(to, QStringLiteral("SELECT CompNr FROM Competitor ORDER BY CompNr"));
    while (st.step())
        competitors.push_back(int(st.columnInt64(0)));
    std::array<KindAvailability, 5> out{};
    for (std::size_t k = 0; k < 5; ++k) {
        const ResultKind& kind = resultKinds()[k];
        Statement exists(from, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + quoted(kind.table)
                                   + QStringLiteral(" WHERE ") + rowsOf(kind) + QLatin1Char(')'));
        for (int comp : competitors) {
            exists.reset();
            exists.bind(keysOf(kind, navTestNr, comp));
            if (exists.step() && exists.columnInt64(0) != 0) {
                out[k].enabled = true;
                break;
            }
        }
        if (out[k].enabled)
            out[k].ticked =
                to.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + quoted(kind.table) + QLatin1Char(')')).toInt() == 0;
        // Landings belong to no test: once a sub holds some, a landing the
        // other file changed or added later is offered all the same.
        if (out[k].enabled && !out[k].ticked && !kind.perTest)
            for (int comp : competitors) {
                const QStringList there = rowTexts(from, kind, navTestNr, comp);
                if (!there.isEmpty() && there != rowTexts(to, kind, navTestNr, comp)) {
                    out[k].ticked = true;
                    break;
                }
            }
    }
    return out;
}

qint64 copyResults(Database& from, Database& to, const QString& otherPath, const ResultCopyRequest& request,
                   const ResultCopyProgress& progress)
{
    RowCopier copy(from, to, otherPath);
    for (std::size_t k = 0; k < 5; ++k)
        if (request.kinds[k])
            copy.checkColumns(QLatin1String(resultKinds()[k].table));
    qint64 kindTotal = 0, kindStart = 0;
    if (progress.rows)
        copy.setProgress([&](qint64 rows) { progress.rows(rows - kindStart, kindTotal); });
    to.transaction([&] {
        int done = 0;
        const int total = int(request.competitors.size());
        for (int comp : request.competitors) {
            for (std::size_t k = 0; k < 5; ++k) {
                if (!request.kinds[k])
                    continue;
                const ResultKind& kind = resultKinds()[k];
                const QVariantList keys = keysOf(kind, request.navTestNr, comp);
                if (progress.rows) {
                    kindTotal = from.scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(kind.table)
                                                + QStringLiteral(" WHERE ") + rowsOf(kind),
                                            keys)
                                    .toLongLong();
                    kindStart = copy.rowsWritten();
                }
                copy.replace(QLatin1String(kind.table), rowsOf(kind), keys);
            }
            if (progress.competitors)
                progress.competitors(++done, total);
        }
    });
    return copy.rowsWritten();
}

} // namespace orvane
