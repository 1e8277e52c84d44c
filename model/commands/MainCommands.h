// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's two commands, "Iterieren" and "Integrieren", on texts:
// what they read from the fields and what the window then shows. The
// browser page and the transcript run them whole (IterateCommand,
// IntegrateCommand); the desktop's main window reads the function fields
// itself (its messages go through its reporter) and runs the rest here
// (Iterate, IntegrateRead), with the same refusals, labels and errors.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Extended.h"
#include "FunctionModel.h"
#include "Newton.h"
#include "RunEnd.h"
#include "integration/Integration.h"

namespace kurvilo {

// The texts of the labels (UTF-8).
constexpr const char* NoZeroText = "Keine Nullstelle gefunden.";
constexpr const char* NoZeroInIntervalText = "Keine Nullstelle im Intervall gefunden.";
constexpr const char* CalculationFailedText = "Fehler bei der Berechnung.";
constexpr const char* CancelledText = "Die Berechnung wurde abgebrochen.";
// "Anzahl der Iterationsschritte: 5" and "Lösung: 0,9999999999" (15 digits).
std::string IterationStepsText(std::uint32_t steps);
std::string SolutionText(Real solution, char decimalSeparator);
// "Der Flächeninhalt beträgt 24,53333173333337." (16 digits).
std::string AreaText(Real area, char decimalSeparator);

// The text of an error box: the message, with "." appended when its last
// character sorts after ".".
std::string ErrorBoxText(const std::string& utf8Message);

// IterationLabel's and IterationResultLabel's texts after a run.
std::pair<std::string, std::string> IterationTexts(const NewtonOutcome& outcome, char decimalSeparator);
// IntegrationResultLabel's text after a run that ended without an error:
// CalculationFailedText when it was refused, else the area (a sum of
// exactly 0 is a result like any other).
std::string IntegrationText(bool refused, Real value, char decimalSeparator);

// The fields of the group "Funktion" (Latin-1) and the separator.
struct FunctionFields {
    std::string FunctionText;
    std::string IntervalStartText;
    std::string IntervalEndText;
    char DecimalSeparator = ',';
};

// What a command showed: plain messages in their order, then either an
// error (the error box's text) or the labels it wrote. A label left as it
// was has no value.
struct CommandOutcome {
    std::vector<std::string> Messages;
    std::optional<std::string> Error;
    std::optional<std::string> Label;        // IterationLabel
    std::optional<std::string> ResultLabel;  // IterationResultLabel or IntegrationResultLabel
};

// A run of "Iterieren" as "Newton-Schritte" reads it: how it ended (a run
// whose fields were not read is none), the precision as read, an error's
// message and the function it iterated.
struct IterationRun {
    RunEnd End = RunEnd::None;
    std::int32_t Precision = 0;
    std::string Error;
    FunctionModel Function;
};

// "Iterieren": reads the fields, the start value and the precision field's
// text, then Newton's method. With a record, the run is written into it,
// with `run` also how it ended.
CommandOutcome IterateCommand(const FunctionFields& fields, std::string_view startText,
                              std::string_view precisionText, NewtonRecord* record = nullptr,
                              IterationRun* run = nullptr);

// "Iterieren" after the function fields were read into f: the start value
// (written into f.StartValue) and the precision, then Newton's method.
struct IterationResult {
    std::int32_t Precision = 0;  // as read; 0 until then
    std::optional<NewtonOutcome> Outcome;
    // The labels, or the error box's text.
    CommandOutcome Shown;
    // The error itself (the desktop raises it after recording the run).
    std::optional<RuntimeError> Failure;
};
IterationResult Iterate(FunctionModel& f, std::string_view startText, std::string_view precisionText,
                        char decimalSeparator, NewtonRecord* record = nullptr);

// "Integrieren" with the rule of item `ruleIndex` (0..6; any other index
// runs no rule) and the count field's text. `cancelRequested` and `pass`
// as for the rules. With `romberg`, a Romberg run's table and the levels
// it reached are written there, and how the run ended: none where no
// Romberg run started (another rule, a refusal, fields not read), else as
// the scheme's note tells it, with a failure's message.
struct RombergRecord {
    RombergTableType Table{};
    std::uint32_t Levels = 0;
    RunEnd End = RunEnd::None;
    std::string Error;
};
CommandOutcome IntegrateCommand(const FunctionFields& fields, int ruleIndex, std::string_view countText,
                                const bool& cancelRequested, PassRef pass,
                                const EvaluationPlan& plan = DefaultPlan(), RombergRecord* romberg = nullptr);

// The count field's value for "Integrieren" (the conversion and the range
// errors raise).
std::uint32_t IntegrationCount(std::string_view countText);

// "Integrieren" after the function fields and the count were read: the
// refusals (Romberg beyond RombergLevelLimit, three-eighths with n no
// multiple of 3, no rule) as messages, the result label, or the error. A
// Romberg run stores its cells in `table` and counts its levels in `level`.
struct IntegrationResult {
    std::vector<std::string> Messages;
    bool Refused = false;
    bool Cancelled = false;  // the flag was set: the sum is partial
    Real Value = 0;
    std::optional<std::string> ResultLabel;
    std::optional<std::string> Error;
    std::optional<RuntimeError> Failure;
};
IntegrationResult IntegrateRead(const FunctionModel& f, std::optional<IntegrationRule> rule,
                                std::uint32_t count, RombergTableType& table, std::uint32_t& level,
                                const bool& cancelRequested, PassRef pass, const EvaluationPlan& plan,
                                char decimalSeparator);

}  // namespace kurvilo
