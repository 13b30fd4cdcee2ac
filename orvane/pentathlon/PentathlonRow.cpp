#include "pentathlon/PentathlonRow.h"

#include "database/Database.h"
#include "database/Handicap.h"
#include "database/Recordset.h"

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

QString runTimeOf(const QVariant& time, const QVariant& start, const QVariant& finish, bool compute,
                  bool& scored, bool& computed)
{
    if (isEnteredTime(time)) {
        scored = true;
        return time.toString();
    }
    if (isEnteredTime(start) && isEnteredTime(finish)) {
        scored = true;
        if (!compute)
            return QString();
        computed = true;
        return CalcRunTime(start.toString(), finish.toString());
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
    return isEnteredTime(row->simTid) && runEntered(*row) && punktEntered(*row) && !IsNull(row->punktFel)
        && row->punktFel.toInt() != 0;
}

PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes)
{
    PentReading r;
    if (isEnteredTime(row.simTid)) {
        r.swim = true;
        r.swimTime = row.simTid.toString();
    }
    r.punktTime = runTimeOf(row.punktTid, row.punktStart, row.punktMal, computeRunTimes, r.punkt, r.punktComputed);
    r.runTime = runTimeOf(row.runTid, row.runStart, row.runMal, computeRunTimes, r.run, r.runComputed);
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
