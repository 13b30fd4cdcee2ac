/*
 * Moves observations between the database and the plain structures that windows and result lists
 * work with. ObservationTargets is the centre of the target half: it is read from a test's route,
 * decides which answer fields exist, and shapes the rows that are written back. The tick logic
 * relies on this, since it compares the number of stored rows with the number of listed targets.
 * Saving replaces a competitor's rows as a whole, and chargedObservations combines stored rows
 * with assumed ones for a crew that did not fly.
 */
#include "judging/ObservationRecords.h"
#include "common/TextDirection.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/NavTestOrder.h"
#include "database/Recordset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace orvane {

namespace {

// A Null column reads as 0, so callers that must tell the two apart check for Null themselves.
int16_t number16(const Statement& st, int column)
{
    return st.columnIsNull(column) ? int16_t(0) : int16_t(st.columnInt64(column));
}

// An empty text is stored as Null, which is how a target row without an answer is kept.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// ---- Trees

std::vector<ObsTreeTest> readObservationTests(Database& db)
{
    std::vector<ObsTreeTest> tests;
    // The inner join leaves out tests whose route does not exist; a route without a distance is
    // filtered out as well.
    Statement st(db, QStringLiteral("SELECT NavTest.NavTestNr, NavTest.Date, Route.RouteNr, Route.RouteName "
                                    "FROM Route INNER JOIN NavTest ON Route.RouteNr = NavTest.RouteNr "
                                    "WHERE NavTest.NavTestNr > 0 AND Route.RouteDist > 0")
                         + NavTestListOrder);
    while (st.step()) {
        ObsTreeTest t;
        t.navTestNr = number16(st, 0);
        // A Null date leaves the QDate invalid instead of turning it into day zero of the OLE
        // calendar.
        if (!st.columnIsNull(1))
            t.date = oleToDate(st.columnDouble(1));
        t.routeNr = number16(st, 2);
        t.routeName = st.value(3).toString();
        tests.push_back(t);
    }
    // Prepared once and run again for each test. "Order" is quoted because it is an SQL keyword.
    Statement comp(db, QStringLiteral("SELECT Competitor.Surname, Competitor.FirstName, Competitor.CompNr "
                                      "FROM Competitor INNER JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr "
                                      "WHERE \"Order\".NavTestNr = ? "
                                      "ORDER BY \"Order\".StartNr, Competitor.Surname, Competitor.FirstName, "
                                      "Competitor.CompNr"));
    for (auto& t : tests) {
        comp.bind({int(t.navTestNr)});
        while (comp.step())
            t.competitors.push_back({number16(comp, 2), comp.value(0).toString(), comp.value(1).toString()});
        // Ends this run so that the next test can bind its number to the same statement.
        comp.reset();
    }
    return tests;
}

QString routeDateCaption(const QString& routeName, const QDate& date, bool trailingComma, int navTestNr)
{
    const QString day = shownDate(date);
    QString text = QStringLiteral("Route ") + isolated(routeName)
        + (navTestNr > 0 ? QStringLiteral(", test %1").arg(navTestNr) : QString()) + QStringLiteral(", ") + day;
    // No comma after a date that ends in its own mark ("2023. 6. 10.").
    if (trailingComma && !(day.size() > 0 && day.back().isPunct()))
        text += QLatin1Char(',');
    return text;
}

QString testNodeText(const ObsTreeTest& test, bool trailingComma)
{
    return routeDateCaption(test.routeName, test.date, trailingComma, test.navTestNr);
}

QString testNodeKey(int navTestNr)
{
    return QString::number(navTestNr) + QStringLiteral("  ID");
}

// The test number leads, so one competitor has a separate key under each test: "3 12  ID" and "4
// 12  ID".
QString competitorNodeKey(int navTestNr, int compNr)
{
    return QString::number(navTestNr) + QLatin1Char(' ') + QString::number(compNr) + QStringLiteral("  ID");
}

QString competitorNodePath(const QString& testText, const QString& competitorText)
{
    return testText + QStringLiteral("   ") + competitorText;
}

// ---- Ticks

std::vector<ObsMarks> observationMarks(Database& db, ObservationTable table, const std::vector<ObsMarkTest>& tests)
{
    std::vector<ObsMarks> marks;
    marks.reserve(tests.size());
    Statement rows(db, table == ObservationTable::Targets
                           ? QStringLiteral("SELECT CompNr, COUNT(*) FROM Observations WHERE NavTestNr = ? GROUP BY CompNr")
                           : QStringLiteral("SELECT CompNr, COUNT(*) FROM NavTestOther WHERE NavTestNr = ? GROUP BY CompNr"));
    for (const auto& t : tests) {
        ObsMarks m;
        m.competitors.reserve(t.compNrs.size());
        // A test without competitors stays ticked and its targets are not counted. That matters
        // because countTestTargets throws for a route without points.
        if (!t.compNrs.empty()) {
            // The 7 is the number of rows otherObservationRows builds, ObsTakeOff to ObsMap.
            const int needed = table == ObservationTable::Targets ? countTestTargets(db, t.navTestNr) : 7;
            // One grouped query per test gives the row count by competitor; someone without rows
            // has no entry and stays unticked.
            std::map<int, qint64> stored;
            rows.bind({int(t.navTestNr)});
            while (rows.step())
                stored[int(rows.columnInt64(0))] = rows.columnInt64(1);
            rows.reset();
            for (int16_t comp : t.compNrs) {
                const auto it = stored.find(comp);
                // Rows are counted, not answers, and the match must be exact. With 18 targets on
                // the route, 18 rows tick the competitor even if some hold no answer, while 20
                // rows left from a longer route do not.
                const bool ticked = it != stored.end() && it->second == needed;
                m.competitors.push_back(ticked);
                // One unticked competitor is enough to untick the test.
                if (!ticked)
                    m.test = false;
            }
        }
        marks.push_back(std::move(m));
    }
    return marks;
}

// ---- Targets

ObservationTargets readTargetsOfTest(Database& db, int navTestNr, bool photoOrder)
{
    ObservationTargets t;
    // The key range picks the points 1 to 9 of the route. Finding no row means either that the
    // test has no route or that its route has no such points.
    Statement wp(db, QStringLiteral("SELECT NavTest.RouteNr, Waypoint.Waypoint, Waypoint.Canvas "
                                    "FROM Waypoint INNER JOIN NavTest ON Waypoint.RouteNr = NavTest.RouteNr "
                                    "WHERE NavTest.NavTestNr = ? AND Waypoint.WpSortKey > 0 AND Waypoint.WpSortKey < 10 "
                                    "ORDER BY Waypoint.WpSortKey"));
    wp.bind({navTestNr});
    while (wp.step()) {
        // All rows come from the one route of the test, so the first row supplies its number.
        if (t.points.empty())
            t.routeNr = number16(wp, 0);
        const QString mark = wp.columnIsNull(2) ? QString() : wp.value(2).toString();
        // A point without a mark stays in the list, because it still gets a stored row and keeps
        // the positions of the points after it.
        t.points.push_back({wp.value(1).toString(), !mark.isEmpty() && mark != QLatin1String(" ")});
    }
    // Without points the route number is still 0, so the canvas and photo queries have nothing to
    // look up.
    if (t.points.empty())
        return t;

    Statement canvas(db, QStringLiteral("SELECT CanvasNr FROM Canvas WHERE RouteNr = ? ORDER BY LegNr, LegDistMap"));
    canvas.bind({int(t.routeNr)});
    while (canvas.step())
        t.canvasNrs.push_back(number16(canvas, 0));

    // Photo answers are matched to this list by position. The answers and the ObservationTargets
    // used to save them must therefore come from the same photoOrder, or answers land on other
    // photos.
    Statement photo(db, photoOrder ? QStringLiteral("SELECT PhotoNr FROM Photo WHERE RouteNr = ? ORDER BY LegNr, LegDistMap")
                                   : QStringLiteral("SELECT PhotoNr FROM Photo WHERE RouteNr = ? ORDER BY PhotoNr"));
    photo.bind({int(t.routeNr)});
    while (photo.step())
        t.photoNrs.push_back(number16(photo, 0));
    return t;
}

ObservationTargets readObservationTargets(Database& db, int navTestNr, bool photoOrder)
{
    ObservationTargets t = readTargetsOfTest(db, navTestNr, photoOrder);
    // Callers of this variant need a route with points; readTargetsOfTest is for those that accept
    // an empty result.
    if (t.points.empty())
        throw noCurrentRecordError();
    return t;
}

bool testHasTargets(Database& db, int navTestNr)
{
    // Uses the reading that does not throw for missing points, so such a test simply has no
    // targets. The photo order makes no difference here.
    const ObservationTargets t = readTargetsOfTest(db, navTestNr, false);
    const auto withField = [](int16_t nr) { return nr > 0; };
    return std::any_of(t.points.begin(), t.points.end(), [](const auto& p) { return p.canvasMark; })
        || std::any_of(t.canvasNrs.begin(), t.canvasNrs.end(), withField)
        || std::any_of(t.photoNrs.begin(), t.photoNrs.end(), withField);
}

int countTestTargets(Database& db, int navTestNr)
{
    // Includes targets without a field, since targetObservationRows makes a row for those too.
    // Throws when the route has no points.
    return readObservationTargets(db, navTestNr, false).count();
}

bool wpFieldShown(const ObservationTargets& t, int p)
{
    // The range is tested before the element is read, so callers may pass any position, including
    // -1 for a stored number 0.
    return p >= 0 && p < int(t.points.size()) && t.points[size_t(p)].canvasMark;
}

bool canvasFieldShown(const ObservationTargets& t, int k)
{
    // Looks for the canvas number k + 1 anywhere in the list, not at position k. With numbers 2
    // and -1, field 1 is shown (canvas 2) and field 0 is not.
    for (int16_t nr : t.canvasNrs)
        if (nr == k + 1)
            return true;
    return false;
}

bool photoFieldShown(const ObservationTargets& t, int k)
{
    // Photos go by position, unlike canvases: with numbers 5 and -6, position 0 has a field and
    // position 1 has none.
    return k >= 0 && k < int(t.photoNrs.size()) && t.photoNrs[size_t(k)] > 0;
}

QStringList answersWithoutField(const ObservationTargets& t, const std::vector<TargetObservation>& rows)
{
    QStringList out;
    for (const TargetObservation& r : rows) {
        const QString& o = r.observation;
        // Blanks and unknown letters do not count as answers, and "w" counts for photos alone.
        const bool answered = o == QLatin1String("c") || o == QLatin1String("n") || o == QLatin1String("i")
            || (r.target == QLatin1String("p") && o == QLatin1String("w"));
        if (!answered)
            continue;
        const int nr = r.targetNr;
        if (r.target == QLatin1String("w")) {
            // A point that is still listed but lost its mark is reported by its name; a number
            // outside the list has no name and is reported as a number.
            if (!wpFieldShown(t, nr - 1))
                out << (nr >= 1 && nr <= int(t.points.size()) ? t.points[size_t(nr) - 1].name
                                                              : QStringLiteral("turning point %1").arg(nr));
        } else if (r.target == QLatin1String("c")) {
            if (!canvasFieldShown(t, nr - 1))
                out << QStringLiteral("canvas %1").arg(nr);
        } else if (r.target == QLatin1String("p")) {
            // A stored photo row carries the photo's own number, so it is searched by value here
            // and not with photoFieldShown, which takes a position.
            if (nr <= 0 || std::find(t.photoNrs.begin(), t.photoNrs.end(), int16_t(nr)) == t.photoNrs.end())
                out << QStringLiteral("photo %1").arg(nr);
        }
    }
    return out;
}

std::optional<MissingAnswer> firstMissingAnswer(const ObservationTargets& t, const TargetAnswers& answers)
{
    // Turning points come first, then canvases, then photos, and the first gap ends the search.
    // Both bounds are needed, because the lists come from the database while the answer arrays
    // have fixed sizes.
    for (int p = 0; p < int(t.points.size()) && p < int(answers.wp.size()); ++p)
        if (wpFieldShown(t, p) && answers.wp[size_t(p)].isEmpty())
            return MissingAnswer{MissingAnswer::Wp, p, QStringLiteral("Waypoint Observation Result misssing!")};
    // Here p stands for canvas number p + 1, as canvasFieldShown takes it, and not for the canvas
    // stored at position p.
    for (int p = 0; p < int(t.canvasNrs.size()) && p < int(answers.canvas.size()); ++p)
        if (canvasFieldShown(t, p) && answers.canvas[size_t(p)].isEmpty())
            return MissingAnswer{MissingAnswer::Canvas, p, QStringLiteral("Canvas Observation Result misssing!")};
    for (int k = 0; k < int(t.photoNrs.size()) && k < int(answers.photo.size()); ++k)
        if (photoFieldShown(t, k) && answers.photo[size_t(k)].isEmpty())
            return MissingAnswer{MissingAnswer::Photo, k, QStringLiteral("Photo Observation Result misssing!")};
    return std::nullopt;
}

QString answerLetter(const QString& word, bool photo)
{
    // The match is exact, including case. The letters are the ones targetRowPenalty and
    // TargetObsPenalty compare with.
    if (word == QLatin1String("Correct"))
        return QStringLiteral("c");
    if (word == QLatin1String("Not Seen"))
        return QStringLiteral("n");
    if (word == QLatin1String("Incorrect"))
        return QStringLiteral("i");
    if (photo && word == QLatin1String("Without"))
        return QStringLiteral("w");
    return QString();
}

std::optional<QString> storedAnswerRefusal(const QString& target, const QVariant& observation)
{
    if (target != QLatin1String("w") && target != QLatin1String("c") && target != QLatin1String("p"))
        return QStringLiteral("\"%1\" is no target (w, c or p)").arg(target);
    const QString answer = observation.isNull() ? QString() : observation.toString();
    // No answer is acceptable in a stored row. Returning here also keeps an empty text out of the
    // loop below.
    if (answer.isEmpty() || answer == QLatin1String(" "))
        return std::nullopt;
    const bool photo = target == QLatin1String("p");
    // The accepted letters are taken from answerLetter, so both follow one list. For a turning
    // point or canvas "Without" gives an empty text, which cannot equal the non-empty answer, so
    // "w" is refused there.
    for (const char* word : {"Correct", "Not Seen", "Incorrect", "Without"})
        if (answer == answerLetter(QLatin1String(word), photo))
            return std::nullopt;
    return QStringLiteral("\"%1\" is no answer (c, n, i%2)").arg(answer, photo ? QStringLiteral(" or w") : QString());
}

std::vector<TargetObservation> targetObservationRows(const ObservationTargets& t, const TargetAnswers& answers)
{
    std::vector<TargetObservation> rows;
    rows.reserve(size_t(t.count()));
    // Each listed target gives one row, with or without a field, so the result has t.count() rows.
    // Once they are stored, observationMarks finds the number it needs.
    for (int p = 0; p < int(t.points.size()); ++p) {
        // Positions beyond the answer array also get a row without an answer.
        const bool field = wpFieldShown(t, p) && p < int(answers.wp.size());
        rows.push_back({QStringLiteral("w"), int16_t(p + 1), field ? answerLetter(answers.wp[size_t(p)], false) : QString()});
    }
    // Canvas rows are numbered 1 to n by the loop, not by canvasNrs. With numbers 2 and -1, row 1
    // has no answer and row 2 takes the answer of canvas 2.
    for (int p = 0; p < int(t.canvasNrs.size()); ++p) {
        const bool field = canvasFieldShown(t, p) && p < int(answers.canvas.size());
        rows.push_back({QStringLiteral("c"), int16_t(p + 1), field ? answerLetter(answers.canvas[size_t(p)], false) : QString()});
    }
    for (int k = 0; k < int(t.photoNrs.size()); ++k) {
        const bool field = photoFieldShown(t, k) && k < int(answers.photo.size());
        // The photo number is stored as listed, so a photo numbered -6 gets a row -6 without an
        // answer.
        rows.push_back({QStringLiteral("p"), t.photoNrs[size_t(k)], field ? answerLetter(answers.photo[size_t(k)], true) : QString()});
    }
    return rows;
}

void writeTargetObservations(Database& db, int navTestNr, int compNr, const std::vector<TargetObservation>& rows)
{
    db.transaction([&] {
        // Clears the old rows first, so that targets no longer on the route do not leave rows
        // behind that would upset the tick count. An empty list of rows just deletes.
        db.execute(QStringLiteral("DELETE FROM Observations WHERE NavTestNr = ? AND CompNr = ?"), {navTestNr, compNr});
        Statement ins(db, QStringLiteral("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) "
                                         "VALUES (?, ?, ?, ?, ?)"));
        for (const auto& r : rows)
            ins.execute({navTestNr, compNr, r.target, int(r.targetNr), textOrNull(r.observation)});
    });
}

int deleteObservationRows(Database& db, ObservationTable table, int navTestNr, int compNr)
{
    // Set inside the transaction and returned after it; 0 means there was nothing to remove.
    int removed = 0;
    db.transaction([&] {
        removed = db.execute(table == ObservationTable::Targets
                                 ? QStringLiteral("DELETE FROM Observations WHERE NavTestNr = ? AND CompNr = ?")
                                 : QStringLiteral("DELETE FROM NavTestOther WHERE NavTestNr = ? AND CompNr = ?"),
                             {navTestNr, compNr});
    });
    return removed;
}

// ---- Other observations

std::vector<OtherObservation> otherObservationRows(const ObservationSheet& sheet, int notesSize)
{
    std::vector<OtherObservation> rows;
    auto yesNo = [&](int16_t index, int field) {
        OtherObservation o;
        o.obsIndex = index;
        // Any text but "No" counts as yes, an empty field included, and a yes is not charged.
        o.nos = int16_t(sheet[size_t(field)] == QLatin1String("No") ? 0 : 1);
        rows.push_back(o);
    };
    auto count = [&](int16_t index, int field) {
        OtherObservation o;
        o.obsIndex = index;
        // Converts the text but does not apply the 0 to 99 rule; that is the task of
        // otherCountRefusal.
        o.nos = CInt(sheet[size_t(field)]);
        const QString& note = sheet[size_t(field + 1)];
        // Cut to the size of the column. An empty note stays unset and is written as Null.
        if (!note.isEmpty())
            o.notes = note.left(notesSize);
        rows.push_back(o);
    };
    // The second argument is the position in the sheet. A yes/no row takes one field and a count
    // row takes two, the count and then its note, which is why the positions run 0, 1, 3, 5, 7, 8,
    // 9.
    yesNo(ObsTakeOff, 0);
    count(ObsProcedureTurns, 1);
    count(ObsAltitude, 3);
    count(ObsCircling, 5);
    yesNo(ObsArrDep, 7);
    yesNo(ObsLandingGate, 8);
    yesNo(ObsMap, 9);
    return rows;
}

void writeOtherObservations(Database& db, int navTestNr, int compNr, const std::vector<OtherObservation>& rows)
{
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM NavTestOther WHERE NavTestNr = ? AND CompNr = ?"), {navTestNr, compNr});
        Statement ins(db, QStringLiteral("INSERT INTO NavTestOther (NavTestNr, CompNr, ObsIndex, Nos, Notes) "
                                         "VALUES (?, ?, ?, ?, ?)"));
        // An unset Nos goes back as Null and not as 0, which would turn an unanswered yes/no row
        // into a charged one.
        for (const auto& r : rows)
            ins.execute({navTestNr, compNr, int(r.obsIndex), r.nos ? QVariant(int(*r.nos)) : QVariant(),
                         r.notes ? QVariant(*r.notes) : QVariant()});
    });
}

std::optional<QString> runwayRefusal(double runway)
{
    // An empty result means the runway is accepted. Not-a-number fails each comparison and so is
    // refused along with 0, 37 and 4.5.
    if (runway >= 1 && runway <= 36 && runway == std::floor(runway))
        return std::nullopt;
    return runwaytext::OutOfRange;
}

QString flippedRunway(const QString& runway)
{
    const int v = CInt(runway);
    // 27 becomes 9 and 9 becomes 27. The test is "above 18", so 18 goes up to 36 and not down to
    // 0. The range is not checked here.
    return vbFormat(double(v > 18 ? v - 18 : v + 18), QStringLiteral("0#"));
}

void storeRunways(Database& db, int navTestNr, int compNr, const QString& startRW, const QString& landingRW)
{
    // A runway not entered (an empty text) keeps what its column holds;
    // nothing the runway rule refuses is stored ("99" is no runway).
    QStringList sets;
    // Filled in step with sets, because the placeholders are matched by order. A start runway of
    // 27 and an empty landing runway give "StartRW = ?" with the values 27, test, competitor.
    QVariantList values;
    const std::pair<const char*, const QString*> runways[] = {{"StartRW", &startRW}, {"LandingRw", &landingRW}};
    for (const auto& [column, text] : runways) {
        if (text->trimmed().isEmpty())
            continue;
        const double runway = typedLeadingValue(*text);
        // Both runways are checked before the transaction starts, so a refused landing runway also
        // keeps the start runway from being stored.
        if (const auto refusal = runwayRefusal(runway))
            throw Error(err::DatabaseError, *refusal, ErrorKind::OtherConstraint);
        sets << QLatin1String(column) + QStringLiteral(" = ?");
        values << int(runway);
    }
    // With nothing entered there is nothing to set, and the missing start-list row is not reported
    // either.
    if (sets.isEmpty())
        return;
    values << navTestNr << compNr;
    db.transaction([&] {
        // No row changed means the competitor is not on the start list of this test, which is an
        // error and not a silent success.
        if (db.execute(QStringLiteral("UPDATE \"Order\" SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE NavTestNr = ? AND CompNr = ?"),
                       values) == 0)
            throw noCurrentRecordError();
    });
}

int notesFieldSize(Database& db)
{
    // The condition is false for every row: the query is there for the declared type of the
    // column, not for data.
    Statement notes(db, QStringLiteral("SELECT Notes FROM NavTestOther WHERE 0"));
    QString type;
    int size = 0;
    parseDeclaredType(notes.columnDeclType(0), &type, &size);
    return size > 0 ? size : 60;
}

bool flewTest(Database& db, int navTestNr, int compNr)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Track WHERE NavTestNr = ? AND CompNr = ?)"),
                     {navTestNr, compNr})
               .toInt()
        != 0;
}

std::set<int> crewsWhoFlew(Database& db, int navTestNr)
{
    // One query for the whole test instead of flewTest per crew. It starts from the start list, so
    // a competitor with track rows but no entry there is left out, whereas flewTest would answer
    // true.
    Statement st(db, QStringLiteral("SELECT o.CompNr FROM \"Order\" o WHERE o.NavTestNr = ? AND EXISTS "
                                    "(SELECT 1 FROM Track t WHERE t.NavTestNr = o.NavTestNr AND t.CompNr = o.CompNr)"));
    st.bind({navTestNr});
    std::set<int> nrs;
    while (st.step())
        nrs.insert(int(st.columnInt64(0)));
    return nrs;
}

ChargedObservations chargedObservations(Database& db, int navTestNr, int compNr, bool flown,
                                        const PenaltyTable& table)
{
    ChargedObservations out;
    // Read before the question of flying is settled, so a refused stored count throws for a crew
    // that did not fly as well.
    out.other = scoredOtherObservations(db, navTestNr, compNr);
    out.targets = readTargetObservations(db, navTestNr, compNr);
    // A crew that flew is charged exactly what is stored, including answers to targets that no
    // longer have a field. Missing rows are not filled in.
    if (flown)
        return out;
    // No flight: no fault observed, unless a stored row says more.
    if (out.other.empty())
        for (int16_t i = ObsTakeOff; i <= ObsMap; ++i)
            out.other.push_back({i, int16_t(isYesNoObservation(i) ? 1 : 0), std::nullopt}); // "yes": in order
    // Every target with an answer field "not seen", or the stored answer
    // where it is charged more; nothing of a target without a field.
    const std::vector<TargetObservation> stored = std::move(out.targets);
    out.targets.clear();
    // The variant that does not throw: a route without points charges no targets here.
    const ObservationTargets t = readTargetsOfTest(db, navTestNr, false);
    // Pretends that "Not Seen" was entered in each field. targetObservationRows then gives "n"
    // where a target has a field and an empty answer where it has none.
    TargetAnswers none;
    const QString notSeen = QStringLiteral("Not Seen");
    none.wp.fill(notSeen);
    none.canvas.fill(notSeen);
    none.photo.fill(notSeen);
    // Taken by copy, since the row may be replaced by the stored one below.
    for (TargetObservation row : targetObservationRows(t, none)) {
        if (row.observation.isEmpty())
            continue;
        // A stored row wins only when it costs strictly more, compared at class 0. With 100 for
        // not seen and 200 for incorrect, a stored "i" replaces the "n", while a stored "c" at 0
        // does not. If a target is stored twice, the dearer row remains.
        for (const TargetObservation& s : stored)
            if (s.target == row.target && s.targetNr == row.targetNr
                && targetRowPenalty(s, table, 0) > targetRowPenalty(row, table, 0))
                row = s;
        out.targets.push_back(row);
    }
    return out;
}

} // namespace orvane
