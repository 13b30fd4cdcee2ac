#include "competitors/CompetitorCsv.h"

#include "common/Error.h"
#include "database/Recordset.h"

namespace orvane {

void readExportRows(Database& db, bool pent, QList<ExportRow>* rows)
{
    Recordset rs(db, QStringLiteral("SELECT \"Order\".\"StartNr\", \"Order\".\"CompNr\", \"FirstName\", \"Surname\", "
                                    "\"Country\", \"AircraftReg\", \"Female\", \"Pent\" FROM \"Order\" INNER JOIN "
                                    "\"Competitor\" ON \"Order\".\"CompNr\" = \"Competitor\".\"CompNr\" "
                                    "ORDER BY \"Order\".\"StartNr\", \"Order\".\"NavTestNr\", \"Order\".\"CompNr\""));
    auto flag = [&](const char* field) {
        return pent ? (isTrue(rs.value(QLatin1String(field))) ? QStringLiteral("True") : QStringLiteral("False"))
                    : QString();
    };
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        for (const char* field : {"StartNr", "CompNr", "Country", "AircraftReg"})
            if (rs.value(QLatin1String(field)).isNull())
                throw Error(err::InvalidUseOfNull);
        rows->append({rs.text(QStringLiteral("StartNr")), rs.text(QStringLiteral("CompNr")),
                      rs.text(QStringLiteral("FirstName")) + QLatin1Char(' ') + rs.text(QStringLiteral("Surname")),
                      rs.text(QStringLiteral("Country")), rs.text(QStringLiteral("AircraftReg")), flag("Female"),
                      flag("Pent")});
    }
}

QByteArray competitorCsv(const QList<ExportRow>& rows)
{
    QString text = QStringLiteral("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n");
    for (const ExportRow& r : rows)
        for (const QString* field : {&r.startNr, &r.compNr, &r.name, &r.country, &r.aircraftReg, &r.female, &r.pent})
            text += *field + (field == &r.pent ? QStringLiteral(",\r\n") : QStringLiteral(","));
    return toWindows1252(text);
}

QByteArray toWindows1252(const QString& text)
{
    // 0x80-0x9F of Windows-1252; 0 where the code page has no character.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.isLowSurrogate())
            continue;  // the high half already stands for the character
        const char16_t u = ch.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (high[i] == u && u != 0)
                    byte = char(0x80 + i);
        }
        out.append(byte);
    }
    return out;
}

} // namespace orvane
