#pragma once
// The small pentathlon competition the pentathlon tests share.
#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"

#include "navigation/NavDiagnostic.h"
#include "pentathlon/modPentathlon.h"
#include "pentathlon/rptPentResults.h"

#include <tuple>
#include <utility>
#include <vector>

// What a list tells its window, kept: the boxes, the progress steps and the
// hourglass switched on (true) and off (false).
struct PentRecorder {
    orvane::Diagnostics boxes;
    std::vector<std::pair<int, int>> steps;
    std::vector<bool> waits;
    orvane::PentListHooks hooks()
    {
        return {[this](const orvane::Diagnostic& d) { boxes.push_back(d); },
                [this](int v, int m) { steps.emplace_back(v, m); }, [this](bool w) { waits.push_back(w); }};
    }
};

// Route 1 "Equator": SP at 0 N 0 E, TP1 10 NM east, FP 20 NM east (legs of
// 10 NM at 090), map 1:200 000, distances calculated; navigation test 1 on it,
// 2023-06-10, first take-off 10:00, no time to the start point.
inline void addEquatorTest(orvane::testsupport::CompetitionFixture& fx, const QVariantMap& navTest = {})
{
    fx.addRouteRow(1, QStringLiteral("Equator"), 200000, {{QStringLiteral("OptLegDist"), false}});
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 0, 0);
    fx.addWaypoint(1, 2, QStringLiteral("TP1"), 0, -orvane::test::metresToDeg(18520),
                   {{QStringLiteral("LegDist"), 10}, {QStringLiteral("LegTT"), 90}});
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 0, -orvane::test::metresToDeg(37040),
                   {{QStringLiteral("LegDist"), 10}, {QStringLiteral("LegTT"), 90}});
    QVariantMap more = navTest;
    more.insert(QStringLiteral("TimeToRoute"), 0);
    fx.addNavTest(1, 1, QDate(2023, 6, 10), QTime(10, 0), more);
}

// One logger row of a crew in test 1, 1 km west of the start point at
// 09:50: he flew, but his track reaches no gate (timing 300 on the route of
// addEquatorTest).
inline void addTrackShortOfTheStart(orvane::testsupport::CompetitionFixture& fx, int compNr)
{
    fx.insertRow(QStringLiteral("Track"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), compNr},
                                           {QStringLiteral("Time"), orvane::test::EquatorFlightDay + 9 * 3600 + 50 * 60},
                                           {QStringLiteral("Latitude"), 0},
                                           {QStringLiteral("Longitude"), orvane::test::metresToDeg(-1000)},
                                           {QStringLiteral("Altitude"), 1000}});
}

// Competitors 7 (a woman), 123 and 1234 on the start list of test 1, on
// a route of three timed points, each with a track that reaches no gate
// (timing 300: 995 navigation points), every observation answered, four
// clean landings (1050 points).
inline void buildPentathlon(orvane::testsupport::CompetitionFixture& fx, int pentTestNr)
{
    fx.addCompetition(QStringLiteral("Pent Cup"), 9,
                       {{QStringLiteral("Pent"), true}, {QStringLiteral("PentTestNr"), pentTestNr}});
    addEquatorTest(fx);
    int start = 1;
    for (const auto& [nr, surname, female] :
         {std::tuple{7, "Alm", true}, std::tuple{123, "Berg", false}, std::tuple{1234, "Carlsson", false}}) {
        fx.addCompetitor(nr, QStringLiteral("X"), QString::fromLatin1(surname), QStringLiteral("SWE"), QString(), 120,
                          {{QStringLiteral("Pent"), true}, {QStringLiteral("Female"), female}});
        fx.addStartListEntry(1, nr, start++, QTime(10, 0));
        addTrackShortOfTheStart(fx, nr);
        fx.insertRow(QStringLiteral("Observations"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), nr},
                                                       {QStringLiteral("Target"), QStringLiteral("w")},
                                                       {QStringLiteral("TargetNr"), 1},
                                                       {QStringLiteral("Observation"), QStringLiteral("c")}});
        fx.insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), nr},
                                                       {QStringLiteral("ObsIndex"), 0}, {QStringLiteral("Nos"), 1}});
        for (int l = 1; l <= 4; ++l) {
            QVariantMap row{{QStringLiteral("CompNr"), nr}, {QStringLiteral("Landing"), l}, {QStringLiteral("Box"), 2},
                            {QStringLiteral("LandingDist"), 0}};
            for (const char* flag : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                                  "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                                  "FlapsOut", "Obstacle"})
                row.insert(QLatin1String(flag), 0);
            fx.insertRow(QStringLiteral("Landing"), row);
        }
    }
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 7}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 123}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")},
                                                 {QStringLiteral("PunktStart"), QStringLiteral("10:02:00")},
                                                 {QStringLiteral("PunktMal"), QStringLiteral("10:43:07,35")},
                                                 {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")},
                                                 {QStringLiteral("PunktFel"), 1}});
    fx.reconnect();
}


// ---- Stored times as earlier versions and other writers left them

enum class PentStoredField { Swim, Punkt, Run };

// One stored time in the row of competitor 1234 (Carlsson X, a man) of
// buildPentathlon, whose other times are 1:23,45 (966), 40:20,00 with 1 mm
// (40.3 + 1 min: 937) and 12:30,00 (750 s: 700): how every reader reads it.
struct StoredTimeCase {
    const char* what;
    QVariantMap row;        // the fields that differ from the other times
    PentStoredField field;  // the discipline the case is about
    const char* shown;      // the time as the box and the lists show it ("" none)
    int points;             // that discipline's points
    const char* fault;      // what the lists and the window say of it ("" nothing)
    const char* refusal;    // the entry window's refusal of Edit + Update ("" stores `stored`)
    const char* stored;     // the stored text after Edit + Update
    const char* clocks = ""; // why the orientation clocks give no time, said when the finish box is left
};

inline QVariantMap storedTimeRow(const StoredTimeCase& c)
{
    QVariantMap row{{QStringLiteral("CompNr"), 1234},          {QStringLiteral("SimTid"), QStringLiteral("1:23,45")},
                    {QStringLiteral("PunktTid"), QStringLiteral("40:20,00")}, {QStringLiteral("PunktFel"), 1},
                    {QStringLiteral("RunTid"), QStringLiteral("12:30,00")}};
    for (auto it = c.row.begin(); it != c.row.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

inline const std::vector<StoredTimeCase>& storedTimeCases()
{
    // The rules read "1:23,00" alike whatever rounding the tie of its
    // hundredths takes (see swimPointsRaw): its points are the rule's.
    static const std::vector<StoredTimeCase> cases = {
        {"tenths", {{QStringLiteral("SimTid"), QStringLiteral("1:23,5")}}, PentStoredField::Swim, "1:23,50", 966, "", "",
         "1:23,50"},
        {"whole seconds of swimming", {{QStringLiteral("SimTid"), QStringLiteral("1:23")}}, PentStoredField::Swim,
         "1:23,00", orvane::swimPointsRaw(QStringLiteral("1:23,00"), false), "", "", "1:23,00"},
        // 41:07 is 41.1 min (7 s are 0.1 min), with 1 mm 42.1: 929.
        {"whole seconds of orientation", {{QStringLiteral("PunktTid"), QStringLiteral("41:07")}}, PentStoredField::Punkt,
         "41:07,00", 929, "", "", "41:07,00"},
        // 750 s: 700.
        {"whole seconds of cross-country", {{QStringLiteral("RunTid"), QStringLiteral("12:30")}}, PentStoredField::Run,
         "12:30,00", 700, "", "", "12:30,00"},
        {"parts between commas", {{QStringLiteral("SimTid"), QStringLiteral("1,23,45")}}, PentStoredField::Swim,
         "1:23,45", 966, "", "", "1:23,45"},
        {"a negative time", {{QStringLiteral("SimTid"), QStringLiteral("-1:23,5")}}, PentStoredField::Swim, "-1:23,50",
         300, "swimming time \"-1:23,50\": a time cannot be negative",
         "Swimming time \"-1:23,50\" of Carlsson X: a time cannot be negative. Nothing is stored.", "-1:23,5"},
        {"a start after its finish",
         {{QStringLiteral("PunktStart"), QStringLiteral("10:00:00")},
          {QStringLiteral("PunktMal"), QStringLiteral("09:40:20,00")},
          {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}},
         PentStoredField::Punkt, "", 300, "orientation: finish 09:40:20,00 is before start 10:00:00",
         "Orientation of Carlsson X: finish 09:40:20,00 is before start 10:00:00. Nothing is stored.", "__:__,__",
         "finish 09:40:20,00 is before start 10:00:00"},
        // The stored time stands: 40:20,00 with 1 mm, 937.
        {"a start after its finish beside a stored time",
         {{QStringLiteral("PunktStart"), QStringLiteral("10:00:00")},
          {QStringLiteral("PunktMal"), QStringLiteral("09:40:20,00")}},
         PentStoredField::Punkt, "40:20,00", 937, "",
         "Orientation of Carlsson X: finish 09:40:20,00 is before start 10:00:00. Nothing is stored.", "40:20,00",
         "finish 09:40:20,00 is before start 10:00:00"},
        // A finish on its start's second is no run: not 0:00,00 and 1340.
        {"a start equal to its finish",
         {{QStringLiteral("PunktStart"), QStringLiteral("10:00:00")},
          {QStringLiteral("PunktMal"), QStringLiteral("10:00:00,00")},
          {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}},
         PentStoredField::Punkt, "", 300, "orientation: finish 10:00:00,00 is not after start 10:00:00",
         "Orientation of Carlsson X: finish 10:00:00,00 is not after start 10:00:00. Nothing is stored.", "__:__,__",
         "finish 10:00:00,00 is not after start 10:00:00"},
        {"a finish clock with a letter for its hundredths",
         {{QStringLiteral("PunktStart"), QStringLiteral("10:02:00")},
          {QStringLiteral("PunktMal"), QStringLiteral("10:43:07,a")},
          {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}},
         PentStoredField::Punkt, "", 300,
         "orientation: finish \"10:43:07,a\" does not end in two digits of hundredths",
         "Orientation finish \"10:43:07,a\" of Carlsson X: it does not end in two digits of hundredths. Nothing is "
         "stored.",
         "__:__,__", "finish \"10:43:07,a\" does not end in two digits of hundredths"},
        {"a finish clock with a comma and no hundredths",
         {{QStringLiteral("PunktStart"), QStringLiteral("10:02:00")},
          {QStringLiteral("PunktMal"), QStringLiteral("10:43:07,")},
          {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")}},
         PentStoredField::Punkt, "", 300,
         "orientation: finish \"10:43:07,\" does not end in two digits of hundredths",
         "Orientation finish \"10:43:07,\" of Carlsson X: it does not end in two digits of hundredths. Nothing "
         "is stored.",
         "__:__,__", "finish \"10:43:07,\" does not end in two digits of hundredths"},
        // Seconds of 60 or more: not 2:15,00 (450).
        {"seconds of 60 or more", {{QStringLiteral("SimTid"), QStringLiteral("1:75,00")}}, PentStoredField::Swim,
         "1:75,00", 300, "swimming time \"1:75,00\": its seconds are 60 or more",
         "Swimming time \"1:75,00\" of Carlsson X: its seconds are 60 or more. Nothing is stored.", "1:75,00"},
        // Three digits of hundredths: not 1:27,56.
        {"three digits of hundredths", {{QStringLiteral("PunktTid"), QStringLiteral("1:23,456")}},
         PentStoredField::Punkt, "1:23,456", 300,
         "orientation time \"1:23,456\": it has more than two digits of hundredths",
         "Orientation time \"1:23,456\" of Carlsson X: it has more than two digits of hundredths. Nothing is "
         "stored.",
         "1:23,456"},
        // An older import's swimming "12:30" is shown as 12:30,00, which its
        // 7 characters cannot hold: a no-op Update keeps it as stored.
        {"whole seconds of swimming beyond ten minutes", {{QStringLiteral("SimTid"), QStringLiteral("12:30")}},
         PentStoredField::Swim, "12:30,00", 300, "", "", "12:30"},
        // A negative map error: named, orientation 300, never ticked.
        {"a negative map error", {{QStringLiteral("PunktFel"), -5}}, PentStoredField::Punkt, "40:20,00", 300,
         "map error \"-5\": a map error cannot be negative",
         "Map error \"-5\" of Carlsson X: a map error cannot be negative. Nothing is stored.", "40:20,00"},
    };
    return cases;
}

// The box that names the times a list or the window cannot score.
inline QString storedTimeFaultBox(const QString& lines)
{
    return QStringLiteral("These times cannot be scored. Each counts 300 points, as a time not entered, until it is "
                          "corrected in Data Entry Forms > Pentathlon:\n")
        + lines;
}
