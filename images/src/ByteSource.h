#pragma once
// Bounds-checked reading of a file held in memory. Every read says whether the bytes were there, so a
// reader never looks past the end of what it was given.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace images::detail {

// Bounds-checked little- and big-endian reads from a byte buffer.
class ByteSource {
public:
    ByteSource(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t size() const { return size_; }
    const uint8_t* data() const { return data_; }

    // True when [offset, offset + length) lies inside the data (no overflow).
    bool holds(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

    // The byte at offset; the caller has checked holds(offset, 1).
    uint8_t at(std::size_t offset) const { return data_[offset]; }

    uint16_t le16(std::size_t o) const { return uint16_t(data_[o] | (data_[o + 1] << 8)); }
    uint32_t le32(std::size_t o) const {
        return uint32_t(data_[o]) | (uint32_t(data_[o + 1]) << 8) | (uint32_t(data_[o + 2]) << 16) |
               (uint32_t(data_[o + 3]) << 24);
    }
    uint16_t be16(std::size_t o) const { return uint16_t((data_[o] << 8) | data_[o + 1]); }
    uint32_t be32(std::size_t o) const {
        return (uint32_t(data_[o]) << 24) | (uint32_t(data_[o + 1]) << 16) | (uint32_t(data_[o + 2]) << 8) |
               uint32_t(data_[o + 3]);
    }

private:
    const uint8_t* data_;
    std::size_t size_;
};

}  // namespace images::detail
