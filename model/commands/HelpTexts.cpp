// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpTexts.h"

#include <cstdint>

#include "ComparisonTexts.h"
#include "integration/ErrorBounds.h"
#include "integration/IntegrationRules.h"

namespace kurvilo {

// Builds the info window's two label texts and the help on the windows under "Extras".
// CompareParagraphs mixes fixed German prose with one line per entry of the rule table, taking the
// value count from ValuesOf and the bound from CompareBoundFormula, so these lines follow a change
// of the table by themselves. HelpExtrasSections keeps the finished sections for the rest of the
// program's run, and HelpExtrasText flattens them into a single string.
std::string InfoTitleText(std::string_view title, std::string_view version) {
    return std::string(title) + " - Version " + std::string(version) + "\n" + MakerNotice;
}

std::string InfoAddressText() { return std::string("Website: ") + WebAddress + "\nE-Mail: " + MailAddress; }

namespace {

// "2n + 1 Funktionswerte": every rule but Romberg computes a + b·n values.
std::string ValuesOf(const IntegrationRuleInfo& info) {
    // Recovers a and b of a + b·n from the counts at n = 1 and n = 2. With 3 and 5 values, step is
    // 2 and rest is 1, which reads "2n + 1 Funktionswerte". Two points fix a line only, so a rule
    // whose count is not linear in n must not be passed in.
    const auto once = static_cast<std::int64_t>(info.Evaluations(1));
    const std::int64_t step = static_cast<std::int64_t>(info.Evaluations(2)) - once;
    const std::int64_t rest = once - step;
    // A factor of 1 is not written: counts of 1 and 2 give step 1 and rest 0, hence plain "n".
    std::string text = step == 1 ? "n" : std::to_string(step) + "n";
    if (rest > 0) text += " + " + std::to_string(rest);
    return text + " Funktionswerte";
}

std::vector<std::string> CompareParagraphs() {
    // The last of these paragraphs ends in a colon and introduces the rule lines, so the loop has
    // to append directly after it.
    std::vector<std::string> lines = {
        "Das Fenster rechnet alle Verfahren mit Funktion, Intervall und Teilintervallen n des "
        "Hauptfensters. Spalten: „Näherung“ ist das Ergebnis des Verfahrens, „Fehler“ der exakte Wert "
        "minus die Näherung, „Fehler bei 2n“ derselbe Fehler mit doppelt so vielen Teilintervallen, "
        "„Ordnung“ log₂(|Fehler| / |Fehler bei 2n|): etwa 1, 2 oder 4, so wie sich der Fehler beim "
        "Halbieren von h verkleinert. Graue Ziffern eines Fehlers weichen vom Fehler bei exakter Rechnung ab "
        "(Rundung des Laufs); der Tooltip der Zelle nennt ihn.",
        "„Schranke“ ist die klassische Fehlerschranke für n, auf vier Stellen aufgerundet; „n für ε“ das "
        "kleinste zulässige n, dessen Schranke höchstens die eingegebene Genauigkeit ε ist.",
        "So zählt n, mit h = (b − a)/n:"};
    for (const IntegrationRuleInfo& info : IntegrationRules) {
        std::string line = std::string("– ") + info.Caption + ": ";
        // Rules with bound terms get a generated line; ValuesOf is called in this branch alone,
        // which keeps Romberg's count out of it. The other branch is worded for Romberg's levels,
        // so a further rule without terms would need a text of its own.
        if (const auto terms = BoundTermsOf(info.Rule)) {
            line += "n Teilintervalle";
            // A step of 1 admits every n and is not mentioned; a step of 3 adds "n ein Vielfaches
            // von 3".
            if (terms->CountStep > 1) line += ", n ein Vielfaches von " + std::to_string(terms->CountStep);
            line += ", " + ValuesOf(info) + "; Schranke " + CompareBoundFormula(info.Rule) + ".";
        } else {
            line +=
                "die meisten Stufen L, deren feinste Trapezsumme höchstens n Teilintervalle hat "
                "(2^(L−1) ≤ n; bei „Integrieren“ zählt n die Stufen selbst); eine Schranke dieser Form "
                "gibt es nicht („–“).";
        }
        lines.push_back(line);
    }
    lines.push_back(
        "Die Schranken nehmen exakte Rechnung an: max|f^(k)| ist das Maximum der Ableitung über [a, b], "
        "Rundungsfehler des Computers sind nicht enthalten. Bei sehr großem n kann der Fehler daher die "
        "Schranke übersteigen; die Zelle sagt dann „(Rundung überwiegt)“.");
    lines.push_back(
        "Das Konvergenzdiagramm zeigt für jedes Verfahren außer dem Rombergverfahren |Fehler| über n in "
        "doppelt logarithmischer "
        "Darstellung; je steiler die Linie, desto höher die Ordnung.");
    return lines;
}

}  // namespace

const std::vector<HelpSection>& HelpExtrasSections() {
    // Built on the first call, then shared: later calls return the same vector, so the reference
    // stays valid and the rule lines are not composed again.
    static const std::vector<HelpSection> sections = {
        {"Verfahren vergleichen", CompareParagraphs()},
        {"Romberg-Schema",
         {"Das Schema des letzten Romberg-Laufs (n Stufen). Zeile k: die Sehnentrapezsumme mit 2^k "
          "Teilintervallen und ihre Verbesserungen; Spalte „Ordnung 2j“: die Werte, deren Fehler wie h^(2j) "
          "abnimmt.",
          "Die erste Zeile (hervorgehoben) enthält die beste Schätzung jeder Stufe, ihr letzter Wert ist das "
          "Ergebnis. „Änderung der besten Schätzung“ gibt an, um wie viel sich diese Schätzung von Stufe zu "
          "Stufe ändert."}},
        {"Newton-Schritte",
         {"Eine Zeile je Schritt k des letzten „Iterieren“: die Näherung x_k, f(x_k) und f'(x_k), der "
          "Schritt |x_k − x_(k−1)|, der Abstand |x_k − x*| zur letzten Näherung x* des Laufs und "
          "|e_(k+1)| / |e_k|², der bei quadratischer Konvergenz etwa gleich bleibt.",
          "Fett sind die führenden Ziffern von x_k, die mit x* übereinstimmen; grau die Ziffern von f(x_k), "
          "die vom Wert bei exakter Rechnung abweichen (Rundungsrauschen, der exakte Wert steht im "
          "Tooltip)."}},
        {"Rechenweg",
         {"Der Lösungsweg des letzten „Integrieren“: eine Zeile je Funktionswert in der Reihenfolge des "
          "Verfahrens mit „Stelle“ (x_i oder m_j), x, f(x), „Gewicht“, „Summand“ (Gewicht · Funktionswert) "
          "und der laufenden „Summe“; am Ende die Schritte zum Ergebnis Q.",
          "Auf Wunsch stehen Summand und Summe zusätzlich als exakte, gekürzte Brüche da, so dass sich jede "
          "Zeile von Hand nachrechnen lässt. Bei sehr vielen Teilintervallen zeigt das Fenster die ersten "
          "und "
          "letzten Zeilen und zählt die Zeilen dazwischen."}},
    };
    return sections;
}

std::string HelpExtrasText() {
    std::string text;
    for (const HelpSection& section : HelpExtrasSections()) {
        // The text is empty only before the first section, so the blank line stands between
        // sections and never at the start.
        if (!text.empty()) text += "\n\n";
        text += section.Heading + ":";
        for (const std::string& paragraph : section.Paragraphs) text += "\n" + paragraph;
    }
    return text;
}

}  // namespace kurvilo
