/*
 * Calculates the start times of the pentathlon timing sheets and decides which of them may replace
 * a stored one. Clock texts are turned into seconds, shifted by an interval or a pursuit delay,
 * and turned back. For stored rows, effectOf judges what a new start would do; planStartTimes puts
 * that judgement into words and storeStartTimes acts on it, so the question and the writing follow
 * the same rules. A pursuit has its own check beforehand, which looks at the first competitor on
 * the start list who has a Pentathlon row.
 */
#include "pentathlon/PentTiming.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonRow.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvane {

int startClock(const QString& text)
{
    // The empty mask gives -1 because 0 is a real clock, midnight; callers test for a negative
    // value.
    if (text == kNoStartClock)
        return -1;
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        throw Error(err::TypeMismatch);
    // For 09:10:05 this is 32400 + 600 + 5 = 33005.
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

QString clockText(int seconds)
{
    // In C++ the remainder of a negative number is negative, so a day is added and the remainder
    // taken again: -30 becomes 86370, shown as 23:59:30. Negative seconds can arise when a woman's
    // pursuit delay is below zero and the first start is near midnight.
    const int s = ((seconds % 86400) + 86400) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QStringList sequenceStarts(const QString& firstStart, double intervalSeconds, int count)
{
    // The first start is parsed even for a count of 0, so a text that is no clock throws in that
    // case too.
    const int first = startClock(firstStart);
    QStringList starts;
    // Each start is rounded from i x interval and not from the start before it, so rounding errors
    // do not add up. An interval of 22.5 s gives offsets of 0, 22, 45 and 68.
    for (int i = 0; i < count; ++i)
        starts << (first < 0 ? kNoStartClock : clockText(first + int(CLng(i * intervalSeconds))));
    return starts;
}

int pursuitDelay(int leaderPoints, int ownPoints, bool female)
{
    // Dividing by 2.0 keeps the half for CLng to round to even: 3 points behind give 1.5 and so 2
    // s, 5 points give 2.5 and also 2 s.
    int delay = CLng((leaderPoints - ownPoints) / 2.0);
    if (female)
        delay -= 30;
    // The cap comes after the 30 s are taken off. At 700 points behind, the delay is 350 s for a
    // man and 320 s for a woman, and both end at 300.
    return std::min(delay, 300);
}

void pursuitOrder(std::vector<PursuitEntry>& entries, const QString& firstStart)
{
    // The sort has to be stable, since equal points must keep the start-list order in which the
    // entries arrive. It runs before the first start is parsed, so the entries are already
    // reordered if startClock throws.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PursuitEntry& a, const PursuitEntry& b) { return a.points > b.points; });
    const int first = startClock(firstStart);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (first < 0)
            entries[i].start = kNoStartClock;
        else if (i == 0)
            entries[i].start = clockText(first);
        else
            entries[i].start = clockText(first + pursuitDelay(entries[0].points, entries[i].points, entries[i].female));
    }
}

namespace {

// The fields of a discipline's start, finish and run time.
struct RunFields {
    QString start, finish, time;
    // Pointers to members let effectOf read and change either discipline's values through the same
    // code.
    QVariant PentathlonRow::*startOf;
    QVariant PentathlonRow::*timeOf;
    PentField startField, finishField, timeField;
};
// Whatever is not "PunktStart" is treated as the run. The column names put into the SQL below come
// from these fixed texts, not from the caller's string.
RunFields runFields(const QString& startField)
{
    if (startField == QLatin1String("PunktStart"))
        return {QStringLiteral("PunktStart"), QStringLiteral("PunktMal"), QStringLiteral("PunktTid"),
                &PentathlonRow::punktStart, &PentathlonRow::punktTid,
                PentField::PunktStart, PentField::PunktMal, PentField::PunktTid};
    return {QStringLiteral("RunStart"), QStringLiteral("RunMal"), QStringLiteral("RunTid"), &PentathlonRow::runStart,
            &PentathlonRow::runTid, PentField::RunStart, PentField::RunMal, PentField::RunTid};
}

// What a new start does to one competitor's stored row.
struct StartEffect {
    QVariant rowid;           // null without a row
    QString oldStart, finish, oldTime;
    bool changes = false;     // the stored start differs
    bool finished = false;    // a finish clock or a run time is stored
    QString refused;          // why the row with the new start cannot be stored ("" when it can)
    ClockRunTime newTime;     // from the new start to the stored finish
};

// Reads and judges but writes nothing, so it can serve the plan and the store alike.
StartEffect effectOf(Database& db, const RunFields& f, const StartTime& s)
{
    StartEffect e;
    // Of several rows, the one with the lowest rowid stands for the competitor, and
    // storeStartTimes updates that one alone.
    e.rowid = db.scalar(QStringLiteral("SELECT rowid FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1"),
                        {int(s.compNr)});
    const std::optional<PentathlonRow> row = IsNull(e.rowid) ? std::nullopt : readPentathlonRow(db, s.compNr);
    if (!row)
        return e;
    const QVariant start = (*row).*f.startOf;
    const QVariant finish = f.startField == PentField::PunktStart ? row->punktMal : row->runMal;
    const QVariant time = (*row).*f.timeOf;
    e.oldStart = start.toString();
    // The starts are compared as text; a null start counts as changed whatever the new one is.
    e.changes = IsNull(start) || e.oldStart != s.start;
    const bool hasFinish = isEnteredTime(finish);
    e.finished = hasFinish || isEnteredTime(time);
    if (isEnteredTime(time))
        e.oldTime = pentTimeText(time.toString());
    // An empty new start cannot be measured against a finish, so it is never refused and a stored
    // run time is left as it is.
    if (hasFinish && s.start != kNoStartClock) {
        e.finish = pentClockText(finish.toString());
        e.newTime = runTimeFromClocks(s.start, finish.toString());
        // The row as the sheet would leave it, under the rule of every
        // writer of the table: the new start, a stored time moved with it.
        PentathlonRow moved = *row;
        // The check runs on a copy holding the new start and the new time together; with the old
        // time left in, the copy would not be the row that is to be stored.
        moved.*f.startOf = s.start;
        if (!e.oldTime.isEmpty() && !e.newTime.time.isEmpty())
            moved.*f.timeOf = storedRunTime(e.newTime.time);
        const std::optional<PentRowRefusal> refusal = pentathlonRowRefusal(moved);
        // Only a refusal about this discipline's start, finish or time counts. A fault elsewhere
        // in the row has nothing to do with the new start and does not block it.
        if (refusal && (refusal->field == f.startField || refusal->field == f.finishField || refusal->field == f.timeField)) {
            // Which sentence is chosen depends on the words " is before " in the fault text, so a
            // change to that wording must be matched here.
            if (e.newTime.errorNumber == err::InvalidProcedureCall)
                e.refused = e.newTime.fault.contains(QLatin1String(" is before "))
                                ? QStringLiteral("the new start %1 would lie after the finish %2.").arg(s.start, e.finish)
                                : QStringLiteral("the new start %1 would not lie before the finish %2.").arg(s.start, e.finish);
            else
                e.refused = QStringLiteral("with the new start %1, %2.").arg(s.start, refusal->describe());
        }
    }
    return e;
}

QString nameOf(const StartTime& s)
{
    return s.name.isEmpty() ? QStringLiteral("Competitor %1").arg(s.compNr) : s.name;
}

} // namespace

StartTimePlan planStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts)
{
    const RunFields f = runFields(field);
    StartTimePlan plan;
    for (const StartTime& s : starts) {
        const StartEffect e = effectOf(db, f, s);
        // Competitors without a finish or run time are left out of the plan because nobody needs
        // to be asked about them; storeStartTimes still writes their starts.
        if (!e.changes || !e.finished)
            continue;
        if (!e.refused.isEmpty()) {
            plan.kept << QStringLiteral("%1 keeps the start %2: %3").arg(nameOf(s), e.oldStart, e.refused);
            continue;
        }
        QString line = QStringLiteral("%1: start %2 becomes %3").arg(nameOf(s), e.oldStart.isEmpty() ? kNoStartClock : e.oldStart, s.start);
        // A new time exists only with a finish clock and a new start. A row with a run time but no
        // finish clock therefore reads "stays".
        if (!e.newTime.time.isEmpty())
            line += e.oldTime.isEmpty() ? QStringLiteral(", time %1 from the finish %2").arg(e.newTime.time, e.finish)
                                        : QStringLiteral(", time %1 becomes %2").arg(e.oldTime, e.newTime.time);
        else if (!e.oldTime.isEmpty())
            line += QStringLiteral(", time %1 stays").arg(e.oldTime);
        plan.changed << line + QLatin1Char('.');
    }
    return plan;
}

QString StartTimePlan::question() const
{
    QString text = QStringLiteral("Some competitors already have a finish time:\n") + changed.join(QLatin1Char('\n'));
    if (!kept.isEmpty())
        text += QLatin1Char('\n') + kept.join(QLatin1Char('\n'));
    return text + QStringLiteral("\nReplace their stored start times?");
}

QString StartTimePlan::keptNote() const
{
    return kept.join(QLatin1Char('\n'));
}

bool startTimesChange(Database& db, const QString& field, const std::vector<StartTime>& starts)
{
    // Kept starts do not count: if every differing start is refused, the answer is false.
    return !planStartTimes(db, field, starts).changed.isEmpty();
}

void storeStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts)
{
    const RunFields f = runFields(field);
    // The effects are worked out afresh inside the transaction, from the rows as they stand at
    // that moment and not from an earlier plan. A competitor listed twice finds the row inserted
    // for him the first time and is updated.
    db.transaction([&] {
        for (const StartTime& s : starts) {
            const StartEffect e = effectOf(db, f, s);
            if (IsNull(e.rowid)) {
                db.execute(QStringLiteral("INSERT INTO Pentathlon (CompNr, %1) VALUES (?, ?)").arg(f.start),
                           {int(s.compNr), s.start});
                continue;
            }
            if (!e.refused.isEmpty() || !e.changes)
                continue; // a start at or after the recorded finish is never stored
            db.execute(QStringLiteral("UPDATE Pentathlon SET %1 = ? WHERE rowid = ?").arg(f.start), {s.start, e.rowid});
            // A stored run time follows its clocks, as the entry window
            // computes it when the row is saved.
            if (!e.oldTime.isEmpty() && !e.newTime.time.isEmpty())
                db.execute(QStringLiteral("UPDATE Pentathlon SET %1 = ? WHERE rowid = ?").arg(f.time),
                           {storedRunTime(e.newTime.time), e.rowid});
        }
    });
}

bool CheckPursuit(int16_t navTestNr, Diagnostics* boxes) { return pursuitRefusal(navTestNr, boxes).isEmpty(); }

// The rules run in a fixed order and stop at the first that fails, so boxes holds only what the
// rules reached so far have reported.
QString pursuitRefusal(int16_t navTestNr, Diagnostics* boxes)
{
    // The inner join passes over competitors without a Pentathlon row, so this may be the second
    // or a later name on the start list. The table name is quoted because ORDER is an SQL keyword.
    const QVariant first = gcnnDatabase.scalar(
        QStringLiteral("SELECT Pentathlon.CompNr FROM Pentathlon INNER JOIN \"Order\" ON Pentathlon.CompNr = "
                       "\"Order\".CompNr WHERE \"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr, Pentathlon.rowid LIMIT 1"),
        {int(navTestNr)});
    if (IsNull(first))
        return QStringLiteral("Pursuit needs the points of the other disciplines: no competitor of the navigation "
                              "test's start list has pentathlon results yet.");
    const int16_t compNr = int16_t(first.toInt());
    const QString who = QString::number(compNr) + QLatin1Char(' ')
        + gcnnDatabase
              .scalar(QStringLiteral("SELECT Surname || ' ' || FirstName FROM Competitor WHERE CompNr = ?"),
                      {int(compNr)})
              .toString()
        + QStringLiteral(", first on the start list,");
    // Gives an empty text when the points are above 300: 301 passes, 300 does not. The boxes are
    // handed on in either case, and failed() is asked first so that a missing result is not read
    // as a number.
    const auto atFloor = [&](const PentPoints& p, const char* discipline) {
        if (boxes)
            boxes->insert(boxes->end(), p.boxes.begin(), p.boxes.end());
        if (!p.failed() && p.points.toInt() > 300)
            return QString();
        return QStringLiteral("Pursuit needs points above 300: ") + who
            + (p.failed() ? QStringLiteral(" has no %1 points.").arg(QLatin1String(discipline))
                          : QStringLiteral(" has %1 in %2.").arg(p.points).arg(QLatin1String(discipline)));
    };
    // A first competitor who did not fly the test has 300 points here and so rules out the
    // pursuit; the landing is then not counted at all.
    if (QString why = atFloor(CountNav(compNr, navTestNr), "navigation"); !why.isEmpty())
        return why;
    if (QString why = atFloor(CountLand(compNr), "landing"); !why.isEmpty())
        return why;
    const auto row = readPentathlonRow(gcnnDatabase, compNr);
    if (!row)
        return QStringLiteral("Pursuit needs a swimming and an orientation time: ") + who + QStringLiteral(" has none.");
    const PentReading r = readPentathlon(*row);
    // If both times are missing, the sentence names the swimming time.
    if (!r.swim || !r.punkt) // times that can be scored
        return QStringLiteral("Pursuit needs a swimming and an orientation time: ") + who
            + (r.swim ? QStringLiteral(" has no orientation time.") : QStringLiteral(" has no swimming time."));
    return QString();
}

} // namespace orvane
