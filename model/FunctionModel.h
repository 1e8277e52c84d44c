#pragma once
// The one polynomial f of degree at most five, its interval and its
// derivative, with the reading of the input texts and the evaluation.

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace kurvilo {

struct TSamplePoint {
    Real X = 0;
    Real Y = 0;
};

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
    // then rebuilds the derivative. The empty text gives the zero function.
    void ParseFunction(std::string_view latin1Text, char decimalSeparator);

    void BuildDerivative();

    // Term by term, highest power first, constant last; not Horner. Every
    // power is formed even when its coefficient is 0, so an overflow in an
    // unused power still raises.
    Real FunctionValue(Real x) const {
        Real s = FunctionValueUnchecked(x);
        // Once a step fails the result is infinite or NaN, so one test of
        // the result finds every failure; the slow path names the first.
        if (!std::isfinite(s)) [[unlikely]] FunctionValueChecked(x);
        return s;
    }
    Real DerivativeValue(Real x) const {
        Real s = DerivativeValueUnchecked(x);
        if (!std::isfinite(s)) [[unlikely]] DerivativeValueChecked(x);
        return s;
    }

    // The same operations without any test (benchmarks compare against them).
    Real FunctionValueUnchecked(Real x) const {
        const Real x2 = x * x;
        const Real x3 = x * x2;
        const Real x4 = x2 * x2;
        const Real x5 = x * x4;
        Real s = 0;
        s = s + x5 * Coefficients[5];
        s = s + x4 * Coefficients[4];
        s = s + x3 * Coefficients[3];
        s = s + x2 * Coefficients[2];
        s = s + x * Coefficients[1];
        return s + Coefficients[0];
    }
    Real DerivativeValueUnchecked(Real x) const {
        const Real x2 = x * x;
        const Real x3 = x * x2;
        const Real x4 = x2 * x2;
        Real s = 0;
        s = s + x4 * DerivCoefficients[4];
        s = s + x3 * DerivCoefficients[3];
        s = s + x2 * DerivCoefficients[2];
        s = s + x * DerivCoefficients[1];
        return s + DerivCoefficients[0];
    }

private:
    // Step by step with checks; raises the error of the first failing step.
    // Cold, so that the callers' loops keep their sums in x87 registers
    // instead of spilling them for the sake of this path.
    [[noreturn, gnu::cold]] void FunctionValueChecked(Real x) const;
    [[noreturn, gnu::cold]] void DerivativeValueChecked(Real x) const;
};

}  // namespace kurvilo
