// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/WorksheetCommands.h"

#include <QAction>
#include <QDate>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "export/Export.h"
#include "runs/MessageReporter.h"
#include "worksheet/WorksheetPages.h"

namespace {

// Carries the worksheet to a PDF file, a printer or the preview. A click first checks that there
// is content; saving turns a freshly built sheet into PDF bytes, while both printer routes set up
// a QPrinter and paint through PrintOn. Their dialogs come from Printing(), so whatever is
// installed here replaces them in both places. The pointer does not own its object.
PrintDialogs* installed = nullptr;

}  // namespace

bool PrintDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::Preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Kurvilo: Seitenvorschau des Arbeitsblatts"));
    // The lambda holds `paint` by reference, which works because exec() below blocks until the
    // preview closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

PrintDialogs& Printing() {
    static PrintDialogs real;
    return installed ? *installed : real;
}

// The object must outlive its use here, or be replaced by nullptr before it goes.
void SetPrintDialogs(PrintDialogs* dialogs) { installed = dialogs; }

// The constructor already calls `sources` through Update(), so it must be able to answer at that
// moment.
TWorksheetCommands::TWorksheetCommands(QWidget* window, Entries entries,
                                       std::function<WorksheetSources()> sources)
    : QObject(window), window_(window), entries_(entries), sources_(std::move(sources)) {
    Update();
}

void TWorksheetCommands::Update() {
    const bool any = HasWorksheetContent(sources_());
    for (QAction* entry : {entries_.Save, entries_.Print, entries_.Preview})
        if (entry) entry->setEnabled(any);
}

// The sheet is built anew on each call, so a preview that repaints reads the sources and the date
// again.
Worksheet TWorksheetCommands::Build() const { return BuildWorksheet(sources_(), QDate::currentDate()); }

void TWorksheetCommands::SaveClick() {
    // Checked again here because the entries' state dates from the last Update().
    if (!HasWorksheetContent(sources_())) return;
    const QByteArray pdf = WorksheetPdf(Build());
    if (pdf.isEmpty()) {
        Reporter().ShowError(QStringLiteral("Das Arbeitsblatt konnte nicht erstellt werden."));
        return;
    }
    SaveAs(window_,
           PdfFile(QStringLiteral("Arbeitsblatt speichern unter"), QStringLiteral("Arbeitsblatt.pdf")), pdf);
}

void TWorksheetCommands::PrintOn(QPrinter& printer) const {
    if (PaintWorksheet(printer, Build()) == 0)
        Reporter().ShowError(QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden."));
}

void TWorksheetCommands::PrintClick() {
    if (!HasWorksheetContent(sources_())) return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that the user's own choice of paper comes last and is what the
    // layout measures.
    SetWorksheetPage(printer);
    printer.setDocName(QStringLiteral("Kurvilo – Arbeitsblatt"));
    if (!Printing().ChoosePrinter(window_, printer)) return;
    PrintOn(printer);
}

void TWorksheetCommands::PreviewClick() {
    if (!HasWorksheetContent(sources_())) return;
    QPrinter printer(QPrinter::HighResolution);
    SetWorksheetPage(printer);
    printer.setDocName(QStringLiteral("Kurvilo – Arbeitsblatt"));
    Printing().Preview(window_, printer, [this](QPrinter& target) { PrintOn(target); });
}
