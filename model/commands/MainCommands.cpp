// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainCommands.h"

#include <memory>

#include "NumberText.h"

namespace kurvilo {
namespace {

// Reads a, b and f; false (with the refusal among the messages) when the
// interval is refused. A conversion or parse error raises.
bool ReadFields(const FunctionFields& fields, FunctionModel& f, CommandOutcome& outcome) {
    return f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText,
                       fields.DecimalSeparator,
                       [&outcome](const std::string& message) { outcome.Messages.push_back(message); });
}

}  // namespace

std::string IterationStepsText(std::uint32_t steps) {
    return "Anzahl der Iterationsschritte: " + std::to_string(steps);
}

std::string SolutionText(Real solution, char decimalSeparator) {
    return "Lösung: " + Latin1ToUtf8(FormatGeneral(solution, 15, decimalSeparator));
}

std::string AreaText(Real area, char decimalSeparator) {
    return "Der Flächeninhalt beträgt " + Latin1ToUtf8(FormatGeneral(area, 16, decimalSeparator)) + ".";
}

std::string ErrorBoxText(const std::string& utf8Message) {
    // The last byte of a character beyond ASCII is above "." as well.
    if (!utf8Message.empty() && static_cast<unsigned char>(utf8Message.back()) > '.')
        return utf8Message + ".";
    return utf8Message;
}

CommandOutcome IterateCommand(const FunctionFields& fields, std::string_view startText,
                              std::string_view precisionText, NewtonRecord* record) {
    CommandOutcome outcome;
    try {
        FunctionModel f;
        if (!ReadFields(fields, f, outcome)) return outcome;
        f.StartValue = TextToReal(startText, fields.DecimalSeparator);
        const std::int32_t precision = TextToInt(precisionText);
        const NewtonOutcome result = NewtonIteration(f, f.StartValue, precision, record);
        switch (result.Result) {
        case NewtonOutcome::Kind::NoZero:
            outcome.Label = "";
            outcome.ResultLabel = NoZeroText;
            break;
        case NewtonOutcome::Kind::NotInInterval:
            outcome.Label = "";
            outcome.ResultLabel = NoZeroInIntervalText;
            break;
        case NewtonOutcome::Kind::Found:
            outcome.Label = IterationStepsText(result.Steps);
            outcome.ResultLabel = SolutionText(result.Solution, fields.DecimalSeparator);
            break;
        }
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

CommandOutcome IntegrateCommand(const FunctionFields& fields, int ruleIndex, std::string_view countText,
                                const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan) {
    CommandOutcome outcome;
    try {
        FunctionModel f;
        if (!ReadFields(fields, f, outcome)) return outcome;
        const std::uint32_t count = Narrow<std::uint32_t>(TextToInt(countText));
        if (ruleIndex < 0 || ruleIndex >= IntegrationRuleCount) {
            outcome.ResultLabel = CalculationFailedText;
            return outcome;
        }
        const auto rule = static_cast<IntegrationRule>(ruleIndex);
        // Pass 30 of Romberg would need 2^30 subintervals and fail after
        // them: refused before it starts, like the three-eighths rule.
        if (rule == IntegrationRule::Romberg && count > RombergLevelLimit) {
            outcome.Messages.push_back(RombergRefusal);
            outcome.ResultLabel = CalculationFailedText;
            return outcome;
        }
        // 170 kB: not for the stack of a browser's worker.
        const auto table = std::make_unique<RombergTableType>();
        std::uint32_t rombergLevel = 0;  // the labels do not show it
        const std::optional<Real> v =
            Integrate(rule, f, count, *table, rombergLevel, cancelRequested, pass, plan);
        if (!v) {
            outcome.Messages.push_back(ThreeEighthsRefusal);
            outcome.ResultLabel = CalculationFailedText;
        } else if (cancelRequested) {
            outcome.ResultLabel = CancelledText;
        } else {
            outcome.ResultLabel = AreaText(*v, fields.DecimalSeparator);
        }
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

}  // namespace kurvilo
