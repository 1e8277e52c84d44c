// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/ExactIntegral.h"

#include <utility>

#include "integration/detail/Dyadic.h"
#include "integration/detail/ExactArithmetic.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kurvilo {

using detail::Dyadic;
using detail::ExactDyadic;
using detail::RoundQuotient;
using detail::Shifted;

namespace {

// n 2^e / 60, rounded once.
Real RoundSixtieths(const Dyadic& v) { return RoundQuotient(v, Integer(60)); }

}  // namespace

// A value d.N 2^d.E with d.E < 0 goes over a power of two, so no bit is lost: 0.75 = 3 2^-2
// becomes 3/4.
Rational ExactRational(Real v) {
    const Dyadic d = ExactDyadic(v);
    return d.E >= 0 ? Rational(Shifted(d.N, d.E)) : Rational(d.N, Shifted(Integer(1), -d.E));
}

Real RoundToReal(const Rational& q) { return RoundQuotient(numerator(q), denominator(q)); }

ExactIntegral::ExactIntegral(const FunctionModel& f) : f_(f) {
    // Both ends on the finer one's scale: a = A 2^e, b = B 2^e.
    const Dyadic a = ExactDyadic(f.IntervalStart);
    const Dyadic b = ExactDyadic(f.IntervalEnd);
    // The smaller exponent makes both shifts below go left, which keeps A and B exact integers.
    // For a = 1 and b = 3 2^-1, e is -1, A is 2 and B is 3.
    const long e = std::min(a.E, b.E);
    const Integer A = Shifted(a.N, a.E - e);
    const Integer B = Shifted(b.N, b.E - e);
    // 60 times the integral of c_k x^k over [a, b]:
    // c_k (60 / (k+1)) (B^(k+1) - A^(k+1)) 2^(e (k+1)).
    Integer aPower = A;
    Integer bPower = B;
    Dyadic sum;
    for (std::size_t k = 0; k < f.Coefficients.size(); ++k) {
        const Dyadic c = ExactDyadic(f.Coefficients[k]);
        // 60 is the least common multiple of 1 to 6, so this division is exact for k = 0 to 5; a
        // coefficient of x^6 would give 60/7 and be truncated. For f = x on [0, 1] the weight is
        // 30 and the sum 30, which is 30/60 = 1/2.
        const Integer weight = 60 / static_cast<int>(k + 1);
        sum =
            detail::Sum(sum, {Integer(c.N * weight * (bPower - aPower)), c.E + e * static_cast<long>(k + 1)});
        // Keeps aPower = A^(k+1) and bPower = B^(k+1) at the top of each pass.
        aPower *= A;
        bPower *= B;
    }
    sixtieths_ = std::make_shared<const Dyadic>(std::move(sum));
}

Rational ExactValue(const ExactIntegral& integral) {
    const Dyadic& s = integral.Sixtieths();
    return s.E >= 0 ? Rational(Shifted(s.N, s.E), Integer(60)) : Rational(s.N, Shifted(Integer(60), -s.E));
}

Real ExactIntegral::Value() const { return RoundSixtieths(*sixtieths_); }

// Exact value minus approximation, so a positive error means the approximation is too small. The
// subtraction is done on exact sixtieths and rounded afterwards, so cancellation between two close
// values costs no digits: 1/2 against 0.25 is (30 - 15)/60 = 0.25.
Real ExactIntegral::ErrorOf(Real approximation) const {
    Dyadic x = ExactDyadic(approximation);
    x.N *= 60;
    x.N = -x.N;
    return RoundSixtieths(detail::Sum(*sixtieths_, x));
}

std::optional<std::pair<std::string, std::string>> ExactIntegral::Fraction(int maxDigits) const {
    // sum 2^e / 60: the denominator's primes are 2, 3 and 5 only, so the
    // fraction reduces without a gcd.
    const Dyadic& s = *sixtieths_;
    Integer p = s.E >= 0 ? Shifted(s.N, s.E) : s.N;
    Integer q = s.E >= 0 ? Integer(60) : Shifted(Integer(60), -s.E);
    // Zero leaves early because lsb below needs a positive argument; the sign is taken off p for
    // the same reason.
    if (p == 0) return std::pair<std::string, std::string>{"0", "1"};
    const bool negative = p < 0;
    if (negative) p = -p;
    // Shifting both by the smaller count of trailing zero bits removes just the common twos. 30/60
    // becomes 15/30 here, then 5/10 and 1/2 in the loop over 3 and 5.
    const long twos = std::min(static_cast<long>(lsb(p)), static_cast<long>(lsb(q)));
    p = Shifted(p, -twos);
    q = Shifted(q, -twos);
    if (negative) p = -p;
    // One division per prime is enough, as 60 contains 3 and 5 once each and the shift of q adds
    // only twos.
    for (const int prime : {3, 5})
        if (q % prime == 0 && p % prime == 0) {
            p /= prime;
            q /= prime;
        }
    // 10^15 > 2^49: a longer number has more than 15 digits.
    if (detail::BitLength(p) > 50 || detail::BitLength(q) > 50) return std::nullopt;
    std::string numeratorText = p.str();
    std::string denominatorText = q.str();
    const auto digits = [](const std::string& text) {
        return static_cast<int>(text.size()) - (text[0] == '-');
    };
    // The bit-length test above has already refused numbers of more than 50 bits, so a maxDigits
    // well above 15 does not let longer fractions through.
    if (digits(numeratorText) > maxDigits || digits(denominatorText) > maxDigits) return std::nullopt;
    return std::pair{std::move(numeratorText), std::move(denominatorText)};
}

namespace {

// N / Q with Q > 0, not reduced.
struct ExactFraction {
    Dyadic N;
    Integer Q{1};
};

Dyadic Times(const Dyadic& d, const Integer& z) { return {Integer(d.N * z), d.E}; }

// Equal denominators are kept as they are; otherwise they multiply, since nothing here reduces.
// Sums over the same grid therefore stay much shorter.
ExactFraction Plus(const ExactFraction& x, const ExactFraction& y) {
    if (x.Q == y.Q) return {detail::Sum(x.N, y.N), x.Q};
    return {detail::Sum(Times(x.N, y.Q), Times(y.N, x.Q)), Integer(x.Q * y.Q)};
}
// The denominator must be positive to keep Q > 0; a negative factor belongs in the numerator.
ExactFraction Scaled(const ExactFraction& x, const Integer& numerator, const Integer& denominator) {
    return {Times(x.N, numerator), Integer(x.Q * denominator)};
}
ExactFraction Product(const ExactFraction& x, const ExactFraction& y) {
    return {detail::Product(x.N, y.N), Integer(x.Q * y.Q)};
}

// sum_{i=0}^{m-1} i^t, t <= 5 (Faulhaber's formulas, exact divisions).
Integer PowerSum(const Integer& m, int t) {
    // t must be 0 to 5, as the default branch is the formula for t = 5. The term 0^0 counts as 1,
    // so t = 0 gives m. For m = 3 and t = 5: 2 2 3 3 11 / 12 = 33 = 0 + 1 + 32.
    switch (t) {
    case 0: return m;
    case 1: return m * (m - 1) / 2;
    case 2: return (m - 1) * m * (2 * m - 1) / 6;
    case 3: {
        const Integer s = m * (m - 1) / 2;
        return s * s;
    }
    case 4: return (m - 1) * m * (2 * m - 1) * (3 * m * m - 3 * m - 1) / 30;
    default: return (m - 1) * (m - 1) * m * m * (2 * m * m - 2 * m - 1) / 12;
    }
}

// The values of f on a grid, exactly: a = A 2^e, b = B 2^e, h = (b - a)/n.
struct Grid {
    std::array<Dyadic, 6> C;
    Integer A, D;
    long E = 0;
    // The number of subintervals; it has to be set before Sum, which divides by it.
    Integer N;

    // sum_{j=0}^{m-1} f(a + (first + step j + shift/shiftDenominator) h).
    // x = u (alpha + beta j) with u = 2^e / (n d), so sum x^k is
    // u^k sum_t C(k, t) alpha^(k-t) beta^t S_t(m).
    ExactFraction Sum(std::uint64_t first, std::uint64_t step, std::uint64_t m, int shift = 0,
                      int shiftDenominator = 1) const {
        // Common denominator of all the nodes. On [0, 1] with n = 2 and shift 1/2, scale is 4,
        // alpha 1 and beta 2, which are the midpoints 1/4 and 3/4. The work goes into power sums,
        // so there is no loop over the m nodes.
        const Integer scale = N * shiftDenominator;
        const Integer alpha = A * scale + (Integer(first) * shiftDenominator + shift) * D;
        const Integer beta = Integer(step) * shiftDenominator * D;
        std::array<Integer, 6> sums;
        for (int t = 0; t < 6; ++t) sums[static_cast<std::size_t>(t)] = PowerSum(Integer(m), t);
        Dyadic total;
        Integer scalePower = 1;  // (n d)^(5-k), built from k = 5 down
        for (int k = 5; k >= 0; --k) {
            Integer power = 0;
            Integer binomial = 1;
            for (int t = 0; t <= k; ++t) {
                power += binomial * pow(alpha, static_cast<unsigned>(k - t)) *
                         pow(beta, static_cast<unsigned>(t)) * sums[static_cast<std::size_t>(t)];
                // Steps from C(k, t) to C(k, t+1); multiplying before dividing keeps the division
                // exact.
                binomial = binomial * (k - t) / (t + 1);
            }
            const Dyadic& c = C[static_cast<std::size_t>(k)];
            total = detail::Sum(total, {Integer(c.N * power * scalePower), c.E + E * k});
            scalePower *= scale;
        }
        return {total, pow(scale, 5u)};
    }
};

// The chord trapezoids' value for `count` subintervals.
ExactFraction Chord(const Grid& grid, const ExactFraction& h, std::uint64_t n) {
    // The full sum counts f(a) and f(b) once, so half of each is taken off. For f = x^2 on [0, 1]
    // with n = 2: (5/4 - 1/2) / 2 = 3/8.
    const ExactFraction ends = Plus(grid.Sum(0, 1, 1), grid.Sum(n, 1, 1));
    return Product(h, Plus(grid.Sum(0, 1, n + 1), Scaled(ends, -1, 2)));
}

}  // namespace

// Evaluates the rule itself in exact arithmetic and returns exact integral minus rule value, the
// sign ErrorOf uses. For Romberg count is the number of levels, otherwise the subintervals, which
// must be at least 1 and for three-eighths a multiple of 3.
Real ExactIntegral::RuleError(IntegrationRule rule, std::uint32_t count) const {
    const Dyadic a = ExactDyadic(f_.IntervalStart);
    const Dyadic b = ExactDyadic(f_.IntervalEnd);
    Grid grid;
    grid.E = std::min(a.E, b.E);
    grid.A = Shifted(a.N, a.E - grid.E);
    grid.D = Shifted(b.N, b.E - grid.E) - grid.A;
    for (std::size_t k = 0; k < grid.C.size(); ++k) grid.C[k] = ExactDyadic(f_.Coefficients[k]);
    const std::uint64_t n = count;
    auto widthOver = [&](std::uint64_t parts) { return ExactFraction{{grid.D, grid.E}, Integer(parts)}; };
    ExactFraction q;
    switch (rule) {
    case IntegrationRule::RectangleUpper:
    case IntegrationRule::RectangleLower:
    case IntegrationRule::TrapezoidTangent:
    case IntegrationRule::TrapezoidChord:
    case IntegrationRule::Simpson:
    case IntegrationRule::ThreeEighths: grid.N = n; break;
    case IntegrationRule::Romberg: break;
    }
    switch (rule) {
    case IntegrationRule::RectangleUpper: q = Product(widthOver(n), grid.Sum(1, 1, n)); break;
    case IntegrationRule::RectangleLower: q = Product(widthOver(n), grid.Sum(0, 1, n)); break;
    case IntegrationRule::TrapezoidChord: q = Chord(grid, widthOver(n), n); break;
    case IntegrationRule::TrapezoidTangent: q = Product(widthOver(n), grid.Sum(0, 1, n, 1, 2)); break;
    case IntegrationRule::Simpson: {
        // h/6 (2 sum f(x_i) - f(a) - f(b) + 4 sum f(m_j))
        const ExactFraction ends = Plus(grid.Sum(0, 1, 1), grid.Sum(n, 1, 1));
        const ExactFraction sum = Plus(Plus(Scaled(grid.Sum(0, 1, n + 1), 2, 1), Scaled(ends, -1, 1)),
                                       Scaled(grid.Sum(0, 1, n, 1, 2), 4, 1));
        q = Scaled(Product(widthOver(n), sum), 1, 6);
        break;
    }
    case IntegrationRule::ThreeEighths: {
        const std::uint64_t m = n / 3;
        const ExactFraction sum = Plus(Plus(grid.Sum(0, 3, m), Scaled(grid.Sum(1, 3, m), 3, 1)),
                                       Plus(Scaled(grid.Sum(2, 3, m), 3, 1), grid.Sum(3, 3, m)));
        // Inner panel ends occur in both the step-3 sums from 0 and from 3, which gives them their
        // weight 2.
        q = Scaled(Product(widthOver(n), sum), 3, 8);
        break;
    }
    case IntegrationRule::Romberg: {
        // R(i, j) P_j with P_j = prod_{l<j} (4^l - 1) obeys
        // S(i, j) = 4^(j-1) S(i+1, j-1) - S(i, j-1), all over one denominator.
        const std::uint32_t levels = std::max<std::uint32_t>(count, 2);
        // Each trapezoid sum over 2^(i-1) subintervals is a binary fraction.
        std::vector<Dyadic> column;
        // The shift limits levels to 64.
        for (std::uint32_t i = 1; i <= levels; ++i) {
            const std::uint64_t parts = std::uint64_t{1} << (i - 1);
            grid.N = parts;
            const ExactFraction t = Chord(grid, widthOver(parts), parts);
            // All factors of t.Q are powers of two here, so its top bit is its whole exponent and
            // the division becomes a change of exponent.
            const long twos = static_cast<long>(msb(t.Q));
            column.push_back({t.N.N, t.N.E - twos});
        }
        Integer product = 1;
        for (std::uint32_t j = 2; j <= levels; ++j) {
            const long four = 2 * static_cast<long>(j - 1);
            // Going upward, column[i + 1] still holds the previous column when it is read. With f
            // = x^2 on [0, 1] and two levels, 4 3/8 - 1/2 = 1 over the product 3 gives 1/3.
            for (std::size_t i = 0; i + 1 < column.size(); ++i)
                column[i] =
                    detail::Sum({column[i + 1].N, column[i + 1].E + four}, detail::Negated(column[i]));
            column.pop_back();
            product *= Shifted(Integer(1), four) - 1;
        }
        q = ExactFraction{column.front(), product};
        break;
    }
    }
    // sum 2^e / 60 - N / Q = (sum 2^e Q - 60 N) / (60 Q)
    const Dyadic difference = detail::Sum(Times(*sixtieths_, q.Q), Times(q.N, Integer(-60)));
    return RoundQuotient(difference, Integer(q.Q * 60));
}

}  // namespace kurvilo
