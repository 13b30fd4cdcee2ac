#pragma once
// The records of table NavTest: a new test's number and defaults, its UTC
// offset, the lists that belong to a test and their deletion with it.
#include <QDate>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <vector>

namespace orvane {

class Database;

namespace recordtext {
inline const QString InputNumeric = QStringLiteral("Input a numeric value!");
inline const QString DatePassed = QStringLiteral("Set date is already passed!\nIs this OK?");
inline const QString DatePassedTitle = QStringLiteral("Check Date");
inline const QString BadFirstToT = QStringLiteral("Set First Take off Time 'tt:mm:ss'!");
// The date box as its refusal names it (dateEntryHint).
inline const QString DateBoxName = QStringLiteral("Date of the test");
inline const QString NotAllowedDelete = QStringLiteral("You not alowed to delete NavTest ");
inline const QString NotAllowedDeleteTitle = QStringLiteral("Delete Nav Test");
inline const QString DeleteQuestionTitle = QStringLiteral("Deleta Nav Test");
inline const QString RelatedTitle = QStringLiteral("Delete");
} // namespace recordtext

// The UTC offset in hours of a zone at a test's date and first take-off time.
double utcOffsetHours(const QTimeZone& zone, const QDate& date, const QTime& firstToT);

// A test number as typed: a whole number 1 to 32767, else empty.
std::optional<int> navTestNumber(const QString& text);

// The number a new test is offered: the highest existing one + 1, or 1.
int proposedNavTestNr(Database& db);

struct NewNavTest {
    int navTestNr = 0;
    double date = 0;     // Automation date
    double firstToT = 0; // time of day (days)
    int leapSec = 0;
    double utcLocalDiff = 0;
};
// Stores a new test with the default time constants (throws on a refused row).
void insertNavTest(Database& db, const NewNavTest& t);
// Stores an edit: the date and first take-off time only.
void updateNavTestDate(Database& db, int navTestNr, double date, double firstToT);

// The lists that belong to a test, in the order they are shown and deleted.
struct RelatedList {
    QString table;
    QString line;  // the question's line for the list
    int count = 0;
};
struct RelatedRecords {
    std::vector<RelatedList> lists; // only lists with rows
    int total = 0;
};
// withLanding: the test is the only one, so the landing start list goes with it.
RelatedRecords countRelated(Database& db, int navTestNr, bool withLanding);
QString relatedQuestion(int navTestNr, const RelatedRecords& related);
QString deleteQuestion(int navTestNr);

// Deletes the related rows and the test in one transaction. progress is
// called with the rows left after each list.
void deleteNavTest(Database& db, int navTestNr, bool withLanding,
                   const std::function<void(int left)>& progress = {});

} // namespace orvane
