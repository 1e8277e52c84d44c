// SPDX-License-Identifier: GPL-3.0-or-later
// The Newton and integration commands of the main window: result texts,
// message and error boxes, the button state, cancellation and Enter.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "Forms.h"
#include "integration/Integration.h"
#include "MainCommands.h"
#include "main/MainUnit.h"
#include "NumberText.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

const QString RombergMessage =
    QStringLiteral("Die Anzahl der Stufen darf beim Rombergverfahren höchstens 30 sein.");

// The helpers set just the fields they name; the others keep their value, so without SetFunction()
// a test works with the form's default function and interval.
class CommandsTest : public FormsTest {
protected:
    void SetFunction(const char* text, const char* a, const char* b) {
        Ui().FunktionEdit->setText(QString::fromUtf8(text));
        Ui().IntervalEdit1->setText(QString::fromUtf8(a));
        Ui().IntervalEdit2->setText(QString::fromUtf8(b));
    }
    // Returns the label after the run, since click() comes back when the calculation has ended,
    // even if events were handled in between. Qt ignores click() on a disabled button, so after an
    // error this would return the old label.
    QString Integrate(int item, const char* count) {
        Ui().RadioGroup->SetItemIndex(item);
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(count));
        Ui().IntegrationButton->click();
        return Ui().IntegrationResultLabel->text();
    }
    void Iterate(const char* start, const char* precision) {
        Ui().StartEdit->setText(QString::fromUtf8(start));
        Ui().PrecisionSpinEdit->SetText(QString::fromUtf8(precision));
        Ui().IterationButton->click();
    }
};

// The window shows what the model's command returned: the label and the
// message boxes of its refusals (the texts are the model tests').
TEST_F(CommandsTest, IntegrationShowsWhatTheCommandReturned) {
    const struct {
        int item;
        const char* count;
    } cases[] = {{0, "100"}, {3, "2"}, {4, "100"}, {5, "100"},
                 {5, "99"},  {6, "5"}, {6, "31"},  {6, "1000000000"}};
    for (const auto& c : cases) {
        Recorded().Clear();
        const bool cancel = false;
        const kurvilo::CommandOutcome model = kurvilo::IntegrateCommand(
            {"4x^4+4x^3+4x^2+4x-12", "-2", "2"}, c.item, c.count, cancel, kurvilo::NoPass{});
        EXPECT_EQ(Integrate(c.item, c.count), QString::fromStdString(*model.ResultLabel))
            << c.item << " n=" << c.count;
        QStringList messages;
        for (const std::string& m : model.Messages) messages << QString::fromStdString(m);
        EXPECT_EQ(Recorded().Messages, messages);
        EXPECT_TRUE(Recorded().Errors.isEmpty());
        EXPECT_TRUE(Ui().IntegrationButton->isEnabled());
    }
}

// A sum of 0 must be shown as a value and not be taken for the sign of a failed run.
TEST_F(CommandsTest, ExactZeroIsAResult) {
    SetFunction("x", "-2", "2");
    // Nodes -2, 0, 2 and midpoints -1, 1 cancel exactly in these rules. Items 0 and 1 are absent
    // because they give 4 and -4.
    for (int item : {2, 3, 4})
        EXPECT_EQ(Integrate(item, "2"), QStringLiteral("Der Flächeninhalt beträgt 0.")) << item;
    SetFunction("x", "-1", "1");
    EXPECT_EQ(Integrate(6, "5"), QStringLiteral("Der Flächeninhalt beträgt 0."));
    EXPECT_TRUE(Recorded().Messages.isEmpty());
}

// A count typed into the field and what Enter must make of it. Each row fills either label or
// error, since a failed run writes no result.
struct CountCase {
    int item;
    const char* text;
    const char* label;  // empty: the label keeps its text
    const char* error;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// CountCase.
void PrintTo(const CountCase& c, std::ostream* os) { *os << "item " << c.item << " count " << c.text; }

class EnterInTheCountField : public CommandsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EnterInTheCountField, ReadsTheTextAsTyped) {
    const CountCase& c = GetParam();
    Ui().RadioGroup->SetItemIndex(c.item);
    Ui().IntervalSpinEdit->SetText(QString::fromUtf8(c.text));
    Ui().IntervalSpinEdit->setFocus();
    // The key goes straight to the field, which starts the calculation without a click on the
    // button.
    QTest::keyClick(Ui().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), QString::fromUtf8(c.label));
    const bool failed = *c.error != '\0';
    EXPECT_EQ(Recorded().Errors, failed ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
    EXPECT_EQ(Ui().IntegrationButton->isEnabled(), !failed);
}

// A text that does not convert is an error, not the field's minimum 2.
INSTANTIATE_TEST_SUITE_P(
    Counts, EnterInTheCountField,
    ::testing::Values(CountCase{0, "1", "Der Flächeninhalt beträgt 432.", ""},
                      CountCase{1, "1", "Der Flächeninhalt beträgt 112.", ""},
                      CountCase{4, "1", "Der Flächeninhalt beträgt 58,66666666666667.", ""},
                      CountCase{6, "1", "Der Flächeninhalt beträgt 58,66666666666667.", ""},
                      CountCase{0, "0", "", "Gleitkommadivision durch Null."},
                      CountCase{5, "0", "", "Gleitkommadivision durch Null."},
                      CountCase{1, "-5", "", "Fehler bei Bereichsprüfung."},
                      CountCase{0, "", "", "'' ist kein gültiger Integerwert."},
                      CountCase{2, "2,5", "", "'2,5' ist kein gültiger Integerwert."},
                      CountCase{0, "999999999999", "", "'999999999999' ist kein gültiger Integerwert."},
                      CountCase{6, "+", "", "'+' ist kein gültiger Integerwert."}));

// The refusal of more than 30 levels through Enter, as through a click.
TEST_F(CommandsTest, RombergRefusesMoreThanThirtyLevelsAtOnce) {
    Integrate(0, "100");
    Ui().RadioGroup->SetItemIndex(6);
    Ui().IntervalSpinEdit->SetText(QStringLiteral("2000000000"));
    Ui().IntervalSpinEdit->setFocus();
    QTest::keyClick(Ui().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_EQ(Recorded().Messages, QStringList{RombergMessage});
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), QStringLiteral("Fehler bei der Berechnung."));
    EXPECT_TRUE(Ui().IntegrationButton->isEnabled());
    EXPECT_FALSE(IntegrationRunning());
}

// A cancel request made while nothing runs must not be remembered, or the next run would stop
// early.
TEST_F(CommandsTest, CancelWhileIdleHasNoEffect) {
    Ui().CancelButton->click();
    EXPECT_EQ(Integrate(0, "100"), QStringLiteral("Der Flächeninhalt beträgt 26,171731968."));
}

// A click on "Abbrechen" handled in the pass after node 256 ends the run
// after node 257, and the label says so instead of showing the partial
// sum; a second start from inside the pass is ignored and the button
// stays disabled.
TEST_F(CommandsTest, CancelDuringARun) {
    PassEvery256Nodes();
    struct Case {
        int item;
        const char* count;
    };
    // Romberg's count is its levels; its first long pass is cancelled.
    const Case cases[] = {{0, "10000000"}, {1, "10000000"}, {2, "10000000"}, {3, "10000000"},
                          {4, "10000000"}, {5, "9999999"},  {6, "30"}};
    for (const Case& c : cases) {
        Integrate(0, "2");
        bool handled = false;
        bool disabledDuringRun = false;
        QString labelAfterSecondStart = QStringLiteral("not handled");
        QTimer::singleShot(0, MainForm, [&] {
            handled = true;
            disabledDuringRun = !Ui().IntegrationButton->isEnabled();
            M().IntegrationButtonClick(Ui().IntegrationButton);
            labelAfterSecondStart = Ui().IntegrationResultLabel->text();
            Ui().CancelButton->click();
        });
        const QString label = Integrate(c.item, c.count);
        EXPECT_TRUE(handled) << c.item;
        EXPECT_TRUE(disabledDuringRun) << c.item;
        EXPECT_EQ(labelAfterSecondStart, QStringLiteral("Der Flächeninhalt beträgt 192.")) << c.item;
        EXPECT_EQ(label, QStringLiteral("Die Berechnung wurde abgebrochen.")) << c.item;
        EXPECT_TRUE(Ui().IntegrationButton->isEnabled()) << c.item;
        EXPECT_FALSE(IntegrationRunning()) << c.item;
        EXPECT_TRUE(Recorded().Errors.isEmpty()) << c.item;
    }
}

// "Integrieren" keeps its count in State().SubintervalCount; Romberg counts
// its levels there, live in its passes, and leaves the last one after its
// end, a cancel or an error.
TEST_F(CommandsTest, RombergCountsItsLevelsInTheState) {
    PassEvery256Nodes();
    struct Case {
        const char* function;
        const char* b;
        int item;
        const char* count;
        bool cancelInPass;
        std::uint32_t inPass;  // in the first real pass, after node 256; 0: none comes
        std::uint32_t after;
    };
    // Levels 1 to 7 take 247 nodes, so node 256 lies in level 8.
    const Case cases[] = {
        {"4x^4+4x^3+4x^2+4x-12", "2", 0, "100", false, 0, 100},
        {"4x^4+4x^3+4x^2+4x-12", "2", 6, "1", false, 0, 2},
        {"4x^4+4x^3+4x^2+4x-12", "2", 6, "5", false, 0, 5},
        {"4x^4+4x^3+4x^2+4x-12", "2", 6, "12", false, 8, 12},
        {"4x^4+4x^3+4x^2+4x-12", "2", 6, "30", true, 8, 8},
        {"5E4930x", "4", 6, "5", false, 0, 1},  // R[1][2] overflows in level 1
    };
    for (const Case& c : cases) {
        SetFunction(c.function, c.b[0] == '4' ? "0" : "-2", c.b);
        Ui().IntegrationButton->setEnabled(true);
        Recorded().Clear();
        std::uint32_t inPass = 0;
        if (c.inPass != 0) {
            QTimer::singleShot(0, MainForm, [&] {
                inPass = M().State().SubintervalCount;
                if (c.cancelInPass) Ui().CancelButton->click();
            });
        }
        Integrate(c.item, c.count);
        EXPECT_EQ(inPass, c.inPass) << c.count;
        EXPECT_EQ(M().State().SubintervalCount, c.after) << c.count;
        EXPECT_EQ(Recorded().Errors.isEmpty(), c.function[0] != '5') << c.count;
    }
}

// Commands run in the passes of an integration read new input; the run
// goes on with the function and interval it started with.
TEST_F(CommandsTest, RunKeepsItsInputWhileOtherCommandsRunInItsPasses) {
    PassEvery256Nodes();
    const std::uint32_t n = 5'000'000;
    // Loads the fields into State(), so the reference sum uses the same function and interval as
    // the run started by the button.
    M().ReadInput();
    const bool noCancel = false;
    // Same rule, same n and a cancel flag that stays false, so the two results can be compared as
    // text with 16 digits.
    const kurvilo::Real undisturbed =
        kurvilo::SimpsonRule(M().State().Function, n, noCancel, kurvilo::NoPass{});

    bool handled = false;
    QTimer::singleShot(0, MainForm, [&] {
        handled = true;
        SetFunction("x", "0", "1");
        // The command reads the fields, so this click is what puts the new function into State()
        // while the sum is still going on.
        Ui().IterationButton->click();
    });
    const QString label = Integrate(4, "5000000");
    EXPECT_TRUE(handled);
    EXPECT_EQ(M().State().Function.Coefficients[1], 1.0L);  // the Newton run read the new input
    EXPECT_EQ(label, QStringLiteral("Der Flächeninhalt beträgt ") +
                         QString::fromLatin1(kurvilo::FormatGeneral(undisturbed, 16, ',')) +
                         QLatin1Char('.'));
}

// Closing the main window ends the program: a running integration stops
// after its next node instead of going on unseen.
TEST_F(CommandsTest, ClosingTheWindowCancelsARun) {
    PassEvery256Nodes();
    bool closed = false;
    QTimer::singleShot(0, MainForm, [&] { closed = M().close(); });
    Integrate(6, "30");  // Romberg: passes up to 2^29 subintervals
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    EXPECT_FALSE(IntegrationRunning());
}

TEST_F(CommandsTest, NewtonShowsWhatTheCommandReturned) {
    const struct {
        const char* function;
        const char* b;
        const char* start;
        const char* precision;
    } cases[] = {{"4x^4+4x^3+4x^2+4x-12", "2", "1,5", "14"},
                 {"4x^4+4x^3+4x^2+4x-12", "0,5", "1,5", "10"},
                 {"x^2-1", "2", "0", "10"},
                 {"x-1", "2", "100000", "14"}};
    for (const auto& c : cases) {
        SetFunction(c.function, "-2", c.b);
        Iterate(c.start, c.precision);
        const kurvilo::CommandOutcome model =
            kurvilo::IterateCommand({c.function, "-2", c.b}, c.start, c.precision);
        EXPECT_EQ(Ui().IterationLabel->text(), QString::fromStdString(*model.Label))
            << c.function << " " << c.start;
        EXPECT_EQ(Ui().IterationResultLabel->text(), QString::fromStdString(*model.ResultLabel))
            << c.function << " " << c.start;
        EXPECT_TRUE(Ui().IterationButton->isEnabled());
    }
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// Holds no expected labels, because every row must leave those of the earlier run standing.
struct NewtonFailureCase {
    const char* function;
    // "1E1000" still converts where long double has a 15-bit exponent and reaches about 1,2E4932;
    // its fifth power, 1E5000, overflows.
    const char* start;
    const char* precision;
    const char* error;
};
void PrintTo(const NewtonFailureCase& c, std::ostream* os) {
    *os << c.function << " from " << c.start << " to " << c.precision;
}

class NewtonFailure : public CommandsTest, public ::testing::WithParamInterface<NewtonFailureCase> {};

TEST_P(NewtonFailure, KeepsLabelsAndDisablesTheButton) {
    const NewtonFailureCase& c = GetParam();
    // A successful run fills both labels first, so that a failing run has something it could
    // wrongly overwrite.
    Iterate("1,5", "10");
    SetFunction(c.function, "-2", "2");
    Iterate(c.start, c.precision);
    EXPECT_EQ(Recorded().Errors, QStringList{QString::fromUtf8(c.error)});
    EXPECT_EQ(Ui().IterationLabel->text(), QStringLiteral("Anzahl der Iterationsschritte: 7"));
    EXPECT_EQ(Ui().IterationResultLabel->text(), QStringLiteral("Lösung: 0,8881796676"));
    EXPECT_FALSE(Ui().IterationButton->isEnabled());
}

// A precision that does not convert is an error, not the field's minimum 1.
INSTANTIATE_TEST_SUITE_P(Inputs, NewtonFailure,
                         ::testing::Values(NewtonFailureCase{"4x^4+4x^3+4x^2+4x-12", "abc", "10",
                                                             "'abc' ist kein gültiger Gleitkommawert."},
                                           NewtonFailureCase{"x^5", "1E1000", "10", "Gleitkommaüberlauf."},
                                           NewtonFailureCase{"4x^4+4x^3+4x^2+4x-12", "1,5", "",
                                                             "'' ist kein gültiger Integerwert."},
                                           NewtonFailureCase{"4x^4+4x^3+4x^2+4x-12", "1,5", "2,5",
                                                             "'2,5' ist kein gültiger Integerwert."}));

TEST_F(CommandsTest, ReversedIntervalLeavesEverythingAlone) {
    SetFunction("x", "2", "-2");
    Ui().IntegrationButton->click();
    Ui().IterationButton->click();
    EXPECT_EQ(Recorded().Messages.size(), 2);
    // Both labels begin empty, so empty still means that neither command got past the check of the
    // interval.
    EXPECT_TRUE(Ui().IntegrationResultLabel->text().isEmpty());
    EXPECT_TRUE(Ui().IterationResultLabel->text().isEmpty());
    EXPECT_TRUE(Ui().IntegrationButton->isEnabled());
    EXPECT_TRUE(Ui().IterationButton->isEnabled());
}

}  // namespace

namespace {

// A lone hexadecimal constant is read as its value; a coefficient typed with
// a point gets the specified refusal and the line about the separator; a
// text with brackets the rule of the help.
TEST_F(CommandsTest, FunctionTextsReadOrRefusedWithTheirRule) {
    SetFunction("$1Fa", "0", "1");
    EXPECT_EQ(Integrate(4, "2"), QStringLiteral("Der Flächeninhalt beträgt 506."));
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    SetFunction("0.5x^2", "0", "1");
    Integrate(4, "2");
    EXPECT_EQ(Recorded().Errors, QStringList{QStringLiteral("'0.5' ist kein gültiger Gleitkommawert.\n"
                                                            "Das Dezimaltrennzeichen ist das Komma: 0,5.")});
    Recorded().Clear();
    MainForm->EnableAllClick();
    SetFunction("sin(x)", "0", "1");
    Integrate(4, "2");
    EXPECT_EQ(
        Recorded().Errors,
        QStringList{QStringLiteral("'sin(x)' ist keine gültige Funktion: Die Funktion muss ganzrational mit "
                                   "höchster Potenz 5 sein, ohne Klammern und ohne Funktionen wie sin(x).")});
}

}  // namespace
