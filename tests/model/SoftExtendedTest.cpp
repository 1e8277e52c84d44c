// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against the x87 on seeded operands: random
// ones over the whole range and families aimed at the rounding paths that
// random operands almost never reach.
#include "SoftExtended.h"

#include <gtest/gtest.h>

#include "SoftExtendedTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kurvilo {
namespace {

// Where long double is another format, such as a 53-bit double or a 113-bit binary128, the build
// stops here instead of comparing against a reference that rounds differently.
static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87");

// The x87 format stores the leading one of the significand explicitly in bit 63. It must be set in
// normal numbers, infinities and NaNs, and clear in zeros and subnormals.
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// A biased exponent equal to Bias means a magnitude from 1 up to just under 2. Field 0 is left for
// zeros and subnormals and 0x7FFF for infinities and NaNs, so normals use 1 to 0x7FFE.
constexpr int Bias = 16383;

// The sign goes in bit 15 and the biased exponent in the 15 bits below it, so X87(0x3FFF,
// IntegerBit) is 1 and X87(0xBFFF, IntegerBit) is -1.
long double X87(std::uint16_t signExponent, std::uint64_t significand) {
    return static_cast<long double>(SoftExtended::FromBits(signExponent, significand));
}

using Pair = std::pair<long double, long double>;
using Generator = std::function<Pair(std::mt19937_64&)>;

std::uint16_t Sign(std::mt19937_64& g) { return (g() & 1) ? 0x8000 : 0; }

// Finite or not, normal or subnormal, anywhere in the range.
long double AnyValue(std::mt19937_64& g) {
    const std::uint64_t significand = g();
    switch (g() % 16) {
    // With exponent field 0 and the integer bit cleared, the shift of 0 to 63 spreads the
    // subnormals over all magnitudes, down to zero.
    case 0: return X87(Sign(g), (significand & ~IntegerBit) >> (g() % 64));
    // The integer bit alone is an infinity; further bits below it make a NaN.
    case 1: return X87(Sign(g) | 0x7FFF, IntegerBit | ((g() & 1) ? significand : 0));
    case 2: return X87(Sign(g), 0);
    case 3:
    case 4:
    // The exponent runs from 1 to 0x7FFE, so these values are normal and finite over the whole
    // range.
    case 5: return X87(Sign(g) | static_cast<std::uint16_t>(1 + g() % 0x7FFE), significand | IntegerBit);
    default:
        // Near 1, where sums and differences interact.
        return X87(Sign(g) | static_cast<std::uint16_t>(Bias - 40 + g() % 80), significand | IntegerBit);
    }
}

// Expects a biased exponent from 1 to 0x7FFE; a larger one would spill into the sign bit or make
// an infinity or NaN. The integer bit is forced here, so callers can pass any 64 random bits.
long double Normal(std::mt19937_64& g, int biasedExponent, std::uint64_t significand) {
    return X87(Sign(g) | static_cast<std::uint16_t>(biasedExponent), significand | IntegerBit);
}

// Significands with a few bits set give exact results and ties.
std::uint64_t Sparse(std::mt19937_64& g) {
    // At most three bits join the integer bit, fewer when two draws hit the same position.
    std::uint64_t s = IntegerBit;
    for (int k = static_cast<int>(g() % 4); k > 0; --k) s |= std::uint64_t{1} << (g() % 64);
    return s;
}

// Significands of all ones or just above the integer bit sit at the edges
// of a binade.
std::uint64_t Edge(std::mt19937_64& g) {
    // For small = 3 this gives either 2^64 - 4, just below the next power of two, or 2^63 + 3,
    // just above the current one. Rounding up from the first kind can carry into the exponent.
    const std::uint64_t small = g() % 8;
    return (g() & 1) ? ~small : IntegerBit | small;
}

// Each generator turns the random stream into one operand pair and serves the arithmetic and the
// comparison test alike. The position in this table becomes the test's name, so inserting a family
// in the middle renames those after it.
const struct Family {
    const char* Name;
    Generator Make;
} Families[] = {
    {"random",
     [](std::mt19937_64& g) {
         return Pair{AnyValue(g), AnyValue(g)};
     }},
    {"exponent gaps of 60 to 68",
     [](std::mt19937_64& g) {
         // Starting at 200 keeps e - gap at 132 or more, so both operands stay normal.
         const int e = 200 + static_cast<int>(g() % 32000);
         // At a gap of 64 the smaller operand is worth between half a unit and one unit of the
         // larger one's last place. Gaps around it therefore decide whether its bits survive, only
         // steer the rounding, or vanish.
         const int gap = 60 + static_cast<int>(g() % 9);
         const std::uint64_t low = (g() & 1) ? g() : Edge(g);
         return Pair{Normal(g, e, (g() & 1) ? g() : Edge(g)), Normal(g, e - gap, low)};
     }},
    {"cancellations",
     [](std::mt19937_64& g) {
         const int e = 2 + static_cast<int>(g() % 32700);
         const std::uint64_t s = g() | IntegerBit;
         // The two significands agree in about as many leading bits as the shift count, so a
         // subtraction cancels that many and has to renormalize. Normal sets the integer bit again
         // if the xor cleared it.
         const std::uint64_t t = s ^ (g() >> (g() % 64));
         return Pair{Normal(g, e, s), Normal(g, e - static_cast<int>(g() % 2), t)};
     }},
    {"results at the smallest normal",
     [](std::mt19937_64& g) {
         // Exponents whose sum or difference lands near 1 - Bias, with
         // significands at the top of the binade, or two subnormals.
         if (g() % 4 == 0) {
             // These are the largest subnormals, up to 2^63 - 1 in units of the smallest one.
             // Adding two of them carries into the integer bit, which makes the result normal;
             // with opposite signs it stays subnormal or becomes zero.
             const std::uint64_t s = (~std::uint64_t{0} >> 1) - g() % 16;
             return Pair{X87(Sign(g), s), X87(Sign(g), (g() & 1) ? s : g() % 64)};
         }
         const int e1 = 1 + static_cast<int>(g() % 16000);
         const int shift = static_cast<int>(g() % 5) - 2;
         const bool divide = g() & 1;
         // Solves for the second exponent so that the result's is 1 + shift before normalization.
         // With e1 = 100 and shift 0, a product takes e2 = 16284, as 100 + 16284 - 16383 = 1, and
         // a quotient takes 16482, as 100 - 16482 + 16383 = 1.
         const int e2 = divide ? e1 - 1 + Bias - shift : 1 - e1 + Bias + shift;
         if (e2 < 1 || e2 > 0x7FFE) return Pair{Normal(g, e1, Edge(g)), Normal(g, Bias, Edge(g))};
         return Pair{Normal(g, e1, Edge(g)), Normal(g, e2, (g() & 1) ? Edge(g) : Sparse(g))};
     }},
    {"a power of two minus a tiny value",
     [](std::mt19937_64& g) {
         const int e = 100 + static_cast<int>(g() % 32500);
         const int gap = 1 + static_cast<int>(g() % 90);
         const long double power = X87(static_cast<std::uint16_t>(e), IntegerBit);
         const long double tiny =
             X87(0x8000 | static_cast<std::uint16_t>(e - gap), (g() & 1) ? Sparse(g) : g() | IntegerBit);
         // The signs always differ, so a sum falls just below the power of two, where values lie
         // twice as close. At a gap of 65 with a lone integer bit, the exact sum is halfway
         // between the power and its lower neighbour, and the tie goes to the power, whose
         // significand is even.
         return (g() & 1) ? Pair{power, tiny} : Pair{-tiny, -power};
     }},
    {"ties",
     [](std::mt19937_64& g) {
         // Half a unit of the last place (or an odd multiple of it) added to
         // a value, and products and quotients of sparse significands.
         const int e = 100 + static_cast<int>(g() % 32500);
         if (g() & 1) {
             const std::uint64_t s = g() | IntegerBit;
             // A lone integer bit 64 exponents down is exactly half a unit of the larger operand's
             // last place. Gaps of 65 and 66 give a quarter and an eighth, which matter when a
             // subtraction crosses into the binade below.
             const int gap = 64 + static_cast<int>(g() % 3);
             return Pair{Normal(g, e, s), Normal(g, e - gap, (g() & 1) ? IntegerBit : Sparse(g))};
         }
         // The second exponent stays within 32 of Bias, so products and quotients remain normal
         // and rounding to 64 bits alone decides the result.
         return Pair{Normal(g, e, Sparse(g)), Normal(g, Bias + static_cast<int>(g() % 64) - 32, Sparse(g))};
     }},
    {"overflows, powers of two and zeros",
     [](std::mt19937_64& g) {
         // Products and quotients whose exponent lands at either end of the
         // range (a power of two only moves it), sums near the largest
         // value, and a signed zero with a normal value.
         const int e1 = 1 + static_cast<int>(g() % 0x7FFE);
         const int shift = static_cast<int>(g() % 5) - 2;
         const std::uint64_t s1 = (g() % 3 == 0) ? IntegerBit : Edge(g);
         const std::uint64_t s2 = (g() % 3 == 0) ? IntegerBit : ((g() & 1) ? Edge(g) : g());
         switch (g() % 4) {
         case 0: {
             // Puts the product's exponent at 0x7FFE + shift, from two below the largest finite
             // exponent to two above it. For e1 = 20000 and shift 0, e2 is 29149. A small e1 would
             // need an e2 out of range and gets one of the four largest exponents instead.
             const int e2 = 0x7FFE + Bias - e1 + shift;
             if (e2 >= 1 && e2 <= 0x7FFE) return Pair{Normal(g, e1, s1), Normal(g, e2, s2)};
             return Pair{Normal(g, e1, s1), Normal(g, 0x7FFE - static_cast<int>(g() % 4), s2)};
         }
         case 1: {
             // Puts the quotient's exponent at 0x7FFE - shift. The test also divides the pair the
             // other way round, where the exponent becomes shift itself, so the same operands
             // reach the subnormal end.
             const int e2 = e1 - 0x7FFE + Bias + shift;
             if (e2 >= 1 && e2 <= 0x7FFE) return Pair{Normal(g, e1, s1), Normal(g, e2, s2)};
             return Pair{Normal(g, e1, s1), Normal(g, 1 + static_cast<int>(g() % 4), s2)};
         }
         case 2:
             // The first operand has one of the two largest exponents and the second lies up to 69
             // below the top, so a sum may overflow outright, overflow only through rounding, or
             // stay finite.
             return Pair{Normal(g, 0x7FFE - static_cast<int>(g() % 2), Edge(g)),
                         Normal(g, 0x7FFE - static_cast<int>(g() % 70), (g() & 1) ? Edge(g) : g())};
         default: return Pair{X87(Sign(g), 0), Normal(g, e1, s2)};
         }
     }},
};

// Each pair is used in both orders, so the arithmetic test compares 800,000 results for each
// operation of a family. The comparison test draws a quarter as many pairs.
constexpr int PairsPerFamily = 400000;

// Soft and Hard must be the same operation with the same operand order, since Check sets their
// results against each other for one pair.
struct Operation {
    const char* Name;
    std::function<SoftExtended(SoftExtended, SoftExtended)> Soft;
    std::function<long double(long double, long double)> Hard;
};

const Operation Operations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
};

// Counts what it compared and keeps the first few differences for the
// failure message.
struct Tally {
    long long Compared = 0;
    long long Different = 0;
    std::string First;
    // The description comes as a callable and runs only for the first five differences, so
    // millions of matching results cost no text formatting. It is called before Check returns,
    // which lets callers capture loop variables by reference.
    template <class Describe>
    void Check(bool same, Describe&& describe) {
        ++Compared;
        if (same) return;
        if (++Different <= 5) First += describe() + "\n";
    }
    // Printed on success too, so the log shows how much was really compared.
    void Report() const { std::printf("%lld results compared with the x87\n", Compared); }
};

class SoftExtendedFamilyTest : public ::testing::TestWithParam<Family> {};

TEST_P(SoftExtendedFamilyTest, ArithmeticMatchesTheX87) {
    const Family& family = GetParam();
    for (const Operation& op : Operations) {
        // Seeding anew for each operation gives all four the same operand pairs, and a failure in
        // one does not depend on the others having run.
        std::mt19937_64 g(20261217);
        Tally tally;
        for (int k = 0; k < PairsPerFamily; ++k) {
            const auto [a, b] = family.Make(g);
            // Subtraction and division are not symmetric, and in addition the swap changes which
            // operand has to be aligned.
            for (const auto& [x, y] : {Pair{a, b}, Pair{b, a}}) {
                const long double hard = op.Hard(x, y);
                const SoftExtended soft = op.Soft(SoftExtended(x), SoftExtended(y));
                tally.Check(Same(soft, hard), [&] {
                    return std::string(Hex(x) + " " + op.Name + " " + Hex(y) + ": x87 " + Hex(hard) +
                                       ", soft " + Hex(static_cast<long double>(soft)));
                });
            }
        }
        tally.Report();
        // One expectation for the whole run keeps a broken operation from flooding the output with
        // a message per pair.
        EXPECT_EQ(tally.Different, 0) << family.Name << ", " << op.Name << ":\n" << tally.First;
    }
}

TEST_P(SoftExtendedFamilyTest, ComparisonsMatchTheX87) {
    const Family& family = GetParam();
    std::mt19937_64 g(7);
    Tally tally;
    for (int k = 0; k < PairsPerFamily / 4; ++k) {
        auto [a, b] = family.Make(g);
        // Independent draws are hardly ever equal, so equality is forced in about one pair of
        // eight. The negation after it may override this; with a zero it compares +0 with -0,
        // which are equal.
        if (g() % 8 == 0) b = a;
        if (g() % 16 == 0) b = -a;
        const SoftExtended x(a), y(b);
        // All six operators are checked on their own because none follows from another once a NaN
        // is involved: then both a <= b and a > b are false, and only != is true.
        const bool same = (x == y) == (a == b) && (x != y) == (a != b) && (x < y) == (a < b) &&
                          (x <= y) == (a <= b) && (x > y) == (a > b) && (x >= y) == (a >= b);
        tally.Check(same, [&] { return std::string(Hex(a) + " vs " + Hex(b)); });
    }
    tally.Report();
    EXPECT_EQ(tally.Different, 0) << family.Name << ":\n" << tally.First;
}

// Tests are named by index because GoogleTest accepts only letters, digits and underscores in
// these names, and the family names contain spaces.
INSTANTIATE_TEST_SUITE_P(Families, SoftExtendedFamilyTest, ::testing::ValuesIn(Families),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(SoftExtendedTest, ConversionsMatchTheX87) {
    std::mt19937_64 g(42);
    Tally tally;
    for (int k = 0; k < 1000000; ++k) {
        // Doubles of every kind, subnormals included, widen exactly.
        const double d = std::bit_cast<double>(g() >> (g() % 4 == 0 ? g() % 64 : 0));
        tally.Check(Same(SoftExtended(d), static_cast<long double>(d)),
                    [&] { return std::string("from double " + std::to_string(d)); });

        // Narrowing to double, also into its subnormals and beyond its range.
        const long double v =
            (g() & 1) ? AnyValue(g) : Normal(g, Bias - 1100 + static_cast<int>(g() % 2200), g());
        // Half of the values have exponents from -1100 to 1099. That reaches past both ends of
        // double, whose smallest subnormal is 2^-1074 and whose largest exponent is 1023.
        const double hard = static_cast<double>(v);
        const double soft = static_cast<double>(SoftExtended(v));
        // A NaN need only stay a NaN, whatever its bits. Everything else must match bit for bit,
        // which tells -0 from +0.
        tally.Check(std::isnan(hard)
                        ? std::isnan(soft)
                        : std::bit_cast<std::uint64_t>(hard) == std::bit_cast<std::uint64_t>(soft),
                    [&] { return std::string("to double " + Hex(v)); });

        // The random shift yields integers of every bit length; unshifted draws alone would nearly
        // all be close to the full 64 bits.
        const auto i = static_cast<std::int64_t>(g() >> (g() % 64));
        const std::int64_t signedValue = (g() & 1) ? -i : i;
        tally.Check(Same(SoftExtended(signedValue), static_cast<long double>(signedValue)),
                    [&] { return std::string("from int64"); });
        const std::uint64_t unsignedValue = g() >> (g() % 64);
        tally.Check(Same(SoftExtended(unsignedValue), static_cast<long double>(unsignedValue)),
                    [&] { return std::string("from uint64"); });
        const auto small = static_cast<std::int32_t>(g());
        tally.Check(Same(SoftExtended(small), static_cast<long double>(small)),
                    [&] { return std::string("from int32"); });

        // Integral parts near integers and halves, and up to the ends of
        // the int64 range (-2^63 included).
        const int e = Bias - 3 + static_cast<int>(g() % 68);
        // The exponents run from -3 to 64, so magnitudes go from 1/8 to just under 2^65. Sparse
        // significands make exact halves likely, such as 2.5, which nearbyint rounds to the even 2
        // in the default rounding mode.
        const std::uint64_t s = (g() & 1) ? g() : Sparse(g);
        const long double w = Normal(g, e, s);
        tally.Check(Same(NearbyInt(SoftExtended(w)), std::nearbyint(w)),
                    [&] { return std::string("nearbyint " + Hex(w)); });
        tally.Check(Same(Trunc(SoftExtended(w)), std::trunc(w)),
                    [&] { return std::string("trunc " + Hex(w)); });
        // Converting an out-of-range value to an integer is undefined in C++, so the x87 side
        // gives no reference there. -2^63 fits in an int64 and 2^63 does not.
        if (w >= -0x1p63L && w < 0x1p63L)
            tally.Check(static_cast<std::int64_t>(SoftExtended(w)) == static_cast<std::int64_t>(w),
                        [&] { return std::string("to int64 " + Hex(w)); });

        // The magnitude lies from 1 to just under 2^64, so a positive u always fits in a uint64;
        // negative ones are left out below.
        const long double u = Normal(g, Bias + static_cast<int>(g() % 64), g()) * ((g() & 1) ? 1 : -1);
        if (u >= 0)
            tally.Check(static_cast<std::uint64_t>(SoftExtended(u)) == static_cast<std::uint64_t>(u),
                        [&] { return std::string("to uint64 " + Hex(u)); });

        int softExponent = 0, hardExponent = 0;
        const long double any = AnyValue(g);
        const SoftExtended m = Frexp(SoftExtended(any), &softExponent);
        const long double hm = std::frexp(any, &hardExponent);
        // The C library leaves the exponent unspecified for infinities and NaNs, so it is compared
        // only for finite values.
        tally.Check(Same(m, hm) && (!std::isfinite(any) || softExponent == hardExponent),
                    [&] { return std::string("frexp " + Hex(any)); });
        const int n = static_cast<int>(g() % 33000) - 16500;
        tally.Check(Same(NextAfter(SoftExtended(any), SoftExtended(w)), std::nextafter(any, w)),
                    [&] { return std::string("nextafter " + Hex(any)); });
        // A scale of -16500 to 16499 can push a value past the largest one or down into the
        // subnormals and zero, where the scaling itself has to round.
        tally.Check(Same(Ldexp(SoftExtended(any), n), std::ldexp(any, n)),
                    [&] { return std::string("ldexp " + Hex(any) + " " + std::to_string(n)); });
    }
    tally.Report();
    EXPECT_EQ(tally.Different, 0) << tally.First;
    // These fixed cases join the same tally after the report, so they are missing from the printed
    // count, and the last expectation also covers the random loop.
    tally.Check(Same(NearbyInt(SoftExtended(-0.25L)), -0.0L),
                [&] { return std::string("nearbyint keeps the sign of zero"); });
    // INT64_MIN has no positive counterpart in an int64, so a conversion that builds the magnitude
    // first and then negates it needs care at exactly this value.
    tally.Check(Same(SoftExtended(-0x1p63L), -0x1p63L) &&
                    static_cast<std::int64_t>(SoftExtended(-0x1p63L)) == INT64_MIN,
                [&] { return std::string("-2^63"); });
    EXPECT_EQ(tally.Different, 0) << tally.First;
}

// WebAssembly's long double is IEEE binary128: its bits narrow to the
// value the x87 rounds the same binary128 to (g++'s __float128 conversion),
// at the ends of the range, in the subnormals and on ties too.
TEST(SoftExtendedTest, Binary128NarrowsAsTheX87Does) {
    __extension__ typedef __float128 Quad;
    __extension__ typedef unsigned __int128 Bits;
    // Masks out the 15 exponent bits, 48 to 62, of the high word. The sign and the upper 48 of the
    // 112 fraction bits remain.
    constexpr std::uint64_t KeepSignAndFraction = 0x8000FFFFFFFFFFFFull;
    // A binary128 significand has 113 bits with its implicit one, so keeping 64 drops the lowest
    // 49.
    constexpr std::uint64_t Below = (std::uint64_t{1} << 49) - 1;  // the bits under the kept 64
    std::mt19937_64 g(7);
    Tally tally;
    for (int k = 0; k < 1000000; ++k) {
        std::uint64_t high = g();
        std::uint64_t low = g();
        const auto withExponent = [&](std::uint64_t e) { high = (high & KeepSignAndFraction) | (e << 48); };
        switch (g() % 5) {
        case 0:
            withExponent(0);  // binary128 subnormals, the x87's only where large enough
            high &= 0x8000000000000000ull | (KeepSignAndFraction >> (g() % 49));
            low >>= g() % 64;
            break;
        // Both formats share the bias 16383, so these small exponents sit at the lower end of the
        // normal range in the x87 format as well.
        case 1: withExponent(1 + g() % 80); break;
        case 2: withExponent(0x7FFF - g() % 3); break;  // the largest, infinity and NaN
        case 3:
            withExponent(1 + g() % 0x7FFE);
            // Clears the 49 dropped bits and sets only the highest of them, 2^48, which is half a
            // unit of the last kept bit. That bit then decides whether the tie rounds up or down.
            low = (low & ~Below) | ((Below + 1) >> 1);
            break;  // exactly half way
        default: break;
        }
        const long double hard = static_cast<long double>(std::bit_cast<Quad>((Bits{high} << 64) | low));
        tally.Check(Same(SoftExtended::FromBinary128(high, low), hard), [&] {
            char text[48];
            // The text takes 10 characters, 32 hexadecimal digits and the terminator, 43 bytes in
            // all, which fits the buffer.
            std::snprintf(text, sizeof text, "binary128 %016llx%016llx",
                          static_cast<unsigned long long>(high), static_cast<unsigned long long>(low));
            return std::string(text);
        });
    }
    tally.Report();
    EXPECT_EQ(tally.Different, 0) << tally.First;
    EXPECT_TRUE(SoftExtended::FromBinary128(0x8000000000000000ull, 0).SignBit());
}

// Within a unit of the last place of the x87's log2 where the result is
// 1/16 or more; exact at powers of two.
TEST(SoftExtendedTest, Log2IsFaithful) {
    std::mt19937_64 g(2);
    Tally tally;
    for (int k = 0; k < 200000; ++k) {
        const long double v = X87(static_cast<std::uint16_t>(1 + g() % 0x7FFE), g() | IntegerBit);
        const long double hard = std::log2(v);
        // Near 1 the logarithm approaches zero and its own last place shrinks with it, so the
        // bound of one unit is not asked for there. This skips values between about 0.958 and
        // 1.044.
        if (std::fabs(hard) < 0.0625L) continue;
        const auto soft = static_cast<long double>(Log2(SoftExtended(v)));
        // Accepts the x87's result and its direct neighbour on either side. For either sign, 2 *
        // hard lies farther from zero than hard, so it gives the outward direction.
        tally.Check(
            soft == hard || soft == std::nextafter(hard, 0.0L) || soft == std::nextafter(hard, 2 * hard),
            [&] { return "log2 " + Hex(v) + ": x87 " + Hex(hard) + ", soft " + Hex(soft); });
    }
    // Runs from the smallest subnormal, 2^-16445, to the largest power of two in range. The
    // results are integers, so no rounding allowance is made.
    for (int e = -16445; e <= 16383; ++e)
        tally.Check(Same(Log2(SoftExtended(std::ldexp(1.0L, e))), e),
                    [&] { return "log2 2^" + std::to_string(e); });
    tally.Report();
    EXPECT_EQ(tally.Different, 0) << tally.First;
    EXPECT_TRUE(Log2(SoftExtended(-1)).IsNan());
    EXPECT_TRUE(Log2(SoftExtended(0)).IsInf());
}

TEST(SoftExtendedTest, InvalidOperationsGiveNanAndOverflowsInfinity) {
    const SoftExtended inf(std::numeric_limits<long double>::infinity());
    const SoftExtended zero(0), one(1);
    EXPECT_TRUE((inf - inf).IsNan());
    EXPECT_TRUE((inf * zero).IsNan());
    EXPECT_TRUE((zero / zero).IsNan());
    EXPECT_TRUE((inf / inf).IsNan());
    EXPECT_TRUE((one / zero).IsInf());
    // -one / zero negates first and then divides; the sign has to survive although the divisor is
    // a zero.
    EXPECT_TRUE((-one / zero).SignBit());
    const SoftExtended max(std::numeric_limits<long double>::max());
    EXPECT_EQ(max, std::numeric_limits<SoftExtended>::max());
    EXPECT_EQ(SoftExtended(std::numeric_limits<long double>::denorm_min()),
              std::numeric_limits<SoftExtended>::denorm_min());
    EXPECT_EQ(SoftExtended(std::numeric_limits<long double>::epsilon()),
              std::numeric_limits<SoftExtended>::epsilon());
    EXPECT_EQ(SoftExtended(std::numeric_limits<long double>::min()),
              std::numeric_limits<SoftExtended>::min());
    // Constants made at compile time by scaling are those of the x87.
    constexpr SoftExtended tenth = 0.1L, tiny = 0x1.8p-16440L, huge = 0x1.fffffffffffffffep16383L;
    // The three constants cover an inexact decimal, a subnormal and the largest finite value.
    // Being constexpr, they exercise the constructor in the compiler and not at run time.
    EXPECT_TRUE(Same(tenth, 0.1L) && Same(tiny, 0x1.8p-16440L) && Same(huge, 0x1.fffffffffffffffep16383L));
    EXPECT_TRUE((max + max).IsInf());
    EXPECT_TRUE((max * SoftExtended(2)).IsInf());
    // The last place of the largest value is worth 2^16320, so adding 1 is far below half a unit
    // and must not overflow.
    EXPECT_EQ(max + SoftExtended(1), max);
    // Half the smallest subnormal is a tie between it and zero, and round-to-even picks zero.
    EXPECT_TRUE((SoftExtended(std::numeric_limits<long double>::denorm_min()) / SoftExtended(2)) == zero);
}

}  // namespace
}  // namespace kurvilo
