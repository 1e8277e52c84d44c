// SPDX-License-Identifier: GPL-3.0-or-later
// What the four teaching windows share: Ctrl++ / Ctrl+- / Ctrl+0 for their
// text and tables, and the tables' context menu that copies and saves them
// with every number exact.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "Forms.h"
#include "NumberText.h"
#include "main/MainUnit.h"
#include "locale/Locale.h"
#include "export/ScriptedDialogs.h"
#include "export/TableExport.h"
#include "teaching/CompareUnit.h"
#include "teaching/NewtonUnit.h"
#include "teaching/RechenwegUnit.h"
#include "teaching/RombergUnit.h"
#include "widgets/ContextMenu.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

using kurvilo::Real;

// Checks zooming, copying and saving on real windows rather than on their parts. A helper gives
// each window a result and returns one record per window, and the first two tests loop over these
// records, so each check runs on every table. The zoom test works through key presses and compares
// fonts and sizes with values taken beforehand. The copy test compares the written text with the
// exact values kept in the table's model, not with the rounded numbers on display. The last test
// needs no window: it builds a small table to pin down the quoting.
struct TeachingTable {
    QWidget* Window;
    QTableView* Table;
    // End of the path the save dialog is expected to propose for this table.
    const char* FileName;
};

class TeachingTables : public FormsTest {
protected:
    // The base class sets up first. A failed assertion here keeps the test body from running, so
    // no test tries to save into a missing folder.
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // The four windows after a run each, shown.
    static std::vector<TeachingTable> OpenAll() {
        // The run has to come first: "Newton-Schritte…" stays disabled until there is one, and
        // triggering a disabled action does nothing. The same holds for the Romberg entry below.
        Ui().IterationButton->click();
        Ui().NewtonSchritte1->trigger();
        Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Romberg));
        Ui().IntervalSpinEdit->SetText(QStringLiteral("5"));
        Ui().IntegrationButton->click();
        Ui().RombergSchema1->trigger();
        Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Simpson));
        // For Simpson the field holds subintervals, for Romberg above it held levels. "Rechenweg…"
        // works from the rule and count as set, so no click on "Integrieren" is needed.
        Ui().IntervalSpinEdit->SetText(QStringLiteral("7"));
        Ui().Rechenweg1->trigger();
        TCompareForm* compare = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TCompareForm*>(window)) compare = form;
        EXPECT_NE(compare, nullptr);
        // ASSERT_ macros only work in functions returning void, so the failure is recorded with
        // EXPECT_ and the empty list makes the callers' loops do nothing.
        if (!compare) return {};
        // Attached before the run starts. The wait below succeeds only if RunEnded arrives while
        // it is waiting, at most 60 seconds.
        QSignalSpy ended(compare, &TCompareForm::RunEnded);
        Ui().VerfahrenVergleichen1->trigger();
        EXPECT_TRUE(ended.wait(60000));
        return {{compare, compare->Ui().CompareTable, "Verfahrensvergleich.csv"},
                {RombergForm, RombergForm->Ui().RombergTableView, "Romberg-Schema.csv"},
                {NewtonForm, NewtonForm->Ui().NewtonTable, "Newton-Schritte.csv"},
                {RechenwegForm, RechenwegForm->Ui().RechenwegTable, "Rechenweg.csv"}};
    }

    // Finds a menu entry by object name, such as RechenwegTable + Kopieren =
    // RechenwegTableKopieren. Gives null if there is none, so callers check before use.
    static QAction* Entry(QTableView* table, const char* suffix) {
        return ContextMenuOf(table)->findChild<QAction*>(table->objectName() + QLatin1String(suffix));
    }

    InstalledDialogs dialogs;
    QTemporaryDir folder;
};

// == alone takes 0 and -0 for equal, so the sign is compared too. A NaN equals nothing and would
// fail the check.
bool SameBits(Real a, Real b) { return a == b && std::signbit(a) == std::signbit(b); }

TEST_F(TeachingTables, ZoomEnlargesShrinksAndResetsTextAndTables) {
    const QFont mainFont = M().font();
    const std::vector<TeachingTable> tables = OpenAll();
    for (const TeachingTable& t : tables) {
        SCOPED_TRACE(t.Window->objectName().toStdString());
        // The shortcuts act in the active window.
        for (const TeachingTable& other : tables) other.Window->setVisible(&other == &t);
        t.Window->activateWindow();
        // Activation is up to the window system and may take a while; keys sent earlier could miss
        // the shortcut.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == t.Window; }));
        const QFont original = t.Table->font();
        const int rowHeight = t.Table->verticalHeader()->defaultSectionSize();
        const QSize size = t.Window->size();
        QTest::keyClick(t.Table, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(t.Table, Qt::Key_Plus, Qt::ControlModifier);
        // Two steps give 1.5625 times the size; the lower bound of 1.5 leaves room for rounding.
        EXPECT_GT(t.Table->font().pointSizeF(), 1.5 * original.pointSizeF());
        // The window grows with its text (1.25² times), within the screen.
        const QSize room = t.Window->screen()->availableGeometry().size() -
                           (t.Window->frameGeometry().size() - t.Window->size());
        // width() excludes the frame, hence its subtraction from the room. A width of 800 becomes
        // 1250, or 1200 if only that much fits.
        EXPECT_EQ(t.Window->width(),
                  std::min(static_cast<int>(std::lround(size.width() * 1.5625)), room.width()));
        EXPECT_EQ(t.Window->height(),
                  std::min(static_cast<int>(std::lround(size.height() * 1.5625)), room.height()));
        EXPECT_GT(t.Table->verticalHeader()->defaultSectionSize(), rowHeight);
        for (const QLabel* label : t.Window->findChildren<QLabel*>())
            EXPECT_EQ(label->font().pointSizeF(), t.Table->font().pointSizeF())
                << label->objectName().toStdString();
        QTest::keyClick(t.Table, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(t.Table, Qt::Key_Minus, Qt::ControlModifier);
        // Two presses undo the enlargement, the third goes below the original, so Ctrl+0 is tested
        // from a shrunken state.
        QTest::keyClick(t.Table, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_LT(t.Table->font().pointSizeF(), original.pointSizeF());
        QTest::keyClick(t.Table, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(t.Table->font(), original);
        EXPECT_EQ(t.Window->size(), size);
        EXPECT_EQ(t.Table->verticalHeader()->defaultSectionSize(), rowHeight);
    }
    // Zooming a teaching window must leave the main window's font alone.
    EXPECT_EQ(M().font(), mainFont);
}

// "Tabelle kopieren" puts the table on the clipboard, tab-separated; every
// number reads back to the bits the window holds. "Tabelle speichern
// unter…" writes the same with ";".
TEST_F(TeachingTables, CopiedAndSavedTablesReadBackToTheSameBits) {
    const char separator = DecimalSeparator();
    for (const TeachingTable& t : OpenAll()) {
        SCOPED_TRACE(t.Window->objectName().toStdString());
        QAction* copy = Entry(t.Table, "Kopieren");
        QAction* save = Entry(t.Table, "Speichern");
        ASSERT_TRUE(copy && save);
        EXPECT_EQ(copy->text(), QStringLiteral("Tabelle kopieren"));
        EXPECT_EQ(save->text(), QStringLiteral("Tabelle speichern unter…"));

        // Emptied so that a copy that does nothing cannot pass on the previous window's text.
        QApplication::clipboard()->clear();
        copy->trigger();
        const QString copied = QApplication::clipboard()->text();
        EXPECT_EQ(copied, TableText(*t.Table, QLatin1Char('\t'), separator));
        const QStringList lines = copied.split(QLatin1Char('\n'));
        const QAbstractItemModel* model = t.Table->model();
        ASSERT_EQ(lines.size(), model->rowCount() + 2) << "headings, rows, and the end of the last line";
        // A visible vertical header adds the row heading as first field, so model column c is
        // field c + 1.
        const int offset = t.Table->verticalHeader()->isHidden() ? 0 : 1;
        EXPECT_EQ(lines[0].split(QLatin1Char('\t')).value(offset),
                  model->headerData(0, Qt::Horizontal).toString());
        int numbers = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStringList fields = lines[row + 1].split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), model->columnCount() + offset) << row;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QString field = fields[column + offset];
                const auto value = ExactValueOf(model->data(index, ExactValueRole));
                // Cells without an exact value must be copied just as displayed.
                if (!value) {
                    EXPECT_EQ(field, model->data(index).toString());
                    continue;
                }
                ++numbers;
                EXPECT_TRUE(SameBits(kurvilo::TextToReal(ToLatin1(field), separator), *value))
                    << row << "," << column << ": " << field.toStdString();
            }
        }
        // Without this count, a table that lost its exact values would pass as plain text.
        EXPECT_GT(numbers, 4);

        // The answer has no extension, yet the file is read back with .csv, so saving must append
        // it.
        dialogs.Answer = QDir(folder.path()).filePath(t.Window->objectName());
        save->trigger();
        QFile file(dialogs.Answer + QStringLiteral(".csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), TableText(*t.Table, QLatin1Char(';'), separator));
        EXPECT_EQ(dialogs.Captions.value(dialogs.Captions.size() - 1),
                  QStringLiteral("Tabelle speichern unter"));
        EXPECT_TRUE(dialogs.Folders.value(dialogs.Folders.size() - 1).endsWith(QLatin1String(t.FileName)));
    }
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// A heading or text with the separator or a quotation mark stays one field.
TEST_F(TeachingTables, FieldsWithSeparatorsAreQuoted) {
    QTableWidget table(1, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("a;b"), QStringLiteral("c\"d")});
    table.verticalHeader()->hide();
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    auto* number = new QTableWidgetItem(QStringLiteral("0,3333"));
    // The display text is 0,3333, but the expected line has the long digits: the export takes the
    // exact value.
    number->setData(ExactValueRole, ExactValue(1.0L / 3));
    table.setItem(0, 1, number);
    // The quotation mark inside c"d is doubled. The decimal comma needs no quoting, as the
    // separator here is a semicolon.
    EXPECT_EQ(TableText(table, QLatin1Char(';'), ',').toStdString(),
              "\"a;b\";\"c\"\"d\"\nx;0,33333333333333333334\n");
}

}  // namespace
