/*
 * Judges the values of a competitor, both as typed in the boxes and as they are about to be
 * stored, and reads, writes and deletes the register's rows. tasFault and handicapClassFault hold
 * the limits; the box checks feed them typed text and competitorRowRefusal feeds them stored
 * values, so both ways end at the same limits. saveCompetitor converts the box texts itself,
 * passes the results through competitorRowRefusal and only then builds the row, so it does not
 * depend on the box checks having run. Refusals come back as text or are thrown; nothing here
 * shows a message.
 */
#include "competitors/CompetitorRules.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/OleDate.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "competitors/RowWriter.h"
#include "database/Recordset.h"
#include "database/Schema.h"


#include <cmath>
#include <limits>

namespace orvane {

namespace {

// A whole number the box holds, or error 13.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    // The comparison with floor refuses a fraction instead of letting CInt turn it into a
    // neighbouring number: "90.5" ends as error 13.
    if (!ok || v != std::floor(v))
        throw Error(err::TypeMismatch);
    return CInt(v);
}

// Both callers test for empty text first, so an empty box does not get here and does not raise
// error 13.
QVariant dateValue(const QString& text)
{
    const auto d = readDateText(text);
    if (!d)
        throw Error(err::TypeMismatch);
    return *d;
}

// A date box's value as the rules read it: Null for an empty box.
QVariant storedDate(const QString& text)
{
    // The date becomes an Automation number because competitorRowRefusal reads dates through
    // storedNumber. The invalid QVariant of an empty box is skipped there, so a missing date is no
    // fault.
    return text.isEmpty() ? QVariant() : QVariant(dateToOle(dateValue(text).toDate()));
}

} // namespace

TasFault tasFault(std::optional<double> knots)
{
    // NaN must be caught first: it compares false with 55 and would slip past the minimum.
    if (!knots || !std::isfinite(*knots))
        return TasFault::NotNumeric;
    if (*knots < 55)
        return TasFault::BelowMinimum;
    // The minimum has been tested by now, so 52.5 counts as below it, while 57.5 and 57 (remainder
    // 2) end here and 60 passes.
    if (*knots != std::floor(*knots) || std::fmod(*knots, 5.0) != 0.0)
        return TasFault::NotMultipleOf5;
    return TasFault::None;
}

HandicapFault handicapClassFault(std::optional<double> handiClass, int classes)
{
    if (!handiClass || !std::isfinite(*handiClass))
        return HandicapFault::NotNumeric;
    // The upper limit comes before the whole-number test, which decides the message: with 4
    // classes, 4.5 and 5 are above the classes, 2.5 and -1 are outside them, and 0 and 4 pass.
    if (*handiClass > classes)
        return HandicapFault::AboveClasses;
    if (*handiClass < 0 || *handiClass != std::floor(*handiClass))
        return HandicapFault::OutsideClasses;
    return HandicapFault::None;
}

namespace {

// A stored number: a number column's value, or a text that reads as one
// in Latin digits; nullopt for Null, empty or anything else.
std::optional<double> storedNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Writes a number with up to 15 significant digits, so 55.0 shows as "55". Null gives the empty
// text, which competitorRefusalText words as "is empty".
QString storedText(const QVariant& v)
{
    if (const auto d = storedNumber(v))
        return QString::number(*d, 'g', 15);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

// Tests TAS, then the handicap class, then the three dates, and returns at the first refusal. A
// Null TAS is refused, whereas a Null class or date counts as not set and passes.
std::optional<CompetitorRefusal> competitorRowRefusal(const CompetitorValues& row, std::optional<int> handiClasses)
{
    if (tasFault(storedNumber(row.tas)) != TasFault::None)
        return CompetitorRefusal{QStringLiteral("TAS"), storedText(row.tas),
                                 QStringLiteral("a whole multiple of 5 kt, at least 55 kt")};
    // Without a number of classes the ceiling is 32767, the largest int16_t, so the same fault
    // function serves both cases.
    if (!row.handiClass.isNull() && row.handiClass.isValid()
        && handicapClassFault(storedNumber(row.handiClass), handiClasses.value_or(std::numeric_limits<int16_t>::max()))
               != HandicapFault::None)
        return CompetitorRefusal{QStringLiteral("handicap class"), storedText(row.handiClass),
                                 handiClasses ? QStringLiteral("a whole number from 0 to %1, the handicap classes of this "
                                                               "competition")
                                                    .arg(*handiClasses)
                                              : QStringLiteral("a whole number, 0 or more")};
    // The number beside each value is its position in competitorDateBoxes(), not a box index. The
    // two orders must stay alike, or a refusal names the wrong date.
    const std::pair<const QVariant*, int> dates[] = {{&row.fai, 0}, {&row.medical, 1}, {&row.sep, 2}};
    for (const auto& [value, k] : dates) {
        if (value->isNull() || !value->isValid())
            continue;
        // A date has to arrive as an Automation number here; a date text such as "2025-06-30" does
        // not read as a number and is refused.
        const std::optional<double> ole = storedNumber(*value);
        // The size is tested before oleToDate is called, so a number far outside the calendar is
        // refused without being converted.
        const bool fits = ole && std::fabs(*ole) < 3.0e6 && inDateBoxYears(oleToDate(*ole));
        if (fits)
            continue;
        // A day Qt can name is shown as a date, anything else as stored.
        const QDate day = ole && std::fabs(*ole) < 3.0e6 ? oleToDate(*ole) : QDate();
        return CompetitorRefusal{competitorDateBoxes().at(size_t(k)).second,
                                 day.isValid() ? shownDate(day) : storedText(*value),
                                 QStringLiteral("a date from 1900 to %1").arg(clockToday().year() + 100)};
    }
    return std::nullopt;
}

QString competitorRefusalText(const CompetitorRefusal& r)
{
    if (r.value.trimmed().isEmpty())
        return QStringLiteral("%1 is empty: %1 is %2.").arg(r.field, r.takes);
    // The three texts go in with one arg call, which replaces the markers in a single pass; a
    // stored value that itself contains "%3" is left as it is.
    return QStringLiteral("%1 %2 is refused: %1 is %3.").arg(r.field, r.value, r.takes);
}

// A text with two readings is refused at once, a comma text is rewritten next, and only the
// resulting text is measured against the TAS limits. The window therefore has to take over the
// returned text together with the message.
TasCheck checkTas(const QString& text)
{
    TasCheck c{text, QString()};
    // "1,200" under en_US is 1200 to some and 1.2 to others: neither.
    if (const EitherMarkNumber r = eitherMarkNumber(text); r.twoReadings()) {
        // Returning before the comma step leaves the typed text in the box unchanged.
        c.message = twoReadingsRefusal(QStringLiteral("TAS"), text, r);
        return c;
    }
    // "62,5" is turned into "62.5", read as a number and written back by vbFormat. localeNumber
    // below reads that new text, not the typed one, and 62.5 then fails as no multiple of 5.
    if (c.text.contains(QLatin1Char(','))) {
        QString point = c.text;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        c.text = vbFormat(typedLeadingValue(point), QString());
    }
    // The value the save stores (wholeNumber): the checks read that one.
    bool numeric = false;
    const double local = localeNumber(c.text, &numeric);
    switch (tasFault(numeric ? std::optional<double>(local) : std::nullopt)) {
    case TasFault::NotNumeric:
        c.message = localeNumberRefusal(QStringLiteral("TAS"), c.text, QStringLiteral("TAS must be a numeric value!"));
        break;
    case TasFault::BelowMinimum: c.message = QStringLiteral("Input a numeric value => 55 kt!"); break;
    case TasFault::NotMultipleOf5: c.message = QStringLiteral("TAS should be a multiple of 5!"); break;
    case TasFault::None: break;
    }
    return c;
}

HandicapCheck checkHandicapClass(const QString& text, int classes)
{
    // The replacement happens before the number is read, so an empty box is judged as class 0 and
    // passes.
    HandicapCheck c{text.isEmpty() ? QStringLiteral("0") : text, QString()};
    bool numeric = false;
    const double v = localeNumber(c.text, &numeric);
    switch (handicapClassFault(numeric ? std::optional<double>(v) : std::nullopt, classes)) {
    case HandicapFault::NotNumeric:
        c.message = localeNumberRefusal(QStringLiteral("Handicap class"), c.text,
                                        QStringLiteral("Handicap class must be a numeric value!"));
        break;
    case HandicapFault::AboveClasses: c.message = QStringLiteral("Handicap class must be max. %1!").arg(classes); break;
    case HandicapFault::OutsideClasses:
        c.message = QStringLiteral("Handicap class must be a whole number from 0 to %1!").arg(classes);
        break;
    case HandicapFault::None: break;
    }
    return c;
}

// The list is built once and shared by reference. competitorRowRefusal picks entries by position
// and firstMissingBox uses the numbers as indexes into its 16 texts, so the order counts and each
// number must stay below 16.
const std::vector<std::pair<int, QString>>& competitorDateBoxes()
{
    static const std::vector<std::pair<int, QString>> boxes = {{11, QStringLiteral("FAI License expiry date")},
                                                              {12, QStringLiteral("Medical expiry date")},
                                                              {15, QStringLiteral("SEP or similar expiry date")}};
    return boxes;
}

// Looks at box 0, boxes 1 to 4, box 7 and then the dates, and names the first that fails. It asks
// only whether the TAS is numeric: 52 passes here, since the limits belong to checkTas and
// competitorRowRefusal.
std::optional<MissingBox> firstMissingBox(const std::array<QString, 16>& boxes)
{
    if (!isNumeric(boxes[0]))
        return MissingBox{0, localeNumberRefusal(QStringLiteral("Competitor Number"), boxes[0],
                                                 QStringLiteral("Competitor Number is missing!"))};
    const struct {
        int box;
        const char* message;
    } required[] = {{1, "Competitior Firstname is missing!"},
                    {2, "Competitior Surname is missing!"},
                    {3, "Country Code is missing!"},
                    {4, "Aircraft Registration is missing!"}};
    for (const auto& r : required)
        if (boxes[std::size_t(r.box)].isEmpty())
            return MissingBox{r.box, QString::fromLatin1(r.message)};
    if (!isNumeric(boxes[7]))
        return MissingBox{7, localeNumberRefusal(QStringLiteral("TAS"), boxes[7], QStringLiteral("TAS should be numeric!"))};
    // Date boxes are optional, so an empty one is passed over and only a text that is no date is
    // reported.
    for (const auto& [box, name] : competitorDateBoxes())
        if (!boxes[std::size_t(box)].isEmpty() && !isDateText(boxes[std::size_t(box)]))
            return MissingBox{box, dateRefusal(name, boxes[std::size_t(box)])};
    return std::nullopt;
}

int nextCompetitorNumber(Database& db)
{
    // MAX over no rows is NULL, which COALESCE turns into 0, so the first number is 1; rows 1, 2
    // and 7 give 8. The number is only read, not reserved.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(\"CompNr\"), 0) FROM \"Competitor\"")).toInt() + 1;
}

std::optional<QString> aircraftTypeOf(Database& db, const QString& registration)
{
    // The rows are compared here by QString, not in a WHERE clause, so the database's own rules
    // for comparing text play no part.
    Recordset rs(db, QStringLiteral("SELECT \"AircraftReg\", \"AircraftType\" FROM \"Aircraft\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        if (rs.text(QStringLiteral("AircraftReg")) == registration)
            return rs.text(QStringLiteral("AircraftType"));
    return std::nullopt;
}

CompetitorSaved saveCompetitor(Database& db, const CompetitorEntry& e, std::optional<int> editCompNr,
                               const CompetitorSaveOptions& options)
{
    CompetitorSaved saved;
    db.transaction([&] {
        // The test is on the optional, not on the text, so an aircraft stored with an empty type
        // still counts as known. This insert runs before the boxes are converted and checked; a
        // throw further down relies on the transaction to take the row back.
        if (!aircraftTypeOf(db, e.aircraftReg)) {
            db.execute(QStringLiteral("INSERT INTO \"Aircraft\" (\"AircraftReg\", \"AircraftType\") VALUES (?, ?)"),
                       {fitToColumn(e.aircraftReg, QStringLiteral("Aircraft"), QStringLiteral("AircraftReg")),
                        fitToColumn(e.aircraftType, QStringLiteral("Aircraft"), QStringLiteral("AircraftType"))});
            saved.aircraftAdded = true;
        }
        const int tas = wholeNumber(e.tas);
        // With handicap classes not in use the box text is not even read, so whatever it holds
        // cannot fail the save.
        const QVariant handiClass = options.optHandicap ? QVariant(wholeNumber(e.handiClass)) : QVariant();
        // The check sees the converted values before the competitor's row is built.
        // options.handiClasses is a plain int, so the limit is always given here and the ceiling
        // for an unknown number of classes does not apply.
        if (const auto refused = competitorRowRefusal(
                {tas, handiClass, storedDate(e.fai), storedDate(e.medical), storedDate(e.sep)}, options.handiClasses))
            throw Error(err::DatabaseError, competitorRefusalText(*refused), ErrorKind::OtherConstraint);
        RowWriter row;
        // In an edit the number box is not read and CompNr stays out of the written columns; it
        // serves only as the key of the UPDATE.
        saved.compNr = editCompNr ? *editCompNr : wholeNumber(e.compNr);
        if (!editCompNr)
            row.put(QStringLiteral("CompNr"), saved.compNr);
        const auto fit = [](const QString& text, const char* column) {
            return fitToColumn(text, QStringLiteral("Competitor"), QLatin1String(column));
        };
        row.put(QStringLiteral("FirstName"), fit(e.firstName, "FirstName"));
        row.put(QStringLiteral("Surname"), fit(e.surname, "Surname"));
        row.put(QStringLiteral("Country"), fit(e.country, "Country"));
        row.put(QStringLiteral("AircraftReg"), fit(e.aircraftReg, "AircraftReg"));
        row.put(QStringLiteral("TAS"), tas);
        row.put(QStringLiteral("InComp"), e.inComp);
        row.put(QStringLiteral("Deb"), e.deb);
        row.put(QStringLiteral("Female"), e.female);
        if (options.pent)
            row.put(QStringLiteral("Pent"), e.pent);
        if (options.optHandicap)
            row.put(QStringLiteral("HandiClass"), handiClass);
        const struct {
            const char* column;
            const QString& text;
            bool date;
        } optional[] = {{"Street", e.street, false},   {"ZipCode", e.zipCode, false},
                        {"City", e.city, false},       {"FAI", e.fai, true},
                        {"Medical", e.medical, true},  {"PhoneCell", e.phoneCell, false},
                        {"SEP", e.sep, true},          {"Email", e.email, false}};
        // A column whose box is empty is left out of the statement, so in an edit its stored value
        // stays. The Automation numbers above served the check only; the row gets the value
        // dateValue returns.
        for (const auto& o : optional)
            if (!o.text.isEmpty())
                row.put(QLatin1String(o.column), o.date ? dateValue(o.text) : QVariant(fit(o.text, o.column)));
        if (editCompNr)
            row.updateWhere(db, QStringLiteral("Competitor"), QStringLiteral("CompNr"), *editCompNr);
        else
            row.insertInto(db, QStringLiteral("Competitor"));
    });
    return saved;
}

bool deleteCompetitor(Database& db, int compNr)
{
    // A number that no row has deletes nothing, and the result still tells only whether the table
    // is empty.
    db.execute(QStringLiteral("DELETE FROM \"Competitor\" WHERE \"CompNr\" = ?"), {compNr});
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"Competitor\"")).toInt() == 0;
}

EmailList emailAddressList(const QList<EmailEntry>& competitors, const QString& separator)
{
    EmailList list;
    for (const EmailEntry& c : competitors) {
        // The separator follows the last address too, so a list that is not empty ends in the
        // separator and a blank.
        if (!c.email.isEmpty())
            list.addresses += c.email + separator + QLatin1Char(' ');
        else
            list.missing += c.firstName + QLatin1Char(' ') + c.surname + QStringLiteral("\r\n");
    }
    return list;
}

QString competitorSortOrder(int heading)
{
    // CompNr closes each sort, which makes the order of namesakes definite. Heading 0 and unknown
    // headings sort by CompNr alone.
    switch (heading) {
    case 1: return QStringLiteral("\"Surname\", \"FirstName\", \"CompNr\"");
    case 2: return QStringLiteral("\"Country\", \"Surname\", \"CompNr\"");
    case 3: return QStringLiteral("\"AircraftReg\", \"Surname\", \"FirstName\", \"CompNr\"");
    default: return QStringLiteral("\"CompNr\"");
    }
}

QList<EmailEntry> emailEntries(Database& db, const QString& orderBy)
{
    QList<EmailEntry> out;
    // A sort order cannot be bound as a value and becomes part of the statement, so orderBy has to
    // be a column list made by the program, as competitorSortOrder returns.
    Recordset rs(db, QStringLiteral("SELECT \"FirstName\", \"Surname\", \"Email\" FROM \"Competitor\" ORDER BY ") + orderBy);
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out.append({rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("Surname")),
                    rs.text(QStringLiteral("Email"))});
    return out;
}

} // namespace orvane
