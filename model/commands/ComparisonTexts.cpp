// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/ComparisonTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "MainCommands.h"
#include "NumberText.h"

namespace kurvilo {
namespace {

constexpr const char* Dash = "–";
// A bound is shown with few digits, rounded upward.
constexpr int BoundDigits = 4;
// The computed and the exact error are both written with this many digits, which lets
// CompareErrorCell compare their texts character by character.
constexpr int ValueDigits = 16;

std::string Number(Real value, int digits, char separator) {
    return Latin1ToUtf8(FormatGeneral(value, digits, separator));
}

std::string Caption(IntegrationRule rule) { return InfoOf(rule).Caption; }

// Indexed by the power of h. Entries 0 and 1 are both empty because h to the first power is
// written as a plain h.
const char* const Superscripts[] = {"", "", "²", "³", "⁴"};
const char* const Derivatives[] = {"", "f′", "f″", "f‴", "f⁽⁴⁾"};

// A failure text takes precedence over a value; with neither, the cell shows the dash.
std::string ValueText(const std::optional<Real>& value, const std::string& failure, char separator) {
    if (!failure.empty()) return failure;
    return value ? Number(*value, ValueDigits, separator) : Dash;
}

// snprintf works on a double and may write a point, which is then replaced by the caller's
// separator: 1.998 becomes "2,00".
std::string OrderText(const std::optional<Real>& order, char separator) {
    if (!order) return Dash;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(*order));
    std::string shown = text;
    for (char& c : shown)
        if (c == '.') c = separator;
    return shown;
}

// "1", "11,25" where the decimal is short and exact, else "1/3".
std::string ExactNumberText(const std::string& numerator, const std::string& denominator, char separator) {
    if (denominator == "1") return numerator;
    // A denominator 2^i 5^j gives a decimal of at most max(i, j) places.
    long twos = 0, fives = 0;
    unsigned long long d = std::strtoull(denominator.c_str(), nullptr, 10);
    // Up to 18 digits the number fits 64 bits and d is exact. A longer denominator is not factored
    // and is written as a fraction below.
    if (denominator.size() <= 18) {
        while (d % 2 == 0) d /= 2, ++twos;
        while (d % 5 == 0) d /= 5, ++fives;
    }
    const long places = std::max(twos, fives);
    // A d other than 1 still has a prime factor besides 2 and 5, such as the 3 in 1/3, so its
    // decimal would never end and the fraction is kept.
    if (denominator.size() > 18 || d != 1 || places > 12 || numerator.size() > 12)
        return numerator + "/" + denominator;
    // numerator 10^places / denominator is an integer.
    unsigned long long scaled = std::strtoull(numerator.c_str() + (numerator[0] == '-'), nullptr, 10);
    // For 45/4, twos is 2 and so places is 2: 45 becomes 4500, divided by 4 gives 1125, and
    // cutting off two digits gives "11,25".
    for (long i = 0; i < places; ++i) scaled *= 10;
    scaled /= std::strtoull(denominator.c_str(), nullptr, 10);
    std::string digits = std::to_string(scaled);
    // Pads with zeros so that one digit remains before the separator. For 1/16, places is 4 and
    // scaled is 625; two zeros make "00625", shown as "0,0625".
    if (static_cast<long>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1 - digits.size()), '0');
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(places)) + separator +
                       digits.substr(digits.size() - static_cast<std::size_t>(places));
    // The sign was skipped when the numerator was read, so it is put back here.
    return (numerator[0] == '-' ? "-" : "") + text;
}

}  // namespace

// The first five columns are filled by CompareRowTexts or CompareEmptyRowTexts, the last two by
// CompareBoundText and CompareCountText. A change of order must be made in all of them and in
// CompareHeaderTips.
std::vector<std::string> CompareHeaders() {
    return {"Verfahren", "Näherung", "Fehler", "Fehler bei 2n", "Ordnung", "Schranke", "n für ε"};
}

std::vector<std::string> CompareHeaderTips() {
    const std::string grey =
        "; grau: die Ziffern, die vom Fehler exakter Rechnung abweichen (Rundung des Laufs)";
    std::string boundTip =
        "Die klassische Schranke von |Fehler| bei n Teilintervallen, h = (b − a)/n; das Maximum "
        "über [a, b] exakt bestimmt, die Schranke auf vier Stellen aufgerundet; „Rundung überwiegt“, "
        "wo |Fehler| größer ist:";
    // Adds one line per rule that has a bound; a divisor of 0 marks a rule without one, for which
    // CompareBoundFormula returns an empty text.
    for (const IntegrationRuleInfo& info : IntegrationRules)
        if (info.Bound.Divisor != 0)
            boundTip += "\n" + Caption(info.Rule) + ": " + CompareBoundFormula(info.Rule);
    // One entry per header in the same order; the first two columns have no tip.
    return {"",
            "",
            "Exakter Wert − Näherung" + grey,
            "Exakter Wert − Näherung bei 2n" + grey,
            "log₂(|Fehler| / |Fehler bei 2n|); „–“, wo ein Fehler 0 ist oder nicht größer, als Rundung "
            "ihn machen kann",
            boundTip,
            "Das kleinste n, dessen Schranke höchstens ε ist (Drei-Achtel: ein Vielfaches von 3)"};
}

std::string CompareConventionText() {
    return "Fehler = exakter Wert − Näherung. Schranke: die klassische Fehlerschranke für n "
           "Teilintervalle, h = (b − a)/n, ohne Rundungsfehler, aufgerundet.";
}

std::string CompareExactText(const Comparison& comparison, char decimalSeparator) {
    std::string text = "Exakter Wert: " + Number(comparison.Exact, ValueDigits, decimalSeparator);
    // The fraction is added only when there is one: an empty denominator means that none is given,
    // and a denominator of 1 needs no fraction.
    if (!comparison.ExactDenominator.empty() && comparison.ExactDenominator != "1")
        text += " = " + comparison.ExactNumerator + "/" + comparison.ExactDenominator;
    return text;
}

// Only Romberg shows its Count, as a number of levels with singular and plural kept apart. A count
// of 0 leaves the bare caption.
std::string CompareRuleText(const RuleComparison& row) {
    if (row.Rule != IntegrationRule::Romberg || row.Count == 0) return Caption(row.Rule);
    return Caption(row.Rule) +
           (row.Count == 1 ? " (1 Stufe)" : " (" + std::to_string(row.Count) + " Stufen)");
}

std::string CompareFormulaText(IntegrationRule rule) {
    const IntegrationRuleInfo& info = InfoOf(rule);
    std::string text = info.Formula;
    // The grid definitions are added only for rules whose formula uses h and the nodes.
    if (info.OnGrid) text += "\nh = (b − a)/n, xᵢ = a + i·h, mⱼ = a + (j − ½)·h";
    return text + "\nTheoretische Ordnung: " + info.OrderNote;
}

std::vector<std::string> CompareRowTexts(const RuleComparison& row, std::uint32_t n, char decimalSeparator) {
    // A count that the rule cannot use is explained in the approximation cell, and dashes fill the
    // rest, so the row still has five cells.
    if (row.Refused)
        return {CompareRuleText(row),
                "n = " + std::to_string(n) + " ist kein Vielfaches von " +
                    std::to_string(InfoOf(row.Rule).CountMultiple),
                Dash, Dash, Dash};
    return {CompareRuleText(row), ValueText(row.AtN.Value, row.AtN.Failure, decimalSeparator),
            CompareErrorCell(row.AtN, decimalSeparator).Text,
            CompareErrorCell(row.At2N, decimalSeparator).Text, OrderText(row.Order, decimalSeparator)};
}

// Has the same five cells as CompareRowTexts, so the table keeps its shape while a row has no
// result.
std::vector<std::string> CompareEmptyRowTexts(IntegrationRule rule) {
    return {Caption(rule), Dash, Dash, Dash, Dash};
}

// Marks which digits of the computed error are rounding noise. Correct is the index after the last
// digit that agrees with the exact error, NoiseEnd the index where the differing digits end,
// before any exponent.
CompareErrorText CompareErrorCell(const RuleRun& run, char decimalSeparator) {
    CompareErrorText cell;
    cell.Text = ValueText(run.Error, run.Failure, decimalSeparator);
    // Without both errors there is nothing to compare, so the cell carries its text alone.
    if (!run.Failure.empty() || !run.Error || !run.ExactError) return cell;
    const std::string exact = Number(*run.ExactError, ValueDigits, decimalSeparator);
    // The digits up to the first that differs from the exact error's; a
    // differing exponent or sign leaves none correct.
    std::size_t same = 0;
    while (same < cell.Text.size() && same < exact.size() && cell.Text[same] == exact[same]) ++same;
    // Identical texts contain no noise, and a tip repeating the same number is not needed.
    if (same == cell.Text.size() && same == exact.size()) return cell;
    const std::size_t exponent = cell.Text.find('E');
    // A text without an exponent yields an empty tail on either side, so two such texts count as
    // equal. The limits to the text size matter because substr raises an exception for a start
    // beyond the end.
    const bool sameExponent = cell.Text.substr(exponent == std::string::npos ? cell.Text.size() : exponent) ==
                              exact.substr(std::min(exact.size(), exact.find('E')));
    // Equal leading digits mean nothing when the exponents differ: 1,2E-5 and 1,2E-6 are a factor
    // of ten apart.
    if (!sameExponent) same = 0;
    // Only whole digits before the first wrong one count.
    while (same > 0 && !(cell.Text[same - 1] >= '0' && cell.Text[same - 1] <= '9')) --same;
    // For "1,2345E-5" against an exact "1,2367E-5", the first four characters agree, so Correct is
    // 4. NoiseEnd is 6, the position of the E, and "45" is the noise.
    cell.Correct = same;
    cell.NoiseEnd = std::min(exponent, cell.Text.size());
    // Happens when the exact text merely has more digits, such as "1,25" against "1,253". No digit
    // shown is wrong, so nothing is marked, but the tip still gives the exact error.
    if (cell.Correct >= cell.NoiseEnd) cell.Correct = cell.NoiseEnd = std::string::npos;
    cell.Tip = "Ohne Rundung (exakte Knoten und Summen): " + exact;
    return cell;
}

// Power and Derivative index the two tables above. A divisor of 12 with both at 2 gives "(b −
// a)·h²/12·max|f″|".
std::string CompareBoundFormula(IntegrationRule rule) {
    const BoundFormula& terms = InfoOf(rule).Bound;
    if (terms.Divisor == 0) return "";
    return std::string("(b − a)·h") + Superscripts[terms.Power] + "/" + std::to_string(terms.Divisor) +
           "·max|" + Derivatives[terms.Derivative] + "|";
}

// row may be null, for a rule without a result; then the bound stands without the remark on
// rounding. An infinite bound is shown as ∞ and never gets the remark either.
std::string CompareBoundText(const ErrorBounds& bounds, const RuleComparison* row, IntegrationRule rule,
                             std::uint32_t n, char decimalSeparator) {
    const std::optional<Real> bound = bounds.Bound(rule, n, BoundDigits);
    if (!bound) return Dash;
    std::string text = IsFinite(*bound) ? Number(*bound, BoundDigits, decimalSeparator) : "∞";
    // The bound holds for exact arithmetic: an error beyond it is rounding's.
    if (row && !row->Refused && row->AtN.Error && IsFinite(*bound) && Abs(*row->AtN.Error) > *bound)
        text += " (Rundung überwiegt)";
    return text;
}

std::string CompareBoundTip(const ErrorBounds& bounds, IntegrationRule rule, const FunctionModel& f,
                            std::uint32_t n, char decimalSeparator) {
    const IntegrationRuleInfo& info = InfoOf(rule);
    if (info.Bound.Divisor == 0) return CompareFormulaText(rule);
    const int k = info.Bound.Derivative;
    std::string maximum;
    // An exactly known maximum is shown with "=", as a decimal or a fraction. Otherwise an upper
    // bound with few digits is shown, hence the "≤".
    if (const auto exact = bounds.ExactMaxAbsDerivative(k))
        maximum = "= " + ExactNumberText(exact->first, exact->second, decimalSeparator);
    else
        maximum = "≤ " + Number(bounds.MaxAbsDerivative(k, BoundDigits), BoundDigits, decimalSeparator);
    std::string tip =
        CompareBoundFormula(rule) + " mit max|" + Derivatives[k] + "| " + maximum + " auf [a, b]";
    // The rounding estimate depends on the number of function values in a run, so it is given only
    // for a count the rule accepts.
    if (n > 0 && AcceptsCount(rule, n))
        tip += "\nRundung des Laufs: bis etwa " +
               Number(RoundingLevel(f, EvaluationsOf(rule, n)), BoundDigits, decimalSeparator) +
               " (je Funktionswert 2⁻⁶⁴ von (b − a)·max|f|)";
    return tip;
}

// Reads the text twice: TextToReal checks the syntax and the sign, then the digits are collected
// as text. The tolerance thus reaches CountFor as the exact decimal typed, without the rounding of
// a Real.
ToleranceReading ReadTolerance(std::string_view latin1Text, char decimalSeparator) {
    ToleranceReading reading;
    Real value = 0;
    try {
        value = TextToReal(latin1Text, decimalSeparator);
    } catch (const RuntimeError& error) {
        reading.Problem = ErrorBoxText(error.Message());
        return reading;
    }
    // Written as a negation so that a value that is not a number is refused as well. A value above
    // 0 also has a nonzero digit, on which the trimming at the end relies.
    if (!(value > 0)) {
        reading.Problem = "ε muss größer als 0 sein.";
        return reading;
    }
    // The syntax is the one TextToReal accepted: digits, a separator and
    // digits, an exponent.
    std::string digits;
    long exponent = 0;
    std::size_t i = 0;
    const std::size_t size = latin1Text.size();
    while (i < size && (latin1Text[i] == ' ' || latin1Text[i] == '+')) ++i;
    for (; i < size && latin1Text[i] >= '0' && latin1Text[i] <= '9'; ++i) digits.push_back(latin1Text[i]);
    if (i < size && latin1Text[i] == decimalSeparator)
        for (++i; i < size && latin1Text[i] >= '0' && latin1Text[i] <= '9'; ++i) {
            digits.push_back(latin1Text[i]);
            // The digits are collected without the separator, so each one after it lowers the
            // power of ten by one.
            --exponent;
        }
    if (i < size && (latin1Text[i] == 'E' || latin1Text[i] == 'e')) {
        ++i;
        const bool negative = i < size && latin1Text[i] == '-';
        if (i < size && (latin1Text[i] == '-' || latin1Text[i] == '+')) ++i;
        // The written exponent is capped at 100000 while it is read, so a long row of digits
        // cannot overflow it.
        long written = 0;
        for (; i < size && latin1Text[i] >= '0' && latin1Text[i] <= '9'; ++i)
            written = std::min(written * 10 + (latin1Text[i] - '0'), 100000L);
        exponent += negative ? -written : written;
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    // Dropping trailing zeros raises the exponent by their number. "0,0010E-2" gives digits
    // "00010" and exponent -6; one trailing zero makes that -5, and the value is "1" with exponent
    // -5.
    exponent += static_cast<long>(digits.size() - 1 - last);
    reading.Value = ExactDecimal{digits.substr(first, last + 1 - first), exponent};
    return reading;
}

// The dash stands for an unusable tolerance or a rule without a bound. An empty result from
// CountFor is shown as "> 2^62".
std::string CompareCountText(const ErrorBounds& bounds, IntegrationRule rule,
                             const ToleranceReading& epsilon) {
    if (!epsilon.Value || InfoOf(rule).Bound.Divisor == 0) return Dash;
    const std::optional<std::uint64_t> n = bounds.CountFor(rule, *epsilon.Value);
    return n ? std::to_string(*n) : "> 2^62";
}

// When the tolerance could not be read, the tip says why the column shows dashes.
std::string CompareCountTip(IntegrationRule rule, const ToleranceReading& epsilon) {
    if (!epsilon.Value) return "„Genauigkeit ε“: " + epsilon.Problem;
    return CompareFormulaText(rule);
}

std::string CompareRunningText() { return "Berechnung läuft …"; }

// Reports two phases in order: the table until every row is done, then the lines of the
// convergence diagram. status may be null; then the details of a long run are left out.
std::string CompareProgressText(const Comparison& partial, const CompareProgress* status) {
    std::string text = partial.RowsDone < IntegrationRuleCount
                           ? "Berechnung läuft: Tabelle, " + std::to_string(partial.RowsDone) + " von " +
                                 std::to_string(IntegrationRuleCount) + " Verfahren"
                           : "Berechnung läuft: Konvergenzdiagramm, " + std::to_string(partial.LinesDone) +
                                 " von " + std::to_string(ClosedRuleCount) + " Verfahren";
    // A run of more than a few million values takes a while: say which.
    constexpr std::uint64_t LongRun = 1u << 22;
    // LongRun is 2^22 = 4194304 function values; shorter runs are not named. A negative Rule means
    // that there is no run to describe.
    if (status && status->Rule.load() >= 0 && status->Total.load() >= LongRun) {
        const auto rule = static_cast<IntegrationRule>(status->Rule.load());
        const std::uint32_t count = status->Count.load();
        const std::uint64_t total = status->Total.load();
        // Limits the count to the total, so the share shown cannot exceed 100 percent.
        const std::uint64_t done = std::min(status->Done.load(), total);
        // The percentage is cut, not rounded, so 100 appears only when done has reached the total.
        text +=
            "; " + Caption(rule) + (status->Doubled.load() ? " bei 2n = " : " bei n = ") +
            std::to_string(count) + (rule == IntegrationRule::Romberg ? " Stufen" : "") + ": " +
            std::to_string(static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total))) +
            " % von " + std::to_string(total) + " Funktionswerten";
    }
    return text + " …";
}

std::string CompareDoneText() { return "Fertig."; }
std::string CompareCancelledText() { return "Berechnung abgebrochen."; }

// The sign is written separately and the digits come from the absolute value: -12 gives "10⁻¹²".
// The table holds strings because a superscript takes several bytes in UTF-8.
std::string PowerOfTenText(int k) {
    static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (k < 0) text += "⁻";
    for (const char digit : std::to_string(std::abs(k))) text += superscripts[digit - '0'];
    return text;
}

std::string ConvergenceLegendText(const ConvergenceLine& line, std::uint32_t) {
    std::string text = Caption(line.Rule);
    // All errors count as 0 only if no point was placed and none was left out as too large;
    // otherwise the legend names the n from which they are 0.
    if (line.ZeroFrom) {
        if (line.Points.empty() && line.Unplaced == 0)
            text += " (alle Fehler 0)";
        else
            text += " (Fehler 0 ab n = " + std::to_string(*line.ZeroFrom) + ")";
    }
    if (line.Unplaced > 0)
        text += line.Unplaced == 1
                    ? " (1 Fehler über dem Zahlbereich ausgelassen)"
                    : " (" + std::to_string(line.Unplaced) + " Fehler über dem Zahlbereich ausgelassen)";
    return text;
}

std::string ConvergenceDescription(const std::vector<ConvergenceLine>& lines, char decimalSeparator) {
    std::string text =
        "Betrag des Fehlers gegen die Anzahl n der Teilintervalle, beide Achsen logarithmisch.";
    for (const ConvergenceLine& line : lines) {
        text += " " + Caption(line.Rule) + ": ";
        // Without points there is no first or last value to name, so the line gets a short
        // sentence and the loop goes on.
        if (line.Points.empty()) {
            text += line.ZeroFrom ? "alle Fehler 0." : "keine Werte.";
            continue;
        }
        // The text reads front as the start and back as the end, so Points must be in order of n.
        // A line with a single point names it twice.
        const ConvergencePoint& first = line.Points.front();
        const ConvergencePoint& last = line.Points.back();
        text += Number(first.AbsoluteError, 4, decimalSeparator) + " bei n = " + std::to_string(first.N) +
                " bis " + Number(last.AbsoluteError, 4, decimalSeparator) +
                " bei n = " + std::to_string(last.N) + ".";
        if (line.Unplaced > 0)
            text += " " + std::to_string(line.Unplaced) + " Fehler über dem Zahlbereich ausgelassen.";
    }
    return text;
}

}  // namespace kurvilo
