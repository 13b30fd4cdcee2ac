/*
 * Builds throwaway competition databases for tests: a fixture first redirects the settings store,
 * then creates a database file in a temporary folder, opens it and offers calls that add rows.
 * Most helpers merge default columns with the caller's and hand them to one generic insert, which
 * writes through whichever connection db() picks. Larger builders string these helpers together
 * inside a transaction, and as some helpers open a transaction themselves, transaction() gets
 * entered while another is running. Globals filled on connecting do not see rows added later, so
 * several builders end with reconnect(), after the transaction has returned.
 */
#include "CompetitionFixture.h"

#include "common/OleDate.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace orvane::testsupport {

// QSettings paths are process-wide and affect only QSettings objects constructed afterwards.
// CompetitionFixture therefore declares its IsolatedSettings member first: it is built before the
// fixture's constructor body creates and connects the database, and destroyed after the other
// members.
IsolatedSettings::IsolatedSettings()
{
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    // setPath covers one pair of format and scope per call, so the native and INI formats each
    // need their own call to end up in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

IsolatedSettings::~IsolatedSettings() = default;

// The file has to exist before either branch opens it. When connected, m_own stays unopened and
// rows go through the global connection; otherwise the global connection is left as it was and
// m_own holds the file.
CompetitionFixture::CompetitionFixture(bool connect) : m_connected(connect)
{
    m_path = m_dir.filePath(QStringLiteral("Competition.mdb"));
    CreateDB(m_path);
    if (m_connected)
        Connect(m_path);
    else
        m_own.open(m_path);
}

CompetitionFixture::~CompetitionFixture()
{
    // A test may have connected the program to another file in the meantime, so the global
    // connection is dropped only if it still points at this fixture's file. This body runs before
    // the members are destroyed, so the connections are dealt with while m_dir still holds the
    // folder.
    if (m_connected && gstrDbPath == m_path)
        Connect(0);
    m_own.close();
}

QString CompetitionFixture::folder() const
{
    // QTemporaryDir gives its path without a trailing slash; adding one lets callers append a bare
    // file name.
    return m_dir.path() + QLatin1Char('/');
}

QByteArray CompetitionFixture::fileBytes() const
{
    QByteArray bytes;
    // The name goes in front of the content, so a side file that appears or vanishes changes the
    // result even when it is empty. A file that cannot be opened adds nothing, not even its name.
    // The fixed order keeps two snapshots comparable.
    for (const QString& name : {m_path, m_path + QStringLiteral("-wal"), m_path + QStringLiteral("-journal")}) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            bytes += name.toUtf8() + f.readAll();
    }
    return bytes;
}

// Chosen afresh at each call. In connected mode rows follow gcnnDatabase, so if a test connects
// the program to another file, later rows land in that one.
Database& CompetitionFixture::db()
{
    return m_connected ? gcnnDatabase : m_own;
}

// Does nothing for a fixture on its own connection, which leaves the program's globals alone. The
// builders call it outside their transaction lambda, so the rows are complete before the file is
// opened again.
void CompetitionFixture::reconnect()
{
    if (m_connected)
        Connect(m_path);
}

// The map iterates in key order, and names, marks and values are gathered in the same pass, so
// position n means the same column in all three lists. For example {RouteNr: 1, LegNr: 2} becomes
// ("LegNr", "RouteNr") VALUES (?, ?) with 2, 1. An empty map would give an empty column list,
// which is not valid SQL, so pass at least one column.
void CompetitionFixture::insertRow(const QString& table, const QVariantMap& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Quoting lets names that are SQL keywords through, such as the table Order. Names become
        // part of the statement text and are not bound, so they must not contain a double quote.
        columns << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << it.value();
    }
    // The three-argument arg() fills all places at once, so a percent sign inside a name is not
    // taken for another placeholder.
    db().execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                     .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                 params);
}

namespace {
// Entries of more win over those of base: a NavTest default CalcWindDir of 270 merged with 360
// gives 360, and new keys are added. Keys compare case-sensitively while SQL column names do not,
// so an override must be spelled exactly like the default or the column is listed twice.
QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}
} // namespace

void CompetitionFixture::addCompetition(const QString& name, int runway, const QVariantMap& more)
{
    insertRow(QStringLiteral("Competition"),
              merged({{QStringLiteral("CompName"), name},
                      {QStringLiteral("CompDate"), QStringLiteral("1-2 June 2024")},
                      {QStringLiteral("ArrangedBy"), QStringLiteral("Test Flying Club")},
                      {QStringLiteral("Airport"), QStringLiteral("ESSB")},
                      {QStringLiteral("Runway"), runway},
                      {QStringLiteral("Judge"), QStringLiteral("Chief Judge")},
                      {QStringLiteral("Jury"), QString()},
                      {QStringLiteral("Director"), QString()},
                      {QStringLiteral("MasterFile"), QString()},
                      {QStringLiteral("LandGroup"), QString()}},
                     more));
}

void CompetitionFixture::addAircraft(const QString& reg, const QString& type, const QString& color)
{
    insertRow(QStringLiteral("Aircraft"), {{QStringLiteral("AircraftReg"), reg},
                                           {QStringLiteral("AircraftType"), type},
                                           {QStringLiteral("AircraftColor"), color}});
}

void CompetitionFixture::addCompetitor(int compNr, const QString& firstName, const QString& surname,
                                       const QString& country, const QString& aircraftReg, int tas,
                                       const QVariantMap& more)
{
    // The number is padded to at least two digits: competitor 1 gets SE-T01, 12 gets SE-T12 and
    // 123 gets SE-T123. Different competitor numbers thus get different aircraft unless the caller
    // names one.
    const QString reg = aircraftReg.isEmpty() ? QStringLiteral("SE-T%1").arg(compNr, 2, 10, QLatin1Char('0')) : aircraftReg;
    // Lets competitors share an aircraft: the second one with the same registration finds the row
    // and adds none. The check uses the aircraftReg argument, so choose an aircraft there and not
    // through more, whose AircraftReg would reach the competitor row without this lookup.
    if (db().scalar(QStringLiteral("SELECT count(*) FROM Aircraft WHERE AircraftReg = ?"), {reg}).toInt() == 0)
        addAircraft(reg);
    insertRow(QStringLiteral("Competitor"), merged({{QStringLiteral("CompNr"), compNr},
                                                    {QStringLiteral("FirstName"), firstName},
                                                    {QStringLiteral("Surname"), surname},
                                                    {QStringLiteral("Country"), country},
                                                    {QStringLiteral("AircraftReg"), reg},
                                                    {QStringLiteral("TAS"), tas},
                                                    {QStringLiteral("InComp"), true}},
                                                   more));
}

// Writes the route row alone, without waypoints. Use it instead of addRoute when a test lays out
// its own points, as the results scenario does.
void CompetitionFixture::addRouteRow(int routeNr, const QString& name, int mapScale, const QVariantMap& more)
{
    insertRow(QStringLiteral("Route"), merged({{QStringLiteral("RouteNr"), routeNr},
                                               {QStringLiteral("RouteName"), name},
                                               {QStringLiteral("MapScale"), mapScale},
                                               {QStringLiteral("OptSCsDist"), true}},
                                              more));
}

// The longitude is stored as given, west positive, so 18 degrees east is passed as -18.0. A point
// is timed unless more sets Timed to something else.
void CompetitionFixture::addWaypoint(int routeNr, int sortKey, const QString& name, double lat, double lonWest,
                                     const QVariantMap& more)
{
    insertRow(QStringLiteral("Waypoint"), merged({{QStringLiteral("RouteNr"), routeNr},
                                                  {QStringLiteral("WpSortKey"), sortKey},
                                                  {QStringLiteral("Waypoint"), name},
                                                  {QStringLiteral("Latitude"), lat},
                                                  {QStringLiteral("Longitude"), lonWest},
                                                  {QStringLiteral("Timed"), 1},
                                                  {QStringLiteral("Canvas"), QStringLiteral(" ")},
                                                  {QStringLiteral("Description"), QStringLiteral("-")}},
                                                 more));
}

void CompetitionFixture::addRoute(int routeNr, const QString& name, int mapScale)
{
    db().transaction([&] {
        addRouteRow(routeNr, name.isEmpty() ? QStringLiteral("Route %1").arg(routeNr) : name, mapScale);
        struct P {
            int key;
            const char* name;
            double lat;
            double lonEast;
        };
        // One minute of latitude is one nautical mile, so 0.1667 degrees north is 10 NM. Eastward
        // the minutes shrink with the cosine of the latitude: 0.3255 x 60 x cos(59.1667) is also
        // about 10 NM. The last leg, from TP3 back west to FP, is shorter, about 7 NM.
        const P points[] = {{1, "SP", 59.0, 18.0},
                            {2, "TP1", 59.1667, 18.0},
                            {3, "TP2", 59.1667, 18.3255},
                            {4, "TP3", 59.0, 18.3255},
                            {9, "FP", 59.0, 18.1}};
        // The table above lists longitudes east positive and the sign is turned here: 18.3255 is
        // stored as -18.3255.
        for (const P& p : points)
            addWaypoint(routeNr, p.key, QLatin1String(p.name), p.lat, -p.lonEast);
    });
}

// Position, LegDist and LegDistMap are stored as passed, with no check against each other or the
// route, so the caller must keep the three consistent.
void CompetitionFixture::addSecretCp(int routeNr, int legNr, int scNr, double lat, double lonWest, double legDist,
                                     double legDistMap)
{
    insertRow(QStringLiteral("SecretCp"), {{QStringLiteral("RouteNr"), routeNr},
                                           {QStringLiteral("LegNr"), legNr},
                                           {QStringLiteral("SCNr"), scNr},
                                           {QStringLiteral("Latitude"), lat},
                                           {QStringLiteral("Longitude"), lonWest},
                                           {QStringLiteral("LegDist"), legDist},
                                           {QStringLiteral("LegDistMap"), legDistMap}});
}

// A canvas, like a photo, is placed by leg number and map distance alone; no coordinates are
// stored. At 1:250 000 a map distance of 20.0 mm is 5 km on the ground.
void CompetitionFixture::addCanvas(int routeNr, int legNr, double legDistMap, const QString& canvas, int canvasNr)
{
    insertRow(QStringLiteral("Canvas"), {{QStringLiteral("RouteNr"), routeNr},
                                         {QStringLiteral("LegNr"), legNr},
                                         {QStringLiteral("LegDistMap"), legDistMap},
                                         {QStringLiteral("Canvas"), canvas},
                                         {QStringLiteral("CanvasNr"), canvasNr}});
}

void CompetitionFixture::addPhoto(int routeNr, int legNr, int photoNr, double legDistMap, int imgNr)
{
    insertRow(QStringLiteral("Photo"), {{QStringLiteral("RouteNr"), routeNr},
                                        {QStringLiteral("LegNr"), legNr},
                                        {QStringLiteral("PhotoNr"), photoNr},
                                        {QStringLiteral("LegDistMap"), legDistMap},
                                        {QStringLiteral("ImgNr"), imgNr}});
}

// The route number is not looked up here, so add the route yourself. The defaults include a
// planning wind of 270/10, which the results scenario overrides with 360/20 through more.
void CompetitionFixture::addNavTest(int navTestNr, int routeNr, const QDate& date, const QTime& firstToT,
                                    const QVariantMap& more)
{
    insertRow(QStringLiteral("NavTest"), merged({{QStringLiteral("NavTestNr"), navTestNr},
                                                 {QStringLiteral("RouteNr"), routeNr},
                                                 {QStringLiteral("Date"), date},
                                                 {QStringLiteral("FirstToT"), firstToT},
                                                 {QStringLiteral("TimeToRoute"), 5},
                                                 {QStringLiteral("TimeToLG"), 0},
                                                 {QStringLiteral("TimeForHomerun"), 30},
                                                 {QStringLiteral("TimeForAircraftReUse"), 5},
                                                 {QStringLiteral("TimeDiffStart"), 5},
                                                 {QStringLiteral("TimeDiffGoal"), 5},
                                                 {QStringLiteral("LeapSec"), 0},
                                                 {QStringLiteral("UTCLocalDiff"), 2.0},
                                                 {QStringLiteral("CalcWindDir"), 270},
                                                 {QStringLiteral("CalcWindSpeed"), 10}},
                                                more));
}

void CompetitionFixture::addStartListEntry(int navTestNr, int compNr, int startNr, const QTime& toTime,
                                           const QTime& fpTime, int windDir, int windSpeed)
{
    insertRow(QStringLiteral("Order"), {{QStringLiteral("NavTestNr"), navTestNr},
                                        {QStringLiteral("CompNr"), compNr},
                                        {QStringLiteral("StartNr"), startNr},
                                        {QStringLiteral("WindDir"), windDir},
                                        {QStringLiteral("WindSpeed"), windSpeed},
                                        {QStringLiteral("ToTime"), toTime.isValid() ? QVariant(toTime) : QVariant()},
                                        {QStringLiteral("FPTime"), fpTime.isValid() ? QVariant(fpTime) : QVariant()}});
}

// The time is turned into the track's numeric form and stored as a double. Unlike in addWaypoint
// the longitude is east positive, so 18 degrees east is passed as 18.0.
void CompetitionFixture::addTrackPoint(int navTestNr, int compNr, const QDateTime& time, double lat, double lonEast,
                                       int altitude)
{
    insertRow(QStringLiteral("Track"), {{QStringLiteral("NavTestNr"), navTestNr},
                                        {QStringLiteral("CompNr"), compNr},
                                        {QStringLiteral("Time"), double(dateTimeToTrackTime(time))},
                                        {QStringLiteral("Latitude"), lat},
                                        {QStringLiteral("Longitude"), lonEast},
                                        {QStringLiteral("Altitude"), altitude}});
}

void CompetitionFixture::addTrackLine(int navTestNr, int compNr, const QDateTime& start, int count, int stepSeconds)
{
    db().transaction([&] {
        // One statement is prepared and executed for each point, which spares building the SQL
        // anew as insertRow does. It is local to the lambda, so it is gone before transaction()
        // gets control back.
        Statement insert(db(), QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, "
                                              "Altitude) VALUES (?, ?, ?, ?, ?, ?)"));
        const qint64 t0 = dateTimeToTrackTime(start);
        // Each point is computed from its index, so rounding does not build up. With count 300 and
        // step 1 the last point has i = 299: t0 + 299 seconds, at 59.1495 N, 18.1495 E. The cast
        // to qint64 keeps the product from overflowing int. A count of zero or less adds no
        // points.
        for (int i = 0; i < count; ++i)
            insert.execute({navTestNr, compNr, double(t0 + qint64(i) * stepSeconds), 59.0 + 0.0005 * i,
                            18.0 + 0.0005 * i, 1500});
    });
}

// The numbers used here are fixed, so call it once on an empty file.
void CompetitionFixture::buildSmallCompetition()
{
    db().transaction([&] {
        addCompetition();
        addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"));
        addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("Lund"), QStringLiteral("NOR"));
        addCompetitor(3, QStringLiteral("Cecilia"), QStringLiteral("Ek"), QStringLiteral("SWE/1"));
        addRoute(1);
        // At the route's scale of 1:250 000, 5.0 NM is 9260 m, or 37.04 mm on the map; hence the
        // pair 5.0 and 37.0.
        addSecretCp(1, 1, 1, 59.08, -18.0, 5.0, 37.0);
        addSecretCp(1, 2, 1, 59.1667, -18.16, 5.0, 37.0);
        addCanvas(1, 1, 20.0, QStringLiteral("C3"), 1);
        addPhoto(1, 3, 1, 15.0, 1);
        addNavTest(1, 1);
        addStartListEntry(1, 1, 1, QTime(10, 0), QTime(10, 50));
        addStartListEntry(1, 2, 2, QTime(10, 5), QTime(10, 55));
        addStartListEntry(1, 3, 3, QTime(10, 10), QTime(11, 0));
        // UTC keeps the time zone and daylight saving of the test machine out of the value. The
        // 300 points run from 10:00:00 to 10:04:59.
        addTrackLine(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 300);
    });
    reconnect();
}

// Heading and time are QVariants so that a test can leave an answer empty. The late flags belong
// to the leg row, so the results scenario repeats them on all three legs of a competitor.
void CompetitionFixture::addPlanningAnswer(int navTestNr, int compNr, int legNr, const QVariant& heading,
                                           const QVariant& timeOnLeg, int flightPlanLate, int leaveRoomLate)
{
    insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), navTestNr},
                                            {QStringLiteral("CompNr"), compNr},
                                            {QStringLiteral("LegNr"), legNr},
                                            {QStringLiteral("CalcLegTH"), heading},
                                            {QStringLiteral("CalcTimeOnLeg"), timeOnLeg},
                                            {QStringLiteral("OptFlightPlan"), flightPlanLate},
                                            {QStringLiteral("OptLeaveRoom"), leaveRoomLate}});
}

void CompetitionFixture::addLanding(int compNr, int landing, const QVariant& box, const QVariant& dist,
                                    const QStringList& flags)
{
    QVariantMap row = {{QStringLiteral("CompNr"), compNr},
                       {QStringLiteral("Landing"), landing},
                       {QStringLiteral("Box"), box},
                       {QStringLiteral("LandingDist"), dist}};
    // Every flag column gets an explicit value: {"BreaksOn"} writes 1 there and 0 in the other
    // thirteen. Names are compared exactly and an unknown one is ignored, so a misspelt flag
    // leaves the landing without it and raises no error.
    for (const char* flag : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                             "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                             "FlapsOut", "Obstacle"})
        row.insert(QLatin1String(flag), flags.contains(QLatin1String(flag)) ? 1 : 0);
    insertRow(QStringLiteral("Landing"), row);
}

void CompetitionFixture::addObservation(int navTestNr, int compNr, const QString& target, int targetNr,
                                        const QVariant& observation)
{
    insertRow(QStringLiteral("Observations"), {{QStringLiteral("NavTestNr"), navTestNr},
                                               {QStringLiteral("CompNr"), compNr},
                                               {QStringLiteral("Target"), target},
                                               {QStringLiteral("TargetNr"), targetNr},
                                               {QStringLiteral("Observation"), observation}});
}

// Adds no tracks, secret checkpoints or other observations, and does not reconnect. A test that
// needs the refreshed globals must call reconnect() itself, or use buildFinalResultsScenario.
void CompetitionFixture::buildResultsScenario()
{
    db().transaction([&] {
        addCompetition(QStringLiteral("Results Cup"));
        // RouteDist is the sum of the leg distances below: 12.0 + 9.0 + 15.0 = 36.0.
        addRouteRow(1, QStringLiteral("Alpha"), 250000,
                    {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("RouteDist"), 36.0}});
        addWaypoint(1, 1, QStringLiteral("SP"), 59.0, -18.0);
        // Leg values sit on the waypoint that ends the leg, so SP has none. The positions go with
        // them: 0.39 degrees east at 59 N is about 12 NM on 090, and TP2 lies 0.15 degrees, 9 NM,
        // further south on 180.
        addWaypoint(1, 2, QStringLiteral("TP1"), 59.0, -18.39,
                    {{QStringLiteral("LegTT"), 90.0}, {QStringLiteral("LegDist"), 12.0}});
        addWaypoint(1, 3, QStringLiteral("TP2"), 58.85, -18.39,
                    {{QStringLiteral("LegTT"), 180.0}, {QStringLiteral("LegDist"), 9.0}});
        addWaypoint(1, 9, QStringLiteral("FP"), 58.975, -18.0,
                    {{QStringLiteral("LegTT"), 300.0}, {QStringLiteral("LegDist"), 15.0}});
        addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0),
                   {{QStringLiteral("CalcWindDir"), 360}, {QStringLiteral("CalcWindSpeed"), 20}});
        const QString swe = QStringLiteral("SWE/1");
        const QString nor = QStringLiteral("NOR/1");
        addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Adams"), swe, QString(), 100);
        addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("Berg"), swe, QString(), 100);
        addCompetitor(3, QStringLiteral("Carl"), QStringLiteral("Carlsson"), swe, QString(), 100);
        addCompetitor(4, QStringLiteral("Dag"), QStringLiteral("Dahl"), nor, QString(), 100);
        addCompetitor(5, QStringLiteral("Eva"), QStringLiteral("Ek"), nor, QString(), 100);
        // Start times are five minutes apart: 10:00, 10:05 and 10:10. Competitors 4 and 5 stay off
        // the start list and have landings only.
        for (int c = 1; c <= 3; ++c)
            addStartListEntry(1, c, c, QTime(10, 0).addSecs(300 * (c - 1)));

        // Planning: A late with his flight plan, C late leaving the room.
        addPlanningAnswer(1, 1, 1, 81, QTime(0, 7, 20), 1, 0);
        addPlanningAnswer(1, 1, 2, 185, QTime(0, 4, 30), 1, 0);
        addPlanningAnswer(1, 1, 3, 318, QTime(0, 10, 40), 1, 0);
        // B's answers are the exact solution for TAS 100 and wind 360/20. On leg 1 the drift is
        // asin(20/100), about 12 degrees, so the heading is 78; the ground speed is 98 kt and 12
        // NM take 7:21. On leg 2 the wind is from behind: 9 NM at 120 kt take 4:30. On leg 3 the
        // heading is 310 and 15 NM at 88.5 kt take 10:10. Changing wind, TAS or a leg means
        // working these out again.
        addPlanningAnswer(1, 2, 1, 78, QTime(0, 7, 21));
        addPlanningAnswer(1, 2, 2, 180, QTime(0, 4, 30));
        addPlanningAnswer(1, 2, 3, 310, QTime(0, 10, 10));
        // C is wrong on leg 1 only; his other two legs repeat B's exact answers.
        addPlanningAnswer(1, 3, 1, 120, QTime(0, 10, 0), 0, 1);
        addPlanningAnswer(1, 3, 2, 180, QTime(0, 4, 30), 0, 1);
        addPlanningAnswer(1, 3, 3, 310, QTime(0, 10, 10), 0, 1);

        // Landings (box codes: 0 A, 1 B, 2 zero line, 3 C, 4 D ... 8 H, 99 did not start).
        addLanding(1, 1, 1, 12);
        addLanding(1, 2, 2, QVariant(), {QStringLiteral("NoseWheel"), QStringLiteral("Fuselage")});
        addLanding(1, 3, 5);
        // In this scenario only landings in box codes 1 and 3 carry a distance; the others leave
        // it empty.
        addLanding(1, 4, 3, 3, {QStringLiteral("BreaksOn")});
        for (int k = 1; k <= 4; ++k)
            addLanding(2, k, 99);
        addLanding(3, 1, 2);
        addLanding(3, 2, 0);
        addLanding(3, 3, 8);
        addLanding(3, 4, 4);
        addLanding(4, 1, 4);
        addLanding(4, 2, 7);
        addLanding(4, 3, 2);
        addLanding(4, 4, 3, 11);
        addLanding(5, 1, 0);
        addLanding(5, 2, 0);
        addLanding(5, 3, 5);
        addLanding(5, 4, 3, 2);

        // Target answers of test 1.
        const char* const answers[3][3] = {
            {"cnic", "ci", "nic"}, // A
            {"cccc", "cc", "ccc"}, // B
            {"cncc", "cc", "ccc"}, // C
        };
        // The order must match the columns of answers, where rows are competitors 1 to 3.
        const QString kinds[3] = {QStringLiteral("w"), QStringLiteral("c"), QStringLiteral("p")};
        for (int c = 0; c < 3; ++c)
            for (int kind = 0; kind < 3; ++kind) {
                const QString a = QString::fromLatin1(answers[c][kind]);
                // Each letter becomes one row and its place gives the target number, counted from
                // 1. The second letter of "cnic" is stored for competitor 1 as target w, number 2,
                // answer n. That makes 4 + 2 + 3 = 9 rows per competitor.
                for (int i = 0; i < a.size(); ++i)
                    addObservation(1, c + 1, kinds[kind], i + 1, QString(a[i]));
            }
    });
}

// Needs buildResultsScenario first. Do not combine it with buildFinalResultsScenario, which adds
// these same track rows itself.
void CompetitionFixture::flyResultsScenario()
{
    for (int c = 1; c <= 3; ++c)
        addTrackLine(1, c, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 5);
}

// The base scenario completes its own transaction before the additions start, so a failure in the
// second part does not undo the first.
void CompetitionFixture::buildFinalResultsScenario()
{
    buildResultsScenario();
    db().transaction([&] {
        // Lies halfway along leg 2: 0.075 degrees south of TP1 is 4.5 NM of its 9. On the map that
        // is 4.5 x 1852 m / 250 000 = 33.336 mm.
        addSecretCp(1, 2, 1, 58.925, -18.39, 4.5, 33.336);
        db().execute(QStringLiteral("UPDATE Waypoint SET Timed = 1"));
        // Replaces the wind 0/0 that addStartListEntry wrote by default. With no WHERE it reaches
        // every start-list row, so rows for other tests must be added later.
        db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = 360, WindSpeed = 20, UnvalidTrack = -1"));
        db().execute(QStringLiteral("UPDATE Competitor SET Deb = -1 WHERE CompNr IN (1, 3)"));
        for (int c = 1; c <= 3; ++c) {
            addTrackLine(1, c, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 5);
            addOtherObservations(1, c);
        }
    });
    reconnect();
}

void CompetitionFixture::addOtherObservations(int navTestNr, int compNr, std::map<int, int> nos)
{
    // The built-in deviations apply only when the caller passes none. A non-empty map replaces
    // them altogether, so for competitor 1 or 3 it must repeat any that should stay. The map is a
    // copy, so filling it does not touch the caller's.
    if (nos.empty()) {
        if (compNr == 1)
            nos[1] = 1;
        if (compNr == 3)
            nos[6] = 0;
    }
    for (int i = 0; i <= 6; ++i) {
        const bool yesNo = i == 0 || i >= 4;
        // count() tests for presence, so an explicit 0 beats a default of 1. By default competitor
        // 2 gets 1,0,0,0,1,1,1 for indexes 0 to 6, competitor 1 gets 1,1,0,0,1,1,1 and competitor
        // 3 gets 1,0,0,0,1,1,0.
        const int value = nos.count(i) ? nos[i] : (yesNo ? 1 : 0);
        insertRow(QStringLiteral("NavTestOther"),
                  {{"NavTestNr", navTestNr}, {"CompNr", compNr}, {"ObsIndex", i}, {"Nos", value}});
    }
}

// Needs the results scenario in the file. As n is also the day in June and test 1 exists already,
// it must be from 2 to 30. Landings are not copied: their rows carry no test number.
void CompetitionFixture::copyResultsTest(int n)
{
    // Every column of a table, with the test number n in place of NavTestNr.
    const auto columnsAsTest = [&](const QString& table) {
        QStringList cols;
        // LIMIT 0 yields the column names without reading rows. For n = 2, columns NavTestNr,
        // CompNr, LegNr become "2, CompNr, LegNr". The order must stay that of the table, because
        // the INSERT below names no columns and matches by position.
        Statement st(db(), QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
        st.step();
        for (int i = 0; i < st.columnCount(); ++i) {
            const QString c = st.columnName(i);
            cols << (c == QLatin1String("NavTestNr") ? QString::number(n) : c);
        }
        return cols.join(QStringLiteral(", "));
    };
    db().transaction([&] {
        addNavTest(n, 1, QDate(2024, 6, n), QTime(10, 0),
                   {{QStringLiteral("CalcWindDir"), 360}, {QStringLiteral("CalcWindSpeed"), 20}});
        // The crews flew test n as they flew test 1: their tracks too.
        for (const QString& table : {QStringLiteral("GroundRes"), QStringLiteral("NavTestOther"),
                                    QStringLiteral("Observations"), QStringLiteral("Track")})
            db().execute(QStringLiteral("INSERT INTO %1 SELECT %2 FROM %1 WHERE NavTestNr = 1")
                             .arg(table, columnsAsTest(table)));
        // Order is a keyword and needs quotes, which the loop above does not add, so it gets its
        // own statement. Only the listed columns are copied; FPTime is not among them and takes
        // the column's default.
        db().execute(QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, WindDir, "
                                    "WindSpeed, UnvalidTrack) SELECT ?, CompNr, StartNr, ToTime, WindDir, "
                                    "WindSpeed, UnvalidTrack FROM \"Order\" WHERE NavTestNr = 1"),
                     {n});
    });
    reconnect();
}

} // namespace orvane::testsupport
