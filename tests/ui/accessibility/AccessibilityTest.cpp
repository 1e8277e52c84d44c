// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets: names, descriptions, the pictures' words, the
// value table's rows, and the keyboard ways through every window.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "Forms.h"
#include "accessibility/Accessibility.h"
#include "main/MainUnit.h"
#include "cartesian/PaintUnit.h"
#include "integration/IntegrationRules.h"
#include "teaching/CompareUnit.h"
#include "widgets/Picture.h"
#include "widgets/RadioGroup.h"
#include "windows/SecondaryWindow.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

QString AccessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(kind) : QString();
}

QString Name(QWidget* widget) { return AccessibleText(widget, QAccessible::Name); }
QString Description(QWidget* widget) { return AccessibleText(widget, QAccessible::Description); }

// The program's windows, those added later included: every top-level that
// has a name and is no menu or tooltip.
QList<QWidget*> Windows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->objectName().isEmpty() && !(widget->windowType() == Qt::Popup) &&
            !(widget->windowType() == Qt::ToolTip))
            windows << widget;
    return windows;
}

bool TakesTab(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// What a user meets in a window: the controls the keyboard reaches (a radio
// button by the arrows once its group has the focus), the pictures and the
// multi-line texts. A part that hands its focus on (a spin field's text)
// counts as its control.
QList<QWidget*> Reachable(QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window) continue;
        if (widget->focusProxy()) continue;
        const bool control = TakesTab(widget) || qobject_cast<QRadioButton*>(widget);
        if (control || qobject_cast<TImage*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            found << widget;
    }
    return found;
}

// The named control a focus lands on: a memo's viewport stands for its memo.
QWidget* Owning(QWidget* widget) {
    while (widget && !widget->isWindow() && Name(widget).isEmpty() && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

void Show(QWidget* window) {
    if (auto* secondary = qobject_cast<TSecondaryWindow*>(window))
        secondary->ShowAboveOwner();
    else
        window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// What Qt shows of a label's text: rich text without its tags.
QString Shown(const QLabel* label) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

TCompareForm* CompareWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TCompareForm*>(window)) return form;
    return nullptr;
}

class Accessibility : public FormsTest {
protected:
    // Gives every window something to show: Newton's steps, a Romberg
    // scheme, a finished comparison and Simpson's worked solution.
    static void RunEveryMethod() {
        Ui().IterationButton->click();
        Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Romberg));
        Ui().IntervalSpinEdit->SetText(QStringLiteral("4"));
        Ui().IntegrationButton->click();
        TCompareForm* compare = CompareWindow();
        ASSERT_NE(compare, nullptr);
        QSignalSpy ended(compare, &TCompareForm::RunEnded);
        Ui().VerfahrenVergleichen1->trigger();
        ASSERT_TRUE(ended.wait(60000));
        Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Simpson));
        Ui().Rechenweg1->trigger();
    }
};

TEST_F(Accessibility, EveryReachableControlHasANameOfItsOwnInItsWindow) {
    for (QWidget* window : Windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        // A window fills its notes when it opens.
        Show(window);
        EXPECT_FALSE(Name(window).isEmpty());
        QMap<QString, QString> owners;
        for (QWidget* widget : Reachable(window)) {
            const QString name = Name(widget);
            EXPECT_FALSE(name.isEmpty())
                << widget->objectName().toStdString() << " " << widget->metaObject()->className();
            if (name.isEmpty()) continue;
            EXPECT_FALSE(owners.contains(name)) << name.toStdString() << ": " << owners[name].toStdString()
                                                << " and " << widget->objectName().toStdString();
            owners[name] = widget->objectName();
        }
        window->close();
    }
}

// Whatever its Qt class, a top-level is a window to a screen reader, and a
// label is heard with what it shows, also after a change, which Qt then
// announces (it does so only for a label without a name of its own).
TEST_F(Accessibility, EveryWindowIsAWindowAndEveryLabelIsHeardAsShown) {
    RunEveryMethod();
    for (QWidget* window : Windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        Show(window);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(iface->role(),
                  window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
        EXPECT_EQ(Name(window),
                  window->accessibleName().isEmpty() ? window->windowTitle() : window->accessibleName());
        EXPECT_FALSE(Name(window).isEmpty());
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->window() != window || !label->isVisibleTo(window) || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            // A result in its spoken form ("3,253 mal 10 hoch minus 19").
            const QString name = Name(label);
            EXPECT_TRUE(name == Shown(label) || name == SpokenText(Shown(label)))
                << name.toStdString() << " / " << Shown(label).toStdString();
            EXPECT_TRUE(label->accessibleName().isEmpty()) << label->accessibleName().toStdString();
        }
        window->close();
    }
    // A menu is a top-level too, and stays a menu.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Ui().Extras1)->role(), QAccessible::PopupMenu);
}

// A table cell is read with its column and its row; a row whose header is
// hidden still has a name, not the number Qt gives a row without one.
// Qt hands out a cell's header cells without keeping them: their names are
// read and the cells given back, so nothing leaks.
QStringList HeaderNames(const QList<QAccessibleInterface*>& headers) {
    QStringList names;
    for (QAccessibleInterface* header : headers) {
        names.append(header->text(QAccessible::Name));
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return names;
}

TEST_F(Accessibility, TableCellsAreReadWithTheirHeaders) {
    RunEveryMethod();
    int tables = 0;
    for (QWidget* window : Windows())
        for (QTableView* table : window->findChildren<QTableView*>()) {
            SCOPED_TRACE(table->objectName().toStdString());
            Show(window);
            ++tables;
            const QAbstractItemModel* model = table->model();
            QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
            ASSERT_NE(cells, nullptr);
            ASSERT_GT(model->rowCount(), 0);
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    if (model->data(model->index(row, column)).toString().isEmpty()) continue;
                    QAccessibleTableCellInterface* cell = cells->cellAt(row, column)->tableCellInterface();
                    ASSERT_NE(cell, nullptr);
                    const QStringList columnHeaders = HeaderNames(cell->columnHeaderCells());
                    const QStringList rowHeaders = HeaderNames(cell->rowHeaderCells());
                    ASSERT_EQ(columnHeaders.size(), 1);
                    ASSERT_EQ(rowHeaders.size(), 1);
                    // Read as they are meant: "f von x_k" for "f(x_k)".
                    EXPECT_EQ(columnHeaders[0],
                              SpokenText(model->headerData(column, Qt::Horizontal).toString()));
                    EXPECT_EQ(rowHeaders[0], SpokenText(model->headerData(row, Qt::Vertical).toString()));
                    if (table->verticalHeader()->isHidden()) {
                        EXPECT_FALSE(rowHeaders[0].isEmpty());
                        EXPECT_NE(rowHeaders[0], QString::number(row + 1));
                    }
                }
            window->close();
        }
    EXPECT_GE(tables, 4);

    QTableWidget* compare = CompareWindow()->Ui().CompareTable;
    const int simpson = static_cast<int>(kurvilo::IntegrationRule::Simpson);
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(compare)->tableInterface()->cellAt(simpson, 2);
    EXPECT_EQ(cell->text(QAccessible::Name), compare->item(simpson, 2)->text());
    EXPECT_EQ(HeaderNames(cell->tableCellInterface()->columnHeaderCells()),
              QStringList{QStringLiteral("Fehler")});
    EXPECT_EQ(HeaderNames(cell->tableCellInterface()->rowHeaderCells()),
              QStringList{QStringLiteral("Simpsonverfahren")});
}

TEST_F(Accessibility, FieldsTakeTheirLabelsAndHintsDescribe) {
    struct Case {
        QWidget* widget;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {Ui().FunktionEdit, "f(x)=", "Geben Sie hier Ihre Funktion ein. Malzeichen werden weggelassen."},
        {Ui().IntervalEdit1, "a=", "Beginn des Intervalls."},
        {Ui().IntervalEdit2, "b=", "Ende des Intervalls."},
        {Ui().StutzSpinEdit, "Stützstellen:", nullptr},
        {Ui().StartEdit, "Startwert:", "Geben Sie hier den Startwert für die Iteration ein."},
        {Ui().PrecisionSpinEdit, "Genauigkeit:", nullptr},
        // The Romberg notice only where it concerns the choice, and each
        // rule with its place in the list.
        {Ui().IntervalSpinEdit, "Teilintervalle:",
         "Geben Sie hier die Anzahl der Teilintervalle ein. Der Wert muss zwischen zwei und einer Milliarde "
         "liegen."},
        {Ui().RadioGroup->Buttons()[2], "Trapezverfahren (Sehnentrapez)", "3 von 7."},
        {Ui().RadioGroup->Buttons()[6], "Rombergverfahren",
         "7 von 7. HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!"},
        {Ui().Memo, "Wertetabelle", nullptr},
        {Ui().Image, "Graph der Funktion", "Achsenkreuz ohne Graph."},
        {PaintForm->Ui().Image, "Koordinatensystem",
         "Koordinatensystem, sichtbar x von -2,5 bis 2,5, y von -2,5 bis 2,5. Kein Graph gezeichnet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(Name(c.widget), QString::fromUtf8(c.name));
        if (c.description) {
            EXPECT_EQ(Description(c.widget), QString::fromUtf8(c.description));
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Ui().Image)->role(), QAccessible::Graphic);
    Ui().RadioGroup->SetItemIndex(static_cast<int>(kurvilo::IntegrationRule::Romberg));
    EXPECT_TRUE(
        Description(Ui().IntervalSpinEdit).startsWith(QStringLiteral("HINWEIS: Beim Rombergverfahren")));
}

TEST(SpokenText, NumbersAndFormulasAreWordedAsMeant) {
    const struct {
        const char* shown;
        const char* spoken;
    } cases[] = {
        {"3,253E-19", "3,253 mal 10 hoch minus 19"},
        {"Der Flächeninhalt beträgt 1,235E4.", "Der Flächeninhalt beträgt 1,235 mal 10 hoch 4."},
        {"1E-6", "1 mal 10 hoch minus 6"},
        {"Q = (h/3)·S", "Q = (h/3) mal S"},
        {"f(x_k)", "f von x_k"},
        {"f'(x_k)", "f Strich von x_k"},
        {"2^3 Teilintervalle", "2 hoch 3 Teilintervalle"},
        // Function texts, words and plain numbers stay as shown.
        {"4x^4+4x^3+4x^2+4x-12", "4x^4+4x^3+4x^2+4x-12"},
        {"HINWEIS: Ende", "HINWEIS: Ende"},
        {"Exakter Wert: 24,53333333333333", "Exakter Wert: 24,53333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenText(QString::fromUtf8(c.shown)).toStdString(), c.spoken) << c.shown;
}

// Qt's own line edit reports the text-attribute run at the caret as empty,
// and Orca then reads the field only up to there; ours is one run. A spin
// field has its value.
TEST_F(Accessibility, FieldsAreReadWholeAndSpinFieldsByTheirValue) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Ui().IntervalEdit1);
    ASSERT_NE(field->textInterface(), nullptr);
    const int end = field->textInterface()->characterCount();
    EXPECT_EQ(end, 2);
    for (int offset : {0, 1, end}) {
        int start = -1, stop = -1;
        field->textInterface()->attributes(offset, &start, &stop);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(stop, end);
    }
    EXPECT_EQ(field->textInterface()->text(0, end), QStringLiteral("-2"));

    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(Ui().StutzSpinEdit);
    ASSERT_EQ(spin->role(), QAccessible::SpinBox);
    ASSERT_NE(spin->valueInterface(), nullptr);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 50);
    ASSERT_NE(spin->textInterface(), nullptr);
    EXPECT_EQ(spin->textInterface()->text(0, spin->textInterface()->characterCount()), QStringLiteral("50"));
    // (That it tells of the step, the offscreen platform cannot show: it
    // has no reader to send events to. OrcaTest hears it.)
    Ui().StutzSpinEdit->stepBy(1);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 51);
}

TEST_F(Accessibility, MainPictureAndTableSayWhatTheyShow) {
    Ui().PaintButton->click();
    EXPECT_EQ(
        Description(Ui().Image),
        QStringLiteral("Graph von f von x=4x^4+4x^3+4x^2+4x-12 von x=-2 bis x=2, 50 Stützstellen. Größter "
                       "Betrag: 108, die y-Achse reicht von -108 bis 108. Vorzeichenwechsel zwischen "
                       "-1,6 und -1,52; Vorzeichenwechsel zwischen 0,88 und 0,96."));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Ui().Memo);
    ASSERT_EQ(table->role(), QAccessible::List);
    ASSERT_EQ(table->childCount(), 52);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("x, f von x"));
    EXPECT_EQ(table->child(1)->text(QAccessible::Name), QStringLiteral("x -2, f von x 28"));
    EXPECT_EQ(table->child(26)->text(QAccessible::Name),
              QStringLiteral("x 3,253 mal 10 hoch minus 19, f von x -12"));
    EXPECT_EQ(table->indexOfChild(table->child(26)), 26);
    EXPECT_EQ(table->child(26)->parent(), table);

    // A fresh plot of fewer samples: rows beyond it are gone, the others
    // read the new values.
    Ui().StutzSpinEdit->SetValue(1);
    Ui().PaintButton->click();
    EXPECT_EQ(table->childCount(), 3);
    EXPECT_EQ(table->child(1)->text(QAccessible::Name), QStringLiteral("x -2, f von x 28"));
    EXPECT_EQ(table->child(2)->text(QAccessible::Name), QStringLiteral("x 2, f von x 108"));
    EXPECT_EQ(table->child(26), nullptr);
}

TEST_F(Accessibility, ZerosAndConstantsAreWorded) {
    struct Case {
        const char* function;
        const char* a;
        const char* b;
        const char* ending;
    };
    const Case cases[] = {
        {"x^2-1", "-2", "2",
         "Größter Betrag: 3, die y-Achse reicht von -3 bis 3. Nullstelle bei -1; "
         "Nullstelle bei 1."},
        {"x+5", "1", "3", "Kein Vorzeichenwechsel."},
        {"0", "-2", "2", "Größter Betrag: 0, die y-Achse reicht von 0 bis 0. Alle Werte sind 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        Ui().FunktionEdit->setText(QString::fromLatin1(c.function));
        Ui().IntervalEdit1->setText(QString::fromLatin1(c.a));
        Ui().IntervalEdit2->setText(QString::fromLatin1(c.b));
        Ui().StutzSpinEdit->SetValue(4);
        Ui().PaintButton->click();
        EXPECT_TRUE(Description(Ui().Image).endsWith(QString::fromUtf8(c.ending)))
            << Description(Ui().Image).toStdString();
    }
}

TEST_F(Accessibility, CartesianPictureFollowsItsView) {
    QWidget* image = PaintForm->Ui().Image;
    PaintForm->Ui().Button2->click();
    EXPECT_EQ(Description(image),
              QStringLiteral("Koordinatensystem, sichtbar x von -2,5 bis 2,5, y von -2,5 bis "
                             "2,5. Graph von f von x=4x^4+4x^3+4x^2+4x-12."));
    // A zoom erases the graph; a move shifts both ranges.
    QTest::keyClick(image, Qt::Key_Plus);
    EXPECT_EQ(Description(image),
              QStringLiteral("Koordinatensystem, sichtbar x von -1,25 bis 1,25, y von -1,25 bis "
                             "1,25. Kein Graph gezeichnet."));
    SetCartesianOffsets(-65, 65);
    PaintForm->Ui().Button2->click();
    EXPECT_TRUE(Description(image).startsWith(
        QStringLiteral("Koordinatensystem, sichtbar x von -1,5 bis 1, y von -1 bis 1,5. Graph")));
}

// An empty result says nothing rather than its group's title; a new one is
// its name.
TEST_F(Accessibility, ResultLabelsReadTheirText) {
    for (QLabel* label : {Ui().IterationLabel, Ui().IterationResultLabel, Ui().IntegrationResultLabel})
        EXPECT_EQ(Name(label), QString()) << label->objectName().toStdString();
    Ui().IterationButton->click();
    EXPECT_EQ(Name(Ui().IterationResultLabel), Ui().IterationResultLabel->text());
    EXPECT_FALSE(Ui().IterationResultLabel->text().isEmpty());
}

// Each key against its mouse way on fresh windows: the same picture and view.
TEST_F(Accessibility, CartesianKeysDrawWhatTheMouseDraws) {
    using Gesture = void (*)();
    auto wheel = [](int delta) {
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(PaintForm, &event);
    };
    static auto drag = [](int dx, int dy) {
        Guarded([] { PaintForm->ImageMouseMove(Qt::NoButton, 300, 300); });
        Guarded([&] { PaintForm->ImageMouseMove(Qt::LeftButton, 300 + dx, 300 + dy); });
    };
    static auto wheelStep = wheel;
    struct Case {
        Qt::Key key;
        Gesture mouse;
    };
    const Case cases[] = {
        {Qt::Key_Plus, [] { wheelStep(-120); }},
        {Qt::Key_Minus, [] { wheelStep(120); }},
        {Qt::Key_Right, [] { drag(10, 0); }},
        {Qt::Key_Left, [] { drag(-10, 0); }},
        {Qt::Key_Down, [] { drag(0, 10); }},
        {Qt::Key_Up, [] { drag(0, -10); }},
        {Qt::Key_Home, [] { PaintForm->Ui().Button1->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // From a moved and zoomed view, so that every way changes it.
        auto prepare = [] {
            RecreateForms();
            SetCartesianOffsets(30, -20);
            Guarded([] { PaintForm->FormMouseWheelDown(); });
        };
        prepare();
        c.mouse();
        const QImage byMouse = PaintForm->Ui().Image->Picture();
        const CartesianView viewByMouse = PaintForm->View();
        prepare();
        QTest::keyClick(PaintForm->Ui().Image, c.key);
        EXPECT_EQ(PaintForm->Ui().Image->Picture(), byMouse);
        EXPECT_EQ(PaintForm->View().Scale, viewByMouse.Scale);
        EXPECT_EQ(PaintForm->View().OffsetX, viewByMouse.OffsetX);
        EXPECT_EQ(PaintForm->View().OffsetY, viewByMouse.OffsetY);
    }
}

// Tab from the first control visits every control of the window.
TEST_F(Accessibility, TabReachesEveryControlOfEveryWindow) {
    for (QWidget* window : Windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        Show(window);
        // Activation arrives as an event; Tab must not meet a window that
        // becomes active only halfway through.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QList<QWidget*> expected;
        for (QWidget* widget : Reachable(window)) {
            if (!TakesTab(widget)) continue;
            // Tab enters a group of radio buttons at its checked one.
            if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && !radio->isChecked()) continue;
            expected << widget;
        }
        ASSERT_FALSE(expected.isEmpty());
        expected.front()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        for (qsizetype i = 0; i < expected.size() * 2; ++i) {
            visited << Owning(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* widget : expected)
            EXPECT_TRUE(visited.contains(widget)) << widget->objectName().toStdString();
        window->close();
    }
}

}  // namespace
