// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' time per node with the software real, on one thread, as the
// browser edition computes them: built with emscripten for node
// (bench/web/rule-speed.mjs runs it) and, in the soft build, natively.
// Prints one line per rule: the first run and the best of the warm ones.
// Usage: kurvilo_rule_speed [NODES [RUNS [RULE...]]]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FunctionModel.h"
#include "integration/Integration.h"

namespace {

// 4x^4+4x^3+4x^2+4x-12 on [-2, 2], the program's default.
kurvilo::FunctionModel DefaultFunction() {
    kurvilo::FunctionModel f;
    f.Coefficients = {-12, 4, 4, 4, 4, 0};
    f.BuildDerivative();
    f.IntervalStart = -2;
    f.IntervalEnd = 2;
    return f;
}

double RunSeconds(kurvilo::IntegrationRule rule, const kurvilo::FunctionModel& f, std::uint32_t n,
                  double& checksum) {
    static kurvilo::RombergTableType table;
    std::uint32_t level = 0;
    const bool cancel = false;
    const auto start = std::chrono::steady_clock::now();
    const auto result =
        kurvilo::Integrate(rule, f, n, table, level, cancel, kurvilo::NoPass{}, kurvilo::OneThreadPlan());
    const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
    checksum += result ? static_cast<double>(*result) : 0;
    return t.count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t nodes =
        argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 9'999'999;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<int> rules;
    for (int k = 3; k < argc; ++k) rules.push_back(std::atoi(argv[k]));
    if (rules.empty()) rules = {static_cast<int>(kurvilo::IntegrationRule::TrapezoidChord)};
    const kurvilo::FunctionModel f = DefaultFunction();
    double checksum = 0;
    for (const int r : rules) {
        const auto rule = static_cast<kurvilo::IntegrationRule>(r);
        // Romberg's count is its levels: 2^(n-1) subintervals at the last.
        const std::uint32_t n = rule == kurvilo::IntegrationRule::Romberg ? 24 : nodes;
        const double evaluations = static_cast<double>(kurvilo::EvaluationsOf(rule, n));
        const double first = RunSeconds(rule, f, n, checksum);
        double best = first;
        for (int k = 1; k < runs; ++k) best = std::min(best, RunSeconds(rule, f, n, checksum));
        std::printf("%s n=%u: first %.1f ns/node, best %.1f ns/node\n", kurvilo::InfoOf(rule).Name, n,
                    first * 1e9 / evaluations, best * 1e9 / evaluations);
    }
    std::printf("checksum %.17g\n", checksum);
    return 0;
}
