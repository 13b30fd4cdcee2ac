/*
 * Reads, checks, writes and scores a competitor's Pentathlon row, whose values stay QVariants, so
 * that a missing or unreadable value can be told from a good one. One set of refusal helpers
 * serves two paths: pentathlonRowRefusal stops at the first bad value, for callers about to store
 * a row, while readPentathlon goes on past a bad value and turns the row into a PentReading of
 * flags, texts and faults. The points functions and the completeness check work from that reading,
 * not from the raw row. The write functions check nothing themselves, so a caller has to ask
 * pentathlonRowRefusal before storing. Where a competitor has several rows, the one with the
 * lowest rowid is read, updated and deleted.
 */
#include "pentathlon/PentathlonRow.h"

#include "database/Database.h"
#include "database/Handicap.h"
#include "database/Recordset.h"

#include <QRegularExpression>

#include <cmath>

namespace orvane {

namespace {

// rowOf fetches these columns by position, so a column added or moved here needs the same change
// there.
const QString kColumns = QStringLiteral(
    "CompNr, SimTid, PunktStart, PunktMal, PunktFel, PunktTid, RunStart, RunMal, RunTid");

// The statement must have selected kColumns and stand on a row. Only the number is converted; the
// other columns keep their database type, which mapErrorRefusal relies on to tell text from a
// number.
PentathlonRow rowOf(const Statement& st)
{
    PentathlonRow r;
    r.compNr = int16_t(st.columnInt64(0));
    r.simTid = st.value(1);
    r.punktStart = st.value(2);
    r.punktMal = st.value(3);
    r.punktFel = st.value(4);
    r.punktTid = st.value(5);
    r.runStart = st.value(6);
    r.runMal = st.value(7);
    r.runTid = st.value(8);
    return r;
}

// The result for a part that is missing or cannot be scored. Only the points text is set; the
// other members keep their defaults.
PentPoints floorPoints()
{
    PentPoints p;
    p.points = pointsText(kPentNotEnteredPoints);
    return p;
}

std::optional<PentRowRefusal> refusal(PentField field, const QString& subject, const QString& value,
                                      const QString& reason)
{
    return PentRowRefusal{field, subject, value, reason};
}

QString tooLong(int size)
{
    return QStringLiteral("it is longer than the %1 characters the file holds for it").arg(size);
}

// A time entered: one pentTimeFault accepts, within its field.
std::optional<PentRowRefusal> timeRefusal(PentField field, const QString& subject, const QVariant& time, int size)
{
    // A time not entered is no fault: leaving a part empty is allowed, and the points functions
    // give it the floor.
    if (!isEnteredTime(time))
        return std::nullopt;
    const QString text = time.toString();
    const QString why = pentTimeFault(text);
    if (!why.isEmpty())
        return refusal(field, subject, pentTimeText(text), why);
    // The length is measured on the text as stored, not on the form pentTimeText gives it. With
    // the swimming size of 7, "1:20,04" fits and "10:20,04" is refused.
    if (text.size() > size)
        return refusal(field, subject, text, tooLong(size));
    return std::nullopt;
}

std::optional<PentRowRefusal> clockRefusal(PentField field, const QString& subject, const QVariant& clock, bool finish)
{
    if (!isEnteredTime(clock))
        return std::nullopt;
    const QString text = clock.toString();
    const QString why = finish ? pentFinishFault(text) : pentStartFault(text);
    // The clock faults are worded without a subject, unlike those of pentTimeFault, hence the "it
    // " put in front.
    if (!why.isEmpty())
        return refusal(field, subject, text, QStringLiteral("it ") + why);
    // A finish carries hundredths and a start does not: "10:43:07,35" takes 11 characters,
    // "10:43:07" takes 8.
    const int size = finish ? 11 : 8;
    if (text.size() > size)
        return refusal(field, subject, text, tooLong(size));
    return std::nullopt;
}

// What differs between the two timed runs, so that runRefusal and runTimeOf can serve both. The
// discipline is also the wording used in refusals and in the question about results going.
struct RunColumns {
    const char* discipline;
    PentField start, finish, time;
};
const RunColumns kPunkt{"orientation", PentField::PunktStart, PentField::PunktMal, PentField::PunktTid};
const RunColumns kRun{"cross-country", PentField::RunStart, PentField::RunMal, PentField::RunTid};

// Checks each value alone first, then the clocks against each other, then the time against the
// clocks. The later steps may therefore take the clocks as readable.
std::optional<PentRowRefusal> runRefusal(const RunColumns& c, const QVariant& start, const QVariant& finish,
                                         const QVariant& time)
{
    const QString discipline = QString::fromLatin1(c.discipline);
    if (auto r = timeRefusal(c.time, discipline + QStringLiteral(" time"), time, 8))
        return r;
    if (auto r = clockRefusal(c.start, discipline + QStringLiteral(" start"), start, false))
        return r;
    if (auto r = clockRefusal(c.finish, discipline + QStringLiteral(" finish"), finish, true))
        return r;
    // With one clock missing there is nothing to compare, so an entered time stands by itself.
    if (!isEnteredTime(start) || !isEnteredTime(finish))
        return std::nullopt;
    const ClockRunTime fromClocks = runTimeFromClocks(start.toString(), finish.toString());
    // The fault belongs to the pair of clocks, not to one value. It is reported at the start field
    // with an empty value, which makes describe leave out the quotes.
    if (!fromClocks.fault.isEmpty())
        return refusal(c.start, discipline, QString(), fromClocks.fault);
    if (isEnteredTime(time)) {
        const QString t = pentTimeText(time.toString());
        // Both sides get two-digit minutes before the comparison, so a stored "1:07,35" agrees
        // with "01:07,35" and only a real difference is refused.
        if (twoDigitMinutes(t) != twoDigitMinutes(fromClocks.time))
            return refusal(c.time, discipline + QStringLiteral(" time"), t,
                           QStringLiteral("it does not agree with its clocks: %1 to %2 is %3")
                               .arg(start.toString(), pentClockText(finish.toString()), fromClocks.time));
    }
    return std::nullopt;
}

// Null passes as not entered, and 0 is accepted. Text has to parse as an integer outright, while a
// number may arrive as a double as long as it has no fraction.
std::optional<PentRowRefusal> mapErrorRefusal(const QVariant& mapError)
{
    if (IsNull(mapError))
        return std::nullopt;
    // A number is read as it stands: a value of 5.5 (a file's, a copy's) is
    // no whole number, never rounded to one.
    bool ok = false;
    double mm = 0;
    if (mapError.userType() == QMetaType::QString) {
        mm = double(mapError.toLongLong(&ok));
    } else {
        mm = mapError.toDouble(&ok);
        ok = ok && std::isfinite(mm) && mm == std::floor(mm);
    }
    if (!ok)
        return refusal(PentField::PunktFel, QStringLiteral("map error"), mapError.toString(),
                       QStringLiteral("it is no whole number of millimetres"));
    if (mm < 0)
        return refusal(PentField::PunktFel, QStringLiteral("map error"), mapError.toString(),
                       QStringLiteral("a map error cannot be negative"));
    return std::nullopt;
}

// A run time: the stored text when entered, else computed from its clocks
// when both are; `fault` says in words why an entered time cannot be scored.
QString runTimeOf(const RunColumns& c, const QVariant& time, const QVariant& start, const QVariant& finish,
                  bool compute, bool& scored, bool& computed, QString& fault)
{
    const QString discipline = QString::fromLatin1(c.discipline);
    // An entered time wins over the clocks, and whether the two agree is not looked at here;
    // runRefusal does that before a row is stored. The text is returned even when it has a fault,
    // so the caller can still show it. The flags are only ever set to true, so they must come in
    // as false.
    if (isEnteredTime(time)) {
        if (const auto r = timeRefusal(c.time, discipline + QStringLiteral(" time"), time, 8))
            fault = r->describe();
        else
            scored = true;
        return pentTimeText(time.toString());
    }
    if (isEnteredTime(start) && isEnteredTime(finish)) {
        // Without computing, two entered clocks count as a scored run, but the clocks are not
        // examined and the text stays empty. A caller that needs the time or its points has to ask
        // for the computation.
        if (!compute) {
            scored = true;
            return QString();
        }
        computed = true;
        const ClockRunTime r = runTimeFromClocks(start.toString(), finish.toString());
        if (!r.fault.isEmpty()) {
            fault = discipline + QStringLiteral(": ") + r.fault;
            return QString();
        }
        scored = true;
        return r.time;
    }
    return QString();
}

} // namespace

// Gives nullopt when the competitor has no row. Ordering by rowid makes the choice among
// duplicates the same one that upsertPentathlonRow and deletePentathlonRow make.
std::optional<PentathlonRow> readPentathlonRow(Database& db, int compNr)
{
    Statement st(db, QStringLiteral("SELECT %1 FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1").arg(kColumns));
    st.bind({compNr});
    if (!st.step())
        return std::nullopt;
    return rowOf(st);
}

std::vector<PentathlonRow> readPentathlonRows(Database& db)
{
    // The subquery keeps the lowest rowid of each competitor, the same row readPentathlonRow
    // picks, so lists and single reads agree.
    Statement st(db, QStringLiteral("SELECT %1 FROM Pentathlon WHERE rowid IN "
                                    "(SELECT min(rowid) FROM Pentathlon GROUP BY CompNr) ORDER BY CompNr")
                         .arg(kColumns));
    std::vector<PentathlonRow> rows;
    while (st.step())
        rows.push_back(rowOf(st));
    return rows;
}

// Opens no transaction of its own: storePentathlonRows calls it for many rows inside one, and
// writePentathlonRow wraps it for a single row.
void upsertPentathlonRow(Database& db, const PentathlonRow& r)
{
    // The order matches the placeholders of both statements below. CompNr comes last in the INSERT
    // so that the list can be shared, with either the rowid or the number appended.
    const QVariantList values = {r.simTid, r.punktStart, r.punktMal, r.punktFel, r.punktTid,
                                 r.runStart, r.runMal, r.runTid};
    const QVariant rowid = db.scalar(
        QStringLiteral("SELECT rowid FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1"), {int(r.compNr)});
    if (!IsNull(rowid))
        db.execute(QStringLiteral("UPDATE Pentathlon SET SimTid = ?, PunktStart = ?, PunktMal = ?, PunktFel = ?, "
                                  "PunktTid = ?, RunStart = ?, RunMal = ?, RunTid = ? WHERE rowid = ?"),
                   values + QVariantList{rowid});
    else
        db.execute(QStringLiteral("INSERT INTO Pentathlon (SimTid, PunktStart, PunktMal, PunktFel, PunktTid, "
                                  "RunStart, RunMal, RunTid, CompNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QVariantList{int(r.compNr)});
}

void writePentathlonRow(Database& db, const PentathlonRow& row)
{
    db.transaction([&] { upsertPentathlonRow(db, row); });
}

// Removes one row only: a second row of the same competitor stays and is the one read from then
// on. With no row the subquery gives NULL, which matches nothing, so nothing is deleted.
void deletePentathlonRow(Database& db, int compNr)
{
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM Pentathlon WHERE rowid = "
                                  "(SELECT rowid FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1)"),
                   {compNr});
    });
}

std::vector<PentCompetitor> pentathlonCompetitors(Database& db, int navTestNr)
{
    // Order is an SQL keyword, so the table name must stay quoted. The inner join leaves out
    // competitors without a start order entry for this test, and a NULL in Pent fails the
    // comparison just as 0 does.
    Statement st(db, QStringLiteral("SELECT Competitor.CompNr, Competitor.Surname, Competitor.FirstName, "
                                    "Competitor.Female FROM Competitor INNER JOIN \"Order\" ON "
                                    "Competitor.CompNr = \"Order\".CompNr WHERE \"Order\".NavTestNr = ? AND "
                                    "Competitor.Pent <> 0 ORDER BY \"Order\".StartNr, Competitor.Surname, "
                                    "Competitor.FirstName, Competitor.CompNr"));
    st.bind({navTestNr});
    std::vector<PentCompetitor> list;
    while (st.step())
        list.push_back({int16_t(st.columnInt64(0)), st.value(1).toString(), st.value(2).toString(),
                        isTrue(st.value(3))});
    return list;
}

// Unlike pentathlonCompetitors this returns everyone in the test's start order. Those not in the
// competition or not in the pentathlon are marked through listed instead of being dropped.
std::vector<PentStartRow> pentStartList(Database& db, int navTestNr)
{
    Statement st(db, QStringLiteral("SELECT Competitor.CompNr, \"Order\".StartNr, Competitor.Surname, "
                                    "Competitor.FirstName, Competitor.Country, Competitor.TAS, Competitor.Female, "
                                    "Competitor.InComp, Competitor.Pent, \"Order\".WindDir, \"Order\".WindSpeed, "
                                    "\"Order\".ToTime FROM Competitor INNER JOIN \"Order\" ON "
                                    "Competitor.CompNr = \"Order\".CompNr WHERE \"Order\".NavTestNr = ? "
                                    "ORDER BY \"Order\".StartNr, Competitor.CompNr"));
    st.bind({navTestNr});
    std::vector<PentStartRow> rows;
    while (st.step()) {
        PentStartRow r;
        r.compNr = int16_t(st.columnInt64(0));
        r.startNr = st.value(1).toString();
        r.name = st.value(2).toString() + QLatin1Char(' ') + st.value(3).toString();
        r.country = st.value(4);
        r.tas = st.value(5);
        r.female = isTrue(st.value(6));
        r.listed = isTrue(st.value(7)) && isTrue(st.value(8));
        r.windDir = st.value(9);
        r.windSpeed = st.value(10);
        r.toTime = st.value(11);
        rows.push_back(r);
    }
    return rows;
}

// Only a colon at index 1 gets the zero: "1:07,35" becomes "01:07,35", while "41:07,35" and a text
// without a colon come back unchanged.
QString twoDigitMinutes(const QString& runTime)
{
    const int colon = runTime.indexOf(QLatin1Char(':'));
    return colon == 1 ? QStringLiteral("0") + runTime : runTime;
}

// A time too long for the 8 characters of the column, such as "100:07,35" with 9, is replaced by
// the placeholder, which isEnteredTime treats as not entered. It is not cut short, since that
// would store a different time.
QString storedRunTime(const QString& computed)
{
    const QString t = twoDigitMinutes(computed);
    return t.size() > 8 ? kRunTimeNeverVisited : t;
}

bool isEnteredTime(const QVariant& text)
{
    if (IsNull(text))
        return false;
    const QString t = text.toString();
    if (t.isEmpty())
        return false;
    // Placeholders and zeros are matched as exact texts, so another spelling of zero counts as
    // entered. A clock of "00:00:00" therefore means an empty box and cannot stand for midnight.
    static const QStringList empty = {kSwimNeverVisited,       kRunTimeNeverVisited,     kClockNeverVisited,
                                      kFinishNeverVisited,     QStringLiteral("0:00,00"), QStringLiteral("00:00,00"),
                                      QStringLiteral("00:00:00"), QStringLiteral("00:00:00,00")};
    return !empty.contains(t);
}

// Tells whether there is something to score, not whether it is valid: a time with a fault still
// counts as entered.
bool punktEntered(const PentathlonRow& row)
{
    return isEnteredTime(row.punktTid) || (isEnteredTime(row.punktStart) && isEnteredTime(row.punktMal));
}

bool runEntered(const PentathlonRow& row)
{
    return isEnteredTime(row.runTid) || (isEnteredTime(row.runStart) && isEnteredTime(row.runMal));
}

bool isPentathlonComplete(const std::optional<PentathlonRow>& row)
{
    if (!row)
        return false;
    const PentReading r = readPentathlon(*row);
    // The map error must be above 0 here, so a row with a stored 0 is incomplete although
    // punktPoints still scores it.
    return r.swim && r.punkt && r.run && r.mapErrorValid && r.mapError > 0;
}

// Returns an empty text for a good time, otherwise the reason. The pattern is deliberately wider
// than a valid time, taking a minus sign and surplus hundredths, so that these get their own
// sentence: "1:60,00" is told that its seconds are 60 or more. Minutes have no upper limit here;
// the callers' length check bounds them.
QString pentTimeFault(const QString& time)
{
    static const QRegularExpression readable(QStringLiteral("^(-?)([0-9]+):([0-9]+),([0-9]+)$"));
    const QRegularExpressionMatch m = readable.match(pentTimeText(time).trimmed());
    if (!m.hasMatch() || m.captured(3).size() != 2)
        return QStringLiteral("it is no time of minutes, seconds and hundredths");
    if (!m.captured(1).isEmpty())
        return QStringLiteral("a time cannot be negative");
    if (m.captured(4).size() > 2)
        return QStringLiteral("it has more than two digits of hundredths");
    if (m.captured(3).toInt() >= 60)
        return QStringLiteral("its seconds are 60 or more");
    return QString();
}

QString PentRowRefusal::describe() const
{
    if (value.isEmpty())
        return subject + QStringLiteral(": ") + reason;
    // The three texts are filled in by one call, so a percent sign with a digit inside a stored
    // value is not taken for a placeholder.
    return QStringLiteral("%1 \"%2\": %3").arg(subject, value, reason);
}

// Returns the first refusal in the order swimming, orientation, map error, cross-country, or
// nullopt when the row may be stored.
std::optional<PentRowRefusal> pentathlonRowRefusal(const PentathlonRow& row)
{
    if (auto r = timeRefusal(PentField::SimTid, QStringLiteral("swimming time"), row.simTid, 7))
        return r;
    if (auto r = runRefusal(kPunkt, row.punktStart, row.punktMal, row.punktTid))
        return r;
    if (auto r = mapErrorRefusal(row.punktFel))
        return r;
    return runRefusal(kRun, row.runStart, row.runMal, row.runTid);
}

// Columns and values are paired by position, and the surplus of the longer list is ignored. Names
// match in any case, unknown ones are skipped, and fields not named keep their defaults.
PentathlonRow pentathlonRowOf(const QStringList& columns, const QVariantList& values)
{
    PentathlonRow row;
    const std::pair<const char*, QVariant PentathlonRow::*> fields[] = {
        {"SimTid", &PentathlonRow::simTid},     {"PunktStart", &PentathlonRow::punktStart},
        {"PunktMal", &PentathlonRow::punktMal}, {"PunktFel", &PentathlonRow::punktFel},
        {"PunktTid", &PentathlonRow::punktTid}, {"RunStart", &PentathlonRow::runStart},
        {"RunMal", &PentathlonRow::runMal},     {"RunTid", &PentathlonRow::runTid},
    };
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const QString& name = columns[i];
        if (name.compare(QLatin1String("CompNr"), Qt::CaseInsensitive) == 0) {
            row.compNr = int16_t(values[i].toInt());
            continue;
        }
        for (const auto& [field, member] : fields)
            if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                row.*member = values[i];
    }
    return row;
}

QStringList pentFaults(const PentReading& r)
{
    QStringList faults;
    for (const QString* f : {&r.swimFault, &r.punktFault, &r.runFault})
        if (!f->isEmpty())
            faults << *f;
    return faults;
}

// Gives no box when there is nothing to report, so the caller can pass the collected faults of all
// crews without checking first.
std::optional<Diagnostic> pentFaultBox(const QStringList& crewFaults)
{
    if (crewFaults.isEmpty())
        return std::nullopt;
    Diagnostic d;
    d.title = QStringLiteral("Pentathlon times");
    d.text = QStringLiteral("These times cannot be scored. Each counts 300 points, as a time not entered, until "
                            "it is corrected in Data Entry Forms > Pentathlon:\n")
        + crewFaults.join(QLatin1Char('\n'));
    d.icon = MsgIcon::Exclamation;
    return d;
}

// Does not stop at a bad value: each part is judged alone, so a faulty swimming time leaves the
// two runs scored.
PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes)
{
    PentReading r;
    if (isEnteredTime(row.simTid)) {
        r.swimTime = pentTimeText(row.simTid.toString());
        if (const auto why = timeRefusal(PentField::SimTid, QStringLiteral("swimming time"), row.simTid, 7))
            r.swimFault = why->describe();
        else
            r.swim = true;
    }
    r.punktTime = runTimeOf(kPunkt, row.punktTid, row.punktStart, row.punktMal, computeRunTimes, r.punkt,
                            r.punktComputed, r.punktFault);
    r.runTime = runTimeOf(kRun, row.runTid, row.runStart, row.runMal, computeRunTimes, r.run, r.runComputed,
                          r.runFault);
    // The fault goes into the orientation's only slot if that is still free, so a fault of the
    // time or clocks is shown first. A null map error is no fault, but mapErrorValid stays false
    // and punktPoints then gives the floor.
    if (const auto why = mapErrorRefusal(row.punktFel)) {
        // A map error that cannot be counted is named with the orientation.
        if (r.punktFault.isEmpty())
            r.punktFault = why->describe();
    } else if (!IsNull(row.punktFel)) {
        r.mapErrorValid = true;
        r.mapError = float(row.punktFel.toInt());
    }
    return r;
}

// Lists parts that scored before and no longer do. A changed but valid time is not listed, nor is
// a stored time that already had a fault. The map error plays no part, as it has its own flag.
std::vector<PentResultGoing> pentResultsGoing(const PentathlonRow& stored, const PentathlonRow& changed)
{
    const PentReading before = readPentathlon(stored);
    const PentReading after = readPentathlon(changed);
    std::vector<PentResultGoing> going;
    if (before.swim && !after.swim)
        going.push_back({QStringLiteral("swimming time"), before.swimTime});
    if (before.punkt && !after.punkt)
        going.push_back({QLatin1String(kPunkt.discipline) + QStringLiteral(" time"), before.punktTime});
    if (before.run && !after.run)
        going.push_back({QLatin1String(kRun.discipline) + QStringLiteral(" time"), before.runTime});
    return going;
}

QString pentResultsGoingQuestion(const QString& crew, const std::vector<PentResultGoing>& going)
{
    if (going.empty())
        return QString();
    QStringList named;
    for (const PentResultGoing& g : going)
        named << g.subject + QLatin1Char(' ') + g.time;
    // The last name is taken off to be joined with "and": three parts read "a, b and c", a single
    // one stands alone. The early return above matters, because takeLast needs a list that is not
    // empty.
    const QString last = named.takeLast();
    const QString list = named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const bool one = going.size() == 1;
    return QStringLiteral("%1: Update takes away the stored %2; %3 then %4 as not entered and %5 300 points%6.\n\n"
                          "Do you want to take %7 away?")
        .arg(crew, list, one ? QStringLiteral("it") : QStringLiteral("they"),
             one ? QStringLiteral("counts") : QStringLiteral("count"),
             one ? QStringLiteral("scores") : QStringLiteral("score"), one ? QString() : QStringLiteral(" each"),
             one ? QStringLiteral("it") : QStringLiteral("them"));
}

PentPoints swimPoints(const PentReading& r, bool female)
{
    return r.swim ? CountSwim(r.swimTime, female) : floorPoints();
}

// The orientation needs both a scored time and a valid map error; either one missing gives the
// floor for the whole part.
PentPoints punktPoints(const PentReading& r, bool female)
{
    return r.punkt && r.mapErrorValid ? CountPunkt(r.punktTime, r.mapError, female) : floorPoints();
}

PentPoints runPoints(const PentReading& r, bool female)
{
    return r.run ? CountRun(r.runTime, female) : floorPoints();
}

} // namespace orvane
