#pragma once
// The results of a shared competition passed between the master and a sub
// competition (the share window in the master, the fetch window in a sub):
// the five result kinds, which of them a window offers for a test, and the
// copy of the chosen kinds of the chosen competitors. The copy replaces, for
// each chosen competitor and kind, that competitor's rows of the test (for
// landings all of the competitor's landings) by the other file's rows, in
// one transaction on the file it writes; rows of other tests and other
// competitors are never touched.
//
//   auto kinds = resultAvailability(from, to, navTestNr);   // enabled / ticked per kind
//   ResultCopyRequest r{navTestNr, {3, 7}, {true, true, false, false, false}};
//   copyResults(from, to, otherPath, r, progress);

#include "database/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace orvane {

struct ResultKind {
    const char* table;
    const char* shareCaption; // in the share window
    const char* fetchCaption; // in the fetch window
    bool perTest;             // rows of one test (landings: of every test)
};
// Kinds 0 "Planning", 1 flight timing, 2 "Targedt Obs.", 3 "Other Obs.", 4 "Landing".
const std::array<ResultKind, 5>& resultKinds();

struct KindAvailability {
    bool enabled = false; // a crew of `to` has rows of the kind in `from`
    bool ticked = false;  // enabled, and a crew's rows of the kind in `from` differ from
                          // his in `to` (the test's rows; landings: all of his)
};
// The crews of `to` are its competitors that are the same person as
// `from`'s under the number (otherPersons): another person is never offered
// the other's rows.
std::array<KindAvailability, 5> resultAvailability(Database& from, Database& to, int navTestNr);

struct ResultCopyRequest {
    int navTestNr = 0;
    std::vector<int> competitors;
    std::array<bool, 5> kinds{};
};
struct ResultCopyProgress {
    std::function<void(int done, int total)> competitors; // after each competitor
    std::function<void(qint64 done, qint64 total)> rows;  // rows of the kind being copied
};
// A crew's answers a copy left out: the route of the test in the file
// written lacks their legs ("leg TP2–TP3", by its two ends) or targets
// ("canvas 1", "TP3", "photo 2").
struct LeftOutAnswers {
    int compNr = 0;
    QString name;  // "Anna Kowal", as the file copied from holds him
    QStringList targets;
    QStringList legs;
    // The file written holds no start-list row of the crew in the test: none
    // of his results of the test were copied (landings were).
    bool noStartListRow = false;
};

// Copies from `from` into `to` (a transaction on `to`), passing over a
// chosen competitor whom `to` holds as another person (otherPersons: the
// window names him); otherPath names the
// file that is not the open competition in the column error. A target
// answer whose target the route of the test in `to` lacks while the route
// in `from` has it (no such target, or one without an answer field:
// answersWithoutField) is not written, nor a planning answer to a leg the
// route in `to` lacks while the route in `from` has it, nor a result of the
// test of a crew without a start-list row of it in `to` (his landings are).
// Planning answers and turning-point answers go by the route's points
// (matchRoutes): each onto the leg with the same two ends, the point of the
// same name and position, whatever its number in `to`, and the crew's
// answers in `to` to legs and points the route in `from` lacks stay; each
// crew's such answers are listed
// in leftOut (when given) for the window to name. Returns the rows written. A refused row or a table with other
// columns throws; `to` is then as it was.
qint64 copyResults(Database& from, Database& to, const QString& otherPath, const ResultCopyRequest& request,
                   const ResultCopyProgress& progress = {}, std::vector<LeftOutAnswers>* leftOut = nullptr);

// The question before a kind ticked again: what the copy replaces and what
// it keeps. "Planning" (the kind's caption), given to/taken from `other`
// before; "Planning of the ticked competitors in the chosen test" (landings:
// "all landings of the ticked competitors") in `file` is replaced by
// `whose`; every other row stays.
QString copyAgainQuestion(int kind, const QString& caption, const QString& before, const QString& file,
                          const QString& whose);

// What the window says of answers left out, naming the file written
// ("Sub competition 1 (Cup S)", "this competition"): "The route of test 1
// in <file> lacks targets that were answered; those answers were not
// copied: 12 Anna Kowal (canvas 1). Take the route into <file> first, then
// copy the target observations again."
QString leftOutAnswersSentence(const QString& file, int navTestNr, const std::vector<LeftOutAnswers>& leftOut);
// Of the crews without a start-list row there: "Test 1 in <file> has no
// start-list row of 12 Anna Kowal, 14 Jan Nowak: their results of the test
// were not copied. Take the start list into <file> first, then copy again."
// Empty when there are none.
QString noStartListSentence(const QString& file, int navTestNr, const std::vector<LeftOutAnswers>& leftOut);

} // namespace orvane
