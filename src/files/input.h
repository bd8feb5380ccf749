#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// An input read through more than once: once to judge it whole
// (its encoding, its quotes), then again to take its records.

namespace kandelo::files {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `buffer`; 0 at the end. Raises FileError.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // Starts again from the first byte.
    virtual void rewind() = 0;
};

// Bytes already in memory: a file read whole, or a text made by a test.
class TextSource final : public ByteSource {
public:
    explicit TextSource(std::string bytes)
        : bytes_(std::move(bytes))
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        const std::size_t count = std::min(size, bytes_.size() - at_);
        bytes_.copy(buffer, count, at_);
        at_ += count;
        return count;
    }
    void rewind() override { at_ = 0; }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

} // namespace kandelo::files
