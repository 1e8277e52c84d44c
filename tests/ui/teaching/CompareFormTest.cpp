// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window: opened from "Extras", its table against what
// "Integrieren" shows, input errors, the follow-up after "Integrieren" and
// cancellation.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "teaching/CompareUnit.h"
#include "teaching/ConvergencePicture.h"
#include "main/MainUnit.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

// Costs time only when a run fails to end: the wait returns as soon as the signal arrives, and
// after 60 s without it the caller's ASSERT_TRUE fails.
constexpr int RunTimeoutMs = 60000;

// Drives the comparison window through the main window's fields and reads the results back as
// displayed text. The helpers are static, so that the captureless lambdas handed to RunAndWait can
// call them.
class CompareFormTest : public FormsTest {
protected:
    // Looks the window up anew on each call. Qt lists hidden top-level widgets too, so this finds
    // the form before it is first shown and after it is closed.
    static TCompareForm* Form() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TCompareForm*>(window)) return form;
        // FAIL() and the ASSERT_ macros return void and cannot stand in a function that returns a
        // pointer; this records the failure and lets the function go on.
        ADD_FAILURE() << "no CompareForm";
        return nullptr;
    }
    // Runs `start` and waits for the run it starts to end.
    template <class Start>
    static bool RunAndWait(Start&& start) {
        // The form must already exist here, before `start` opens it. wait() counts only signals
        // that arrive while it waits, so a run has to end from the event loop; one that ended
        // inside `start` would time out.
        QSignalSpy ended(Form(), &TCompareForm::RunEnded);
        start();
        return ended.wait(RunTimeoutMs);
    }
    // Call it only once a run has filled the table: item() gives null for a cell that was never
    // set.
    static QString Cell(int row, int column) { return Form()->Ui().CompareTable->item(row, column)->text(); }
    // What "Integrieren" shows for item `item` with the count `count`.
    static QString IntegratedValue(int item, const QString& count) {
        Ui().RadioGroup->SetItemIndex(item);
        Ui().IntervalSpinEdit->SetText(count);
        // click() returns after its handlers have run, so the label can be read at once. The
        // comparison that follows the click ends later, which is why callers wrap this in
        // RunAndWait.
        Ui().IntegrationButton->click();
        QString label = Ui().IntegrationResultLabel->text();
        // Leaves the bare number, so that it can be compared with a cell: the sentence before it
        // and the one character after it go, and "25,48148148148148" remains.
        return label.remove(QStringLiteral("Der Flächeninhalt beträgt ")).chopped(1);
    }
};

TEST_F(CompareFormTest, OpensFromExtrasBesideAUsableMainWindow) {
    // 7 is no multiple of 3, so row 5 has to give a reason in place of a value, while the other
    // rows still compute.
    Ui().IntervalSpinEdit->SetText(QStringLiteral("7"));
    ASSERT_TRUE(RunAndWait([] { Ui().VerfahrenVergleichen1->trigger(); }));
    TCompareForm* form = Form();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kurvilo: Verfahren vergleichen"));
    EXPECT_TRUE(M().isEnabled());
    EXPECT_EQ(form->Ui().ExactLabel->text(), QStringLiteral("Exakter Wert: 24,53333333333333 = 368/15"));
    EXPECT_EQ(form->Ui().StatusLabel->text(), QStringLiteral("Fertig."));
    const QStringList headers = {QStringLiteral("Verfahren"), QStringLiteral("Näherung"),
                                 QStringLiteral("Fehler"), QStringLiteral("Fehler bei 2n"),
                                 QStringLiteral("Ordnung")};
    for (int column = 0; column < headers.size(); ++column)
        EXPECT_EQ(form->Ui().CompareTable->horizontalHeaderItem(column)->text(), headers[column]);
    EXPECT_EQ(Cell(5, 1), QStringLiteral("n = 7 ist kein Vielfaches von 3"));
    EXPECT_EQ(Cell(6, 0), QStringLiteral("Rombergverfahren (3 Stufen)"));
    // Order 4 means that doubling n divides Simpson's error by 2^4 = 16.
    EXPECT_EQ(Cell(4, 4), QStringLiteral("4,00"));
    EXPECT_FALSE(form->Ui().CompareTable->item(4, 1)->toolTip().isEmpty());
}

// Every row's value is what "Integrieren" shows for its rule and count
// (Romberg: its levels), and each "Integrieren" computes the table again.
TEST_F(CompareFormTest, TableShowsWhatIntegrierenShows) {
    Ui().IntervalSpinEdit->SetText(QStringLiteral("6"));
    ASSERT_TRUE(RunAndWait([] { Ui().VerfahrenVergleichen1->trigger(); }));
    // Copied before the loop, because each "Integrieren" there overwrites the table.
    QStringList shown;
    for (int row = 0; row < 7; ++row) shown.append(Cell(row, 1));
    EXPECT_EQ(shown[5], QStringLiteral("25,48148148148148"));
    for (int item = 0; item < 7; ++item) {
        // Item 6 takes levels instead of a number of intervals: n = 6 corresponds to 3 levels.
        const QString count = item == 6 ? QStringLiteral("3") : QStringLiteral("6");
        QString value;
        ASSERT_TRUE(RunAndWait([&] { value = IntegratedValue(item, count); })) << item;
        EXPECT_EQ(shown[item], value) << item;
    }
    // The last run followed "Integrieren" with the count 3.
    EXPECT_EQ(Cell(6, 0), QStringLiteral("Rombergverfahren (2 Stufen)"));
}

// The bounds of the default function at n = 100, shortened upward:
// max|f'| = 196, max|f''| = 248, max|f^(4)| = 96 on [-2, 2]; and the n
// that meets each tolerance typed.
TEST_F(CompareFormTest, BoundsAndCountsForATolerance) {
    Ui().IntervalSpinEdit->SetText(QStringLiteral("100"));
    ASSERT_TRUE(RunAndWait([] { Ui().VerfahrenVergleichen1->trigger(); }));
    TCompareForm* form = Form();
    EXPECT_EQ(form->Ui().CompareTable->horizontalHeaderItem(5)->text(), QStringLiteral("Schranke"));
    EXPECT_EQ(form->Ui().CompareTable->horizontalHeaderItem(6)->text(), QStringLiteral("n für ε"));
    EXPECT_EQ(form->Ui().ToleranceEdit->text(), QStringLiteral("1E-6"));
    EXPECT_TRUE(
        form->Ui().ConventionLabel->text().startsWith(QStringLiteral("Fehler = exakter Wert − Näherung")));
    // With b - a = 4: 16 * 196 / 200 = 15,68 for rows 0 and 1; 64 * 248 / (12 * 100^2) = 0,13227
    // for row 2 and half of that for row 3; 1024 * 96 / (2880 * 100^4) = 3,4133E-7 for row 4.
    // Rounding up keeps each a true bound, hence 0,06614 and not 0,06613. Row 5 has none, as 100
    // is no multiple of 3.
    const QStringList bounds = {QStringLiteral("15,68"),    QStringLiteral("15,68"),
                                QStringLiteral("0,1323"),   QStringLiteral("0,06614"),
                                QStringLiteral("3,414E-7"), QStringLiteral("–"),
                                QStringLiteral("–")};
    // The same formulas solved for n and rounded up: row 2 gives sqrt(64 * 248 / 12 / 1E-6) =
    // 36368,5, so 36369. Row 5 needs at least 188 and goes on to the next multiple of 3, 189.
    const QStringList counts = {QStringLiteral("1568000000"), QStringLiteral("1568000000"),
                                QStringLiteral("36369"),      QStringLiteral("25717"),
                                QStringLiteral("77"),         QStringLiteral("189"),
                                QStringLiteral("–")};
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(Cell(row, 5), bounds[row]) << row;
        EXPECT_EQ(Cell(row, 6), counts[row]) << row;
    }
    EXPECT_TRUE(form->Ui().CompareTable->item(2, 5)->toolTip().contains(QStringLiteral("max|f″| = 248")));
    // The cell is read right after setText, so the counts must follow the field at once, without
    // waiting for a run. Here (34,133 / 0,01)^(1/4) = 7,6 gives 8.
    form->Ui().ToleranceEdit->setText(QStringLiteral("0,01"));
    EXPECT_EQ(Cell(4, 6), QStringLiteral("8"));
    // A tolerance that cannot be one says why beside its field.
    const std::pair<const char*, const char*> invalid[] = {
        {"0", "ε muss größer als 0 sein."},
        {"-1", "ε muss größer als 0 sein."},
        {"abc", "'abc' ist kein gültiger Gleitkommawert."},
    };
    for (const auto& [text, note] : invalid) {
        form->Ui().ToleranceEdit->setText(QString::fromUtf8(text));
        EXPECT_EQ(Cell(4, 6), QStringLiteral("–")) << text;
        EXPECT_EQ(form->Ui().ToleranceNote->text(), QString::fromUtf8(note)) << text;
    }
    form->Ui().ToleranceEdit->setText(QStringLiteral("1E-6"));
    EXPECT_TRUE(form->Ui().ToleranceNote->text().isEmpty());
}

// x^4 on [0; 2], n = 4: Simpson's error at 2n carries rounding noise in its
// last digits, which the cell marks; its tooltip gives the error of exact
// arithmetic. A bound of 0 that the rounding exceeds says so.
TEST_F(CompareFormTest, NoiseDigitsAndRounding) {
    Ui().FunktionEdit->setText(QStringLiteral("x^4"));
    Ui().IntervalEdit1->setText(QStringLiteral("0"));
    Ui().IntervalEdit2->setText(QStringLiteral("2"));
    Ui().IntervalSpinEdit->SetText(QStringLiteral("4"));
    ASSERT_TRUE(RunAndWait([] { Ui().VerfahrenVergleichen1->trigger(); }));
    // At 2n = 8 the exact error is -32 * 24 / (2880 * 8^4) = -6,5104E-5, negative because the
    // approximation lies above 6,4.
    QTableWidgetItem* simpson = Form()->Ui().CompareTable->item(4, 3);
    EXPECT_TRUE(simpson->toolTip().contains(QStringLiteral("-6,510416666666667E-5")))
        << simpson->toolTip().toStdString();
    EXPECT_EQ(Form()->Ui().ExactLabel->text(), QStringLiteral("Exakter Wert: 6,4 = 32/5"));

    // A straight line has second derivative 0, so the bounds built on it are 0, and whatever error
    // remains is rounding, since 0,1 has no exact binary form.
    Ui().FunktionEdit->setText(QStringLiteral("0,1x"));
    ASSERT_TRUE(RunAndWait([] { Form()->Ui().ComputeButton->click(); }));
    // One marked row is enough: which sums happen to round off is not fixed here.
    bool marked = false;
    for (int row = 0; row < 6; ++row)
        marked = marked || Cell(row, 5).endsWith(QStringLiteral("(Rundung überwiegt)"));
    EXPECT_TRUE(marked);
}

// Simpson integrates a cubic exactly: its line is empty, and the picture
// says why instead of leaving it out.
TEST_F(CompareFormTest, RuleWithoutErrorsSaysSo) {
    Ui().FunktionEdit->setText(QStringLiteral("x^3-2x+1"));
    Ui().IntervalSpinEdit->SetText(QStringLiteral("10"));
    ASSERT_TRUE(RunAndWait([] { Ui().VerfahrenVergleichen1->trigger(); }));
    EXPECT_TRUE(Form()->Ui().ConvergencePicture->accessibleDescription().contains(
        QStringLiteral("Simpsonverfahren: alle Fehler 0.")));
}

TEST_F(CompareFormTest, InputErrorsAsTheCommandsShowThem) {
    struct Case {
        const char* a;
        const char* count;
        const char* message;
        const char* error;
    };
    // b keeps its default of 2, so a = 2 and a = 3 hit the two interval checks. The last case has
    // a valid interval, which leaves the count as the only error.
    const Case cases[] = {
        {"2", "100", "a muss ungleich b sein.", ""},
        {"3", "100", "a muss kleiner als b sein.", ""},
        {"x", "100", "", "'x' ist kein gültiger Gleitkommawert."},
        {"-2", "-5", "", "Fehler bei Bereichsprüfung."},
    };
    for (const Case& c : cases) {
        // Without this, the boxes of the previous case would be joined into this one's text.
        Recorded().Clear();
        Ui().IntervalEdit1->setText(QString::fromUtf8(c.a));
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(c.count));
        Ui().VerfahrenVergleichen1->trigger();
        EXPECT_FALSE(ComparisonRunning(*Form())) << c.a;
        // Joining compares the whole list, so a second box or one of the wrong kind fails as well.
        EXPECT_EQ(Recorded().Messages.join(QLatin1Char('|')), QString::fromUtf8(c.message)) << c.a;
        EXPECT_EQ(Recorded().Errors.join(QLatin1Char('|')), QString::fromUtf8(c.error)) << c.a;
    }
}

TEST_F(CompareFormTest, CancelAndCloseEndARun) {
    // A count this large keeps the run going until the click on "Abbrechen" reaches it.
    Ui().IntervalSpinEdit->SetText(QStringLiteral("1000000000"));
    ASSERT_TRUE(RunAndWait([] {
        Ui().VerfahrenVergleichen1->trigger();
        EXPECT_TRUE(ComparisonRunning(*Form()));
        Form()->Ui().CancelButton->click();
    }));
    EXPECT_EQ(Form()->Ui().StatusLabel->text(), QStringLiteral("Berechnung abgebrochen."));
    EXPECT_FALSE(ComparisonRunning(*Form()));
    EXPECT_TRUE(Form()->isVisible()) << "the click that cancelled does not close";
    // With no run going, "Abbrechen" closes the window.
    Form()->Ui().CancelButton->click();
    // Closing only hides the form; the same object is opened again below.
    EXPECT_FALSE(Form()->isVisible());
    Form()->Open();
    Form()->CancelButtonClick();

    // Closing during a run must end it too, and RunEnded must still be emitted, or the wait times
    // out.
    ASSERT_TRUE(RunAndWait([] {
        Form()->Ui().ComputeButton->click();
        Form()->close();
    }));
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_FALSE(ComparisonRunning(*Form()));
}

}  // namespace
