// SPDX-License-Identifier: GPL-3.0-or-later
// No text is cut: the longest texts each label and field can hold end
// inside their control's room, in the font they are shown in; result
// labels shrink their font only for a text that would not fit, and can be
// selected and copied.

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "widgets/Controls.h"
#include "Forms.h"
#include "help/HelpUnit.h"
#include "main/MainUnit.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include "help/UnitInfoBox.h"
#include "windows/WindowFont.h"

namespace {

// Measures texts in the font a control really uses and compares the result with the room that
// control offers. Result sentences go through ShowResult, which sets text, font and size of a
// label, and the tests then read the label back; fields, hints and help texts are measured where
// they stand. Width does the measuring, and ExpectEndsInside applies it to a label and its parent.
// The last tests cover the way back from a shrunken font, and selecting and copying a result.
class TextFit : public FormsTest {};

// Takes the larger of the advance and the right edge of the ink, because a last glyph can reach
// beyond its advance and would be cut although the advance fits.
qreal Width(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
}

// Where the label's text ends, in its parent's coordinates, and where the
// room ends (inside the group box's frame).
void ExpectEndsInside(const QLabel* label) {
    // Counts from the label's left edge, so the sum holds for text that starts there.
    const qreal end = label->x() + Width(label->font(), label->text());
    EXPECT_LE(end, label->parentWidget()->width() - 2) << label->text().toStdString();
    // Label widths are whole pixels and text widths are not: a text 120.4 wide still passes in a
    // label of 120.
    EXPECT_GE(label->width() + 0.5, Width(label->font(), label->text()))
        << "the label is narrower than its text";
}

TEST_F(TextFit, ResultSentencesEndInsideTheirGroupBox) {
    struct Case {
        // A member pointer keeps the table free of live widgets; the label is looked up through
        // Ui() in the loop.
        QLabel* MainFormUi::*label;
        const char* text;
    };
    const Case cases[] = {
        {&MainFormUi::IntegrationResultLabel, "Der Flächeninhalt beträgt 24,53333367466667."},
        {&MainFormUi::IntegrationResultLabel, "Der Flächeninhalt beträgt -0,06216096877359694."},
        {&MainFormUi::IntegrationResultLabel, "Der Flächeninhalt beträgt -5,421010862427522E-22."},
        {&MainFormUi::IntegrationResultLabel, "Der Flächeninhalt beträgt -1,189731495357232E4932."},
        {&MainFormUi::IntegrationResultLabel, "Fehler bei der Berechnung."},
        {&MainFormUi::IterationLabel, "Anzahl der Iterationsschritte: 2147483647"},
        {&MainFormUi::IterationResultLabel, "Lösung: -0,000123456789012345"},
        {&MainFormUi::IterationResultLabel, "Lösung: -1,23456789012345E-4931"},
        {&MainFormUi::IterationResultLabel, "Keine Nullstelle im Intervall gefunden."},
    };
    // The reference for both branches below, taken from the window because a label may carry a
    // smaller font of its own.
    const QFont windowFont = M().font();
    for (const Case& c : cases) {
        QLabel* label = Ui().*c.label;
        const QString text = QString::fromUtf8(c.text);
        M().ShowResult(label, text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(label->text(), text);
        ExpectEndsInside(label);
        // The same limit as in ExpectEndsInside, but with the window's font: at x = 8 in a box 300
        // wide, a text up to 290 wide fits and must not be shrunk.
        const bool fitsInWindowFont =
            label->x() + Width(windowFont, text) <= label->parentWidget()->width() - 2;
        if (fitsInWindowFont) {
            // QFontInfo gives the family actually used for drawing, which can differ from the one
            // requested.
            EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(windowFont).family());
            EXPECT_EQ(label->font().pointSizeF(), windowFont.pointSizeF());
        } else {
            // Just small enough: a quarter point more would not fit.
            QFont larger = label->font();
            // A label shown at 7.5 points passes only if its text would run over at 7.75, so
            // shrinking further than needed fails too.
            larger.setPointSizeF(larger.pointSizeF() + 0.25);
            EXPECT_GT(label->x() + Width(larger, text), label->parentWidget()->width() - 2);
            EXPECT_GE(label->font().pointSizeF(), 6);
        }
        // A shrunken or restored font must not leave the label lower than one line of it.
        EXPECT_GE(label->height(), QFontMetricsF(label->font()).height() - 0.5);
    }
}

TEST_F(TextFit, FieldsShowTheirLongestTexts) {
    struct Case {
        QLineEdit* edit;
        const char* text;
    };
    const Case cases[] = {
        {Ui().FunktionEdit, "4x^4+4x^3+4x^2+4x-12"},
        {Ui().StartEdit, "1,5"},
        {Ui().IntervalEdit1, "-2"},
    };
    for (const Case& c : cases) {
        c.edit->setText(QString::fromUtf8(c.text));
        QStyleOptionFrame option;
        option.initFrom(c.edit);
        // initFrom does not fill in the frame's width, so it is set here; without it the contents
        // rectangle could take in the frame.
        option.lineWidth = c.edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, c.edit);
        const QRect contents = c.edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, c.edit);
        // The line edit keeps two pixels on either side of its text.
        EXPECT_LE(Width(c.edit->font(), c.edit->text()), contents.width() - 4) << c.text;
    }
    // The largest counts of the spin fields.
    for (TSpinEdit* spin : M().findChildren<TSpinEdit*>()) {
        // Searching the window for spin fields covers a newly added one without a change here.
        const QString text = QString::number(spin->MaxValue());
        EXPECT_LE(Width(spin->font(), text), spin->width() - 22) << text.toStdString();
    }
}

TEST_F(TextFit, EveryHintFitsTheStatusBar) {
    QLabel* panel = Ui().StatusPanel;
    const QList<QWidget*> controls = M().findChildren<QWidget*>();
    // Counts controls with a hint, not different texts. Without the check at the end, the test
    // would pass if no hint were found at all.
    int hints = 0;
    for (QWidget* control : controls) {
        const QString hint = LongHint(HintAround(control));
        if (hint.isEmpty()) continue;
        ++hints;
        EXPECT_LE(Width(panel->font(), hint), panel->contentsRect().width()) << hint.toStdString();
    }
    EXPECT_GT(hints, 9);
}

TEST_F(TextFit, HelpLinesFitInTheWindowFont) {
    // The memos must be laid out at their final width before their lines can be counted.
    HelpForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpForm));
    for (const QPlainTextEdit* memo : {HelpForm->Ui().Memo1, HelpForm->Ui().Memo2}) {
        EXPECT_EQ(memo->font(), HelpForm->font()) << "the memo shrank its font";
        // Exactly one line is asked for, so a wrapped block (two or more) fails, and so does one
        // that has no layout yet (none).
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    for (const QLabel* label : HelpForm->findChildren<QLabel*>()) ExpectEndsInside(label);
}

// The terms of use keep their own line breaks: no line wraps in the memo.
// (The memo lays out only the lines in view, so their widths are measured.)
TEST_F(TextFit, TermsOfUseLinesFitTheInfoMemo) {
    InfoBox->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(InfoBox));
    const QPlainTextEdit* memo = InfoBox->Ui().Memo1;
    EXPECT_EQ(memo->font(), InfoBox->font());
    // The document's margin lies on both sides of the text: a viewport of 300 with a margin of 4
    // leaves 292.
    const qreal room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        EXPECT_LE(Width(memo->font(), line), room) << line.toStdString();
}

// An overlong result gets a smaller font; the next one the window font.
TEST_F(TextFit, ResultLabelReturnsToTheWindowFont) {
    QLabel* label = Ui().IntegrationResultLabel;
    M().ShowResult(label,
                   QStringLiteral("Der Flächeninhalt beträgt -5,421010862427522E-22. Der Flächeninhalt"));
    // Qt sets this attribute while a widget has a font of its own. Once it is cleared, the label
    // takes its font from its parents again, so equal fonts alone would not prove the return.
    EXPECT_TRUE(label->testAttribute(Qt::WA_SetFont));
    M().ShowResult(label, QStringLiteral("Der Flächeninhalt beträgt 24,5."));
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(label->font(), M().font());
    // One line high, but at least 13 pixels: a line spacing of 11 gives 13, one of 17 gives 17.
    EXPECT_EQ(label->height(), std::max(13, QFontMetrics(M().font()).lineSpacing()));
}

TEST_F(TextFit, ResultCanBeSelectedWithTheMouseAndCopied) {
    // Qt reports a focus widget only in the active window, so the focus check below depends on
    // this.
    M().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
    QLabel* label = Ui().IntegrationResultLabel;
    const QString text = QStringLiteral("Der Flächeninhalt beträgt 24,53333367466667.");
    M().ShowResult(label, text);
    const int y = label->height() / 2;
    // The drag runs from the left edge to the last pixel at half height, so the selection takes in
    // the first and the last character.
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(0, y));
    QTest::mouseMove(label, QPoint(label->width() / 2, y));
    QTest::mouseMove(label, QPoint(label->width() - 1, y));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(label->width() - 1, y));
    EXPECT_EQ(label->selectedText(), text);
    EXPECT_EQ(QApplication::focusWidget(), label);
    // Emptied first, so that the text found afterwards can only come from this key press.
    QApplication::clipboard()->clear();
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

}  // namespace
