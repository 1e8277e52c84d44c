// SPDX-License-Identifier: GPL-3.0-or-later
// "Iterieren" and "Integrieren" on texts: the labels, the refusals and the
// errors the main window shows.
#include "MainCommands.h"

#include <gtest/gtest.h>

namespace {

using kurvilo::CommandOutcome;
using kurvilo::FunctionFields;

// Runs both commands from typed texts to shown texts. An outcome keeps the labels, the message
// boxes and the error apart, and the cases check which of them a run fills: a refusal sets the
// result label and may add a message, while an error leaves that label unset. Numbers are read and
// written with a decimal comma here. The expected areas approach 24,5333…, the exact integral of
// this quartic from -2 to 2.
const FunctionFields Defaults{"4x^4+4x^3+4x^2+4x-12", "-2", "2"};
const std::string ThreeEighthsMessage =
    "Die Anzahl der Teilintervalle muss beim Drei-Achtel-Verfahren ein Vielfaches von drei sein.";
const std::string RombergMessage = "Die Anzahl der Stufen darf beim Rombergverfahren höchstens 30 sein.";

// Keeps the flag false and does nothing per pass, so a case depends on its texts and the rule
// alone. The flag is a local that outlives the call.
CommandOutcome Integrate(const FunctionFields& fields, int item, const char* count) {
    const bool cancel = false;
    return kurvilo::IntegrateCommand(fields, item, count, cancel, kurvilo::NoPass{},
                                     kurvilo::OneThreadPlan());
}

TEST(IntegrateCommand, ResultSentences) {
    // The item is the rule's position in the list, counted from 0, with -1 for no selection. A
    // null refusal means that no message box may appear.
    struct Case {
        int item;
        const char* count;
        const char* label;
        const std::string* refusal;  // the message box of a refused run
    };
    // The rows with count 2 can be checked by hand: h = 2, and f is 28, -12, 108 at -2, 0, 2. Item
    // 0 takes the right ends, 2·(-12 + 108) = 192; item 1 the left ends, 2·(28 - 12) = 32; item 2
    // their mean, 112; item 3 the midpoints, 2·(-12 + 4) = -16. For item 6 the count means levels:
    // from the trapezoid sums 272 and 112 follows (4·112 - 272)/3 = 58,67.
    const Case cases[] = {
        {0, "100", "Der Flächeninhalt beträgt 26,171731968.", nullptr},
        {1, "100", "Der Flächeninhalt beträgt 22,971731968.", nullptr},
        {2, "100", "Der Flächeninhalt beträgt 24,571731968.", nullptr},
        {3, "100", "Der Flächeninhalt beträgt 24,514134528.", nullptr},
        {4, "100", "Der Flächeninhalt beträgt 24,53333367466667.", nullptr},
        {5, "100", "Fehler bei der Berechnung.", &ThreeEighthsMessage},
        {5, "99", "Der Flächeninhalt beträgt 24,53334612539146.", nullptr},
        {5, "102", "Der Flächeninhalt beträgt 24,53334468554593.", nullptr},
        {0, "2", "Der Flächeninhalt beträgt 192.", nullptr},
        {1, "2", "Der Flächeninhalt beträgt 32.", nullptr},
        {2, "2", "Der Flächeninhalt beträgt 112.", nullptr},
        {3, "2", "Der Flächeninhalt beträgt -16.", nullptr},
        {4, "2", "Der Flächeninhalt beträgt 26,66666666666667.", nullptr},
        {6, "2", "Der Flächeninhalt beträgt 58,66666666666667.", nullptr},
        {6, "5", "Der Flächeninhalt beträgt 24,53333333333333.", nullptr},
        // More than 30 levels cannot complete: refused before anything runs.
        {6, "31", "Fehler bei der Berechnung.", &RombergMessage},
        {6, "100", "Fehler bei der Berechnung.", &RombergMessage},
        {6, "1000000000", "Fehler bei der Berechnung.", &RombergMessage},
        // No rule selected: nothing runs, nothing is said.
        {-1, "100", "Fehler bei der Berechnung.", nullptr},
    };
    for (const Case& c : cases) {
        const CommandOutcome outcome = Integrate(Defaults, c.item, c.count);
        // The "-" stands for an unset label, so a missing one shows up as a mismatch and is not
        // dereferenced.
        EXPECT_EQ(outcome.ResultLabel.value_or("-"), c.label) << c.item << " n=" << c.count;
        // Comparing whole lists also catches a message too many, not just a wrong one.
        EXPECT_EQ(outcome.Messages,
                  c.refusal ? std::vector<std::string>{*c.refusal} : std::vector<std::string>{});
        EXPECT_FALSE(outcome.Error);
    }
    // For f(x) = x the values left and right of 0 cancel, and the label has to read a plain 0.
    for (const int item : {2, 3, 4})
        EXPECT_EQ(*Integrate({"x", "-2", "2"}, item, "2").ResultLabel, "Der Flächeninhalt beträgt 0.");
}

TEST(IntegrateCommand, ErrorsLeaveTheLabel) {
    // The cases fail at different points: converting the count, checking its range, dividing by
    // it, and evaluating. In the last one both ends still fit the number type, but their squares
    // lie far beyond it.
    const struct {
        FunctionFields fields;
        const char* count;
        const char* error;
    } cases[] = {{Defaults, "abc", "'abc' ist kein gültiger Integerwert."},
                 {Defaults, "-1", "Fehler bei Bereichsprüfung."},
                 {Defaults, "0", "Gleitkommadivision durch Null."},
                 {{"x^2", "1E4900", "1,1E4932"}, "100", "Gleitkommaüberlauf."}};
    for (const auto& c : cases) {
        const CommandOutcome outcome = Integrate(c.fields, 0, c.count);
        EXPECT_EQ(outcome.Error.value_or(""), c.error) << c.count;
        EXPECT_FALSE(outcome.ResultLabel);
    }
}

// A flag set during the run ends it early; the label says so.
TEST(IntegrateCommand, Cancelled) {
    bool cancel = false;
    int nodes = 0;
    // The run sees the flag change because it holds a reference to it. With a count of 100000 the
    // fifth call comes long before the end, so the run has work left to break off.
    const auto pass = [&] {
        if (++nodes == 5) cancel = true;
    };
    const CommandOutcome outcome =
        kurvilo::IntegrateCommand(Defaults, 2, "100000", cancel, pass, kurvilo::OneThreadPlan());
    EXPECT_EQ(*outcome.ResultLabel, kurvilo::CancelledText);
    // The line above would hold for any wording of the constant; this one fixes the wording.
    EXPECT_EQ(std::string(kurvilo::CancelledText), "Die Berechnung wurde abgebrochen.");
}

TEST(IntegrateCommand, RombergRecord) {
    kurvilo::RombergRecord record;
    const bool cancel = false;
    // The record belongs to the caller and is passed as an optional last argument, which the other
    // calls here leave out.
    kurvilo::IntegrateCommand(Defaults, 6, "5", cancel, kurvilo::NoPass{}, kurvilo::OneThreadPlan(), &record);
    EXPECT_GT(record.Levels, 0u);
}

TEST(IterateCommand, Labels) {
    struct Case {
        const char* function;
        const char* b;
        const char* start;
        const char* precision;
        const char* steps;
        const char* result;
    };
    // The precision is the number of decimals: 10 gives 0,8881796676 and 14 gives
    // 0,88817966758531. With b = 0,5 the start 1,5 still leads to the zero near 0,888, now outside
    // the interval, hence the different sentence. For x^2-1 the derivative at the start 0 is 0.
    // For 2x-1 the first step already lands on 0,5, yet two steps are counted.
    const Case cases[] = {
        {"4x^4+4x^3+4x^2+4x-12", "2", "1,5", "10", "Anzahl der Iterationsschritte: 7",
         "Lösung: 0,8881796676"},
        {"4x^4+4x^3+4x^2+4x-12", "2", "1,5", "14", "Anzahl der Iterationsschritte: 7",
         "Lösung: 0,88817966758531"},
        {"4x^4+4x^3+4x^2+4x-12", "2", "-2", "10", "Anzahl der Iterationsschritte: 6",
         "Lösung: -1,5600406824"},
        {"4x^4+4x^3+4x^2+4x-12", "0,5", "1,5", "10", "", "Keine Nullstelle im Intervall gefunden."},
        {"x^2-1", "2", "0", "10", "", "Keine Nullstelle gefunden."},
        {"2x-1", "2", "1,5", "10", "Anzahl der Iterationsschritte: 2", "Lösung: 0,5"},
        // Iterates that run away beyond 64 bits: no zero, not an error.
        {"x^2+1", "2", "1,5", "14", "", "Keine Nullstelle gefunden."},
        {"x^2+1", "2", "0,0000000001", "10", "", "Keine Nullstelle gefunden."},
        {"x-1", "2", "100000", "14", "", "Keine Nullstelle gefunden."},
    };
    for (const Case& c : cases) {
        const CommandOutcome outcome = kurvilo::IterateCommand({c.function, "-2", c.b}, c.start, c.precision);
        // An empty text differs from an unset label: a search without a result has to clear the
        // step count, not leave it alone.
        EXPECT_EQ(outcome.Label.value_or("-"), c.steps) << c.function << " " << c.start;
        EXPECT_EQ(outcome.ResultLabel.value_or("-"), c.result) << c.function << " " << c.start;
        EXPECT_FALSE(outcome.Error);
    }
}

TEST(Iterate, RecordsThePrecisionAndRaisesNothing) {
    kurvilo::FunctionModel f;
    f.ReadInput("-2", "2", "x^2-2", ',', [](const std::string&) {});
    kurvilo::IterationResult result = kurvilo::Iterate(f, "1", "12", ',');
    EXPECT_EQ(result.Precision, 12);
    // Iterate writes the start value it has read into the model passed to it.
    EXPECT_EQ(f.StartValue, 1);
    ASSERT_TRUE(result.Outcome);
    // A precision that cannot be read is recorded as 0, replacing the 12 of the run before.
    result = kurvilo::Iterate(f, "1", "abc", ',');
    EXPECT_EQ(result.Precision, 0);
    EXPECT_EQ(*result.Shown.Error, "'abc' ist kein gültiger Integerwert.");
    ASSERT_TRUE(result.Failure);
    // The failure keeps the bare message; the text for the window, checked above, has the closing
    // period added.
    EXPECT_EQ(result.Failure->Message(), "'abc' ist kein gültiger Integerwert");
}

// The last byte decides: a period is added when it is greater than '.'. The apostrophe (0x27) is
// smaller than the period (0x2E), so "'x'" stays as it is. The final byte of "ü" is 0xBC and must
// count as unsigned, or it would compare as negative. An empty text has no last byte and stays
// empty.
TEST(ErrorBoxText, AddsThePeriodAfterAnyCharacterAboveIt) {
    EXPECT_EQ(kurvilo::ErrorBoxText("Fehler"), "Fehler.");
    EXPECT_EQ(kurvilo::ErrorBoxText("Fehler."), "Fehler.");
    EXPECT_EQ(kurvilo::ErrorBoxText("'x'"), "'x'");
    EXPECT_EQ(kurvilo::ErrorBoxText("Größe ü"), "Größe ü.");
    EXPECT_EQ(kurvilo::ErrorBoxText(""), "");
}

}  // namespace
