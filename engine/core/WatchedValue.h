#pragma once
// WatchedValue<T, Tag>: a public field whose every assignment bumps Tag::edits, so a system can
// tell that no field of its kind changed without reading each one. Reads convert to const T&
// (a Vec3 also shows its x, y and z, read-only); there is no mutable access, so no write gets
// past the count.

#include "engine/core/Math.h"

#include <atomic>
#include <cstdint>

namespace engine {

template <class T, class Tag>
class WatchedValue {
  public:
    using ValueType = T;

    constexpr WatchedValue() = default;
    constexpr WatchedValue(const T& v) : value_(v) {}
    // A copy is a new field that nobody has read yet: nothing to count.
    constexpr WatchedValue(const WatchedValue&) = default;
    WatchedValue& operator=(const WatchedValue& o) { return *this = o.value_; }
    WatchedValue& operator=(const T& v) {
        value_ = v;
        Tag::edits.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }

    constexpr operator const T&() const { return value_; }
    [[nodiscard]] constexpr const T& Get() const { return value_; }

    friend constexpr bool operator==(const WatchedValue& a, const WatchedValue& b) { return a.value_ == b.value_; }
    friend constexpr bool operator==(const WatchedValue& a, const T& b) { return a.value_ == b; }

  private:
    T value_{};
};

template <class Tag>
class WatchedValue<Vec3, Tag> {
    Vec3 value_;

  public:
    using ValueType = Vec3;
    // Read-only views, so `size.x` reads as on a Vec3 while `size.x = 1` does not compile.
    const float& x = value_.x;
    const float& y = value_.y;
    const float& z = value_.z;

    WatchedValue() = default;
    WatchedValue(const Vec3& v) : value_(v) {}
    WatchedValue(const WatchedValue& o) : value_(o.value_) {}
    WatchedValue& operator=(const WatchedValue& o) { return *this = o.value_; }
    WatchedValue& operator=(const Vec3& v) {
        value_ = v;
        Tag::edits.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }

    operator const Vec3&() const { return value_; }
    [[nodiscard]] const Vec3& Get() const { return value_; }
    Vec3 operator+(Vec3 o) const { return value_ + o; }
    Vec3 operator-(Vec3 o) const { return value_ - o; }
    Vec3 operator-() const { return -value_; }
    Vec3 operator*(float s) const { return value_ * s; }
    Vec3 operator/(float s) const { return value_ / s; }

    friend bool operator==(const WatchedValue& a, const WatchedValue& b) { return a.value_ == b.value_; }
    friend bool operator==(const WatchedValue& a, const Vec3& b) { return a.value_ == b; }
};

} // namespace engine
