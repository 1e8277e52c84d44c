// SPDX-License-Identifier: GPL-3.0-or-later
// "Romberg-Schema…" and "Newton-Schritte…": the windows show the last run
// as it ran, and open only once there is one.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "Forms.h"
#include "integration/Integration.h"
#include "locale/Locale.h"
#include "main/MainUnit.h"
#include "Newton.h"
#include "teaching/MarkedDigits.h"
#include "teaching/NewtonUnit.h"
#include "widgets/RadioGroup.h"
#include "teaching/RombergUnit.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

class StepWindows : public FormsTest {
protected:
    void IntegrateRomberg(const char* levels) {
        Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Romberg));
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(levels));
        Ui().IntegrationButton->click();
    }
    static QString Cell(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    // The number of the result label, "Der Flächeninhalt beträgt ….".
    static QString ResultNumber() {
        QString text = Ui().IntegrationResultLabel->text();
        text.remove(QStringLiteral("Der Flächeninhalt beträgt "));
        text.chop(1);
        return text;
    }
};

TEST_F(StepWindows, EntriesOpenOnlyAfterARunAndLeaveTheMainWindowUsable) {
    EXPECT_FALSE(Ui().RombergSchema1->isEnabled());
    EXPECT_FALSE(Ui().NewtonSchritte1->isEnabled());
    Ui().IterationButton->click();
    EXPECT_TRUE(Ui().NewtonSchritte1->isEnabled());
    EXPECT_FALSE(Ui().RombergSchema1->isEnabled()) << "no Romberg run yet";
    IntegrateRomberg("4");
    EXPECT_TRUE(Ui().RombergSchema1->isEnabled());

    Ui().RombergSchema1->trigger();
    Ui().NewtonSchritte1->trigger();
    EXPECT_TRUE(RombergForm->isVisible());
    EXPECT_TRUE(NewtonForm->isVisible());
    EXPECT_TRUE(M().isEnabled());
    EXPECT_FALSE(RombergForm->isModal());
    EXPECT_EQ(RombergForm->findChild<QTableWidget*>(QStringLiteral("RombergTableView")),
              RombergForm->Ui().RombergTableView);
    EXPECT_EQ(NewtonForm->findChild<QTableWidget*>(QStringLiteral("NewtonTable")),
              NewtonForm->Ui().NewtonTable);
}

// Default f on [-2, 2] with 6 levels: row k starts with the chord trapezoid
// sum over 2^k subintervals, and the first row ends with the result.
TEST_F(StepWindows, RombergSchemeIsTheRunsTable) {
    IntegrateRomberg("6");
    Ui().RombergSchema1->trigger();
    const QTableWidget* table = RombergForm->Ui().RombergTableView;
    ASSERT_EQ(table->rowCount(), 6);
    ASSERT_EQ(table->columnCount(), 7);  // six orders and the change
    EXPECT_EQ(table->verticalHeaderItem(3)->text(), QStringLiteral("2^3 Teilintervalle"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Ordnung 6"));

    const kurvilo::FunctionModel f = M().State().Function;
    const bool noCancel = false;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Cell(table, k, 0), FormatNumber(kurvilo::TrapezoidChord(f, 1u << k, noCancel, [] {}), 16))
            << k;
    const auto& r = M().State().RombergTable;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(Cell(table, i - 1, j - 1), i + j <= 7 ? FormatNumber(r[i][j], 16) : QString())
                << i << j;
    EXPECT_EQ(Cell(table, 0, 5), ResultNumber());
    EXPECT_EQ(Cell(table, 1, 6), QStringLiteral("-213,3333333333333"));  // 176/3 - 272
    EXPECT_EQ(Cell(table, 0, 6), QString());
    // The best row's bold is drawn also where the face has no bold cut.
    EXPECT_NE(qobject_cast<TMarkedDigitsDelegate*>(table->itemDelegate()), nullptr);
    EXPECT_TRUE(table->item(0, 0)->font().bold());
}

// A run failing at R[1][2] (f = 5E4930 x on [0, 4]: R[1][1] = R[2][1] = 8c,
// and 4 R[2][1] overflows)
// shows the two cells before it and the error; a cancelled one only its
// complete passes, whose last best estimate is the result shown.
TEST_F(StepWindows, RombergSchemeOfFailedAndCancelledRuns) {
    Ui().FunktionEdit->setText(QStringLiteral("5E4930x"));
    Ui().IntervalEdit1->setText(QStringLiteral("0"));
    Ui().IntervalEdit2->setText(QStringLiteral("4"));
    IntegrateRomberg("5");
    EXPECT_EQ(Recorded().Errors, QStringList{QStringLiteral("Gleitkommaüberlauf.")});
    Ui().RombergSchema1->trigger();
    const QTableWidget* table = RombergForm->Ui().RombergTableView;
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_FALSE(Cell(table, 0, 0).isEmpty());
    EXPECT_FALSE(Cell(table, 1, 0).isEmpty());
    EXPECT_EQ(Cell(table, 0, 1), QString());
    EXPECT_TRUE(RombergForm->Ui().RombergInfoLabel->text().contains(QStringLiteral("„Gleitkommaüberlauf“")));

    Ui().FunktionEdit->setText(QStringLiteral("4x^4+4x^3+4x^2+4x-12"));
    Ui().IntervalEdit1->setText(QStringLiteral("-2"));
    Ui().IntervalEdit2->setText(QStringLiteral("2"));
    Ui().IntegrationButton->setEnabled(true);
    // Levels 1 to 7 take 247 nodes, so the cancel comes in level 8.
    PassEvery256Nodes();
    QTimer::singleShot(0, MainForm, [] { Ui().CancelButton->click(); });
    IntegrateRomberg("29");
    EXPECT_EQ(M().State().LastRomberg.End, RunEnd::Cancelled);
    const int rows = table->rowCount();
    ASSERT_EQ(rows, 8);
    EXPECT_EQ(Ui().IntegrationResultLabel->text(), QStringLiteral("Die Berechnung wurde abgebrochen."));
    EXPECT_EQ(Cell(table, rows, 0), QString()) << "the cancelled pass's partial sum";
    EXPECT_TRUE(RombergForm->Ui().RombergInfoLabel->text().contains(QStringLiteral("abgebrochen")));
    // The best estimate of the last complete pass is the result of a whole
    // run of that many levels.
    const QString best = Cell(table, 0, rows - 1);
    IntegrateRomberg("8");
    EXPECT_EQ(best, ResultNumber());
}

// Rows are the iterates the model records for the same run; the last line
// says why the run stopped.
TEST_F(StepWindows, NewtonRowsAreTheRunsIterates) {
    Ui().IterationButton->click();
    Ui().NewtonSchritte1->trigger();
    const QTableWidget* table = NewtonForm->Ui().NewtonTable;
    kurvilo::NewtonRecord record;
    kurvilo::NewtonIteration(M().State().Function, 1.5L, 10, &record);
    ASSERT_EQ(table->rowCount(), 8);
    for (int k = 0; k < 8; ++k) {
        const kurvilo::NewtonIterate& it = record.Iterates[static_cast<std::size_t>(k)];
        EXPECT_EQ(Cell(table, k, 0), FormatNumber(it.X, 15)) << k;
        EXPECT_EQ(Cell(table, k, 1), k < 7 ? FormatNumber(it.Value, 15) : QStringLiteral("–")) << k;
        EXPECT_EQ(Cell(table, k, 3), k > 0 ? FormatNumber(it.Change, 15) : QStringLiteral("–")) << k;
    }
    EXPECT_EQ(Cell(table, 1, 0), QStringLiteral("1,12113402061856"));
    EXPECT_EQ(NewtonForm->Ui().NewtonStopLabel->text(),
              QStringLiteral("Gestoppt nach 7 Schritten: x_7 und x_6 stimmen in den ersten 10 "
                             "Nachkommastellen überein."));

    Ui().StartEdit->setText(QStringLiteral("abc"));
    Ui().IterationButton->click();
    EXPECT_EQ(NewtonForm->Ui().NewtonStopLabel->text(),
              QStringLiteral("Der Lauf endete mit dem Fehler „'abc' ist kein gültiger Gleitkommawert“."));
    EXPECT_EQ(table->rowCount(), 0);

    Ui().FunktionEdit->setText(QStringLiteral("x^2-1"));
    Ui().IterationButton->setEnabled(true);
    Ui().StartEdit->setText(QStringLiteral("0"));
    Ui().IterationButton->click();
    EXPECT_EQ(
        NewtonForm->Ui().NewtonStopLabel->text(),
        QStringLiteral("Gestoppt: f'(x_0) = 0, kein weiterer Schritt möglich: keine Nullstelle gefunden."));
    EXPECT_EQ(Cell(table, 0, 2), QStringLiteral("0"));

    // x^2 + 1 from 1e-10: x_1 is about -5e9, too large to compare.
    Ui().FunktionEdit->setText(QStringLiteral("x^2+1"));
    Ui().StartEdit->setText(QStringLiteral("0,0000000001"));
    Ui().IterationButton->click();
    EXPECT_EQ(NewtonForm->Ui().NewtonStopLabel->text(),
              QStringLiteral("Gestoppt nach 1 Schritten: x_1 ist zu groß, um es auf 10 Nachkommastellen zu "
                             "vergleichen, die Näherungen laufen davon: keine Nullstelle gefunden."));
    EXPECT_EQ(table->rowCount(), 2);
}

// The distance to the last iterate and the quotient of quadratic
// convergence are the model's diagnosis of the run; the notes beside the
// stop line say what went wrong in the four runs a class asks about.
TEST_F(StepWindows, NewtonDiagnosisAndNotes) {
    struct Case {
        const char* function;
        const char* a;
        const char* start;
        const char* note;
    };
    const Case cases[] = {
        {"x^2-2", "-2", "0",
         "f'(x_0) = 0: Die Tangente in x_0 ist waagerecht und schneidet die x-Achse nicht, ein "
         "Newton-Schritt "
         "ist dort nicht möglich. Ein anderer Startwert hilft."},
        {"x^3-2x+2", "-2", "0", "Die Folge wiederholt sich ab x_0 mit der Periode 2."},
        {"x^2-2", "0", "0,1", "x_1 = 10,05 liegt außerhalb des Intervalls [a, b] = [0; 2]."},
        {"x^3", "-2", "1",
         "Die Schritte werden je Schritt nur etwa um den Faktor 0,667 kleiner: lineare Konvergenz, wie bei "
         "einer mehrfachen Nullstelle (Vielfachheit m etwa 3, Faktor (m − 1)/m)."},
        {"x^2-2", "-2", "1", ""},
    };
    Ui().NewtonSchritte1->setEnabled(true);
    Ui().NewtonSchritte1->trigger();
    const QTableWidget* table = NewtonForm->Ui().NewtonTable;
    EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("|x_k − x*|"));
    EXPECT_EQ(table->horizontalHeaderItem(5)->text(), QStringLiteral("|e_(k+1)| / |e_k|²"));
    for (const Case& c : cases) {
        Ui().FunktionEdit->setText(QString::fromUtf8(c.function));
        Ui().IntervalEdit1->setText(QString::fromUtf8(c.a));
        Ui().IntervalEdit2->setText(QStringLiteral("2"));
        Ui().StartEdit->setText(QString::fromUtf8(c.start));
        Ui().IterationButton->setEnabled(true);
        Ui().IterationButton->click();
        EXPECT_EQ(NewtonForm->Ui().NewtonNotesLabel->text(), QString::fromUtf8(c.note))
            << c.function << " from " << c.start;
        kurvilo::NewtonRecord record;
        kurvilo::NewtonIteration(M().State().Function, M().State().Function.StartValue, 10, &record);
        const kurvilo::NewtonDiagnostics d = kurvilo::Diagnose(record);
        for (int k = 0; k < table->rowCount(); ++k) {
            const auto& distance = d.Distance[static_cast<std::size_t>(k)];
            const auto& quotient = d.Quotient[static_cast<std::size_t>(k)];
            EXPECT_EQ(Cell(table, k, 4), distance ? FormatNumber(*distance, 15) : QStringLiteral("–")) << k;
            EXPECT_EQ(Cell(table, k, 5), quotient ? FormatNumber(*quotient, 15) : QStringLiteral("–")) << k;
        }
    }
}

// What the window marks in the digits: f(x_3) of x^2 - 2 from 1 is shown as
// the run computed it, its last digit grey against f(577/408) = 1/166464 of
// exact arithmetic, which its tooltip gives; the leading digits of x_k
// that agree with the last iterate are bold.
TEST_F(StepWindows, NewtonMarksNoiseAndAgreeingDigits) {
    Ui().FunktionEdit->setText(QStringLiteral("x^2-2"));
    Ui().StartEdit->setText(QStringLiteral("1"));
    Ui().IterationButton->click();
    Ui().NewtonSchritte1->trigger();
    const QTableWidget* table = NewtonForm->Ui().NewtonTable;
    const QTableWidgetItem* value = table->item(3, 1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("6,00730488273748E-6"));
    EXPECT_EQ(value->data(GreyFromRole).toInt(), 15);
    EXPECT_EQ(value->data(GreyToRole).toInt(), 16);
    EXPECT_TRUE(value->toolTip().contains(QStringLiteral("x_3 = 577/408"))) << value->toolTip().toStdString();
    EXPECT_TRUE(value->toolTip().contains(QStringLiteral("6,00730488273741E-6")));
    EXPECT_FALSE(table->item(0, 1)->data(GreyToRole).isValid()) << "f(1) = -1 exactly";
    const QTableWidgetItem* x2 = table->item(2, 0);
    EXPECT_EQ(x2->text().left(x2->data(BoldLengthRole).toInt()), QStringLiteral("1,41"));
    const int last = table->rowCount() - 1;
    EXPECT_EQ(table->item(last, 0)->data(BoldLengthRole).toInt(), table->item(last, 0)->text().size());
    // The parts the delegate paints, in their order.
    const auto parts = TMarkedDigitsDelegate::PartsOf(table->model()->index(3, 1));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1].Text, QStringLiteral("8"));
    EXPECT_TRUE(parts[1].Grey);
    EXPECT_FALSE(parts[0].Grey);
    EXPECT_EQ(parts[2].Text, QStringLiteral("E-6"));
    EXPECT_FALSE(parts[2].Grey);
}

// x^3 - 2x + 2 from 0 runs to the step limit on the cycle 0, 1: the distance
// is to x_1000000 = 0, not to the last kept row; a new run is read from its
// first row again.
TEST_F(StepWindows, NewtonDistanceToTheLastIterateAndScrollAfterANewRun) {
    Ui().FunktionEdit->setText(QStringLiteral("x^3-2x+2"));
    Ui().StartEdit->setText(QStringLiteral("0"));
    Ui().IterationButton->click();
    Ui().NewtonSchritte1->trigger();
    const QTableWidget* table = NewtonForm->Ui().NewtonTable;
    ASSERT_EQ(table->rowCount(), 1000);
    for (int k : {0, 1, 2, 3, 998, 999})
        EXPECT_EQ(Cell(table, k, 4), k % 2 == 0 ? QStringLiteral("0") : QStringLiteral("1")) << k;
    NewtonForm->resize(700, 300);
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    Ui().FunktionEdit->setText(QStringLiteral("x^2-2"));
    Ui().StartEdit->setText(QStringLiteral("1"));
    Ui().IterationButton->click();
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
}

}  // namespace
