/*
 * Builds the error that carries a run-time number, a description and a kind, and supplies the
 * standard sentence for a bare number. The text behind what() is made once, at construction, so
 * what() only hands out a pointer and can stay noexcept.
 */
#include "common/Error.h"

namespace orvane {

// m_what reads the member, since the parameter has been moved from; m_description must stay
// declared before m_what. Error(53) gives "53  File not found".
Error::Error(long number, QString description, ErrorKind kind)
    : m_number(number), m_description(std::move(description)), m_kind(kind),
      m_what(QString::number(number).append("  ").append(m_description).toUtf8())
{
}

Error::Error(long number) : Error(number, standardDescription(number)) {}

Error::~Error() = default;

QString Error::standardDescription(long number)
{
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::PathFileAccess: return QStringLiteral("Path/File access error");
    case err::PathNotFound: return QStringLiteral("Path not found");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case err::CancelError: return QStringLiteral("Cancel was selected.");
    default: return QString();
    }
}

} // namespace orvane
