// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainCommands.h"

#include <memory>

#include "NumberText.h"

namespace kurvilo {
namespace {

// Reads a, b and f; false (with the refusal among the messages) when the
// interval is refused. A conversion or parse error raises.
bool ReadFields(const FunctionFields& fields, FunctionModel& f, CommandOutcome& outcome) {
    // Runs Newton's method and the integration rules on the texts of the input fields and turns
    // each outcome into messages, labels or an error text. IterateCommand and IntegrateCommand
    // read the function fields first and stop there if the interval is refused; Iterate and
    // IntegrateRead then do the work on the model already read. A RuntimeError is caught at both
    // levels, so it reaches the caller as text, and the inner results also keep the error itself.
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

// The cast matters where char is signed: bytes of UTF-8 characters beyond ASCII would be negative
// there and fail the comparison. A message ending in a letter gets its full stop, while one ending
// in "." or ")" stays as it is, since ")" sorts before ".".
std::string ErrorBoxText(const std::string& utf8Message) {
    // The last byte of a character beyond ASCII is above "." as well.
    if (!utf8Message.empty() && static_cast<unsigned char>(utf8Message.back()) > '.')
        return utf8Message + ".";
    return utf8Message;
}

std::pair<std::string, std::string> IterationTexts(const NewtonOutcome& outcome, char decimalSeparator) {
    switch (outcome.Result) {
    // Without a zero the step label becomes an empty text, not an absent one, so the window clears
    // what an earlier run left there.
    case NewtonOutcome::Kind::NoZero: return {"", NoZeroText};
    case NewtonOutcome::Kind::NotInInterval: return {"", NoZeroInIntervalText};
    case NewtonOutcome::Kind::Found:
        return {IterationStepsText(outcome.Steps), SolutionText(outcome.Solution, decimalSeparator)};
    }
    // Reached only by a value outside the enumerators; both texts are then empty.
    return {};
}

std::string IntegrationText(bool refused, Real value, char decimalSeparator) {
    return refused ? CalculationFailedText : AreaText(value, decimalSeparator);
}

IterationResult Iterate(FunctionModel& f, std::string_view startText, std::string_view precisionText,
                        char decimalSeparator, NewtonRecord* record) {
    IterationResult result;
    try {
        // The start value goes into the model before the precision is read, so it stays there even
        // if the precision text raises. If the start text itself raises, Precision is still 0 and
        // Outcome empty.
        f.StartValue = TextToReal(startText, decimalSeparator);
        result.Precision = TextToInt(precisionText);
        result.Outcome = NewtonIteration(f, f.StartValue, result.Precision, record);
        auto [label, resultLabel] = IterationTexts(*result.Outcome, decimalSeparator);
        result.Shown.Label = std::move(label);
        result.Shown.ResultLabel = std::move(resultLabel);
    } catch (const RuntimeError& error) {
        // Both labels stay without a value here, so the error box is the only thing shown.
        result.Shown.Error = ErrorBoxText(error.Message());
        result.Failure = error;
    }
    return result;
}

CommandOutcome IterateCommand(const FunctionFields& fields, std::string_view startText,
                              std::string_view precisionText, NewtonRecord* record, IterationRun* run) {
    CommandOutcome outcome;
    try {
        FunctionModel f;
        // A refused interval ends the command with its messages alone; record and run are left
        // untouched.
        if (!ReadFields(fields, f, outcome)) return outcome;
        IterationResult result = Iterate(f, startText, precisionText, fields.DecimalSeparator, record);
        // Iterate catches its own errors, so this is reached after a failed run too. The model is
        // copied after the run and therefore includes the start value.
        if (run) {
            run->End = result.Failure ? RunEnd::Failed : RunEnd::Completed;
            run->Precision = result.Precision;
            run->Error = result.Failure ? result.Failure->Message() : std::string();
            run->Function = f;
        }
        // Reading the fields may leave messages even when it succeeds; they move into the result,
        // whose own list Iterate leaves empty.
        result.Shown.Messages = std::move(outcome.Messages);
        return result.Shown;
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

std::uint32_t IntegrationCount(std::string_view countText) {
    return Narrow<std::uint32_t>(TextToInt(countText));
}

IntegrationResult IntegrateRead(const FunctionModel& f, std::optional<IntegrationRule> rule,
                                std::uint32_t count, RombergTableType& table, std::uint32_t& level,
                                const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan,
                                char decimalSeparator) {
    IntegrationResult result;
    // Each refusal goes through here, so Refused and the failure label are set together. A null
    // message refuses without adding a text.
    const auto refuse = [&result](const char* message) {
        if (message) result.Messages.push_back(message);
        result.Refused = true;
        result.ResultLabel = CalculationFailedText;
        return result;
    };
    // No item selected: no rule runs.
    if (!rule) return refuse(nullptr);
    // Pass 30 of Romberg would need 2^30 subintervals and fail after that
    // many evaluations: more levels are refused before anything runs.
    if (*rule == IntegrationRule::Romberg && count > RombergLevelLimit) return refuse(RombergRefusal);
    try {
        // An empty value means that the rule does not accept this count, and its table entry
        // supplies the message. A sum of 0 is a value and passes on as a result.
        const std::optional<Real> v = Integrate(*rule, f, count, table, level, cancelRequested, pass, plan);
        if (!v) return refuse(InfoOf(*rule).CountRefusal);
        result.Value = *v;
        // The rules test the flag after every node (Romberg after every
        // cell), so a flag set now has ended a loop early.
        result.Cancelled = cancelRequested;
        result.ResultLabel = result.Cancelled ? CancelledText : AreaText(*v, decimalSeparator);
    } catch (const RuntimeError& error) {
        // Refused stays false and ResultLabel unset: a failure is told apart from a refusal, and
        // the label keeps its old text.
        result.Error = ErrorBoxText(error.Message());
        result.Failure = error;
    }
    return result;
}

CommandOutcome IntegrateCommand(const FunctionFields& fields, int ruleIndex, std::string_view countText,
                                const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan,
                                RombergRecord* romberg) {
    CommandOutcome outcome;
    try {
        FunctionModel f;
        if (!ReadFields(fields, f, outcome)) return outcome;
        // The count is read before the rule is looked at, so an unreadable count is an error even
        // with no rule selected.
        const std::uint32_t count = IntegrationCount(countText);
        std::optional<IntegrationRule> rule;
        if (ruleIndex >= 0 && ruleIndex < IntegrationRuleCount)
            rule = static_cast<IntegrationRule>(ruleIndex);
        // 170 kB: not for the stack of a browser's worker.
        std::unique_ptr<RombergRecord> own;
        // IntegrateRead needs a table and a level counter to refer to, even if the caller wants no
        // record; the local one lives until the function returns.
        if (!romberg) {
            own = std::make_unique<RombergRecord>();
            romberg = own.get();
        }
        IntegrationResult result = IntegrateRead(f, rule, count, romberg->Table, romberg->Levels,
                                                 cancelRequested, pass, plan, fields.DecimalSeparator);
        // A refused Romberg run and any other rule leave End and Error as the caller passed them
        // in. For the rest, a failure takes precedence over a cancellation.
        if (rule == IntegrationRule::Romberg && (result.Failure || !result.Refused)) {
            romberg->End = result.Failure     ? RunEnd::Failed
                           : result.Cancelled ? RunEnd::Cancelled
                                              : RunEnd::Completed;
            romberg->Error = result.Failure ? result.Failure->Message() : std::string();
        }
        // Appended, so messages from reading the fields come before those of the run.
        for (std::string& message : result.Messages) outcome.Messages.push_back(std::move(message));
        outcome.Error = std::move(result.Error);
        outcome.ResultLabel = std::move(result.ResultLabel);
    } catch (const RuntimeError& error) {
        outcome.Error = ErrorBoxText(error.Message());
    }
    return outcome;
}

}  // namespace kurvilo
