// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rule's node, f and the weighted term on the software real's unpacked
// parts (SoftParts), for the software build's loops: every value stays
// unpacked from one operation to the next, and each operation rounds as
// the packed one does. Where a step leaves the parts' range (zero or
// normal), `ok` is cleared and the loop computes that node again with the
// general operations. Independent of the build's real, so that the
// desktop's tests hold it against the x87.

#include <array>
#include <cstddef>
#include <cstdint>

#include "SoftExtended.h"

namespace kurvilo::detail {

// sum of c[k] x^k as PolynomialValue forms it: the same powers, the same
// terms in the same order (N = 5 leaves out x^5 as the loops' shortcut
// does). The coefficients are converted once, not at every node.
template <std::size_t N>
struct PartsPolynomial {
    std::array<SoftParts, N> c;

    [[gnu::always_inline]] SoftParts operator()(SoftParts x, bool& ok) const {
        const SoftParts x2 = MulParts(x, x, ok);
        const SoftParts x3 = MulParts(x, x2, ok);
        const SoftParts x4 = MulParts(x2, x2, ok);
        SoftParts s{};
        if constexpr (N == 6) s = AddParts(s, Term(MulParts(x, x4, ok), c[5], ok), ok);
        s = AddParts(s, Term(x4, c[4], ok), ok);
        s = AddParts(s, Term(x3, c[3], ok), ok);
        s = AddParts(s, Term(x2, c[2], ok), ok);
        s = AddParts(s, Term(x, c[1], ok), ok);
        return AddParts(s, c[0], ok);
    }

    // power * coefficient; a coefficient that is a power of two (as 4 in
    // the default function) only moves the exponent, which is exact as
    // the product is. The choice is the same at every node.
    [[gnu::always_inline]] static SoftParts Term(SoftParts power, SoftParts coefficient, bool& ok) {
        if (coefficient.Significand == SoftExtended::IntegerBit)
            return ScaleParts({power.Significand, power.Exponent, power.Negative != coefficient.Negative},
                              coefficient.Exponent - SoftExtended::Bias, ok);
        return MulParts(power, coefficient, ok);
    }
};

// The polynomial of these coefficients, false where one of them is out of
// the parts' range.
template <class Coefficient, std::size_t N>
bool MakePartsPolynomial(const std::array<Coefficient, N>& c, PartsPolynomial<N>& p) {
    for (std::size_t k = 0; k < N; ++k)
        if (!ToParts(SoftExtended(c[k]), p.c[k])) return false;
    return true;
}

// x_i = i*h + a.
struct PartsGridNode {
    SoftParts H;
    SoftParts A;
    [[gnu::always_inline]] SoftParts operator()(std::uint32_t i, bool& ok) const {
        return AddParts(MulParts(PartsOf(i), H, ok), A, ok);
    }
};

// m_j = ((2j - 1)/2)*h + a for 1 <= j < 2^30; the others (-1/2 at j = 0,
// the integer overflow from 2^30 on) are left to the general path.
struct PartsMidpointNode {
    SoftParts H;
    SoftParts A;
    [[gnu::always_inline]] SoftParts operator()(std::uint32_t j, bool& ok) const {
        if (j - 1 >= 0x3FFFFFFFu) ok = false;
        SoftParts factor = PartsOf(2 * j - 1);
        factor.Exponent -= 1;  // an odd integer below 2^31: halved exactly
        return AddParts(MulParts(factor, H, ok), A, ok);
    }
};

// Romberg's x_i = i*(b - a)/n + a, for n a positive power of two (the
// division then moves the exponent).
struct PartsTrapezoidNode {
    SoftParts Width;
    int NExponent;  // n = 2^NExponent
    SoftParts A;
    [[gnu::always_inline]] SoftParts operator()(std::uint32_t i, bool& ok) const {
        return AddParts(ScaleParts(MulParts(PartsOf(i), Width, ok), -NExponent, ok), A, ok);
    }
};

// s + weight * v.
template <int Weight>
[[gnu::always_inline]] inline SoftParts AddTerm(SoftParts s, SoftParts v, bool& ok) {
    static_assert(Weight >= 1 && Weight <= 3);
    if constexpr (Weight == 2) v = ScaleParts(v, 1, ok);
    if constexpr (Weight == 3) v = MulParts(PartsOf(3), v, ok);
    return AddParts(s, v, ok);
}

}  // namespace kurvilo::detail
