// A value or the ContentError that prevented it. Content loading returns these so that a broken
// file becomes a message, never a crash or an exception in game code.
#pragma once

#include "engine/core/ContentError.h"

#include <cassert>
#include <utility>
#include <variant>

namespace eng {

template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(ContentError error) : v_(std::move(error)) {}

    bool Ok() const { return v_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() {
        assert(Ok());
        return std::get<0>(v_);
    }
    const T& Value() const {
        assert(Ok());
        return std::get<0>(v_);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    // Only when !Ok().
    const ContentError& Error() const {
        assert(!Ok());
        return std::get<1>(v_);
    }

  private:
    std::variant<T, ContentError> v_;
};

template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(ContentError error) : error_(std::move(error)), ok_(false) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const ContentError& Error() const {
        assert(!ok_);
        return error_;
    }

  private:
    ContentError error_;
    bool ok_ = true;
};

} // namespace eng
