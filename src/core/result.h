/*
 * Carries the outcome of a call in one variant, whose index tells success from failure.
 */
#pragma once
// A value or the error that kept it from being made.
#include "core/run_error.h"

#include <utility>
#include <variant>

template <typename T, typename E = RunError> class Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Reading the side that is not held throws std::bad_variant_access, so check ok() first;
    // error() does the same.
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    E& error() { return std::get<1>(v_); }
    const E& error() const { return std::get<1>(v_); }

private:
    std::variant<T, E> v_;
};
