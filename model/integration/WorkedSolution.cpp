// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/WorkedSolution.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "integration/detail/ExactArithmetic.h"
#include "integration/Summation.h"

namespace kurvilo {

namespace {

// Replays an integration rule step by step, first in the rule's own floating-point operations and
// then in exact fractions. WorkSolution turns the rule's table of steps into a list of parts, end
// points and loops, and feeds them in order to one Writer. The Writer appends lines to the
// solution and keeps the two running sums S and E, from which the closing steps then form the
// result. A zero start must be set before the first part, and all parts must be added before a
// closing step. ExactFractions later walks the finished lines and returns one entry for each, at
// the same index.
enum SumIndex { S, E };
constexpr std::array<const char*, 2> SumNames = {"S", "E"};

// An evaluation at an end point, added with its weight to one of the sums.
struct EndPoint {
    Real Node;
    std::uint32_t Index;
    Real Weight;
    SumIndex Sum;
};

// One of the rule's loops, always into S.
struct NamedLoop {
    Loop Nodes;
    // Used only for the line's name; the node's value comes from the formula in Nodes.
    char Letter;  // 'x' or 'm'
};

// What a rule evaluates, in its order: end points and loops.
struct Part {
    // Decides which of the two members below holds data; the other stays at its defaults.
    bool IsEndPoint;
    EndPoint End{};
    NamedLoop Loop{};
};

Part At(EndPoint end) { return {true, end, {}}; }
Part Along(Loop nodes, char letter) { return {false, {}, {nodes, letter}}; }

// Calls the same formula object that the loops receive, so a listed node is formed like an omitted
// one. From index 2^30 on a midpoint raises an integer overflow here too.
Real NodeOf(const NodeFormula& formula, std::uint32_t i) {
    return std::visit([i](const auto& node) { return node(i); }, formula);
}

// The parentheses matter: a char added directly to the literal "_" would be pointer arithmetic,
// not text. 'x' and 3 give "x_3".
std::string NameOf(char letter, std::uint64_t index) { return letter + ("_" + std::to_string(index)); }

// Follows the rule's parts and writes the lines of the evaluations that
// are listed, summing the others with the rule's loops.
class Writer {
public:
    // Keeps references to f, the solution's lines, stop, plan and onLine, so all of them must
    // outlive the Writer. The solution's Rule must already be set, since the number of terms is
    // taken from it.
    Writer(const FunctionModel& f, std::uint32_t n, WorkedSolution& solution, std::uint64_t evaluations,
           const std::atomic<bool>& stop, const EvaluationPlan& plan, const WorkedLineSink& onLine)
        : f_(f),
          terms_(EvaluationsOf(solution.Rule, n)),
          lines_(solution.Lines),
          stop_(stop),
          plan_(plan),
          onLine_(onLine) {
        // Rows from headEnd_ up to but not including tailStart_ are left out. With n = 1001 and
        // 1002 evaluations, headEnd_ is 100 and tailStart_ 902, so 802 rows are omitted. The
        // second condition keeps head and tail from overlapping; without a cut both limits equal
        // the count and every row is listed.
        const bool cut = n > WorkedCountInFull && evaluations > 2 * WorkedEdgeLines;
        headEnd_ = cut ? WorkedEdgeLines : evaluations;
        tailStart_ = cut ? evaluations - WorkedEdgeLines : evaluations;
        lines_.reserve(std::min(evaluations, 2 * WorkedEdgeLines + 1) + 4);
    }

    // S starts as 0 where the rule's first loop starts from 0; a sum that
    // starts with an end point starts as that term.
    void StartAtZero(SumIndex sum) {
        // Marking the sum as started makes the first term an addition to 0 instead of a plain
        // copy. The two can differ in the sign of zero: 0 + (-0) is +0, whereas a copied -0 stays
        // -0.
        sums_[sum] = 0;
        started_[sum] = true;
    }

    // An end point is always listed. A loop is walked in stretches: listed nodes one at a time,
    // the nodes of the gap in a single SumNodes call.
    void Add(const Part& part) {
        if (part.IsEndPoint) {
            const EndPoint& e = part.End;
            Evaluate(NameOf('x', e.Index), e.Node, e.Weight, e.Sum);
            return;
        }
        const Loop& loop = part.Loop.Nodes;
        std::uint64_t k = 0;
        while (k < loop.Count) {
            const std::int64_t i = loop.First + static_cast<std::int64_t>(k) * loop.Step;
            if (Listed()) {
                Evaluate(NameOf(part.Loop.Letter, static_cast<std::uint64_t>(i)),
                         NodeOf(loop.Node, static_cast<std::uint32_t>(i)), static_cast<Real>(loop.Weight), S);
                ++k;
                continue;
            }
            Loop omitted = loop;
            omitted.First = i;
            // Ends at the loop's end or at the first tail row, whichever comes first. With
            // tailStart_ 902 and row_ 100, a loop with 900 terms left omits 802 of them and lists
            // the other 98.
            omitted.Count = std::min(loop.Count - k, tailStart_ - row_);
            // The running sum goes in as the start value, so the omitted terms continue it in the
            // rule's order. StopPass writes stopped_, the same flag the loop reads as its cancel
            // request; the temporary pass lives until this statement ends, which covers the call.
            sums_[S] = SumNodes(f_, terms_, sums_[S], omitted,
                                RunControl{stopped_, StopPass{stop_, stopped_}, plan_});
            // Leaves before Omit, so a partial stretch is never recorded as a line; the caller
            // drops the whole solution.
            if (stopped_) return;
            Omit(omitted.Count);
            k += omitted.Count;
        }
    }

    Real Sum(SumIndex sum) const { return sums_[sum]; }
    // Whether a stop ended a loop: its sum then lacks terms.
    bool Stopped() const { return stopped_; }

    // Returns the value unchanged so that it can feed the next closing step.
    Real Close(const char* name, Real value) {
        WorkedLine line;
        line.Type = WorkedLine::Kind::Closing;
        line.Name = name;
        line.Sum = value;
        lines_.push_back(std::move(line));
        Hand(lines_.size());
        return value;
    }

private:
    bool Listed() const { return row_ < headEnd_ || row_ >= tailStart_; }

    // The term and the sum as the rule's loops form them: w * f(x) (f(x)
    // itself for the weight 1), then s + term.
    void Evaluate(std::string name, Real x, Real weight, SumIndex sum) {
        WorkedLine line;
        line.Name = std::move(name);
        line.Node = x;
        line.Value = f_.FunctionValue(x);
        line.Weight = weight;
        line.Term = weight == 1 ? line.Value : Mul(weight, line.Value);
        // The qualified name is needed because the member Add hides the free function. With S = 5,
        // weight 2 and f(x) = 3, the term is 6 and the new sum 11.
        sums_[sum] = started_[sum] ? kurvilo::Add(sums_[sum], line.Term) : line.Term;
        started_[sum] = true;
        line.Sum = sums_[sum];
        line.SumName = SumNames[sum];
        lines_.push_back(std::move(line));
        Hand(lines_.size());
        ++row_;
    }

    // Hands over the lines before `end`; the line of left-out values only
    // once the next line shows it is complete.
    void Hand(std::size_t end) {
        if (!onLine_) return;
        // handed_ is an index, not a pointer, so it stays valid when lines_ grows and moves its
        // elements. Each line is handed over once.
        for (; handed_ < end; ++handed_) onLine_(lines_[handed_]);
    }

    void Omit(std::uint64_t count) {
        // Gaps that continue from one loop into the next share a single line, whose count grows.
        if (lines_.empty() || lines_.back().Type != WorkedLine::Kind::Omitted) {
            WorkedLine line;
            line.Type = WorkedLine::Kind::Omitted;
            // Must come before the push: the new line's count may still rise, so it waits for the
            // next Evaluate or Close.
            Hand(lines_.size());
            lines_.push_back(std::move(line));
        }
        lines_.back().OmittedCount += count;
        row_ += count;
    }

    const FunctionModel& f_;
    // The rule's terms, for the overflow tests its loops may leave out.
    std::uint64_t terms_;
    std::vector<WorkedLine>& lines_;
    std::uint64_t headEnd_ = 0;
    std::uint64_t tailStart_ = 0;
    // Position among all evaluations of the rule, running on across parts, unlike k in Add, which
    // restarts with each loop.
    std::uint64_t row_ = 0;
    std::array<Real, 2> sums_{};
    std::array<bool, 2> started_{};
    const std::atomic<bool>& stop_;
    const EvaluationPlan& plan_;
    const WorkedLineSink& onLine_;
    std::size_t handed_ = 0;
    bool stopped_ = false;
};

// Must match the rows the Writer steps through, since the start of the tail is computed from it.
std::uint64_t CountOf(const std::vector<Part>& parts) {
    std::uint64_t count = 0;
    for (const Part& part : parts) count += part.IsEndPoint ? 1 : part.Loop.Nodes.Count;
    return count;
}

}  // namespace

// Each rule as Integration.cpp computes it: the same parts in the same
// order, the same closing operations.
WorkedSolution WorkSolution(IntegrationRule rule, const FunctionModel& f, std::uint32_t n) {
    const std::atomic<bool> never{false};
    // Dereferencing is allowed because only a stop yields an empty result, and this flag is never
    // set.
    return *WorkSolution(rule, f, n, never);
}

std::optional<WorkedSolution> WorkSolution(IntegrationRule rule, const FunctionModel& f, std::uint32_t n,
                                           const std::atomic<bool>& stop, const EvaluationPlan& plan,
                                           const WorkedLineSink& onLine) {
    if (stop.load(std::memory_order_relaxed)) return std::nullopt;
    WorkedSolution w;
    w.Rule = rule;
    w.Count = n;
    // A rule without parts of its own works in levels: Romberg's scheme.
    if (InfoOf(rule).Worked.PartCount == 0) {
        w.Result = WorkedSolution::Outcome::Romberg;
        return w;
    }
    // Tested before the division by n; a refused count returns with no lines and a width of 0.
    if (!AcceptsCount(rule, n)) {
        w.Result = WorkedSolution::Outcome::Refused;
        return w;
    }
    const Real a = f.IntervalStart;
    const Real b = f.IntervalEnd;
    const Real h = Div(Sub(b, a), static_cast<Real>(n));
    w.Width = h;
    const GridNode x{h, a};
    const MidpointNode m{h, a};
    const WorkedSteps& steps = InfoOf(rule).Worked;
    std::vector<Part> parts;
    for (int k = 0; k < steps.PartCount; ++k) {
        const WorkedPart& p = steps.Parts[static_cast<std::size_t>(k)];
        // Only end points use this choice; loops go into S whatever it says.
        const SumIndex sum = p.ToEnds ? E : S;
        // The last index is formed in 64-bit signed arithmetic, so a negative offset cannot wrap:
        // n = 1 with offset -2 gives -1, and the loop is empty. First 1, step 2, offset -1 and n =
        // 6 give the indices 1, 3, 5.
        const IndexRange range{.First = p.First,
                               .Last = std::int64_t{n} + p.LastFromN,
                               .Step = p.Step,
                               .Weight = static_cast<int>(p.Weight)};
        switch (p.Nodes) {
        case WorkedPart::Kind::Start: parts.push_back(At({a, 0, static_cast<Real>(p.Weight), sum})); break;
        // Takes b itself, not n*h + a, which rounding may shift away from b.
        case WorkedPart::Kind::End: parts.push_back(At({b, n, static_cast<Real>(p.Weight), sum})); break;
        case WorkedPart::Kind::Grid: parts.push_back(Along(Loop::UpTo(x, range), 'x')); break;
        case WorkedPart::Kind::Midpoints: parts.push_back(Along(Loop::UpTo(m, range), 'm')); break;
        }
    }
    const bool fromZero = steps.FromZero;
    w.Evaluations = CountOf(parts);

    Writer writer(f, n, w, w.Evaluations, stop, plan, onLine);
    if (fromZero) writer.StartAtZero(S);
    for (const Part& part : parts) {
        writer.Add(part);
        if (writer.Stopped()) return std::nullopt;
    }
    const Real s = writer.Sum(S);
    // The grouping of each product is part of the result, since another order may round
    // differently. For the chord, E = 8, S = 5 and h = 0.5 give 8 * 0.25 = 2 and 2.5, so Q = 4.5.
    switch (steps.Closing) {
    case WorkedClosing::SumTimesWidth: w.Value = writer.Close("Q = S·h", Mul(s, h)); break;
    case WorkedClosing::Chord: {
        const Real ends = writer.Close("E·h/2", Mul(writer.Sum(E), Div(h, 2)));
        const Real inner = writer.Close("S·h", Mul(s, h));
        w.Value = writer.Close("Q = E·h/2 + S·h", kurvilo::Add(ends, inner));
        break;
    }
    case WorkedClosing::Simpson: w.Value = writer.Close("Q = (h/3)·S", Mul(Div(h, 3), s)); break;
    case WorkedClosing::ThreeEighths: {
        // 0.375 is exact in binary, so the factor 3/8 adds no rounding of its own.
        const Real scaled = writer.Close("S·3/8", Mul(s, 0.375L));
        w.Value = writer.Close("Q = (S·3/8)·h", Mul(scaled, h));
        break;
    }
    case WorkedClosing::None: break;
    }
    return w;
}

namespace {

std::string FractionText(const Rational& q) {
    const std::string p = numerator(q).str();
    const std::string d = denominator(q).str();
    std::string text = d == "1" ? p : p + "/" + d;
    if (text.size() <= FractionLength) return text;
    // The minus sign counts towards the length limit but not as a digit. A whole number that is
    // too long is reported with a denominator of 1 digit.
    const std::size_t digits = p.size() - (p.front() == '-' ? 1 : 0);
    return "Bruch aus " + std::to_string(digits) + " und " + std::to_string(d.size()) + " Ziffern";
}

}  // namespace

std::vector<WorkedFraction> ExactFractions(const WorkedSolution& w, const FunctionModel& f) {
    std::vector<WorkedFraction> fractions(w.Lines.size());
    if (w.Result != WorkedSolution::Outcome::Worked) return fractions;
    // Horner's scheme from the highest coefficient down. Coefficients 1, 0, 2 at x = 3/2 give 2,
    // then 3, then 11/2. Without coefficients the value is 0.
    const auto exactF = [&f](const Rational& x) {
        Rational sum = 0;
        for (std::size_t k = f.Coefficients.size(); k-- > 0;)
            sum = sum * x + ExactRational(f.Coefficients[k]);
        return sum;
    };
    std::array<Rational, 2> sums{};
    bool complete = true;  // no evaluation left out so far
    std::vector<Rational> closing;
    for (std::size_t i = 0; i < w.Lines.size(); ++i) {
        const WorkedLine& line = w.Lines[i];
        WorkedFraction& out = fractions[i];
        if (line.Type == WorkedLine::Kind::Omitted) {
            complete = false;
            continue;
        }
        if (line.Type == WorkedLine::Kind::Evaluation) {
            const Rational term = ExactRational(line.Weight) * exactF(ExactRational(line.Node));
            // Compared as text, because == on the const char* itself would compare addresses.
            Rational& sum = sums[std::string_view(line.SumName) == "E" ? E : S];
            sum += term;
            out.Term = FractionText(term);
            // After a gap the term is still exact and shown, but the sum lacks the omitted terms.
            out.Sum = complete ? FractionText(sum) : "–";
        }
    }
    if (!complete) {
        for (std::size_t i = 0; i < w.Lines.size(); ++i)
            if (w.Lines[i].Type == WorkedLine::Kind::Closing) fractions[i].Sum = "–";
        return fractions;
    }
    // The closing steps of each rule, as WorkSolution forms them, exactly.
    const Rational h = ExactRational(w.Width);
    // Each case must yield as many values, in the same order, as WorkSolution makes Close calls
    // for it, because they are matched by position below.
    switch (InfoOf(w.Rule).Worked.Closing) {
    case WorkedClosing::SumTimesWidth: closing = {sums[S] * h}; break;
    case WorkedClosing::Chord: {
        const Rational ends = sums[E] * h / 2;
        const Rational inner = sums[S] * h;
        closing = {ends, inner, ends + inner};
        break;
    }
    case WorkedClosing::Simpson: closing = {h / 3 * sums[S]}; break;
    case WorkedClosing::ThreeEighths: {
        const Rational scaled = sums[S] * 3 / 8;
        closing = {scaled, scaled * h};
        break;
    }
    case WorkedClosing::None: break;
    }
    // Counts closing lines only, so the k-th closing line receives the k-th exact value.
    std::size_t next = 0;
    for (std::size_t i = 0; i < w.Lines.size(); ++i)
        if (w.Lines[i].Type == WorkedLine::Kind::Closing && next < closing.size())
            fractions[i].Sum = FractionText(closing[next++]);
    return fractions;
}

}  // namespace kurvilo
