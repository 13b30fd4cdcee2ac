/*
 * Opens competition files and derives the program's global state from them. Connect reads a new
 * file completely into an OpenedFile on a connection of its own and only then replaces
 * gcnnDatabase and the globals, so a file that fails to open or read leaves the open competition
 * as it was. The version is detected from which tables and columns exist, and it decides which
 * competition flags are read. Other competition files go through openOtherCompetition and
 * readingOtherCompetition, which turn locks and damage into errors that name the file;
 * readingBeside also finds out which of two files is locked.
 */
#include "database/Connect.h"

#include "database/Globals.h"
#include "database/Penalty.h"
#include "database/Schema.h"
#include "common/Paths.h"

#include <QFileInfo>
#include <QSettings>

namespace orvane {

namespace {

// The competition flags as SetGlobal computes them, before they are set.
struct CompetitionFlags {
    bool pent = false;
    int16_t pentTestNr = 0;
    bool sharedComp = false;
    bool master = false;
    QString masterFile;
    QString masterName;
    bool recalShared = false;
    bool useDap = false;
    bool depPoints = false;
    bool arrPoints = false;
    bool judge = false;
    bool jury = false;
    bool director = false;
    int16_t trophy = 0;
    int16_t runway = 0;
};

int16_t smallInt(const QVariant& v)
{
    // Clamped before the cast, so that 40000 gives 32767 instead of wrapping to a negative number;
    // a null value gives 0.
    return int16_t(std::clamp(v.toLongLong(), -32768LL, 32767LL));
}

bool hasText(const Record& row, const char* field)
{
    return row.contains(QLatin1String(field)) && !row.text(QLatin1String(field)).isEmpty();
}

// Works on a copy of the flags and sets no global, so Connect can run it on a file that may still
// turn out to be unreadable. The flags passed in matter only for masterFile and masterName, which
// are kept unless the row replaces them.
CompetitionFlags readCompetitionFlags(Database& db, const QString& version, const QString& dbPath,
                                      CompetitionFlags flags)
{
    // Flags that come from the row start from their defaults, so that a file
    // without a row keeps nothing of the file opened before it. The master
    // file and name keep their values, as the shared competitions expect.
    flags.pent = false;
    flags.pentTestNr = 0;
    flags.sharedComp = flags.master = flags.recalShared = false;
    flags.useDap = flags.depPoints = flags.arrPoints = false;
    flags.judge = flags.jury = flags.director = false;
    flags.trophy = 0;
    flags.runway = 0;

    const std::optional<Record> row = competition(db);
    if (!row)
        return flags;
    // A column the file's layout lacks reads as a null value, which the conversions below turn
    // into false, 0 or an empty text.
    const auto field = [&](const char* name) {
        return row->contains(QLatin1String(name)) ? row->value(QLatin1String(name)) : QVariant();
    };
    flags.runway = smallInt(field("Runway"));
    flags.judge = hasText(*row, "Judge");
    flags.jury = hasText(*row, "Jury");
    flags.director = hasText(*row, "Director");
    // Versions are compared as text, which orders them rightly only while each part has one digit:
    // "2.6.10" would sort before "2.6.2".
    if (version >= QLatin1String("2.6.2"))
        flags.pent = isTrue(field("Pent"));
    if (version >= QLatin1String("2.6.3"))
        flags.pentTestNr = smallInt(field("PentTestNr"));

    const bool sub = isTrue(field("Sub"));
    const QString compName = row->text(QStringLiteral("CompName"));
    // This version alone takes just the master's file from the row; the master's name and role are
    // worked out from 2.7.0 on.
    if (version == QLatin1String("2.6.4")) {
        if (sub) {
            flags.sharedComp = true;
            flags.masterFile = field("MasterFile").toString();
        }
    } else if (version >= QLatin1String("2.7.0") && sub) {
        flags.sharedComp = true;
        flags.masterFile = field("MasterFile").toString();
        const QSettings settings;
        const QString registered = settings.value(QStringLiteral("Share/Master"), QString()).toString();
        // The master registered with its path is that file, whatever its
        // name now (a renamed master stays the master, a copy of it
        // elsewhere is not it); an older registration knows the name alone.
        const QString registeredPath = settings.value(QStringLiteral("Share/MasterPath"), QString()).toString();
        const bool registeredHere = registeredPath.isEmpty() ? registered == compName
                                                             : sameFile(registeredPath, dbPath) && !registered.isEmpty();
        if (registeredHere) {
            flags.masterFile = dbPath;
            flags.masterName = compName;
            flags.master = true;
        } else if (!registered.isEmpty() || !field("MasterFile").toString().isEmpty()) {
            // Another competition is registered as master, or the row names a master file, so this
            // file is not the master. The name may be empty when only the file is known.
            flags.masterName = registered;
        } else {
            // Neither the settings nor the row knows a master: the competition's own name stands
            // in, and gbolRecalShared marks the case.
            flags.masterName = compName;
            flags.recalShared = true;
        }
    }
    if (version >= QLatin1String("2.7.0")) {
        flags.useDap = isTrue(field("UseDap"));
        flags.trophy = smallInt(field("Trophy"));
        if (flags.useDap && tableExists(db, QStringLiteral("DepArr"))) {
            // SortKey 30 itself counts for neither side: rows with 10 and 30 set depPoints only,
            // and a row with 40 sets arrPoints.
            flags.depPoints = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey < 30)")).toBool();
            flags.arrPoints = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey > 30)")).toBool();
        }
    }
    return flags;
}

// Must list the same fields as applyFlags: one missing here would reach the reader as its default
// instead of the current value.
CompetitionFlags currentFlags()
{
    CompetitionFlags f;
    f.pent = gbolPent;
    f.pentTestNr = gintPentTestNr;
    f.sharedComp = gbolSharedComp;
    f.master = gbolMaster;
    f.masterFile = gstrMasterFile;
    f.masterName = gstrMasterName;
    f.recalShared = gbolRecalShared;
    f.useDap = gbolUseDap;
    f.depPoints = gbolDepPoints;
    f.arrPoints = gbolArrPoints;
    f.judge = gbolJudge;
    f.jury = gbolJury;
    f.director = gbolDirector;
    f.trophy = gintTrophy;
    f.runway = gintRunway;
    return f;
}

void applyFlags(CompetitionFlags f)
{
    gbolPent = f.pent;
    gintPentTestNr = f.pentTestNr;
    gbolSharedComp = f.sharedComp;
    gbolMaster = f.master;
    gstrMasterFile = std::move(f.masterFile);
    gstrMasterName = std::move(f.masterName);
    gbolRecalShared = f.recalShared;
    gbolUseDap = f.useDap;
    gbolDepPoints = f.depPoints;
    gbolArrPoints = f.arrPoints;
    gbolJudge = f.judge;
    gbolJury = f.jury;
    gbolDirector = f.director;
    gintTrophy = f.trophy;
    gintRunway = f.runway;
}

} // namespace

bool tableExists(Database& db, const QString& table)
{
    // Views count as tables, and the name matches whatever its case, as SQLite itself treats
    // names.
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                    "name = ? COLLATE NOCASE"),
                     {table})
               .toLongLong() > 0;
}

bool FieldExists(const QString& table, const QString& field, Database& db)
{
    if (!tableExists(db, table))
        throw Error(err::TableNotFound, QStringLiteral("Table %1: the table does not exist").arg(table));
    return db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                     {table, field})
               .toLongLong() > 0;
}

bool FieldExists(const QString& table, const QString& field)
{
    return FieldExists(table, field, gcnnDatabase);
}

// Gives the type as declared in the table, in capitals, or an empty text when the table or field
// does not exist; unlike FieldExists it does not throw.
QString columnDeclaredType(Database& db, const QString& table, const QString& field)
{
    const QVariant type = db.scalar(
        QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), {table, field});
    return Nz(type).toString().toUpper();
}

QString CheckMasterVer(Database& db)
{
    // Newest first, because the first field found decides: a file with both UseDap and Pent is
    // 2.7.0, not 2.6.2. A new marker must go in by its version.
    static const std::pair<const char*, const char*> markers[] = {
        {"UseDap", "2.7.0"}, {"MasterFile", "2.6.4"}, {"PentTestNr", "2.6.3"}, {"Jury", "2.6.2"}, {"Pent", "2.6.2"},
    };
    for (const auto& [field, version] : markers)
        if (FieldExists(QStringLiteral("Competition"), QLatin1String(field), db))
            return QLatin1String(version);
    return QStringLiteral("2.4.8");
}

QString DetectDbVersion(Database& db)
{
    if (FieldExists(QStringLiteral("Competition"), QStringLiteral("LandGroup"), db))
        return QStringLiteral("2.7.6");
    // The table is tested first because FieldExists throws for a missing table, and a file without
    // Route should fall through to the older markers.
    if (tableExists(db, QStringLiteral("Route")) && FieldExists(QStringLiteral("Route"), QStringLiteral("OptWpOnly"), db))
        return QStringLiteral("2.7.5");
    return CheckMasterVer(db);
}

std::optional<Record> competition(Database& db)
{
    if (!db.isOpen())
        return std::nullopt;
    Recordset rs(db, QStringLiteral("SELECT * FROM Competition"));
    // A competition table without a row is no error: callers get no record and use their defaults.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return rs.record();
}

std::optional<Record> competition()
{
    return competition(gcnnDatabase);
}

// Reads the flags again from the file already open, for instance after its competition row
// changed; the other globals set by Connect stay as they are.
void SetGlobal(const QString& version)
{
    applyFlags(readCompetitionFlags(gcnnDatabase, version, gstrDbPath, currentFlags()));
}

namespace {

// What Connect reads from a new file before anything global changes.
struct OpenedFile {
    QString version;
    bool oldDb = false;
    bool legDistBool = false;
    bool optHandicap = false;
    int16_t handiClasses = 0;
    bool sm2024 = false;
    bool competitors = false;
    PenaltyLoad penalties;
    CompetitionFlags flags;
};

// A file with the competition mark whose pages or tables cannot be read is
// damaged; runs work and says so.
template <typename Work>
void readingDamaged(const QString& path, Work&& work)
{
    try {
        work();
    } catch (const Error& e) {
        // Only these errors mean damage. Others, a lock among them, pass on unchanged, so that a
        // busy file is not reported as damaged.
        if (e.kind() == ErrorKind::Damaged || e.kind() == ErrorKind::NotCompetitionFile
            || e.number() == err::TableNotFound)
            throw damagedFileError(path);
        throw;
    }
}

// A file that lacks part of the layout it claims is damaged.
void requireLayout(Database& db, const QString& version, const QString& path)
{
    if (!layoutProblem(db, version).isEmpty())
        throw damagedFileError(path);
}

OpenedFile readOpenedFile(Database& db, const QString& path)
{
    OpenedFile f;
    f.version = DetectDbVersion(db);
    // Checked before anything is read or written, so the steps below can count on the layout of
    // the detected version.
    requireLayout(db, f.version, path);
    // Older layouts are told by the declared column type, not by the stored values.
    f.oldDb = columnDeclaredType(db, QStringLiteral("Waypoint"), QStringLiteral("WpSortKey")) == QLatin1String("BYTE");
    f.legDistBool = columnDeclaredType(db, QStringLiteral("Route"), QStringLiteral("OptLegDist")) == QLatin1String("BIT");
    const bool hasPenalty = tableExists(db, QStringLiteral("Penalty"));
    // A file that cannot be written uses the defaults in memory (readPenalties).
    if (hasPenalty && !db.isReadOnly())
        Add_Def_Penalty(db);
    const std::optional<Record> row = competition(db);
    const auto field = [&](const char* name) {
        return row && row->contains(QLatin1String(name)) ? row->value(QLatin1String(name)) : QVariant();
    };
    f.optHandicap = isTrue(field("OptHandicap"));
    f.handiClasses = smallInt(field("HandiClasses"));
    f.sm2024 = row && row->text(QStringLiteral("CompName")).contains(QLatin1String("DI 2024"));
    f.competitors = holdsCompetitors(db);
    // With the handicap option off the classes count as 0 here, though gintHandiClasses still gets
    // the stored number.
    if (hasPenalty)
        f.penalties = readPenalties(db, f.optHandicap ? f.handiClasses : 0);
    // The globals still describe the file opened before; its master file and name are the ones
    // that may carry over.
    f.flags = readCompetitionFlags(db, f.version, path, currentFlags());
    return f;
}

} // namespace

bool holdsCompetitors(Database& db)
{
    // The table is tested first, since selecting from a missing one would throw.
    return tableExists(db, QStringLiteral("Competitor"))
           && db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Competitor)")).toBool();
}

void Connect(const QString& path)
{
    Database fresh;
    fresh.open(path, Database::WritableOrReadOnly);
    OpenedFile f;
    readingDamaged(path, [&] { f = readOpenedFile(fresh, path); });

    // Everything that can fail on the new file lies above this line. A new step that reads the
    // file belongs in readOpenedFile, or a failure would leave globals of two competitions mixed.
    gcnnDatabase = std::move(fresh);
    gstrDbPath = path;
    gstrDbVersion = f.version;
    gbolOldDb = f.oldDb;
    gbolLegDistBool = f.legDistBool;
    gbolSM2024 = f.sm2024;
    gbolCompetitors = f.competitors;
    gbolOptHandicap = f.optHandicap;
    gintHandiClasses = f.handiClasses;
    gbolHandicap = false;
    gintPenalty = std::move(f.penalties.table);
    gbytPenaltyLoaded = f.penalties.loaded;
    gbolGateWidthClasses = f.penalties.gateWidthClasses;
    applyFlags(std::move(f.flags));
}

void CheckCompetitionFile(const QString& path)
{
    // The connection lives only in this call; a file that cannot be used shows itself by the error
    // thrown.
    Database db;
    openOtherCompetition(db, path);
}

Error lockedFileError(const QString& path, bool writing)
{
    return Error(err::DatabaseError,
                 QStringLiteral("The file %1 cannot be %2 now: another user or program holds it locked.")
                     .arg(path, writing ? QStringLiteral("written") : QStringLiteral("read")),
                 ErrorKind::BusyOrLocked);
}

namespace {

// Runs work on another file: its lock is reported naming the file.
template <class Work>
void namingLock(const QString& path, Work&& work)
{
    try {
        work();
    } catch (const Error& e) {
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw lockedFileError(path);
        throw;
    }
}

} // namespace

void openOtherCompetition(Database& db, const QString& path, Database::OpenMode mode)
{
    // Opened in a local object and moved to db at the end, so db keeps what it held when opening
    // or the layout check throws.
    Database other;
    namingLock(path, [&] { other.open(path, mode); });
    readingOtherCompetition(path, [&] { requireLayout(other, DetectDbVersion(other), path); });
    db = std::move(other);
}

void readingOtherCompetition(const QString& path, const std::function<void()>& work)
{
    // The lock handler is outermost: readingDamaged lets a lock error through, and it is given the
    // file's name here.
    namingLock(path, [&] { readingDamaged(path, work); });
}

void readingBeside(Database& other, const QString& path, const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& e) {
        if (e.kind() != ErrorKind::BusyOrLocked)
            throw;
        // Whose lock it is: the other file's when it cannot be read now.
        bool otherLocked = false;
        try {
            // A small read on the other connection alone: if it meets a lock too, the other file
            // is the locked one. Any other failure of this probe does not count as a lock.
            other.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const Error& probe) {
            otherLocked = probe.kind() == ErrorKind::BusyOrLocked;
        }
        if (otherLocked)
            throw lockedFileError(path);
        // Not the other file's: the open competition's own file, named.
        if (gcnnDatabase.isOpen() && !gcnnDatabase.path().isEmpty())
            throw lockedFileError(gcnnDatabase.path());
        // No open competition file to name, so the first lock error goes on as it was.
        throw;
    }
}

// Closes the competition; the int only selects this overload. The flags and the penalty table keep
// their values until the next Connect.
void Connect(int)
{
    gcnnDatabase.close();
    gstrDbPath.clear();
    gstrDbVersion.clear();
}

UnreadFileNote unreadFileNote(const QString& path, bool sharedMaster, const QString& chooseCaption)
{
    // Only a master file that is gone gets this note without Retry; one that still exists but is
    // locked or damaged may be readable later.
    if (sharedMaster && !path.isEmpty() && !QFileInfo(path).isFile())
        return {QStringLiteral("\nNothing was read from it. Choose the master's file with \"%1\"; to keep it for good: "
                               "Competition, Edit, untick and tick the shared box, choose the master's file, Update.")
                    .arg(chooseCaption),
                false};
    return {QStringLiteral("\nNothing was read from it. Press Retry to read it again."), true};
}

} // namespace orvane
