// Hand-assembling MS-NRBF byte streams for fixtures: little-endian integers, length-prefixed
// strings and the common record headers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace nrbf::test {

// Assembles a stream by appending to one public byte vector. The building methods return the same
// object, so a chain of calls reads in stream order. Nothing is checked on the way in: ids, counts
// and lengths are written as given, which lets tests compose broken streams as easily as valid
// ones.
class Bytes {
  public:
    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& u8s(std::initializer_list<std::uint8_t> vs) {
        data.insert(data.end(), vs);
        return *this;
    }
    template <class T>
    Bytes& raw(T v) {
        // The bytes are copied in host order, so the output is little-endian only on a
        // little-endian host. The width follows T, so pass an explicit type for literals.
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        data.insert(data.end(), b, b + sizeof(T));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return raw(v); }
    Bytes& str(std::string_view s) {  // LengthPrefixedString
        auto n = static_cast<std::uint32_t>(s.size());
        // The loop runs at least once, so an empty string still gets its single 0 prefix byte. For
        // 571 it emits 0xBB (low seven bits 0x3B plus the continue bit), then 0x04.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            data.push_back(n ? (b | 0x80) : b);
        } while (n);
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
    // SerializationHeaderRecord with the producer's values.
    Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    Bytes& string(std::int32_t id, std::string_view value) { return u8(6).i32(id).str(value); }
    Bytes& ref(std::int32_t id) { return u8(9).i32(id); }
    Bytes& null() { return u8(10); }
    Bytes& end() { return u8(11); }
    std::size_t size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

}  // namespace nrbf::test
