// A value or the port error that prevented it; what the link's parsers and lookups return.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "link/port_status.h"

namespace catlink {

template <typename T>
class Result {
  public:
    Result(T value) : value_(std::move(value)), status_(PortStatus::success()) {}
    // `error` must be a failure.
    Result(PortStatus error) : status_(std::move(error)) { assert(!status_.ok()); }

    bool ok() const { return value_.has_value(); }
    // Requires ok().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    // success() when ok.
    const PortStatus& status() const { return status_; }

  private:
    std::optional<T> value_;
    PortStatus status_;
};

}  // namespace catlink
