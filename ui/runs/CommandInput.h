// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's fields as its commands read them, for the windows that
// act on the same input (the Cartesian plot and drawings, the comparison).
// Each reads only what it needs, so a field it does not use cannot fail it.

#include <cstdint>
#include <optional>

#include "FunctionModel.h"
#include "integration/IntegrationRules.h"

class CommandInput {
public:
    // f, a and b read from their fields, with the commands' message and
    // error boxes; nothing when the input was refused.
    virtual std::optional<kurvilo::FunctionModel> ReadFunction() = 0;
    // "Stützstellen"; a count beyond 16 bits fails with a range error.
    virtual std::uint16_t SampleCount() const = 0;
    // "Teilintervalle" (the levels for Romberg).
    virtual std::int32_t SubintervalCount() const = 0;
    // The rule of the selector; nothing when no item is selected.
    virtual std::optional<kurvilo::IntegrationRule> SelectedRule() const = 0;

protected:
    ~CommandInput() = default;
};
