/*
 * Brings competitors and their aircraft from another competition's file into the open one.
 * readSourceCompetitors turns the other file into SourceCompetitor rows; heldCompetitors and
 * numberConflicts compare them with what is stored; loadAircrafts and loadCompetitors write them.
 * The aircraft should go in first, since a competitor row refers to its aircraft. The comparisons
 * and both writers work from HeldRows, a snapshot of the stored rows taken when the function
 * starts. otherPersons and the sentence functions compare a sub competition with its master
 * instead. The `shared` flag marks an import in which a number means the same competitor in both
 * files.
 */
#include "competitors/CompetitorImport.h"
#include "database/StoredText.h"

#include "common/Error.h"
#include "competitors/CompetitorRules.h"
#include "competitors/RowWriter.h"
#include "database/Connect.h"
#include "database/Recordset.h"
#include "database/RowCopy.h"
#include "database/Schema.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstring>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// Why a type or colour of an aircraft as another file holds it cannot be
// stored: no text (binary data written past that file's checks) or longer
// than the register holds. Empty when it can.
QString aircraftTextFault(const QVariant& value, const char* column, const char* what, const QString& reg)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.userType() == QMetaType::QByteArray)
        return QStringLiteral("the %1 of the crew's aircraft %2 is no text").arg(QLatin1String(what), reg);
    // The length is measured on what storedText makes of the value, not on the raw text. A column
    // size of 0 or less sets no limit here.
    const int size = textColumnSize(QStringLiteral("Aircraft"), QLatin1String(column));
    if (size > 0 && characterCount(storedText(value.toString())) > size)
        return QStringLiteral("the %1 of the crew's aircraft %2 is longer than the %3 characters the register holds")
            .arg(QLatin1String(what), reg)
            .arg(size);
    return QString();
}

// The competitors of the source with their aircraft type and colour, in its order.
QList<SourceCompetitor> listedCompetitors(Database& source)
{
    QList<SourceCompetitor> rows;
    // The inner join leaves out a competitor whose registration has no row in the source's
    // Aircraft table. There is no ORDER BY, so the order is whatever that file gives.
    Recordset rs(source, QStringLiteral("SELECT \"Competitor\".*, \"Aircraft\".\"AircraftType\" AS \"SourceType\", "
                                        "\"Aircraft\".\"AircraftColor\" AS \"SourceColor\" "
                                        "FROM \"Competitor\" INNER JOIN \"Aircraft\" "
                                        "ON \"Competitor\".\"AircraftReg\" = \"Aircraft\".\"AircraftReg\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        SourceCompetitor c;
        c.sourceFile = source.path();
        c.compNr = rs.value(QStringLiteral("CompNr")).toInt();
        c.firstName = rs.text(QStringLiteral("FirstName"));
        c.surname = rs.text(QStringLiteral("Surname"));
        c.aircraftReg = rs.text(QStringLiteral("AircraftReg"));
        c.aircraftType = rs.text(QStringLiteral("SourceType"));
        c.aircraftColor = rs.text(QStringLiteral("SourceColor"));
        // A fault is noted, not thrown, so the list can still be read. loadAircrafts refuses
        // later, and just when the aircraft of a chosen crew has to be written. The colour is
        // tested if the type passed, so one fault is reported at a time.
        c.aircraftFault = aircraftTextFault(rs.value(QStringLiteral("SourceType")), "AircraftType", "type", c.aircraftReg);
        if (c.aircraftFault.isEmpty())
            c.aircraftFault =
                aircraftTextFault(rs.value(QStringLiteral("SourceColor")), "AircraftColor", "colour", c.aircraftReg);
        c.country = rs.text(QStringLiteral("Country"));
        c.tas = rs.value(QStringLiteral("TAS"));
        c.inComp = isTrue(rs.value(QStringLiteral("InComp")));
        c.female = isTrue(rs.value(QStringLiteral("Female")));
        c.deb = isTrue(rs.value(QStringLiteral("Deb")));
        c.pent = isTrue(rs.value(QStringLiteral("Pent")));
        c.handiClass = rs.value(QStringLiteral("HandiClass"));
        c.street = rs.value(QStringLiteral("Street"));
        c.zipCode = rs.value(QStringLiteral("ZipCode"));
        c.city = rs.value(QStringLiteral("City"));
        c.phoneCell = rs.value(QStringLiteral("PhoneCell"));
        c.email = rs.value(QStringLiteral("Email"));
        c.fai = rs.value(QStringLiteral("FAI"));
        c.medical = rs.value(QStringLiteral("Medical"));
        c.sep = rs.value(QStringLiteral("SEP"));
        rows.append(c);
    }
    return rows;
}

// A name as the user reads it: composed accents, blanks of any kind (the
// no-break space too) outside and in runs read as one blank, case folded.
QString readName(const QString& name)
{
    QString out;
    bool blank = false;
    for (const QChar c : name.normalized(QString::NormalizationForm_C)) {
        if (c.isSpace()) {
            // A blank is held back until another character follows, and dropped while nothing
            // precedes it. "  Olle   Ek " therefore becomes "olle ek" with no blank at either end.
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    // Case folding can break composed characters apart, so the result is composed once more;
    // otherwise equal names could give different keys.
    return out.toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString nameKey(const QString& first, const QString& surname)
{
    // The separator keeps the two parts apart: "Anna Maria" with "Berg" and "Anna" with "Maria
    // Berg" give different keys. These keys compare persons and are not shown.
    return readName(first) + QChar(0x1F) + readName(surname);
}

QString shownName(const QString& first, const QString& surname)
{
    return QStringList({first, surname}).join(QLatin1Char(' ')).trimmed();
}

// A text of blanks is not blank here, and neither is the number 0.
bool isBlank(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().isEmpty(); }

// A text or number as stored: Null and the empty text are one.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // One blank value against a filled one differs, two blank ones agree. The rest is compared as
    // text, so a number 5 equals the text "5", but case and inner blanks count.
    if (isBlank(a) || isBlank(b))
        return isBlank(a) == isBlank(b);
    return a.toString() == b.toString();
}

// Two registrations as the user reads them: blanks outside and case do not count.
bool sameRegistration(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Two speeds as stored: by value; none only to none.
bool sameSpeed(const QVariant& a, const QVariant& b)
{
    if (isBlank(a) || isBlank(b))
        return isBlank(a) == isBlank(b);
    // Both must parse to be compared as numbers, which makes "90" and "90.0" equal. If one does
    // not, the trimmed texts decide.
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB ? x == y : a.toString().trimmed() == b.toString().trimmed();
}

// A speed in a sentence: "90 kt", "no TAS" for none.
QString speedText(const QVariant& tas)
{
    if (isBlank(tas))
        return QStringLiteral("no TAS");
    bool ok = false;
    const double v = tas.toDouble(&ok);
    return (ok ? QString::number(v, 'g', 15) : tas.toString().trimmed()) + QStringLiteral(" kt");
}

// An aircraft and its speed in a sentence: "SP-XYZ at 90 kt".
QString crewText(const QString& reg, const QVariant& tas)
{
    return QStringLiteral("%1 at %2").arg(reg.trimmed().isEmpty() ? QStringLiteral("no aircraft") : reg.trimmed(),
                                          isBlank(tas) ? QStringLiteral("no TAS") : speedText(tas));
}

// A competitor column as a user names it, and whether its two values are
// short enough to be shown.
struct FieldWords {
    const char* name;
    bool withValues;
};
FieldWords fieldWords(const char* column)
{
    static const std::pair<const char*, FieldWords> words[] = {
        {"FirstName", {"first name", true}},   {"Surname", {"surname", true}},
        {"AircraftReg", {"aircraft", true}},   {"Country", {"country", true}},
        {"TAS", {"TAS", true}},                {"InComp", {"in competition", false}},
        {"Street", {"street", false}},         {"ZipCode", {"zip code", false}},
        {"City", {"city", false}},             {"PhoneCell", {"mobile phone", false}},
        {"Email", {"e-mail", false}},          {"FAI", {"FAI licence", false}},
        {"Medical", {"medical", false}},       {"SEP", {"SEP", false}},
        {"Female", {"female", false}},         {"Deb", {"debutant", false}},
        {"Pent", {"pentathlon", false}},       {"HandiClass", {"handicap class", true}},
    };
    // strcmp compares the letters; comparing the pointers would depend on where the literals lie.
    // A column missing from the table is named by its own column name, without values.
    for (const auto& [c, w] : words)
        if (std::strcmp(c, column) == 0)
            return w;
    return {column, false};
}

// The columns a competitor's row takes from the source, in writing order.
// A flag is written as a Yes/No; an optional value left empty is Null.
struct Column {
    const char* name;
    QVariant value;
    // Set for a Yes/No column, which is compared through isTrue on the stored side, so the form
    // the stored flag has does not matter.
    bool flag = false;
};
// The one list behind both comparing and writing: sameRow, differences and loadCompetitors go
// through it, so a column added here is compared, described and written together. It must then
// also be read by the HeldRows constructor, or the held value would seem empty, and be named in
// fieldWords.
std::vector<Column> columnsOf(const SourceCompetitor& c, bool shared)
{
    std::vector<Column> out = {
        {"FirstName", c.firstName},
        {"Surname", c.surname},
        {"AircraftReg", c.aircraftReg},
        {"Country", c.country},
        {"TAS", c.tas},
        {"InComp", c.inComp, true},
    };
    for (const auto& [column, value] : {std::pair<const char*, const QVariant*>{"Street", &c.street},
                                        {"ZipCode", &c.zipCode},
                                        {"City", &c.city},
                                        {"PhoneCell", &c.phoneCell},
                                        {"Email", &c.email},
                                        {"FAI", &c.fai},
                                        {"Medical", &c.medical},
                                        {"SEP", &c.sep}})
        out.push_back({column, isBlank(*value) ? QVariant() : *value});
    // Without `shared` these four stay out of the list. A blank class becomes 0 instead of Null,
    // the same value requireValid checks.
    if (shared) {
        out.push_back({"Female", c.female, true});
        out.push_back({"Deb", c.deb, true});
        out.push_back({"Pent", c.pent, true});
        out.push_back({"HandiClass", isBlank(c.handiClass) ? QVariant(0) : c.handiClass});
    }
    return out;
}

// A value changed, as the user can see it: "surname Berg → Berg-Ek"; two
// names that read alike say how they differ: "first name "Žilvinas" written
// with other blanks (...)", "... with its accents written otherwise".
QString changeText(const QString& what, const QString& here, const QString& there)
{
    // Two texts that readName makes equal may look alike on both sides of an arrow, so the
    // sentence tells the hidden difference instead. Names that differ just in case fall through to
    // the arrow, where "berg → Berg" is visible.
    if (readName(here) == readName(there)) {
        const auto blanks = [](const QString& t) {
            QString out;
            for (const QChar c : t)
                if (c.isSpace())
                    out += c;
            return out;
        };
        if (blanks(here) != blanks(there))
            return QStringLiteral("%1 \"%2\" written with other blanks (a blank at an end, a run of blanks or a "
                                  "no-break space)")
                .arg(what, there.simplified());
        if (here != there && here.normalized(QString::NormalizationForm_C) == there.normalized(QString::NormalizationForm_C))
            return QStringLiteral("%1 \"%2\" with its accents written otherwise").arg(what, there.trimmed());
    }
    return QStringLiteral("%1 %2 → %3").arg(what, here.trimmed(), there.trimmed());
}

// The open competition's competitors and aircraft as stored.
struct HeldRows {
    QHash<int, QHash<QString, QVariant>> competitors;  // CompNr -> column -> value
    // Keyed by the exact registration text, while sameRegistration ignores case and outer blanks;
    // "se-abc" is another aircraft here than "SE-ABC".
    QHash<QString, std::pair<QVariant, QVariant>> aircraft;  // registration -> type, colour

    // Reads both tables once. Rows written afterwards do not appear here, so loadAircrafts and
    // loadCompetitors keep their own sets of what they added. That also lets loadCompetitors name
    // the crew that an update replaced.
    explicit HeldRows(Database& db)
    {
        Recordset rs(db, QStringLiteral("SELECT * FROM \"Competitor\""));
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
            QHash<QString, QVariant> row;
            for (const char* column : {"FirstName", "Surname", "AircraftReg", "Country", "TAS", "InComp", "Street",
                                       "ZipCode", "City", "PhoneCell", "Email", "FAI", "Medical", "SEP", "Female",
                                       "Deb", "Pent", "HandiClass"})
                row.insert(QLatin1String(column), rs.value(QLatin1String(column)));
            competitors.insert(rs.value(QStringLiteral("CompNr")).toInt(), row);
        }
        Recordset ac(db, QStringLiteral("SELECT * FROM \"Aircraft\""));
        for (ac.MoveFirst(); !ac.isEOF(); ac.MoveNext())
            aircraft.insert(ac.text(QStringLiteral("AircraftReg")),
                            {ac.value(QStringLiteral("AircraftType")), ac.value(QStringLiteral("AircraftColor"))});
    }

    QString nameOf(int nr) const
    {
        const auto row = competitors.value(nr);
        return shownName(row.value(QStringLiteral("FirstName")).toString(), row.value(QStringLiteral("Surname")).toString());
    }
    // Needs a held number: for one not held, an empty name would be compared. The callers test
    // competitors.contains first; the same goes for sameRow, swappedPerson, sameCrew and
    // differences.
    bool samePerson(const SourceCompetitor& c) const
    {
        const auto row = competitors.value(c.compNr);
        return nameKey(row.value(QStringLiteral("FirstName")).toString(), row.value(QStringLiteral("Surname")).toString())
               == nameKey(c.firstName, c.surname);
    }
    bool sameRow(const SourceCompetitor& c, bool shared) const
    {
        const auto row = competitors.value(c.compNr);
        for (const Column& column : columnsOf(c, shared)) {
            const QVariant here = row.value(QLatin1String(column.name));
            if (column.flag ? isTrue(here) != column.value.toBool() : !sameValue(here, column.value))
                return false;
        }
        return true;
    }
    bool sameAircraft(const SourceCompetitor& c) const
    {
        const auto it = aircraft.constFind(c.aircraftReg);
        // An aircraft not held yet counts as the same, because there is no stored type or colour
        // to overwrite; loadAircrafts inserts it.
        return it == aircraft.cend()
               || (sameValue(it->first, wantedType(c)) && sameValue(it->second, c.aircraftColor));
    }
    // An empty type is written as a single space. The comparison has to use the same text, or an
    // aircraft without a type would look changed at each import.
    static QString wantedType(const SourceCompetitor& c)
    {
        return c.aircraftType.isEmpty() ? QStringLiteral(" ") : c.aircraftType;
    }
    // The same person under the number with first name and surname swapped.
    bool swappedPerson(const SourceCompetitor& c) const
    {
        const auto row = competitors.value(c.compNr);
        return nameKey(row.value(QStringLiteral("FirstName")).toString(), row.value(QStringLiteral("Surname")).toString())
               == nameKey(c.surname, c.firstName);
    }
    // The same aircraft and speed as the source's: one crew.
    bool sameCrew(const SourceCompetitor& c) const
    {
        const auto row = competitors.value(c.compNr);
        return sameRegistration(row.value(QStringLiteral("AircraftReg")).toString(), c.aircraftReg)
               && sameSpeed(row.value(QStringLiteral("TAS")), c.tas);
    }
    // What the source's row changes of the held one, in words.
    QString differences(const SourceCompetitor& c) const
    {
        const auto row = competitors.value(c.compNr);
        QStringList out;
        // Compares with `shared` set, as heldCompetitors does through sameRow, and then the
        // aircraft as sameAircraft does. A row judged Differs therefore gets at least one phrase.
        for (const Column& column : columnsOf(c, true)) {
            const QVariant here = row.value(QLatin1String(column.name));
            if (column.flag ? isTrue(here) == column.value.toBool() : sameValue(here, column.value))
                continue;
            const FieldWords words = fieldWords(column.name);
            if (!words.withValues)
                out << QLatin1String(words.name);
            else if (QLatin1String(column.name) == QLatin1String("TAS"))
                out << QStringLiteral("TAS %1 → %2").arg(speedText(here), speedText(column.value));
            else
                out << changeText(QLatin1String(words.name), here.toString(), column.value.toString());
        }
        const auto it = aircraft.constFind(c.aircraftReg);
        if (it != aircraft.cend()) {
            if (!sameValue(it->first, wantedType(c)))
                out << QStringLiteral("aircraft type %1 → %2").arg(it->first.toString().trimmed(), c.aircraftType);
            if (!sameValue(it->second, c.aircraftColor))
                out << QStringLiteral("aircraft colour %1 → %2").arg(it->second.toString().trimmed(), c.aircraftColor);
        }
        return out.join(QStringLiteral(", "));
    }
};

// A competitor of the source file as a refusal names him: "Competitor 5
// (Olle Ek) of the file /x/master.mdb".
QString sourceCompetitorText(const SourceCompetitor& c)
{
    const QString name = shownName(c.firstName, c.surname);
    // The number is turned into text so that the three go into one arg call, which does not search
    // inserted values for markers; a "%1" in a file name stays as it is.
    return QStringLiteral("Competitor %1%2 of the file %3")
        .arg(QString::number(c.compNr), name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name), c.sourceFile);
}

// `text` has to end in a request such as "Enter it", because " in that file, or leave the crew
// out" continues it. The sentence also says that nothing was imported, so the caller has to undo
// rows written earlier in the same run.
[[noreturn]] void refuseSourceRow(const QString& text)
{
    throw Error(err::DatabaseError, text + QStringLiteral(" in that file, or leave the crew out of the import; nothing was imported."),
                ErrorKind::OtherConstraint);
}

// A competitor to be written lacks a value the register requires.
void requireComplete(const SourceCompetitor& c)
{
    const std::pair<const QString*, const char*> required[] = {
        {&c.firstName, "first name"}, {&c.surname, "surname"}, {&c.country, "country"}};
    for (const auto& [value, field] : required)
        if (value->trimmed().isEmpty())
            refuseSourceRow(QStringLiteral("%1 has no %2. Enter it").arg(sourceCompetitorText(c), QLatin1String(field)));
}

// A competitor to be written holds a value the register's rules refuse.
void requireValid(const SourceCompetitor& c, bool shared, std::optional<int> handiClasses)
{
    // The class is handed over just when it will be written, with blank as 0 like in columnsOf.
    // Without `shared` an empty QVariant stands in its place, so a source class that is not copied
    // plays no part.
    const CompetitorValues values{c.tas, shared ? (isBlank(c.handiClass) ? QVariant(0) : c.handiClass) : QVariant(),
                                  c.fai, c.medical, c.sep};
    if (const auto refused = competitorRowRefusal(values, handiClasses))
        refuseSourceRow(QStringLiteral("%1: %2 Correct it").arg(sourceCompetitorText(c), competitorRefusalText(*refused)));
}

} // namespace

QList<SourceCompetitor> readSourceCompetitors(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Error(err::DatabaseError, QStringLiteral("Could not find file '%1'.").arg(path), ErrorKind::CannotOpen);
    Database source;
    openOtherCompetition(source, path);
    QList<SourceCompetitor> rows;
    readingOtherCompetition(path, [&] { rows = listedCompetitors(source); });
    return rows;
}

int loadAircrafts(Database& db, const QList<SourceCompetitor>& rows, bool shared, int* appended)
{
    // `appended` counts the inserted aircraft and may be null; the return value counts the updated
    // ones.
    if (appended)
        *appended = 0;
    const HeldRows held(db);
    // `present` starts with the held registrations and grows with each insert, so the second crew
    // flying a new aircraft does not insert it twice.
    QSet<QString> present;
    for (auto it = held.aircraft.cbegin(); it != held.aircraft.cend(); ++it)
        present.insert(it.key());
    QSet<QString> updated;
    // An aircraft the file holds in a form no row takes refuses the import,
    // naming his crew.
    const auto requireAircraftText = [](const SourceCompetitor& c) {
        if (!c.aircraftFault.isEmpty())
            refuseSourceRow(QStringLiteral("%1: %2. Correct it").arg(sourceCompetitorText(c), c.aircraftFault));
    };
    for (const SourceCompetitor& c : rows) {
        const QVariant colour = c.aircraftColor.isEmpty() ? QVariant() : QVariant(c.aircraftColor);
        // A known aircraft is rewritten just in a shared import, and there just if it was held at
        // the start, has not been updated in this run and differs. When crews bring different data
        // for one registration, the first that differs from the stored aircraft wins.
        if (present.contains(c.aircraftReg)) {
            // The master's aircraft as the master holds it, once per registration.
            if (!shared || updated.contains(c.aircraftReg) || !held.aircraft.contains(c.aircraftReg)
                || held.sameAircraft(c))
                continue;
            // Checked after the skips above, so a faulty text stops the import just where it would
            // be written.
            requireAircraftText(c);
            writeSourceRow(c.sourceFile, db.path(), [&] {
                db.execute(QStringLiteral("UPDATE \"Aircraft\" SET \"AircraftType\" = ?, \"AircraftColor\" = ? "
                                          "WHERE \"AircraftReg\" = ?"),
                           {HeldRows::wantedType(c), colour, c.aircraftReg});
            });
            updated.insert(c.aircraftReg);
            continue;
        }
        requireAircraftText(c);
        writeSourceRow(c.sourceFile, db.path(), [&] {
            db.execute(QStringLiteral("INSERT INTO \"Aircraft\" (\"AircraftReg\", \"AircraftType\", \"AircraftColor\") "
                                      "VALUES (?, ?, ?)"),
                       {c.aircraftReg, HeldRows::wantedType(c), colour});
        });
        present.insert(c.aircraftReg);
        if (appended)
            ++*appended;
    }
    return int(updated.size());
}

QList<HeldCompetitor> heldCompetitors(Database& db, const QList<SourceCompetitor>& rows)
{
    const HeldRows held(db);
    QList<HeldCompetitor> out;
    // One entry is added per source row, in the same order, so both lists can be walked by one
    // index. A number not held keeps the default HeldCompetitor.
    for (const SourceCompetitor& c : rows) {
        HeldCompetitor h;
        if (held.competitors.contains(c.compNr)) {
            h.nameHere = held.nameOf(c.compNr);
            // The person is tested first, so a number held by someone else is OtherPerson however
            // many fields agree, and `differs` is not filled for him.
            h.state = !held.samePerson(c)                                   ? HeldCompetitor::OtherPerson
                      : held.sameRow(c, true) && held.sameAircraft(c) ? HeldCompetitor::Same
                                                                              : HeldCompetitor::Differs;
            if (h.state == HeldCompetitor::Differs)
                h.differs = held.differences(c);
        }
        out << h;
    }
    return out;
}

QList<NumberConflict> numberConflicts(Database& db, const QList<SourceCompetitor>& rows)
{
    const HeldRows held(db);
    QList<NumberConflict> out;
    // The same test that loadCompetitors makes before it throws, so an empty result means that a
    // shared import will not be refused for this reason, as long as the stored rows stay
    // unchanged.
    for (const SourceCompetitor& c : rows)
        if (held.competitors.contains(c.compNr) && !held.samePerson(c))
            out << NumberConflict{c.compNr, held.nameOf(c.compNr), shownName(c.firstName, c.surname)};
    return out;
}

QList<NumberConflict> otherPersons(Database& here, Database& master)
{
    const HeldRows held(here);
    QList<NumberConflict> out;
    // Columns are read by position below: 0 number, 1 and 2 names, 3 aircraft, 4 speed, 5 Female.
    // A change in this list has to be followed there.
    Statement st(master, QStringLiteral("SELECT \"CompNr\", \"FirstName\", \"Surname\", \"AircraftReg\", \"TAS\", "
                                        "\"Female\" FROM \"Competitor\" ORDER BY \"CompNr\""));
    while (st.step()) {
        SourceCompetitor c;
        c.compNr = int(st.columnInt64(0));
        c.firstName = st.value(1).toString();
        c.surname = st.value(2).toString();
        c.aircraftReg = st.value(3).toString();
        c.tas = st.value(4);
        if (!held.competitors.contains(c.compNr))
            continue;
        NumberConflict n{c.compNr, held.nameOf(c.compNr), shownName(c.firstName, c.surname)};
        n.femaleHere = isTrue(held.competitors.value(c.compNr).value(QStringLiteral("Female")));
        n.femaleMaster = isTrue(st.value(5));
        // Three outcomes: another person, perhaps with the names swapped; the same person with
        // another aircraft or speed; or full agreement, which is skipped. otherCrew and swapped
        // are thus not set together, and the crew fields are filled for otherCrew alone.
        if (!held.samePerson(c)) {
            n.swapped = held.swappedPerson(c);
        } else if (!held.sameCrew(c)) {
            const auto row = held.competitors.value(c.compNr);
            n.otherCrew = true;
            n.aircraftHere = row.value(QStringLiteral("AircraftReg")).toString();
            n.tasHere = row.value(QStringLiteral("TAS"));
            n.aircraftMaster = c.aircraftReg;
            n.tasMaster = c.tas;
        } else {
            continue;
        }
        out << n;
    }
    return out;
}

namespace {

// The words of one side's sentences: the sub's windows ("this
// competition", "the master") and the master's share window ("the sub
// competition", "this competition").
struct Sides {
    const char* ownFile;    // "this competition's"
    const char* otherFile;  // "the master's"
    const char* otherPlace; // "in the master"
    const char* taken;      // "his row and results are not taken"
    const char* where;      // where the competitor import is run: "" or " in the sub competition"
    const char* gives;      // "gives him the master's"
    bool fromSub;           // the sentence is the sub's: here is the sub
};

// "23 Marek Zieliński flies SP-XYZ at 90 kt here and SP-MZA at 85 kt in
// the master", the side the sentence speaks from first.
QString crewFlies(const NumberConflict& n, bool fromSub, const char* otherPlace)
{
    // In a NumberConflict `here` is the sub's side and `master` the master's in both windows.
    // fromSub picks which of them the sentence calls "here".
    const QString ownName = fromSub ? n.here : n.master;
    const QString ownCrew = fromSub ? crewText(n.aircraftHere, n.tasHere) : crewText(n.aircraftMaster, n.tasMaster);
    const QString otherCrew = fromSub ? crewText(n.aircraftMaster, n.tasMaster) : crewText(n.aircraftHere, n.tasHere);
    return QStringLiteral("%1 %2 flies %3 here and %4 %5")
        .arg(QString::number(n.compNr), ownName, ownCrew, otherCrew, QLatin1String(otherPlace));
}

// The words of a sentence about a woman: "his" and "him" become "her",
// "he" "she" (whole words of the sentence's own text, never of a name).
QString pronouns(const char* text, bool female)
{
    QString out = QLatin1String(text);
    if (!female)
        return out;
    // The word boundaries keep "this", "the" and "then" whole although they contain one of the
    // words. The expression is static, so it is built once.
    static const QRegularExpression word(QStringLiteral("\\b(his|him|he)\\b"));
    QString result;
    qsizetype at = 0;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text before the match is copied, then the replaced word; `at` moves behind the
        // match, and the rest is added at the end. "his row and results are not taken" becomes
        // "her row and results are not taken".
        result += out.mid(at, m.capturedStart() - at);
        result += m.captured(1) == QLatin1String("he") ? QStringLiteral("she") : QStringLiteral("her");
        at = m.capturedEnd();
    }
    return result + out.mid(at);
}

QString crewSentence(const NumberConflict& n, const Sides& s)
{
    // The crew the sentence speaks of: the person holding the number in the
    // file it speaks from.
    const bool female = s.fromSub ? n.femaleHere : n.femaleMaster;
    if (n.otherCrew)
        return QStringLiteral("%1: %2 until %3 one aircraft at one speed in both "
                              "(File > Import Data > From Master > Competitors%4 %5)")
            .arg(crewFlies(n, s.fromSub, s.otherPlace), pronouns(s.taken, female), pronouns("he flies", female),
                 QLatin1String(s.where), pronouns(s.gives, female));
    // The sub's name first in either window, as stored.
    QString text = QStringLiteral("%1: %2 \"%3\" is not %4 \"%5\"; %6")
                       .arg(QString::number(n.compNr), QLatin1String(s.fromSub ? s.ownFile : s.otherFile), n.here,
                            QLatin1String(s.fromSub ? s.otherFile : s.ownFile), n.master, pronouns(s.taken, female));
    // The advice to import is given for swapped names alone; for two otherwise different names the
    // sentence ends without it.
    if (n.swapped)
        text += QStringLiteral(". If they are one person with the names swapped, make them one%1: File > Import Data > "
                               "From Master > Competitors, %2, Import and answer Yes")
                    .arg(QLatin1String(s.where), pronouns("tick him", female));
    return text;
}

} // namespace

QString otherCrewPhrase(const NumberConflict& n)
{
    return crewFlies(n, true, "in the master");
}

QString otherPersonSentence(const NumberConflict& n)
{
    // The braces fill Sides by position, so their order must follow its fields.
    return crewSentence(n, {"this competition's", "the master's", "in the master", "his row and results are not taken",
                            "", "gives him the master's", true});
}

QString otherPersonInSubSentence(const NumberConflict& n)
{
    // Here the master speaks: fromSub is false, so crewSentence takes the Female flag from the
    // master and crewFlies puts the master's crew first. `where` is filled because the import has
    // to be run in the other competition.
    return crewSentence(n, {"this competition's", "the sub competition's", "in the sub competition",
                            "his results are not given", " in the sub competition", "gives him this competition's",
                            false});
}

QString numberConflictQuestion(const QList<NumberConflict>& conflicts)
{
    QStringList lines;
    for (const NumberConflict& n : conflicts)
        lines << QStringLiteral("Competitor %1 of this competition is %2; the master's competitor %1 is %3.")
                     .arg(QString::number(n.compNr), n.here, n.master);
    return lines.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nOnly if they are the same person under a new name, answer Yes: the master's "
                            "competitor then takes the place here, with every result stored under the number. "
                            "Otherwise answer No: nothing is imported; give the competitor another number in one "
                            "of the files first.");
}

CompetitorLoad loadCompetitors(Database& db, const QList<SourceCompetitor>& rows, bool shared, bool takeOtherPersons)
{
    const HeldRows held(db);
    QSet<QString> names;
    // A held competitor with a Null in either name is left out, so he cannot make an incoming
    // person look known.
    for (auto it = held.competitors.cbegin(); it != held.competitors.cend(); ++it)
        if (!it->value(QStringLiteral("FirstName")).isNull() && !it->value(QStringLiteral("Surname")).isNull())
            names.insert(nameKey(it->value(QStringLiteral("FirstName")).toString(),
                                 it->value(QStringLiteral("Surname")).toString()));
    int next = nextCompetitorNumber(db);
    // The master's class is checked against this competition's classes while it uses them.
    std::optional<int> handiClasses;
    {
        // handiClasses stays empty when the competition has no row or OptHandicap is off, so
        // requireValid then gets no class count to check against.
        Statement st(db, QStringLiteral("SELECT \"OptHandicap\", \"HandiClasses\" FROM \"Competition\""));
        if (st.step() && isTrue(st.value(0)))
            handiClasses = int(st.columnInt64(1));
    }
    CompetitorLoad result;
    for (const SourceCompetitor& c : rows) {
        const QString name = nameKey(c.firstName, c.surname);
        // An update needs a shared import and a held number. In an unshared import the source's
        // number means nothing here, so the name alone decides whether the competitor is known.
        const bool update = shared && held.competitors.contains(c.compNr);
        if (update) {
            // The exception leaves the loop in the middle, so rows written before it are left to
            // the caller to undo. takeOtherPersons corresponds to a Yes to numberConflictQuestion.
            if (!held.samePerson(c) && !takeOtherPersons)
                throw Error(err::DatabaseError,
                            QStringLiteral("Competitor %1 of this competition is %2, the master's competitor %1 is %3: "
                                           "a number held by another person is not taken; nothing was imported.")
                                .arg(QString::number(c.compNr), held.nameOf(c.compNr), shownName(c.firstName, c.surname)),
                            ErrorKind::OtherConstraint);
            if (held.samePerson(c) && held.sameRow(c, shared)) {
                ++result.same;
                continue;
            }
        } else if (names.contains(name)) {
            // A new number with a known name is passed over. The shared import counts it for the
            // summary; the other one skips it without a count.
            if (shared)
                ++result.elsewhere;
            continue;
        }
        requireComplete(c);
        requireValid(c, shared, handiClasses);
        RowWriter row;
        // The master's number is kept in a shared import; otherwise the row gets the next one
        // here. An update leaves the number out, since it is the key of the row being changed.
        if (!update)
            row.put(QStringLiteral("CompNr"), shared ? c.compNr : next);
        for (const Column& column : columnsOf(c, shared)) {
            // A new row leaves an empty optional value to the table.
            if (!update && column.value.isNull())
                continue;
            // Texts are stored composed, as the competitor window stores them.
            row.put(QLatin1String(column.name), column.value.userType() == QMetaType::QString
                                                    ? QVariant(storedText(column.value.toString()))
                                                    : column.value);
        }
        if (update) {
            writeSourceRow(c.sourceFile, db.path(),
                           [&] { row.updateWhere(db, QStringLiteral("Competitor"), QStringLiteral("CompNr"), c.compNr); });
            ++result.updated;
            // `held` still has the row from before the update, so the comparison and the "replaced
            // by" text show the old crew against the new one.
            if (!held.sameCrew(c)) {
                const auto was = held.competitors.value(c.compNr);
                result.replacedCrews << QStringLiteral("%1 %2: %3 replaced by %4")
                                            .arg(QString::number(c.compNr), shownName(c.firstName, c.surname),
                                                 crewText(was.value(QStringLiteral("AircraftReg")).toString(),
                                                          was.value(QStringLiteral("TAS"))),
                                                 crewText(c.aircraftReg, c.tas));
            }
        } else {
            writeSourceRow(c.sourceFile, db.path(), [&] { row.insertInto(db, QStringLiteral("Competitor")); });
            // Counted up after the insert, so passed-over rows use no number: with `next` at 12
            // and the second of three rows known already, the others get 12 and 13.
            if (!shared)
                ++next;
            ++result.added;
        }
        // A name just written counts as known from here on, so a person listed twice under two new
        // numbers is added once.
        names.insert(name);
    }
    return result;
}

QString competitorImportSummary(const CompetitorLoad& load, bool shared)
{
    // Both forms are whole phrases, since verb and pronoun change along with the noun.
    const auto count = [](int n, const char* one, const char* many) {
        return n == 1 ? QStringLiteral("1 ") + QLatin1String(one) : QString::number(n) + QLatin1Char(' ') + QLatin1String(many);
    };
    QString text = QString::number(load.added) + QStringLiteral(" competitors loaded into database.");
    // loadCompetitors does not fill newAircraft or aircraft; the caller has to set them, from the
    // two counts of loadAircrafts, or their lines are missing from the text.
    if (load.newAircraft > 0)
        text += QLatin1Char('\n')
                + count(load.newAircraft, "aircraft new to this competition was added with its competitor.",
                        "aircraft new to this competition were added with their competitors.");
    // The counts below arise in a shared import alone, so the text ends here for the other kind.
    if (!shared)
        return text;
    if (load.updated > 0)
        text += QLatin1Char('\n')
                + count(load.updated, "competitor held already was updated from the master; his results are kept.",
                        "competitors held already were updated from the master; their results are kept.");
    if (load.same > 0)
        text += QLatin1Char('\n')
                + count(load.same, "competitor held already was the same as in the master: nothing changed for him.",
                        "competitors held already were the same as in the master: nothing changed for them.");
    for (const QString& crew : load.replacedCrews)
        text += QStringLiteral("\nAircraft and speed taken from the master: ") + crew + QLatin1Char('.');
    if (load.aircraft > 0)
        text += QLatin1Char('\n') + QString::number(load.aircraft)
                + QStringLiteral(" aircraft held already took the master's type and colour.");
    if (load.elsewhere > 0)
        text += QLatin1Char('\n')
                + count(load.elsewhere,
                        "competitor was passed over: this competition holds his name under another number.",
                        "competitors were passed over: this competition holds their names under another number.");
    return text;
}

QSet<int> competitorNumbers(Database& db)
{
    QSet<int> numbers;
    // Read afresh from the database at each call, so numbers added since an earlier call are
    // included.
    Statement st(db, QStringLiteral("SELECT \"CompNr\" FROM \"Competitor\""));
    while (st.step())
        numbers.insert(int(st.columnInt64(0)));
    return numbers;
}

} // namespace orvane
