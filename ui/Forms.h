#pragma once
// The four windows of the program, created once by CreateForms().

#include <QFont>
#include <QString>

class QLabel;
class QWidget;
class TMainForm;
class TInfoBox;
class THelpForm;
class TPaintForm;

extern TMainForm* MainForm;
extern TInfoBox* InfoBox;
extern THelpForm* HelpForm;
extern TPaintForm* PaintForm;

// Creates MainForm, InfoBox, HelpForm and PaintForm in this order and shows
// the main window only.
void CreateForms();
// Deletes the four windows (tests create them afresh).
void DestroyForms();

// The windows' font: "MS Sans Serif" 8 pt where installed, else the
// platform's sans serif at 8 pt.
QFont FormFont();
// A fixed, not resizable top-level with minimise and close but no maximise
// button, the window font and the caption. The size is the client area.
void SetupFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight);
// Places a top-level window in the middle of the primary screen.
void CentreOnScreen(QWidget* window);
// A label sizes itself to its text: the width of its longest line, 13
// pixels a line (more for a taller font).
void FitLabelToText(QLabel* label);
// A label named `name` at (left, top), sized to its text.
QLabel* NewLabel(QWidget* parent, const char* name, int left, int top, const QString& text);
