// SPDX-License-Identifier: GPL-3.0-or-later
#include "Newton.h"

#include <gtest/gtest.h>

#include <cmath>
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

// An iterate whose scaled value leaves 64 bits ends the run as the step
// limit does: no zero, not an error.
TEST(Newton, ScaledIterateBeyondSixtyFourBitsFindsNoZero) {
    struct Case {
        const char* name;
        std::array<Real, 6> coefficients;
        Real start;
        std::int32_t precision;
        std::uint32_t steps;
    };
    const Case cases[] = {
        // x^2 + 1 from 1e-10: the first iterate is about -5e9.
        {"x^2+1 from 1e-10", {1, 0, 1, 0, 0, 0}, 1e-10L, 10, 1},
        // x^2 + 1 has no real zero: from 1,5 the iterates wander until one
        // passes about 92233.7, the limit for p = 14.
        {"x^2+1, p = 14", {1, 0, 1, 0, 0, 0}, 1.5L, 14, 0},
        // The start value itself is beyond the limit for p = 14.
        {"start 1e5, p = 14", {-1, 1, 0, 0, 0, 0}, 100000, 14, 1},
        // F x_new is infinite.
        {"1e-4900 x^2 - 1 from 1e-30", {-1, 0, 1e-4900L, 0, 0, 0}, 1e-30L, 10, 1},
    };
    for (const Case& c : cases) {
        NewtonRecord record;
        const NewtonOutcome r =
            NewtonIteration(Polynomial(c.coefficients, -2, 2), c.start, c.precision, &record);
        EXPECT_EQ(r.Result, Kind::NoZero) << c.name;
        EXPECT_EQ(record.Stopped, NewtonRecord::Stop::Divergence) << c.name;
        if (c.steps != 0) {
            EXPECT_EQ(r.Steps, c.steps) << c.name;
        }
    }
}

TEST(Newton, HugeIterateOverflowsInTheEvaluation) {
    // f(1e1000) = 1e5000 is beyond the extended range.
    EXPECT_EQ(RaisedKind([] {
                  NewtonIteration(Polynomial({0, 0, 0, 0, 0, 1}, -2, 2), 1e1000L, 10);
              }),
              ErrorKind::Overflow);
}

// The record against the iteration written out by hand: the same iterates,
// f and f' where the run evaluated them, and the reason it stopped.
TEST(NewtonRecord, RowsAreTheRunsIterates) {
    struct Case {
        const char* name;
        std::array<Real, 6> coefficients;
        Real a, b, start;
        NewtonRecord::Stop stopped;
        std::size_t iterates;
    };
    const Case cases[] = {
        {"defaults", DefaultF, -2, 2, 1.5L, NewtonRecord::Stop::Agreement, 8},
        {"zero beyond b", DefaultF, -2, 0.5L, 1.5L, NewtonRecord::Stop::NotInInterval, 8},
        {"start is a zero", {-1, 0, 1, 0, 0, 0}, -2, 2, 1, NewtonRecord::Stop::Agreement, 2},
        {"zero derivative", {-1, 0, 1, 0, 0, 0}, -2, 2, 0, NewtonRecord::Stop::ZeroDerivative, 1},
    };
    for (const Case& c : cases) {
        const FunctionModel f = Polynomial(c.coefficients, c.a, c.b);
        NewtonRecord record;
        NewtonIteration(f, c.start, 10, &record);
        EXPECT_EQ(record.Stopped, c.stopped) << c.name;
        ASSERT_EQ(record.Iterates.size(), c.iterates) << c.name;
        EXPECT_EQ(record.IterateCount, c.iterates) << c.name;
        Real x = c.start;
        for (std::size_t k = 0; k < c.iterates; ++k) {
            const NewtonIterate& row = record.Iterates[k];
            EXPECT_EQ(row.X, x) << c.name << " k=" << k;
            EXPECT_EQ(row.HasChange, k > 0) << c.name << " k=" << k;
            const bool last = k + 1 == c.iterates;
            EXPECT_EQ(row.HasValue, !last) << c.name << " k=" << k;
            EXPECT_EQ(row.HasDerivative, !last || c.stopped == NewtonRecord::Stop::ZeroDerivative)
                << c.name << " k=" << k;
            if (last) break;
            EXPECT_EQ(row.Value, f.FunctionValue(x)) << c.name << " k=" << k;
            EXPECT_EQ(row.Derivative, f.DerivativeValue(x)) << c.name << " k=" << k;
            const Real next = x - f.FunctionValue(x) / f.DerivativeValue(x);
            EXPECT_EQ(record.Iterates[k + 1].Change, Abs(next - x)) << c.name << " k=" << k;
            x = next;
        }
    }
    // The last iterate is the unrounded value the run compared.
    NewtonRecord record;
    NewtonIteration(Polynomial(DefaultF, -2, 2), 1.5L, 10, &record);
    EXPECT_EQ(FormatGeneral(record.Iterates.back().X, 15, ','), "0,88817966758531");
}

// An error ends the run with the iterates up to the one that failed, and
// the record changes neither the error nor a result.
TEST(NewtonRecord, ErrorKeepsTheIteratesSoFar) {
    NewtonRecord record;
    EXPECT_EQ(RaisedKind([&] {
                  NewtonIteration(Polynomial({0, 0, 0, 0, 0, 1}, -2, 2), 1e1000L, 10, &record);
              }),
              ErrorKind::Overflow);
    ASSERT_EQ(record.Iterates.size(), 1u);
    EXPECT_EQ(record.Iterates[0].X, 1e1000L);
    EXPECT_FALSE(record.Iterates[0].HasValue);
}

// x^3 - 2x + 2 cycles 0, 1, 0, ... for a million steps: the record keeps the
// first iterates and counts all.
TEST(NewtonRecord, LongRunKeepsTheFirstIterates) {
    NewtonRecord record;
    NewtonIteration(Polynomial({2, -2, 0, 1, 0, 0}, -2, 2), 0, 10, &record);
    EXPECT_EQ(record.Stopped, NewtonRecord::Stop::StepLimit);
    EXPECT_EQ(record.Iterates.size(), NewtonRecord::KeptIterates);
    EXPECT_EQ(record.IterateCount, NewtonStepLimit + 1);
    EXPECT_EQ(record.Iterates[1].X, 1);
    EXPECT_EQ(record.Iterates[2].X, 0);
}

// The four runs a class asks about, and what the diagnosis says of each.
TEST(NewtonDiagnostics, NotesOfTheFourClassroomCases) {
    struct Case {
        const char* name;
        std::array<Real, 6> coefficients;
        Real a, b, start;
        std::optional<std::uint32_t> zeroDerivative, outside;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> cycle;
        bool linear;
    };
    const Case cases[] = {
        {"x^2-2 from 0", {-2, 0, 1, 0, 0, 0}, -2, 2, 0, 0, {}, {}, false},
        {"x^3-2x+2 from 0", {2, -2, 0, 1, 0, 0}, -2, 2, 0, {}, {}, std::pair{0u, 2u}, false},
        {"x^2-2 on [0, 2] from 0.1", {-2, 0, 1, 0, 0, 0}, 0, 2, 0.1L, {}, 1, {}, false},
        {"x^3 from 1", {0, 0, 0, 1, 0, 0}, -2, 2, 1, {}, {}, {}, true},
        {"x^2-2 from 1", {-2, 0, 1, 0, 0, 0}, -2, 2, 1, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        NewtonRecord record;
        NewtonIteration(Polynomial(c.coefficients, c.a, c.b), c.start, 10, &record);
        const NewtonDiagnostics d = Diagnose(record);
        EXPECT_EQ(d.ZeroDerivativeAt, c.zeroDerivative) << c.name;
        EXPECT_EQ(d.OutsideAt, c.outside) << c.name;
        EXPECT_EQ(d.Cycle.has_value(), c.cycle.has_value()) << c.name;
        if (d.Cycle && c.cycle) {
            EXPECT_EQ(d.Cycle->Start, c.cycle->first) << c.name;
            EXPECT_EQ(d.Cycle->Period, c.cycle->second) << c.name;
        }
        EXPECT_EQ(d.LinearFactor.has_value(), c.linear) << c.name;
        // A triple zero: the steps shrink by (m - 1)/m = 2/3.
        if (d.LinearFactor) {
            EXPECT_NEAR(static_cast<double>(*d.LinearFactor), 2.0 / 3, 1e-6) << c.name;
        }
        ASSERT_EQ(d.Distance.size(), record.Iterates.size());
        // The distance is to the run's last iterate, also when it was not kept.
        EXPECT_EQ(d.Distance.back(), Abs(record.Iterates.back().X - record.LastIterate)) << c.name;
    }
}

// x^3 - 2x + 2 from 0 cycles 0, 1, 0, ... to the step limit: the last
// iterate x_1000000 is 0, so the kept even rows are at distance 0 and the
// odd ones at 1, although the last kept iterate x_999 is 1. The record
// keeps no more than its bound.
TEST(NewtonDiagnostics, DistanceIsToTheRunsLastIterate) {
    NewtonRecord record;
    NewtonIteration(Polynomial({2, -2, 0, 1, 0, 0}, -2, 2), 0, 10, &record);
    ASSERT_EQ(record.Stopped, NewtonRecord::Stop::StepLimit);
    EXPECT_EQ(record.IterateCount, NewtonStepLimit + 1);
    ASSERT_EQ(record.Iterates.size(), NewtonRecord::KeptIterates);
    EXPECT_EQ(record.Iterates.back().X, Real{1});
    EXPECT_EQ(record.LastIterate, Real{0});
    const NewtonDiagnostics d = Diagnose(record);
    for (std::size_t k = 0; k < record.Iterates.size(); ++k) ASSERT_EQ(d.Distance[k], Real(k % 2)) << k;
}

// Near a simple zero |e_(k+1)| / |e_k|^2 settles at |f''/(2f')|, for x^2 - 2
// at 1/(2 sqrt 2); e_k is the distance to the last iterate.
TEST(NewtonDiagnostics, QuotientShowsQuadraticConvergence) {
    NewtonRecord record;
    NewtonIteration(Polynomial({-2, 0, 1, 0, 0, 0}, -2, 2), 1, 14, &record);
    const NewtonDiagnostics d = Diagnose(record);
    const std::size_t size = record.Iterates.size();
    ASSERT_GE(size, 5u);
    for (std::size_t k = 0; k < size; ++k)
        EXPECT_EQ(d.Distance[k], Abs(record.Iterates[k].X - record.Iterates.back().X));
    EXPECT_NEAR(static_cast<double>(*d.Quotient[2]), 1 / (2 * std::sqrt(2.0)), 1e-3);
    // No quotient where an error is 0: the last two rows.
    EXPECT_FALSE(d.Quotient[size - 1]);
    EXPECT_FALSE(d.Quotient[size - 2]);
}

}  // namespace
}  // namespace kurvilo
