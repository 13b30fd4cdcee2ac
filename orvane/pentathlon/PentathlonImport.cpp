#include "pentathlon/PentathlonImport.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Handicap.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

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

QString commaTime(const QString& field, bool keepMinutes)
{
    return FormatMinSec(field, keepMinutes, QLatin1Char('.')).replace(QLatin1Char('.'), QLatin1Char(','));
}

PentImportRow readLine(const QString& line)
{
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < 9)
        throw Error(err::SubscriptOutOfRange);
    PentImportRow r;
    r.compNr = fileInteger(f[0], true);
    r.simTid = fitted(commaTime(f[1], true), "SimTid", 7);
    r.punktStart = fitted(f[2], "PunktStart", 8);
    r.punktMal = fitted(QString(f[3]).replace(QLatin1Char('.'), QLatin1Char(',')), "PunktMal", 11);
    r.punktTid = fitted(commaTime(f[4], false), "PunktTid", 8);
    r.punktFel = fileInteger(f[5], false);
    r.runStart = fitted(f[6], "RunStart", 8);
    r.runMal = fitted(QString(f[7]).replace(QLatin1Char('.'), QLatin1Char(',')), "RunMal", 11);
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
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = QString::fromUtf8(content).split(lineEnd);
    // A final line end closes the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        result.error = inLine(Error(err::InputPastEndOfFile), 1);
        return result;
    }
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        try {
            PentImportRow r = readLine(lines[i]);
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
    if (!file.open(QIODevice::ReadOnly)) {
        PentImportFile result;
        result.error = Error(err::PathFileAccess);
        return result;
    }
    return readPentathlonText(file.readAll());
}

void storePentathlonRows(Database& db, const std::vector<PentImportRow>& rows)
{
    db.transaction([&] {
        Statement find(db, QStringLiteral("SELECT rowid FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1"));
        Statement update(db, QStringLiteral("UPDATE Pentathlon SET SimTid = ?, PunktStart = ?, PunktMal = ?, "
                                            "PunktTid = ?, PunktFel = ?, RunStart = ?, RunMal = ?, RunTid = ? "
                                            "WHERE rowid = ?"));
        Statement insert(db, QStringLiteral("INSERT INTO Pentathlon (SimTid, PunktStart, PunktMal, PunktTid, "
                                            "PunktFel, RunStart, RunMal, RunTid, CompNr) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const PentImportRow& r : rows) {
            const QVariantList values = {r.simTid, r.punktStart, r.punktMal, r.punktTid, int(r.punktFel),
                                         r.runStart, r.runMal, r.runTid};
            find.reset();
            find.bind({int(r.compNr)});
            if (find.step()) {
                const qint64 rowid = find.columnInt64(0);
                find.reset();
                update.execute(values + QVariantList{rowid});
            } else {
                find.reset();
                insert.execute(values + QVariantList{int(r.compNr)});
            }
        }
    });
}

} // namespace orvane
