#pragma once
// The planned pass times of a navigation test's competitors at one point of
// its route, UI-free: the points that can be chosen, the route and start
// list read, the pass time of one competitor and the report "CP Times".
//
//   QStringList points = checkPointChoices(navTestNr);   // "SG", "SP", "Leg 1, SC 1", "TP1", ..., "FP", "LG"
//   CpRoute route = readCpRoute(navTestNr);
//   std::vector<CpStartRow> rows = readCpStartList(navTestNr);   // in competition, by StartNr
//   CpPassTime t = passTime(rows[0], route, "Leg 2, SC 1");
//   Report rpt = rptCheckPoint(lines, route.routeName + " " + place + " pass time for each competitor");
//
// Legs are measured on the map (MapLegDist × MapScale / 1 852 000 NM, the
// map track MapTT) whatever the route's distance options; every leg time
// comes from the navigation layer's plannedLegTime. A Null among the values
// a time needs raises 94, a TAS of 0 or a ground speed of exactly 0 raises
// 11; a leg the wind triangle refuses gives the status WindTooStrong.

#include "platform/Report.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orvane {

struct CpPoint {
    int wpSortKey = 0;
    QString waypoint;
    QVariant mapLegDist, mapTT;
};
struct CpCheckpoint {
    int legNr = 0, scNr = 0;
    QVariant legDistMap;
};
struct CpRoute {
    QString routeName;
    double mapScale = 0;
    QVariant timeToRoute, timeToLG;
    std::vector<CpPoint> points;            // WpSortKey 1..9, ascending
    std::vector<CpCheckpoint> checkpoints;  // by LegNr, SCNr
};
struct CpStartRow {
    QVariant startNr;
    QString firstName, surname, country, aircraftReg;
    QVariant tas, windDir, windSpeed, toTime, fpTime;
};

// The points of the test's route that can be chosen, in WpSortKey order:
// the start gate (-1), SP, TP1.., FP (1..9) and the landing gate (10) by
// their stored names, each point followed by the checkpoints of the leg it
// starts ("Leg n, SC m").
QStringList checkPointChoices(int navTestNr);
CpRoute readCpRoute(int navTestNr);
// The start list of the test, competitors in competition only, by StartNr.
std::vector<CpStartRow> readCpStartList(int navTestNr);

// The first row has its wind (the only row the window checks up front).
bool firstRowHasWind(const std::vector<CpStartRow>& rows);

struct CpPassTime {
    enum class Status { Ok, WindTooStrong, NoTime };
    Status status = Status::NoTime;
    double dayFraction = 0;   // seconds of the day / 86 400, 6 decimals (may pass 1 after midnight)
    QString text;             // "hh:mm:ss", folded into one day
    QVariant legDist, legTC;  // the leg walked last (or the checkpoint's distance)
};
// The pass time of one competitor at the chosen point (the text of the
// point list; its first two characters choose the rule).
CpPassTime passTime(const CpStartRow& row, const CpRoute& route, const QString& point);

struct CpLine {
    CpStartRow row;
    CpPassTime time;
};
// "CP Times": start number, name, country, registration and pass time.
Report rptCheckPoint(const std::vector<CpLine>& lines, const QString& title);

} // namespace orvane
