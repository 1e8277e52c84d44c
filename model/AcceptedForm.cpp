// SPDX-License-Identifier: GPL-3.0-or-later
#include "AcceptedForm.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string>

#include "Extended.h"

namespace kurvilo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Latin-1 letters: A-Z, a-z and 0xC0..0xFF without the multiplication and
// division signs.
bool IsLetter(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsExponentMark(char c, char letter) {
    // With the letter e (or E) an "e" after a number is the variable.
    return (c == 'E' || c == 'e') && letter != 'E' && letter != 'e';
}

[[noreturn]] void Refuse(std::string_view text, const std::string& reason) {
    throw RuntimeError(ErrorKind::InvalidFunctionText,
                       "'" + Latin1ToUtf8(std::string(text)) + "' ist keine gültige Funktion: " + reason);
}

// Positions are 1-based in the message, as a user counts them.
[[noreturn]] void RefuseAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) Refuse(text, "Die Funktion endet unvollständig.");
    Refuse(text, "Unerwartetes Zeichen (Zeichen " + std::to_string(i + 1) + ": '" +
                     Latin1ToUtf8(std::string(1, text[i])) + "').");
}

}  // namespace

void CheckAcceptedForm(std::string_view text, char letter, char decimalSeparator) {
    const std::size_t n = text.size();
    if (n == 0) return;
    const bool anyPower = text.find('^') != std::string_view::npos;
    if (anyPower && (letter == 'a' || letter == 'A'))
        Refuse(text, "Der Buchstabe a ist als Variable nicht erlaubt.");

    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    const auto skipDigits = [&] {
        while (i < n && IsDigit(text[i])) ++i;
    };

    std::array<bool, 6> seen{};
    int lowestPower = 6;
    bool constantRead = false;
    skipBlanks();
    for (bool first = true;; first = false) {
        // Every term after the first follows a sign (see the loop's end).
        const bool signed_ = i < n && (text[i] == '+' || text[i] == '-');
        if (signed_) {
            ++i;
            skipBlanks();
        }
        if (constantRead) Refuse(text, "Die Konstante muss am Ende stehen.");

        // The coefficient (or the constant): digits, a decimal part, an exponent.
        const std::size_t numberStart = i;
        std::size_t notWhole = std::string_view::npos;
        skipDigits();
        if (i < n && text[i] == decimalSeparator) {
            notWhole = i++;
            skipDigits();
        }
        const bool hasNumber = i > numberStart;
        if (hasNumber && i < n && IsExponentMark(text[i], letter)) {
            if (notWhole == std::string_view::npos) notWhole = i;
            ++i;
            if (i + 1 < n && (text[i] == '+' || text[i] == '-') && IsDigit(text[i + 1])) ++i;
            skipDigits();
        }

        if (i < n && IsLetter(text[i])) {
            if (text[i] != letter) {
                if (anyPower) Refuse(text, "Alle Terme müssen denselben Buchstaben haben.");
                Refuse(text, "Ohne Potenzen ab x^2 muss die Variable ein kleines x sein.");
            }
            ++i;
            int power = 1;
            if (i < n && text[i] == '^') {
                const std::size_t digits = ++i;
                skipDigits();
                std::size_t significant = digits;
                while (significant + 1 < i && text[significant] == '0') ++significant;
                if (i - significant > 1 || (i > digits && text[significant] > '5'))
                    Refuse(text, "Potenzen höher als 5 sind nicht erlaubt.");
                if (i - digits != 1 || text[digits] < '2') RefuseAt(text, digits);
                power = text[digits] - '0';
            }
            if (seen[power]) Refuse(text, "Jede Potenz darf nur einmal vorkommen.");
            if (power > lowestPower) Refuse(text, "Die Potenzen müssen absteigend geordnet sein.");
            seen[power] = true;
            lowestPower = power;
        } else if (first && !signed_ && !hasNumber && i < n && text[i] == '$') {
            // A lone hexadecimal constant, as the integer conversion reads it.
            ++i;
            while (i < n && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
            constantRead = true;
        } else {
            if (!hasNumber) RefuseAt(text, i);
            if (notWhole != std::string_view::npos) RefuseAt(text, notWhole);
            constantRead = true;
        }
        // Blanks may only stand before a sign that joins the next term.
        const std::size_t termEnd = i;
        skipBlanks();
        if (i == n) return;
        if (text[i] != '+' && text[i] != '-') RefuseAt(text, termEnd);
    }
}

}  // namespace kurvilo
