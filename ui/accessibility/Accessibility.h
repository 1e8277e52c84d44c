// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader gets beyond Qt's own accessible interfaces: every
// top-level window as a window or dialog, the pictures as graphics, the
// value table as a list of rows read as "x …, f(x) …". (A label tells of a
// new text itself.)

#include <QString>

class QAbstractItemView;
class QLabel;
class QPlainTextEdit;
class QWidget;

// Registers the interfaces below with Qt's accessibility; once per process.
void InstallAccessibility();

// The picture control is a graphic with this name.
void NamePicture(QWidget* picture, const QString& name);

// The memo's rows become the items of a list named `name`; the row under
// the caret takes the screen reader's focus as the caret moves.
void MakeValueTable(QPlainTextEdit* memo, const QString& name);

// A label that shows a result, a value or a note reads its text (in its
// spoken form) and announces a new one once it is shown; `description`
// says what it shows. While it
// is empty it reads the description, or nothing (Qt would give an empty
// label the title of its group box).
void MakeResultLabel(QLabel* label, const QString& description = {});

// Entering the table, its current cell is heard after the table's name.
void MakeReadableTable(QAbstractItemView* table);

// Sets what the picture shows, to be announced once it has held for a
// quarter of a second (a plot's end, a zoom, a drag), also when the
// picture has not the focus.
void DescribePicture(QWidget* picture, const QString& description);

// One line of the value table as it is read: "x -2, f von x 28"; the
// header "x<tab>y" reads "x, f von x".
QString ValueRowText(const QString& line);

// A shown text as a screen reader should speak it; the shown text stays:
// "3,253E-19" is "3,253 mal 10 hoch minus 19", "·" "mal", "f(x_k)" "f von
// x_k".
QString SpokenText(const QString& shown);
