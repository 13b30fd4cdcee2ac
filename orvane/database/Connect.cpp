#include "database/Connect.h"

#include "database/Globals.h"
#include "database/Penalty.h"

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
    return int16_t(std::clamp(v.toLongLong(), -32768LL, 32767LL));
}

bool hasText(const Record& row, const char* field)
{
    return row.contains(QLatin1String(field)) && !row.text(QLatin1String(field)).isEmpty();
}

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
    const auto field = [&](const char* name) {
        return row->contains(QLatin1String(name)) ? row->value(QLatin1String(name)) : QVariant();
    };
    flags.runway = smallInt(field("Runway"));
    flags.judge = hasText(*row, "Judge");
    flags.jury = hasText(*row, "Jury");
    flags.director = hasText(*row, "Director");
    if (version >= QLatin1String("2.6.2"))
        flags.pent = isTrue(field("Pent"));
    if (version >= QLatin1String("2.6.3"))
        flags.pentTestNr = smallInt(field("PentTestNr"));

    const bool sub = isTrue(field("Sub"));
    const QString compName = row->text(QStringLiteral("CompName"));
    if (version == QLatin1String("2.6.4")) {
        if (sub) {
            flags.sharedComp = true;
            flags.masterFile = field("MasterFile").toString();
        }
    } else if (version >= QLatin1String("2.7.0") && sub) {
        flags.sharedComp = true;
        flags.masterFile = field("MasterFile").toString();
        const QString registered = QSettings().value(QStringLiteral("Share/Master"), QString()).toString();
        if (registered == compName) {
            flags.masterFile = dbPath;
            flags.masterName = compName;
            flags.master = true;
        } else if (!registered.isEmpty() || !field("MasterFile").toString().isEmpty()) {
            flags.masterName = registered;
        } else {
            flags.masterName = compName;
            flags.recalShared = true;
        }
    }
    if (version >= QLatin1String("2.7.0")) {
        flags.useDap = isTrue(field("UseDap"));
        flags.trophy = smallInt(field("Trophy"));
        if (flags.useDap && tableExists(db, QStringLiteral("DepArr"))) {
            flags.depPoints = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey < 30)")).toBool();
            flags.arrPoints = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey > 30)")).toBool();
        }
    }
    return flags;
}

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

QString columnDeclaredType(Database& db, const QString& table, const QString& field)
{
    const QVariant type = db.scalar(
        QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), {table, field});
    return type.isValid() ? type.toString().toUpper() : QString();
}

QString CheckMasterVer(Database& db)
{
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
    if (tableExists(db, QStringLiteral("Route")) && FieldExists(QStringLiteral("Route"), QStringLiteral("OptWpOnly"), db))
        return QStringLiteral("2.7.5");
    return CheckMasterVer(db);
}

std::optional<Record> competition(Database& db)
{
    if (!db.isOpen())
        return std::nullopt;
    Recordset rs(db, QStringLiteral("SELECT * FROM Competition"));
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return rs.record();
}

std::optional<Record> competition()
{
    return competition(gcnnDatabase);
}

void SetGlobal(const QString& version)
{
    applyFlags(readCompetitionFlags(gcnnDatabase, version, gstrDbPath, currentFlags()));
}

void Connect(const QString& path)
{
    Database fresh;
    fresh.open(path);

    // Everything is read from the new file before anything global changes.
    const QString version = DetectDbVersion(fresh);
    const bool oldDb = columnDeclaredType(fresh, QStringLiteral("Waypoint"), QStringLiteral("WpSortKey")) ==
                       QLatin1String("BYTE");
    const bool legDistBool =
        columnDeclaredType(fresh, QStringLiteral("Route"), QStringLiteral("OptLegDist")) == QLatin1String("BIT");
    if (tableExists(fresh, QStringLiteral("Penalty")))
        Add_Def_Penalty(fresh);
    const std::optional<Record> row = competition(fresh);
    const auto field = [&](const char* name) {
        return row && row->contains(QLatin1String(name)) ? row->value(QLatin1String(name)) : QVariant();
    };
    const bool optHandicap = isTrue(field("OptHandicap"));
    const int16_t handiClasses = smallInt(field("HandiClasses"));
    const bool sm2024 = row && row->text(QStringLiteral("CompName")).contains(QLatin1String("DI 2024"));
    const bool competitors = tableExists(fresh, QStringLiteral("Competitor")) &&
                             fresh.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Competitor)")).toBool();
    PenaltyLoad penalties;
    if (tableExists(fresh, QStringLiteral("Penalty")))
        penalties = readPenalties(fresh, optHandicap ? handiClasses : 0);
    CompetitionFlags flags = readCompetitionFlags(fresh, version, path, currentFlags());

    gcnnDatabase = std::move(fresh);
    gstrDbPath = path;
    gstrDbVersion = version;
    gbolOldDb = oldDb;
    gbolLegDistBool = legDistBool;
    gbolSM2024 = sm2024;
    gbolCompetitors = competitors;
    gbolOptHandicap = optHandicap;
    gintHandiClasses = handiClasses;
    gbolHandicap = false;
    gintPenalty = std::move(penalties.table);
    gbytPenaltyLoaded = penalties.loaded;
    gbolGateWidthClasses = penalties.gateWidthClasses;
    applyFlags(std::move(flags));
}

void Connect(int)
{
    gcnnDatabase.close();
    gstrDbPath.clear();
    gstrDbVersion.clear();
}

} // namespace orvane
