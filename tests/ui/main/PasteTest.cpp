// SPDX-License-Identifier: GPL-3.0-or-later
// A text pasted into a field may hold a NUL, which no key can type: the
// error box shows the whole message, NUL included, with its final ".".

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string_view>

#include "Forms.h"
#include "main/MainUnit.h"
#include "runs/MessageReporter.h"
#include "TestSupport.h"

namespace {

using namespace std::string_view_literals;

// Latin-1 bytes with their length, so that a NUL stays part of the text.
QString Text(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

class PasteTest : public FormsTest {
protected:
    template <class T>
    T* Control(const char* name) {
        return ChildNamed<T>(MainForm, name);
    }
    // Replaces the field's text by the clipboard's, as Ctrl+V does.
    void Paste(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

struct PasteCase {
    const char* field;
    std::string_view pasted;
    const char* button;
    std::string_view shown;  // UTF-8
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.field << " then " << c.button; }

class PastedNul : public PasteTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PastedNul, ErrorBoxShowsTheWholeMessage) {
    const PasteCase& c = GetParam();
    QLineEdit* field = Control<QLineEdit>(c.field);
    ASSERT_NE(field, nullptr);
    Paste(field, Text(c.pasted));
    ASSERT_EQ(field->text(), Text(c.pasted));
    QTest::mouseClick(Control<QAbstractButton>(c.button), Qt::LeftButton);
    const QString expected = QString::fromUtf8(c.shown.data(), static_cast<qsizetype>(c.shown.size()));
    ASSERT_EQ(Recorded().Errors.size(), 1);
    EXPECT_EQ(Recorded().Errors.front().size(), expected.size());
    EXPECT_EQ(Recorded().Errors.front(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, PastedNul,
                         ::testing::Values(PasteCase{"IntervalEdit1",
                                                     "1\0"
                                                     "2"sv,
                                                     "PaintButton",
                                                     "'1\0"
                                                     "2' ist kein gültiger Gleitkommawert."sv},
                                           PasteCase{"IntervalEdit2", "\0"sv, "IntegrationButton",
                                                     "'\0' ist kein gültiger Gleitkommawert."sv},
                                           PasteCase{"StartEdit", "1,5\0"sv, "IterationButton",
                                                     "'1,5\0' ist kein gültiger Gleitkommawert."sv},
                                           PasteCase{"FunktionEdit",
                                                     "x^2+1\0"
                                                     "2"sv,
                                                     "PaintButton",
                                                     "'+1\0"
                                                     "2' ist kein gültiger Integerwert."sv},
                                           PasteCase{"FunktionEdit",
                                                     "2\0"
                                                     "5x^2-1"sv,
                                                     "IterationButton",
                                                     "'2\0"
                                                     "5' ist kein gültiger Gleitkommawert."sv}));

// The integer fields take only the characters of a number, so a NUL never
// gets in.
TEST_F(PasteTest, IntegerFieldsRefuseANul) {
    for (const char* name : {"IntervalSpinEdit", "PrecisionSpinEdit", "StutzSpinEdit"}) {
        SCOPED_TRACE(name);
        auto* spin = Control<QAbstractSpinBox>(name);
        ASSERT_NE(spin, nullptr);
        QLineEdit* field = spin->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        const QString before = field->text();
        Paste(field, Text("1\0"
                          "2"sv));
        EXPECT_EQ(field->text(), before);
    }
}

// "." follows a message whose last character sorts after it, which a NUL does not.
TEST(ErrorBoxNul, LooksAtTheRealLastCharacter) {
    EXPECT_EQ(ErrorBoxText(Text("a\0b"sv)), Text("a\0b."sv));
    EXPECT_EQ(ErrorBoxText(Text("a\0"sv)), Text("a\0"sv));
    EXPECT_EQ(ErrorBoxText(Text("a.\0b"sv)), Text("a.\0b."sv));
}

}  // namespace
