#pragma once
// What every picture reader shares: the exception for unreadable or unsupported files and the limits
// a header is checked against before anything is allocated.
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace images {

// Raised for a picture file that cannot be read: damaged, truncated, hostile or of a kind the readers
// do not handle. what() holds the message in UTF-8; message() the text shown to the user.
class EGraphicFormat : public std::runtime_error {
public:
    explicit EGraphicFormat(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// The largest picture any reader accepts: each side at most kMaxPictureSide pixels and at most
// kMaxPicturePixels pixels in all (a 24-bit picture of that size takes 192 MB).
inline constexpr int64_t kMaxPictureSide = 32767;
inline constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

// True when a picture of width x height pixels is within the limits above (both sides at least 1).
inline bool pictureSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

}  // namespace images
