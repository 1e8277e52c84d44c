// SPDX-License-Identifier: GPL-3.0-or-later
// The help and info windows: layout, texts and the web address.

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "Forms.h"
#include "HelpTexts.h"
#include "help/HelpUnit.h"
#include "main/MainUnit.h"
#include "TestSupport.h"
#include "help/UnitInfoBox.h"

namespace {

// Checks the help and info windows against fixed geometry and wording, against strings supplied by
// the kurvilo model, and against real key and mouse input. The tests reach both windows through
// the pointers HelpForm and InfoBox; layout checks read the widgets directly, while behaviour
// checks show the window first, mostly by triggering the main window's actions Hilfe1 and Info1. A
// test that shows a window closes it at its end. Key tests wait until the window is active,
// because focus counts only there.
const QString Notice = QStringLiteral("© 2026 Kurvilo-Team");

// Receives the addresses that the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // Qt calls the handler by its name, so this must stay a slot and keep matching the string
    // passed to setUrlHandler.
    void Open(const QUrl& url) { Opened.append(url); }
};

class HelpAndInfo : public FormsTest {
protected:
    // Equal minimum, maximum and current size is what makes the window impossible to resize; a
    // missing maximize button alone would still leave its borders draggable.
    static void ExpectFixedWindow(const QWidget& window, const char* caption, QSize client) {
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(window.size(), client);
        EXPECT_EQ(window.minimumSize(), client);
        EXPECT_EQ(window.maximumSize(), client);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(window.isWindow());
        EXPECT_EQ(window.font().pointSize(), 8);
    }
};

TEST_F(HelpAndInfo, HelpWindowLayoutAndTexts) {
    EXPECT_EQ(HelpForm->objectName(), "HelpForm");
    ExpectFixedWindow(*HelpForm, "HelpForm", {504, 213});
    struct Case {
        QWidget* widget;
        QPoint pos;
        const char* text;
    };
    const Case labels[] = {
        {HelpForm->Ui().Label1, {16, 16}, "Hinweise zur Funktionseingabe:"},
        {HelpForm->Ui().Label2, {16, 104}, "Sonstige Hinweise:"},
        {HelpForm->Ui().NoticeLabel, {16, 188}, "© 2026 Kurvilo-Team"},
    };
    for (const Case& c : labels) {
        // The cast is unchecked, so each row of the table must hold a QLabel.
        const auto* label = static_cast<QLabel*>(c.widget);
        EXPECT_EQ(label->pos(), c.pos);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->height(), 13);
    }
    EXPECT_EQ(HelpForm->Ui().Memo1->geometry(), QRect(16, 32, 473, 49));
    EXPECT_EQ(HelpForm->Ui().Memo2->geometry(), QRect(16, 120, 473, 49));
    EXPECT_EQ(HelpForm->Ui().Memo1->toPlainText(),
              "Malzeichen werden weggelassen.\n"
              "Potenzen werden mit x^y geschrieben. Negative und Positive Vorzeichen sind erlaubt.\n"
              "Die Funktion muss ganzrational mit höchster Potenz 5 sein.");
    // Adjacent literals join, so this is three lines, not four: the line break comes only after
    // "aktivieren ". The blanks before the breaks belong to the expected text.
    EXPECT_EQ(HelpForm->Ui().Memo2->toPlainText(),
              "Sollte bei Benutzung des Programms eine Fehlermeldung erscheinen und sich einer der Buttons \n"
              "nicht mehr klicken lassen, weil er deaktiviert ist, so kann er unter Datei -> Alle Buttons "
              "aktivieren \n"
              "reaktiviert werden.");
    // Without scroll bars the whole text has to fit, which HelpLinesFitTheirMemosWithoutWrapping
    // checks.
    for (const QPlainTextEdit* memo : {HelpForm->Ui().Memo1, HelpForm->Ui().Memo2}) {
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    EXPECT_TRUE(HelpForm->Ui().Memo1->isReadOnly());
    EXPECT_FALSE(HelpForm->Ui().Memo2->isReadOnly());
}

TEST_F(HelpAndInfo, HelpLinesFitTheirMemosWithoutWrapping) {
    // Wrapping depends on the final width and font, so the lines are counted only once the window
    // is exposed.
    HelpForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpForm));
    for (const QPlainTextEdit* memo : {HelpForm->Ui().Memo1, HelpForm->Ui().Memo2}) {
        EXPECT_EQ(memo->document()->blockCount(), 3);
        // Blocks are the lines separated by breaks, while lineCount also counts wrapped ones. One
        // wrapped line would give 4 here with blockCount still at 3.
        EXPECT_EQ(memo->document()->lineCount(), 3) << memo->objectName().toStdString();
    }
    HelpForm->close();
}

// From the keyboard: Tab after the second memo reaches the page button;
// the second page shows the Extras notes, wrapped in a memo that scrolls so
// no line is cut, and the button turns back to the first page.
TEST_F(HelpAndInfo, HelpShowsTheExtrasNotesOnItsSecondPage) {
    Ui().Hilfe1->trigger();
    HelpForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(HelpForm));
    const HelpFormUi& help = HelpForm->Ui();
    EXPECT_FALSE(help.ExtrasMemo->isVisible());
    // The button ends at x = 369 + 120 = 489, flush with the memos (16 + 473), and starts below
    // Memo2, which ends at y = 120 + 49 = 169.
    EXPECT_EQ(help.PageButton->geometry(), QRect(369, 184, 120, 25));
    EXPECT_EQ(help.PageButton->text(), "Extras-Fenster");
    help.Memo2->setFocus();
    // Memo2 is editable, and by default such a field takes Tab as a character. The focus arriving
    // at the button shows that this memo passes the key on.
    QTest::keyClick(help.Memo2, Qt::Key_Tab);
    ASSERT_TRUE(help.PageButton->hasFocus());
    QTest::keyClick(help.PageButton, Qt::Key_Space);

    EXPECT_TRUE(HelpForm->ExtrasPageShown());
    // The casts give labels and memos the one common type that the braced list needs.
    for (const QWidget* first : {static_cast<QWidget*>(help.Label1), static_cast<QWidget*>(help.Memo1),
                                 static_cast<QWidget*>(help.Label2), static_cast<QWidget*>(help.Memo2)})
        EXPECT_FALSE(first->isVisible()) << first->objectName().toStdString();
    EXPECT_TRUE(help.ExtrasMemo->hasFocus());
    EXPECT_EQ(help.ExtrasLabel->text(), QString::fromUtf8(kurvilo::HelpExtrasHeading));
    EXPECT_EQ(help.ExtrasMemo->toPlainText(), QString::fromStdString(kurvilo::HelpExtrasText()));
    EXPECT_TRUE(help.ExtrasMemo->isReadOnly());
    EXPECT_EQ(help.ExtrasMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The maximum is 0 when all the text fits, so a greater value proves there is something to
    // scroll.
    EXPECT_GT(help.ExtrasMemo->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(help.ExtrasMemo->geometry().bottom(), help.PageButton->geometry().top());
    EXPECT_EQ(help.PageButton->text(), "Zurück");
    // Assistive tools announce these names, so the button and the memo must not sound alike.
    EXPECT_NE(help.PageButton->accessibleName(), help.ExtrasMemo->accessibleName());
    // The notice belongs to both pages and is not hidden with the first.
    EXPECT_TRUE(help.NoticeLabel->isVisible());

    help.PageButton->click();
    EXPECT_FALSE(HelpForm->ExtrasPageShown());
    EXPECT_TRUE(help.Memo1->isVisible());
    EXPECT_EQ(help.PageButton->text(), "Extras-Fenster");
    HelpForm->close();
}

TEST_F(HelpAndInfo, HelpKeepsWhatWasTypedIntoTheSecondMemo) {
    Ui().Hilfe1->trigger();
    HelpForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(HelpForm));
    const QString first = HelpForm->Ui().Memo1->toPlainText();
    HelpForm->Ui().Memo1->setFocus();
    // Memo1 is read-only, so the keys must leave its text as it was.
    QTest::keyClicks(HelpForm->Ui().Memo1, QStringLiteral("xyz"));
    EXPECT_EQ(HelpForm->Ui().Memo1->toPlainText(), first);

    HelpForm->Ui().Memo2->setFocus();
    // Setting the focus does not put the cursor at the end; without this step the typed text could
    // land elsewhere and endsWith would fail.
    HelpForm->Ui().Memo2->moveCursor(QTextCursor::End);
    QTest::keyClicks(HelpForm->Ui().Memo2, QStringLiteral(" Notiz"));
    const QString typed = HelpForm->Ui().Memo2->toPlainText();
    EXPECT_TRUE(typed.endsWith(" Notiz"));
    HelpForm->close();
    // Opening the window again must not refill the memo with its initial text.
    Ui().Hilfe1->trigger();
    EXPECT_EQ(HelpForm->Ui().Memo2->toPlainText(), typed);
    HelpForm->close();
}

TEST_F(HelpAndInfo, InfoWindowLayoutAndTexts) {
    EXPECT_EQ(InfoBox->objectName(), "InfoBox");
    ExpectFixedWindow(*InfoBox, "Info", {451, 255});
    EXPECT_EQ(InfoBox->Ui().OKButton->geometry(), QRect(367, 4, 75, 25));
    EXPECT_EQ(InfoBox->Ui().OKButton->text(), "OK");
    EXPECT_TRUE(InfoBox->Ui().OKButton->isDefault());
    // The memo spans x 8 to 441 and y 37 to 246, inside the 451 by 255 window and below the
    // button, which ends at y = 29.
    EXPECT_EQ(InfoBox->Ui().Memo1->geometry(), QRect(8, 37, 433, 209));
    EXPECT_TRUE(InfoBox->Ui().Memo1->isReadOnly());
    EXPECT_EQ(InfoBox->Ui().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(InfoBox->Ui().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(InfoBox->Ui().InfoLabel->pos(), QPoint(8, 8));
    // Info1 has not been triggered in this test, so the line above the notice is still empty.
    EXPECT_EQ(InfoBox->Ui().InfoLabel->text(), "\n" + Notice);
    EXPECT_EQ(InfoBox->Ui().Label1->pos(), QPoint(192, 8));
    EXPECT_EQ(InfoBox->Ui().Label1->text(), "Website: www.kurvilo.example\nE-Mail: info@kurvilo.example");
    // Both labels stay clear of the button.
    EXPECT_LT(InfoBox->Ui().Label1->geometry().right(), InfoBox->Ui().OKButton->x());
    EXPECT_LT(InfoBox->Ui().InfoLabel->geometry().right(), InfoBox->Ui().Label1->x());
    EXPECT_EQ(InfoBox->palette().color(QPalette::Window), M().palette().color(QPalette::Window));
}

// The window shows the model's terms and title line (their shape is the
// model tests').
TEST_F(HelpAndInfo, InfoShowsTheModelsTexts) {
    EXPECT_EQ(InfoBox->Ui().Memo1->toPlainText(),
              QString::fromStdString(kurvilo::JoinedLines(kurvilo::TermsOfUse)));
    // The terms are already in the memo before this; the title line is compared only after the
    // action has run.
    Ui().Info1->trigger();
    EXPECT_EQ(InfoBox->Ui().InfoLabel->text(),
              QString::fromStdString(kurvilo::InfoTitleText("Kurvilo", KURVILO_VERSION)));
    InfoBox->close();
}

TEST_F(HelpAndInfo, WebLabelOpensTheSiteAndLeavesTheWindowOpen) {
    UrlRecorder recorder;
    // The handler takes only http addresses and keeps the click from starting a browser. An
    // address with another scheme would not be recorded, and the count below would be 0.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    Ui().Info1->trigger();
    QTest::mouseClick(InfoBox->Ui().Label1, Qt::LeftButton);
    // This comes before the assertions: a failing ASSERT_EQ leaves the test at once, and Qt would
    // keep a handler pointing to the destroyed local recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(recorder.Opened.size(), 1);
    EXPECT_EQ(recorder.Opened[0].host(), "www.kurvilo.example");
    EXPECT_TRUE(InfoBox->isVisible());
    // The main window stays disabled as long as the info window is open, even after the click on
    // the link.
    EXPECT_FALSE(M().isEnabled());
    EXPECT_TRUE(Recorded().Errors.isEmpty());
    InfoBox->close();
}

}  // namespace

#include "HelpAndInfoTest.moc"
