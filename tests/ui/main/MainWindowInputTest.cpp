// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's input: the spin field, the reading of the function
// fields, the error boxes and the decimal separator.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "Extended.h"
#include "Forms.h"
#include "locale/Locale.h"
#include "main/MainUnit.h"
#include "runs/MessageReporter.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include "widgets/Picture.h"

namespace {

// Drives the main window through its fields and buttons and compares what the error and message
// boxes recorded, what the result labels show and what the spin fields hold. A test puts text into
// a field, clicks a button or sends keys, then reads Recorded(), a store the tests share, so it is
// cleared between cases. The three commands read the same function field, and each also reads a
// count field of its own. Tests that set the focus or send keys call Activate first. The ErrorBox
// and LocaleSeparator tests call free functions and need no window.
class MainWindowInput : public FormsTest {
protected:
    void Activate() {
        M().activateWindow();
        // A fatal assertion returns from this helper alone: the test is marked as failed, but the
        // caller's remaining lines still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    }
};

// A text that does not convert raises the conversion error, quoting it.
TEST_F(MainWindowInput, SpinFieldValueIsItsText) {
    // A dollar sign marks hexadecimal, so "$10" reads as 16. A plus sign and a leading blank are
    // accepted, and 2147483647 is the largest value the 32-bit result can hold.
    const std::pair<const char*, std::int32_t> values[] = {
        {"1", 1}, {"-5", -5}, {"$10", 16}, {"+7", 7}, {" 12", 12}, {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : values) {
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(text));
        EXPECT_EQ(Ui().IntervalSpinEdit->Value(), value) << '"' << text << '"';
    }
    // 5000000000 does not fit 32 bits, and a sign alone has no digits. A trailing blank fails
    // although a leading one converts.
    for (const char* text : {"5000000000", "", "1,5", "12 ", "+"}) {
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(text));
        // Stays in place if Value() returns normally, so the comparison below fails instead of
        // passing unnoticed.
        std::string message = "nothing raised";
        try {
            (void)Ui().IntervalSpinEdit->Value();
        } catch (const kurvilo::RuntimeError& error) {
            message = error.Message();
        }
        // The raised message has no full stop; the same message in the error box ends with one,
        // which ErrorBoxText adds.
        EXPECT_EQ(message, "'" + std::string(text) + "' ist kein gültiger Integerwert") << '"' << text << '"';
    }
}

// Each command that reads a count field: a text that does not convert ends
// the command with the conversion error, as a start value "abc" does.
TEST_F(MainWindowInput, CountThatDoesNotConvertEndsTheCommand) {
    struct Case {
        TSpinEdit* spin;
        const char* text;
        QPushButton* button;
    };
    const Case cases[] = {
        {Ui().StutzSpinEdit, "", Ui().PaintButton},
        {Ui().StutzSpinEdit, "2,5", Ui().PaintButton},
        {Ui().PrecisionSpinEdit, "", Ui().IterationButton},
        {Ui().PrecisionSpinEdit, "1,", Ui().IterationButton},
        {Ui().IntervalSpinEdit, "999999999999", Ui().IntegrationButton},
        {Ui().IntervalSpinEdit, "-", Ui().IntegrationButton},
    };
    for (const Case& c : cases) {
        // The case before may have left this button disabled, and a click on a disabled button
        // would do nothing.
        M().EnableAllClick();
        Recorded().Clear();
        c.spin->SetText(QString::fromUtf8(c.text));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(
            Recorded().Errors,
            QStringList{QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(QString::fromUtf8(c.text))})
            << c.text;
        // The failed command leaves its button disabled, unlike a refused function text, after
        // which the button remains enabled.
        EXPECT_FALSE(c.button->isEnabled()) << c.text;
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.text));
        // Puts a count that converts back into the field before the next case. 10 lies within the
        // limits of all three fields.
        c.spin->SetValue(10);
    }
    EXPECT_TRUE(Ui().Memo->toPlainText().isEmpty());
    EXPECT_TRUE(Ui().IterationResultLabel->text().isEmpty());
    EXPECT_TRUE(Ui().IntegrationResultLabel->text().isEmpty());
}

// Texts outside the accepted form are refused with the rule they break,
// before anything is drawn or computed; the button stays usable, as after
// any text that cannot be read.
TEST_F(MainWindowInput, FunctionOutsideTheAcceptedFormIsRefused) {
    // Positions in the messages count from 1: in "2^3+1" the '^' is character 2. The last text,
    // with its trailing blank, ends in the integer conversion message instead of a form rule, and
    // the message still quotes the whole text.
    const std::pair<const char*, const char*> cases[] = {
        {"x^6", "'x^6' ist keine gültige Funktion: Potenzen höher als 5 sind nicht erlaubt."},
        {"5+x^2", "'5+x^2' ist keine gültige Funktion: Die Konstante muss am Ende stehen."},
        {"2x+3x^2", "'2x+3x^2' ist keine gültige Funktion: Die Potenzen müssen absteigend geordnet sein."},
        {"x^4+x^2+x^3",
         "'x^4+x^2+x^3' ist keine gültige Funktion: Die Potenzen müssen absteigend geordnet sein."},
        {"x^3+x^3", "'x^3+x^3' ist keine gültige Funktion: Jede Potenz darf nur einmal vorkommen."},
        {"3X+1",
         "'3X+1' ist keine gültige Funktion: Ohne Potenzen ab x^2 muss die Variable ein kleines x sein."},
        {"3a^2+a", "'3a^2+a' ist keine gültige Funktion: Der Buchstabe a ist als Variable nicht erlaubt."},
        {"2^3+1", "'2^3+1' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 2: '^')."},
        {"x^0", "'x^0' ist keine gültige Funktion: Unerwartetes Zeichen (Zeichen 3: '0')."},
        {"x^2 ", "'x^2 ' ist kein gültiger Integerwert."},
    };
    // Taken before the first click and compared by content at the end, so any drawing by a refused
    // command would show.
    const QImage bare = Ui().Image->Picture();
    for (const auto& [text, error] : cases) {
        Ui().FunktionEdit->setText(QString::fromUtf8(text));
        for (QPushButton* button : {Ui().PaintButton, Ui().IterationButton, Ui().IntegrationButton}) {
            // Cleared for each button, so the list below must hold exactly the one error of this
            // click.
            Recorded().Clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(Recorded().Errors, QStringList{QString::fromUtf8(error)}) << text;
            EXPECT_TRUE(button->isEnabled()) << text;
        }
    }
    EXPECT_EQ(Ui().Image->Picture(), bare);
    EXPECT_TRUE(Ui().Memo->toPlainText().isEmpty());
    EXPECT_TRUE(Ui().IterationResultLabel->text().isEmpty());
    EXPECT_TRUE(Ui().IntegrationResultLabel->text().isEmpty());

    // Inside the form: a coefficient with a signed exponent and harmless blanks.
    // Each is the default function, so Simpson gives its value.
    const char* accepted[] = {"4x^4+4x^3+4x^2+40E-1x-12", "0,4E+1x^4+4x^3+4x^2+4x-12",
                              "4x^4 + 4x^3+4x^2+4x-12", "4x^4+4x^3+4x^2+4x -12"};
    // Index 4 is the Simpson rule, counted from 0. The coefficients 40E-1 and 0,4E+1 both mean 4,
    // which is how these texts equal the default function.
    Ui().RadioGroup->SetItemIndex(4);
    for (const char* text : accepted) {
        Recorded().Clear();
        Ui().FunktionEdit->setText(QString::fromUtf8(text));
        QTest::mouseClick(Ui().IntegrationButton, Qt::LeftButton);
        EXPECT_TRUE(Recorded().Errors.isEmpty()) << text;
        // The exact area from -2 to 2 is 51.2 + 21.3333 - 48 = 24.5333. With 100 subintervals,
        // each also evaluated at its midpoint, the step is 0.02 and the rule's error is 96 * 4 *
        // 0.02^4 / 180 = 0.00000034, which gives the digits expected here.
        EXPECT_EQ(Ui().IntegrationResultLabel->text(),
                  QStringLiteral("Der Flächeninhalt beträgt 24,53333367466667."))
            << text;
    }
}

TEST_F(MainWindowInput, ArrowsStepByOneWithinTheLimits) {
    struct Case {
        TSpinEdit* spin;
        const char* text;
        Qt::Key key;
        const char* after;
    };
    // The result of a step is held to the limits: 700 down would be 699 and becomes 609. From 1,
    // below the minimum, up gives 2. "1,5" does not convert, yet up gives 3, one above the minimum
    // of 2. Page Up at the maximum changes nothing.
    const Case cases[] = {
        {Ui().IntervalSpinEdit, "100", Qt::Key_Up, "101"},
        {Ui().IntervalSpinEdit, "100", Qt::Key_Down, "99"},
        {Ui().IntervalSpinEdit, "2", Qt::Key_Down, "2"},
        {Ui().IntervalSpinEdit, "1000000000", Qt::Key_Up, "1000000000"},
        {Ui().IntervalSpinEdit, "1", Qt::Key_Up, "2"},
        {Ui().IntervalSpinEdit, "1,5", Qt::Key_Up, "3"},
        {Ui().StutzSpinEdit, "700", Qt::Key_Down, "609"},
        {Ui().PrecisionSpinEdit, "14", Qt::Key_Up, "14"},
        {Ui().PrecisionSpinEdit, "14", Qt::Key_PageUp, "14"},
    };
    Activate();
    for (const Case& c : cases) {
        c.spin->SetText(QString::fromUtf8(c.text));
        c.spin->setFocus();
        QTest::keyClick(c.spin, c.key);
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.after)) << c.text << " " << c.key;
    }
    // The arrow buttons at the right end, up above down.
    TSpinEdit* spin = Ui().IntervalSpinEdit;
    // One below the maximum: the first click reaches 1000000000 and the second must leave it
    // there.
    spin->SetText(QStringLiteral("999999999"));
    for (int click = 0; click < 2; ++click) {
        // Four pixels in from the right and top edges hits the up button; the same distance from
        // the bottom edge hits the down button.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 4, 4));
        EXPECT_EQ(spin->Text(), "1000000000");
    }
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 4, spin->height() - 4));
    EXPECT_EQ(spin->Text(), "999999999");

    // Calls stepBy directly, without keys or mouse: 608 steps to 609 and the second step is held
    // at the maximum.
    Ui().StutzSpinEdit->SetText(QStringLiteral("608"));
    Ui().StutzSpinEdit->stepBy(1);
    Ui().StutzSpinEdit->stepBy(1);
    EXPECT_EQ(Ui().StutzSpinEdit->Text(), "609");
}

TEST_F(MainWindowInput, SpinFieldIsHeldToItsRangeWhenTheFocusLeaves) {
    struct Case {
        TSpinEdit* spin;
        const char* typed;
        const char* after;
    };
    // Numbers outside the limits move to the nearer one, so -7 becomes 2 and 2000000000 becomes
    // 1000000000. Texts that do not convert, such as "1,5" or the empty one, stay as typed and
    // raise their error when a command reads them.
    const Case cases[] = {
        {Ui().IntervalSpinEdit, "1", "2"},
        {Ui().IntervalSpinEdit, "-7", "2"},
        {Ui().IntervalSpinEdit, "2000000000", "1000000000"},
        {Ui().IntervalSpinEdit, "500", "500"},
        {Ui().IntervalSpinEdit, "1,5", "1,5"},
        {Ui().IntervalSpinEdit, "", ""},
        {Ui().StutzSpinEdit, "999", "609"},
        {Ui().PrecisionSpinEdit, "0", "1"},
        {Ui().PrecisionSpinEdit, "15", "14"},
    };
    Activate();
    for (const Case& c : cases) {
        c.spin->setFocus();
        c.spin->SetText(QString());
        // Sent as single key events, so each character passes the field's own input handling,
        // which SetText does not show.
        QTest::keyClicks(c.spin, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.typed)) << "held while typing";
        // Moving the focus to another field is what triggers the correction; until then the typed
        // text stands.
        Ui().FunktionEdit->setFocus();
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST_F(MainWindowInput, SpinFieldTakesOnlyNumberCharacters) {
    Activate();
    struct Case {
        TSpinEdit* spin;
        const char* typed;
        const char* kept;
    };
    // Letters, the full stop and the blank are dropped, while digits, comma and signs stay in any
    // order, so "1,+-5" can stand in the field without being a number. The second field stops at
    // its length limit of three characters.
    const Case cases[] = {
        {Ui().IntervalSpinEdit, "a1.b,+-x5 ", "1,+-5"},
        {Ui().StutzSpinEdit, "12345", "123"},
    };
    for (const Case& c : cases) {
        c.spin->setFocus();
        c.spin->SetText(QString());
        QTest::keyClicks(c.spin, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.kept));
    }
}

TEST_F(MainWindowInput, EnterReadsTheCountAsTypedAndAClickHoldsItToTheRangeFirst) {
    // Index 3 is the tangent trapezoid rule, which takes the function at the middle of each
    // subinterval.
    Ui().RadioGroup->SetItemIndex(3);
    Activate();
    Ui().IntervalSpinEdit->setFocus();
    Ui().IntervalSpinEdit->SetText(QString());
    QTest::keyClicks(Ui().IntervalSpinEdit, QStringLiteral("1"));
    QTest::keyClick(Ui().IntervalSpinEdit, Qt::Key_Return);
    // One subinterval of width 4 with its middle at 0: f(0) = -12, so the area is 4 * -12 = -48.
    // The count 1 is below the field's minimum and is still used, because Enter does not move the
    // focus.
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), "Der Flächeninhalt beträgt -48.");
    EXPECT_EQ(Ui().IntervalSpinEdit->Text(), "1");
    EXPECT_FALSE(Ui().IntervalSpinEdit->findChild<QLineEdit*>()->hasSelectedText());
    EXPECT_EQ(QApplication::focusWidget(), Ui().IntervalSpinEdit);

    // The press takes the focus, which holds the field to its range
    // before the release runs the command.
    QTest::mousePress(Ui().IntegrationButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Ui().IntegrationButton);
    EXPECT_EQ(Ui().IntervalSpinEdit->Text(), "2");
    QTest::mouseRelease(Ui().IntegrationButton, Qt::LeftButton);
    // Now two subintervals of width 2 with middles -1 and 1: f(-1) = -12 and f(1) = 4, so 2 * (-12
    // + 4) = -16.
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), "Der Flächeninhalt beträgt -16.");
}

TEST_F(MainWindowInput, ReadInputReportsTheIntervalAndParsesAnyway) {
    struct Case {
        const char* a;
        const char* b;
        bool result;
        const char* message;
    };
    // The bounds are compared as numbers, not as texts: "1,0" and "1" count as equal.
    const Case cases[] = {
        {"-2", "2", true, nullptr},
        {"2", "-2", false, "a muss kleiner als b sein."},
        {"1,0", "1", false, "a muss ungleich b sein."},
    };
    for (const Case& c : cases) {
        Recorded().Clear();
        Ui().IntervalEdit1->setText(QString::fromUtf8(c.a));
        Ui().IntervalEdit2->setText(QString::fromUtf8(c.b));
        Ui().FunktionEdit->setText(QStringLiteral("x^2-1"));
        EXPECT_EQ(M().ReadInput(), c.result) << c.a << " " << c.b;
        EXPECT_EQ(Recorded().Messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // The index is the power of x: x^2 has coefficient 1, and the 4 that the default function
        // has at x^4 must be gone.
        EXPECT_EQ(M().State().Function.Coefficients[2], 1.0L);
        EXPECT_EQ(M().State().Function.Coefficients[4], 0.0L);
    }
}

TEST(ErrorBox, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    // The last character decides. Those that sort before the full stop (46), such as '!' (33), ')'
    // (41) and ',' (44), and the full stop itself get nothing added; '3' (51) and letters do. An
    // empty message stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Fehler bei Bereichsprüfung", "Fehler bei Bereichsprüfung."},
        {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
        {"Ende.", "Ende."},
        {"Achtung!", "Achtung!"},
        {"(a)", "(a)"},
        {"a,", "a,"},
        {"Version 3", "Version 3."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(ErrorBox, GuardShowsEveryErrorThatReachesAHandler) {
    // No fixture prepares this test, so it empties the shared record itself, here and again at the
    // end.
    Recorded().Clear();
    bool after = false;
    Guarded([&] {
        kurvilo::Raise(kurvilo::ErrorKind::RangeError);
        after = true;
    });
    // An exception from the standard library is shown the same way as the program's own error,
    // with the full stop added.
    Guarded([] { throw std::runtime_error("Unerwarteter Fehler"); });
    EXPECT_FALSE(after);
    EXPECT_EQ(Recorded().Errors, (QStringList{"Fehler bei Bereichsprüfung.", "Unerwarteter Fehler."}));
    EXPECT_TRUE(Recorded().Messages.isEmpty());
    Recorded().Clear();
}

TEST_F(MainWindowInput, ErrorOfACommandReachesTheErrorBox) {
    Ui().IntervalEdit1->setText(QStringLiteral("abc"));
    QTest::mouseClick(Ui().PaintButton, Qt::LeftButton);
    // The interval bounds are read as floating-point numbers, so the message names that type and
    // not the integer one.
    EXPECT_EQ(Recorded().Errors, QStringList{"'abc' ist kein gültiger Gleitkommawert."});
}

// The comma is expected although the C locale itself uses a point.
TEST(LocaleSeparator, CommaWithoutRegionalSettings) {
    // The tests run in the C locale.
    EXPECT_EQ(DecimalSeparator(), ',');
    // The euro sign has no place in Latin-1 and becomes '?', while Ä maps to the single byte C4.
    EXPECT_EQ(ToLatin1(QStringLiteral("1,5 Ä€")), std::string("1,5 \xC4?"));
    EXPECT_EQ(FromLatin1(std::string("\xFC")), QStringLiteral("ü"));
}

}  // namespace
