/*
 * Forms national teams from the rows of an individual result list and writes them as rows of a new
 * set. The rows are first gathered by country text, then each country with enough rows becomes a
 * ranked team with a sum or an unranked one without, and both groups are sorted and written one
 * after the other. The order of the individual rows decides which members count, so they must be
 * ranked before RankTeams is called.
 */
#include "results/TeamRanking.h"
#include "common/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace orvane {

namespace {

// Turns the type name stored with a field back into the type AppendField takes, so that a copied
// column keeps its type. An unknown name becomes Text.
MemRecordset::FieldType typeOfField(const Field& f)
{
    using T = MemRecordset::FieldType;
    const QString t = f.type.toUpper();
    if (t == QLatin1String("BYTE"))
        return T::Byte;
    if (t == QLatin1String("SMALLINT"))
        return T::SmallInt;
    if (t == QLatin1String("INTEGER"))
        return T::Integer;
    if (t == QLatin1String("SINGLE"))
        return T::Single;
    if (t == QLatin1String("DOUBLE"))
        return T::Double;
    if (t == QLatin1String("DATETIME"))
        return T::DateTime;
    if (t == QLatin1String("BIT"))
        return T::Boolean;
    return T::Text;
}

struct Member {
    // The value as the row holds it, not trimmed; it is copied so to the team row.
    QVariant country;
    QVariantList columns;
    std::optional<double> total;
};

struct Team {
    QString name;                // the trimmed Country text of its first row
    std::vector<Member> members; // the counted members in individual order
    std::optional<double> sum;   // empty: not ranked
};

bool betterTotal(const std::optional<double>& a, const std::optional<double>& b, bool lowestFirst)
{
    // A member with a total comes before one without. Two without compare as equal, so the stable
    // sort leaves them in individual order.
    if (!a || !b)
        return a.has_value() && !b.has_value();
    return lowestFirst ? *a < *b : *a > *b;
}

int countryOrder(const QString& a, const QString& b)
{
    // Upper and lower case decide only between texts that are otherwise equal, which gives "Ger/A"
    // and "GER/A" a fixed order when they are separate teams.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

double teamSizeText(const QString& text) { return plainValue(text); }

bool RankTeams(MemRecordset& individual, double teamSize, const TeamRule& rule, MemRecordset& teams,
               Diagnostics* diag)
{
    using T = MemRecordset::FieldType;
    // Cleared before individual is read, so the two arguments must be different sets. The fields
    // are appended before any return, which leaves a usable empty set when no team is found.
    teams = MemRecordset();
    teams.AppendField(QStringLiteral("Pos"), T::Integer);
    teams.AppendField(QStringLiteral("Country"), T::Text, individual.field(QStringLiteral("Country")).definedSize);
    for (const QString& name : rule.memberColumns) {
        const Field& f = individual.field(name);
        teams.AppendField(f.name, typeOfField(f), f.definedSize);
    }
    teams.AppendField(rule.sortField, T::Double);
    teams.AppendField(rule.teamTotalField, T::Double);

    // The range is checked before the conversion to size_t, which is undefined for a value that
    // does not fit. Sizes such as 0, 2.5 or NaN give n = 0, no rows are gathered and the call ends
    // with the warning.
    const bool wholeSize = teamSize >= 1 && teamSize <= 1e6 && std::floor(teamSize) == teamSize;
    const size_t n = wholeSize ? size_t(teamSize) : 0;

    // Every row of a country text, in individual order.
    std::map<QString, std::vector<Member>> byCountry;
    // The map sorts by key, so the order in which the countries first appear is kept apart here.
    std::vector<QString> keysInOrder;
    if (n > 0 && individual.RecordCount() > 0) {
        for (individual.MoveFirst(); !individual.isEOF(); individual.MoveNext()) {
            const QVariant country = individual.value(QStringLiteral("Country"));
            const QString trimmed = country.toString().trimmed();
            if (trimmed.isEmpty() || (rule.needsSlash && !trimmed.contains(QLatin1Char('/'))))
                continue;
            const QString key = rule.countryCase == Qt::CaseSensitive ? trimmed : trimmed.toCaseFolded();
            Member m;
            m.country = country;
            for (const QString& name : rule.memberColumns)
                m.columns.append(individual.value(name));
            m.total = optionalDouble(individual.value(rule.totalField));
            auto [it, added] = byCountry.try_emplace(key);
            if (added)
                keysInOrder.push_back(key);
            it->second.push_back(std::move(m));
        }
        individual.MoveFirst();
    }

    std::vector<Team> ranked;
    std::vector<Team> unranked;
    for (const QString& key : keysInOrder) {
        const std::vector<Member>& rows = byCountry[key];
        // A country with fewer than n rows is left out altogether, not even listed as unranked.
        if (rows.size() < n)
            continue;
        Team team;
        team.name = rows.front().country.toString().trimmed();
        // Rows without a total are passed over. For n = 3 and totals 10, 12, none, 15, 20 the
        // members 10, 12 and 15 count, the sum is 37 and the last row is not listed.
        for (const Member& m : rows)
            if (m.total && team.members.size() < n)
                team.members.push_back(m);
        if (team.members.size() == n) {
            double sum = 0;
            for (const Member& m : team.members)
                sum += *m.total;
            // The ranking compares sums exactly, so the rounding is what makes them tie: 0.1 + 0.2
            // and 0.3 differ as doubles but are both 0.3 here.
            team.sum = roundHalfEven(sum, 4);
            ranked.push_back(std::move(team));
        } else {
            // Replaces the members gathered so far with the first n rows, with or without a total.
            team.members.assign(rows.begin(), rows.begin() + std::ptrdiff_t(n));
            unranked.push_back(std::move(team));
        }
    }

    if (ranked.empty() && unranked.empty()) {
        Diagnostic d;
        d.title = rule.noTeamTitle;
        d.text = QStringLiteral("There is no team with ") + numberText(teamSize) +
                 QStringLiteral(" competitors.\nThe request for a team report will be aborted.");
        d.icon = MsgIcon::Exclamation;
        addDiagnostic(diag, std::move(d));
        return false;
    }

    std::stable_sort(ranked.begin(), ranked.end(), [&](const Team& a, const Team& b) {
        if (*a.sum != *b.sum)
            return rule.lowestFirst ? *a.sum < *b.sum : *a.sum > *b.sum;
        return countryOrder(a.name, b.name) < 0;
    });
    std::stable_sort(unranked.begin(), unranked.end(),
                     [](const Team& a, const Team& b) { return countryOrder(a.name, b.name) < 0; });

    // Pos and Country, the member columns, then the sort and total fields. Six member columns give
    // 10, and the separator's sum goes to index 8, the sort field.
    const int width = 2 + int(rule.memberColumns.size()) + 2;
    int number = 0;
    auto write = [&](const Team& team) {
        const QVariant sum = team.sum ? QVariant(*team.sum) : QVariant();
        QVariantList separator(width);
        separator[width - 2] = sum;
        teams.AddRow(separator);

        // Listed by their totals; the last counted member (in individual
        // order) carries the team total.
        std::vector<size_t> order(team.members.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return betterTotal(team.members[a].total, team.members[b].total, rule.lowestFirst);
        });
        const bool numbered = team.sum.has_value();
        if (numbered)
            ++number;
        for (size_t i = 0; i < order.size(); ++i) {
            const Member& m = team.members[order[i]];
            QVariantList row;
            row.reserve(width);
            row.append(i == 0 && numbered ? QVariant(number) : QVariant());
            row.append(m.country);
            // Appending a list to a QVariantList adds its values one by one, so the row still has
            // exactly width values.
            row.append(m.columns);
            row.append(sum);
            // order holds places in the individual order. With n = 3 and order 0, 2, 1 the second
            // row written is the last counted member and carries the team total.
            row.append(order[i] + 1 == team.members.size() ? sum : QVariant());
            teams.AddRow(row);
        }
    };
    for (const Team& t : ranked)
        write(t);
    for (const Team& t : unranked)
        write(t);
    teams.MoveFirst();
    return true;
}

} // namespace orvane
