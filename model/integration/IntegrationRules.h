// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven integration rules, once: the order of the rule selector's items
// and of the "Optionen" entries, their names and their German captions.
// Window-free, so that the model, the windows, the tests and the benchmarks
// all name a rule from here.

#include <array>
#include <cstddef>

namespace kurvilo {

enum class IntegrationRule {
    RectangleUpper,
    RectangleLower,
    TrapezoidChord,
    TrapezoidTangent,
    Simpson,
    ThreeEighths,
    Romberg,
};

struct IntegrationRuleInfo {
    IntegrationRule Rule;
    const char* ItemName;  // objectName of the selector's radio button
    const char* MenuName;  // objectName of the "Optionen" entry
    const char* Caption;   // UTF-8, the text of both
    const char* Name;      // for test and benchmark names
};

inline constexpr std::array<IntegrationRuleInfo, 7> IntegrationRules = {{
    {IntegrationRule::RectangleUpper, "RechteckObersummeItem", "Rechteckverfahren1",
     "Rechteckverfahren (Obersumme)", "RectangleUpper"},
    {IntegrationRule::RectangleLower, "RechteckUntersummeItem", "Rechteckverfahren2",
     "Rechteckverfahren (Untersumme)", "RectangleLower"},
    {IntegrationRule::TrapezoidChord, "SehnentrapezItem", "Trapezverfahren1",
     "Trapezverfahren (Sehnentrapez)", "TrapezoidChord"},
    {IntegrationRule::TrapezoidTangent, "TangententrapezItem", "Trapezverfahren2",
     "Trapezverfahren (Tangententrapez)", "TrapezoidTangent"},
    {IntegrationRule::Simpson, "SimpsonItem", "Simpsonverfahren1", "Simpsonverfahren", "SimpsonRule"},
    {IntegrationRule::ThreeEighths, "DreiAchtelItem", "DreiAchtelVerfahren1", "Drei-Achtel-Verfahren",
     "ThreeEighthsRule"},
    {IntegrationRule::Romberg, "RombergItem", "Rombergverfahren1", "Rombergverfahren", "RombergRule"},
}};

constexpr int IntegrationRuleCount = static_cast<int>(IntegrationRules.size());

constexpr const IntegrationRuleInfo& InfoOf(IntegrationRule rule) {
    return IntegrationRules[static_cast<std::size_t>(rule)];
}

// The table is indexed by the enum.
static_assert([] {
    for (std::size_t i = 0; i < IntegrationRules.size(); ++i)
        if (static_cast<std::size_t>(IntegrationRules[i].Rule) != i) return false;
    return true;
}());

}  // namespace kurvilo
