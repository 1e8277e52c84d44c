// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sampling.h"

// Fills the array front to back with checked arithmetic, so an error from f, the index check or an
// addition leaves the samples before it in place.
void SampleFunction(const kurvilo::FunctionModel& function, kurvilo::Real from, kurvilo::Real to,
                    std::uint16_t n, TSampleArray& samples) {
    using namespace kurvilo;
    const Real step = Div(Sub(to, from), Real(n));
    Real x = from;
    for (long long i = 0; i <= n; ++i) {
        const Real y = function.FunctionValue(x);
        CheckIndex(i, 0, static_cast<long long>(samples.size()) - 1);
        samples[i] = {x, y};
        x = Add(x, step);
    }
}
