// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by every widget test: the recording reporter that TestMain
// installs in place of the message boxes, and fresh windows per test.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

#include "runs/MessageReporter.h"

// A failure shows a text as the text it is, in quotes (and a list of texts
// as a list of them), not as the bytes of a QString.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A menu caption as it is shown: without the "&" of its mnemonic ("&&"
// shows one "&").
inline QString Shown(QString caption) {
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u'&') caption.remove(i, 1);
    return caption;
}

// Records plain messages and error box texts instead of showing them.
class RecordingReporter : public MessageReporter {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    void ShowError(const QString& text) override { Errors.append(text); }
    void Clear() {
        Messages.clear();
        Errors.clear();
    }

    QStringList Messages;
    QStringList Errors;
};

// The reporter installed for the whole test run.
RecordingReporter& Recorded();

// Destroys any windows left by an earlier test, creates the four windows
// afresh (the main window shown) and clears the recorder.
void RecreateForms();

// Pixels of a picture as the tests look at them: pure black, and some ink
// in the small box whose top-left corner is (x, y), where a text written
// there starts.
bool IsBlack(const QImage& picture, int x, int y);
bool InkAt(const QImage& picture, int x, int y);

class TImage;
// True when the text stands whole with its top-left corner at (x, y): every
// pixel that the picture's canvas inks for it on white is black there.
bool ShowsText(TImage& image, int x, int y, const QString& text);

// The child of window with this objectName, a failure of the test when it
// has none.
template <class T = QWidget>
T* ChildNamed(const QObject* window, const char* name) {
    T* child = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class TCompareForm;
class TMainForm;
class TRechenwegForm;
struct MainFormUi;

// A test with fresh windows; they are destroyed again afterwards.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { RecreateForms(); }
    void TearDown() override;

    // The message pass of "Integrieren" lets messages through after node
    // 256 of a run and after every 256 nodes from there, however fast the
    // machine is (the windows read the tests' clock, RecreateForms).
    static void PassEvery256Nodes();

    // The main window and its controls.
    static TMainForm& M();
    static const MainFormUi& Ui();

public:
    // Public for the cases of parameterised tests. Whether "Zeichnen",
    // "Integrieren", a comparison, the Cartesian plot or a worker of the
    // Rechenweg is running.
    static bool PaintRunning();
    static bool IntegrationRunning();
    static bool ComparisonRunning(const TCompareForm& form);
    static bool CartesianPlotRunning();
    static bool RechenwegComputing(const TRechenwegForm& form);
    // Moves the Cartesian view to these offsets by one drag, as the mouse
    // does (the axes are drawn again).
    static void SetCartesianOffsets(std::int32_t offsetX, std::int32_t offsetY);
};
