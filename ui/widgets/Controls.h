// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Creating the controls of the windows: each factory names the control (its
// objectName), places it and sets what every control of its kind shares.
// A control's hint is "short|long", or one text that serves as both.

#include <QRect>
#include <QString>
#include <cstdint>

#include "MainSpinFields.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TSpinEdit;

void SetHint(QWidget* widget, const QString& hint);
// The hint of the widget or of its nearest enclosing widget that has one.
QString HintAround(QWidget* widget);
// The part after the first "|", or the whole hint.
QString LongHint(const QString& hint);

// A label sizes itself to its text: the width of its longest line, 13
// pixels a line (more for a taller font).
void FitLabelToText(QLabel* label);
// A label at (left, top), sized to its text.
QLabel* NewLabel(QWidget* parent, const char* name, int left, int top, const QString& text);
// A group box and a plain panel whose labels keep fitting their texts.
QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QRect& geometry, const QString& caption);
QWidget* NewPanel(QWidget* parent, const char* name, const QRect& geometry);

QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                   const QString& hint);
QPushButton* NewButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                       const QString& hint = {});
TSpinEdit* NewSpinEdit(QWidget* parent, const char* name, const QRect& geometry, std::int32_t minValue,
                       std::int32_t maxValue, std::int32_t value, const QString& hint, int maxLength = 0);
// One of the main window's count fields, as the model describes it.
TSpinEdit* NewSpinEdit(QWidget* parent, const QRect& geometry, const kurvilo::SpinFieldInfo& field,
                       const QString& hint);

enum class MemoScrollBar { None, Vertical };
// A memo whose lines wrap at its width and whose Tab moves on to the next
// control; a read-only one still lets the user select and copy.
QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const QRect& geometry, bool readOnly,
                        MemoScrollBar scrollBar, int margin = 1);

QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& caption);
QAction* NewAction(QMenu* menu, const char* name, const QString& caption);
QAction* NewSeparator(QMenu* menu, const char* name);
