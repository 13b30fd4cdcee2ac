#include "pentathlon/PentathlonRow.h"

#include "database/Database.h"
#include "database/Handicap.h"
#include "database/Recordset.h"

#include <QRegularExpression>

namespace orvane {

namespace {

const QString kColumns = QStringLiteral(
    "CompNr, SimTid, PunktStart, PunktMal, PunktFel, PunktTid, RunStart, RunMal, RunTid");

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

PentPoints floorPoints()
{
    PentPoints p;
    p.points = pointsText(300);
    return p;
}

// A run time: the stored text when entered, else computed from its clocks
// when both are; `fault` says in words why an entered time cannot be scored.
QString runTimeOf(const QString& discipline, const QVariant& time, const QVariant& start, const QVariant& finish,
                  bool compute, bool& scored, bool& computed, QString& fault)
{
    if (isEnteredTime(time)) {
        const QString t = pentTimeText(time.toString());
        const QString why = pentTimeFault(t);
        if (why.isEmpty())
            scored = true;
        else
            fault = QStringLiteral("%1 time \"%2\": %3").arg(discipline, t, why);
        return t;
    }
    if (isEnteredTime(start) && isEnteredTime(finish)) {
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
    Statement st(db, QStringLiteral("SELECT %1 FROM Pentathlon WHERE rowid IN "
                                    "(SELECT min(rowid) FROM Pentathlon GROUP BY CompNr) ORDER BY CompNr")
                         .arg(kColumns));
    std::vector<PentathlonRow> rows;
    while (st.step())
        rows.push_back(rowOf(st));
    return rows;
}

void upsertPentathlonRow(Database& db, const PentathlonRow& r)
{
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

QString twoDigitMinutes(const QString& runTime)
{
    const int colon = runTime.indexOf(QLatin1Char(':'));
    return colon == 1 ? QStringLiteral("0") + runTime : runTime;
}

bool isEnteredTime(const QVariant& text)
{
    if (IsNull(text))
        return false;
    const QString t = text.toString();
    if (t.isEmpty())
        return false;
    static const QStringList empty = {kSwimNeverVisited,       kRunTimeNeverVisited,     kClockNeverVisited,
                                      kFinishNeverVisited,     QStringLiteral("0:00,00"), QStringLiteral("00:00,00"),
                                      QStringLiteral("00:00:00"), QStringLiteral("00:00:00,00")};
    return !empty.contains(t);
}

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
    return r.swim && r.punkt && r.run && !IsNull(row->punktFel) && row->punktFel.toInt() != 0;
}

QString pentTimeFault(const QString& time)
{
    static const QRegularExpression readable(QStringLiteral("^-?[0-9]+:[0-9]+,[0-9]+$"));
    const QString t = pentTimeText(time).trimmed();
    if (!readable.match(t).hasMatch())
        return QStringLiteral("it is no time of minutes, seconds and hundredths");
    if (t.startsWith(QLatin1Char('-')))
        return QStringLiteral("a time cannot be negative");
    return QString();
}

QStringList pentFaults(const PentReading& r)
{
    QStringList faults;
    for (const QString* f : {&r.swimFault, &r.punktFault, &r.runFault})
        if (!f->isEmpty())
            faults << *f;
    return faults;
}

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

PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes)
{
    PentReading r;
    if (isEnteredTime(row.simTid)) {
        r.swimTime = pentTimeText(row.simTid.toString());
        const QString why = pentTimeFault(r.swimTime);
        if (why.isEmpty())
            r.swim = true;
        else
            r.swimFault = QStringLiteral("swimming time \"%1\": %2").arg(r.swimTime, why);
    }
    r.punktTime = runTimeOf(QStringLiteral("orientation"), row.punktTid, row.punktStart, row.punktMal, computeRunTimes,
                            r.punkt, r.punktComputed, r.punktFault);
    r.runTime = runTimeOf(QStringLiteral("cross-country"), row.runTid, row.runStart, row.runMal, computeRunTimes,
                          r.run, r.runComputed, r.runFault);
    if (!IsNull(row.punktFel) && row.punktFel.toInt() >= 0) {
        r.mapErrorValid = true;
        r.mapError = float(row.punktFel.toInt());
    }
    return r;
}

PentPoints swimPoints(const PentReading& r, bool female)
{
    return r.swim ? CountSwim(r.swimTime, female) : floorPoints();
}

PentPoints punktPoints(const PentReading& r, bool female)
{
    return r.punkt && r.mapErrorValid ? CountPunkt(r.punktTime, r.mapError, female) : floorPoints();
}

PentPoints runPoints(const PentReading& r, bool female)
{
    return r.run ? CountRun(r.runTime, female) : floorPoints();
}

} // namespace orvane
