// Takes typed values off the front of a fuzzer's input, zeros once it runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T> T Take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    // Ten bytes as they stand: any encoding of the 80-bit real, valid or not.
    long double TakeRawReal() {
        long double value = 0;
        const std::size_t n = 10 < size_ ? 10 : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    // A small number mostly; from time to time any 32-bit one.
    int TakeCount() {
        const auto first = Take<std::uint8_t>();
        if (first & 0x80)
            return Take<std::int32_t>();
        return int(first) - 10;
    }

    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data_), size_);
        data_ += size_;
        size_ = 0;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "disagreement: %s\n", what);
        std::abort();
    }
}
