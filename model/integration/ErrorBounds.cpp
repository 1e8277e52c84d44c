// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ErrorBounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "integration/ExactIntegral.h"
#include "integration/detail/Dyadic.h"
#include "integration/detail/ExactMaximum.h"

namespace kurvilo {

using detail::Dyadic;
using detail::ExactDyadic;
using detail::ExactMaximum;
using detail::Quotient;

struct ErrorBounds::Exact {
    // |b - a| to the powers 2, 3 and 5 that the bounds take.
    std::array<Quotient, 6> WidthPower;
    std::array<std::optional<ExactMaximum>, 5> Maxima;
};

namespace {

Integer TenTo(long e) { return pow(Integer(10), static_cast<unsigned>(e)); }

// m 10^e, the m with `digits` digits.
struct Decimal {
    Integer M;
    long E = 0;
};

Quotient ValueOf(const Decimal& d) {
    return d.E >= 0 ? Quotient{Integer(d.M * TenTo(d.E)), 1} : Quotient{d.M, TenTo(-d.E)};
}
Real NearestOf(const Decimal& d) {
    const Quotient q = ValueOf(d);
    return detail::RoundQuotient(q.P, q.Q);
}

// The smallest m 10^e >= q > 0 with `digits` digits in m.
Decimal UpToDigits(const Quotient& q, int digits) {
    const Integer limit = TenTo(digits);
    // A first guess of the exponent from the bits, corrected below.
    const double log10q =
        (static_cast<double>(detail::BitLength(q.P)) - static_cast<double>(detail::BitLength(q.Q))) * 0.30103;
    long e = static_cast<long>(std::floor(log10q)) - (digits - 1);
    for (;;) {
        // m = ceil(P / (Q 10^e)).
        const Integer p = e < 0 ? Integer(q.P * TenTo(-e)) : q.P;
        const Integer d = e > 0 ? Integer(q.Q * TenTo(e)) : q.Q;
        Integer m, rest;
        divide_qr(p, d, m, rest);
        if (rest > 0) ++m;
        if (m > limit) {
            ++e;
            continue;
        }
        if (m == limit) return {TenTo(digits - 1), e + 1};
        if (m * 10 <= limit) {
            --e;
            continue;
        }
        return {m, e};
    }
}

Decimal Previous(const Decimal& d, int digits) {
    if (d.M == TenTo(digits - 1)) return {Integer(TenTo(digits) - 1), d.E - 1};
    return {Integer(d.M - 1), d.E};
}

double Log2Of(const Integer& z) {
    const long bits = detail::BitLength(z);
    if (bits == 0) return -std::numeric_limits<double>::infinity();
    const long drop = std::max(bits - 60, 0L);
    return std::log2(detail::Shifted(abs(z), -drop).convert_to<double>()) + static_cast<double>(drop);
}
double Log2Of(const Quotient& q) { return Log2Of(q.P) - Log2Of(q.Q); }

}  // namespace

std::optional<BoundTerms> BoundTermsOf(IntegrationRule rule) {
    const IntegrationRuleInfo& info = InfoOf(rule);
    if (info.Bound.Divisor == 0) return std::nullopt;
    return BoundTerms{info.Bound.Derivative, info.Bound.Power, info.Bound.Divisor, info.CountMultiple};
}

Real RoundUpToDigits(Real v, int digits) {
    if (!(v > 0) || !IsFinite(v)) return v;
    return NearestOf(UpToDigits(detail::Over(ExactDyadic(v), Integer(1)), digits));
}

ErrorBounds::ErrorBounds(const FunctionModel& f) {
    auto exact = std::make_shared<Exact>();
    const Dyadic width = detail::Magnitude(
        detail::Sum(ExactDyadic(f.IntervalEnd), detail::Negated(ExactDyadic(f.IntervalStart))));
    Dyadic power{1, 0};
    for (Quotient& q : exact->WidthPower) {
        q = detail::Over(power, Integer(1));
        power = detail::Product(power, width);
    }
    std::vector<Rational> derivative;
    for (const Real c : f.Coefficients) derivative.push_back(ExactRational(c));
    for (int k = 1; k < static_cast<int>(exact->Maxima.size()); ++k) {
        derivative.erase(derivative.begin());
        for (std::size_t j = 0; j < derivative.size(); ++j)
            derivative[j] *= static_cast<unsigned long>(j + 1);
        if (k != 3)
            exact->Maxima[static_cast<std::size_t>(k)].emplace(derivative, f.IntervalStart, f.IntervalEnd);
    }
    exact_ = std::move(exact);
}

ErrorBounds::~ErrorBounds() = default;
ErrorBounds::ErrorBounds(const ErrorBounds&) = default;
ErrorBounds& ErrorBounds::operator=(const ErrorBounds&) = default;

namespace {

// The smallest extended value, or decimal of `digits` digits, that is not
// below M K, where Low <= M <= High: a guess from High, lowered while the
// value below still bounds M K exactly.
Real UpwardOf(const ExactMaximum& m, const Quotient& k, int digits) {
    if (m.High().P == 0) return 0;
    // c >= M K is M <= c / K; for c = N 2^E in linear time.
    const auto boundsDyadic = [&](const Dyadic& c) {
        Quotient t{Integer(c.N * k.Q), k.P};
        if (c.E >= 0)
            t.P = detail::Shifted(t.P, c.E);
        else
            t.Q = detail::Shifted(t.Q, -c.E);
        return m.AtMost(t);
    };
    // An upper bound of M K to start from: exact where the numbers are
    // short, else a few ulps above at most.
    const bool longNumbers = m.Long() || detail::BitLength(k.P) + detail::BitLength(k.Q) > 1024;
    const Quotient guess =
        longNumbers
            ? detail::Over(detail::Product(m.Long() ? m.ShortHigh() : detail::Shortened(m.High()).second,
                                           detail::Shortened(k).second),
                           Integer(1))
            : Times(m.High(), k);
    // Where the maximum is known exactly, so is M K.
    const bool exact = m.Exact() && !longNumbers;
    if (digits <= 0) {
        Real r = detail::RoundedUpward(guess);
        if (exact) return r;
        for (;;) {
            const Real below = NextAfter(r, -std::numeric_limits<Real>::infinity());
            if (!(below > 0) || !boundsDyadic(ExactDyadic(below))) return r;
            r = below;
        }
    }
    if (!IsFinite(detail::RoundQuotient(guess.P, guess.Q))) return std::numeric_limits<Real>::infinity();
    Decimal d = UpToDigits(guess, digits);
    while (!exact) {
        const Decimal below = Previous(d, digits);
        const Quotient value = ValueOf(below);
        if (!m.AtMost({Integer(value.P * k.Q), Integer(value.Q * k.P)})) break;
        d = below;
    }
    const Real nearest = NearestOf(d);
    // Below half the smallest subnormal: any positive value bounds it.
    return nearest == 0 ? std::numeric_limits<Real>::denorm_min() : nearest;
}

}  // namespace

Real ErrorBounds::MaxAbsDerivative(int k, int digits) const {
    const ExactMaximum& m = *exact_->Maxima[static_cast<std::size_t>(k)];
    return UpwardOf(m, Quotient{1, 1}, digits);
}

std::optional<std::pair<std::string, std::string>> ErrorBounds::ExactMaxAbsDerivative(int k) const {
    const std::optional<Rational> value = exact_->Maxima[static_cast<std::size_t>(k)]->Value();
    if (!value) return std::nullopt;
    return std::pair{numerator(*value).str(), denominator(*value).str()};
}

std::optional<Real> ErrorBounds::Bound(IntegrationRule rule, std::uint64_t n, int digits) const {
    const std::optional<BoundTerms> terms = BoundTermsOf(rule);
    if (!terms || n == 0 || n % terms->CountStep != 0) return std::nullopt;
    // (b - a) h^p / C M = (b - a)^(p+1) M / (C n^p)
    const Quotient k{exact_->WidthPower[static_cast<std::size_t>(terms->Power + 1)].P,
                     Integer(exact_->WidthPower[static_cast<std::size_t>(terms->Power + 1)].Q *
                             pow(Integer(n), static_cast<unsigned>(terms->Power)) *
                             static_cast<unsigned>(terms->Divisor))};
    if (k.P == 0) return Real(0);
    return UpwardOf(*exact_->Maxima[static_cast<std::size_t>(terms->Derivative)], k, digits);
}

namespace {

// The smallest multiple n = m step, 1 <= m <= top, whose bound meets the
// tolerance; `meets` falls from false to true as m grows.
template <typename Meets>
std::optional<std::uint64_t> SmallestMeeting(Meets meets, std::uint64_t top, double estimate) {
    if (!meets(top)) return std::nullopt;
    std::uint64_t m = 1;
    if (estimate >= static_cast<double>(top))
        m = top;
    else if (estimate > 1)
        m = static_cast<std::uint64_t>(estimate);
    // Gallop away from the guess to a failing and a meeting m, then halve.
    std::uint64_t failing = 0, meeting = top;
    if (meets(m)) {
        meeting = m;
        for (std::uint64_t step = 1; meeting > 1; step *= 2) {
            const std::uint64_t below = meeting > step ? meeting - step : 0;
            if (below == 0 || !meets(below)) {
                failing = below;
                break;
            }
            meeting = below;
        }
    } else {
        failing = m;
        for (std::uint64_t step = 1;; step *= 2) {
            const std::uint64_t above = std::min(top, failing + step);
            if (meets(above)) {
                meeting = above;
                break;
            }
            failing = above;
        }
    }
    while (meeting - failing > 1) {
        const std::uint64_t middle = failing + (meeting - failing) / 2;
        (meets(middle) ? meeting : failing) = middle;
    }
    return meeting;
}

}  // namespace

namespace {

std::optional<std::uint64_t> CountFor(const ErrorBounds::Exact& exact, IntegrationRule rule,
                                      const Quotient& eps) {
    const std::optional<BoundTerms> terms = BoundTermsOf(rule);
    if (!terms || eps.P <= 0) return std::nullopt;
    const ExactMaximum& maximum = *exact.Maxima[static_cast<std::size_t>(terms->Derivative)];
    const Quotient& width = exact.WidthPower[static_cast<std::size_t>(terms->Power + 1)];
    const std::uint64_t step = terms->CountStep;
    // (b - a)^(p+1) M / (C n^p) <= eps is M <= eps C n^p / (b - a)^(p+1).
    const Quotient scale{Integer(eps.P * width.Q * static_cast<unsigned>(terms->Divisor)),
                         Integer(eps.Q * width.P)};
    auto meets = [&](std::uint64_t m) {
        if (width.P == 0) return true;
        const Integer np = pow(Integer(m * step), static_cast<unsigned>(terms->Power));
        return maximum.AtMost({Integer(scale.P * np), scale.Q});
    };
    // n^p = (b - a)^(p+1) M / (C eps), in logarithms: exact enough to start.
    const double log2n = (Log2Of(maximum.High()) - Log2Of(scale)) / terms->Power;
    const double estimate = log2n > 64 ? 1E30 : std::exp2(log2n) / static_cast<double>(step);
    const std::optional<std::uint64_t> m = SmallestMeeting(meets, ErrorBounds::MaxCount / step, estimate);
    if (!m) return std::nullopt;
    return *m * step;
}

}  // namespace

std::optional<std::uint64_t> ErrorBounds::CountFor(IntegrationRule rule, const ExactDecimal& epsilon) const {
    if (epsilon.Digits.empty() || epsilon.Digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return kurvilo::CountFor(*exact_, rule, ValueOf(Decimal{Integer(epsilon.Digits), epsilon.Exponent}));
}

std::optional<std::uint64_t> ErrorBounds::CountFor(IntegrationRule rule, Real epsilon) const {
    if (!(epsilon > 0) || !IsFinite(epsilon)) return std::nullopt;
    return kurvilo::CountFor(*exact_, rule, detail::Over(ExactDyadic(epsilon), Integer(1)));
}

}  // namespace kurvilo
