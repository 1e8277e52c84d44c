// SPDX-License-Identifier: GPL-3.0-or-later
#include "FunctionModel.h"

#include <cstddef>
#include <string>

#include "AcceptedForm.h"
#include "NumberText.h"

namespace kurvilo {

namespace {

// Positions in the working text are 1-based and held in a byte.
constexpr std::size_t MaxPosition = 255;

// Latin-1 lower case: A-Z and the accented capitals 0xC0..0xDE (not the
// multiplication sign 0xD7) are 0x20 below their small letters.
unsigned char LowerLatin1(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return c;
}

// Replaces the first character equal to `letter` regardless of case by 'a'
// and returns its position. The search token was found, so such a
// character always exists.
std::size_t MarkLetter(std::string& work, char letter) {
    const unsigned char wanted = LowerLatin1(static_cast<unsigned char>(letter));
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (LowerLatin1(static_cast<unsigned char>(work[i])) == wanted) {
            work[i] = 'a';
            return i;
        }
    }
    return std::string::npos;
}

// A sign between "E" or "e" after a digit or the separator and a digit
// belongs to the coefficient's exponent ("1E-2x^2"), not to the term.
bool IsExponentSign(const std::string& work, std::size_t i, char decimalSeparator) {
    if (i < 3 || i >= work.size()) return false;
    const char mark = work[i - 2];
    const char before = work[i - 3];
    return (mark == 'E' || mark == 'e') && ((before >= '0' && before <= '9') || before == decimalSeparator) &&
           work[i] >= '0' && work[i] <= '9';
}

// A coefficient typed with the other usual separator ("0.5" where the
// separator is the comma) gets a line that says so, but only where that
// separator is the cause: the text converts once it is replaced.
std::string SeparatorHint(std::string_view userText, char decimalSeparator) {
    const char other = decimalSeparator == ',' ? '.' : ',';
    std::string replaced(userText);
    bool changed = false;
    for (char& c : replaced)
        if (c == other) {
            c = decimalSeparator;
            changed = true;
        }
    if (!changed) return {};
    try {
        static_cast<void>(TextToReal(replaced, decimalSeparator));
    } catch (const RuntimeError&) {
        return {};
    }
    const std::string name = decimalSeparator == ',' ? "das Komma"
                             : decimalSeparator == '.'
                                 ? "der Punkt"
                                 : "das Zeichen '" + std::string(1, decimalSeparator) + "'";
    return "Das Dezimaltrennzeichen ist " + name + ": " + Latin1ToUtf8(replaced) + ".";
}

// The conversions read the working text, where a marked letter reads 'a';
// a refusal quotes the characters the user typed at the same place.
template <class Convert>
auto ConvertQuotingUser(Convert convert, const std::string& workText, std::string_view userText,
                        char decimalSeparator) {
    try {
        return convert(workText);
    } catch (const RuntimeError& error) {
        if (error.Kind() == ErrorKind::InvalidFloatText) {
            const std::string hint = SeparatorHint(userText, decimalSeparator);
            try {
                RaiseInvalidFloatText(std::string(userText));
            } catch (const RuntimeError& refusal) {
                if (hint.empty()) throw;
                throw RuntimeError(refusal.Kind(), refusal.Message() + ".\n" + hint);
            }
        }
        if (error.Kind() == ErrorKind::InvalidIntegerText) RaiseInvalidIntegerText(std::string(userText));
        throw;
    }
}

// Brackets belong to no accepted form; the help promises that the
// function is a polynomial, so a text such as "sin(x)" is refused with that
// rule before any of its parts is read as a number.
void RefuseBrackets(std::string_view latin1Text) {
    if (latin1Text.find_first_of("()") == std::string_view::npos) return;
    throw RuntimeError(
        ErrorKind::InvalidFunctionText,
        "'" + Latin1ToUtf8(std::string(latin1Text)) +
            "' ist keine gültige Funktion: Die Funktion muss ganzrational mit höchster Potenz 5 "
            "sein, ohne Klammern und ohne Funktionen wie sin(x).");
}

}  // namespace

bool FunctionModel::ReadInput(std::string_view intervalStartText, std::string_view intervalEndText,
                              std::string_view functionText, char decimalSeparator,
                              const std::function<void(const std::string&)>& showMessage) {
    IntervalStart = TextToReal(intervalStartText, decimalSeparator);
    IntervalEnd = TextToReal(intervalEndText, decimalSeparator);

    bool accepted = true;
    if (!(IntervalEnd > IntervalStart)) {
        accepted = false;
        showMessage(IntervalEnd < IntervalStart ? "a muss kleiner als b sein." : "a muss ungleich b sein.");
    }

    // The coefficients follow the function field even when the interval is refused.
    ParseFunction(functionText, decimalSeparator);
    return accepted;
}

void FunctionModel::ParseFunction(std::string_view latin1Text, char decimalSeparator) {
    RefuseBrackets(latin1Text);
    std::string work(latin1Text);

    // The variable letter stands before the first '^'; without one it is 'x'.
    char letter = 'x';
    if (const std::size_t caret = work.find('^'); caret != std::string::npos) {
        if (caret == 0) Raise(ErrorKind::RangeError);
        letter = work[caret - 1];
    }

    std::size_t lastMark = std::string::npos;
    for (int k = 5; k >= 1; --k) {
        std::string token(1, letter);
        if (k >= 2) {
            token += '^';
            token += static_cast<char>('0' + k);
        }

        std::string coefficientText;
        std::string_view userCoefficient;
        const std::size_t found = work.find(token);
        if (found == std::string::npos) {
            coefficientText = "0";
        } else {
            // Marking hides this term's letter from the searches that follow;
            // it is the first letter in the text only when the powers descend.
            lastMark = MarkLetter(work, letter);

            const std::size_t p = found + 1;
            if (p - 1 > MaxPosition) Raise(ErrorKind::RangeError);

            // Backwards from the term: a '+' ends the coefficient, a '-' belongs
            // to it; the sign of an exponent is part of the number.
            std::size_t i = p - 1;
            for (; i >= 1; --i) {
                const char c = work[i - 1];
                if ((c == '+' || c == '-') && !IsExponentSign(work, i, decimalSeparator)) break;
            }
            const std::size_t first = (i >= 1 && work[i - 1] == '-') ? i : i + 1;
            coefficientText = work.substr(first - 1, p - first);
            userCoefficient = latin1Text.substr(first - 1, p - first);

            if (coefficientText.empty())
                coefficientText = "1";
            else if (coefficientText == "-")
                coefficientText = "-1";
        }
        Coefficients[k] = ConvertQuotingUser(
            [decimalSeparator](const std::string& t) { return TextToReal(t, decimalSeparator); },
            coefficientText, userCoefficient, decimalSeparator);
    }

    const std::size_t n = work.size();
    if (n > MaxPosition) Raise(ErrorKind::RangeError);

    // The constant is the tail after the last sign, sign included, unless the
    // text ends in a term of power 1 (marked 'a') or of a higher power. A
    // lone hexadecimal constant may end in the digit a itself: it is read
    // as its value, as with A.
    std::string constantText;
    std::string_view userConstant;
    std::size_t tail = n;
    while (tail > 1 && work[tail - 1] != '+' && work[tail - 1] != '-') --tail;
    const std::size_t start = work.find_first_not_of(' ');
    const bool hexDigitA = n >= 1 && work[n - 1] == 'a' && lastMark != n - 1 && tail == 1 &&
                           start != std::string::npos && work[start] == '$';
    if (n >= 1 && (work[n - 1] != 'a' || hexDigitA) && !(n >= 2 && work[n - 2] == '^')) {
        constantText = work.substr(tail - 1);
        userConstant = latin1Text.substr(tail - 1);
    }
    if (constantText.empty()) constantText = "0";
    Coefficients[0] = static_cast<Real>(ConvertQuotingUser([](const std::string& t) { return TextToInt(t); },
                                                           constantText, userConstant, decimalSeparator));

    // The scan gives a result for any text, but only in the accepted form
    // is it the polynomial the text shows.
    CheckAcceptedForm(latin1Text, letter, decimalSeparator);
    BuildDerivative();
}

void FunctionModel::BuildDerivative() {
    for (int k = 5; k >= 1; --k) DerivCoefficients[k - 1] = Mul(static_cast<Real>(k), Coefficients[k]);
}

void FunctionModel::FunctionValueChecked(Real x) const {
    PolynomialValue<CheckedArithmetic>(Coefficients, x);
    // The checked steps are the fast path's operations, so one of them has raised.
    Raise(ErrorKind::Overflow);
}

void FunctionModel::DerivativeValueChecked(Real x) const {
    PolynomialValue<CheckedArithmetic>(DerivCoefficients, x);
    Raise(ErrorKind::Overflow);
}

}  // namespace kurvilo
