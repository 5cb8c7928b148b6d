#pragma once

#include <QString>

#include <stdexcept>

namespace stavex {

// A failure the user must be told about. The handler that catches it shows
// message() in a message box and stops; what it wrote before stays written.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A calculation that cannot go on (a zero divisor, a count out of range).
class CalcError : public UserError {
public:
    using UserError::UserError;
};

// A file that cannot be opened, read or written.
class FileError : public UserError {
public:
    using UserError::UserError;
};

} // namespace stavex
