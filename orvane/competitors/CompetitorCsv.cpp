/*
 * Turns the start list into the bytes of the judges' file and saves them. Data runs from
 * readExportRows, which joins orders with competitors into ExportRow texts, through competitorCsv,
 * which checks the values and builds the lines, to writeCompetitorCsv, which stores the finished
 * bytes. The check comes before the conversion because toWindows1252 would quietly replace a
 * character it cannot hold. cp1252Byte decides for both the check and the conversion, so the two
 * cannot disagree about a character.
 */
#include "competitors/CompetitorCsv.h"

#include "common/Error.h"
#include "common/TextDirection.h"
#include "database/Recordset.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <optional>

namespace orvane {

void readExportRows(Database& db, bool pent, QList<ExportRow>* rows)
{
    Recordset rs(db, QStringLiteral("SELECT \"Order\".\"StartNr\", \"Order\".\"CompNr\", \"FirstName\", \"Surname\", "
                                    "\"Country\", \"AircraftReg\", \"Female\", \"Pent\" FROM \"Order\" INNER JOIN "
                                    "\"Competitor\" ON \"Order\".\"CompNr\" = \"Competitor\".\"CompNr\" "
                                    "ORDER BY \"Order\".\"StartNr\", \"Order\".\"NavTestNr\", \"Order\".\"CompNr\""));
    // Outside a pentathlon both flags become empty texts, but their two fields still appear in the
    // line, so the column count stays the same.
    auto flag = [&](const char* field) {
        return pent ? (isTrue(rs.value(QLatin1String(field))) ? QStringLiteral("True") : QStringLiteral("False"))
                    : QString();
    };
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        // These four fields must hold a value. The test runs before the append, so the failing row
        // is not added while rows read earlier stay in the list.
        for (const char* field : {"StartNr", "CompNr", "Country", "AircraftReg"})
            if (rs.value(QLatin1String(field)).isNull())
                throw Error(err::InvalidUseOfNull);
        rows->append({rs.text(QStringLiteral("StartNr")), rs.text(QStringLiteral("CompNr")),
                      rs.text(QStringLiteral("FirstName")) + QLatin1Char(' ') + rs.text(QStringLiteral("Surname")),
                      rs.text(QStringLiteral("Country")), rs.text(QStringLiteral("AircraftReg")), flag("Female"),
                      flag("Pent")});
    }
}

namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character, or nothing.
std::optional<char> cp1252Byte(QChar ch)
{
    const char16_t u = ch.unicode();
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. The gap goes to the table:
    // the euro sign 0x20AC is at index 0 and gives 0x80, 0x0178 at index 31 gives 0x9F.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return char(0x80 + i);
    return std::nullopt;
}

// A value that would move the fields after it: the file is unquoted and its
// reader ends a field at every comma (a quote or a line break, or another
// control character, breaks the line for it as well).
bool breaksFields(const QString& text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || hasControls(text);
}

// Each competitor once whose values `refused` holds, with them.
QStringList unwritable(const QList<ExportRow>& rows, bool (*refused)(const QString&))
{
    QStringList lines;
    QSet<QString> named;
    for (const ExportRow& r : rows) {
        // A competitor can have several start-list rows. He is marked as named once a fault was
        // found, so a competitor without one is looked at again at his next row.
        if (named.contains(r.compNr))
            continue;
        QStringList parts;
        const std::pair<const char*, const QString*> fields[] = {
            {"name", &r.name}, {"country or club", &r.country}, {"registration", &r.aircraftReg}};
        for (const auto& [label, value] : fields)
            if (refused(*value))
                parts << QStringLiteral("%1 \"%2\"").arg(QLatin1String(label), isolated(shownControls(*value)));
        if (parts.isEmpty())
            continue;
        named.insert(r.compNr);
        lines << QStringLiteral("competitor %1, %2").arg(r.compNr, parts.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace

QByteArray competitorCsv(const QList<ExportRow>& rows)
{
    QStringList refusals;
    if (const QStringList lines = unwritable(rows, [](const QString& v) { return !fitsWindows1252(v); });
        !lines.isEmpty())
        refusals << QStringLiteral("The competitor file is not written: the judges' app reads it in the Windows-1252 "
                                   "code page, which lacks letters of\n%1\nWrite these in Latin letters in the "
                                   "competitor window, or leave these competitors unticked.")
                        .arg(lines.join(QLatin1Char('\n')));
    // Both checks run before the throw, so the user gets both lists in one message.
    if (const QStringList lines = unwritable(rows, breaksFields); !lines.isEmpty())
        refusals << QStringLiteral("The competitor file is not written: the judges' app ends a field at every comma, "
                                   "so a comma, a quote or a control character in a value moves the fields after it "
                                   "in\n%1\nTake these signs out in the competitor window, or leave these "
                                   "competitors unticked.")
                        .arg(lines.join(QLatin1Char('\n')));
    if (!refusals.isEmpty())
        throw CompetitorCsvRefused(refusals.join(QStringLiteral("\n\n")));
    QString text = QStringLiteral("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n");
    // The last field is recognised by its address, not its text, as other fields may hold the same
    // text. Without pentathlon a row reads "1,5,Olle Ek,SWE,SE-ABC,,,".
    for (const ExportRow& r : rows)
        for (const QString* field : {&r.startNr, &r.compNr, &r.name, &r.country, &r.aircraftReg, &r.female, &r.pent})
            text += *field + (field == &r.pent ? QStringLiteral(",\r\n") : QStringLiteral(","));
    return toWindows1252(text);
}

void writeCompetitorCsv(const QString& path, const QList<ExportRow>& rows)
{
    // Checked before the file is touched.
    const QByteArray bytes = competitorCsv(rows);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure at one
    // of the three steps leaves the old file in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Error(err::PathFileAccess);
}

QString competitorCsvWrittenText(const QString& path, int rows)
{
    return QStringLiteral("The competitor file %1 was written: %2.")
        .arg(QDir::toNativeSeparators(path), rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows));
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.isLowSurrogate())
            continue;  // the high half already stands for the character
        out.append(cp1252Byte(ch).value_or('?'));
    }
    return out;
}

bool fitsWindows1252(const QString& text)
{
    // Half of a surrogate pair has no byte either, so a character beyond 0xFFFF fails here at its
    // first half.
    for (const QChar ch : text)
        if (!cp1252Byte(ch))
            return false;
    return true;
}

} // namespace orvane
