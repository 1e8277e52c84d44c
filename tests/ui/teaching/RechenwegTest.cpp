// SPDX-License-Identifier: GPL-3.0-or-later
// "Rechenweg…": the worked solution of the selected rule, opened from
// "Extras", ends with what "Integrieren" shows and follows every run.

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "Forms.h"
#include "integration/Integration.h"
#include "main/MainUnit.h"
#include "export/TableExport.h"
#include "teaching/RechenwegUnit.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

using kurvilo::IntegrationRule;

class Rechenweg : public FormsTest {
protected:
    static void Integrate(IntegrationRule rule, int n) {
        Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
        Ui().IntervalSpinEdit->SetText(QString::number(n));
        Ui().IntegrationButton->setEnabled(true);
        Ui().IntegrationButton->click();
    }
    static QString ResultNumber() {
        QString text = Ui().IntegrationResultLabel->text();
        text.remove(QStringLiteral("Der Flächeninhalt beträgt "));
        text.chop(1);
        return text;
    }
    static QString Cell(int row, int column) {
        const QAbstractItemModel* model = RechenwegForm->Ui().RechenwegTable->model();
        return model->data(model->index(row, column)).toString();
    }
    static int Rows() { return RechenwegForm->Ui().RechenwegTable->model()->rowCount(); }
    static QString LastSum() { return Cell(Rows() - 1, TRechenwegModel::SumColumn); }
    static QString Head() { return RechenwegForm->Ui().RechenwegHeadLabel->text(); }
    static void SetCount(IntegrationRule rule, int n) {
        Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
        Ui().IntervalSpinEdit->SetText(QString::number(n));
    }
    // Waits for the worker's result; false if none came.
    static bool WaitForResult() {
        return QTest::qWaitFor([] { return !RechenwegComputing(*RechenwegForm); }, 120'000);
    }
};

TEST_F(Rechenweg, OpensFromExtrasAfterNewtonSchritte) {
    const QList<QAction*> entries = Ui().Extras1->actions();
    const qsizetype newton = entries.indexOf(Ui().NewtonSchritte1);
    ASSERT_GE(newton, 0);
    ASSERT_LT(newton + 1, entries.size());
    EXPECT_EQ(entries[newton + 1], Ui().Rechenweg1);
    EXPECT_EQ(Shown(Ui().Rechenweg1->text()), QStringLiteral("Rechenweg…"));
    EXPECT_TRUE(Ui().Rechenweg1->isEnabled());

    Ui().Rechenweg1->trigger();
    EXPECT_TRUE(RechenwegForm->isVisible());
    EXPECT_EQ(RechenwegForm->objectName(), QStringLiteral("RechenwegForm"));
    EXPECT_EQ(RechenwegForm->windowTitle(), QStringLiteral("Kurvilo: Rechenweg"));
    EXPECT_FALSE(RechenwegForm->isModal());
    EXPECT_TRUE(M().isEnabled());
    EXPECT_EQ(ChildNamed<QTableView>(RechenwegForm, "RechenwegTable"), RechenwegForm->Ui().RechenwegTable);
    // What a screen reader hears: the table's name, the labels' texts.
    for (QWidget* named : {static_cast<QWidget*>(RechenwegForm->Ui().RechenwegTable),
                           static_cast<QWidget*>(RechenwegForm->Ui().RechenwegHeadLabel),
                           static_cast<QWidget*>(RechenwegForm->Ui().RechenwegFormulaLabel)})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name).isEmpty())
            << named->objectName().toStdString();
    // The default rule and count: the upper sum with 100 subintervals.
    EXPECT_EQ(Rows(), 101);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("x_1"));
    EXPECT_EQ(Cell(99, 0), QStringLiteral("x_100"));
    EXPECT_EQ(Cell(100, 0), QStringLiteral("Q = S·h"));

    RechenwegForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(RechenwegForm));
    QTest::keyClick(RechenwegForm->Ui().RechenwegTable, Qt::Key_Escape);
    EXPECT_FALSE(RechenwegForm->isVisible());
}

// The head line and the table of the closing note's example: Simpson,
// n = 4, x^4 - 3x^2 + 2 on [-1, 2].
TEST_F(Rechenweg, SimpsonWithFourSubintervals) {
    Ui().FunktionEdit->setText(QStringLiteral("x^4-3x^2+2"));
    Ui().IntervalEdit1->setText(QStringLiteral("-1"));
    Ui().IntervalEdit2->setText(QStringLiteral("2"));
    Integrate(IntegrationRule::Simpson, 4);
    Ui().Rechenweg1->trigger();
    // h = (2 - (-1))/4 = 0,75, and the 9 function values are 5 nodes and 4 midpoints.
    EXPECT_EQ(
        RechenwegForm->Ui().RechenwegHeadLabel->text(),
        QStringLiteral("n = 4 Teilintervalle, h = 0,75; Simpsonverfahren: je Teilintervall eine Parabel "
                       "durch x_{j−1}, m_j, x_j; 9 Funktionswerte."));
    ASSERT_EQ(Rows(), 10);
    // The lines are grouped by weight and not sorted by x: the two ends, the inner nodes, then the
    // midpoints. The closing line makes the tenth row.
    const char* names[] = {"x_0", "x_4", "x_1", "x_2", "x_3", "m_1", "m_2", "m_3", "m_4"};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(Cell(row, 0), QLatin1String(names[row])) << row;
    // m_1 = -0,625: f = 0,980712890625, weight 2.
    EXPECT_EQ(Cell(5, 1), QStringLiteral("-0,625"));
    EXPECT_EQ(Cell(5, 2), QStringLiteral("0,980712890625"));
    EXPECT_EQ(Cell(5, 3), QStringLiteral("2"));
    EXPECT_EQ(Cell(5, 4), QStringLiteral("1,96142578125"));
    // Column 5 is the running sum, so the last midpoint's row holds the full S = 14,431640625. The
    // closing line multiplies it by h/3 = 0,25, which gives 3,60791015625.
    EXPECT_EQ(Cell(8, 5), QStringLiteral("14,431640625"));
    EXPECT_EQ(Cell(9, 0), QStringLiteral("Q = (h/3)·S"));
    EXPECT_EQ(LastSum(), QStringLiteral("3,60791015625"));
    EXPECT_EQ(LastSum(), ResultNumber());
}

// Every closed rule ends with the very number "Integrieren" shows, and the
// window follows every run.
TEST_F(Rechenweg, EndsWithWhatIntegrierenShows) {
    // Opened once before the loop and not again, so the checks below hold only if each run
    // refreshes the open window.
    Ui().Rechenweg1->trigger();
    Ui().FunktionEdit->setText(QStringLiteral("0,1x^5-1,3x^3+0,7x-3"));
    Ui().IntervalEdit1->setText(QStringLiteral("-1,3"));
    Ui().IntervalEdit2->setText(QStringLiteral("0,7"));
    // Items 0 to 5 leave out Romberg, which has no such table. The counts are multiples of 3, as
    // the 3/8 rule requires, and 1002 lies just above the limit where the middle lines are left
    // out.
    for (int item = 0; item < 6; ++item)
        for (const int n : {3, 99, 1002}) {
            const auto rule = static_cast<IntegrationRule>(item);
            Integrate(rule, n);
            ASSERT_TRUE(Recorded().Errors.isEmpty())
                << Recorded().Errors.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(LastSum(), ResultNumber()) << item << " n=" << n;
            const kurvilo::WorkedSolution& w = RechenwegForm->Lines().Solution();
            EXPECT_EQ(w.Rule, rule);
            EXPECT_EQ(w.Count, static_cast<std::uint32_t>(n));
            // The shown text is rounded. The exact value behind the cell is compared as well, so a
            // difference in the last digits cannot hide.
            const auto exact = ExactValueOf(RechenwegForm->Ui().RechenwegTable->model()->data(
                RechenwegForm->Ui().RechenwegTable->model()->index(Rows() - 1, TRechenwegModel::SumColumn),
                ExactValueRole));
            ASSERT_TRUE(exact);
            EXPECT_EQ(*exact, w.Value);
        }
}

// Above n = 1000 the first and the last 100 evaluations, one line for the
// others between them.
TEST_F(Rechenweg, LongSolutionsLeaveTheMiddleOut) {
    // 1000 is the last count listed in full: 1000 evaluations and the closing line.
    Integrate(IntegrationRule::TrapezoidTangent, 1000);
    Ui().Rechenweg1->trigger();
    EXPECT_EQ(Rows(), 1001);
    Integrate(IntegrationRule::TrapezoidTangent, 5000);
    // 100 first lines, one for the gap, 100 last lines and the closing line make 202.
    ASSERT_EQ(Rows(), 202);
    EXPECT_EQ(Cell(99, 0), QStringLiteral("m_100"));
    EXPECT_EQ(Cell(100, 0),
              QStringLiteral("… 4800 weitere Funktionswerte, summiert wie die übrigen, nicht aufgeführt …"));
    // The last hundred begin at 5000 - 100 + 1 = 4901, and 5000 - 200 = 4800 are left out.
    EXPECT_EQ(Cell(101, 0), QStringLiteral("m_4901"));
    const QAbstractItemModel* model = RechenwegForm->Ui().RechenwegTable->model();
    // The row header carries the number of the evaluation and not of the row, so it jumps from 100
    // to 4901; the gap line has none.
    EXPECT_EQ(model->headerData(101, Qt::Vertical).toString(), QStringLiteral("4901"));
    EXPECT_EQ(model->headerData(100, Qt::Vertical).toString(), QString());
    // The omitted evaluations must still be in the sum, or this would differ from the main
    // window's result.
    EXPECT_EQ(LastSum(), ResultNumber());
}

TEST_F(Rechenweg, RombergAndRefusedCountsSayWhy) {
    Ui().Rechenweg1->trigger();
    Integrate(IntegrationRule::Romberg, 5);
    // Romberg has no single weighted sum to list, so the head line names another window and the
    // table stays empty.
    EXPECT_TRUE(RechenwegForm->Ui().RechenwegHeadLabel->text().contains(QStringLiteral("„Romberg-Schema…“")));
    EXPECT_EQ(Rows(), 0);
    Ui().RadioGroup->SetItemIndex(static_cast<int>(IntegrationRule::ThreeEighths));
    Ui().IntervalSpinEdit->SetText(QStringLiteral("100"));
    // "Integrieren" is not clicked here: Refresh() reads the fields itself. 100 = 33·3 + 1 is
    // refused, and the reason belongs in the head line.
    RechenwegForm->Refresh();
    EXPECT_TRUE(RechenwegForm->Ui().RechenwegHeadLabel->text().endsWith(
        QString::fromUtf8(kurvilo::ThreeEighthsRefusal)));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// Also when it arises on the worker of a large count.
TEST_F(Rechenweg, AnOverflowIsShownInTheWindow) {
    Ui().FunktionEdit->setText(QStringLiteral("5E4930x^5"));
    for (const int n : {100, 1'000'000}) {
        SetCount(IntegrationRule::Simpson, n);
        Ui().Rechenweg1->trigger();
        ASSERT_TRUE(WaitForResult()) << n;
        EXPECT_EQ(Head(), QStringLiteral("Simpsonverfahren, n = %1: Die Berechnung endet mit dem Fehler "
                                         "„Gleitkommaüberlauf“, wie „Integrieren“.")
                              .arg(n));
        EXPECT_EQ(Rows(), 0);
        EXPECT_TRUE(Recorded().Errors.isEmpty());
    }
}

// From a million subintervals on a worker computes: at once the window
// says so, heard as it is shown, with an empty table; the window stays
// usable, and the result is what "Integrieren" shows.
TEST_F(Rechenweg, ALargeCountIsComputedOnAWorker) {
    Ui().Rechenweg1->trigger();
    Integrate(IntegrationRule::Simpson, 1'000'002);
    const QString note = QStringLiteral("Simpsonverfahren, n = 1000002: Der Rechenweg wird berechnet …");
    EXPECT_EQ(Head(), note);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(RechenwegForm->Ui().RechenwegHeadLabel)
                  ->text(QAccessible::Name),
              note);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(RechenwegForm->Ui().RechenwegFormulaLabel->isHidden());
    EXPECT_TRUE(RechenwegComputing(*RechenwegForm));
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(Head().startsWith(QStringLiteral("n = 1000002 Teilintervalle, h = ")))
        << Head().toStdString();
    ASSERT_EQ(Rows(), 202);
    EXPECT_EQ(LastSum(), ResultNumber());
    EXPECT_FALSE(RechenwegForm->Ui().RechenwegFormulaLabel->isHidden());
}

// A Refresh ends the run it replaces, running or done but not yet shown;
// only the newest input's result ever reaches the table.
TEST_F(Rechenweg, ARefreshShowsOnlyTheNewerResult) {
    std::vector<std::uint32_t> shown;
    QObject::connect(RechenwegForm->Ui().RechenwegTable->model(), &QAbstractItemModel::modelReset,
                     RechenwegForm, [&shown] {
                         if (Rows() > 0) shown.push_back(RechenwegForm->Lines().Solution().Count);
                     });
    SetCount(IntegrationRule::RectangleLower, 1'000'000);
    Ui().Rechenweg1->trigger();
    Ui().IntervalSpinEdit->SetText(QStringLiteral("1000001"));
    RechenwegForm->Refresh();
    // Long enough for this run to end and its result to wait in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Ui().IntervalSpinEdit->SetText(QStringLiteral("1000002"));
    RechenwegForm->Refresh();
    EXPECT_EQ(Head(),
              QStringLiteral("Rechteckverfahren (Untersumme), n = 1000002: Der Rechenweg wird berechnet …"));
    ASSERT_TRUE(WaitForResult());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, std::vector<std::uint32_t>{1'000'002});
    EXPECT_TRUE(Head().startsWith(QStringLiteral("n = 1000002 Teilintervalle")));
}

// Closing the window (Escape, the title bar) ends the run at once; the
// program's end ends one as well (here the windows' deletion after the test).
TEST_F(Rechenweg, ClosingTheWindowEndsTheWorker) {
    SetCount(IntegrationRule::RectangleLower, 1'000'000'000);
    Ui().Rechenweg1->trigger();
    ASSERT_TRUE(RechenwegComputing(*RechenwegForm));
    RechenwegForm->close();
    EXPECT_FALSE(RechenwegComputing(*RechenwegForm));
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Head(), QStringLiteral("Noch kein Rechenweg."));

    Ui().Rechenweg1->trigger();
    EXPECT_TRUE(RechenwegForm->isVisible());
    EXPECT_TRUE(RechenwegComputing(*RechenwegForm));
}

// "Abbrechen" in the main window ends a running worked solution, and the
// head line says so; a cancelled "Integrieren" leaves no result to work
// towards: no table, no bold Q.
TEST_F(Rechenweg, StopsWithTheMainWindowsCancel) {
    SetCount(IntegrationRule::Simpson, 1'000'000'000);
    Ui().Rechenweg1->trigger();
    ASSERT_TRUE(RechenwegComputing(*RechenwegForm));
    Ui().CancelButton->click();
    EXPECT_FALSE(RechenwegComputing(*RechenwegForm));
    EXPECT_EQ(Head(), QStringLiteral("Simpsonverfahren, n = 1000000000: Der Rechenweg wurde mit „Abbrechen“ "
                                     "im Hauptfenster abgebrochen."));
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(), 0);

    PassEvery256Nodes();
    QTimer::singleShot(0, MainForm, [] { Ui().CancelButton->click(); });
    Integrate(IntegrationRule::Simpson, 1'000'000);
    ASSERT_EQ(Ui().IntegrationResultLabel->text(), QStringLiteral("Die Berechnung wurde abgebrochen."));
    EXPECT_FALSE(RechenwegComputing(*RechenwegForm));
    EXPECT_EQ(Head(), QStringLiteral("Simpsonverfahren, n = 1000000: Die Berechnung wurde abgebrochen. Ohne "
                                     "Ergebnis gibt es keinen Rechenweg dazu."));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(RechenwegForm->Ui().RechenwegFormulaLabel->isHidden());
}

// The exact columns, asked for with the box: Simpson for x^3 on [0; 2]
// with n = 4 (binary nodes) ends in 4 exactly, and each line can be
// checked by hand: the term 2·f(m_1) = 2·(1/4)^3 = 1/32.
TEST_F(Rechenweg, ExactFractionsOnRequest) {
    Ui().FunktionEdit->setText(QStringLiteral("x^3"));
    Ui().IntervalEdit1->setText(QStringLiteral("0"));
    Ui().IntervalEdit2->setText(QStringLiteral("2"));
    SetCount(IntegrationRule::Simpson, 4);
    Ui().Rechenweg1->trigger();
    const QTableView* table = RechenwegForm->Ui().RechenwegTable;
    EXPECT_TRUE(table->isColumnHidden(TRechenwegModel::ExactTermColumn));
    EXPECT_TRUE(Cell(0, TRechenwegModel::ExactTermColumn).isEmpty());
    QCheckBox* box = RechenwegForm->Ui().RechenwegFractionsBox;
    EXPECT_FALSE(box->accessibleDescription().isEmpty());
    EXPECT_EQ(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    box->setChecked(true);
    EXPECT_FALSE(table->isColumnHidden(TRechenwegModel::ExactTermColumn));
    EXPECT_FALSE(table->isColumnHidden(TRechenwegModel::ExactSumColumn));
    EXPECT_EQ(table->model()->headerData(TRechenwegModel::ExactSumColumn, Qt::Horizontal).toString(),
              QStringLiteral("Summe (Bruch)"));
    int m1 = -1;
    for (int row = 0; row < Rows(); ++row)
        if (Cell(row, TRechenwegModel::NameColumn) == QStringLiteral("m_1")) m1 = row;
    ASSERT_GE(m1, 0);
    EXPECT_EQ(Cell(m1, TRechenwegModel::ExactTermColumn), QStringLiteral("1/32"));
    EXPECT_EQ(Cell(Rows() - 1, TRechenwegModel::ExactSumColumn), QStringLiteral("4"));
    box->setChecked(false);
    EXPECT_TRUE(table->isColumnHidden(TRechenwegModel::ExactTermColumn));
}

}  // namespace
