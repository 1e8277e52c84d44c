// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FunctionModel.h"
#include "ModelTestSupport.h"

using kurvilo::Comma;
using kurvilo::DefaultFunctionText;
using kurvilo::ErrorKind;
using kurvilo::FunctionModel;
using kurvilo::Real;

namespace {

// A model after the default input, and the plain messages it was shown.
class ReadInputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Read("-2", "2", DefaultFunctionText));
        messages.clear();
    }
    bool Read(const char* a, const char* b, const char* function) {
        return model.ReadInput(a, b, function, Comma,
                               [this](const std::string& text) { messages.push_back(text); });
    }
    // The message of the error that ReadInput raises, if any.
    std::optional<std::string> ReadFailing(const char* a, const char* b, const char* function) {
        return kurvilo::RaisedMessage([&] { Read(a, b, function); });
    }

    FunctionModel model;
    std::vector<std::string> messages;
};

TEST_F(ReadInputTest, DefaultsGiveTheQuarticAndItsDerivative) {
    EXPECT_TRUE(Read("-2", "2", DefaultFunctionText));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(model.IntervalStart, -2);
    EXPECT_EQ(model.IntervalEnd, 2);
    EXPECT_EQ(model.Coefficients, (std::array<Real, 6>{-12, 4, 4, 4, 4, 0}));
    EXPECT_EQ(model.DerivCoefficients, (std::array<Real, 5>{4, 8, 12, 16, 0}));

    const struct {
        Real x, f, derivative;
    } points[] = {
        {-2, 28, -92}, {-1, -12, -8}, {0, -12, 4}, {0.5L, -8.25L, 13}, {1, 4, 40}, {2, 108, 196},
    };
    for (const auto& p : points) {
        EXPECT_EQ(model.FunctionValue(p.x), p.f) << "x = " << static_cast<double>(p.x);
        EXPECT_EQ(model.DerivativeValue(p.x), p.derivative) << "x = " << static_cast<double>(p.x);
    }
}

TEST_F(ReadInputTest, RefusedIntervalIsStoredAndTheFunctionStillParsed) {
    const struct {
        const char* a;
        const char* b;
        const char* message;
        Real start, end;
    } cases[] = {
        {"1", "1", "a muss ungleich b sein.", 1, 1},
        {"1,0", "1", "a muss ungleich b sein.", 1, 1},
        {"2", "-2", "a muss kleiner als b sein.", 2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        SetUp();
        EXPECT_FALSE(Read(c.a, c.b, "x^2"));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(model.IntervalStart, c.start);
        EXPECT_EQ(model.IntervalEnd, c.end);
        EXPECT_EQ(model.Coefficients, (std::array<Real, 6>{0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(model.DerivCoefficients, (std::array<Real, 5>{0, 2, 0, 0, 0}));
    }
}

TEST_F(ReadInputTest, BadIntervalTextStopsBeforeTheParse) {
    const struct {
        const char* a;
        const char* b;
        const char* error;
        Real start;  // b always keeps its old value
    } cases[] = {
        {"abc", "5", "'abc' ist kein gültiger Gleitkommawert", -2},
        {"-1", "2.5", "'2.5' ist kein gültiger Gleitkommawert", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        SetUp();
        EXPECT_EQ(ReadFailing(c.a, c.b, "x^2"), c.error);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(model.IntervalStart, c.start);
        EXPECT_EQ(model.IntervalEnd, 2);
        EXPECT_EQ(model.Coefficients, (std::array<Real, 6>{-12, 4, 4, 4, 4, 0}));
    }
}

TEST_F(ReadInputTest, ParserErrorEndsReadInputAfterTheIntervalCheck) {
    EXPECT_EQ(ReadFailing("-2", "2,5", "2*x^2"), "'2*' ist kein gültiger Gleitkommawert");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(model.IntervalEnd, 2.5L);

    // A refused interval is reported first, then the parser fails.
    EXPECT_EQ(ReadFailing("3", "3", "2*x^2"), "'2*' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(messages, std::vector<std::string>{"a muss ungleich b sein."});
}

// Values worked out by hand, each telling the specified order of operations
// from another one that rounds differently.
TEST(FunctionValue, TermByTermFromTheHighestPowerWithSquareAndMultiply) {
    const Real two64 = std::ldexp(1.0L, 64);   // 2^64 + 1 rounds to 2^64
    const Real x = 1 + std::ldexp(1.0L, -32);  // x^2 = 1 + 2^-31 after rounding
    const struct {
        const char* label;
        std::array<Real, 6> coefficients;
        Real x;
        Real f, derivative;
    } cases[] = {
        // Zero powers leave the constants exactly, also when not dyadic.
        {"at 0", {-7, 0.1L, -2.9L, 1.1L, -0.7L, 0.3L}, 0, -7, 0.1L},
        // x^5 + 2^64 x^4 - 2^64 x^3: from x^1 up the sum would be 1. Its
        // derivative rounds 2^66 + 5 to 2^66 + 8 (from x^0 up: 2^64 + 4).
        {"highest power first", {0, 0, 0, -two64, two64, 1}, 1, 0, two64 + 8},
        // The constant last: added first it would be lost in 2^64.
        {"constant last", {1, 0, 0, 0, -two64, two64}, 1, 1, two64},
        // x^4 = x^2 x^2 = 1 + 2^-30 + 2^-62; x x^3 would round up by 2^-63.
        // f' = 4 x^3 with x^3 = x x^2 = 1 + 3 2^-32 + 2^-63 exactly.
        {"x^4",
         {0, 0, 0, 0, 1, 0},
         x,
         1 + std::ldexp(1.0L, -30) + std::ldexp(1.0L, -62),
         4 + std::ldexp(1.0L, -29) + std::ldexp(1.0L, -30) + std::ldexp(1.0L, -61)},
        // x^5 = x x^4, one unit in the last place below the exact rounding;
        // f' = 5 x^4 rounds its tie in the last place to even.
        {"x^5",
         {0, 0, 0, 0, 0, 1},
         x,
         1 + std::ldexp(1.0L, -30) + std::ldexp(1.0L, -32) + std::ldexp(1.0L, -61),
         5 + std::ldexp(1.0L, -28) + std::ldexp(1.0L, -30) + std::ldexp(1.0L, -60)},
    };
    for (const auto& c : cases) {
        const FunctionModel f = kurvilo::Polynomial(c.coefficients);
        EXPECT_EQ(f.FunctionValue(c.x), c.f) << c.label;
        EXPECT_EQ(f.DerivativeValue(c.x), c.derivative) << c.label;
    }
}

// A power, product or sum beyond the range overflows, also when the power's
// coefficient is 0; a result too small for the range is silent.
TEST(FunctionValue, OverflowAndUnderflow) {
    const struct {
        const char* function;
        Real x;
        bool derivative;
        bool overflows;
        Real value;
    } cases[] = {
        {DefaultFunctionText, 1e1000L, false, true, 0},  // x^5 with coefficient 0
        {DefaultFunctionText, 1e1300L, true, true, 0},   // x^4 with coefficient 0 in f'
        {"1E4000x^2", 1e500L, false, true, 0},           // product
        {"5E4931x^2+1E4932x", 1, false, true, 0},        // sum
        {"1E4900x", -1e40L, false, true, 0},             // negative product
        {"x^5", std::ldexp(1.0L, 3000), false, false, std::ldexp(1.0L, 15000)},  // in range
        {DefaultFunctionText, 1e-1000L, false, false, -12},                      // underflow
        {DefaultFunctionText, 1e-1000L, true, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        FunctionModel m;
        m.ParseFunction(c.function, Comma);
        const auto evaluate = [&] { return c.derivative ? m.DerivativeValue(c.x) : m.FunctionValue(c.x); };
        if (c.overflows) {
            EXPECT_EQ(kurvilo::RaisedKind(evaluate), ErrorKind::Overflow);
            EXPECT_EQ(kurvilo::RaisedMessage(evaluate), "Gleitkommaüberlauf");
        } else {
            EXPECT_EQ(evaluate(), c.value);
        }
    }
}

}  // namespace
