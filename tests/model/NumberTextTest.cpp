// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cerrno>
#include <random>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ModelTestSupport.h"

namespace kurvilo {
namespace {

// Checks the conversions between text and Real or 32-bit integers in both directions. Table tests
// pair an input with its expected value, text or error for TextToReal, TextToInt, FormatGeneral
// and ShortestText. Two tests with fixed seeds then go beyond the tables: one sends the output of
// ShortestText back through TextToReal and compares its digits with ReferenceDigits, the other
// holds TextToReal against strtold. The decimal separator is an argument of the Real conversions,
// so the same text can be valid in one row and refused in another.
struct RealCase {
    const char* text;
    char separator;
    Real expected;
};

TEST(TextToRealTest, AcceptedForms) {
    // The next value above 1, which is 1 + 2^-63 with a 64-bit significand. Half that step, 2^-64,
    // is the tie that the last two rows of the table probe.
    const Real oneUlpAboveOne = 1.0L + LDBL_EPSILON;
    // Blanks may surround the number, and digits may be missing on either side of the separator or
    // on both. An exponent mark without digits counts as exponent 0, so "1E+" is 1. A zero
    // mantissa stays 0 even with an exponent too large for 32 bits.
    const RealCase cases[] = {
        {"1,5", ',', 1.5L},
        {"1.5", '.', 1.5L},
        {"  -2,25  ", ',', -2.25L},
        {"+3", ',', 3.0L},
        {"5,", ',', 5.0L},
        {",5", ',', 0.5L},
        {".5", '.', 0.5L},
        {",", ',', 0.0L},
        {"00012,5000", ',', 12.5L},
        {"0,1", ',', 0.1L},
        {"1E", ',', 1.0L},
        {"1E+", ',', 1.0L},
        {"1e-", ',', 1.0L},
        {" 2,5e3 ", ',', 2500.0L},
        {"1E+02", ',', 100.0L},
        {"1e-2", ',', 0.01L},
        {"-1.5E-1", '.', -0.15L},
        {",E5", ',', 0.0L},
        {"0E999999999999", ',', 0.0L},
        {"1,189731495357231765E4932", ',', LDBL_MAX},
        {"1E-4950", ',', 1E-4950L},  // denormal
        {"1E-5000", ',', 0.0L},      // underflow to zero is not a failure
        // 1 + 2^-64 exactly: a tie, to even; a little more rounds up.
        {"1,0000000000000000000542101086242752217003726400434970855712890625", ',', 1.0L},
        {"1,00000000000000000005421010862427522170037264004349708557128906251", ',', oneUlpAboveOne},
    };
    for (const auto& c : cases) {
        const Real value = TextToReal(c.text, c.separator);
        EXPECT_EQ(value, c.expected) << c.text;
        // -0 == +0 holds, so the comparison above can't tell them apart. The sign is compared on
        // its own, which also requires "1E-5000" to underflow to +0.
        EXPECT_EQ(SignBit(value), SignBit(c.expected)) << c.text;
    }
    // A lone separator reads as 0, and the minus in front of it must survive as negative zero.
    EXPECT_TRUE(SignBit(TextToReal("-,", ',')));
}

TEST(TextToRealTest, RefusedFormsNameTheWholeText) {
    // Only the separator passed in counts, so "1.5" fails with a comma. Blanks are trimmed but
    // tabs are not, and the hexadecimal, infinity and NaN spellings that strtold takes are
    // refused. Overflow is an error where underflow is not: LDBL_MAX is about 1,19E4932, so
    // "-1,2E4932" is already too large.
    const struct {
        const char* text;
        char separator;
    } cases[] = {
        {"", ','},      {"   ", ','},  {"+", ','},        {"-", ','},         {"E5", ','},
        {"e", ','},     {"1.5", ','},  {"1,5", '.'},      {"1,2,3", ','},     {"1 5", ','},
        {"\t1", ','},   {"1\t", ','},  {"0x10", ','},     {"0X1p3", '.'},     {"inf", ','},
        {"-INF", ','},  {"nan", ','},  {"Infinity", ','}, {"1E5,5", ','},     {"1e++5", ','},
        {"1E 5", ','},  {"--1", ','},  {"+-1", ','},      {"1,5x", ','},      {"1d", ','},
        {"1,5 ,", ','}, {"\xB9", ','}, {"1E4933", ','},   {"-1,2E4932", ','}, {"1E99999999999999999999", ','},
    };
    for (const auto& c : cases) {
        // The result is dropped because only the error matters. The lambda is handed over twice,
        // once for the error's kind and once for its message.
        const auto convert = [&] { TextToReal(c.text, c.separator); };
        EXPECT_EQ(RaisedKind(convert), ErrorKind::InvalidFloatText) << c.text;
        // The message must quote the input untrimmed, blanks and tabs included. The input is 8-bit
        // text while the message is UTF-8, so the expected text is converted before comparing.
        EXPECT_EQ(RaisedMessage(convert), "'" + Latin1ToUtf8(c.text) + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(TextToIntTest, AcceptedForms) {
    // Decimal input covers the signed 32-bit range. Hexadecimal input, after $, x or 0x in either
    // case, is taken as a 32-bit pattern, so "$80000000" is INT32_MIN and "$FFFFFFFF" is -1.
    // Leading zeros don't count towards the width.
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"+123", 123},
        {"-123", -123},
        {"-0", 0},
        {"007", 7},
        {"   42", 42},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$FF", 255},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x10", 16},
        {"0X10", 16},
        {" $10", 16},
        {"$0000000000FF", 255},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << c.text;
}

TEST(TextToIntTest, RefusedFormsNameTheWholeText) {
    // Unlike TextToReal, trailing blanks are refused here and only leading ones pass. A sign can't
    // be combined with a hexadecimal prefix in either order, a prefix needs at least one digit,
    // and "$100000000" fails because it needs 33 bits.
    const char* cases[] = {
        "",      " ",     "42 ",  "4 2",  "2147483648", "-2147483649", "99999999999999999999",
        "+",     "-",     "$",    "0x",   "x",          "$100000000",  "-$10",
        "+0x10", "$-1",   "$G",   "0x 1", "1.0",        "1,0",         "1e3",
        "\t5",   "0b101", "\xB2",
    };
    for (const char* text : cases) {
        const auto convert = [&] { TextToInt(text); };
        EXPECT_EQ(RaisedKind(convert), ErrorKind::InvalidIntegerText) << text;
        EXPECT_EQ(RaisedMessage(convert), "'" + Latin1ToUtf8(text) + "' ist kein gültiger Integerwert");
    }
}

TEST(FormatGeneralTest, Cases) {
    // The precision counts significant digits, and trailing zeros are dropped. Rounding comes
    // before the choice of notation: 12345 at 4 digits becomes 1,235 times 10^4, and since that is
    // not below 10^4 it prints as "1,235E4". At 3 digits 0,00009999 rounds up to 0,0001 and so
    // prints in fixed notation. Negative zero loses its sign here, unlike in ShortestText.
    const struct {
        Real value;
        int precision;
        const char* expected;
    } cases[] = {
        // half up on the exact binary value, not on the decimal literal
        {1.0625L, 4, "1,063"},
        {-1.0625L, 4, "-1,063"},
        {0.125L, 2, "0,13"},
        {0.95L, 1, "0,9"},              // 0.9499999...
        {0.00012345L, 4, "0,0001234"},  // 0.00012344999...
        {2.0L / 3.0L, 16, "0,6666666666666667"},
        {-2.0L / 3.0L, 16, "-0,6666666666666667"},
        {1.0L / 3.0L, 16, "0,3333333333333333"},
        // zero
        {0.0L, 15, "0"},
        {-0.0L, 4, "0"},
        // fixed from 0.0001 up to below 10^P
        {0.0001L, 4, "0,0001"},
        {0.000123L, 4, "0,000123"},
        {0.5L, 15, "0,5"},
        {0.1L, 18, "0,1"},
        {26.171731968L, 15, "26,171731968"},
        {26.171731968L, 4, "26,17"},
        {123.456L, 4, "123,5"},
        {9999.0L, 4, "9999"},
        {100.0L, 3, "100"},
        {123456789012345678.0L, 18, "123456789012345678"},
        // scientific outside
        {0.0000999L, 4, "9,99E-5"},
        {3.253E-19L, 4, "3,253E-19"},
        {-3.253E-19L, 4, "-3,253E-19"},
        {12345.0L, 4, "1,235E4"},
        {10000.0L, 4, "1E4"},
        {1024.0L, 3, "1,02E3"},
        {1000.0L, 3, "1E3"},
        {5E-5L, 1, "5E-5"},
        {1E18L, 18, "1E18"},
        {LDBL_MAX, 15, "1,18973149535723E4932"},
        {LDBL_TRUE_MIN, 4, "3,645E-4951"},
        // a carry into a new digit moves the exponent, and may change notation
        {9.9995L, 4, "10"},
        {99999.0L, 4, "1E5"},
        {0.00009999L, 3, "0,0001"},
        {9223372036854775808.0L, 18, "9,22337203685477581E18"},
    };
    // The cast to double serves the failure message alone. LDBL_TRUE_MIN would show there as 0,
    // while the conversion under test gets the full value.
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.precision, ','), c.expected)
            << (double)c.value << " P=" << c.precision;
}

TEST(FormatGeneralTest, NotFiniteValues) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const Real infinity = std::numeric_limits<Real>::infinity();
    EXPECT_EQ(FormatGeneral(nan, 15, ','), "NAN");
    // A NaN prints without its sign, whereas an infinity keeps it. Neither precision nor separator
    // affects these texts.
    EXPECT_EQ(FormatGeneral(-nan, 4, ','), "NAN");
    EXPECT_EQ(FormatGeneral(infinity, 15, ','), "INF");
    EXPECT_EQ(FormatGeneral(-infinity, 3, '.'), "-INF");
}

TEST(FormatGeneralTest, PrecisionIsHeldToOneToEighteenDigits) {
    // Precisions below 1 act as 1 and those above 18 act as 18: 0 and -5 both give one digit, and
    // 25 gives seventeen sixes and a rounded 7.
    EXPECT_EQ(FormatGeneral(2.0L / 3.0L, 0, ','), "0,7");
    EXPECT_EQ(FormatGeneral(2.0L / 3.0L, -5, ','), "0,7");
    EXPECT_EQ(FormatGeneral(2.0L / 3.0L, 25, ','), "0,666666666666666667");
}

TEST(FormatGeneralTest, UsesTheGivenSeparator) {
    EXPECT_EQ(FormatGeneral(-1.5L, 15, '.'), "-1.5");
    EXPECT_EQ(FormatGeneral(3.253E-19L, 4, '.'), "3.253E-19");
}

TEST(FormatGeneralTest, LeavesTheCallersRoundingModeAlone) {
    for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        // An assertion rather than an expectation, because the rest of the loop body says nothing
        // if the mode could not be set.
        ASSERT_EQ(std::fesetround(mode), 0);
        const std::string text = FormatGeneral(2.0L / 3.0L, 4, ',');
        // Read directly after the call, before the mode is put back, so that it shows what
        // FormatGeneral left behind.
        const int after = std::fegetround();
        // Nearest is restored before the expectations run, so neither they nor later tests work
        // under a directed mode, and the loop also ends in nearest.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(after, mode);
        // The digits must not follow the mode either: rounding down would give "0,6666".
        EXPECT_EQ(text, "0,6667") << mode;
    }
}

TEST(ShortestTextTest, FewestDigitsInTheGeneralLayout) {
    // The layout switches where FormatGeneral with 18 digits does: 0,0001 and 123456789012345678
    // are fixed, 1E-5 and 1E18 scientific. The digit count is free to go beyond 18, as 2/3 and
    // LDBL_MAX need 19.
    const struct {
        Real value;
        const char* expected;
    } cases[] = {
        {0.0L, "0"},
        {-0.0L, "-0"},  // the sign survives, so it reads back bit for bit
        {0.5L, "0,5"},
        {-28.0L, "-28"},
        {0.1L, "0,1"},
        {2.0L / 3.0L, "0,6666666666666666667"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {3.253E-19L, "3,253E-19"},
        {123456789012345678.0L, "123456789012345678"},
        {1E18L, "1E18"},
        {LDBL_MAX, "1,189731495357231765E4932"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value, ','), c.expected) << c.expected;
    EXPECT_EQ(ShortestText(-1.5L, '.'), "-1.5");
}

// The significant digits of the fewest that read back, found the plain way:
// each count in turn, formatted afresh.
std::string ReferenceDigits(Real magnitude) {
    char buffer[64];
    // No upper bound is needed for a finite magnitude, since 21 significant digits identify any
    // value with a 64-bit significand. A NaN must not be passed, because it never compares equal
    // and the loop would not end.
    for (int count = 1;; ++count) {
        // The precision of %Le counts the digits after the point, so count - 1 gives count
        // significant digits.
        std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, static_cast<long double>(magnitude));
        if (std::strtold(buffer, nullptr) == magnitude) break;
    }
    std::string digits;
    // Stopping at the 'e' keeps the exponent's digits out, and the digit test skips the point.
    for (const char* p = buffer; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    // For zero the search finds nothing, npos + 1 wraps to 0 and the whole string goes. The test
    // below reduces its own digits in the same way, so both sides are then empty.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Every text reads back to the same bits, with the digits the plain search
// finds: none to spare, none rounded twice.
TEST(ShortestTextTest, ReadsBackBitForBitWithTheFewestDigits) {
    std::vector<Real> values = {LDBL_MAX,
                                -LDBL_MAX,
                                LDBL_MIN,
                                std::numeric_limits<Real>::denorm_min(),
                                -std::numeric_limits<Real>::denorm_min(),
                                std::nextafter(1.0L, 2.0L),
                                std::nextafter(1.0L, 0.0L),
                                0.3L,
                                1.25L,
                                0.0009765625L,
                                1.0L / 3.0L,
                                9007199254740993.0L,
                                18446744073709551615.0L};
    // The x of a plot over [-2, 2] in 50 steps: each step adds rounding.
    for (Real x = -2.0L; x <= 2.0L; x += 4.0L / 50.0L) values.push_back(x);
    // Any significand at exponents across the range.
    std::mt19937_64 random(21);
    for (int i = 0; i < 500; ++i) {
        // Setting the top bit makes the integer use all 64 bits, which the conversion holds
        // exactly. Scaling by 2^-64 then puts it in [0.5, 1).
        const Real significand = Ldexp(static_cast<Real>(random() | (1ULL << 63)), -64);
        // The exponents run from -16000 to 15999, which keeps these values normal and finite. The
        // extremes are in the fixed list above.
        values.push_back(Ldexp(significand, static_cast<int>(random() % 32000) - 16000));
    }
    for (const Real v : values) {
        const std::string text = ShortestText(v, ',');
        const Real back = TextToReal(text, ',');
        // The sign is checked apart from the value so that a zero must come back with its own
        // sign.
        EXPECT_TRUE(back == v && SignBit(back) == SignBit(v)) << text;

        std::string digits;
        // Cutting at 'E' leaves the exponent out. Without an 'E', find returns npos and substr
        // keeps the whole text.
        for (char c : text.substr(0, text.find('E')))
            if (c >= '0' && c <= '9') digits.push_back(c);
        // Zeros in front, as in "0,0001", only place the separator and are not significant.
        digits.erase(0, digits.find_first_not_of('0'));
        // Zeros at the end of a whole number, as in "100", are placeholders too. ReferenceDigits
        // strips them as well, so the two strings can be compared.
        digits.erase(digits.find_last_not_of('0') + 1);
        EXPECT_EQ(digits, ReferenceDigits(Abs(v))) << text;
    }
}

}  // namespace
}  // namespace kurvilo

namespace kurvilo {
namespace {

// Seeded decimal texts of every length and scale, exact midpoints between
// neighbouring extended values (ties) among them: read as glibc's strtold
// reads them.
TEST(TextToRealTest, MatchesGlibcOnSeededTexts) {
    std::mt19937_64 g(1217);
    int different = 0;
    std::string first;
    for (int k = 0; k < 20000; ++k) {
        std::string digits;
        long long exponent = 0;
        if (k % 4 == 0) {
            // The midpoint (2s + 1) 2^(e-1) of a value s 2^e, written out
            // exactly: (2s + 1) 5^(1-e) 10^(e-1) for e < 1.
            const int e = -static_cast<int>(g() % 16500) - 63;
            // With its top bit set, s has 64 bits and 2s + 1 has 65. The extra last bit is the
            // half unit that makes the value a tie between two normal neighbours.
            const boost::multiprecision::cpp_int odd =
                2 * boost::multiprecision::cpp_int(g() | (1ULL << 63)) + 1;
            // Multiplying by 5^(1-e) trades the power of two for a power of ten: for e = -63 the
            // value (2s + 1) 2^-64 becomes (2s + 1) 5^64 with exponent -64.
            const boost::multiprecision::cpp_int midpoint =
                odd *
                boost::multiprecision::pow(boost::multiprecision::cpp_int(5), static_cast<unsigned>(1 - e));
            digits = midpoint.str();
            exponent = e - 1;
        } else {
            // One to 30 random digits, which may start with zeros, at exponents from -4960 to
            // 4939. That reaches both underflow and overflow.
            const int length = 1 + static_cast<int>(g() % 30);
            for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + g() % 10));
            exponent = static_cast<long long>(g() % 9900) - 4960;
        }
        // The text has no separator, so strtold and TextToReal can read the same string.
        const std::string text = digits + "E" + std::to_string(exponent);
        errno = 0;
        const long double reference = std::strtold(text.c_str(), nullptr);
        // strtold returns infinity on overflow where TextToReal raises an error, so such texts are
        // left out. The refused forms above cover them.
        if (!std::isfinite(reference)) continue;
        const Real value = TextToReal(text, Comma);
        // Each mismatch is counted, but only the first three are quoted. They are cut to 60
        // characters because a written-out midpoint can run to thousands of digits.
        if (static_cast<long double>(value) != reference && ++different <= 3)
            first += text.substr(0, 60) + "\n";
    }
    EXPECT_EQ(different, 0) << first;
}

}  // namespace
}  // namespace kurvilo
