// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "FunctionModel.h"
#include "ModelTestSupport.h"
#include "NumberText.h"

using kurvilo::Comma;
using kurvilo::DefaultFunctionText;
using kurvilo::ErrorKind;
using kurvilo::FunctionModel;
using kurvilo::Real;
using kurvilo::RuntimeError;

namespace {

// Coefficients written from the highest power down, as a reader sees them.
using Descending = std::array<Real, 6>;

// Turns the reading order of the tables into the order of FunctionModel, where index k holds the
// coefficient of x^k: {0, 4, 4, 4, 4, -12} becomes {-12, 4, 4, 4, 4, 0}.
std::array<Real, 6> Ascending(const Descending& d) { return {d[5], d[4], d[3], d[2], d[1], d[0]}; }

// A model whose coefficients are already set, to 4x^4+4x^3+4x^2+4x-12. Parsing over it shows
// whether absent powers are really cleared, and after a failure which values are still the old
// ones.
FunctionModel ParsedDefault() {
    FunctionModel m;
    m.ParseFunction(DefaultFunctionText, Comma);
    return m;
}

// One row of the parser tables. A null error marks a text that must be accepted; otherwise the
// coefficients are left empty and not looked at.
struct ParseCase {
    const char* text;
    Descending coefficients;  // c5 .. c0, when the parse succeeds
    const char* error;        // the message, when it fails
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. It makes a failing row show its text instead of a dump of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Carries no state of its own. The four instantiations below feed their rows to the one test body,
// so a new case is just another row.
class ParseFunctionTest : public testing::TestWithParam<ParseCase> {};

// Each row parses over a fresh default model. An accepted text is checked for coefficients and
// derivative, a refused one for its exact message.
TEST_P(ParseFunctionTest, CoefficientsOrError) {
    const ParseCase& c = GetParam();
    FunctionModel m = ParsedDefault();
    if (c.error == nullptr) {
        m.ParseFunction(c.text, Comma);
        // The comparison is exact, so "0,1x^5" must yield the very value of 0.1L. Powers missing
        // from the text must be 0 and not the default's 4.
        EXPECT_EQ(m.Coefficients, Ascending(c.coefficients));
        // The term c x^(k+1) contributes (k+1) c at index k: for "2,5x^2" index 1 must hold 2 *
        // 2.5 = 5. Five entries suffice for a polynomial of degree 5.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(m.DerivCoefficients[k], (k + 1) * m.Coefficients[k + 1]) << "k = " << k;
    } else {
        // A text that is accepted by mistake yields no message and therefore fails here too.
        EXPECT_EQ(kurvilo::RaisedMessage([&] { m.ParseFunction(c.text, Comma); }), c.error);
    }
}

// Coefficients are decimal numbers with a comma, while the constant is a 32-bit integer, hence the
// row with -2147483648. The variable may be another letter such as t or X, and a missing
// coefficient counts as 1 with the sign in front of it. A blank before a sign does no harm, and an
// empty text gives the zero polynomial.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseFunctionTest,
    testing::Values(
        ParseCase{"4x^4+4x^3+4x^2+4x-12", {0, 4, 4, 4, 4, -12}, nullptr},
        ParseCase{"x^2", {0, 0, 0, 1, 0, 0}, nullptr}, ParseCase{"-x^3+2x", {0, 0, -1, 0, 2, 0}, nullptr},
        ParseCase{"3t^2-t+5", {0, 0, 0, 3, -1, 5}, nullptr}, ParseCase{"X^2+X", {0, 0, 0, 1, 1, 0}, nullptr},
        ParseCase{"2,5x^2", {0, 0, 0, 2.5L, 0, 0}, nullptr},
        ParseCase{"0,5x^3-2x^2+x-7", {0, 0, 0.5L, -2, 1, -7}, nullptr},
        ParseCase{"-x^5+x^4-x^3+x^2-x+1", {-1, 1, -1, 1, -1, 1}, nullptr},
        ParseCase{"x^5+x", {1, 0, 0, 0, 1, 0}, nullptr}, ParseCase{"x", {0, 0, 0, 0, 1, 0}, nullptr},
        ParseCase{"-x", {0, 0, 0, 0, -1, 0}, nullptr}, ParseCase{"-5", {0, 0, 0, 0, 0, -5}, nullptr},
        ParseCase{"+12", {0, 0, 0, 0, 0, 12}, nullptr}, ParseCase{"5", {0, 0, 0, 0, 0, 5}, nullptr},
        ParseCase{"1E2x^2", {0, 0, 0, 100, 0, 0}, nullptr},
        ParseCase{"x^2-2147483648", {0, 0, 0, 1, 0, -2147483648.0L}, nullptr},
        ParseCase{"4x^4 + 4x^3", {0, 4, 4, 0, 0, 0}, nullptr},
        ParseCase{"x^2 -12", {0, 0, 0, 1, 0, -12}, nullptr},
        ParseCase{"0,1x^5", {0.1L, 0, 0, 0, 0, 0}, nullptr}, ParseCase{"", {0, 0, 0, 0, 0, 0}, nullptr}));

INSTANTIATE_TEST_SUITE_P(
    Refused, ParseFunctionTest,
    testing::Values(
        ParseCase{"x^2-1,5", {}, "'-1,5' ist kein gültiger Integerwert"},
        ParseCase{"x^2+2147483648", {}, "'+2147483648' ist kein gültiger Integerwert"},
        ParseCase{"x^2 - 12", {}, "'- 12' ist kein gültiger Integerwert"},
        ParseCase{"4x^4 - 4x^3", {}, "'- 4' ist kein gültiger Gleitkommawert"},
        ParseCase{"x^2 + x", {}, "' ' ist kein gültiger Gleitkommawert"},
        ParseCase{"4x^4+4x^3+4x^2+4x-12 ", {}, "'-12 ' ist kein gültiger Integerwert"},
        // The specified refusal, and a line where the separator is its cause.
        ParseCase{"2.5x^2",
                  {},
                  "'2.5' ist kein gültiger Gleitkommawert.\nDas Dezimaltrennzeichen ist das Komma: 2,5."},
        ParseCase{"0.5x^2",
                  {},
                  "'0.5' ist kein gültiger Gleitkommawert.\nDas Dezimaltrennzeichen ist das Komma: 0,5."},
        ParseCase{"0.5.1x^2", {}, "'0.5.1' ist kein gültiger Gleitkommawert"},
        // No polynomial: the help's rule, before any number is read.
        ParseCase{"sin(x)",
                  {},
                  "'sin(x)' ist keine gültige Funktion: Die Funktion muss ganzrational mit höchster Potenz 5 "
                  "sein, ohne Klammern und ohne Funktionen wie sin(x)."},
        ParseCase{"2(x+1)",
                  {},
                  "'2(x+1)' ist keine gültige Funktion: Die Funktion muss ganzrational mit höchster Potenz 5 "
                  "sein, ohne Klammern und ohne Funktionen wie sin(x)."},
        ParseCase{"2*x^2", {}, "'2*' ist kein gültiger Gleitkommawert"},
        ParseCase{"X^2+x", {}, "'+x' ist kein gültiger Integerwert"},
        ParseCase{"^2", {}, "Fehler bei Bereichsprüfung"},
        ParseCase{"x^2+", {}, "'+' ist kein gültiger Integerwert"},
        // The message quotes the user's characters, not the working text's marker.
        ParseCase{"x^2 ", {}, "'x^2 ' ist kein gültiger Integerwert"},
        ParseCase{"x^2+3x ", {}, "'+3x ' ist kein gültiger Integerwert"},
        ParseCase{"x^2+2t", {}, "'+2t' ist kein gültiger Integerwert"},
        ParseCase{"\xC4^2+\xE4", {}, "'+ä' ist kein gültiger Integerwert"},
        // 5 times the largest coefficient leaves the range in the derivative.
        ParseCase{"1E4932x^5", {}, "Gleitkommaüberlauf"}));

// A coefficient's exponent keeps its sign; harmless blanks stay accepted.
INSTANTIATE_TEST_SUITE_P(WithinAcceptedForm, ParseFunctionTest,
                         testing::Values(ParseCase{"1E-2x^2", {0, 0, 0, 0.01L, 0, 0}, nullptr},
                                         ParseCase{"2,5E+1x", {0, 0, 0, 0, 25, 0}, nullptr},
                                         ParseCase{"x^3-1e-1x+4", {0, 0, 1, 0, -0.1L, 4}, nullptr},
                                         ParseCase{"-2E+2x^5-x", {-200, 0, 0, 0, -1, 0}, nullptr},
                                         ParseCase{" 4x^2 -x +1", {0, 0, 0, 4, -1, 1}, nullptr},
                                         ParseCase{"$1F", {0, 0, 0, 0, 0, 31}, nullptr},
                                         // A hexadecimal constant's last digit a is a digit.
                                         ParseCase{"$a", {0, 0, 0, 0, 0, 10}, nullptr},
                                         ParseCase{"$1Fa", {0, 0, 0, 0, 0, 506}, nullptr},
                                         ParseCase{"$1FA", {0, 0, 0, 0, 0, 506}, nullptr},
                                         ParseCase{"3e^2+2e-3", {0, 0, 0, 3, 2, -3}, nullptr}));

// Texts that the scan reads without an error but not as the polynomial
// they show are refused, with the rule they break.
INSTANTIATE_TEST_SUITE_P(
    OutsideAcceptedForm, ParseFunctionTest,
    testing::Values(
        ParseCase{"x^6", {}, "'x^6' ist keine gültige Funktion: Potenzen höher als 5 sind nicht erlaubt."},
        ParseCase{
            "x^12+1", {}, "'x^12+1' ist keine gültige Funktion: Potenzen höher als 5 sind nicht erlaubt."},
        ParseCase{"5+x^2", {}, "'5+x^2' ist keine gültige Funktion: Die Konstante muss am Ende stehen."},
        ParseCase{"2x+3x^2",
                  {},
                  "'2x+3x^2' ist keine gültige Funktion: Die Potenzen müssen absteigend geordnet sein."},
        ParseCase{"x^4+x^2+x^3",
                  {},
                  "'x^4+x^2+x^3' ist keine gültige Funktion: Die Potenzen müssen absteigend geordnet sein."},
        ParseCase{"x^2+x^5",
                  {},
                  "'x^2+x^5' ist keine gültige Funktion: Die Potenzen müssen absteigend geordnet sein."},
        ParseCase{
            "x^3+x^3", {}, "'x^3+x^3' ist keine gültige Funktion: Jede Potenz darf nur einmal vorkommen."},
        ParseCase{
            "3X+1",
            {},
            "'3X+1' ist keine gültige Funktion: Ohne Potenzen ab x^2 muss die Variable ein kleines x sein."},
        ParseCase{"3a^2+a",
                  {},
                  "'3a^2+a' ist keine gültige Funktion: Der Buchstabe a ist als Variable nicht erlaubt."},
        ParseCase{"2^3+1", {}, "'2^3+1' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 2: '^')."},
        ParseCase{"x^0", {}, "'x^0' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 3: '0')."},
        // Marking ignores case, so the scan takes the earlier small letter for the upper-case term.
        ParseCase{"2x+3X^2",
                  {},
                  "'2x+3X^2' ist keine gültige Funktion: Alle Terme müssen denselben Buchstaben haben."},
        ParseCase{"2\xE4+3\xC4^2",
                  {},
                  "'2ä+3Ä^2' ist keine gültige Funktion: Alle Terme müssen denselben Buchstaben haben."},
        ParseCase{"2\xF7+3\xD7^2",
                  {},
                  "'2÷+3×^2' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 2: '÷')."},
        // Without the sign rule, the scan would read the exponent -2 as the constant.
        ParseCase{
            "x^2+1E-2", {}, "'x^2+1E-2' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 6: 'E')."},
        ParseCase{"4 x^2", {}, "'4 x^2' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 2: ' ')."},
        ParseCase{
            "x^2+-3x", {}, "'x^2+-3x' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 5: '-')."}));

// Positions are held in a byte: 255 characters are read, and a longer text
// fails at the first token beyond position 256 or else before the constant.
TEST(ParseFunctionLength, PositionLimits) {
    // The text is a std::string because it is built from hundreds of blanks. The coefficients are
    // given for failing rows as well, since a failed parse leaves a partly updated model.
    struct Case {
        std::string text;
        bool fails;
        Descending coefficients;  // after the parse over the default function
    };
    // Powers are handled from x^5 down and the constant last, so the old values that remain show
    // how far the parse got. With 250 blanks the text has 256 characters: the 4 of x^2 is stored,
    // x is cleared, and the constant stays -12. With 255 blanks the x sits at position 257, so x^5
    // to x^2 are cleared but the linear 4 and the -12 survive.
    const Case cases[] = {
        {std::string(249, ' ') + "4x^2-7", false, {0, 0, 0, 4, 0, -7}},
        {std::string(250, ' ') + "4x^2-7", true, {0, 0, 0, 4, 0, -12}},
        {std::string(254, ' ') + "3x", true, {0, 0, 0, 0, 3, -12}},  // token at 256: stored
        {std::string(255, ' ') + "3x", true, {0, 0, 0, 0, 4, -12}},  // token at 257: not stored
        {std::string(300, ' ') + "3x^2", true, {0, 0, 0, 4, 4, -12}},
    };
    for (const Case& c : cases) {
        // Names the row by its length, as the text itself is mostly blanks.
        SCOPED_TRACE(c.text.size());
        FunctionModel m = ParsedDefault();
        // A copy taken before the parse, for comparison after a failure.
        const auto derivative = m.DerivCoefficients;
        if (c.fails) {
            EXPECT_EQ(kurvilo::RaisedKind([&] { m.ParseFunction(c.text, Comma); }), ErrorKind::RangeError);
            // The derivative must not follow the partly written coefficients. It still belongs to
            // the default function.
            EXPECT_EQ(m.DerivCoefficients, derivative);
        } else {
            m.ParseFunction(c.text, Comma);
        }
        // Checked for both outcomes, because the state after a failure is as much part of the
        // table as a successful result.
        EXPECT_EQ(m.Coefficients, Ascending(c.coefficients));
    }
}

// The constant is converted last. When "-1,5" fails as an integer, x^5 to x^1 already hold the new
// values, while the constant and the derivative are those of the model before the call.
TEST(ParseFunctionFailure, KeepsEarlierPowersAndOldConstantAndDerivative) {
    FunctionModel m = ParsedDefault();
    EXPECT_THROW(m.ParseFunction("x^2-1,5", Comma), RuntimeError);
    EXPECT_EQ(m.Coefficients, Ascending({0, 0, 0, 1, 0, -12}));
    // The derivative of the default function: 1*4, 2*4, 3*4, 4*4 and 5*0, lowest power first.
    EXPECT_EQ(m.DerivCoefficients, (std::array<Real, 5>{4, 8, 12, 16, 0}));
}

// A NUL is an ordinary 8-bit character: a stray one in a number is refused
// like any other, and the message quotes the whole text, NUL and all.
TEST(NulInText, ConversionsAndParserQuoteTheWholeText) {
    using namespace std::string_literals;
    // Selects which of the three entry points reads the row's text.
    enum class Reader { Real, Integer, Parser };
    // Text and message are std::string with the s suffix, because a plain C string would end at
    // the first NUL. The literals are split after \0 where a digit follows: "\01" would be a
    // single octal escape and not a NUL and a 1.
    const struct {
        Reader reader;
        std::string text;
        std::string message;
    } cases[] = {
        {Reader::Real,
         "\0"
         "1,5"s,
         "'\0"
         "1,5' ist kein gültiger Gleitkommawert"s},
        {Reader::Real,
         "1\0"
         "2"s,
         "'1\0"
         "2' ist kein gültiger Gleitkommawert"s},
        {Reader::Real, "1,5\0"s, "'1,5\0' ist kein gültiger Gleitkommawert"s},
        {Reader::Real, "\0"s, "'\0' ist kein gültiger Gleitkommawert"s},
        {Reader::Integer,
         "\0"
         "12"s,
         "'\0"
         "12' ist kein gültiger Integerwert"s},
        {Reader::Integer,
         "1\0"
         "2"s,
         "'1\0"
         "2' ist kein gültiger Integerwert"s},
        {Reader::Integer, "$1F\0"s, "'$1F\0' ist kein gültiger Integerwert"s},
        // the coefficient before the first term, the constant in the middle and at the end
        {Reader::Parser,
         "\0"
         "x^2+1"s,
         "'\0' ist kein gültiger Gleitkommawert"s},
        {Reader::Parser,
         "2\0"
         "5x^2"s,
         "'2\0"
         "5' ist kein gültiger Gleitkommawert"s},
        {Reader::Parser,
         "x^2+1\0"
         "2"s,
         "'+1\0"
         "2' ist kein gültiger Integerwert"s},
        {Reader::Parser, "x^2+1\0"s, "'+1\0' ist kein gültiger Integerwert"s},
    };
    for (const auto& c : cases) {
        // PrintToString writes the NUL as an escape, so the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(c.text));
        // The switch sits inside the lambda so that the error from whichever reader runs is caught
        // in one place.
        const auto message = kurvilo::RaisedMessage([&] {
            switch (c.reader) {
            case Reader::Real: kurvilo::TextToReal(c.text, Comma); break;
            case Reader::Integer: kurvilo::TextToInt(c.text); break;
            // A new default model for each row, so no row sees what another has stored.
            case Reader::Parser: ParsedDefault().ParseFunction(c.text, Comma); break;
            }
        });
        // Has to be an assertion: without an error there is no message, and the lines below
        // dereference it.
        ASSERT_TRUE(message) << "accepted";
        // The length is compared on its own so that a message cut off at the NUL shows up plainly
        // as too short.
        EXPECT_EQ(message->size(), c.message.size());
        EXPECT_EQ(*message, c.message);
    }
}

// The term search finds a NUL as the variable letter like any other, and
// the form refuses it as no letter.
TEST(NulInText, NulAsTheVariableLetter) {
    using namespace std::string_literals;
    FunctionModel m = ParsedDefault();
    // "\0^2" needs no split literal, because '^' can't continue an octal escape. The position in
    // the message counts from 1.
    EXPECT_EQ(kurvilo::RaisedMessage([&] { m.ParseFunction("\0^2-\0"s, Comma); }),
              "'\0^2-\0' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 1: '\0')."s);
    // The coefficients are stored before the form of the text is judged: x^2 already has 1, x has
    // -1 and the constant is 0, although the text is refused.
    EXPECT_EQ(m.Coefficients, Ascending({0, 0, 0, 1, -1, 0}));
}

}  // namespace
