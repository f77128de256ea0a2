#pragma once
// The outcome of reading content: a value, or a message naming file, object and field.
// Content failures are values, never exceptions, so a broken level cannot take the game down.

#include <optional>
#include <string>
#include <utility>

namespace eng {

template <class T>
class Result {
  public:
    static Result success(T value) {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    // Only valid when ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

  private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace eng
