// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows that show how the methods work: resizable top-levels in the
// window font that stay above the main window and leave it usable.

#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

class TToolWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the window this one stays above; it is no Qt parent.
    TToolWindow(QWidget* owner, const QString& name, const QString& caption, int width, int height);

    // Shown (centred the first time), raised and active. Escape closes it;
    // Ctrl++ (also Ctrl+=), Ctrl+- and Ctrl+0 make its text and tables
    // larger, smaller and as they were, for a projector (pictures keep
    // their size).
    void ShowAboveOwner();

    // Fits the widths of the window's table columns to their texts (after
    // a change of the text size); each table's resizeColumnsToContents
    // unless the window knows a faster way.
    virtual void FitColumnsToContents();

private:
    QWidget* owner_;
    bool placed_ = false;
};

// A table the user reads and selects in but does not edit; Tab leaves it.
QTableWidget* NewReadOnlyTable(QWidget* parent, const char* name, const QString& accessibleName,
                               const QString& description);
// A cell the user selects but does not edit; numbers align right.
QTableWidgetItem* NewReadOnlyItem(const QString& text, bool number = true);
// A wrapping line of text that the keyboard reaches and can select; a
// screen reader hears its text, `description` says what it is.
QLabel* NewNoteLabel(QWidget* parent, const char* name, const QString& description);
