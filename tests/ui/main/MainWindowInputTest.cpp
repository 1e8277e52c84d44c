// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's input: the spin field, the reading of the function
// fields, the error boxes and the decimal separator.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "Extended.h"
#include "Forms.h"
#include "shell/Locale.h"
#include "main/MainUnit.h"
#include "shell/MessageReporter.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

class MainWindowInput : public FormsTest {
protected:
    void Activate() {
        M().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    }
};

TEST_F(MainWindowInput, SpinFieldValueIsItsTextOrTheMinimum) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1", 1},   {"5000000000", 2}, {"-5", -5},  {"$10", 16}, {"", 2},
        {"1,5", 2}, {"+7", 7},         {" 12", 12}, {"12 ", 2},
    };
    for (const auto& [text, value] : cases) {
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(text));
        EXPECT_EQ(Ui().IntervalSpinEdit->Value(), value) << '"' << text << '"';
    }
}

TEST_F(MainWindowInput, ArrowsStepByOneWithinTheLimits) {
    struct Case {
        TSpinEdit* spin;
        const char* text;
        Qt::Key key;
        const char* after;
    };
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
    spin->SetText(QStringLiteral("999999999"));
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 4, 4));
        EXPECT_EQ(spin->Text(), "1000000000");
    }
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 4, spin->height() - 4));
    EXPECT_EQ(spin->Text(), "999999999");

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
        QTest::keyClicks(c.spin, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.spin->Text(), QString::fromUtf8(c.typed)) << "held while typing";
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
    Ui().RadioGroup->SetItemIndex(3);
    Activate();
    Ui().IntervalSpinEdit->setFocus();
    Ui().IntervalSpinEdit->SetText(QString());
    QTest::keyClicks(Ui().IntervalSpinEdit, QStringLiteral("1"));
    QTest::keyClick(Ui().IntervalSpinEdit, Qt::Key_Return);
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
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), "Der Flächeninhalt beträgt -16.");
}

TEST_F(MainWindowInput, ReadInputReportsTheIntervalAndParsesAnyway) {
    struct Case {
        const char* a;
        const char* b;
        bool result;
        const char* message;
    };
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
        EXPECT_EQ(M().State().Function.Coefficients[2], 1.0L);
        EXPECT_EQ(M().State().Function.Coefficients[4], 0.0L);
    }
}

TEST(ErrorBox, AppendsAFullStopAfterCharactersThatSortAfterIt) {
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
    Recorded().Clear();
    bool after = false;
    Guarded([&] {
        kurvilo::Raise(kurvilo::ErrorKind::RangeError);
        after = true;
    });
    Guarded([] { throw std::runtime_error("Unerwarteter Fehler"); });
    EXPECT_FALSE(after);
    EXPECT_EQ(Recorded().Errors, (QStringList{"Fehler bei Bereichsprüfung.", "Unerwarteter Fehler."}));
    EXPECT_TRUE(Recorded().Messages.isEmpty());
    Recorded().Clear();
}

TEST_F(MainWindowInput, ErrorOfACommandReachesTheErrorBox) {
    Ui().IntervalEdit1->setText(QStringLiteral("abc"));
    QTest::mouseClick(Ui().PaintButton, Qt::LeftButton);
    EXPECT_EQ(Recorded().Errors, QStringList{"'abc' ist kein gültiger Gleitkommawert."});
}

TEST(LocaleSeparator, CommaWithoutRegionalSettings) {
    // The tests run in the C locale.
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(ToLatin1(QStringLiteral("1,5 Ä€")), std::string("1,5 \xC4?"));
    EXPECT_EQ(FromLatin1(std::string("\xFC")), QStringLiteral("ü"));
}

}  // namespace
