// A value or the port error that prevented it; what the link's parsers and lookups return.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "link/port_status.h"

namespace catlink {

// Spelt as the store's Result: isOk() and a test as a bool, the value through * and ->, the
// failure through error().
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)), status_(PortStatus::success()) {}  // NOLINT
    // `error` must be a failure.
    Result(PortStatus error) : status_(std::move(error)) { assert(!status_.ok()); }  // NOLINT

    bool isOk() const { return value_.has_value(); }
    explicit operator bool() const { return isOk(); }
    // Requires isOk().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    // Requires !isOk().
    const PortStatus& error() const { return status_; }
    // success() when isOk().
    const PortStatus& status() const { return status_; }

  private:
    std::optional<T> value_;
    PortStatus status_;
};

}  // namespace catlink
