#pragma once
// The error every layer below the windows throws: a run-time error number as
// the callers test it and its description.

#include <QString>
#include <QByteArray>
#include <exception>

namespace orvane {

// Finer cause of a database error, for callers that must tell apart errors
// that share one number (a duplicate row skipped quietly, a locked file shown).
enum class ErrorKind {
    None,
    DuplicateKey,
    RelatedRows,
    OtherConstraint,
    BusyOrLocked,
    CannotOpen,
    NotCompetitionFile,
    WrongPassword,
    Damaged,  // a competition file whose pages or layout are broken
    DiskFull,
};

// The run-time error numbers the program tests and shows.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long InvalidUseOfNull = 94;
constexpr long InvalidPropertyValue = 380;   // a list position that does not exist
constexpr long CancelError = 32755;          // a common dialog cancelled
constexpr long DatabaseError = -2147467259;  // refused change, locked or unusable file
constexpr long WrongPassword = -2147217843;  // file made under another password
}

class Error : public std::exception {
public:
    Error(long number, QString description, ErrorKind kind = ErrorKind::None);
    // An error with the standard description of its number.
    explicit Error(long number);
    ~Error() override;

    long number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    ErrorKind kind() const noexcept { return m_kind; }
    const char* what() const noexcept override { return m_what.constData(); }

    // The standard description of a run-time error number ("" when unknown).
    static QString standardDescription(long number);

private:
    long m_number;
    QString m_description;
    ErrorKind m_kind;
    QByteArray m_what;
};

} // namespace orvane
