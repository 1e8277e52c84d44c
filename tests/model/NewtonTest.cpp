// SPDX-License-Identifier: GPL-3.0-or-later
#include "Newton.h"

#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

using Kind = NewtonOutcome::Kind;

const std::array<Real, 6> DefaultF = {-12, 4, 4, 4, 4, 0};  // 4x^4+4x^3+4x^2+4x-12

TEST(Newton, Outcomes) {
    struct Case {
        const char* name;
        std::array<Real, 6> coefficients;
        Real a, b, start;
        std::int32_t precision;
        Kind kind;
        std::uint32_t steps;   // checked when found
        const char* solution;  // 15 significant digits, when found
    };
    const Case cases[] = {
        {"defaults", DefaultF, -2, 2, 1.5L, 10, Kind::Found, 7, "0,8881796676"},
        {"p = 14", DefaultF, -2, 2, 1.5L, 14, Kind::Found, 7, "0,88817966758531"},
        // Truncation stops at the fourth iterate; the shown value is rounded.
        {"p = 1", DefaultF, -2, 2, 1.5L, 1, Kind::Found, 4, "0,9"},
        {"negative zero", DefaultF, -2, 2, -2, 10, Kind::Found, 6, "-1,5600406824"},
        {"start outside", DefaultF, -2, 2, 10, 10, Kind::Found, 13, "0,8881796676"},
        {"zero beyond b", DefaultF, -2, 0.5L, 1.5L, 10, Kind::NotInInterval, 0, ""},
        {"start is a zero", {-1, 0, 1, 0, 0, 0}, -2, 2, 1, 10, Kind::Found, 1, "1"},
        {"linear", {-1, 2, 0, 0, 0, 0}, -2, 2, 1.5L, 10, Kind::Found, 2, "0,5"},
        {"zero derivative", {-1, 0, 1, 0, 0, 0}, -2, 2, 0, 10, Kind::NoZero, 0, ""},
        {"constant", {5, 0, 0, 0, 0, 0}, -2, 2, 1, 10, Kind::NoZero, 0, ""},
        {"zero function", {0, 0, 0, 0, 0, 0}, -2, 2, 1, 10, Kind::NoZero, 0, ""},
        {"zero at b", {-4, 0, 1, 0, 0, 0}, -2, 2, 1.5L, 10, Kind::NotInInterval, 0, ""},
        // x^3 - 2x + 2 cycles 0, 1, 0, 1, ... exactly: the step limit.
        {"step limit", {2, -2, 0, 1, 0, 0}, -2, 2, 0, 10, Kind::NoZero, 0, ""},
    };
    for (const Case& c : cases) {
        const NewtonOutcome r = NewtonIteration(Polynomial(c.coefficients, c.a, c.b), c.start, c.precision);
        EXPECT_EQ(r.Result, c.kind) << c.name;
        if (c.kind == Kind::Found) {
            EXPECT_EQ(r.Steps, c.steps) << c.name;
            EXPECT_EQ(FormatGeneral(r.Solution, 15, ','), c.solution) << c.name;
        }
    }
}

TEST(Newton, StepLimitCountsAsFailure) {
    const NewtonOutcome r = NewtonIteration(Polynomial({2, -2, 0, 1, 0, 0}, -2, 2), 0, 10);
    EXPECT_EQ(r.Steps, NewtonStepLimit);
}

TEST(Newton, SolutionIsTheRoundedScaledIterate) {
    // Exactly R / F, not a re-rounded decimal.
    const NewtonOutcome r = NewtonIteration(Polynomial(DefaultF, -2, 2), 1.5L, 10);
    EXPECT_EQ(r.Solution, Real{8881796676} / Real{10000000000});
}

TEST(Newton, ScaledIterateBeyondSixtyFourBitsIsInvalid) {
    struct Case {
        const char* name;
        std::array<Real, 6> coefficients;
        Real start;
        std::int32_t precision;
    };
    const Case cases[] = {
        // x^2 + 1 from 1e-10: the first iterate is about -5e9.
        {"x^2+1", {1, 0, 1, 0, 0, 0}, 1e-10L, 10},
        // With p = 14 the limit is about 92233.7.
        {"start 1e5, p = 14", {-1, 1, 0, 0, 0, 0}, 100000, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            RaisedKind([&] { NewtonIteration(Polynomial(c.coefficients, -2, 2), c.start, c.precision); }),
            ErrorKind::InvalidOperation)
            << c.name;
}

TEST(Newton, HugeIterateOverflowsInTheEvaluation) {
    // f(1e1000) = 1e5000 is beyond the extended range.
    EXPECT_EQ(RaisedKind([] {
                  NewtonIteration(Polynomial({0, 0, 0, 0, 0, 1}, -2, 2), 1e1000L, 10);
              }),
              ErrorKind::Overflow);
}

}  // namespace
}  // namespace kurvilo
