// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/detail/ExactMaximum.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kurvilo::detail {
namespace {

// Numbers beyond this many bits are not tried as exact rational maxima:
// the search and its proof would cost more than the bounds themselves.
constexpr long ModerateBits = 4096;
// Beyond this many bits the enclosure is also kept shortened.
constexpr long LongBits = 512;

// The polynomial as integer coefficients G_j over one common denominator
// (no leading zero), evaluated in binary fractions, and its coefficients
// rounded, which only guide the search for its zeros.
struct Scaled {
    std::vector<Integer> Exact;
    std::vector<Real> Rounded;
    Integer Denominator;

    Scaled(std::vector<Integer> scaled, const Integer& denominator)
        : Exact(std::move(scaled)), Denominator(denominator) {
        while (!Exact.empty() && Exact.back() == 0) Exact.pop_back();
        for (const Integer& c : Exact) Rounded.push_back(RoundQuotient(c, denominator));
    }
    int Degree() const { return static_cast<int>(Exact.size()) - 1; }
    Scaled Derivative() const {
        std::vector<Integer> d;
        for (std::size_t j = 1; j < Exact.size(); ++j) d.push_back(Exact[j] * static_cast<unsigned long>(j));
        return Scaled(std::move(d), Denominator);
    }
    // The denominator times the value at x.
    Dyadic At(const Dyadic& x) const {
        Dyadic s;
        for (auto c = Exact.rbegin(); c != Exact.rend(); ++c) s = Sum(Product(s, x), {*c, 0});
        return s;
    }
    int SignAt(Real x) const { return Sign(At(ExactDyadic(x))); }
    Real ApproximateAt(Real x) const {
        Real s = 0;
        for (auto c = Rounded.rbegin(); c != Rounded.rend(); ++c) s = s * x + *c;
        return s;
    }
};

// A closed interval of extended values.
struct Bracket {
    Real Low;
    Real High;
};

// p has one zero in (l, r), where it changes sign from sl to -sl. Bisection
// on rounded values finds it quickly; the bracket is then widened until
// the exact signs at its ends confirm it.
Bracket EncloseZero(const Scaled& p, Real l, Real r, int sl) {
    Real low = l, high = r;
    // Halving the exponent first: from 1E4900 to a zero near 1 takes a few
    // dozen steps instead of thousands.
    auto exponentOf = [](Real v) {
        int e = -16445;
        if (v != 0) Frexp(Abs(v), &e);
        return e;
    };
    for (int step = 0; step < (1 << 15); ++step) {
        Real middle = low / 2 + high / 2;
        const Real top = std::max(Abs(low), Abs(high));
        if (top > 0x1p64L || top < 0x1p-64L) {
            const int el = exponentOf(low), eh = exponentOf(high);
            if (low < 0 && high > 0)
                middle = 0;
            else if (std::abs(el - eh) > 2)
                middle = Ldexp(Real(low < 0 || high < 0 ? -1 : 1), (el + eh) / 2);
        }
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
std::vector<Bracket> Zeros(const Scaled& p, Real lo, Real hi) {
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

// The denominator times max|g| over the bracket, and a value of |g| in it:
// g(c + t) = sum t_j t^j, so |g| <= sum |t_j| r^j for |t| <= r, and |g(c)|
// = |t_0|.
std::pair<Dyadic, Dyadic> MaxAbsOver(const Scaled& g, const Bracket& b) {
    const Dyadic low = ExactDyadic(b.Low);
    if (b.Low == b.High) {
        Dyadic value = Magnitude(g.At(low));
        return {value, value};
    }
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
    return {sum, t.empty() ? Dyadic{} : Magnitude(t.front())};
}

// Polynomials over the rationals, for the few exact decisions.
using Poly = RationalPolynomial;

void Trim(Poly& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}
int DegreeOf(const Poly& p) { return static_cast<int>(p.size()) - 1; }

Rational ValueAt(const Poly& p, const Rational& x) {
    Rational s = 0;
    for (auto c = p.rbegin(); c != p.rend(); ++c) s = s * x + *c;
    return s;
}
int SignAt(const Poly& p, const Rational& x) { return ValueAt(p, x).sign(); }

Poly DerivativeOf(const Poly& p) {
    Poly d;
    for (std::size_t j = 1; j < p.size(); ++j) d.push_back(p[j] * static_cast<unsigned long>(j));
    Trim(d);
    return d;
}

Poly Monic(Poly p) {
    Trim(p);
    if (p.empty()) return p;
    const Rational lead = p.back();
    for (Rational& c : p) c /= lead;
    return p;
}

// a = q b + r with deg r < deg b; b is not zero.
std::pair<Poly, Poly> Divided(Poly a, const Poly& b) {
    Trim(a);
    Poly q;
    const int db = DegreeOf(b);
    if (DegreeOf(a) >= db) q.assign(static_cast<std::size_t>(DegreeOf(a) - db + 1), Rational(0));
    while (DegreeOf(a) >= db) {
        const int shift = DegreeOf(a) - db;
        const Rational factor = a.back() / b.back();
        q[static_cast<std::size_t>(shift)] = factor;
        for (int j = 0; j <= db; ++j)
            a[static_cast<std::size_t>(j + shift)] -= factor * b[static_cast<std::size_t>(j)];
        a.pop_back();
        Trim(a);
    }
    Trim(q);
    return {q, a};
}

Poly Gcd(Poly a, Poly b) {
    Trim(a);
    Trim(b);
    while (!b.empty()) {
        Poly r = Divided(a, b).second;
        a = std::move(b);
        b = std::move(r);
    }
    return Monic(a);
}

Poly Minus(Poly a, const Poly& b) {
    if (a.size() < b.size()) a.resize(b.size(), Rational(0));
    for (std::size_t j = 0; j < b.size(); ++j) a[j] -= b[j];
    Trim(a);
    return a;
}

Poly Product(const Poly& a, const Poly& b) {
    if (a.empty() || b.empty()) return {};
    Poly p(a.size() + b.size() - 1, Rational(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) p[i + j] += a[i] * b[j];
    return p;
}

// The product of the square-free factors of a monic p whose zeros have odd
// multiplicity (Yun's decomposition p = s_1 s_2^2 s_3^3 ...): p has the
// sign of it wherever neither is 0, since the rest is a square.
Poly OddPart(const Poly& p) {
    Poly odd{Rational(1)};
    const Poly derivative = DerivativeOf(p);
    const Poly common = Gcd(p, derivative);
    Poly b = Divided(p, common).first;
    Poly d = Minus(Divided(derivative, common).first, DerivativeOf(b));
    for (int i = 1; DegreeOf(b) > 0; ++i) {
        const Poly s = Gcd(b, d);
        if (i % 2 == 1) odd = Product(odd, s);
        b = Divided(b, s).first;
        d = Minus(Divided(d, s).first, DerivativeOf(b));
    }
    return Monic(odd);
}

int Variations(const std::vector<Poly>& chain, const Rational& x) {
    int count = 0, last = 0;
    for (const Poly& p : chain) {
        const int s = SignAt(p, x);
        if (s == 0) continue;
        if (last != 0 && s != last) ++count;
        last = s;
    }
    return count;
}

// The zeros of a square-free p in the open interval (lo, hi), lo < hi.
int ZerosInside(Poly p, const Rational& lo, const Rational& hi) {
    for (const Rational* end : {&lo, &hi})
        if (DegreeOf(p) > 0 && SignAt(p, *end) == 0) p = Divided(p, Poly{-*end, Rational(1)}).first;
    if (DegreeOf(p) <= 0) return 0;
    std::vector<Poly> chain{p, DerivativeOf(p)};
    for (;;) {
        Poly r = Divided(chain[chain.size() - 2], chain.back()).second;
        if (r.empty()) break;
        for (Rational& c : r) c = -c;
        chain.push_back(std::move(r));
    }
    return Variations(chain, lo) - Variations(chain, hi);
}

Rational Floor(const Rational& x) {
    Integer q, r;
    divide_qr(numerator(x), denominator(x), q, r);
    if (r < 0) --q;
    return Rational(q);
}

// The rational with the smallest denominator in [x, y], 0 <= x <= y, from
// their common continued fraction; none when it is long.
std::optional<Rational> Simplest(Rational x, Rational y) {
    std::vector<Rational> terms;
    for (;;) {
        if (terms.size() > 200) return std::nullopt;
        const Rational whole = Floor(x);
        if (whole == x) {
            terms.push_back(whole);
            break;
        }
        if (whole + 1 <= y) {
            terms.push_back(whole + 1);
            break;
        }
        terms.push_back(whole);
        Rational next = 1 / (y - whole);
        y = 1 / (x - whole);
        x = std::move(next);
    }
    Rational v = terms.back();
    for (auto t = terms.rbegin() + 1; t != terms.rend(); ++t) v = *t + 1 / v;
    return v;
}

long BitsOf(const Quotient& q) { return std::max(BitLength(q.P), BitLength(q.Q)); }

}  // namespace

std::pair<Dyadic, Dyadic> Shortened(const Quotient& q) {
    constexpr long ShortBits = 128;
    if (q.P == 0) return {Dyadic{}, Dyadic{}};
    // Only the leading bits of P and Q matter: P' 2^sp <= P < (P' + 1) 2^sp.
    constexpr long Kept = ShortBits + 64;
    const long sp = std::max(BitLength(q.P) - Kept, 0L);
    const long sq = std::max(BitLength(q.Q) - Kept, 0L);
    const Integer p = Shifted(q.P, -sp);
    const Integer d = Shifted(q.Q, -sq);
    const long shift = ShortBits - (BitLength(p) - BitLength(d));
    Integer n, rest;
    divide_qr(Shifted(p, std::max(shift, 0L)), Shifted(Integer(d + (sq > 0 ? 1 : 0)), std::max(-shift, 0L)),
              n, rest);
    Dyadic low{n, sp - sq - shift};
    Integer m;
    divide_qr(Shifted(Integer(p + (sp > 0 ? 1 : 0)), std::max(shift, 0L)), Shifted(d, std::max(-shift, 0L)),
              m, rest);
    if (rest != 0) ++m;
    return {std::move(low), Dyadic{m, sp - sq - shift}};
}

namespace {}  // namespace

Quotient Over(const Dyadic& v, const Integer& d) {
    return {Shifted(v.N, std::max(v.E, 0L)), Shifted(d, std::max(-v.E, 0L))};
}

int Compare(const Quotient& x, const Quotient& y) {
    const Integer left = x.P * y.Q;
    const Integer right = y.P * x.Q;
    return left < right ? -1 : left > right ? 1 : 0;
}

int Compare(const Quotient& x, const Dyadic& y) {
    Integer left = x.P;
    Integer right = x.Q * y.N;
    if (y.E >= 0)
        right <<= static_cast<unsigned long>(y.E);
    else
        left <<= static_cast<unsigned long>(-y.E);
    return left < right ? -1 : left > right ? 1 : 0;
}

Rational Reduced(const Quotient& q) { return Rational(q.P, q.Q); }

Real RoundedUpward(const Quotient& q) {
    Real r = RoundQuotient(q.P, q.Q);
    if (!IsFinite(r)) return r;
    // r < P / Q exactly, with r = R 2^F: R Q 2^F < P.
    const Dyadic exact = ExactDyadic(r);
    const Integer scaledR = Shifted(Integer(exact.N * q.Q), std::max(exact.E, 0L));
    if (scaledR < Shifted(q.P, std::max(-exact.E, 0L)))
        r = NextAfter(r, std::numeric_limits<Real>::infinity());
    return r;
}

bool NonPositiveOn(Poly p, const Rational& lo, const Rational& hi) {
    Trim(p);
    if (p.empty()) return true;
    if (lo == hi || DegreeOf(p) == 0) return ValueAt(p, lo) <= 0 && ValueAt(p, hi) <= 0;
    const int lead = p.back().sign();
    const Poly odd = OddPart(Monic(p));
    if (DegreeOf(odd) == 0) return lead < 0;
    // A zero of odd multiplicity inside is a change of sign.
    if (ZerosInside(odd, lo, hi) > 0) return false;
    return lead * SignAt(odd, (lo + hi) / 2) < 0;
}

bool NegativeOn(Poly p, const Rational& lo, const Rational& hi) {
    Trim(p);
    if (p.empty()) return false;
    if (SignAt(p, lo) >= 0 || SignAt(p, hi) >= 0) return false;
    if (lo == hi || DegreeOf(p) == 0) return true;
    const Poly squareFree = Divided(p, Gcd(p, DerivativeOf(p))).first;
    return ZerosInside(squareFree, lo, hi) == 0;
}

ExactMaximum::ExactMaximum(RationalPolynomial g, Real lo, Real hi)
    : g_(std::move(g)), lo_(ExactRational(std::min(lo, hi))), hi_(ExactRational(std::max(lo, hi))) {
    Trim(g_);
    if (lo > hi) std::swap(lo, hi);
    // g = G / L with integers G_j and L the least common denominator.
    Integer common = 1;
    for (const Rational& c : g_) common = lcm(common, Integer(denominator(c)));
    std::vector<Integer> scaled;
    for (const Rational& c : g_) scaled.push_back(numerator(c) * (common / denominator(c)));
    const Scaled p(std::move(scaled), common);
    const auto larger = [](const Dyadic& x, const Dyadic& y) { return detail::Compare(x, y) >= 0 ? x : y; };
    // Every value at a point of [lo, hi] is a lower bound of the maximum;
    // every bracket's Taylor bound an upper bound of it there.
    Dyadic low = larger(Magnitude(p.At(ExactDyadic(lo))), Magnitude(p.At(ExactDyadic(hi))));
    Dyadic high = low;
    if (p.Degree() >= 1)
        for (const Bracket& bracket : Zeros(p.Derivative(), lo, hi)) {
            const auto [upper, value] = MaxAbsOver(p, bracket);
            high = larger(high, upper);
            low = larger(low, value);
        }
    low_ = Over(low, common);
    high_ = Over(high, common);
    exact_ = detail::Compare(low, high) == 0;
    long_ = BitsOf(high_) > LongBits;
    if (long_) {
        shortLow_ = Shortened(low_).first;
        shortHigh_ = Shortened(high_).second;
    }
}

std::optional<Rational> ExactMaximum::Value() const {
    if (BitsOf(high_) > ModerateBits) return std::nullopt;
    if (exact_) return Reduced(high_);
    // A rational maximum at an irrational point (x^5 - 5x^3: |f'| at
    // x = sqrt(1.5)) or at a point no binary fraction (1/3): the simplest
    // rational between the bounds, if the maximum is it.
    const std::optional<Rational> candidate = Simplest(Reduced(low_), Reduced(high_));
    if (!candidate || BitLength(denominator(*candidate)) > 64) return std::nullopt;
    const Quotient t{numerator(*candidate), denominator(*candidate)};
    if (AtMost(t) && !Below(t)) return candidate;
    return std::nullopt;
}

Real ExactMaximum::Upward() const {
    Real r = RoundedUpward(long_ ? Over(shortHigh_, Integer(1)) : high_);
    while (!exact_ && IsFinite(r)) {
        const Real below = NextAfter(r, -std::numeric_limits<Real>::infinity());
        if (below < 0 || !AtMost(Over(ExactDyadic(below), Integer(1)))) break;
        r = below;
    }
    return r;
}

bool ExactMaximum::AtMost(const Quotient& t) const {
    if (long_) {
        if (Compare(t, shortHigh_) >= 0) return true;
        if (Compare(t, shortLow_) < 0) return false;
    }
    if (Compare(t, high_) >= 0) return true;
    if (Compare(t, low_) < 0) return false;
    const Rational threshold = Reduced(t);
    Poly minusG;
    for (const Rational& c : g_) minusG.push_back(-c);
    return NonPositiveOn(Minus(g_, Poly{threshold}), lo_, hi_) &&
           NonPositiveOn(Minus(minusG, Poly{threshold}), lo_, hi_);
}

bool ExactMaximum::Below(const Quotient& t) const {
    if (long_) {
        if (Compare(t, shortHigh_) > 0) return true;
        if (Compare(t, shortLow_) <= 0) return false;
    }
    if (Compare(t, high_) > 0) return true;
    if (Compare(t, low_) <= 0) return false;
    const Rational threshold = Reduced(t);
    Poly minusG;
    for (const Rational& c : g_) minusG.push_back(-c);
    return NegativeOn(Minus(g_, Poly{threshold}), lo_, hi_) &&
           NegativeOn(Minus(minusG, Poly{threshold}), lo_, hi_);
}

}  // namespace kurvilo::detail
