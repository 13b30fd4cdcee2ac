#include "judging/RouteLacks.h"

#include "database/Database.h"
#include "judging/GroundRes.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"

#include <utility>

namespace orvane {

QStringList routeLacksAnswered(Database& here, Database& master, int navTestNr)
{
    QStringList out;
    const int legsHere = plannedLegs(here, navTestNr);
    const int legsMaster = plannedLegs(master, navTestNr);
    if (legsHere < legsMaster) {
        Statement legs(master, QStringLiteral("SELECT DISTINCT LegNr FROM GroundRes WHERE NavTestNr = ? AND LegNr > ? "
                                              "AND LegNr <= ? ORDER BY LegNr"));
        legs.bind({navTestNr, legsHere, legsMaster});
        while (legs.step())
            out << QStringLiteral("leg %1").arg(legs.columnInt64(0));
    }
    const ObservationTargets targetsHere = readTargetsOfTest(here, navTestNr, false);
    const ObservationTargets targetsMaster = readTargetsOfTest(master, navTestNr, false);
    Statement crews(master, QStringLiteral("SELECT DISTINCT CompNr FROM Observations WHERE NavTestNr = ? ORDER BY CompNr"));
    crews.bind({navTestNr});
    while (crews.step())
        for (const TargetObservation& r : readTargetObservations(master, navTestNr, int(crews.columnInt64(0)))) {
            if (!answersWithoutField(targetsMaster, {r}).isEmpty())
                continue;
            for (const QString& name : answersWithoutField(targetsHere, {r}))
                if (!out.contains(name))
                    out << name;
        }
    return out;
}

QString routeLacksLine(const QList<std::pair<int, QStringList>>& lacks)
{
    QStringList parts;
    for (const auto& [test, names] : lacks)
        if (!names.isEmpty())
            parts << QStringLiteral("the route of test %1 lacks the master's %2").arg(QString::number(test), names.join(QStringLiteral(", ")));
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("Not final: ") + parts.join(QStringLiteral("; ")) + QStringLiteral("; take the route again.");
}

} // namespace orvane
