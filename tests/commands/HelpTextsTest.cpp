// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Pins the wording and layout of the German help, info, terms and teaching-window texts against
// literals. Single texts are compared whole, the terms of use by their shape, and the Extras text
// twice: as sections with paragraphs and as the one text joined from them. The tests share no
// state, so their order does not matter. A change of wording, down to a dash or a blank, needs the
// same change here.
TEST(HelpTexts, HelpAndInfoLines) {
    EXPECT_EQ(kurvilo::JoinedLines(kurvilo::HelpInputNotes),
              "Malzeichen werden weggelassen.\n"
              "Potenzen werden mit x^y geschrieben. Negative und Positive Vorzeichen sind erlaubt.\n"
              "Die Funktion muss ganzrational mit höchster Potenz 5 sein.");
    // The blank before each newline is part of the expected text. Neighbouring literals join
    // without a break, so these four pieces make three lines.
    EXPECT_EQ(kurvilo::JoinedLines(kurvilo::HelpOtherNotes),
              "Sollte bei Benutzung des Programms eine Fehlermeldung erscheinen und sich einer der Buttons \n"
              "nicht mehr klicken lassen, weil er deaktiviert ist, so kann er unter Datei -> Alle Buttons "
              "aktivieren \n"
              "reaktiviert werden.");
    EXPECT_EQ(kurvilo::InfoTitleText("Kurvilo", "3.0"), "Kurvilo - Version 3.0\n© 2026 Kurvilo-Team");
    EXPECT_EQ(kurvilo::InfoAddressText(), "Website: www.kurvilo.example\nE-Mail: info@kurvilo.example");
}

// Characters, not bytes: the umlauts take two bytes each.
std::size_t Characters(const std::string& utf8) {
    std::size_t count = 0;
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, which the mask
    // turns into 0x80. Counting the other bytes gives one per character: "ü" is C3 BC, where C3
    // counts and BC does not.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(HelpTexts, TermsOfUseHaveTheirShape) {
    std::vector<std::string> lines(kurvilo::TermsOfUse.begin(), kurvilo::TermsOfUse.end());
    // An assertion that ends the test, because the rows below are read by fixed index.
    ASSERT_EQ(lines.size(), 47u);
    for (const std::string& line : lines) EXPECT_LE(Characters(line), 75u) << line;
    EXPECT_EQ(lines[0], "Nutzungsbedingungen für Kurvilo");
    // Compared with a run of '=' of its own length: the line may hold nothing else, whatever its
    // length.
    EXPECT_EQ(lines[1], std::string(lines[1].size(), '='));
    EXPECT_TRUE(lines[2].empty());
    // Eight numbered paragraphs of these lengths, one blank line between.
    const int paragraphLines[] = {3, 8, 10, 2, 3, 2, 4, 5};
    // Rows 0 to 2 are title, underline and blank line. The paragraphs add 37 lines and seven blank
    // ones between them, so the walk ends at 3 + 37 + 7 = 47.
    std::size_t row = 3;
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE(number);
        // With start position 0, rfind can match nowhere but at the beginning, so this is a test
        // for the prefix "1. ", "2. " and so on.
        EXPECT_EQ(lines[row].rfind(std::to_string(number) + ". ", 0), 0u);
        for (int i = 0; i < paragraphLines[number - 1]; ++i)
            EXPECT_NE(lines[row + static_cast<std::size_t>(i)].find_first_not_of(' '), std::string::npos);
        row += static_cast<std::size_t>(paragraphLines[number - 1]);
        // No blank line follows the eighth paragraph; row is then 47, one past the last line, and
        // must not be read.
        if (number < 8) {
            EXPECT_TRUE(lines[row++].empty());
        }
    }
    EXPECT_EQ(row, 47u);
}

}  // namespace

// One section for each teaching window of "Extras", in the menu's order;
// each rule's line states its count of values and its bound as the rule
// table and the bounds compute them.
TEST(HelpTexts, ExtrasSectionsNameEachWindowAndEachRule) {
    const auto& sections = kurvilo::HelpExtrasSections();
    std::vector<std::string> headings;
    for (const auto& section : sections) headings.push_back(section.Heading);
    EXPECT_EQ(headings, (std::vector<std::string>{"Verfahren vergleichen", "Romberg-Schema",
                                                  "Newton-Schritte", "Rechenweg"}));
    const std::vector<std::string>& compare = sections.front().Paragraphs;
    const char* const ruleLines[] = {
        "– Rechteckverfahren (Obersumme): n Teilintervalle, n Funktionswerte; Schranke (b − a)·h/2·max|f′|.",
        "– Rechteckverfahren (Untersumme): n Teilintervalle, n Funktionswerte; Schranke (b − a)·h/2·max|f′|.",
        "– Trapezverfahren (Sehnentrapez): n Teilintervalle, n + 1 Funktionswerte; Schranke "
        "(b − a)·h²/12·max|f″|.",
        "– Trapezverfahren (Tangententrapez): n Teilintervalle, n Funktionswerte; Schranke "
        "(b − a)·h²/24·max|f″|.",
        "– Simpsonverfahren: n Teilintervalle, 2n + 1 Funktionswerte; Schranke (b − a)·h⁴/2880·max|f⁽⁴⁾|.",
        "– Drei-Achtel-Verfahren: n Teilintervalle, n ein Vielfaches von 3, n + 1 Funktionswerte; Schranke "
        "(b − a)·h⁴/80·max|f⁽⁴⁾|.",
        "– Rombergverfahren: die meisten Stufen L, deren feinste Trapezsumme höchstens n Teilintervalle "
        "hat (2^(L−1) ≤ n; bei „Integrieren“ zählt n die Stufen selbst); eine Schranke dieser Form gibt es "
        "nicht "
        "(„–“).",
    };
    // The search accepts any position, so other paragraphs may stand between the rule lines.
    for (const char* line : ruleLines)
        EXPECT_NE(std::find(compare.begin(), compare.end(), line), compare.end()) << line;
    // The memo's text: each heading with a colon over its paragraphs.
    const std::string text = kurvilo::HelpExtrasText();
    EXPECT_EQ(text.rfind("Verfahren vergleichen:\nDas Fenster rechnet", 0), 0u);
    EXPECT_NE(text.find("\n\nRechenweg:\nDer Lösungsweg"), std::string::npos);
}
