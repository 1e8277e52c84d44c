// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Arbeitsblatt speichern unter…", "Seitenvorschau…" and "Drucken…": the
// worksheet of the session's last runs into a PDF file, into the print
// preview or to a printer. The entries are enabled while there is
// something to put on the sheet.

#include <QObject>
#include <functional>

#include "worksheet/Worksheet.h"

class QAction;
class QPrinter;
class QWidget;

// The print dialog and the preview behind one object, as the save dialog
// is: tests install their own, which prints into a PDF file.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose the printer and its set-up; false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer);
    // Shows the preview, which has the pages painted as often as it needs
    // them (also when printing from it).
    virtual void Preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint);
};

PrintDialogs& Printing();
// Replaces the dialogs (tests); nullptr restores the real ones.
void SetPrintDialogs(PrintDialogs* dialogs);

class TWorksheetCommands : public QObject {
    Q_OBJECT
public:
    struct Entries {
        QAction* Save = nullptr;
        QAction* Print = nullptr;
        QAction* Preview = nullptr;
    };
    TWorksheetCommands(QWidget* window, Entries entries, std::function<WorksheetSources()> sources);

    void SaveClick();
    void PrintClick();
    void PreviewClick();
    // Enables the entries when there is something to put on the sheet.
    void Update();

private:
    Worksheet Build() const;
    // Paints onto the printer; an error box when it cannot.
    void PrintOn(QPrinter& printer) const;

    QWidget* window_;
    Entries entries_;
    std::function<WorksheetSources()> sources_;
};
