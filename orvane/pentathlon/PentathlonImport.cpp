#include "pentathlon/PentathlonImport.h"

#include "common/ImportFile.h"
#include "common/TextLines.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Handicap.h"
#include "pentathlon/PentathlonRow.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace orvane {

namespace {

// A whole number of the 16-bit range written with "." as the decimal point.
int16_t fileInteger(const QString& text, bool whole)
{
    bool ok = false;
    const double x = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || (whole && x != std::floor(x)))
        throw Error(err::TypeMismatch);
    return CInt(x);
}

QString fitted(const QString& text, const char* field, int size)
{
    if (text.size() > size)
        throw Error(err::DatabaseError,
                    QStringLiteral("Table Pentathlon: the text \"%1\" is too long for field %2 (%3 characters)")
                        .arg(text, QLatin1String(field))
                        .arg(size));
    return text;
}

// A time or finish clock as it is stored and scored: the hundredths always in
// two digits, as the entry window's boxes store them (a place left empty
// becomes 0). A single digit is tenths ("1:23.5" is 1:23,50), none is
// ",00"; more than two are refused, since the last part of a stored time
// counts as hundredths whatever its length.
QString withHundredths(QString text, const QString& field)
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
        throw Error(err::TypeMismatch,
                    QStringLiteral("The time \"%1\" has more than two digits of hundredths").arg(field.trimmed()));
    text.insert(end, QString(2 - digits, QLatin1Char('0')));
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString commaTime(const QString& field, bool keepMinutes)
{
    return withHundredths(FormatMinSec(field, keepMinutes, QLatin1Char('.')), field);
}

QString finishClock(const QString& field)
{
    return withHundredths(field, field);
}

PentImportRow readLine(QStringView line)
{
    const TextFields f(line, QLatin1Char(','));
    if (f.size() < 9)
        throw Error(err::SubscriptOutOfRange);
    PentImportRow r;
    r.compNr = fileInteger(f[0], true);
    r.simTid = fitted(commaTime(f[1], true), "SimTid", 7);
    r.punktStart = fitted(f[2], "PunktStart", 8);
    r.punktMal = fitted(finishClock(f[3]), "PunktMal", 11);
    r.punktTid = fitted(commaTime(f[4], false), "PunktTid", 8);
    r.punktFel = fileInteger(f[5], false);
    r.runStart = fitted(f[6], "RunStart", 8);
    r.runMal = fitted(finishClock(f[7]), "RunMal", 11);
    r.runTid = fitted(commaTime(f[8], false), "RunTid", 8);
    return r;
}

Error inLine(const Error& e, int line)
{
    return Error(e.number(), e.description() + QStringLiteral(" in line ") + QString::number(line), e.kind());
}

} // namespace

PentImportFile readPentathlonText(const QByteArray& content)
{
    PentImportFile result;
    // A final line end closes the last line; it starts none.
    const QString text = QString::fromUtf8(content);
    const TextLines lines(text);
    if (lines.begin() == lines.end()) {
        result.error = inLine(Error(err::InputPastEndOfFile), 1);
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

void storePentathlonRows(Database& db, const std::vector<PentImportRow>& rows)
{
    db.transaction([&] {
        for (const PentImportRow& r : rows) {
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
            upsertPentathlonRow(db, row);
        }
    });
}

} // namespace orvane
