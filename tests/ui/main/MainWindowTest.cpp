// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout, texts, defaults, tab order, menus, hints and
// Enter shortcuts.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "Forms.h"
#include "main/MainUnit.h"
#include "runs/MessageReporter.h"
#include "widgets/Picture.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"

namespace {

// Checks the main window as a user meets it: position and text of its controls, limits, tab order,
// menus, hints, tooltips and the Enter key. Controls are reached through Ui() or by object name,
// so the names in the tables must match those set on the widgets. Whether a command ran is read
// from its visible output through Drawn, Iterated and Integrated, or from the recorded message
// about a reversed interval. EnterKey builds on the same fixture and runs one test per field and
// key. Tests that depend on focus or the pointer call Activate first.
const QString RombergNotice =
    QStringLiteral("HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!");
const QString ReversedInterval = QStringLiteral("a muss kleiner als b sein.");

class MainWindow : public FormsTest {
protected:
    // Finds a control anywhere below the window by its object name; callers that use the result
    // directly rely on the name existing.
    QWidget* Control(const char* name) { return ChildNamed(&M(), name); }

    void Activate() {
        M().activateWindow();
        // If the window does not become active, this ends the helper and marks the test as failed,
        // but the test body goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    }

    // The outputs of the three commands.
    bool Drawn() { return !Ui().Memo->toPlainText().isEmpty(); }
    // The iteration writes to two labels; this reads IterationLabel, which is empty until the
    // command has run.
    bool Iterated() { return !Ui().IterationLabel->text().isEmpty(); }
    bool Integrated() { return !Ui().IntegrationResultLabel->text().isEmpty(); }
};

// Compares with the label's own font metrics, not with fixed pixel widths, so the check holds for
// whatever font is in use. Up to two pixels beyond the text are accepted, but the height is fixed
// at 13.
void ExpectSizedToText(const QLabel* label) {
    const int advance = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_GE(label->width(), advance);
    EXPECT_LE(label->width(), advance + 2);
    EXPECT_EQ(label->height(), 13);
}

// Gives the text a control shows, whichever property holds it. A control of none of these kinds,
// such as the memo, gives a null string, which compares equal to the empty text in the table.
QString TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* spin = qobject_cast<TSpinEdit*>(widget)) return spin->Text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return {};
}

TEST_F(MainWindow, FixedWindowWithTheClientBelowTheMenu) {
    EXPECT_EQ(M().objectName(), "MainForm");
    EXPECT_EQ(M().windowTitle(),
              "Kurvilo: Iterationsverfahren und numerische Integration durch lokale Approximation");
    EXPECT_TRUE(M().isVisible());
    const int menuHeight = Ui().MainMenu1->height();
    EXPECT_GT(menuHeight, 0);
    // The menu bar takes its height from the style, so the client area is expected at that offset
    // while its own size stays 1028 by 606.
    EXPECT_EQ(M().centralWidget()->geometry(), QRect(0, menuHeight, 1028, 606));
    EXPECT_EQ(M().minimumSize(), QSize(1028, 606 + menuHeight));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(M().maximumSize(), M().minimumSize());
    const Qt::WindowFlags flags = M().windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(M().font().pointSize(), 8);
    EXPECT_EQ(Ui().Label1->font().pointSize(), 8);
}

TEST_F(MainWindow, ControlsSitWhereTheyBelongWithTheirTexts) {
    struct Case {
        const char* name;
        const char* parent;  // nullptr: the client area
        // Coordinates are relative to the parent control, not to the window: FunktionEdit at 88,
        // 16 is measured from the corner of GroupBox1.
        QRect geometry;      // width -1: a label sized to its text, 13 high
        const char* text;
    };
    const Case cases[] = {
        {"GroupBox1", nullptr, {8, 8, 241, 145}, "Funktion"},
        {"GroupBox2", nullptr, {8, 168, 241, 153}, "Iterationsverfahren"},
        {"GroupBox3", nullptr, {8, 336, 241, 225}, "Numerische Integration"},
        {"NoticePanel", nullptr, {8, 560, 241, 25}, ""},
        {"Memo", nullptr, {881, 16, 144, 537}, ""},
        {"Button1", nullptr, {888, 560, 129, 25}, "Karthesisches System"},
        {"Image", nullptr, {264, 16, 609, 569}, ""},
        {"StatusBar1", nullptr, {0, 587, 1028, 19}, ""},
        {"NoticeLabel", "NoticePanel", {56, 12, -1, 13}, "© 2026 Kurvilo-Team"},
        {"Label1", "GroupBox1", {8, 24, -1, 13}, "Funktion:"},
        {"Label2", "GroupBox1", {64, 24, -1, 13}, "f(x)="},
        {"Label3", "GroupBox1", {8, 56, -1, 13}, "Interval:"},
        {"Label4", "GroupBox1", {72, 56, -1, 13}, "a="},
        {"Label5", "GroupBox1", {160, 56, -1, 13}, "b="},
        {"Label8", "GroupBox1", {8, 88, -1, 13}, "Stützstellen:"},
        {"FunktionEdit", "GroupBox1", {88, 16, 137, 21}, "4x^4+4x^3+4x^2+4x-12"},
        {"IntervalEdit1", "GroupBox1", {88, 48, 49, 21}, "-2"},
        {"IntervalEdit2", "GroupBox1", {176, 48, 49, 21}, "2"},
        {"PaintButton", "GroupBox1", {83, 112, 75, 25}, "Zeichnen"},
        {"StutzSpinEdit", "GroupBox1", {88, 80, 137, 22}, "50"},
        {"Label6", "GroupBox2", {8, 24, -1, 13}, "Startwert:"},
        {"Label7", "GroupBox2", {8, 48, -1, 13}, "Genauigkeit:"},
        {"IterationLabel", "GroupBox2", {8, 104, -1, 13}, ""},
        {"IterationResultLabel", "GroupBox2", {8, 128, -1, 13}, ""},
        {"StartEdit", "GroupBox2", {88, 16, 137, 21}, "1,5"},
        {"IterationButton", "GroupBox2", {83, 72, 75, 25}, "Iterieren"},
        {"PrecisionSpinEdit", "GroupBox2", {88, 40, 137, 22}, "10"},
        {"RadioGroup", "GroupBox3", {8, 16, 225, 121}, ""},
        {"Label11", "GroupBox3", {8, 152, -1, 13}, "Teilintervalle:"},
        {"IntervalSpinEdit", "GroupBox3", {88, 144, 137, 22}, "100"},
        {"IntegrationButton", "GroupBox3", {28, 168, 75, 25}, "Integrieren"},
        {"CancelButton", "GroupBox3", {137, 168, 75, 25}, "Abbrechen"},
        {"IntegrationResultLabel", "GroupBox3", {8, 200, -1, 13}, ""},
    };
    for (const Case& c : cases) {
        // Adds the control's name to any failure in this pass, since the checks below do not print
        // it.
        SCOPED_TRACE(c.name);
        QWidget* widget = Control(c.name);
        // Must be fatal: the lines after it dereference the pointer.
        ASSERT_NE(widget, nullptr);
        QWidget* parent = c.parent ? Control(c.parent) : M().centralWidget();
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(TextOf(widget), QString::fromUtf8(c.text));
        EXPECT_TRUE(widget->isEnabled());
        EXPECT_TRUE(widget->isVisible());
        // A width of -1 in the table is a marker, not a size. Such rows fix only the position, and
        // the width is then checked against the text.
        if (c.geometry.width() >= 0) {
            EXPECT_EQ(widget->geometry(), c.geometry);
        } else {
            EXPECT_EQ(widget->pos(), c.geometry.topLeft());
            // The cast is unchecked, so the marker width may be used only in rows that name a
            // QLabel.
            ExpectSizedToText(static_cast<QLabel*>(widget));
        }
    }
    // The typed pointer in the form and the lookup by name must lead to the same widget.
    EXPECT_EQ(Ui().Image, Control("Image"));
    EXPECT_TRUE(Ui().Memo->isReadOnly());
    EXPECT_EQ(Ui().Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(MainWindow, LabelsFollowTheirText) {
    Ui().IntegrationResultLabel->setText(QStringLiteral("Der Flächeninhalt beträgt 26,171731968."));
    ExpectSizedToText(Ui().IntegrationResultLabel);
    // The label starts empty, so this shows that it has really grown with the new text.
    EXPECT_GT(Ui().IntegrationResultLabel->width(), 150);
    Ui().IntegrationResultLabel->setText(QString());
    // Exactly 0, where ExpectSizedToText would still accept a width of up to 2 for an empty text.
    EXPECT_EQ(Ui().IntegrationResultLabel->width(), 0);
}

TEST_F(MainWindow, RadioGroupHoldsTheSevenRulesWithTheFirstSelected) {
    // The position in this list is the index that SetItemIndex and the option entries use: 3 is
    // the tangent trapezoid, 4 Simpson, 6 Romberg.
    const QStringList items = {"Rechteckverfahren (Obersumme)",
                               "Rechteckverfahren (Untersumme)",
                               "Trapezverfahren (Sehnentrapez)",
                               "Trapezverfahren (Tangententrapez)",
                               "Simpsonverfahren",
                               "Drei-Achtel-Verfahren",
                               "Rombergverfahren"};
    QStringList captions;
    for (const QRadioButton* button : Ui().RadioGroup->Buttons()) {
        captions.append(button->text());
        EXPECT_GE(button->y(), 0);
        // The last button must also fit: one that reached below the group would be cut off.
        EXPECT_LE(button->geometry().bottom(), Ui().RadioGroup->height());
    }
    EXPECT_EQ(captions, items);
    EXPECT_TRUE(Ui().RadioGroup->title().isEmpty());
    EXPECT_EQ(Ui().RadioGroup->ItemIndex(), 0);
    // An index of -1 clears the selection, and it is read back as -1.
    Ui().RadioGroup->SetItemIndex(-1);
    EXPECT_EQ(Ui().RadioGroup->ItemIndex(), -1);
}

TEST_F(MainWindow, SpinFieldLimits) {
    struct Case {
        // A pointer to member names the field in the table; it is applied to the form only inside
        // the loop.
        TSpinEdit* MainFormUi::*field;
        std::int32_t min, max, value;
        int maxLength;
    };
    // Three characters are enough for the largest value, 609. The other two keep 32767, the
    // default length of a Qt line edit, so their texts can be longer than any valid number.
    const Case cases[] = {
        {&MainFormUi::StutzSpinEdit, 1, 609, 50, 3},
        {&MainFormUi::PrecisionSpinEdit, 1, 14, 10, 32767},
        {&MainFormUi::IntervalSpinEdit, 2, 1000000000, 100, 32767},
    };
    for (const Case& c : cases) {
        TSpinEdit* spin = Ui().*c.field;
        SCOPED_TRACE(spin->objectName().toStdString());
        EXPECT_EQ(spin->MinValue(), c.min);
        EXPECT_EQ(spin->MaxValue(), c.max);
        EXPECT_EQ(spin->Value(), c.value);
        EXPECT_EQ(spin->findChild<QLineEdit*>()->maxLength(), c.maxLength);
    }
}

TEST_F(MainWindow, TabWalksTheControlsInOrder) {
    Activate();
    // The order differs from the layout: StutzSpinEdit sits above PaintButton but follows it. The
    // radio group is a single stop, taken by its selected button, here the first rule. The last
    // name is the starting field, so the walk closes the circle.
    const QStringList expected = {"IntervalEdit1",
                                  "IntervalEdit2",
                                  "PaintButton",
                                  "StutzSpinEdit",
                                  "StartEdit",
                                  "IterationButton",
                                  "PrecisionSpinEdit",
                                  "RechteckObersummeItem",
                                  "IntervalSpinEdit",
                                  "IntegrationButton",
                                  "CancelButton",
                                  "Image",
                                  "Memo",
                                  "Button1",
                                  "FunktionEdit"};
    Ui().FunktionEdit->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Sent to whatever holds the focus now, so a wrong stop shifts the names that follow it in
        // the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Name the control that holds the focus (the memo for its viewport).
        QWidget* widget = QApplication::focusWidget();
        while (widget && widget->objectName().isEmpty()) widget = widget->parentWidget();
        // An empty name is recorded if no control has the focus, which keeps the list the same
        // length as the expected one.
        visited.append(widget ? widget->objectName() : QString());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindow, MenusCarryTheirEntries) {
    struct Case {
        const char* name;
        const char* menu;
        const char* text;  // nullptr: separator
    };
    // Rows must stay in the order of the menus and their entries, because the two lists are
    // compared as a whole, including the separators.
    const Case cases[] = {
        {"EnableAll", "Datei1", "Alle Buttons aktivieren"},
        {"N5", "Datei1", nullptr},
        {"Seitenvorschau1", "Datei1", "Seitenvorschau…"},
        {"Drucken1", "Datei1", "Drucken…"},
        {"N2", "Datei1", nullptr},
        {"Schlieen1", "Datei1", "Schließen"},
        {"Rechteckverfahren1", "Optionen1", "Rechteckverfahren (Obersumme)"},
        {"Rechteckverfahren2", "Optionen1", "Rechteckverfahren (Untersumme)"},
        {"Trapezverfahren1", "Optionen1", "Trapezverfahren (Sehnentrapez)"},
        {"Trapezverfahren2", "Optionen1", "Trapezverfahren (Tangententrapez)"},
        {"Simpsonverfahren1", "Optionen1", "Simpsonverfahren"},
        {"DreiAchtelVerfahren1", "Optionen1", "Drei-Achtel-Verfahren"},
        {"Rombergverfahren1", "Optionen1", "Rombergverfahren"},
        {"Hilfe1", "N1", "Hilfe"},
        {"N3", "N1", nullptr},
        {"Info1", "N1", "Info"},
    };
    QStringList titles;
    for (const QAction* action : Ui().MainMenu1->actions())
        titles.append(action->menu()->objectName() + "=" + Shown(action->text()));
    EXPECT_EQ(titles, (QStringList{"Datei1=Datei", "Optionen1=Optionen", "Extras1=Extras", "Ansicht1=Ansicht",
                                   "N1=?"}));
    QStringList entries;
    QStringList expectedEntries;
    // Extras1 and Ansicht1 are checked by title only; their entries are not part of the
    // comparison.
    for (const char* menuName : {"Datei1", "Optionen1", "N1"}) {
        const auto* menu = M().findChild<QMenu*>(QLatin1String(menuName));
        ASSERT_NE(menu, nullptr) << menuName;
        for (const QAction* action : menu->actions()) {
            entries.append(QLatin1String(menuName) + "/" + action->objectName() + "=" +
                           Shown(action->text()));
            EXPECT_FALSE(action->isCheckable());
            // The letter of its mnemonic (KeyboardMenusTest).
            EXPECT_EQ(action->text().count('&'), action->isSeparator() ? 0 : 1)
                << action->text().toStdString();
        }
    }
    for (const Case& c : cases) {
        // Built in the same form as the entries above, menu/name=text, with nothing after the
        // equals sign for a separator.
        expectedEntries.append(QLatin1String(c.menu) + "/" + c.name + "=" +
                               (c.text ? QString::fromUtf8(c.text) : ""));
        const auto* action = M().findChild<QAction*>(QLatin1String(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->isSeparator(), c.text == nullptr) << c.name;
    }
    EXPECT_EQ(entries, expectedEntries);
}

TEST_F(MainWindow, OptionsOnlySelectTheRule) {
    const auto& entries = Ui().RuleEntries;
    // Visits the seven rules once each in mixed order. Rule 0 is selected at the start, so it
    // comes later, when choosing it is a real change.
    for (int i : {6, 2, 5, 0, 3, 1, 4}) {
        entries[i]->trigger();
        EXPECT_EQ(Ui().RadioGroup->ItemIndex(), i);
        EXPECT_FALSE(entries[i]->isChecked());
    }
    // Choosing a rule must not start the integration or bring up a message.
    EXPECT_FALSE(Integrated());
    EXPECT_TRUE(Recorded().Messages.isEmpty());
}

TEST_F(MainWindow, EnableAllTouchesOnlyTheThreeCommandButtons) {
    QPushButton* const buttons[] = {Ui().PaintButton, Ui().IterationButton, Ui().IntegrationButton,
                                    Ui().CancelButton, Ui().Button1};
    // First with the buttons as they start, all enabled: the entry must switch on and never
    // toggle.
    Ui().EnableAll->trigger();
    for (QPushButton* button : buttons) EXPECT_TRUE(button->isEnabled());
    // Now with all five disabled, to tell the three that the entry enables from the two that it
    // leaves alone.
    for (QPushButton* button : buttons) button->setEnabled(false);
    Ui().EnableAll->trigger();
    EXPECT_TRUE(Ui().PaintButton->isEnabled());
    EXPECT_TRUE(Ui().IterationButton->isEnabled());
    EXPECT_TRUE(Ui().IntegrationButton->isEnabled());
    EXPECT_FALSE(Ui().CancelButton->isEnabled());
    EXPECT_FALSE(Ui().Button1->isEnabled());
}

TEST_F(MainWindow, CloseEntryClosesTheWindow) {
    Ui().Schlieen1->trigger();
    EXPECT_FALSE(M().isVisible());
}

TEST_F(MainWindow, StatusBarShowsTheLongHintOfTheControlUnderThePointer) {
    struct Case {
        const char* what;
        QWidget* widget;
        const char* status;
    };
    // The order matters: each row that expects an empty text follows one with a hint, so it shows
    // that the old hint is cleared and not merely that none was set.
    const Case cases[] = {
        {"FunktionEdit", Ui().FunktionEdit,
         "Geben Sie hier Ihre Funktion ein. Malzeichen werden weggelassen."},
        {"IntervalEdit2", Ui().IntervalEdit2, "Ende des Intervalls."},
        {"PaintButton", Ui().PaintButton,
         "Zeichnet den Graphen der Funktion und gibt die entsprechenden Funktionswerte aus."},
        {"a label without hint", Ui().Label1, ""},
        {"PrecisionSpinEdit", Ui().PrecisionSpinEdit,
         "Geben Sie hier ein, mit welcher Genauigkeit die Nullstelle berechnet werden soll. Es sind bis zu "
         "14 "
         "Stellen möglich."},
        {"a radio button", Ui().RadioGroup->Buttons().at(3),
         "Wählen Sie hier das zu benutzende Verfahren zur numerischen Integration aus."},
        {"the field inside IntervalSpinEdit", Ui().IntervalSpinEdit->findChild<QLineEdit*>(),
         "Geben Sie hier die Anzahl der Teilintervalle ein. Der Wert muss zwischen zwei und einer Milliarde "
         "liegen."},
        {"CancelButton", Ui().CancelButton, ""},
        {"IntegrationButton", Ui().IntegrationButton,
         "Berechnet die Größe der Fläche, die zwischen Graph und x-Achse im Intervall liegt."},
        {"the picture", Ui().Image, ""},
    };
    Activate();
    // The hint is shown in a label inside the status bar, so its text is read there and not
    // through currentMessage().
    const auto* panel = Ui().StatusBar1->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->alignment() & Qt::AlignHCenter);
    for (const Case& c : cases) {
        // Aims at the middle of the control. For the field inside IntervalSpinEdit the pointer is
        // over a child widget, which must still show the hint of the spin field.
        QTest::mouseMove(c.widget, QPoint(c.widget->width() / 2, c.widget->height() / 2));
        EXPECT_EQ(panel->text(), QString::fromUtf8(c.status)) << c.what;
    }
    // Back from a radio button to the bare group box: the group's own hint.
    QTest::mouseMove(Ui().RadioGroup->Buttons().at(0), QPoint(5, 5));
    QTest::mouseMove(Ui().RadioGroup, QPoint(Ui().RadioGroup->width() - 2, Ui().RadioGroup->height() - 2));
    EXPECT_EQ(panel->text(), "Wählen Sie hier das zu benutzende Verfahren zur numerischen Integration aus.");
    // A bare spot near the lower left corner of GroupBox3, outside its child controls: the group
    // box has no hint, so the text of the rule list must go.
    QTest::mouseMove(Ui().GroupBox3, QPoint(2, Ui().GroupBox3->height() - 4));
    EXPECT_EQ(panel->text(), "");
}

TEST_F(MainWindow, TooltipsOnlyOverTheRuleListAndTheCountField) {
    // Sends the tooltip event directly, so the test need not wait for the hover delay. sendEvent
    // returns after the event is handled, so the tooltip can be read at once.
    auto tipOver = [](QWidget* widget) {
        const QPoint pos(widget->width() / 2, widget->height() / 2);
        QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // First the controls without a tooltip, while none is showing.
    for (QWidget* widget :
         {static_cast<QWidget*>(Ui().FunktionEdit), static_cast<QWidget*>(Ui().IntegrationButton),
          static_cast<QWidget*>(Ui().IntervalEdit2), static_cast<QWidget*>(Ui().PrecisionSpinEdit),
          static_cast<QWidget*>(Ui().GroupBox3)})
        EXPECT_EQ(tipOver(widget), "") << widget->objectName().toStdString();
    // Includes a radio button and the line edit inside the spin field: these children lie under
    // the pointer, and the notice must appear over them as well as over their parents.
    for (QWidget* widget :
         {static_cast<QWidget*>(Ui().RadioGroup), static_cast<QWidget*>(Ui().RadioGroup->Buttons().at(6)),
          static_cast<QWidget*>(Ui().IntervalSpinEdit),
          static_cast<QWidget*>(Ui().IntervalSpinEdit->findChild<QLineEdit*>())})
        EXPECT_EQ(tipOver(widget), RombergNotice);
    // The tooltip belongs to the application, not to this window, so it would otherwise remain for
    // the next test.
    QToolTip::hideText();
}

// The visible result an Enter case expects; None means that all three outputs stay empty.
enum class Output { None, Drawing, Newton, Integral };
struct EnterCase {
    const char* field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Output output;
};
// GoogleTest finds this function by its name and uses it to describe the parameter; without it a
// failure would show the raw bytes of the structure.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.field << " key " << c.key << " modifiers " << c.modifiers.toInt();
}

// Inherits the window and its helpers from MainWindow and takes one EnterCase per run, so each
// case starts with a new fixture object.
class EnterKey : public MainWindow, public ::testing::WithParamInterface<EnterCase> {};

// Enter in a field runs the command of its group; observed through the
// command's output.
TEST_P(EnterKey, RunsTheCommandOfTheFieldsGroup) {
    const EnterCase& c = GetParam();
    QWidget* field = Control(c.field);
    Activate();
    field->setFocus();
    // Press and release are sent apart because the command belongs to the release: after the press
    // alone all three outputs must still be empty.
    QTest::keyPress(field, c.key, c.modifiers);
    EXPECT_FALSE(Drawn() || Iterated() || Integrated()) << "ran on the key press";
    QTest::keyRelease(field, c.key, c.modifiers);
    EXPECT_EQ(Drawn(), c.output == Output::Drawing);
    EXPECT_EQ(Iterated(), c.output == Output::Newton);
    EXPECT_EQ(Integrated(), c.output == Output::Integral);
    // The command must not take the focus from the field, so the user can type on and press Enter
    // again.
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(Recorded().Messages.isEmpty());
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// Return and the keypad's Enter are different key codes and both count, and Shift, Control or Alt
// make no difference. PrecisionSpinEdit is the exception within its group: Enter there runs
// nothing. Space stands for an ordinary key.
INSTANTIATE_TEST_SUITE_P(
    Fields, EnterKey,
    ::testing::Values(EnterCase{"FunktionEdit", Qt::Key_Return, Qt::NoModifier, Output::Drawing},
                      EnterCase{"FunktionEdit", Qt::Key_Return, Qt::ShiftModifier, Output::Drawing},
                      EnterCase{"IntervalEdit1", Qt::Key_Enter, Qt::KeypadModifier, Output::Drawing},
                      EnterCase{"IntervalEdit2", Qt::Key_Return, Qt::ControlModifier, Output::Drawing},
                      EnterCase{"StutzSpinEdit", Qt::Key_Return, Qt::NoModifier, Output::Drawing},
                      EnterCase{"StartEdit", Qt::Key_Return, Qt::AltModifier, Output::Newton},
                      EnterCase{"IntervalSpinEdit", Qt::Key_Return, Qt::NoModifier, Output::Integral},
                      EnterCase{"PrecisionSpinEdit", Qt::Key_Return, Qt::NoModifier, Output::None},
                      EnterCase{"FunktionEdit", Qt::Key_Space, Qt::NoModifier, Output::None}));

TEST_F(MainWindow, EnterClicksEvenADisabledButton) {
    // With a = 2 and b = -2 each command reports the reversed interval, which gives all three the
    // same sign that they ran.
    Ui().IntervalEdit1->setText(QStringLiteral("2"));
    Ui().IntervalEdit2->setText(QStringLiteral("-2"));
    const std::pair<QWidget*, QPushButton*> cases[] = {
        {Ui().IntervalEdit2, Ui().PaintButton},
        {Ui().StartEdit, Ui().IterationButton},
        {Ui().IntervalSpinEdit, Ui().IntegrationButton},
    };
    Activate();
    for (const auto& [field, button] : cases) {
        Recorded().Clear();
        // A mouse click would be ignored in this state, so the message below can come only from
        // the Enter key.
        button->setEnabled(false);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Exactly one message: the command ran, and it ran once for the full key click.
        EXPECT_EQ(Recorded().Messages, QStringList{ReversedInterval}) << field->objectName().toStdString();
    }
}

}  // namespace
