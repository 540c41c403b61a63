#pragma once
// Exceptions raised by the controls. Each carries its message as text for the user; the caller (in
// the end the application) shows it.
#include <QString>
#include <stdexcept>

namespace controls {

// Base of the controls' exceptions; what() holds the message in UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// A text that should hold an integer does not: "'<text>' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError invalidInteger(const QString& text) {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
};

// Reading or writing a file failed.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace controls
