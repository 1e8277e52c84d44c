// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewtonSteps.h"

#include <cmath>

#include "detail/ExactNumberText.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo {

namespace {

// Turns a recorded Newton run into German display texts and sets its rounded values against the
// same iteration in exact rational arithmetic. NewtonRows takes distances and quotients from
// Diagnose, has ExactNewtonSteps repeat the run from x_0 with fractions, and joins both by the
// iterate index k. NewtonStopLine and NewtonNotes build their sentences separately, one from the
// stop reason and the counts, the other from a diagnosis the caller passes in. Nothing is kept
// between calls but the constant headings and tooltips.
std::string Format(Real value, char separator) { return FormatGeneral(value, NewtonDigits, separator); }

// "–" where the run did not compute the value or it is not finite.
NewtonCell CellOf(std::optional<Real> value, char separator) {
    NewtonCell cell;
    // Value and Text are set together, so a filled Value tells later code that the text is a
    // number and not the dash.
    if (value && IsFinite(*value)) {
        cell.Value = *value;
        cell.Text = Format(*value, separator);
    } else {
        cell.Text = "–";
    }
    return cell;
}

// Without this, the 0 that a NewtonIterate holds by default would appear in the table as a
// computed value.
std::optional<Real> If(bool present, Real value) {
    return present ? std::optional<Real>(value) : std::nullopt;
}

// Horner's scheme from the highest power down; c[k] belongs to x^k, so c must hold degree + 1
// entries. With c = {-2, 0, 1} and x = 3/2 the sum runs 1, 3/2, 1/4.
Rational PolynomialAt(const Rational& x, const Real* c, int degree) {
    Rational sum = 0;
    for (int k = degree; k >= 0; --k) sum = sum * x + ExactRational(c[k]);
    return sum;
}

// Length of the numerator plus length of the denominator: 577/408 gives 10 + 9 = 19. Zero has no
// highest set bit, so a zero numerator counts as 0 without asking msb.
unsigned BitsOf(const Rational& q) {
    const Integer& n = numerator(q);
    const Integer& d = denominator(q);
    return static_cast<unsigned>((n == 0 ? 0 : msb(abs(n)) + 1) + msb(d) + 1);
}

bool FitsFifteenDigits(const Integer& z) { return abs(z) < Integer(1000000000000000LL); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string K(std::uint64_t k) { return std::to_string(k); }

}  // namespace

const std::array<std::string, NewtonColumnCount>& NewtonColumnHeadings() {
    static const std::array<std::string, NewtonColumnCount> headings = {
        "x_k", "f(x_k)", "f'(x_k)", "|x_k - x_(k-1)|", "|x_k − x*|", "|e_(k+1)| / |e_k|²"};
    return headings;
}

const std::array<std::string, NewtonColumnCount>& NewtonColumnToolTips() {
    static const std::array<std::string, NewtonColumnCount> tips = {
        "Fett: die führenden Ziffern, die mit der letzten Näherung x* übereinstimmen",
        "Grau: Ziffern, die vom Wert bei exakter Rechnung abweichen (Rundungsrauschen)",
        "",
        "",
        "e_k = |x_k − x*|, x* die letzte Näherung des Laufs",
        "Bei quadratischer Konvergenz nahezu gleich (gegen |f''/(2f')| an der Nullstelle); "
        "„–“, wo ein e_k 0 ist"};
    return tips;
}

std::vector<ExactNewtonStep> ExactNewtonSteps(const FunctionModel& f, Real x0, std::size_t count,
                                              char separator, unsigned maxBits) {
    std::vector<ExactNewtonStep> steps;
    if (!IsFinite(x0)) return steps;
    Rational x = ExactRational(x0);
    // The size is checked before each evaluation because a polynomial of degree 5 can make the
    // fractions about five times as long per step.
    while (steps.size() < count && BitsOf(x) <= maxBits) {
        const Rational value = PolynomialAt(x, f.Coefficients.data(), 5);
        ExactNewtonStep step;
        step.Value = FormatGeneralExact(numerator(value), denominator(value), NewtonDigits, separator);
        if (FitsFifteenDigits(numerator(x)) && FitsFifteenDigits(denominator(x)))
            step.Fraction =
                denominator(x) == 1 ? numerator(x).str() : numerator(x).str() + "/" + denominator(x).str();
        steps.push_back(std::move(step));
        const Rational derivative = PolynomialAt(x, f.DerivCoefficients.data(), 4);
        // The entry for this x is already stored, so an iterate where f' vanishes keeps its value
        // and merely has no successor.
        if (derivative == 0) break;
        // For f = x² - 2 and x_0 = 1, value -1 over derivative 2 leads to 3/2, then 1/4 over 3
        // leads to 17/12.
        x -= value / derivative;
    }
    return steps;
}

std::vector<NewtonRow> NewtonRows(const NewtonRecord& record, const FunctionModel& f, char separator) {
    const std::vector<NewtonIterate>& iterates = record.Iterates;
    std::vector<NewtonRow> rows;
    // Must come before iterates.front() below; past it, Diagnose supplies one Distance and one
    // Quotient per kept iterate, so indexing them with k is valid.
    if (iterates.empty()) return rows;
    const NewtonDiagnostics d = Diagnose(record);
    const std::string last = Format(record.LastIterate, separator);
    // Values the run computed, so the exact ones end with them.
    std::size_t valued = 0;
    while (valued < iterates.size() && iterates[valued].HasValue) ++valued;
    const std::vector<ExactNewtonStep> exact = ExactNewtonSteps(f, iterates.front().X, valued, separator);
    rows.reserve(iterates.size());
    for (std::size_t k = 0; k < iterates.size(); ++k) {
        const NewtonIterate& it = iterates[k];
        NewtonRow row;
        row.Heading = "k = " + K(k);
        // The order must match the headings and tooltips, and the code below relies on x_k at
        // index 0 and f(x_k) at index 1.
        row.Cells = {CellOf(it.X, separator),
                     CellOf(If(it.HasValue, it.Value), separator),
                     CellOf(If(it.HasDerivative, it.Derivative), separator),
                     CellOf(If(it.HasChange, it.Change), separator),
                     CellOf(d.Distance[k], separator),
                     CellOf(d.Quotient[k], separator)};
        NewtonCell& x = row.Cells[0];
        if (x.Value) x.AgreeingLength = AgreeingLeadingDigits(x.Text, last);
        NewtonCell& value = row.Cells[1];
        // The exact run can end earlier than the recorded one, at the size limit or a zero
        // derivative; later rows get no comparison.
        if (value.Value && k < exact.size()) {
            // e belongs to the exact x_k, not to it.X, so the differing digits include rounding
            // carried over from earlier steps.
            const ExactNewtonStep& e = exact[k];
            value.Differing = DifferingDigits(value.Text, e.Value);
            const std::string at = e.Fraction.empty() ? "" : " (x_" + K(k) + " = " + e.Fraction + ")";
            value.ToolTip = value.Differing ? "Exakt gerechnet" + at + ": f(x_" + K(k) + ") = " + e.Value +
                                                  "; die grauen Ziffern sind Rundungsfehler."
                                            : "Stimmt mit der exakten Rechnung überein" + at + ".";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string NewtonStopLine(const NewtonRecord& r, std::int32_t precision,
                           const std::optional<std::string>& error) {
    using Stop = NewtonRecord::Stop;
    // Comes first because a run that ended in an error never set Stopped, which then still reads
    // Agreement.
    if (error) return "Der Lauf endete mit dem Fehler „" + *error + "“.";
    // IterateCount includes x_0: 8 iterates mean 7 steps, and the last one is x_7.
    const std::uint32_t k = r.IterateCount == 0 ? 0 : r.IterateCount - 1;
    std::string text;
    switch (r.Stopped) {
    case Stop::Agreement:
    case Stop::NotInInterval:
        // Agreement takes two iterates, so k is at least 1 after such a run and k - 1 does not
        // wrap.
        text = "Gestoppt nach " + K(k) + " Schritten: x_" + K(k) + " und x_" + K(k - 1) +
               " stimmen in den ersten " + std::to_string(precision) + " Nachkommastellen überein";
        text += r.Stopped == Stop::Agreement
                    ? "."
                    : ", aber x_" + K(k) +
                          " liegt nicht im Inneren des Intervalls: keine Nullstelle im "
                          "Intervall gefunden.";
        break;
    case Stop::ZeroDerivative:
        text = "Gestoppt: f'(x_" + K(k) + ") = 0, kein weiterer Schritt möglich: keine Nullstelle gefunden.";
        break;
    case Stop::Divergence:
        text = "Gestoppt nach " + K(k) + " Schritten: x_" + K(k) + " ist zu groß, um es auf " +
               std::to_string(precision) +
               " Nachkommastellen zu vergleichen, die Näherungen laufen davon: keine Nullstelle gefunden.";
        break;
    case Stop::StepLimit:
        text =
            "Gestoppt nach " + K(NewtonStepLimit) + " Schritten, der Höchstzahl: keine Nullstelle gefunden.";
        break;
    }
    if (r.Iterates.size() < r.IterateCount)
        text +=
            " Gezeigt sind die ersten " + K(r.Iterates.size()) + " von " + K(r.IterateCount) + " Näherungen.";
    return text;
}

std::string NewtonNotes(const NewtonRecord& r, const NewtonDiagnostics& d, char separator) {
    std::vector<std::string> notes;
    if (d.ZeroDerivativeAt)
        notes.push_back(
            Replaced("f'(x_#) = 0: Die Tangente in x_# ist waagerecht und schneidet die x-Achse nicht, ein "
                     "Newton-Schritt ist dort nicht möglich. Ein anderer Startwert hilft.",
                     "#", K(*d.ZeroDerivativeAt)));
    // OutsideAt indexes r.Iterates, so d must be the diagnosis of this same record.
    if (d.OutsideAt)
        notes.push_back("x_" + K(*d.OutsideAt) + " = " + Format(r.Iterates[*d.OutsideAt].X, separator) +
                        " liegt außerhalb des Intervalls [a, b] = [" + Format(r.IntervalStart, separator) +
                        "; " + Format(r.IntervalEnd, separator) + "].");
    if (d.Cycle)
        notes.push_back("Die Folge wiederholt sich ab x_" + K(d.Cycle->Start) + " mit der Periode " +
                        K(d.Cycle->Period) + ".");
    // Solving q = (m - 1)/m for m gives 1/(1 - q): 0.5 yields 2, and a measured 0.66 yields 2.94,
    // rounded to 3. Diagnose reports factors from 0.2 to 0.95, which keeps the divisor well away
    // from 0.
    if (d.LinearFactor) {
        // The factor (m - 1)/m of a zero of multiplicity m.
        const long multiplicity = std::lround(1 / (1 - static_cast<double>(*d.LinearFactor)));
        notes.push_back("Die Schritte werden je Schritt nur etwa um den Faktor " +
                        FormatGeneral(*d.LinearFactor, 3, separator) +
                        " kleiner: lineare Konvergenz, wie bei einer mehrfachen Nullstelle (Vielfachheit m "
                        "etwa " +
                        std::to_string(multiplicity) + ", Faktor (m − 1)/m).");
    }
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "\n") + note;
    return text;
}

}  // namespace kurvilo
