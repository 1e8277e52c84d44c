// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows meet the keyboard and the user: Enter shortcuts that
// never loop, the focus after a command, plots that let messages through.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "Forms.h"
#include "main/MainUnit.h"
#include "runs/MessageReporter.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include "help/UnitInfoBox.h"

namespace {

class DesktopSurface : public FormsTest {
protected:
    void Activate() {
        M().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    }

    template <class T>
    T* Control(const char* name) {
        return ChildNamed<T>(MainForm, name);
    }
};

// Opens real message boxes and closes each with the press of Enter, as a
// user does; records what they said.
class EnterClosingReporter : public MessageReporter {
public:
    EnterClosingReporter() { SetReporter(this); }
    ~EnterClosingReporter() override { SetReporter(&Recorded()); }

    void ShowMessage(const QString& text) override {
        Shown.append(text);
        PressEnterOnTheBoxSoon();
        MessageReporter::ShowMessage(text);
    }
    void ShowError(const QString& text) override {
        Shown.append(text);
        PressEnterOnTheBoxSoon();
        MessageReporter::ShowError(text);
    }

    QStringList Shown;

private:
    static void PressEnterOnTheBoxSoon() {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyPress(box, Qt::Key_Return);
            else
                PressEnterOnTheBoxSoon();
        });
    }
};

struct BoxCase {
    const char* name;
    const char* field;  // where the bad text is typed and Enter pressed
    const char* text;
    const char* box;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class EnterClosingABox : public DesktopSurface, public ::testing::WithParamInterface<BoxCase> {};

// The Enter that closes a message box on its press is released over the
// field that has the focus again; that release must not run the command
// again, or the box would come back for ever.
TEST_P(EnterClosingABox, DoesNotRunTheCommandAgain) {
    const BoxCase& c = GetParam();
    QLineEdit* field = Control<QLineEdit>(c.field);
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(c.text));
    Activate();
    field->setFocus();
    EnterClosingReporter boxes;
    QTest::keyPress(field, Qt::Key_Return);
    QTest::keyRelease(field, Qt::Key_Return);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown.front().toStdString(), c.box);
    // The release of the Enter that closed the box.
    QTest::keyRelease(field, Qt::Key_Return);
    EXPECT_EQ(boxes.Shown.size(), 1) << "the command ran again";
    // A fresh Enter in the field still runs it.
    QTest::keyPress(field, Qt::Key_Return);
    QTest::keyRelease(field, Qt::Key_Return);
    EXPECT_EQ(boxes.Shown.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EnterClosingABox,
    ::testing::Values(BoxCase{"PlainBox", "IntervalEdit1", "3", "a muss kleiner als b sein."},
                      BoxCase{"ErrorBox", "StartEdit", "abc", "'abc' ist kein gültiger Gleitkommawert."}),
    [](const auto& info) { return std::string(info.param.name); });

// "OK" of the info window takes Enter on its press; the release then
// reaches the count field of the main window and must not integrate.
TEST_F(DesktopSurface, EnterClosingTheInfoWindowStartsNothing) {
    Activate();
    Ui().IntervalSpinEdit->setFocus();
    Ui().Info1->trigger();
    ASSERT_TRUE(InfoBox->isVisible());
    QTest::keyPress(InfoBox->Ui().OKButton, Qt::Key_Return);
    ASSERT_FALSE(InfoBox->isVisible());
    ASSERT_TRUE(M().isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), Ui().IntervalSpinEdit);
    QTest::keyRelease(Ui().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_TRUE(Ui().IntegrationResultLabel->text().isEmpty());

    QTest::keyClick(Ui().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_FALSE(Ui().IntegrationResultLabel->text().isEmpty());
}

// The release counts only in the field that took the press, and only for
// the same key.
TEST_F(DesktopSurface, EnterActsOnlyOnTheReleaseOfItsOwnPress) {
    Activate();
    Ui().FunktionEdit->setFocus();
    QTest::keyPress(Ui().FunktionEdit, Qt::Key_Return);
    QTest::keyRelease(Ui().StartEdit, Qt::Key_Return);
    EXPECT_TRUE(Ui().IterationLabel->text().isEmpty()) << "press in another field";
    QTest::keyRelease(Ui().FunktionEdit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(Ui().Memo->toPlainText().isEmpty()) << "another key released";
    QTest::keyRelease(Ui().FunktionEdit, Qt::Key_Return);
    EXPECT_FALSE(Ui().Memo->toPlainText().isEmpty());
}

struct FocusCase {
    const char* button;
    const char* field;  // a text there makes the command fail
    const char* text;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.button; }

class FocusAfterAClick : public DesktopSurface, public ::testing::WithParamInterface<FocusCase> {
protected:
    std::string FieldTexts() {
        QStringList texts;
        for (const QLineEdit* edit : M().findChildren<QLineEdit*>()) texts.append(edit->text());
        return texts.join(QLatin1Char('|')).toStdString();
    }
};

// A click gives the button the focus; its command disables the button for
// a while and must not pass the focus on to a field whose text the next
// key would replace.
TEST_P(FocusAfterAClick, ReturnsToTheButtonAndRestsHarmlesslyAfterAnError) {
    const FocusCase& c = GetParam();
    auto* button = Control<QPushButton>(c.button);
    auto* field = Control<QLineEdit>(c.field);
    ASSERT_TRUE(button && field);
    Activate();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button);
    for (const QLineEdit* edit : M().findChildren<QLineEdit*>()) EXPECT_FALSE(edit->hasSelectedText());

    field->setText(QString::fromUtf8(c.text));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Recorded().Errors.size(), 1);
    EXPECT_FALSE(button->isEnabled());
    const std::string before = FieldTexts();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(FieldTexts(), before) << "a typed key changed a field";
}

INSTANTIATE_TEST_SUITE_P(Commands, FocusAfterAClick,
                         ::testing::Values(FocusCase{"PaintButton", "IntervalEdit1", "-1E1000"},
                                           FocusCase{"IterationButton", "StartEdit", "abc"},
                                           FocusCase{"IntegrationButton", "IntervalEdit1", "-1E1000"}));

// The focus that the user moves elsewhere during a run stays there.
TEST_F(DesktopSurface, FocusChosenDuringARunStaysWhereTheUserPutIt) {
    Activate();
    Ui().IntervalSpinEdit->SetText(QStringLiteral("100000000"));
    PassEvery256Nodes();
    QTimer::singleShot(0, [this] {
        Ui().StartEdit->setFocus();
        M().CancelButtonClick();
    });
    QTest::mouseClick(Ui().IntegrationButton, Qt::LeftButton);
    ASSERT_FALSE(Ui().IntegrationResultLabel->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Ui().StartEdit);
}

// The plot lets messages through in passes: another command runs in one,
// and the table still gets every line in order.
TEST_F(DesktopSurface, OtherCommandsRunInThePassesOfALongPlot) {
    Ui().StutzSpinEdit->SetValue(609);
    bool plotRunning = false;
    QTimer::singleShot(0, MainForm, [&] {
        plotRunning = PaintRunning();
        M().IterationButtonClick(Ui().IterationButton);
    });
    M().PaintButtonClick(Ui().PaintButton);
    EXPECT_TRUE(plotRunning);
    EXPECT_FALSE(Ui().IterationLabel->text().isEmpty());
    const QStringList lines = Ui().Memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 611);
    EXPECT_EQ(lines.front(), QStringLiteral("x\ty"));
    EXPECT_EQ(lines[1], QStringLiteral("-2\t28"));
    EXPECT_TRUE(lines[609].startsWith(QStringLiteral("1,99")));
    EXPECT_EQ(lines.back(), QStringLiteral("2\t108"));
}

}  // namespace
