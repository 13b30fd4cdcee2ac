/*
 * Reads and writes the landings of competitors: which crews the entry offers, which are ticked,
 * and how one landing is added, edited or deleted. saveLanding is the centre: boxToStore settles
 * the box, didNotStartLandings the landing types of an Add, refuseStoredLanding rejects
 * duplicates, and entryValues with flagColumns build the statement. Those two must keep the same
 * column order, because the values are bound by position. Box and flag rules are checked before
 * the transaction opens; whatever depends on stored rows is checked inside it.
 */
#include "judging/LandingEntry.h"

#include "database/Database.h"
#include "database/Recordset.h"
#include "reports/LandingOrder.h"

#include <set>

namespace orvane {

namespace {

std::vector<LandingCompetitor> crewsOf(const std::vector<LandingListRow>& rows)
{
    std::vector<LandingCompetitor> crews;
    for (const LandingListRow& r : rows)
        crews.push_back({int16_t(r.compNr), r.firstName, r.surname, r.aircraftReg});
    return crews;
}

} // namespace

LandingStartList readLandingStartList(Database& db)
{
    // Every crew on a navigation test's start list, once, in the order the
    // landing window's Update builds its list: a crew who joined on a later
    // day is one.
    std::vector<LandingCompetitor> navigation = crewsOf(readLandingSource(db, kEveryStartList));
    LandingStartList list;
    // Counted here because the move below may empty the vector.
    list.navigationCount = int(navigation.size());
    list.competitors = crewsOf(readLandingSource(db, -1));
    // Without a landing list nobody can be missing from it, so leftOut stays empty and wrongCount
    // is false.
    if (list.competitors.empty()) {
        list.competitors = std::move(navigation);
        return list;
    }
    std::set<int> onLandingList;
    for (const LandingCompetitor& c : list.competitors)
        onLandingList.insert(c.compNr);
    // A crew removed from the landing list after a landing was entered for
    // it stays in the entry, after the list's crews: its landing is never
    // hidden.
    for (const LandingCompetitor& c : navigation) {
        if (onLandingList.count(c.compNr))
            continue;
        if (landingRowCount(db, c.compNr) > 0)
            list.competitors.push_back(c);
        else
            list.leftOut.push_back(c);
    }
    return list;
}

int landingRowCount(Database& db, int compNr)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Landing WHERE CompNr = ?"), {compNr}).toInt();
}

std::set<int> crewsWithEveryLandingFlown(Database& db)
{
    // The landing types flown: a row that is no did-not-start (Box 99; a
    // landing outside the strip has none).
    const QString flown = QStringLiteral("SELECT DISTINCT Landing FROM Landing WHERE Box IS NULL OR Box <> 99");
    // The flown query is inserted twice: to pick which of a crew's types count, and for the number
    // to reach. The CASE has no ELSE, so other types become Null and are not counted. If types 1
    // and 2 are flown, a crew holding both reaches 2 and is ticked, and one holding only type 1 is
    // not. If every row is a did-not-start, 0 equals 0 and each crew with a row is ticked. A crew
    // without rows forms no group and never appears.
    Statement st(db, QStringLiteral("SELECT CompNr FROM Landing GROUP BY CompNr "
                                    "HAVING count(DISTINCT CASE WHEN Landing IN (%1) THEN Landing END) "
                                    "= (SELECT count(*) FROM (%1))")
                         .arg(flown));
    std::set<int> crews;
    while (st.step())
        crews.insert(int(st.columnInt64(0)));
    return crews;
}

std::vector<int> didNotStartLandings(Database& db, int compNr, int landingType)
{
    // Any stored row, whatever its type, narrows the result to the one landing, so this must be
    // asked before the new rows are inserted.
    if (landingRowCount(db, compNr) == 0)
        return {1, 2, 3, 4};
    return {landingType};
}

std::optional<int> boxToStore(bool dns, bool dnsOff, const std::optional<int>& markedBox)
{
    // dnsOff wins over dns: while the mark is being removed, the marked box is stored instead of
    // 99.
    if (dns && !dnsOff)
        return int(BoxDidNotStart);
    return markedBox;
}

namespace {

QVariantList entryValues(const std::optional<int>& box, const LandingEntry& e)
{
    // The order is box, distance, then flags, as both statements in saveLanding list their
    // columns. No box becomes a Null.
    QVariantList values = {box ? QVariant(*box) : QVariant(), int(e.landingDist)};
    for (uint8_t f : e.flags)
        values << int(f);
    return values;
}

QString flagColumns(const QString& separator, const QString& suffix)
{
    QString out;
    // The separator goes before every name, the first included, because the result is appended
    // after LandingDist. With ", " and " = ?" each flag adds ", name = ?".
    for (const char* name : landingFlagColumns())
        out += separator + QLatin1String(name) + suffix;
    return out;
}

} // namespace

namespace {

// An Add of a landing the competitor holds already is refused in words.
void refuseStoredLanding(Database& db, int compNr, const std::vector<int>& types, bool dns)
{
    Statement stored(db, QStringLiteral("SELECT 1 FROM Landing WHERE CompNr = ? AND Landing = ?"));
    for (int type : types) {
        stored.bind({compNr, type});
        const bool held = stored.step();
        // The statement is reused for the next type, so it is reset before the next bind.
        stored.reset();
        if (!held)
            continue;
        Statement who(db, QStringLiteral("SELECT Surname, FirstName FROM Competitor WHERE CompNr = ?"));
        who.bind({compNr});
        const QString name =
            who.step() ? (who.value(0).toString() + QLatin1Char(' ') + who.value(1).toString()).trimmed() : QString();
        // Without a Competitor row, or with a blank name, the number alone identifies the crew.
        const QString crew = name.isEmpty() ? QStringLiteral("Competitor %1").arg(compNr)
                                            : QStringLiteral("Competitor %1 (%2)").arg(compNr).arg(name);
        throw LandingSaveRefused(crew + QStringLiteral(" has %1 stored already: ").arg(landingName(type))
                                 + (dns && types.size() > 1
                                        ? QStringLiteral("Did Not Start adds all four landings, so nothing was stored. "
                                                         "Delete the crew's stored landings first, or edit them.")
                                        : QStringLiteral("nothing was stored. Edit the stored landing instead.")));
    }
}

} // namespace

void saveLanding(Database& db, int compNr, int landingType, LandingSaveMode mode, bool dns, bool dnsOff,
                 const LandingEntry& entry)
{
    const std::optional<int> box = boxToStore(dns, dnsOff, entry.markedBox);
    // The rules every writer of the box and the flags holds.
    if (box)
        if (const auto refusal = landingBoxRefusal(*box))
            throw Error(err::DatabaseError, *refusal, ErrorKind::OtherConstraint);
    for (int f = 0; f < LandingFlagCount; ++f)
        if (const auto refusal = landingFlagRefusal(f, entry.flags[std::size_t(f)]))
            throw Error(err::DatabaseError, *refusal, ErrorKind::OtherConstraint);
    db.transaction([&] {
        if (mode == LandingSaveMode::Add) {
            // This is the condition boxToStore uses for 99, so several rows are added only when
            // they are stored as did-not-start.
            const std::vector<int> types =
                dns && !dnsOff ? didNotStartLandings(db, compNr, landingType) : std::vector<int>{landingType};
            refuseStoredLanding(db, compNr, types, dns);
            Statement insert(db, QStringLiteral("INSERT INTO Landing (CompNr, Landing, Box, LandingDist%1) "
                                                "VALUES (?, ?, ?, ?%2)")
                                     .arg(flagColumns(QStringLiteral(", "), QString()),
                                          QStringLiteral(", ?").repeated(LandingFlagCount)));
            // Each added row gets the same box, distance and flags.
            for (int type : types)
                insert.execute(QVariantList{compNr, type} + entryValues(box, entry));
            // Leaves only the lambda, so the edit part below is skipped.
            return;
        }
        std::vector<int> types;
        // Removing the mark rewrites four rows with the same entry, whichever landingType was
        // passed. With fewer than four the throw comes before any update.
        if (dnsOff) {
            Statement st(db, QStringLiteral("SELECT Landing FROM Landing WHERE CompNr = ? ORDER BY Landing"));
            st.bind({compNr});
            while (st.step() && types.size() < 4)
                types.push_back(int(st.columnInt64(0)));
            if (types.size() < 4)
                throw noCurrentRecordError();
        } else {
            // An UPDATE that matches no row succeeds silently, so a missing landing has to be
            // detected beforehand.
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Landing WHERE CompNr = ? AND Landing = ?"),
                          {compNr, landingType})
                    .toInt() == 0)
                throw noCurrentRecordError();
            types.push_back(landingType);
        }
        Statement update(db, QStringLiteral("UPDATE Landing SET Box = ?, LandingDist = ?%1 "
                                            "WHERE CompNr = ? AND Landing = ?")
                                 .arg(flagColumns(QStringLiteral(", "), QStringLiteral(" = ?"))));
        // The entry's values fill the SET part first; the competitor and landing type come last,
        // for the WHERE.
        for (int type : types)
            update.execute(entryValues(box, entry) + QVariantList{compNr, type});
    });
}

void deleteLanding(Database& db, int compNr, int landingType)
{
    // Only this landing type goes. A crew missing from the landing list that loses its last row
    // here is moved to leftOut by the next readLandingStartList.
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM Landing WHERE CompNr = ? AND Landing = ?"), {compNr, landingType});
    });
}

} // namespace orvane
