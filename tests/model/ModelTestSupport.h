// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the model tests: the error an operation raises, and a
// polynomial built from its coefficients without the parser.

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "Extended.h"
#include "FunctionModel.h"

namespace kurvilo {

// The texts the tests type, as in a German locale.
constexpr char Comma = ',';
inline constexpr const char* DefaultFunctionText = "4x^4+4x^3+4x^2+4x-12";

// The error that op raises; nothing when it raises none, which a
// comparison with the expected error then reports.
template <class Op>
std::optional<RuntimeError> RaisedError(Op&& op) {
    try {
        std::forward<Op>(op)();
    } catch (const RuntimeError& error) {
        return error;
    }
    return std::nullopt;
}

template <class Op>
std::optional<ErrorKind> RaisedKind(Op&& op) {
    const std::optional<RuntimeError> error = RaisedError(std::forward<Op>(op));
    if (!error) return std::nullopt;
    return error->Kind();
}

// The whole message, NUL characters included.
template <class Op>
std::optional<std::string> RaisedMessage(Op&& op) {
    const std::optional<RuntimeError> error = RaisedError(std::forward<Op>(op));
    if (!error) return std::nullopt;
    return error->Message();
}

// f with coefficients[k] at x^k, its derivative built, on [a, b].
inline FunctionModel Polynomial(const std::array<Real, 6>& coefficients, Real a = -2, Real b = 2) {
    FunctionModel f;
    f.Coefficients = coefficients;
    f.BuildDerivative();
    f.IntervalStart = a;
    f.IntervalEnd = b;
    return f;
}

// DefaultFunctionText on [-2, 2]; its integral is 368/15.
inline FunctionModel DefaultFunction() { return Polynomial({-12, 4, 4, 4, 4, 0}, -2, 2); }

}  // namespace kurvilo
