// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one polynomial f of degree at most five, its interval and its
// derivative, with the reading of the input texts and the evaluation.

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace kurvilo {

struct TSamplePoint {
    Real X = 0;
    Real Y = 0;
};

// sum of c[k] x^k for k < N (f with N = 6, f' with N = 5): term by term,
// highest power first, the constant last; not Horner. The powers by square
// and multiply: x^2 = x x, x^3 = x x^2, x^4 = x^2 x^2, x^5 = x x^4. Every
// power is formed even when its coefficient is 0, so an overflow in an
// unused power still raises under CheckedArithmetic. Once a step fails the
// result is infinite or NaN, so BareArithmetic needs one test at the end.
// Coefficients held as doubles give the same value (each is widened
// exactly) and are read faster.
template <class Arithmetic, class Coefficient, std::size_t N>
Real PolynomialValue(const std::array<Coefficient, N>& c, Real x) {
    static_assert(N == 5 || N == 6, "f has degree 5, f' degree 4");
    using A = Arithmetic;
    const Real x2 = A::Mul(x, x);
    const Real x3 = A::Mul(x, x2);
    const Real x4 = A::Mul(x2, x2);
    Real s = 0;
    if constexpr (N == 6) s = A::Add(s, A::Mul(A::Mul(x, x4), c[5]));
    s = A::Add(s, A::Mul(x4, c[4]));
    s = A::Add(s, A::Mul(x3, c[3]));
    s = A::Add(s, A::Mul(x2, c[2]));
    s = A::Add(s, A::Mul(x, c[1]));
    return A::Add(s, c[0]);
}

class FunctionModel {
public:
    Real IntervalStart = 0;
    Real IntervalEnd = 0;
    Real StartValue = 0;
    std::array<Real, 6> Coefficients{};       // Coefficients[k]: coefficient of x^k
    std::array<Real, 5> DerivCoefficients{};  // of f'

    // Converts a and b and stores each at once; shows "a muss kleiner als b
    // sein." or "a muss ungleich b sein." through showMessage unless b > a;
    // then parses the function text in every case. True when b > a.
    // Texts are Latin-1; showMessage gets UTF-8.
    bool ReadInput(std::string_view intervalStartText, std::string_view intervalEndText,
                   std::string_view functionText, char decimalSeparator,
                   const std::function<void(const std::string&)>& showMessage);

    // Reads the six coefficients from the text by term search and marking,
    // then rebuilds the derivative. A text outside the accepted form
    // (AcceptedForm.h) is refused once the scan has raised nothing. The
    // empty text gives the zero function.
    void ParseFunction(std::string_view latin1Text, char decimalSeparator);

    void BuildDerivative();

    // f and f' (see PolynomialValue), computed fast; only a result that is not
    // finite is computed again step by step to raise the first failure.
    Real FunctionValue(Real x) const {
        Real s = FunctionValueUnchecked(x);
        if (!IsFinite(s)) [[unlikely]]
            FunctionValueChecked(x);
        return s;
    }
    Real DerivativeValue(Real x) const {
        Real s = DerivativeValueUnchecked(x);
        if (!IsFinite(s)) [[unlikely]]
            DerivativeValueChecked(x);
        return s;
    }

    // The same operations without any test (benchmarks compare against them).
    Real FunctionValueUnchecked(Real x) const { return PolynomialValue<BareArithmetic>(Coefficients, x); }
    Real DerivativeValueUnchecked(Real x) const {
        return PolynomialValue<BareArithmetic>(DerivCoefficients, x);
    }
    // sum |c_k| p^k, which bounds |f(x)| for |x| <= p; infinite when it
    // does not fit.
    Real MagnitudeBound(Real p) const {
        Real bound = 0;
        Real power = 1;
        for (const Real c : Coefficients) {
            bound = bound + Abs(c) * power;
            power = power * p;
        }
        return bound;
    }

private:
    // Step by step with checks; raises the error of the first failing step.
    // Cold, so that the callers' loops keep their sums in x87 registers
    // instead of spilling them for the sake of this path.
    [[noreturn, gnu::cold]] void FunctionValueChecked(Real x) const;
    [[noreturn, gnu::cold]] void DerivativeValueChecked(Real x) const;
};

}  // namespace kurvilo
