#pragma once
// Test fixtures for anything that needs a competition database.
//
//   IsolatedSettings   – points this process's settings store at a temporary
//                        folder (tests run in parallel processes and must not
//                        share or touch the user's settings).
//   CompetitionFixture – a new competition file in a temporary folder, created
//                        with CreateDB and opened with Connect as the
//                        program's database, plus short calls that add rows:
//
//   CompetitionFixture fx;                   // empty competition file, connected
//   fx.addCompetition();                     // the competition row
//   fx.addCompetitor(1, "Anna", "Berg");     // with its aircraft
//   fx.addRoute(1);                          // route with SP, TP1-TP3, FP
//   fx.addSecretCp(1, 1, 1, 59.1, -18.1, 2.5, 18.5);
//   fx.addNavTest(1, 1);
//   fx.addStartListEntry(1, 1, 1, QTime(10, 0));
//   fx.addTrackLine(1, 1, QDateTime(...), 600);
//   fx.buildSmallCompetition();              // all of the above in one call
//
// Every value is bound; insertRow takes any columns for rows the helpers do
// not cover. Coordinates follow the tables: the route tables hold longitudes
// west positive, Track east positive.

#include "database/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <QVariantMap>

namespace orvane::testsupport {

class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

class CompetitionFixture {
public:
    // connect: open the new file as the program's database (gcnnDatabase).
    explicit CompetitionFixture(bool connect = true);
    ~CompetitionFixture();
    CompetitionFixture(const CompetitionFixture&) = delete;
    CompetitionFixture& operator=(const CompetitionFixture&) = delete;

    QString path() const { return m_path; }
    // The temporary folder (ends with "/"); removed with the fixture.
    QString folder() const;
    // The file as it lies on the disk, with its journal (a change said No
    // to leaves them byte for byte).
    QByteArray fileBytes() const;
    // The connection the rows go to: gcnnDatabase when connected, else an
    // own connection to the file.
    Database& db();
    // Connects again (after rows were added, to refresh the globals).
    void reconnect();

    // Adds one row with the given columns.
    void insertRow(const QString& table, const QVariantMap& values);

    void addCompetition(const QString& name = QStringLiteral("Test Cup"), int runway = 9,
                        const QVariantMap& more = {});
    void addAircraft(const QString& reg, const QString& type = QStringLiteral("C172"),
                     const QString& color = QStringLiteral("White"));
    // Adds the aircraft too when it is missing.
    void addCompetitor(int compNr, const QString& firstName, const QString& surname,
                       const QString& country = QStringLiteral("SWE"), const QString& aircraftReg = QString(),
                       int tas = 90, const QVariantMap& more = {});
    // A route with its start point, three turning points and finish point
    // (WpSortKey 1, 2, 3, 4, 9), legs of about 10 NM north and east from
    // (59.0 N, 18.0 E); SP and FP timed.
    void addRoute(int routeNr, const QString& name = QString(), int mapScale = 250000);
    void addRouteRow(int routeNr, const QString& name, int mapScale = 250000, const QVariantMap& more = {});
    void addWaypoint(int routeNr, int sortKey, const QString& name, double lat, double lonWest,
                     const QVariantMap& more = {});
    void addSecretCp(int routeNr, int legNr, int scNr, double lat, double lonWest, double legDist,
                     double legDistMap);
    void addCanvas(int routeNr, int legNr, double legDistMap, const QString& canvas, int canvasNr);
    void addPhoto(int routeNr, int legNr, int photoNr, double legDistMap, int imgNr);
    void addNavTest(int navTestNr, int routeNr, const QDate& date = QDate(2024, 6, 1),
                    const QTime& firstToT = QTime(10, 0), const QVariantMap& more = {});
    void addStartListEntry(int navTestNr, int compNr, int startNr, const QTime& toTime,
                           const QTime& fpTime = QTime(), int windDir = 0, int windSpeed = 0);
    // One track point: wall-clock time, latitude, longitude (east positive), feet.
    void addTrackPoint(int navTestNr, int compNr, const QDateTime& time, double lat, double lonEast,
                       int altitude = 1500);
    // count points every stepSeconds from start, moving north-east from
    // (59.0, 18.0) by 0.0005 degrees a point; all in one transaction.
    void addTrackLine(int navTestNr, int compNr, const QDateTime& start, int count, int stepSeconds = 1);

    // A small competition: the competition row, three competitors, route 1,
    // two secret checkpoints, a canvas and a photo target, test 1 on route 1,
    // a start list of the three, and 300 track points of competitor 1.
    void buildSmallCompetition();

    // Result rows: one planning answer (GroundRes), one landing (every flag
    // 0 unless named in flags), one target answer (Observations).
    void addPlanningAnswer(int navTestNr, int compNr, int legNr, const QVariant& heading, const QVariant& timeOnLeg,
                           int flightPlanLate = 0, int leaveRoomLate = 0);
    void addLanding(int compNr, int landing, const QVariant& box, const QVariant& dist = QVariant(),
                    const QStringList& flags = {});
    void addObservation(int navTestNr, int compNr, const QString& target, int targetNr,
                        const QVariant& observation);

    // The results scenario (default allowances, no handicap): route 1
    // "Alpha" with SP, TP1 (LegTT 090, LegDist 12.0), TP2 (180, 9.0) and FP
    // (300, 15.0), distances calculated, 1:250 000; test 1 on it, planning
    // wind 360/20 kt, dated 2024-06-01; competitors in competition, TAS 100:
    // 1 "Adams Anna", 2 "Berg Bo", 3 "Carlsson Carl" ("SWE/1", on the start
    // list of test 1 with their planning answers) and 4 "Dahl Dag", 5 "Ek Eva"
    // ("NOR/1"); four landings of each; the target answers of 1 to 3 in
    // test 1 (turning points 1-4, canvases 1-2, photos 1-3).
    void buildResultsScenario();
    // A few track rows of 1 to 3 in test 1 of the results scenario: they
    // flew it (the result lists charge a crew without a track as not flown).
    void flyResultsScenario();
    // The results scenario with the final results' additions: a secret
    // checkpoint on leg 2, every route point timed, wind 360/20 on every
    // start-list row and a few unapproved track rows, so that the timing of
    // every competitor is 100 x 5 = 500; the seven other observations of 1
    // to 3 (A one procedure turn missed, C his map late); A and C debutants.
    // Reconnects when done.
    void buildFinalResultsScenario();
    // The seven other observations of a competitor in a test: yes/no
    // answers 1 and counts 0, changed where `nos` says (ObsIndex, Nos); by
    // default the scenario's (A one procedure turn missed, C his map late).
    void addOtherObservations(int navTestNr, int compNr, std::map<int, int> nos = {});
    // A copy of test 1 of the results scenario as test n, on the same route,
    // dated 2024-06-n, with the same start list, answers and observations.
    // Reconnects when done.
    void copyResultsTest(int n);

private:
    IsolatedSettings m_settings;
    QTemporaryDir m_dir;
    QString m_path;
    bool m_connected;
    Database m_own;
};

} // namespace orvane::testsupport
