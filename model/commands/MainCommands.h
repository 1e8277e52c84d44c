// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's two commands, "Iterieren" and "Integrieren", on texts:
// what they read from the fields and what the window then shows. The
// browser page and the transcript that compares the builds run the
// commands through here; the desktop's main window shows the same label
// texts, from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Extended.h"
#include "FunctionModel.h"
#include "Newton.h"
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

// "Iterieren": reads the fields, the start value and the precision field's
// text, then Newton's method. With a record, the run is written into it.
CommandOutcome IterateCommand(const FunctionFields& fields, std::string_view startText,
                              std::string_view precisionText, NewtonRecord* record = nullptr);

// "Integrieren" with the rule of item `ruleIndex` (0..6; any other index
// runs no rule) and the count field's text. `cancelRequested` and `pass`
// as for the rules.
CommandOutcome IntegrateCommand(const FunctionFields& fields, int ruleIndex, std::string_view countText,
                                const bool& cancelRequested, PassRef pass,
                                const EvaluationPlan& plan = DefaultPlan());

}  // namespace kurvilo
