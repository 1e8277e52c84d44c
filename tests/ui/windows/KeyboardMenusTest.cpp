// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus from the keyboard alone: F10 and Alt+letter open
// them, every entry has a letter of its own, and the letters are
// underlined only while the keyboard works the menus.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "main/MainUnit.h"
#include "TestSupport.h"
#include "windows/KeyboardMenus.h"

namespace {

// Drives the main window's menus with synthetic key events and checks the captions that
// WithMnemonic and GiveMnemonics produce. The open popup and the style's underline hint belong to
// the whole application, so the fixture activates the window before a test and closes leftover
// popups after it. The key tests first type an ordinary key where they need the underlines off,
// then open a menu and leave it with Escape. Letters are read back from the captions, so changing
// a letter need not break a test.
class KeyboardMenus : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        M().activateWindow();
        // activateWindow() only asks the window system; this makes the window active for Qt at
        // once, without waiting for the answer.
        QApplication::setActiveWindow(&M());
    }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        FormsTest::TearDown();
    }
    static QWidget* OpenPopup() { return QApplication::activePopupWidget(); }
    static bool Underlined() { return QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut) != 0; }
};

// The letter after the single "&" of a caption, lower case (0: none).
QChar Mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    // The pattern needs a character after the "&", so at + 1 is always inside the text: "R&omberg"
    // matches at 1 and gives 'o'. Lower case makes "&E" and "&e" count as the same letter.
    return at < 0 ? QChar() : text.at(at + 1).toLower();
}

TEST(WithMnemonicTest, MarksTheFirstLetterAndKeepsAmpersands) {
    EXPECT_EQ(WithMnemonic(QStringLiteral("Datei"), u'D'), QStringLiteral("&Datei"));
    EXPECT_EQ(WithMnemonic(QStringLiteral("Romberg-Schema…"), u'o'), QStringLiteral("R&omberg-Schema…"));
    // A literal ampersand has to be doubled, or Qt would take it for the marker of a letter.
    EXPECT_EQ(WithMnemonic(QStringLiteral("A & B"), u'B'), QStringLiteral("A && &B"));
    EXPECT_EQ(WithMnemonic(QStringLiteral("Info"), u'x'), QStringLiteral("Info"));
}

TEST(GiveMnemonicsTest, InitialsFromTheLastWordThenAnyFreeLetter) {
    QMenu menu;
    for (const char* caption : {"&Fest", "Rechteckverfahren (Obersumme)", "Rechteckverfahren (Untersumme)",
                                "Simpsonverfahren", "Sehne", "Eins (Ohne)"})
        menu.addAction(QString::fromUtf8(caption));
    menu.addSeparator();
    GiveMnemonics(&menu);
    QStringList texts;
    for (const QAction* action : menu.actions()) texts.append(action->text());
    // "Fest" keeps the letter it came with. "Sehne" finds S taken by "Simpsonverfahren" and gets
    // e; "Eins (Ohne)" then finds both O and E taken and falls back to i. The separator's text
    // stays empty.
    EXPECT_EQ(texts,
              (QStringList{"&Fest", "Rechteckverfahren (&Obersumme)", "Rechteckverfahren (&Untersumme)",
                           "&Simpsonverfahren", "S&ehne", "E&ins (Ohne)", ""}));
}

TEST_F(KeyboardMenus, EveryMenuAndEntryHasALetterOfItsOwn) {
    QSet<QChar> menus;
    for (QAction* menuAction : Ui().MainMenu1->actions()) {
        const QChar letter = Mnemonic(menuAction->text());
        EXPECT_FALSE(letter.isNull()) << menuAction->text().toStdString();
        EXPECT_FALSE(menus.contains(letter)) << menuAction->text().toStdString();
        menus.insert(letter);
        // A new set for each menu: two menus may use the same letter for their entries, as only
        // the open menu's entries compete for a key.
        QSet<QChar> entries;
        for (QAction* entry : menuAction->menu()->actions()) {
            if (entry->isSeparator()) continue;
            const QChar entryLetter = Mnemonic(entry->text());
            EXPECT_FALSE(entryLetter.isNull()) << entry->text().toStdString();
            EXPECT_FALSE(entries.contains(entryLetter)) << entry->text().toStdString();
            entries.insert(entryLetter);
        }
    }
}

TEST_F(KeyboardMenus, F10OpensTheFirstMenuAndTheArrowsTheOthers) {
    // Any key typed without Alt: the letters are not underlined.
    QTest::keyClick(Ui().FunktionEdit, Qt::Key_End);
    EXPECT_FALSE(Underlined());
    QTest::keyClick(Ui().FunktionEdit, Qt::Key_F10);
    EXPECT_EQ(OpenPopup(), Ui().Datei1);
    EXPECT_TRUE(Underlined());
    QTest::keyClick(OpenPopup(), Qt::Key_Right);
    EXPECT_EQ(OpenPopup(), Ui().Optionen1);
    QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    // The first Escape closes only the popup and leaves the keyboard with the menu bar; this
    // second one leaves the bar, which ends the underlining.
    QTest::keyClick(Ui().MainMenu1, Qt::Key_Escape);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_FALSE(Underlined());
}

TEST_F(KeyboardMenus, AltAloneGivesTheMenuBarTheKeyboard) {
    // Turns the underlines off first, so that the check below shows Alt alone bringing them back.
    QTest::keyClick(Ui().FunktionEdit, Qt::Key_End);
    QTest::keyClick(Ui().FunktionEdit, Qt::Key_Alt);
    EXPECT_TRUE(Ui().MainMenu1->hasFocus());
    EXPECT_TRUE(Underlined());
    QTest::keyClick(Ui().MainMenu1, Qt::Key_Down);
    EXPECT_EQ(OpenPopup(), Ui().Datei1);
    QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    QTest::keyClick(Ui().MainMenu1, Qt::Key_Escape);
    EXPECT_FALSE(Underlined());
}

// Alt+E, then the entry's letter: each window of "Extras" without a mouse
// (the save entries, which open a file dialog, have their letters checked
// above).
TEST_F(KeyboardMenus, TheExtrasWindowsAreReachedByTheirLetters) {
    QTest::keyClick(Ui().StartEdit, Qt::Key_Return);  // a Newton run enables "Newton-Schritte…"
    for (QAction* entry : {Ui().VerfahrenVergleichen1, Ui().NewtonSchritte1, Ui().Rechenweg1}) {
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        QSignalSpy triggered(entry, &QAction::triggered);
        // The entry triggered in the previous pass may have opened a window that is now the active
        // one.
        QApplication::setActiveWindow(&M());
        QTest::keyClick(Ui().FunktionEdit, Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(OpenPopup(), Ui().Extras1) << entry->text().toStdString();
        QTest::keyClick(OpenPopup(), Mnemonic(entry->text()).toLatin1());
        EXPECT_EQ(triggered.count(), 1) << entry->text().toStdString();
        EXPECT_EQ(OpenPopup(), nullptr);
    }
}

}  // namespace
