/*
 * Creates, re-dates, counts and deletes navigation tests together with the rows of other tables
 * that belong to them. The kLists table drives both countRelated and deleteNavTest, so the rows
 * counted for the question and the rows deleted are picked by the same conditions. deleteNavTest
 * asks nothing itself; the question texts are built separately from the counts.
 */
#include "navtests/NavTestRecords.h"
#include "database/Database.h"
#include <QDateTime>

namespace orvane {

namespace {

// table and where are pasted into the SQL text, so they must stay fixed literals. head and tail
// enclose the row count in the question's line.
struct ListQuery {
    const char* table;
    const char* where;
    const char* head;
    const char* tail;
    bool landing;
};

// Table order is both display and deletion order. The landing start list shares table Order under
// the fixed number -1, hence its own entry without a placeholder.
const ListQuery kLists[] = {
    {"Order", "NavTestNr = ?", "Start list contains ", " competitors.", false},
    {"Order", "NavTestNr = -1", "Landing start list contains ", " competitors", true},
    {"Track", "NavTestNr = ? AND NavTestNr > 0", "Logger down load data contains ", " records.", false},
    {"GroundRes", "NavTestNr = ? AND NavTestNr > 0", "Flight Planing contains ", " records.", false},
    {"Observations", "NavTestNr = ? AND NavTestNr > 0", "Target Observations contains ", " records.", false},
    {"NavTestOther", "NavTestNr = ? AND NavTestNr > 0", "Other Observations contains ", " records.", false},
};

// The number of values must match the placeholders in where: none for the landing entry, one for
// the others.
QVariantList paramsOf(const ListQuery& q, int navTestNr)
{
    return q.landing ? QVariantList{} : QVariantList{navTestNr};
}

} // namespace

double utcOffsetHours(const QTimeZone& zone, const QDate& date, const QTime& firstToT)
{
    // The offset is taken at the take-off's local time, so daylight saving counts: noon in Berlin
    // gives 2.0 in July and 1.0 in January.
    const QDateTime local(date, firstToT, zone);
    return double(zone.offsetFromUtc(local)) / 3600.0;
}

std::optional<int> navTestNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Digits only, because toInt alone would accept a sign such as "+5". Leading zeros pass: "007"
    // gives 7.
    for (QChar c : t)
        if (c < QChar('0') || c > QChar('9'))
            return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > 32767)
        return std::nullopt;
    return n;
}

int proposedNavTestNr(Database& db)
{
    // MAX over no rows yields Null, which becomes 1. The condition keeps zero and negative numbers
    // out of the maximum.
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(NavTestNr) FROM NavTest WHERE NavTestNr > 0"));
    return v.isNull() || !v.isValid() ? 1 : v.toInt() + 1;
}

void insertNavTest(Database& db, const NewNavTest& t)
{
    db.execute(QStringLiteral(
                   "INSERT INTO NavTest (NavTestNr, Date, FirstToT, TimeToRoute, TimeToLG, TimeForHomerun, "
                   "TimeForAircraftReUse, TimeDiffStart, TimeDiffGoal, LeapSec, UTCLocalDiff, CalcWindDir, "
                   "CalcWindSpeed) VALUES (?, ?, ?, 5, 0, 5, 30, 5, 5, ?, ?, 0, 0)"),
               {t.navTestNr, t.date, t.firstToT, t.leapSec, t.utcLocalDiff});
}

void updateNavTestDate(Database& db, int navTestNr, double date, double firstToT)
{
    db.execute(QStringLiteral("UPDATE NavTest SET Date = ?, FirstToT = ? WHERE NavTestNr = ?"),
               {date, firstToT, navTestNr});
}

RelatedRecords countRelated(Database& db, int navTestNr, bool withLanding)
{
    RelatedRecords r;
    for (const ListQuery& q : kLists) {
        if (q.landing && !withLanding)
            continue;
        // The table name needs its quotes because ORDER is an SQL keyword.
        const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2")
                                    .arg(QLatin1String(q.table), QLatin1String(q.where)),
                                paramsOf(q, navTestNr))
                          .toInt();
        if (n == 0)
            continue;
        r.lists.push_back({QLatin1String(q.table),
                           QLatin1String(q.head) + QString::number(n) + QLatin1String(q.tail), n});
        r.total += n;
    }
    return r;
}

QString relatedQuestion(int navTestNr, const RelatedRecords& related)
{
    QString text = QStringLiteral("Navtest ") + QString::number(navTestNr)
        + QStringLiteral(" has related records in the following Lists and Entry Forms:");
    for (const RelatedList& l : related.lists)
        text += QStringLiteral("\r\n\t") + l.line;
    text += QStringLiteral("\r\nIf YES, all records in these Lists and Entry Forms will also be deleted! ");
    return text;
}

QString deleteQuestion(int navTestNr)
{
    return QStringLiteral("Do you want to delete NavTest ") + QString::number(navTestNr) + QStringLiteral(" ?");
}

void deleteNavTest(Database& db, int navTestNr, bool withLanding, const std::function<void(int)>& progress)
{
    db.transaction([&] {
        // Counted inside the transaction, before the first delete. With 12 start-list and 3 track
        // rows and no others, left starts at 15 and progress receives 3 after the start list, then
        // 0.
        int left = countRelated(db, navTestNr, withLanding).total;
        for (const ListQuery& q : kLists) {
            if (q.landing && !withLanding)
                continue;
            left -= db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE %2")
                                   .arg(QLatin1String(q.table), QLatin1String(q.where)),
                               paramsOf(q, navTestNr));
            if (progress)
                progress(std::max(left, 0));
        }
        // The test's own row goes last, in the same transaction as its lists.
        db.execute(QStringLiteral("DELETE FROM NavTest WHERE NavTestNr = ?"), {navTestNr});
    });
}

} // namespace orvane
