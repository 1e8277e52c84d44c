// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the model through seeded cases and prints every result: each value
// as its exact bits, each text as the user would see it. The desktop, the
// software real on the desktop and the browser build each print this
// transcript; any difference between them is a difference of bits.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CartesianCommands.h"
#include "CartesianView.h"
#include "ComparisonTexts.h"
#include "HelpTexts.h"
#include "MainCommands.h"
#include "Newton.h"
#include "NewtonSteps.h"
#include "NumberText.h"
#include "RechenwegCommand.h"
#include "PlotCommand.h"
#include "SpinField.h"
#include "integration/Comparison.h"
#include "integration/ErrorBounds.h"
#include "integration/ExactIntegral.h"
#include "integration/RombergScheme.h"
#include "integration/WorkedSolution.h"

namespace {

using kurvilo::Real;

// splitmix64: the same numbers on every platform.
struct Seeded {
    // The whole state of the generator. The sequence depends only on the seed and on how many
    // numbers were drawn before, so one added or removed draw changes every seeded case after it.
    std::uint64_t State;
    std::uint64_t Next() {
        // The sum wraps modulo 2^64, which unsigned arithmetic defines. The constant is odd, so
        // State visits all 2^64 values before it repeats; the two multiplications and shifts then
        // mix the bits of that plain progression.
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so Below(5) picks one of 0, 1, 2, 3 and 4. n must be positive: 0 would
    // divide by zero, and a negative n would turn into a huge unsigned divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

// A finite value as sign, significand and binary exponent: exact, and
// independent of the number texts under test.
std::string Bits(Real v) {
    // NaN and the infinities leave first, because they have no significand and exponent to split.
    // A NaN prints without its sign or payload, so two platforms that produce different NaN
    // patterns still print the same text.
    if (kurvilo::IsNan(v)) return "nan";
    if (kurvilo::IsInf(v)) return v < 0 ? "-inf" : "inf";
    int exponent = 0;
    // Frexp puts the significand in [0.5, 1), so scaling by 2^64 gives an integer from 2^63 up to
    // 2^64 - 1, which just fits 64 bits. The value 1 is 0.5 * 2^1 and prints as
    // +8000000000000000@1; zero prints as sixteen zeros with exponent 0.
    const Real m = kurvilo::Frexp(kurvilo::Abs(v), &exponent);
    const auto significand = static_cast<std::uint64_t>(kurvilo::Ldexp(m, 64));
    char text[64];
    // The sign comes from SignBit and not from a comparison with 0, so negative zero prints "-"
    // and differs from positive zero. The cast to unsigned long long matches %llx on platforms
    // where std::uint64_t is another type.
    std::snprintf(text, sizeof text, "%s%016llx@%d", kurvilo::SignBit(v) ? "-" : "+",
                  static_cast<unsigned long long>(significand), exponent);
    return text;
}

// The text goes through "%s" and is never the format itself, so a percent sign in a message prints
// as it is.
void Line(const std::string& text) { std::printf("%s\n", text.c_str()); }

// An absent optional prints no line, while one that holds an empty text prints its heading with
// nothing after it. The transcript therefore tells a label the command left alone from one it set
// to empty.
void PrintOutcome(const kurvilo::CommandOutcome& outcome) {
    for (const std::string& message : outcome.Messages) Line("  message: " + message);
    if (outcome.Error) Line("  error: " + *outcome.Error);
    if (outcome.Label) Line("  label: " + *outcome.Label);
    if (outcome.ResultLabel) Line("  result: " + *outcome.ResultLabel);
}

// The functions and intervals every command section runs: the defaults,
// odd coefficients, overflows in f and in the nodes, refusals.
const kurvilo::FunctionFields Functions[] = {
    {"4x^4+4x^3+4x^2+4x-12", "-2", "2"},
    {"0,1x^5-0,3x^3+x-7", "-1,5", "2,25"},
    {"x^2-2", "0", "3"},
    {"-3,3333333333333333333t^3+t", "-0,001", "1E-3"},
    {"1E4000x^5", "1", "2"},
    {"x^5", "-1E1000", "1E1000"},
    {"x^2", "1E4900", "1,1E4932"},
    {"x+1", "2", "1"},
    {"x+1", "1", "1"},
    {"x^2+1", "0", "1"},
    {"", "0", "1"},
    {"2x^2y", "0", "1"},
    {"x^2", "0", "1,5q"},
};

void CommandSection() {
    // The counts are texts because the command reads the field itself, refusals included. For
    // Romberg the filter below uses atoi, which gives 0 for "abc" and "$10", so Romberg still sees
    // those two; it skips 100, 999, 4096, 30 and 31.
    const char* counts[] = {"2", "3", "7", "100", "999", "4096", "30", "31", "-1", "1", "0", "abc", "$10"};
    for (const kurvilo::FunctionFields& fields : Functions) {
        // Starts at -1, one below the first rule, so that the answer to an index that names no
        // rule is part of the transcript too.
        for (int rule = -1; rule < kurvilo::IntegrationRuleCount; ++rule) {
            for (const char* count : counts) {
                // Romberg's levels grow the run as 2^n: only the small counts.
                if (rule == static_cast<int>(kurvilo::IntegrationRule::Romberg) && std::atoi(count) > 16)
                    continue;
                // The heading repeats every input of the case, so a difference between two
                // transcripts can be traced to one call without counting lines.
                Line("integrate f=" + fields.FunctionText + " a=" + fields.IntervalStartText +
                     " b=" + fields.IntervalEndText + " rule=" + std::to_string(rule) + " n=" + count);
                const bool cancel = false;
                PrintOutcome(kurvilo::IntegrateCommand(fields, rule, count, cancel, kurvilo::NoPass{},
                                                       kurvilo::OneThreadPlan()));
            }
        }
        // Cancelled after node k: the rule still completes its formula.
        for (int rule = 0; rule < kurvilo::IntegrationRuleCount; ++rule) {
            // The three values stop a run at its first node, early on and well inside it. The
            // suffix ull keeps the list in an unsigned 64-bit type that matches the node counter.
            for (const std::uint64_t k : {1ull, 5ull, 57ull}) {
                bool cancel = false;
                std::uint64_t nodes = 0;
                // The lambda works on cancel and nodes by reference, and the command receives the
                // same cancel, so setting it here reaches the running rule. The equality is true
                // for one node only, but nothing resets cancel, so it stays set. One thread keeps
                // the plain counter valid and the stopping node the same in every run.
                auto pass = [&] {
                    if (++nodes == k) cancel = true;
                };
                Line("cancel f=" + fields.FunctionText + " rule=" + std::to_string(rule) +
                     " after=" + std::to_string(k));
                // The rule at position 6 gets the count 12 where the others get 300. The number is
                // a position in the enumeration, so a new order of the rules would hand the small
                // count to a different one.
                PrintOutcome(kurvilo::IntegrateCommand(fields, rule, rule == 6 ? "12" : "300", cancel, pass,
                                                       kurvilo::OneThreadPlan()));
            }
        }
        // The starts mix ordinary values with a very large one and with "x", which is no number.
        // In the inner loop the precisions run from 1 to 14, with 0 and 15 just outside that
        // range.
        for (const char* start : {"1,5", "-1", "0", "2,0000001", "1E10", "x"}) {
            for (const char* precision : {"1", "5", "10", "14", "0", "15"}) {
                // Without a zero, Newton runs its million steps: one precision is enough.
                if (fields.FunctionText == "x^2+1" && std::string(precision) != "10") continue;
                Line("iterate f=" + fields.FunctionText + " a=" + fields.IntervalStartText +
                     " b=" + fields.IntervalEndText + " start=" + start + " precision=" + precision);
                // Declared inside the loop, so that each run begins with an empty record and no
                // iterate of the previous start or precision can appear in its line.
                kurvilo::NewtonRecord record;
                PrintOutcome(kurvilo::IterateCommand(fields, start, precision, &record));
                std::string steps = "  record " + std::to_string(record.IterateCount) + ":";
                // An iterate prints as X/Value/Derivative/Change. The Has flags guard the last
                // three: a part that was not computed is left out instead of being printed as if
                // it were a number.
                for (const kurvilo::NewtonIterate& x : record.Iterates) {
                    steps += " " + Bits(x.X);
                    if (x.HasValue) steps += "/" + Bits(x.Value);
                    if (x.HasDerivative) steps += "/" + Bits(x.Derivative);
                    if (x.HasChange) steps += "/" + Bits(x.Change);
                }
                Line(steps);
            }
        }
    }
}

// The function text reader on seeded texts from the pieces of valid and
// invalid functions.
void ParsingSection(Seeded& random) {
    // The pieces are joined without regard to grammar: "x", "^2", "+" and "7" give a valid x^2+7,
    // while "^" next to "E" gives nonsense. "9999999999" does not fit 32 bits, so it also tries
    // large numbers as coefficients or after a caret.
    const char* pieces[] = {"x", "X",   "t",  "^2",  "^3",   "^4", "^5", "^6", "^", "+", "-",
                            "1", "0,5", "12", "3E2", "1E-2", "7",  ",",  "E",  " ", "a", "9999999999"};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // Lengths run from 0 to 8 pieces, so the empty text is among the cases.
        const int length = random.Below(9);
        for (int j = 0; j < length; ++j) text += pieces[random.Below(sizeof pieces / sizeof *pieces)];
        std::string line = "parse '" + text + "':";
        try {
            // A fresh model for each text keeps a failed parse from leaving coefficients behind
            // for the next one. The coefficients are added to the line only after ParseFunction
            // has returned, so a refused text shows its error and no partial numbers.
            kurvilo::FunctionModel f;
            f.ParseFunction(text, ',');
            for (const Real c : f.Coefficients) line += " " + Bits(c);
            for (const Real c : f.DerivCoefficients) line += " " + Bits(c);
        } catch (const kurvilo::RuntimeError& error) {
            line += " error " + error.Message();
        }
        Line(line);
    }
}

// A value of any magnitude: subnormals, the range ends, and many near 1.
Real SeededReal(Seeded& random) {
    // Setting the top bit makes a full 64-bit significand. One case in 50 keeps the bit as drawn,
    // so about one value in 100 has leading zeros, which at the smallest exponent makes it
    // subnormal.
    const std::uint64_t significand = random.Next() | (random.Below(50) == 0 ? 0 : 1ull << 63);
    // One case in four takes an exponent from the whole range, -16382 to 16383; the others take
    // one from -70 to 69. Without this split nearly all values would be extremely large or small.
    int exponent = random.Below(4) == 0 ? random.Below(32766) - 16382 : random.Below(140) - 70;
    // Replaces the exponent in one case of 50 with one of the two range ends, which the draw above
    // would hit far too rarely.
    if (random.Below(50) == 0) exponent = random.Below(2) == 0 ? -16382 : 16383;
    // The significand is an integer, so 63 is taken off the exponent to place its top bit at
    // 2^exponent. A significand of 2^63 with exponent 0 gives exactly 1.
    const Real v = kurvilo::Ldexp(static_cast<Real>(significand), exponent - 63);
    return random.Below(2) == 0 ? -v : v;
}

void NumberTextSection(Seeded& random) {
    for (int i = 0; i < 20000; ++i) {
        const Real v = SeededReal(random);
        std::string line = "format " + Bits(v) + ":";
        for (const int digits : {1, 2, 7, 10, 15, 16, 18})
            line += " " + kurvilo::FormatGeneral(v, digits, ',');
        // The shortest text is read back on the same line, so the bits after "back" can be held
        // against those after "format" within a single transcript. Values that are not finite skip
        // this step and show only their general formats.
        if (kurvilo::IsFinite(v)) {
            const std::string shortest = kurvilo::ShortestText(v, ',');
            line += " shortest " + shortest + " back " + Bits(kurvilo::TextToReal(shortest, ','));
        }
        Line(line);
    }
    const char* digits = "0123456789";
    // The second half runs the other way, from text to value. Sign, whole digits, fraction and
    // exponent are each optional, so the texts include the empty one, a lone "-", a lone "," and
    // an exponent without digits before it.
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (random.Below(2) == 0) text += "-";
        // Up to 21 whole digits, more than a 64-bit significand can hold exactly, so the reader
        // has to round. With up to 29 digits after the comma, a text can carry 50 digits.
        const int whole = random.Below(22);
        for (int j = 0; j < whole; ++j) text += digits[random.Below(10)];
        if (random.Below(2) == 0) {
            text += ",";
            const int fraction = random.Below(30);
            for (int j = 0; j < fraction; ++j) text += digits[random.Below(10)];
        }
        // One text in three gets an exponent from -5000 to 4999. Both ends pass the range of Real,
        // which reaches to about 1.19E4932, so overflow and underflow in reading are covered.
        if (random.Below(3) == 0) text += "E" + std::to_string(random.Below(10000) - 5000);
        std::string line = "read '" + text + "': ";
        try {
            line += Bits(kurvilo::TextToReal(text, ','));
        } catch (const kurvilo::RuntimeError& error) {
            line += "error " + error.Message();
        }
        Line(line);
    }
}

void ComparisonSection() {
    // Const and false, so no run is told to stop. The code below relies on that: it dereferences
    // the results of CompareRule and Convergence without testing them.
    const std::atomic<bool> stop{false};
    // The loop must bind by reference, because the address of fields is compared with that of the
    // first element further down. A copy would never match, and the convergence lines would
    // disappear.
    for (const kurvilo::FunctionFields& fields : Functions) {
        kurvilo::FunctionModel f;
        try {
            // ReadInput takes the interval before the function text, unlike FunctionFields, where
            // the function comes first. Input can be refused by a false result or by an exception,
            // and both skip the case. The messages are dropped here because CommandSection already
            // prints the outcome for the same fields.
            if (!f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText, ',',
                             [](const std::string&) {}))
                continue;
        } catch (const kurvilo::RuntimeError&) {
            continue;
        }
        // Computed once for each function and then passed to every rule and count, so all errors
        // of one function are measured against the same exact value.
        const kurvilo::ExactIntegral exact(f);
        // The error of the fixed approximation 1 tests the error calculation by itself, without a
        // rule's own rounding in the result.
        Line("exact f=" + fields.FunctionText + ": " + Bits(exact.Value()) +
             " error of 1: " + Bits(exact.ErrorOf(1)));
        for (const std::uint32_t n : {3u, 100u}) {
            for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules) {
                const kurvilo::RuleComparison row =
                    *kurvilo::CompareRule(rule.Rule, f, n, exact, stop, kurvilo::OneThreadPlan());
                std::string line = "  compare n=" + std::to_string(n) + " " + kurvilo::InfoOf(row.Rule).Name +
                                   " count " + std::to_string(row.Count);
                // Each row holds two runs, one at n and one at 2n. Value and error are separately
                // optional, and a missing one prints "-", so the columns stay in place when a run
                // fails; the reason follows in brackets.
                for (const kurvilo::RuleRun* run : {&row.AtN, &row.At2N}) {
                    line += run->Value ? " " + Bits(*run->Value) : " -";
                    line += run->Error ? " " + Bits(*run->Error) : " -";
                    if (!run->Failure.empty()) line += " (" + run->Failure + ")";
                }
                line += row.Order ? " order " + Bits(*row.Order) : " no order";
                Line(line);
            }
        }
        // The lines up to 2^20 cost millions of nodes: the default function only.
        if (&fields != &Functions[0]) continue;
        // The cast turns 0 to ClosedRuleCount - 1 into rules, so the closed rules have to be the
        // first ones in the enumeration.
        for (int rule = 0; rule < kurvilo::ClosedRuleCount; ++rule) {
            const kurvilo::ConvergenceLine convergence = *kurvilo::Convergence(
                static_cast<kurvilo::IntegrationRule>(rule), f, exact, stop, kurvilo::OneThreadPlan());
            std::string line = "  convergence " + std::string(kurvilo::InfoOf(convergence.Rule).Name) + ":";
            for (const kurvilo::ConvergencePoint& p : convergence.Points)
                line += " " + std::to_string(p.N) + "=" + Bits(p.AbsoluteError);
            Line(line);
        }
    }
}

// The comparison's texts as the window shows them: the exact value with
// its fraction, each row's cells with the digits rounding changed and the
// exact error, Schranke with its tooltip, n für ε for tolerances as typed
// (and refused), and the legends of lines that end or leave points out.
void ComparisonTextsSection() {
    const std::atomic<bool> stop{false};
    std::vector<kurvilo::FunctionFields> cases(std::begin(Functions), std::end(Functions));
    // The added cases have exact values that are easy to follow by hand: 5/64 here, 0 for the odd
    // function on a symmetric interval, 8 for 3x^2 from 0 to 2, and 9/80 for 0,1x from -2 to 2,5,
    // where 0.05 * (6.25 - 4) = 0.1125.
    cases.push_back({"-3x^3+3x^2", "0", "0,5"});
    cases.push_back({"x^5-5x^3", "-1,5", "1,5"});
    cases.push_back({"3x^2", "0", "2"});
    cases.push_back({"0,1x", "-2", "2,5"});
    for (const kurvilo::FunctionFields& fields : cases) {
        kurvilo::FunctionModel f;
        try {
            if (!f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText, ',',
                             [](const std::string&) {}))
                continue;
        } catch (const kurvilo::RuntimeError&) {
            continue;
        }
        const kurvilo::ExactIntegral exact(f);
        // Only the exact value and its fraction are filled in, by hand, for CompareExactText.
        // Where Fraction gives nothing, numerator and denominator keep the values they have in a
        // new Comparison.
        kurvilo::Comparison shown;
        shown.Exact = exact.Value();
        if (const auto fraction = exact.Fraction(15)) {
            shown.ExactNumerator = fraction->first;
            shown.ExactDenominator = fraction->second;
        }
        Line("compare texts f=" + fields.FunctionText + " [" + fields.IntervalStartText + "; " +
             fields.IntervalEndText + "]: " + kurvilo::CompareExactText(shown, ','));
        // The bounds depend on the function alone, so one object serves all counts, rules and
        // tolerances below.
        const kurvilo::ErrorBounds bounds(f);
        for (const std::uint32_t n : {1u, 3u, 10u}) {
            for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules) {
                const kurvilo::RuleComparison row =
                    *kurvilo::CompareRule(rule.Rule, f, n, exact, stop, kurvilo::OneThreadPlan());
                std::string line = "  n=" + std::to_string(n);
                for (const std::string& cell : kurvilo::CompareRowTexts(row, n, ',')) line += " | " + cell;
                line += " | " + kurvilo::CompareBoundText(bounds, &row, rule.Rule, n, ',');
                Line(line);
                for (const kurvilo::RuleRun* run : {&row.AtN, &row.At2N}) {
                    const kurvilo::CompareErrorText cell = kurvilo::CompareErrorCell(*run, ',');
                    // npos in Correct means that the cell has no digits to mark, and then no noise
                    // line is printed. Otherwise Correct and NoiseEnd delimit the marked stretch
                    // of the cell's text.
                    if (cell.Correct != std::string::npos)
                        Line("    noise " + std::to_string(cell.Correct) + "-" +
                             std::to_string(cell.NoiseEnd) + " " + cell.Tip);
                }
                Line("    tip " + kurvilo::CompareBoundTip(bounds, rule.Rule, f, n, ','));
            }
        }
        // The count texts are requested for "0" and "abc" as well, so CompareCountText has to cope
        // with a reading that carries a Problem. The problem itself follows once, after all rules.
        for (const char* typed : {"1E-6", "1E-5", "0,04", "3,7E-9", "0", "abc"}) {
            const kurvilo::ToleranceReading epsilon = kurvilo::ReadTolerance(typed, ',');
            std::string line = std::string("  n für ε = ") + typed + ":";
            for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules)
                line += " " + kurvilo::CompareCountText(bounds, rule.Rule, epsilon);
            if (!epsilon.Problem.empty()) line += " (" + epsilon.Problem + ")";
            Line(line);
        }
    }
    // Simpson's rule is exact for cubics, so the first line has errors of zero or mere rounding;
    // its exact integral is 4. In the second, f reaches only 1E4150 at the right end, but the
    // integral, 1E4980/6, lies beyond the range of Real.
    const std::pair<kurvilo::FunctionFields, kurvilo::IntegrationRule> lines[] = {
        {{"x^3-2x+1", "-2", "2"}, kurvilo::IntegrationRule::Simpson},
        {{"x^5", "0", "1E830"}, kurvilo::IntegrationRule::RectangleLower},
    };
    for (const auto& [fields, rule] : lines) {
        kurvilo::FunctionModel f;
        // The result is not tested and no exception is caught, unlike in the loops above, because
        // both inputs are fixed and readable. An entry added to the table must be one that
        // ReadInput accepts.
        f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText, ',',
                    [](const std::string&) {});
        const kurvilo::ConvergenceLine line =
            *kurvilo::Convergence(rule, f, kurvilo::ExactIntegral(f), stop, kurvilo::OneThreadPlan());
        Line("  legend " + kurvilo::ConvergenceLegendText(line, 0) + ": " +
             kurvilo::ConvergenceDescription({line}, ','));
    }
}

// "Newton-Schritte", "Romberg-Schema" and "Rechenweg": every text the
// windows show for their runs, with the marks of the digits, the exact
// values and fractions.
void StepsSection() {
    const char* starts[] = {"1,5", "1", "0", "-2"};
    // Newton's method goes round in a circle here: at 0 the value is 2 and the slope -2, which
    // leads to 1; at 1 both are 1, which leads back to 0. The starts "0" and "1" therefore give a
    // run that never settles.
    const kurvilo::FunctionFields cycling{"x^3-2x+2", "-2", "2"};
    std::vector<kurvilo::FunctionFields> functions(std::begin(Functions), std::end(Functions));
    functions.push_back(cycling);
    for (const kurvilo::FunctionFields& fields : functions) {
        kurvilo::FunctionModel f;
        try {
            if (!f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText, ',',
                             [](const std::string&) {}))
                continue;
        } catch (const kurvilo::RuntimeError&) {
            continue;
        }
        for (const char* start : starts) {
            // From 1 the first step on x^2+1 lands on 1 - 2/2 = 0, where the derivative is 0, so
            // this start cannot lead to the long run that other starts would. The start is made a
            // std::string so that the texts are compared and not the pointers.
            if (fields.FunctionText == "x^2+1" && std::string(start) != "1") continue;
            kurvilo::NewtonRecord record;
            const kurvilo::CommandOutcome outcome = kurvilo::IterateCommand(fields, start, "10", &record);
            Line("steps f=" + fields.FunctionText + " start=" + start);
            // The 10 repeats the precision "10" passed to IterateCommand above; the two have to
            // change together, or the stop line would speak of another precision than the run
            // used.
            Line("  stop: " + kurvilo::NewtonStopLine(record, 10, outcome.Error));
            const std::string notes = kurvilo::NewtonNotes(record, kurvilo::Diagnose(record), ',');
            if (!notes.empty()) Line("  notes: " + notes);
            const std::vector<kurvilo::NewtonRow> rows = kurvilo::NewtonRows(record, f, ',');
            // With 30 rows, rows 0 to 11 print, then the dots, then rows 18 to 29. With 24 rows or
            // fewer nothing is skipped. The test adds 12 to k instead of subtracting it from the
            // size, which is unsigned and would wrap for short runs.
            for (std::size_t k = 0; k < rows.size(); ++k) {
                // The long runs: their first and last rows.
                if (k == 12 && rows.size() > 24) Line("  …");
                if (k >= 12 && k + 12 < rows.size()) continue;
                std::string line = "  " + rows[k].Heading + ":";
                for (const kurvilo::NewtonCell& cell : rows[k].Cells) {
                    line += " " + cell.Text;
                    // The window's marks are written as text: the length of the bold beginning and
                    // the range of the grey digits. A change in the marks alone thus shows up in
                    // the transcript even when the digits are the same.
                    if (cell.AgreeingLength > 0)
                        line += " [bold " + std::to_string(cell.AgreeingLength) + "]";
                    if (cell.Differing)
                        line += " [grey " + std::to_string(cell.Differing->From) + "-" +
                                std::to_string(cell.Differing->To) + "]";
                    if (!cell.ToolTip.empty()) line += " {" + cell.ToolTip + "}";
                }
                Line(line);
            }
        }
        for (const char* levels : {"1", "5", "12"}) {
            // Table and level are declared before the try block, so the cells completed before a
            // failure outlive the exception. Both branches read the table's extent for the note,
            // and the scheme is printed after either of them.
            kurvilo::RombergTableType table;
            std::uint32_t level = 0;
            const bool cancel = false;
            Line("romberg f=" + fields.FunctionText + " levels=" + levels);
            try {
                kurvilo::RombergRule(f, static_cast<std::uint32_t>(std::atoi(levels)), table, level, cancel,
                                     kurvilo::NoPass{}, kurvilo::OneThreadPlan());
                Line("  note: " +
                     kurvilo::RombergRunNote(kurvilo::RunEnd::Completed, "", kurvilo::ExtentOf(table).Best));
            } catch (const kurvilo::RuntimeError& error) {
                Line("  note: " + kurvilo::RombergRunNote(kurvilo::RunEnd::Failed, error.Message(),
                                                          kurvilo::ExtentOf(table).Best));
            }
            const kurvilo::RombergScheme scheme = kurvilo::SchemeOf(table, ',');
            // RowHeadings and Cells run in parallel, one heading for each row of cells, so a
            // single index serves both.
            for (std::size_t i = 0; i < scheme.Cells.size(); ++i) {
                std::string line = "  " + scheme.RowHeadings[i] + ":";
                for (const std::string& cell : scheme.Cells[i]) line += " |" + cell;
                Line(line);
            }
        }
        for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules) {
            for (const std::uint32_t n : {1u, 3u, 4u, 10u, 1002u}) {
                Line("rechenweg f=" + fields.FunctionText + " " + rule.Name + " n=" + std::to_string(n));
                try {
                    const kurvilo::WorkedSolution w = kurvilo::WorkSolution(rule.Rule, f, n);
                    // The fractions run in parallel to w.Lines: entry i belongs to line i. Both
                    // loops below depend on that.
                    const std::vector<kurvilo::WorkedFraction> fractions = kurvilo::ExactFractions(w, f);
                    Line("  head: " + (w.Result == kurvilo::WorkedSolution::Outcome::Worked
                                           ? kurvilo::WorkedHeadLine(w, ',')
                                           : kurvilo::WorkedOutcomeLine(w)));
                    // Running number of the evaluation a row stands for. It is kept outside the
                    // lines, because an omitted stretch is a single line that stands for many
                    // evaluations.
                    std::uint64_t number = 0;
                    for (std::size_t i = 0; i < w.Lines.size(); ++i) {
                        const kurvilo::WorkedLine& l = w.Lines[i];
                        // An omitted line moves the number on by its whole count, an evaluation by
                        // 1, any other line by 0. After evaluation 3 and an omitted stretch of
                        // 994, the next evaluation is number 998. This has to happen before the
                        // continue below, or the rows after the skipped ones would be numbered too
                        // low.
                        number += l.Type == kurvilo::WorkedLine::Kind::Omitted      ? l.OmittedCount
                                  : l.Type == kurvilo::WorkedLine::Kind::Evaluation ? 1
                                                                                    : 0;
                        // Of ten evaluation lines, those at 0 to 2 and 7 to 9 print. Lines of
                        // another kind always print, so an omitted stretch or a closing line in
                        // the middle is not lost.
                        if (i >= 3 && i + 3 < w.Lines.size() &&
                            l.Type == kurvilo::WorkedLine::Kind::Evaluation)
                            continue;
                        const kurvilo::WorkedRow row = kurvilo::WorkedRowOf(l, number, &fractions[i], ',');
                        std::string text = "  row " + row.Number + ":";
                        for (const std::string& cell : row.Cells) text += " |" + cell;
                        Line(text);
                    }
                    // A second pass over the same lines prints what lies beneath the rows: node,
                    // value, weight and term as bits, then the fractions. The rows above show
                    // rounded text, in which a difference in the last bits could vanish.
                    for (std::size_t i = 0; i < w.Lines.size(); ++i) {
                        const kurvilo::WorkedLine& l = w.Lines[i];
                        std::string line = "  " + l.Name + " " + l.SumName;
                        if (l.Type == kurvilo::WorkedLine::Kind::Omitted)
                            line = "  omitted " + std::to_string(l.OmittedCount);
                        else if (l.Type == kurvilo::WorkedLine::Kind::Evaluation)
                            line += " " + Bits(l.Node) + " " + Bits(l.Value) + " " + Bits(l.Weight) + " " +
                                    Bits(l.Term);
                        line += " " + Bits(l.Sum) + " | " + fractions[i].Term + " | " + fractions[i].Sum;
                        // Long solutions: their edges.
                        if (i < 6 || i + 6 >= w.Lines.size() ||
                            l.Type != kurvilo::WorkedLine::Kind::Evaluation)
                            Line(line);
                    }
                } catch (const kurvilo::RuntimeError& error) {
                    Line("  error: " + error.Message());
                }
            }
        }
    }
}

// The teaching views for the defaults: the Romberg scheme after
// "Integrieren" with n = 5 (its cells, headings and note) and the Newton
// steps after "Iterieren" (stop line, notes, rows with their headings),
// the worked solution of the first rule at n = 100.
std::string TeachingExpectations(const kurvilo::FunctionFields& fields) {
    // Makes a JSON string: a double quote becomes \" and a line break becomes \n, so a note of
    // several lines stays one JSON value on one output line. The three branches are all
    // std::string, which the conditional operator needs to find a common type.
    const auto text = [](const std::string& t) {
        std::string quoted = "\"";
        for (const char c : t)
            quoted += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : std::string(1, c);
        return quoted + "\"";
    };
    const auto list = [&](const auto& texts) {
        // A size above 1 means that something already follows the opening bracket, so the comma is
        // left out before the first text only. An empty range gives "[]".
        std::string json = "[";
        for (const std::string& t : texts) json += (json.size() > 1 ? ", " : "") + text(t);
        return json + "]";
    };
    const bool cancel = false;
    auto record = std::make_unique<kurvilo::RombergRecord>();
    // The command fills the record through the pointer lent to it, and ownership stays here. The
    // scheme and the note below read the table, the end and the error from that record, so they
    // describe the same run as the result label.
    const kurvilo::CommandOutcome integrated =
        kurvilo::IntegrateCommand(fields, static_cast<int>(kurvilo::IntegrationRule::Romberg), "5", cancel,
                                  kurvilo::NoPass{}, kurvilo::OneThreadPlan(), record.get());
    const kurvilo::RombergScheme scheme = kurvilo::SchemeOf(record->Table, ',');
    // The text built here is a run of JSON members without outer braces. PageExpectations puts it
    // inside its own object, right after a comma.
    std::string json =
        "\"romberg\": {\"result\": " + text(integrated.ResultLabel.value_or("")) +
        ", \"note\": " + text(kurvilo::RombergRunNote(record->End, record->Error, scheme.Extent.Best)) +
        ", \"rows\": " + list(scheme.RowHeadings) + ", \"columns\": " + list(scheme.ColumnHeadings) +
        ", \"cells\": [";
    for (std::size_t i = 0; i < scheme.Cells.size(); ++i) json += (i ? ", " : "") + list(scheme.Cells[i]);
    kurvilo::NewtonRecord steps;
    // Receives the precision and the function as the command read them from the texts. The rows
    // and the worked solution below use run.Function, so IterateCommand has to come before both.
    kurvilo::IterationRun run;
    const kurvilo::CommandOutcome outcome = kurvilo::IterateCommand(fields, "1,5", "10", &steps, &run);
    json +=
        "]}, \"newton\": {\"stop\": " + text(kurvilo::NewtonStopLine(steps, run.Precision, outcome.Error)) +
        ", \"notes\": " + text(kurvilo::NewtonNotes(steps, kurvilo::Diagnose(steps), ',')) +
        ", \"columns\": " + list(kurvilo::NewtonColumnHeadings()) + ", \"rows\": [";
    const std::vector<kurvilo::NewtonRow> rows = kurvilo::NewtonRows(steps, run.Function, ',');
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The heading goes first in the list, followed by the plain cell texts. Bold and grey
        // marks and tooltips are not part of what the page is compared with.
        std::vector<std::string> cells{rows[k].Heading};
        for (const kurvilo::NewtonCell& cell : rows[k].Cells) cells.push_back(cell.Text);
        json += (k ? ", " : "") + list(cells);
    }
    // "Rechenweg" for the first rule at n = 100: head line, formula, rows.
    const kurvilo::WorkedSolution worked =
        kurvilo::WorkSolution(kurvilo::IntegrationRule::RectangleUpper, run.Function, 100);
    json += "]}, \"rechenweg\": {\"head\": " + text(kurvilo::WorkedHeadLine(worked, ',')) +
            ", \"formula\": " + text(kurvilo::WorkedFormula(worked.Rule)) + ", \"rows\": [";
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < worked.Lines.size(); ++i) {
        const kurvilo::WorkedLine& line = worked.Lines[i];
        if (line.Type == kurvilo::WorkedLine::Kind::Evaluation) ++number;
        // No fraction is passed, so these rows are made from the line alone; StepsSection covers
        // the rows with fractions.
        const kurvilo::WorkedRow row = kurvilo::WorkedRowOf(line, number, nullptr, ',');
        std::vector<std::string> cells{row.Number};
        cells.insert(cells.end(), row.Cells.begin(), row.Cells.end());
        json += (i ? ", " : "") + list(cells);
    }
    return json + "]}";
}

// What the page must show for its defaults: the rules' captions, then for
// each rule at n = 100 and for Newton what the labels and the message line
// read ("" where a label stays as it was), as JSON for the browser test.
void PageExpectations() {
    const kurvilo::FunctionFields fields = Functions[0];
    // Adds the quotes and escapes nothing, so it suits only texts without double quotes,
    // backslashes and line breaks. The longer texts go through the escaping in
    // TeachingExpectations.
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    // Joins all messages and then the error with single spaces, as one message line: messages "a"
    // and "b" with error "c" give "a b c". Labels that the command did not set become "".
    const auto shown = [&](const kurvilo::CommandOutcome& outcome) {
        std::string message;
        for (const std::string& m : outcome.Messages) message += (message.empty() ? "" : " ") + m;
        if (outcome.Error) message += (message.empty() ? "" : " ") + *outcome.Error;
        return "{\"label\": " + quoted(outcome.Label.value_or("")) +
               ", \"result\": " + quoted(outcome.ResultLabel.value_or("")) +
               ", \"message\": " + quoted(message) + "}";
    };
    std::string json = "{\"captions\": [";
    // The comma is left out for RectangleUpper, so the list is valid JSON only while that rule
    // comes first in IntegrationRules.
    for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules)
        json += std::string(rule.Rule == kurvilo::IntegrationRule::RectangleUpper ? "" : ", ") +
                quoted(rule.Caption);
    json += "], \"integrate\": [";
    for (int rule = 0; rule < kurvilo::IntegrationRuleCount; ++rule) {
        const bool cancel = false;
        json += (rule == 0 ? "" : ", ") +
                shown(kurvilo::IntegrateCommand(fields, rule, "100", cancel, kurvilo::NoPass{},
                                                kurvilo::OneThreadPlan()));
    }
    const bool cancel = false;
    // The interval runs from 3 to 2, so its start lies after its end; the function text stays the
    // default one.
    const kurvilo::FunctionFields reversed{fields.FunctionText, "3", "2"};
    json +=
        "], \"reversed\": " + shown(kurvilo::IntegrateCommand(reversed, 0, "100", cancel, kurvilo::NoPass{},
                                                              kurvilo::OneThreadPlan()));
    // Same start and precision as the Newton steps in TeachingExpectations, so the label here and
    // the rows there belong to the same calculation.
    json += ", \"iterate\": " + shown(kurvilo::IterateCommand(fields, "1,5", "10")) +
            ", \"cancelled\": " + quoted(kurvilo::CancelledText);
    json += ", " + TeachingExpectations(fields) + "}";
    Line(json);
}

// Nanoseconds per node of the chord trapezoids at 10^6 nodes on one
// thread, the best of five runs.
void NodeRate() {
    kurvilo::FunctionModel f;
    f.ReadInput("-2", "2", "4x^4+4x^3+4x^2+4x-12", ',', [](const std::string&) {});
    // Starts far above any real timing, so the first run always replaces it. The minimum is kept
    // because other work on the machine can only make a run slower.
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const bool cancel = false;
        // The steady clock never runs backwards and ignores changes to the system time, so the
        // difference is a true duration.
        const auto start = std::chrono::steady_clock::now();
        const Real v =
            kurvilo::TrapezoidChord(f, 1000000, cancel, kurvilo::NoPass{}, kurvilo::OneThreadPlan());
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        // True only for NaN, and then no rate is printed. The test also gives v a use, so the
        // timed call cannot be dropped as one without effect.
        if (v != v) return;
        // A million nodes, so nanoseconds divided by 1e6 are nanoseconds per node: a run of 5 ms
        // is 5e6 ns and gives 5.0.
        best = std::min(best, took.count() / 1e6);
    }
    std::printf("%.1f ns per node\n", best);
}

}  // namespace

// "Zeichnen" on the command functions and counts: what the picture, the
// value table and the picture's description show, segments as bits.
void PlotSection() {
    // 609 and 610 lie next to each other at the upper end of a range that SpinFieldSection uses as
    // well, and 70000 is more than 16 bits can hold. "0" and "x" add a zero and a text that is no
    // number.
    const char* counts[] = {"1", "7", "50", "609", "610", "0", "x", "70000"};
    std::vector<kurvilo::FunctionFields> cases(std::begin(Functions), std::end(Functions));
    // The same function is given twice with "." as the separator, once written with a comma and
    // once with a point, so the comma meets a reader that does not expect it.
    cases.push_back({"0,5x^2-1", "-1", "1", '.'});
    cases.push_back({"0.5x^2-1", "-1", "1", '.'});
    // 1E-4940 lies below the smallest normal value of Real, about 3.4E-4932, so the coefficient is
    // subnormal and has fewer significant bits than usual.
    cases.push_back({"1E-4940x", "-2", "2"});
    cases.push_back({"x^3", "1", "3"});
    // The vertical scale underflows to 0: the first segment fails.
    cases.push_back({"x", "-1E-4949", "1E-4949"});
    for (const kurvilo::FunctionFields& fields : cases) {
        for (const char* count : counts) {
            Line("plot f=" + fields.FunctionText + " a=" + fields.IntervalStartText +
                 " b=" + fields.IntervalEndText + " separator=" + fields.DecimalSeparator + " n=" + count);
            const kurvilo::PlotCommandOutcome outcome =
                kurvilo::PlotCommand(fields, count, kurvilo::MainPictureWidth, kurvilo::MainPictureHeight);
            for (const std::string& message : outcome.Messages) Line("  message: " + message);
            if (outcome.Error) Line("  error: " + *outcome.Error);
            // Without a drawing there is nothing but messages and the error. Everything below may
            // rely on the drawing, but its view and its axis fraction are optional in turn.
            if (!outcome.Drawing) continue;
            const kurvilo::MainPlotDrawing& d = *outcome.Drawing;
            Line("  axes: " + (d.AxisFraction ? Bits(*d.AxisFraction) : std::string("-")) +
                 (d.VerticalAxis ? " vertical" : " horizontal only"));
            std::string samples = "  samples " + std::to_string(d.Samples.size()) + ":";
            for (const kurvilo::TSamplePoint& p : d.Samples) samples += " " + Bits(p.X) + "/" + Bits(p.Y);
            Line(samples);
            // Largest value, labels and description print only when there is a view. Segments and
            // table lines print in either case, so a drawing without a view still shows its count
            // of segments.
            if (d.View) {
                Line("  largest " + Bits(d.View->Largest));
                for (const kurvilo::PlotLabel& label : d.Labels)
                    Line("  label " + std::to_string(label.X) + "," + std::to_string(label.Y) + " " +
                         label.Text);
                Line("  description: " + d.Description);
            }
            std::string segments = "  segments " + std::to_string(d.Segments.size()) + ":";
            for (const kurvilo::PlotSegment& s : d.Segments)
                segments += " " + Bits(s.X1) + "," + Bits(s.Y1) + "-" + Bits(s.X2) + "," + Bits(s.Y2);
            Line(segments);
            for (const std::string& line : d.TableLines) Line("  table: " + line);
            // The drawing carries an error of its own, apart from the outcome's. It prints after
            // the segments and table lines, so what was finished before the failure stays visible.
            if (d.Error) Line("  error: " + *d.Error);
        }
    }
}

// Romberg's record as "Integrieren" leaves it for the scheme: the levels,
// the completed cells and their bits, also after a cancel.
void RombergRecordSection() {
    for (const kurvilo::FunctionFields& fields : Functions) {
        for (const char* count : {"1", "2", "5", "12"}) {
            // 0 means no cancel: the counter is raised before it is compared, so it is 1 at the
            // first node and never equals 0. The other two values stop the run after 3 and after
            // 100 nodes, unless it has fewer.
            for (const std::uint64_t after : {0ull, 3ull, 100ull}) {
                bool cancel = false;
                std::uint64_t nodes = 0;
                auto pass = [&] {
                    if (++nodes == after) cancel = true;
                };
                auto record = std::make_unique<kurvilo::RombergRecord>();
                const kurvilo::CommandOutcome outcome =
                    kurvilo::IntegrateCommand(fields, static_cast<int>(kurvilo::IntegrationRule::Romberg),
                                              count, cancel, pass, kurvilo::OneThreadPlan(), record.get());
                Line("romberg f=" + fields.FunctionText + " a=" + fields.IntervalStartText + " b=" +
                     fields.IntervalEndText + " n=" + count + " cancel after=" + std::to_string(after));
                PrintOutcome(outcome);
                std::string cells = "  levels " + std::to_string(record->Levels) + " cells " +
                                    std::to_string(record->Table.CompletedCells) + ":";
                // Walks a triangle with indices from 1: row 1 has 13 cells, row 13 has one, 91 in
                // all. Completed is asked first, because after a cancel or a failure part of the
                // table holds no result.
                for (std::uint32_t i = 1; i <= 13; ++i)
                    for (std::uint32_t j = 1; i + j <= 14; ++j)
                        if (record->Table.Completed(i, j)) cells += " " + Bits(record->Table[i][j]);
                Line(cells);
            }
        }
    }
}

std::string Point(kurvilo::PixelPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// The first two numbers are one end of the segment, the last two the other. They print as bits,
// unlike the whole pixels in Point, because segments are kept as Real.
std::string SegmentText(const Segment& s) {
    return Bits(s[0]) + "," + Bits(s[1]) + "-" + Bits(s[2]) + "," + Bits(s[3]);
}

// Prints the state first and then the picture derived from it, so a difference can be placed
// either in the handling of input or in the drawing.
void PrintCartesianPicture(const kurvilo::CartesianState& state) {
    Line("  view " + Bits(state.Scale) + " " + std::to_string(state.OffsetX) + "," +
         std::to_string(state.OffsetY) + " pointer " + std::to_string(state.LastMouseX) + "," +
         std::to_string(state.LastMouseY));
    const kurvilo::CartesianPicture picture = kurvilo::CartesianPictureOf(state, ',');
    Line("  description: " + picture.Description);
    if (picture.Error) Line("  error: " + *picture.Error);
    // Without axes the description and the error are still printed above; only the axis and origin
    // lines are left out.
    if (!picture.Axes) return;
    // The array holds pointers, so the axes are not copied. Either one can be missing by itself,
    // hence the two dereferences below: one for the pointer and one for the optional.
    for (const std::optional<kurvilo::CartesianAxis>* axis : {&picture.Axes->X, &picture.Axes->Y}) {
        if (!*axis) continue;
        const kurvilo::CartesianAxis& a = **axis;
        std::string line = "  axis " + a.Name + " " + Point(a.From) + "-" + Point(a.To) + " head " +
                           Point(a.Head[0]) + " " + Point(a.Head[1]) + " " + Point(a.Head[2]) + " name at " +
                           Point(a.NameAt) + " ticks";
        // Labels runs in parallel to Ticks, and a tick without a label prints only its two ends.
        for (std::size_t t = 0; t < a.Ticks.size(); ++t) {
            line += " " + Point(a.Ticks[t][0]) + "-" + Point(a.Ticks[t][1]);
            if (a.Labels[t])
                line += " '" + a.Labels[t]->Text + "'@" + Point({a.Labels[t]->X, a.Labels[t]->Y});
        }
        Line(line);
    }
    Line("  origin at " + Point({picture.Axes->Origin.X, picture.Axes->Origin.Y}));
}

// The Cartesian view after seeded sequences of wheel notches, drags, keys
// and "Nullen", each step with its axes and description; then
// "Funktion zeichnen" over some of the views.
void CartesianSection(Seeded& random) {
    std::vector<kurvilo::CartesianState> views;
    for (int sequence = 0; sequence < 300; ++sequence) {
        kurvilo::CartesianState state;
        // One to eight steps on a state that starts fresh for each sequence, so errors and limits
        // build up within a sequence but do not carry over to the next.
        const int steps = 1 + random.Below(8);
        Line("cartesian sequence " + std::to_string(sequence));
        for (int step = 0; step < steps; ++step) {
            std::optional<std::string> error;
            // Five equal chances: one for a key, two for the pointer, one for the wheel and one
            // for "Nullen".
            switch (random.Below(5)) {
            case 0: {
                // Turns 0 to 6 into a key, so the draw has to match the number of keys in the
                // enumeration.
                const auto key = static_cast<kurvilo::CartesianKey>(random.Below(7));
                Line(" key " + std::to_string(static_cast<int>(key)));
                error = kurvilo::ApplyCartesianKey(state, key);
                break;
            }
            case 1:
            case 2: {
                // Far drags reach the 16-bit limit of the axes.
                const int reach = random.Below(4) == 0 ? 70000 : 700;
                // Runs from -reach/2 to just under 1.5 times reach: -350 to 1049 for the near
                // moves and -35000 to 104999 for the far ones. The pointer thus also leaves the
                // picture on either side.
                const int x = random.Below(2 * reach) - reach / 2;
                const int y = random.Below(2 * reach) - reach / 2;
                // The button is held in two moves of three. The others move the pointer without
                // dragging, which still takes part in the state that later drags start from.
                const bool left = random.Below(3) != 0;
                Line(" pointer " + std::to_string(x) + "," + std::to_string(y) + (left ? " left" : ""));
                error = kurvilo::ApplyPointer(state, x, y, left);
                break;
            }
            case 3: {
                // Usually 1 to 6 notches, but in one case of ten up to 8000, enough to drive the
                // scale towards its limits. The inner draw picks the range and so comes before the
                // outer one.
                const int notches = 1 + random.Below(random.Below(10) == 0 ? 8000 : 6);
                const bool in = random.Below(2) == 0;
                Line(std::string(" wheel ") + (in ? "in " : "out ") + std::to_string(notches));
                // A notch is applied as the Plus or Minus key. The loop ends at the first error,
                // so one refusal is reported once and not thousands of times.
                for (int k = 0; k < notches && !error; ++k) {
                    error = kurvilo::ApplyCartesianKey(
                        state, in ? kurvilo::CartesianKey::Plus : kurvilo::CartesianKey::Minus);
                }
                break;
            }
            default:
                Line(" Nullen");
                kurvilo::ResetView(state);
                break;
            }
            // The picture is printed after an error as well, so the transcript shows in what state
            // a refused step leaves the view.
            if (error) Line("  error: " + *error);
            PrintCartesianPicture(state);
        }
        // Keeps the final view of sequences 0, 25 and so on up to 275, twelve in all. With five
        // functions and three counts they give 180 plots below.
        if (sequence % 25 == 0) views.push_back(state);
    }
    // Chosen by position: two ordinary functions, two with overflowing numbers and one whose
    // interval is reversed. A new entry in the middle of Functions would shift the choice.
    const kurvilo::FunctionFields functions[] = {Functions[0], Functions[1], Functions[4], Functions[5],
                                                 Functions[7]};
    for (const kurvilo::CartesianState& state : views) {
        for (const kurvilo::FunctionFields& fields : functions) {
            for (const char* count : {"1", "50", "610"}) {
                Line("cartesian plot f=" + fields.FunctionText + " n=" + count + " view " +
                     Bits(state.Scale) + " " + std::to_string(state.OffsetX) + "," +
                     std::to_string(state.OffsetY));
                const kurvilo::CartesianPlotOutcome outcome =
                    kurvilo::CartesianPlotCommand(fields, count, state);
                for (const std::string& message : outcome.Messages) Line("  message: " + message);
                if (outcome.Error) Line("  error: " + *outcome.Error);
                if (!outcome.Curve) continue;
                const kurvilo::CartesianCurve& curve = *outcome.Curve;
                std::string line = "  segments " + std::to_string(curve.Segments.size()) + ":";
                // Visible runs in parallel to Segments. An entry equal to its segment adds
                // nothing, a different one is printed as the cut, and an empty one, which also
                // compares as unequal, is printed as unseen.
                for (std::size_t j = 0; j < curve.Segments.size(); ++j) {
                    line += " " + SegmentText(curve.Segments[j]);
                    if (curve.Visible[j] != curve.Segments[j])
                        line += curve.Visible[j] ? " cut " + SegmentText(*curve.Visible[j]) : " unseen";
                }
                Line(line);
                if (curve.Error) Line("  error: " + *curve.Error);
                if (!curve.Description.empty()) Line("  description: " + curve.Description);
            }
        }
    }
}

// The help and info windows' texts.
void HelpSection() {
    Line("help " + std::string(kurvilo::HelpInputHeading));
    Line(kurvilo::JoinedLines(kurvilo::HelpInputNotes));
    Line("help " + std::string(kurvilo::HelpOtherHeading));
    Line(kurvilo::JoinedLines(kurvilo::HelpOtherNotes));
    Line("help " + std::string(kurvilo::HelpExtrasHeading));
    Line(kurvilo::HelpExtrasText());
    // Name and version are fixed arguments here, so this line does not change with the version of
    // the program.
    Line("info " + kurvilo::InfoTitleText("Kurvilo", "3.0"));
    Line("info " + kurvilo::InfoAddressText());
    Line(kurvilo::JoinedLines(kurvilo::TermsOfUse));
    Line("notice " + std::string(kurvilo::MakerNotice));
}

// The spin fields' readings on seeded texts of digits, signs and the
// separator: the value or the error, the text after Up and Down, and after
// the focus leaves.
void SpinFieldSection(Seeded& random) {
    // The long pieces surround the limits of a 32-bit int: 2147483647 fits and 2147483648 does
    // not, and the same holds for -2147483648 and -2147483649. Up to three pieces are joined, so
    // signs and separators also land in the middle of a text.
    const char* pieces[] = {
        "0", "1",    "5",          "9",          "609",        "610",         "-",           "+",
        ",", "0000", "5000000000", "2147483647", "2147483648", "-2147483648", "-2147483649", "1000000000"};
    const kurvilo::SpinLimits limits[] = {{1, 609}, {1, 14}, {2, 1000000000}};
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const int length = random.Below(4);
        for (int j = 0; j < length; ++j) text += pieces[random.Below(sizeof pieces / sizeof *pieces)];
        const kurvilo::SpinLimits range = limits[random.Below(3)];
        // A reading carries either a value or an error; the line below dereferences the error
        // whenever the value is missing.
        const kurvilo::SpinReading reading = kurvilo::ReadSpin(text);
        std::string line = "spin '" + text + "' in " + std::to_string(range.Min) + ".." +
                           std::to_string(range.Max) + ": " +
                           (reading.Value ? std::to_string(*reading.Value) : "error " + *reading.Error);
        // The step gets the typed text and not the reading, so Up and Down are also tried on texts
        // that cannot be read and on values outside the range.
        line += " up " + kurvilo::SpinStep(text, range, 1) + " down " + kurvilo::SpinStep(text, range, -1);
        // An empty optional means that the text stays as typed when the focus leaves; otherwise it
        // holds the text that replaces it.
        const std::optional<std::string> held = kurvilo::SpinTextOnFocusLoss(text, range);
        line += " focus " + (held ? *held : std::string("as typed"));
        line += kurvilo::SpinAccepts(text, ',') ? " typed" : " refused";
        Line(line);
    }
}

// No argument: the transcript; "page": the page's expected texts; "rate":
// the node rate.
int main(int argc, char** argv) {
    // An argument other than "page" and "rate" falls through to the full transcript, just as no
    // argument does.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "page") {
        PageExpectations();
        return 0;
    }
    if (mode == "rate") {
        NodeRate();
        return 0;
    }
    // One generator serves the four seeded sections in turn, so their order is part of the
    // transcript: swapping two of them changes the cases of both. The sections that take no
    // generator draw nothing and leave the seeded cases alone.
    Seeded random{20261217};
    CommandSection();
    ParsingSection(random);
    NumberTextSection(random);
    ComparisonSection();
    ComparisonTextsSection();
    PlotSection();
    RombergRecordSection();
    CartesianSection(random);
    HelpSection();
    SpinFieldSection(random);
    StepsSection();
    return 0;
}
