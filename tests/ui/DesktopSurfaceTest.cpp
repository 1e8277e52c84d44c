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

#include "Forms.h"
#include "MainUnit.h"
#include "MessageReporter.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "TestSupport.h"
#include "UnitInfoBox.h"

namespace {

class DesktopSurface : public FormsTest {
protected:
    TMainForm& M() { return *MainForm; }

    void Activate() {
        M().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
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

// The Enter that closes a message box on its press is released over the
// field that has the focus again; that release must not run the command
// again, or the box would come back for ever.
TEST_F(DesktopSurface, EnterClosingAMessageBoxDoesNotRunTheCommandAgain) {
    struct Case {
        const char* name;
        QLineEdit* (*field)(TMainForm&);
        void (*prepare)(TMainForm&);
        QString box;
    };
    const Case cases[] = {
        {"reversed interval: plain box", [](TMainForm& m) { return m.IntervalEdit1; },
         [](TMainForm& m) { m.IntervalEdit1->setText(QStringLiteral("3")); },
         QStringLiteral("a muss kleiner als b sein.")},
        {"no number: error box", [](TMainForm& m) { return m.StartEdit; },
         [](TMainForm& m) { m.StartEdit->setText(QStringLiteral("abc")); },
         QStringLiteral("'abc' ist kein gültiger Gleitkommawert.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateForms();
        c.prepare(M());
        QLineEdit* field = c.field(M());
        Activate();
        field->setFocus();
        EnterClosingReporter boxes;
        QTest::keyPress(field, Qt::Key_Return);
        QTest::keyRelease(field, Qt::Key_Return);
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_EQ(boxes.Shown.front().toStdString(), c.box.toStdString());
        // The release of the Enter that closed the box.
        QTest::keyRelease(field, Qt::Key_Return);
        EXPECT_EQ(boxes.Shown.size(), 1) << "the command ran again";
        // A fresh Enter in the field still runs it.
        QTest::keyPress(field, Qt::Key_Return);
        QTest::keyRelease(field, Qt::Key_Return);
        EXPECT_EQ(boxes.Shown.size(), 2);
    }
}

// "OK" of the info window takes Enter on its press; the release then
// reaches the count field of the main window and must not integrate.
TEST_F(DesktopSurface, EnterClosingTheInfoWindowStartsNothing) {
    Activate();
    M().IntervalSpinEdit->setFocus();
    M().Info1->trigger();
    ASSERT_TRUE(InfoBox->isVisible());
    QTest::keyPress(InfoBox->OKButton, Qt::Key_Return);
    ASSERT_FALSE(InfoBox->isVisible());
    ASSERT_TRUE(M().isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), M().IntervalSpinEdit);
    QTest::keyRelease(M().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_TRUE(M().IntegrationResultLabel->text().isEmpty());

    QTest::keyClick(M().IntervalSpinEdit, Qt::Key_Return);
    EXPECT_FALSE(M().IntegrationResultLabel->text().isEmpty());
}

// The release counts only in the field that took the press, and only for
// the same key.
TEST_F(DesktopSurface, EnterActsOnlyOnTheReleaseOfItsOwnPress) {
    Activate();
    M().FunktionEdit->setFocus();
    QTest::keyPress(M().FunktionEdit, Qt::Key_Return);
    QTest::keyRelease(M().StartEdit, Qt::Key_Return);
    EXPECT_TRUE(M().IterationLabel->text().isEmpty()) << "press in another field";
    QTest::keyRelease(M().FunktionEdit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(M().Memo->toPlainText().isEmpty()) << "another key released";
    QTest::keyRelease(M().FunktionEdit, Qt::Key_Return);
    EXPECT_FALSE(M().Memo->toPlainText().isEmpty());
}

// A click gives the button the focus; its command disables the button for
// a while and must not pass the focus on to a field whose text the next
// key would replace.
TEST_F(DesktopSurface, FocusReturnsToTheClickedButtonAndRestsHarmlesslyAfterAnError) {
    struct Case {
        const char* name;
        QPushButton* (*button)(TMainForm&);
        void (*makeItFail)(TMainForm&);
    };
    const Case cases[] = {
        {"Zeichnen", [](TMainForm& m) { return m.PaintButton; },
         [](TMainForm& m) { m.IntervalEdit1->setText(QStringLiteral("-1E1000")); }},
        {"Iterieren", [](TMainForm& m) { return m.IterationButton; },
         [](TMainForm& m) { m.StartEdit->setText(QStringLiteral("abc")); }},
        {"Integrieren", [](TMainForm& m) { return m.IntegrationButton; },
         [](TMainForm& m) { m.IntervalEdit1->setText(QStringLiteral("-1E1000")); }},
    };
    auto fieldTexts = [this] {
        QStringList texts;
        for (const QLineEdit* edit : M().findChildren<QLineEdit*>()) texts.append(edit->text());
        return texts.join(QLatin1Char('|')).toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateForms();
        Activate();
        QPushButton* button = c.button(M());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), button);
        for (const QLineEdit* edit : M().findChildren<QLineEdit*>()) EXPECT_FALSE(edit->hasSelectedText());

        c.makeItFail(M());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(Recorded().Errors.size(), 1);
        EXPECT_FALSE(button->isEnabled());
        const std::string before = fieldTexts();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(fieldTexts(), before) << "a typed key changed a field";
    }
}

// The focus that the user moves elsewhere during a run stays there.
TEST_F(DesktopSurface, FocusChosenDuringARunStaysWhereTheUserPutIt) {
    Activate();
    M().IntervalSpinEdit->SetText(QStringLiteral("100000000"));
    QTimer::singleShot(20, [this] {
        M().StartEdit->setFocus();
        M().CancelButtonClick();
    });
    QTest::mouseClick(M().IntegrationButton, Qt::LeftButton);
    ASSERT_FALSE(M().IntegrationResultLabel->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), M().StartEdit);
}

// The plot lets messages through in passes: another command runs in one,
// and the table still gets every line in order.
TEST_F(DesktopSurface, OtherCommandsRunInThePassesOfALongPlot) {
    M().StutzSpinEdit->SetValue(609);
    bool plotRunning = false;
    QTimer::singleShot(0, MainForm, [&] {
        plotRunning = M().PaintRunning();
        M().IterationButtonClick(M().IterationButton);
    });
    M().PaintButtonClick(M().PaintButton);
    EXPECT_TRUE(plotRunning);
    EXPECT_FALSE(M().IterationLabel->text().isEmpty());
    const QStringList lines = M().Memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 610);
    EXPECT_EQ(lines.front(), QStringLiteral("x\ty"));
    EXPECT_EQ(lines[1], QStringLiteral("-2\t28"));
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("1,99")));
}

}  // namespace
