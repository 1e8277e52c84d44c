// SPDX-License-Identifier: GPL-3.0-or-later
// The software build's fused node (node, f, weighted term, running sum on
// unpacked parts) against the x87, one node at a time, on seeded functions
// and nodes aimed at its edges: where a step leaves the parts' range the
// node must say so, and the general operations that the loop then uses
// must give the x87's bits as well.
#include "integration/detail/FusedEvaluation.h"

#include <gtest/gtest.h>

#include "SoftExtendedTestSupport.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace kurvilo::detail {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87");

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr int Bias = 16383;

long double Make(bool negative, int biasedExponent, std::uint64_t significand) {
    return static_cast<long double>(SoftExtended::FromBits(
        (negative ? 0x8000u : 0u) | static_cast<unsigned>(biasedExponent), significand | IntegerBit));
}

// 2^e times a significand that is random, sparse (ties, exact results) or
// at the edge of its binade.
long double Value(std::mt19937_64& g, int e) {
    std::uint64_t s = g();
    switch (g() % 4) {
    case 0:
        s = IntegerBit;
        for (int k = static_cast<int>(g() % 3); k > 0; --k) s |= std::uint64_t{1} << (g() % 64);
        break;
    case 1: s = (g() & 1) ? ~(g() % 8) : IntegerBit | (g() % 8); break;
    default: break;
    }
    return Make(g() & 1, Bias + e, s);
}

// f's operations as PolynomialValue forms them, in either type.
template <class T, std::size_t N>
T Polynomial(const std::array<T, N>& c, T x) {
    const T x2 = x * x;
    const T x3 = x * x2;
    const T x4 = x2 * x2;
    T s = 0;
    if constexpr (N == 6) s = s + x * x4 * c[5];
    s = s + x4 * c[4];
    s = s + x3 * c[3];
    s = s + x2 * c[2];
    s = s + x * c[1];
    return s + c[0];
}

enum class NodeKind { Grid, Midpoint, Trapezoid };

// One node of a loop: s + w * f(node(i)).
struct Case {
    std::array<long double, 6> C;
    NodeKind Kind;
    long double H;  // the step, or Romberg's b - a
    long double A;
    int NExponent;  // Romberg's n = 2^NExponent
    std::uint32_t I;
    int Weight;
    long double S;
};

template <class T>
T NodeOf(const Case& c, T h, T a) {
    switch (c.Kind) {
    case NodeKind::Grid: return static_cast<T>(c.I) * h + a;
    case NodeKind::Midpoint:
        // From 2^30 on the model raises instead; any value serves here.
        return static_cast<T>(std::int64_t{static_cast<std::int32_t>(2 * c.I)} - 1) / 2 * h + a;
    case NodeKind::Trapezoid: return static_cast<T>(c.I) * h / std::ldexp(1.0L, c.NExponent) + a;
    }
    return a;
}

template <class T, std::size_t N>
T TermSum(const Case& c, const std::array<T, N>& coefficients, T h, T a, T s) {
    return s + c.Weight * Polynomial(coefficients, NodeOf(c, h, a));
}

template <std::size_t N>
std::array<SoftExtended, N> SoftCoefficients(const Case& c) {
    std::array<SoftExtended, N> soft;
    for (std::size_t k = 0; k < N; ++k) soft[k] = SoftExtended(c.C[k]);
    return soft;
}

template <std::size_t N>
std::array<long double, N> X87Coefficients(const Case& c) {
    std::array<long double, N> x87;
    for (std::size_t k = 0; k < N; ++k) x87[k] = c.C[k];
    return x87;
}

template <int Weight, class PartsNode, std::size_t N>
SoftParts FusedOf(const PartsNode& node, const PartsPolynomial<N>& p, std::uint32_t i, SoftParts s,
                  bool& ok) {
    return AddTerm<Weight>(s, p(node(i, ok), ok), ok);
}

// The fused result, or nothing where the node left the parts' range (or
// one of its inputs is outside it, where the loop does not fuse at all).
template <std::size_t N>
bool Fused(const Case& c, SoftExtended& result) {
    PartsPolynomial<N> p;
    SoftParts h, a, s;
    if (!MakePartsPolynomial(SoftCoefficients<N>(c), p) || !ToParts(SoftExtended(c.H), h) ||
        !ToParts(SoftExtended(c.A), a) || !ToParts(SoftExtended(c.S), s))
        return false;
    bool ok = true;
    const auto run = [&](const auto& node) {
        switch (c.Weight) {
        case 1: return FusedOf<1>(node, p, c.I, s, ok);
        case 2: return FusedOf<2>(node, p, c.I, s, ok);
        default: return FusedOf<3>(node, p, c.I, s, ok);
        }
    };
    SoftParts r;
    switch (c.Kind) {
    case NodeKind::Grid: r = run(PartsGridNode{h, a}); break;
    case NodeKind::Midpoint: r = run(PartsMidpointNode{h, a}); break;
    case NodeKind::Trapezoid: r = run(PartsTrapezoidNode{h, c.NExponent, a}); break;
    }
    if (!ok) return false;
    result = FromParts(r);
    return true;
}

// Coefficients and a node near 1 with the running sum somewhere around
// the term; the families move one of them to an edge.
Case Ordinary(std::mt19937_64& g) {
    Case c{};
    for (long double& k : c.C) k = g() % 6 == 0 ? 0.0L : Value(g, static_cast<int>(g() % 40) - 20);
    c.Kind = static_cast<NodeKind>(g() % 3);
    c.H = std::fabs(Value(g, -static_cast<int>(g() % 30)));
    c.A = g() % 8 == 0 ? 0.0L : Value(g, static_cast<int>(g() % 6) - 3);
    c.NExponent = static_cast<int>(g() % 31);
    c.I = static_cast<std::uint32_t>(g() % 8 == 0 ? g() % 4 : g() % 100000);
    c.Weight = 1 + static_cast<int>(g() % 3);
    c.S = g() % 10 == 0 ? 0.0L : Value(g, static_cast<int>(g() % 60) - 20);
    return c;
}

const struct Family {
    const char* Name;
    std::function<Case(std::mt19937_64&)> Make;
} Families[] = {
    {"ordinary", Ordinary},
    {"sums at exponent gaps of 62 to 67",
     [](std::mt19937_64& g) {
         Case c = Ordinary(g);
         const long double term = c.Weight * Polynomial(c.C, NodeOf(c, c.H, c.A));
         int e = 0;
         std::frexp(term, &e);
         if (std::isfinite(term) && term != 0) c.S = Value(g, e + 61 + static_cast<int>(g() % 6));
         return c;
     }},
    {"cancellations",
     [](std::mt19937_64& g) {
         // The running sum, or the constant, nearly or exactly the negated rest.
         Case c = Ordinary(g);
         const long double x = NodeOf(c, c.H, c.A);
         const long double delta = (g() & 1) ? 0.0L : Value(g, -50 - static_cast<int>(g() % 30));
         if (g() & 1) {
             c.S = -(c.Weight * Polynomial(c.C, x)) * (1 + delta);
         } else {
             c.C[0] = 0;
             c.C[0] = -Polynomial(c.C, x) * (1 + delta);
         }
         return c;
     }},
    {"subnormal and smallest normal results",
     [](std::mt19937_64& g) {
         // Tiny nodes whose powers leave the normal range, or tiny sums
         // that cancel down to it.
         Case c = Ordinary(g);
         if (g() & 1) {
             const int e = -16382 / (2 + static_cast<int>(g() % 4)) + static_cast<int>(g() % 16) - 8;
             c.A = Value(g, e);
             c.H = std::fabs(Value(g, e - 10));
         } else {
             for (long double& k : c.C) k = k == 0 ? 0.0L : std::ldexp(k, -16300);
             c.S = Value(g, -16382 + static_cast<int>(g() % 60));
         }
         return c;
     }},
    {"a power of two minus a tiny value",
     [](std::mt19937_64& g) {
         Case c = Ordinary(g);
         const long double term = c.Weight * Polynomial(c.C, NodeOf(c, c.H, c.A));
         int e = 0;
         std::frexp(term, &e);
         if (std::isfinite(term) && term != 0)
             c.S = std::copysign(std::ldexp(1.0L, e + 1 + static_cast<int>(g() % 70)), -term);
         return c;
     }},
    {"overflows",
     [](std::mt19937_64& g) {
         // Huge nodes or coefficients, up to the largest value.
         Case c = Ordinary(g);
         switch (g() % 3) {
         case 0: c.A = Value(g, 16383 / (1 + static_cast<int>(g() % 6)) - static_cast<int>(g() % 8)); break;
         case 1: c.C[g() % 6] = Value(g, 16383 - static_cast<int>(g() % 24)); break;
         default:
             c.S = Make(g() & 1, 0x7FFE, ~(g() % 4));
             c.C[0] = std::copysign(Value(g, 16383 - static_cast<int>(g() % 70)), c.S);
             break;
         }
         return c;
     }},
    {"zeros and nodes at the index limits",
     [](std::mt19937_64& g) {
         Case c = Ordinary(g);
         for (long double& k : c.C)
             if (g() % 2 == 0) k = 0;
         if (g() & 1) c.A = (g() & 1) ? 0.0L : -0.0L;
         const std::uint32_t limits[] = {0, 1, 2, 0x3FFFFFFF, 0x40000000, 0x40000001, 0xFFFFFFFF};
         c.I = limits[g() % 7];
         if (g() & 1) c.S = 0;
         return c;
     }},
};

constexpr int CasesPerFamily = 120000;
// Operations of one node: the node (2 or 3), the powers (3 or 4), the
// terms and their sum (12), the weighting and the running sum (2).
constexpr int OperationsPerNode = 19;

class FusedEvaluationTest : public ::testing::TestWithParam<Family> {};

TEST_P(FusedEvaluationTest, NodesMatchTheX87) {
    const Family& family = GetParam();
    std::mt19937_64 g(20270103);
    long long compared = 0, fused = 0, different = 0;
    std::string first;
    for (int k = 0; k < CasesPerFamily; ++k) {
        const Case c = family.Make(g);
        for (const bool quartic : {false, true}) {
            Case d = c;
            if (quartic) d.C[5] = 0;
            const long double hard =
                quartic ? TermSum(d, X87Coefficients<5>(d), d.H, d.A, d.S) : TermSum(d, d.C, d.H, d.A, d.S);
            SoftExtended soft;
            const bool inRange = quartic ? Fused<5>(d, soft) : Fused<6>(d, soft);
            if (inRange) {
                ++fused;
            } else {
                soft = quartic ? TermSum(d, SoftCoefficients<5>(d), SoftExtended(d.H), SoftExtended(d.A),
                                         SoftExtended(d.S))
                               : TermSum(d, SoftCoefficients<6>(d), SoftExtended(d.H), SoftExtended(d.A),
                                         SoftExtended(d.S));
            }
            // -1/2 at j = 0 and the integer overflow from 2^30 on are the general path's.
            const bool midpointLimit = d.Kind == NodeKind::Midpoint && (d.I == 0 || d.I >= 0x40000000u);
            if (midpointLimit && inRange && ++different <= 5)
                first += "midpoint " + std::to_string(d.I) + " fused\n";
            compared += OperationsPerNode;
            const bool same = Same(soft, hard);
            if (!same && ++different <= 5)
                first += std::string(inRange ? "fused" : "general") + " node " + std::to_string(d.I) +
                         " of kind " + std::to_string(static_cast<int>(d.Kind)) + ", weight " +
                         std::to_string(d.Weight) + ", h " + Hex(d.H) + ", a " + Hex(d.A) + ", s " +
                         Hex(d.S) + ": x87 " + Hex(hard) + ", soft " + Hex(static_cast<long double>(soft)) +
                         "\n";
        }
    }
    std::printf("%lld operations compared with the x87, %lld of %d nodes fused\n", compared, fused,
                2 * CasesPerFamily);
    EXPECT_EQ(different, 0) << family.Name << ":\n" << first;
    // Every family reaches both paths.
    EXPECT_GT(fused, 0) << family.Name;
    EXPECT_LT(fused, 2 * CasesPerFamily) << family.Name;
}

INSTANTIATE_TEST_SUITE_P(Families, FusedEvaluationTest, ::testing::ValuesIn(Families),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace kurvilo::detail
