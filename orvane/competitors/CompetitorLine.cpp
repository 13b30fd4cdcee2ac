/*
 * Cuts one line of competitor text into fields and turns them into pairs of box number and text.
 * The caller splits the line first, then hands the list to competitorLineBoxes, which handles
 * positions 0 to 9. Meaning rests on position alone, so the field order, box numbers and date
 * table must change together.
 */
#include "competitors/CompetitorLine.h"

#include <algorithm>

namespace orvane {

std::optional<QStringList> splitCompetitorLine(const QString& line)
{
    // Commas count only when semicolons give two fields or fewer, so a comma inside a
    // semicolon-separated value survives.
    QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() <= 2)
        fields = line.split(QLatin1Char(','));
    if (line.isEmpty() || fields.size() < 7)
        return std::nullopt;
    // Fields past the thirteenth are dropped without failing the line.
    if (fields.size() > 13)
        fields = fields.mid(0, 13);
    return fields;
}

QString cutCountry(const QString& field)
{
    return field.endsWith(QLatin1Char('/')) ? field.chopped(1) : field;
}

namespace {
bool allDigits(const QString& word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

// The first word is taken as the code if it holds any digit; otherwise the whole trimmed text is
// the city and the code is empty.
QPair<QString, QString> splitZipCity(const QString& field)
{
    const QString text = field.trimmed();
    qsizetype end = text.indexOf(QLatin1Char(' '));
    if (end < 0)
        end = text.size();
    const QString first = text.left(end);
    if (!std::any_of(first.begin(), first.end(), [](QChar c) { return c.isDigit(); }))
        return {QString(), text};
    // "123 45 Uppsala": a code written in two groups of digits.
    if (first.size() == 3 && allDigits(first) && end < text.size()) {
        // For "123 45 Uppsala" end moves from 3 to 6, giving "123 45" and "Uppsala".
        qsizetype second = text.indexOf(QLatin1Char(' '), end + 1);
        if (second < 0)
            second = text.size();
        if (allDigits(text.mid(end + 1, second - end - 1)))
            end = second;
    }
    return {text.left(end), text.mid(end).trimmed()};
}

QList<QPair<int, QString>> competitorLineBoxes(const QStringList& fields)
{
    QList<QPair<int, QString>> boxes;
    // Indexed by positions 0 to 6; box 6 is skipped.
    const int plainBoxes[] = {1, 2, 3, 4, 5, 7, 8};
    for (int position = 0; position < fields.size() && position < 10; ++position) {
        const QString& value = fields.at(position);
        if (position <= 6) {
            boxes.append({plainBoxes[position], position == 2 ? cutCountry(value) : value});
        } else if (position == 7) {
            const auto [zip, city] = splitZipCity(value);
            boxes.append({9, zip});
            boxes.append({10, city});
        } else {
            boxes.append({position == 8 ? 13 : 14, value});
        }
    }
    return boxes;
}

// Length picks the form: "24/05/31", "20240531" and "240531" all become "2024-05-31". Other
// lengths only get their separators changed.
QString normaliseDateText(const QString& field)
{
    QString t = field;
    t.replace(QLatin1Char(':'), QLatin1Char('-'));
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    if (t.size() == 8 && t.contains(QLatin1Char('-')))
        return QStringLiteral("20") + t;
    if (t.size() == 8)
        return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6);
    if (t.size() == 6)
        return QStringLiteral("20") + t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4);
    return t;
}

const QList<CompetitorLineDate>& competitorLineDates()
{
    static const QList<CompetitorLineDate> dates = {
        {10, 11, QStringLiteral("Old FAI date"), QStringLiteral("The FAI License date is ")},
        {11, 12, QStringLiteral("Old Medical date"), QStringLiteral("The Medical date is ")},
        {12, 15, QStringLiteral("Old SEP date"), QStringLiteral("The SEP date is ")},
    };
    return dates;
}

} // namespace orvane
