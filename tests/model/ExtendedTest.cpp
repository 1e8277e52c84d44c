// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "ModelTestSupport.h"

namespace kurvilo {
namespace {

// Checks arithmetic, rounding, narrowing and index helpers right at their limits, together with
// the texts their errors carry. Accepted inputs are compared for exact equality; refused ones run
// inside a lambda, from which RaisedKind or RaisedError hands back the error for comparison. The
// tests share just these constants, so their order does not matter. The expected values need a
// long double of at least 64 significant bits: with 53 bits, 2^63 - 1 would round to 2^63 and move
// from the accepted side to the refused one.
constexpr Real kTwoPow63 = 9223372036854775808.0L;
constexpr Real kMax = LDBL_MAX;
const Real kNaN = std::numeric_limits<Real>::quiet_NaN();
const Real kInf = std::numeric_limits<Real>::infinity();

TEST(ExtendedTest, EachKindCarriesItsGermanMessage) {
    const struct {
        ErrorKind kind;
        const char* message;
    } cases[] = {
        {ErrorKind::InvalidOperation, "Ungültige Gleitkommaoperation"},
        {ErrorKind::DivisionByZero, "Gleitkommadivision durch Null"},
        {ErrorKind::Overflow, "Gleitkommaüberlauf"},
        {ErrorKind::IntegerOverflow, "Integerüberlauf"},
        {ErrorKind::RangeError, "Fehler bei Bereichsprüfung"},
    };
    for (const auto& c : cases) {
        const auto error = RaisedError([&] { Raise(c.kind); });
        // Stops the test here when nothing was raised, since the next lines dereference the
        // result.
        ASSERT_TRUE(error) << c.message << ": Raise returned";
        EXPECT_EQ(error->Kind(), c.kind);
        EXPECT_STREQ(error->what(), c.message);
    }
}

TEST(ExtendedTest, ConversionMessagesQuoteTheTextInUtf8) {
    // The spaces inside the quotes must survive into the message, and the single byte B0 must come
    // out as the two bytes C2 B0.
    const auto real = RaisedError([] { RaiseInvalidFloatText(" 3\xB0 "); });  // Latin-1 degree sign
    ASSERT_TRUE(real);
    EXPECT_EQ(real->Kind(), ErrorKind::InvalidFloatText);
    EXPECT_STREQ(real->what(), "' 3° ' ist kein gültiger Gleitkommawert");

    const auto integer = RaisedError([] {
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the e would join DF as the escape DFE, too large for a char.
        RaiseInvalidIntegerText(
            "Gr\xF6\xDF"
            "e");
    });
    ASSERT_TRUE(integer);
    EXPECT_EQ(integer->Kind(), ErrorKind::InvalidIntegerText);
    EXPECT_STREQ(integer->what(), "'Größe' ist kein gültiger Integerwert");
}

TEST(ExtendedTest, Latin1ToUtf8) {
    EXPECT_EQ(Latin1ToUtf8(""), "");
    EXPECT_EQ(Latin1ToUtf8("x^2-1,5"), "x^2-1,5");
    EXPECT_EQ(Latin1ToUtf8("Schlie\xDF"
                           "en \xC4\xD6\xDC\xE4\xF6\xFC"),
              "Schließen ÄÖÜäöü");
    // Both ends of the upper half: each byte becomes the code point of the same number, so 80
    // gives C2 80 and FF gives C3 BF.
    EXPECT_EQ(Latin1ToUtf8("\x80\xA0\xFF"), "\u0080\u00A0\u00FF");
}

TEST(ExtendedTest, CheckedArithmeticRaisesTheErrorOfItsResult) {
    // A zero divisor alone does not settle the kind: 1 / 0 is a division by zero, but 0 / 0 is an
    // invalid operation, whatever the signs of the zeros. Dividing by the smallest denormal,
    // 2^-16445 on the x87, is an overflow, because the divisor is not zero and the quotient
    // 2^16445 lies beyond the range.
    const struct {
        const char* label;
        std::function<Real()> op;
        ErrorKind kind;
    } cases[] = {
        {"max + max", [] { return Add(kMax, kMax); }, ErrorKind::Overflow},
        {"-max - max", [] { return Sub(-kMax, kMax); }, ErrorKind::Overflow},
        {"max * -2", [] { return Mul(kMax, -2.0L); }, ErrorKind::Overflow},
        {"1 / 0", [] { return Div(1.0L, 0.0L); }, ErrorKind::DivisionByZero},
        {"-1 / -0", [] { return Div(-1.0L, -0.0L); }, ErrorKind::DivisionByZero},
        {"0 / 0", [] { return Div(0.0L, 0.0L); }, ErrorKind::InvalidOperation},
        {"-0 / 0", [] { return Div(-0.0L, 0.0L); }, ErrorKind::InvalidOperation},
        {"max / 0.5", [] { return Div(kMax, 0.5L); }, ErrorKind::Overflow},
        {"1 / denorm_min", [] { return Div(1.0L, LDBL_TRUE_MIN); }, ErrorKind::Overflow},
    };
    for (const auto& c : cases) EXPECT_EQ(RaisedKind(c.op), c.kind) << c.label;

    // The kind comes from the value alone: NaN is an invalid operation, an infinity of either sign
    // an overflow.
    EXPECT_EQ(RaisedKind([] { RaiseNonFinite(kNaN); }), ErrorKind::InvalidOperation);
    EXPECT_EQ(RaisedKind([] { RaiseNonFinite(-kInf); }), ErrorKind::Overflow);
}

TEST(ExtendedTest, UnderflowAndInexactAreSilent) {
    EXPECT_EQ(Mul(LDBL_MIN, LDBL_MIN), 0.0L);
    // A quarter of the smallest denormal is below half of it, so it rounds to zero without an
    // error.
    EXPECT_EQ(Div(LDBL_TRUE_MIN, 4.0L), 0.0L);
    EXPECT_EQ(Sub(LDBL_MIN, LDBL_MIN * 0.75L), LDBL_MIN / 4);  // denormal result
    // The 1 is far below half a unit in the last place of the maximum, so the sum rounds back to
    // it instead of overflowing.
    EXPECT_EQ(Add(kMax, 1.0L), kMax);
    EXPECT_EQ(Div(1.0L, 3.0L), 1.0L / 3.0L);
}

TEST(ExtendedTest, TruncToInt64) {
    const struct {
        Real value;
        std::int64_t expected;
    } accepted[] = {
        {2.9L, 2}, {-2.9L, -2}, {-0.5L, 0}, {-kTwoPow63, INT64_MIN}, {kTwoPow63 - 1, INT64_MAX},
    };
    for (const auto& c : accepted) EXPECT_EQ(TruncToInt64(c.value), c.expected) << (double)c.value;

    // The range is lopsided: -2^63 is accepted above, 2^63 is refused here. NextAfter gives the
    // closest value below -2^63, which catches a lower bound that is off by one step.
    const Real refused[] = {kTwoPow63, NextAfter(-kTwoPow63, -kInf), 1e30L, kNaN, kInf};
    for (const Real v : refused)
        EXPECT_EQ(RaisedKind([v] { TruncToInt64(v); }), ErrorKind::InvalidOperation) << (double)v;
}

TEST(ExtendedTest, RoundToInt64TiesToEven) {
    const struct {
        Real value;
        std::int64_t expected;
    } accepted[] = {
        {304.5L, 304},
        {301.5L, 302},
        {-2.5L, -2},
        {-3.5L, -4},
        {2.4999L, 2},
        {-0.5L, 0},
        {-kTwoPow63, INT64_MIN},
        {kTwoPow63 - 1, INT64_MAX},
        {4611686018427387903.5L, 4611686018427387904LL},  // 2^62 - 0.5: tie to the even 2^62
    };
    for (const auto& c : accepted) EXPECT_EQ(RoundToInt64(c.value), c.expected) << (double)c.value;

    const Real refused[] = {kTwoPow63, -kTwoPow63 * 2, kNaN, -kInf};
    for (const Real v : refused)
        EXPECT_EQ(RaisedKind([v] { RoundToInt64(v); }), ErrorKind::InvalidOperation) << (double)v;
}

TEST(ExtendedTest, RoundToPixelTiesToEvenWithin32Bits) {
    const struct {
        Real value;
        std::int32_t expected;
    } accepted[] = {
        {304.5L, 304},
        {301.5L, 302},
        {-0.5L, 0},
        {-1.5L, -2},
        {2147483647.4L, INT32_MAX},
        {-2147483648.5L, INT32_MIN},  // tie to the even -2^31
    };
    for (const auto& c : accepted) EXPECT_EQ(RoundToPixel(c.value), c.expected) << (double)c.value;

    // Rounding comes before the range test: 2147483647.4 above rounds down into range, while
    // 2147483647.5 ties to the even 2147483648 and is refused. Values beyond 64 bits, NaN and
    // infinity must also give the range error, not the invalid operation that RoundToInt64 raises.
    const Real refused[] = {2147483647.5L, -2147483649.0L, 1e30L, -kTwoPow63 * 4, kNaN, kInf};
    for (const Real v : refused)
        EXPECT_EQ(RaisedKind([v] { RoundToPixel(v); }), ErrorKind::RangeError) << (double)v;
}

TEST(ExtendedTest, CheckedIntegers) {
    EXPECT_EQ(AddInt32(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_EQ(SubInt32(INT32_MIN + 1, 1), INT32_MIN);
    // The product is exactly -2^31, which still fits; with both factors positive it would be 2^31,
    // one too large, as in the table below.
    EXPECT_EQ(MulInt32(-65536, 32768), INT32_MIN);
    EXPECT_EQ(AddUInt32(UINT32_MAX - 1, 1), UINT32_MAX);
    EXPECT_EQ(SubUInt32(1, 1), 0u);

    const struct {
        const char* label;
        std::function<void()> op;
    } overflowing[] = {
        {"max + 1", [] { AddInt32(INT32_MAX, 1); }},
        {"min + -1", [] { AddInt32(INT32_MIN, -1); }},
        {"min - 1", [] { SubInt32(INT32_MIN, 1); }},
        {"0 - min", [] { SubInt32(0, INT32_MIN); }},
        {"65536 * 32768", [] { MulInt32(65536, 32768); }},
        {"min * -1", [] { MulInt32(INT32_MIN, -1); }},
        {"unsigned max + 1", [] { AddUInt32(UINT32_MAX, 1); }},
        {"unsigned 0 - 1", [] { SubUInt32(0, 1); }},
    };
    for (const auto& c : overflowing) EXPECT_EQ(RaisedKind(c.op), ErrorKind::IntegerOverflow) << c.label;
}

TEST(ExtendedTest, NarrowingAndIndexChecks) {
    EXPECT_EQ(Narrow<std::uint32_t>(std::int32_t{7}), 7u);
    EXPECT_EQ(Narrow<std::uint16_t>(65535), 65535);
    EXPECT_EQ(RaisedKind([] { Narrow<std::uint32_t>(-1); }), ErrorKind::RangeError);
    EXPECT_EQ(RaisedKind([] { Narrow<std::uint16_t>(65536); }), ErrorKind::RangeError);
    // 2^31 fits the unsigned source but not the signed target, where a plain cast would turn it
    // into INT32_MIN.
    EXPECT_EQ(RaisedKind([] { Narrow<std::int32_t>(std::uint32_t{0x80000000u}); }), ErrorKind::RangeError);

    // Both bounds are inclusive. These calls need no expectation, since an error escaping from
    // them fails the test.
    CheckIndex(0, 0, 609);
    CheckIndex(609, 0, 609);
    EXPECT_EQ(RaisedKind([] { CheckIndex(610, 0, 609); }), ErrorKind::RangeError);
    EXPECT_EQ(RaisedKind([] { CheckIndex(-1, 0, 609); }), ErrorKind::RangeError);
}

}  // namespace
}  // namespace kurvilo
