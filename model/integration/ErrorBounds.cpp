// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ErrorBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "integration/detail/Dyadic.h"
#include "integration/detail/ExactArithmetic.h"

namespace kurvilo {
namespace {

using detail::Dyadic;
using detail::ExactDyadic;

// A polynomial exactly, as integer coefficients G_j over one common
// denominator (coefficient of x^j at j, no leading zero), evaluated in
// binary fractions, and its coefficients rounded, which only guide the
// search for its zeros.
struct Polynomial {
    std::vector<Integer> Exact;
    std::vector<Real> Rounded;

    Polynomial(std::vector<Integer> scaled, const Integer& denominator)
        : Exact(std::move(scaled)), denominator_(denominator) {
        while (!Exact.empty() && Exact.back() == 0) Exact.pop_back();
        for (const Integer& c : Exact) Rounded.push_back(detail::RoundQuotient(c, denominator));
    }
    int Degree() const { return static_cast<int>(Exact.size()) - 1; }
    Polynomial Derivative() const {
        std::vector<Integer> d;
        for (std::size_t j = 1; j < Exact.size(); ++j) d.push_back(Exact[j] * static_cast<unsigned long>(j));
        return Polynomial(std::move(d), denominator_);
    }
    // The denominator times the value at x.
    Dyadic At(const Dyadic& x) const {
        Dyadic s;
        for (auto c = Exact.rbegin(); c != Exact.rend(); ++c) s = detail::Sum(detail::Product(s, x), {*c, 0});
        return s;
    }
    int SignAt(Real x) const { return detail::Sign(At(ExactDyadic(x))); }
    Real ApproximateAt(Real x) const {
        Real s = 0;
        for (auto c = Rounded.rbegin(); c != Rounded.rend(); ++c) s = s * x + *c;
        return s;
    }

private:
    Integer denominator_;
};

// A closed interval of extended values.
struct Bracket {
    Real Low;
    Real High;
};

// p has one zero in (l, r), where it changes sign from sl to -sl. Bisection
// on rounded values finds it quickly; the bracket is then widened until
// the exact signs at its ends confirm it.
Bracket EncloseZero(const Polynomial& p, Real l, Real r, int sl) {
    Real low = l, high = r;
    for (int step = 0; step < (1 << 15); ++step) {
        const Real middle = low / 2 + high / 2;
        if (!(middle > low && middle < high)) break;
        const Real v = p.ApproximateAt(middle);
        const int s = v > 0 ? 1 : v < 0 ? -1 : p.SignAt(middle);
        if (s == 0) return {middle, middle};
        (s == sl ? low : high) = middle;
    }
    Real widen = high - low;
    for (;;) {
        const int sLow = p.SignAt(low);
        const int sHigh = p.SignAt(high);
        if (sLow != -sl && sHigh != sl) return {low, high};
        if (widen == 0) widen = std::max(Abs(low), Abs(high)) * 0x1p-63L;
        if (widen == 0 || !IsFinite(widen)) widen = std::numeric_limits<Real>::denorm_min();
        low = std::max(l, low - widen);
        high = std::min(r, high + widen);
        widen *= 2;
    }
}

// Brackets, sorted and disjoint, that hold every zero of p in [lo, hi];
// between them p has no zero. p is not the zero polynomial.
std::vector<Bracket> Zeros(const Polynomial& p, Real lo, Real hi) {
    std::vector<Bracket> found;
    if (p.Degree() <= 0) return found;
    // Between the zeros of p', p is strictly monotone: at most one zero.
    auto monotonePiece = [&](Real l, Real r) {
        const int sl = p.SignAt(l);
        const int sr = p.SignAt(r);
        if (sl == 0) found.push_back({l, l});
        if (sl * sr < 0) found.push_back(EncloseZero(p, l, r, sl));
        if (sr == 0 && r != l) found.push_back({r, r});
    };
    Real from = lo;
    for (const Bracket& b : Zeros(p.Derivative(), lo, hi)) {
        if (from < b.Low) monotonePiece(from, b.Low);
        found.push_back(b);
        from = b.High;
    }
    if (from < hi) monotonePiece(from, hi);
    std::vector<Bracket> merged;
    for (const Bracket& b : found) {
        if (!merged.empty() && b.Low <= merged.back().High)
            merged.back().High = std::max(merged.back().High, b.High);
        else
            merged.push_back(b);
    }
    return merged;
}

// The denominator times max|g| over the bracket: g(c + t) = sum t_j t^j,
// so |g| <= sum |t_j| r^j for |t| <= r.
Dyadic MaxAbsOver(const Polynomial& g, const Bracket& b) {
    using namespace detail;
    const Dyadic low = ExactDyadic(b.Low);
    if (b.Low == b.High) return Magnitude(g.At(low));
    const Dyadic high = ExactDyadic(b.High);
    const Dyadic centre = Halved(Sum(low, high));
    const Dyadic radius = Halved(Sum(high, Negated(low)));
    // Taylor coefficients about the centre by repeated synthetic division.
    std::vector<Dyadic> t;
    for (const Integer& c : g.Exact) t.push_back({c, 0});
    const std::size_t n = t.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = n - 1; j > i; --j) t[j - 1] = Sum(t[j - 1], Product(centre, t[j]));
    Dyadic sum;
    Dyadic power{1, 0};
    for (const Dyadic& c : t) {
        sum = Sum(sum, Product(Magnitude(c), power));
        power = Product(power, radius);
    }
    return sum;
}

// P / Q for Q > 0, not reduced: a gcd of numbers of many thousand bits
// would cost far more than everything else here.
struct Quotient {
    Integer P;
    Integer Q;
};

Quotient Over(const Dyadic& v, const Integer& d) {
    return {detail::Shifted(v.N, std::max(v.E, 0L)), detail::Shifted(d, std::max(-v.E, 0L))};
}

Real RoundedUpward(const Quotient& q) {
    Real r = detail::RoundQuotient(q.P, q.Q);
    if (!IsFinite(r)) return r;
    // r < P / Q exactly, with r = R 2^F: R Q 2^F < P.
    const Dyadic exact = ExactDyadic(r);
    const Integer scaledR = detail::Shifted(Integer(exact.N * q.Q), std::max(exact.E, 0L));
    if (scaledR < detail::Shifted(q.P, std::max(-exact.E, 0L)))
        r = NextAfter(r, std::numeric_limits<Real>::infinity());
    return r;
}

Real RoundedUpToDigits(const Quotient& exact, int digits) {
    const Real v = detail::RoundQuotient(exact.P, exact.Q);
    if (exact.P.sign() <= 0 || !IsFinite(v)) return v;
    // Below half the smallest subnormal: any positive value bounds it.
    if (v == 0) return std::numeric_limits<Real>::denorm_min();
    // v = m 10^e with 10^(digits-1) <= m < 10^digits, m rounded up.
    int e = static_cast<int>(Floor(Log10(v))) - (digits - 1);
    const Integer limit = pow(Integer(10), static_cast<unsigned>(digits));
    auto tenTo = [](int exponent) {
        return Integer(pow(Integer(10), static_cast<unsigned>(std::abs(exponent))));
    };
    for (;;) {
        // m = ceil(P / (Q 10^e)), with P > 0.
        const Integer p = e < 0 ? Integer(exact.P * tenTo(e)) : exact.P;
        const Integer q = e > 0 ? Integer(exact.Q * tenTo(e)) : exact.Q;
        Integer m, rest;
        divide_qr(p, q, m, rest);
        if (rest > 0) ++m;
        if (m >= limit) {
            ++e;  // log10 was a little low, or m rounded up to 10^digits
            continue;
        }
        if (m * 10 < limit) {
            --e;
            continue;
        }
        return e >= 0 ? detail::RoundQuotient(Integer(m * tenTo(e)), Integer(1))
                      : detail::RoundQuotient(m, tenTo(e));
    }
}

}  // namespace

std::optional<BoundTerms> BoundTermsOf(IntegrationRule rule) {
    switch (rule) {
    case IntegrationRule::RectangleUpper:
    case IntegrationRule::RectangleLower: return BoundTerms{1, 1, 2, 1};
    case IntegrationRule::TrapezoidChord: return BoundTerms{2, 2, 12, 1};
    case IntegrationRule::TrapezoidTangent: return BoundTerms{2, 2, 24, 1};
    case IntegrationRule::Simpson: return BoundTerms{4, 4, 2880, 1};
    case IntegrationRule::ThreeEighths: return BoundTerms{4, 4, 80, 3};
    case IntegrationRule::Romberg: return std::nullopt;
    }
    return std::nullopt;
}

Real RoundUpward(const Rational& q) { return RoundedUpward({numerator(q), denominator(q)}); }

Real RoundUpToDigits(Real v, int digits) {
    if (!(v > 0) || !IsFinite(v)) return v;
    return RoundedUpToDigits(Over(ExactDyadic(v), Integer(1)), digits);
}

Real RoundUpToDigits(const Rational& exact, int digits) {
    return RoundedUpToDigits({numerator(exact), denominator(exact)}, digits);
}

Real MaxAbsOnInterval(const std::vector<Rational>& coefficients, Real lo, Real hi) {
    // g = G / L with integers G_j and L the least common denominator.
    Integer denominator = 1;
    for (const Rational& c : coefficients)
        denominator = lcm(denominator, Integer(boost::multiprecision::denominator(c)));
    std::vector<Integer> scaled;
    for (const Rational& c : coefficients)
        scaled.push_back(boost::multiprecision::numerator(c) *
                         (denominator / boost::multiprecision::denominator(c)));
    const Polynomial g(std::move(scaled), denominator);
    const auto larger = [](const Dyadic& x, const Dyadic& y) { return detail::Compare(x, y) >= 0 ? x : y; };
    Dyadic best = larger(detail::Magnitude(g.At(ExactDyadic(lo))), detail::Magnitude(g.At(ExactDyadic(hi))));
    // An interior maximum of |g| lies at a zero of g'.
    if (g.Degree() >= 1)
        for (const Bracket& bracket : Zeros(g.Derivative(), lo, hi))
            best = larger(best, MaxAbsOver(g, bracket));
    return RoundedUpward(Over(best, denominator));
}

ErrorBounds::ErrorBounds(const FunctionModel& f)
    : width_(std::make_shared<const Dyadic>(
          detail::Sum(ExactDyadic(f.IntervalEnd), detail::Negated(ExactDyadic(f.IntervalStart))))) {
    std::vector<Rational> derivative;
    for (const Real c : f.Coefficients) derivative.push_back(ExactRational(c));
    for (int k = 1; k < static_cast<int>(maxima_.size()); ++k) {
        derivative.erase(derivative.begin());
        for (std::size_t j = 0; j < derivative.size(); ++j)
            derivative[j] *= static_cast<unsigned long>(j + 1);
        if (k != 3)
            maxima_[static_cast<std::size_t>(k)] =
                MaxAbsOnInterval(derivative, f.IntervalStart, f.IntervalEnd);
    }
}

std::optional<Real> ErrorBounds::Bound(IntegrationRule rule, std::uint64_t n, int digits) const {
    const std::optional<BoundTerms> terms = BoundTermsOf(rule);
    if (!terms || n == 0 || n % terms->CountStep != 0) return std::nullopt;
    const Real maximum = MaxAbsDerivative(terms->Derivative);
    if (!IsFinite(maximum)) return maximum;
    // (b - a) h^p / C M = (b - a)^(p+1) M / (C n^p)
    Dyadic product = ExactDyadic(maximum);
    for (int i = 0; i <= terms->Power; ++i) product = detail::Product(product, *width_);
    const Quotient bound = Over(product, pow(Integer(n), static_cast<unsigned>(terms->Power)) *
                                             static_cast<unsigned>(terms->Divisor));
    return digits > 0 ? RoundedUpToDigits(bound, digits) : RoundedUpward(bound);
}

std::optional<std::uint64_t> ErrorBounds::CountFor(IntegrationRule rule, Real epsilon) const {
    const std::optional<BoundTerms> terms = BoundTermsOf(rule);
    if (!terms || !(epsilon > 0)) return std::nullopt;
    const std::uint64_t step = terms->CountStep;
    // In multiples m of the step; the bound falls as m grows.
    auto meets = [&](std::uint64_t m) { return *Bound(rule, m * step) <= epsilon; };
    const std::uint64_t top = MaxCount / step;
    if (!meets(top)) return std::nullopt;
    // n^p >= (b - a)^(p+1) M / (C epsilon) gives the answer or a neighbour
    // of it; where the estimate fails (beyond the extended range), bisection.
    const Real estimate =
        Ceil(Pow(Pow(detail::RoundQuotient(*width_, Integer(1)), static_cast<Real>(terms->Power + 1)) *
                     MaxAbsDerivative(terms->Derivative) / (terms->Divisor * epsilon),
                 Real(1.0L) / terms->Power) /
             step);
    if (estimate >= 0 && estimate < static_cast<Real>(top)) {
        const std::uint64_t m = std::max<std::uint64_t>(static_cast<std::uint64_t>(estimate), 1);
        for (const std::uint64_t candidate : {m, m + 1, m - 1})
            if (candidate >= 1 && meets(candidate) && (candidate == 1 || !meets(candidate - 1)))
                return candidate * step;
    }
    std::uint64_t failing = 0, meeting = top;
    while (meeting - failing > 1) {
        const std::uint64_t middle = failing + (meeting - failing) / 2;
        (meets(middle) ? meeting : failing) = middle;
    }
    return meeting * step;
}

}  // namespace kurvilo
