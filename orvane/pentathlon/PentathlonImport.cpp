#include "pentathlon/PentathlonImport.h"

#include "common/FileText.h"
#include "common/ImportFile.h"
#include "common/TextLines.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Handicap.h"
#include "database/Schema.h"
#include "database/StoredText.h"
#include "database/Recordset.h"
#include "pentathlon/PentathlonRow.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

namespace orvane {

namespace {

// What is wrong with a line, in words; its number is the run-time error the
// failure stands for.
[[noreturn]] void refuse(long number, const QString& what)
{
    throw Error(number, what);
}

// A number of the 16-bit range written with "." as the decimal point, as
// the file holds it: nothing rounded (whether it must be whole is the
// caller's rule, or the competitor number's).
double fileNumber(const QString& text, bool whole, const QString& name)
{
    bool ok = false;
    const double x = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(x) || (whole && x != std::floor(x)))
        refuse(err::TypeMismatch, QStringLiteral("the %1 \"%2\" is no %3").arg(name, text,
                                                                              whole ? QStringLiteral("whole number")
                                                                                    : QStringLiteral("number")));
    if (x < -32768 || x > 32767)
        refuse(err::Overflow, QStringLiteral("the %1 \"%2\" is beyond 32767").arg(name, text));
    return x;
}

// The text as it is stored (composed, storedText), refused in words when it
// is longer than its column holds.
QString fitted(const QString& read, const QString& field, const QString& name, int size)
{
    const QString text = storedText(read);
    if (characterCount(text) > size)
        refuse(err::DatabaseError, field == text
                                       ? QStringLiteral("the %1 \"%2\" is longer than its %3 characters").arg(name, text).arg(size)
                                       : QStringLiteral("the %1 \"%2\" would be stored as \"%3\", longer than its %4 "
                                                        "characters")
                                             .arg(name, field, text)
                                             .arg(size));
    return text;
}

// A time or finish clock as it is stored and scored: the hundredths always in
// two digits, as the entry window's boxes store them (a place left empty
// becomes 0). A single digit is tenths ("1:23.5" is 1:23,50), none is
// ",00"; more than two are refused, since the last part of a stored time
// counts as hundredths whatever its length.
QString withHundredths(QString text, const QString& field, const QString& name)
{
    if (text.trimmed().isEmpty())
        return text;
    int point = int(text.indexOf(QLatin1Char('.')));
    if (point < 0) {
        text = text.trimmed() + QLatin1Char('.');
        point = int(text.size()) - 1;
    }
    int end = point + 1;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    const int digits = end - point - 1;
    if (digits > 2)
        refuse(err::TypeMismatch,
               QStringLiteral("the %1 \"%2\" has more than two digits of hundredths").arg(name, field.trimmed()));
    text.insert(end, QString(2 - digits, QLatin1Char('0')));
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A time of the file ("1:7.35") in its stored form ("1:07,35"), or the
// sentence that says why it is none. Minutes, ":", seconds of one or two
// digits ("1:07.35" is the same time as "1:7.35"), then "." and one or two
// digits (a single digit is tenths) or nothing; read as every reader reads
// a stored time (pentTimeText). The minutes lose their leading zeros as the
// seconds gain theirs ("01:07.35" is "1:07,35" too); those of a run time are
// then given two digits. An empty field gives an empty text: the caller
// says it is missing once the line's other values are checked.
QString fileTime(const QString& field, bool keepMinutes, const QString& name, int size)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return QString();
    if (t.contains(QLatin1Char('-')))
        refuse(err::TypeMismatch, QStringLiteral("the %1 \"%2\" is negative: a time cannot be negative").arg(name, t));
    const auto noTime = [&](long number) {
        refuse(number, QStringLiteral("the %1 \"%2\" is no time of minutes, seconds and hundredths (such as %3)")
                           .arg(name, t, keepMinutes ? QStringLiteral("1:23.45") : QStringLiteral("41:07.35")));
    };
    if (!t.contains(QLatin1Char(':')))
        noTime(err::SubscriptOutOfRange);
    static const QRegularExpression time(QStringLiteral(R"(^([0-9]+):([0-9]{1,2})(?:\.([0-9]+))?$)"));
    const QRegularExpressionMatch m = time.match(t);
    if (!m.hasMatch())
        noTime(err::TypeMismatch);
    if (m.captured(3).size() > 2)
        refuse(err::TypeMismatch, QStringLiteral("the %1 \"%2\" has more than two digits of hundredths").arg(name, t));
    QString minutes = m.captured(1);
    while (minutes.size() > 1 && minutes.startsWith(QLatin1Char('0')))
        minutes.remove(0, 1);
    QString stored = pentTimeText(minutes + QLatin1Char(':') + m.captured(2)
                                  + (m.hasCaptured(3) ? QLatin1Char(',') + m.captured(3) : QString()));
    if (!keepMinutes)
        stored = twoDigitMinutes(stored);
    return fitted(stored, t, name, size);
}

QString finishClock(const QString& field, const QString& name)
{
    return fitted(withHundredths(field, field, name), field, name, 11);
}

constexpr int kFields = 9;

PentathlonRow tableRowOf(const PentImportRow& r)
{
    PentathlonRow row;
    row.compNr = r.compNr;
    row.simTid = r.simTid;
    row.punktStart = r.punktStart;
    row.punktMal = r.punktMal;
    row.punktFel = int(r.punktFel);
    row.punktTid = r.punktTid;
    row.runStart = r.runStart;
    row.runMal = r.runMal;
    row.runTid = r.runTid;
    return row;
}

// The fields of a line, or the sentence that says how many it holds. Empty
// fields after the ninth (a separator closing the line) are none; a line
// of more fields most likely has its decimals written with a comma, which
// splits each time in two.
void checkFieldCount(const TextFields& f)
{
    qsizetype count = f.size();
    while (count > kFields && f[count - 1].trimmed().isEmpty())
        --count;
    if (count == kFields)
        return;
    QString sentence = QStringLiteral("it holds %1 %2 where a line holds %3: competitor number, swimming time, "
                                      "orientation start, finish, time and map error, cross-country start, finish "
                                      "and time")
                           .arg(count)
                           .arg(count == 1 ? QStringLiteral("field") : QStringLiteral("fields"))
                           .arg(kFields);
    if (count > kFields)
        sentence += QStringLiteral(", parted by commas; the file writes its decimals with a point (1:07.35, "
                                   "10:43:07.35), and a decimal comma parts a value in two");
    refuse(err::SubscriptOutOfRange, sentence);
}

PentImportRow readLine(QStringView line)
{
    const TextFields f(line, QLatin1Char(','));
    checkFieldCount(f);
    PentImportRow r;
    r.compNr = CInt(fileNumber(f[0], true, QStringLiteral("competitor number")));
    r.simTid = fileTime(f[1], true, QStringLiteral("swimming time"), 7);
    r.punktStart = fitted(f[2], f[2], QStringLiteral("orientation start"), 8);
    r.punktMal = finishClock(f[3], QStringLiteral("orientation finish"));
    r.punktTid = fileTime(f[4], false, QStringLiteral("orientation time"), 8);
    const double mapError = fileNumber(f[5], false, QStringLiteral("map error"));
    r.runStart = fitted(f[6], f[6], QStringLiteral("cross-country start"), 8);
    r.runMal = finishClock(f[7], QStringLiteral("cross-country finish"));
    r.runTid = fileTime(f[8], false, QStringLiteral("cross-country time"), 8);
    // The values together as every writer of the table checks them, the map
    // error as the file writes it (5.5 is no whole number of millimetres).
    PentathlonRow checked = tableRowOf(r);
    checked.punktFel = mapError;
    if (const auto refused = pentathlonRowRefusal(checked))
        refuse(err::TypeMismatch, refused->describe());
    r.punktFel = int16_t(mapError);
    // A time left out is the least of a line's faults: a clock that is no
    // time of day beside it is named first.
    const struct {
        const QString& time;
        const char* name;
    } times[] = {{r.simTid, "swimming time"}, {r.punktTid, "orientation time"}, {r.runTid, "cross-country time"}};
    for (const auto& t : times)
        if (t.time.isEmpty())
            refuse(err::SubscriptOutOfRange, QStringLiteral("the %1 is missing").arg(QLatin1String(t.name)));
    return r;
}

Error inLine(const Error& e, int line)
{
    return Error(e.number(),
                 QStringLiteral("Line %1 of the file cannot be imported: %2. Nothing is imported.")
                     .arg(line)
                     .arg(e.description()),
                 e.kind());
}

} // namespace

PentImportFile readPentathlonText(const QByteArray& content)
{
    PentImportFile result;
    // A final line end closes the last line; it starts none.
    const FileText decoded = decodeFileText(content);
    if (decoded.badLine) {
        result.error = Error(err::TypeMismatch, fileTextRefusal(decoded) + QStringLiteral(" Nothing is imported."));
        result.errorLine = decoded.badLine;
        return result;
    }
    const QString& text = decoded.text;
    const TextLines lines(text);
    if (lines.begin() == lines.end()) {
        result.error = Error(err::InputPastEndOfFile,
                             QStringLiteral("The file is empty: it holds not even its heading line. Nothing is imported."));
        result.errorLine = 1;
        return result;
    }
    int i = -1;
    for (const QStringView line : lines) {
        ++i;
        if (i == 0 || line.trimmed().isEmpty())
            continue;
        try {
            PentImportRow r = readLine(line);
            r.line = i + 1;
            result.rows.push_back(r);
        } catch (const Error& e) {
            result.rows.clear();
            result.error = inLine(e, i + 1);
            result.errorLine = i + 1;
            return result;
        }
    }
    return result;
}

PentImportFile readPentathlonFile(const QString& path)
{
    QFile file(path);
    if (!openImportFile(file)) {
        PentImportFile result;
        result.error = Error(err::PathFileAccess);
        return result;
    }
    return readPentathlonText(readImportFile(file));
}

void checkPentathlonCompetitors(Database& db, PentImportFile& file)
{
    if (file.error)
        return;
    for (const PentImportRow& r : file.rows) {
        const bool held = !IsNull(db.scalar(QStringLiteral("SELECT CompNr FROM Competitor WHERE CompNr = ?"),
                                            {int(r.compNr)}));
        if (held)
            continue;
        file.error = inLine(Error(err::InvalidProcedureCall,
                                  QStringLiteral("the competition holds no competitor %1, so no window would show "
                                                 "the crew's results (enter the crew in Data Entry Forms > Competitors first)")
                                      .arg(r.compNr)),
                            r.line);
        file.errorLine = r.line;
        file.rows.clear();
        return;
    }
}

QString pentImportResultsGoingQuestion(Database& db, const std::vector<PentImportRow>& rows)
{
    // The row each competitor ends with: his last line.
    std::map<int16_t, const PentImportRow*> last;
    for (const PentImportRow& r : rows)
        last[r.compNr] = &r;
    QStringList crews;
    for (const auto& [compNr, r] : last) {
        const std::optional<PentathlonRow> stored = readPentathlonRow(db, compNr);
        if (!stored)
            continue;
        const std::vector<PentResultGoing> going = pentResultsGoing(*stored, tableRowOf(*r));
        if (going.empty())
            continue;
        QStringList named;
        for (const PentResultGoing& g : going)
            named << g.subject + QLatin1Char(' ') + g.time;
        const QString name = db.scalar(QStringLiteral("SELECT Surname || ' ' || FirstName FROM Competitor "
                                                      "WHERE CompNr = ?"),
                                       {int(compNr)})
                                 .toString();
        crews << QStringLiteral("%1 (line %2): %3").arg(name.isEmpty() ? QString::number(compNr) : name)
                     .arg(r->line)
                     .arg(named.join(QStringLiteral(", ")));
    }
    if (crews.isEmpty())
        return QString();
    return QStringLiteral("The file takes away stored results; each then counts as not entered and scores 300 "
                          "points:\n\n%1\n\nYes imports the whole file, No imports nothing. Import the file?")
        .arg(crews.join(QLatin1Char('\n')));
}

PentImportFile importPentathlonFile(Database& db, const QString& path,
                                    const std::function<bool(const QString&)>& confirm)
{
    PentImportFile file = readPentathlonFile(path);
    checkPentathlonCompetitors(db, file);
    if (file.error)
        return file;
    if (confirm) {
        const QString question = pentImportResultsGoingQuestion(db, file.rows);
        if (!question.isEmpty() && !confirm(question)) {
            file.declined = true;
            return file;
        }
    }
    storePentathlonRows(db, file.rows);
    return file;
}

void storePentathlonRows(Database& db, const std::vector<PentImportRow>& rows)
{
    db.transaction([&] {
        for (const PentImportRow& r : rows)
            upsertPentathlonRow(db, tableRowOf(r));
    });
}

} // namespace orvane
