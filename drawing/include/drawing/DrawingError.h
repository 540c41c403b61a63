#pragma once
// The drawing library's exception: a fixed message naming the class, the operation and the reason,
// as in "TTekst.Wczytaj: Zły typ obiektu".
#include <QString>
#include <stdexcept>

namespace drawing {

// The drawing library's error.
class EPodst : public std::runtime_error {
public:
    explicit EPodst(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace drawing
