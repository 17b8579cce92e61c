// nrbf::Error and nrbf::Result<T>: how every fallible operation of the codec reports failure,
// with a message naming what went wrong and, for decoding, the byte offset where it happened.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace nrbf {

struct Error {
    // Offset value for errors that are not about a position in a byte stream (graph lookups,
    // writing).
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    std::string message;
    std::size_t offset = kNoOffset;

    // "message (at byte N)", or just the message when there is no offset.
    std::string ToString() const;
};

// Either a value or an Error. Accessing the wrong alternative is a programming error.
template <class T>
class Result {
  public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, Error> v_;
};

}  // namespace nrbf
