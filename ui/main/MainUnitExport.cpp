// SPDX-License-Identifier: GPL-3.0-or-later
// The value table and the main picture to the clipboard and into files.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>

#include "widgets/ContextMenu.h"
#include "widgets/Controls.h"
#include "export/Export.h"
#include "locale/Locale.h"
#include "main/MainUnit.h"
#include "widgets/Picture.h"

// The export handlers read only state_.LastPlot, the copy stored when a plot finishes, so a plot
// still being drawn does not reach an export. CreateContextMenus adds four actions and then
// disables all six through EnableExports, which dereferences each pointer, so
// WertetabelleSpeichern1 and GraphSpeichern1 must exist before it is called. PaintButtonClick
// enables them after storing its plot.
void TMainForm::CreateContextMenus() {
    QMenu* table = ContextMenuOf(ui_.Memo);
    ui_.WertetabelleKopieren1 =
        NewAction(table, "WertetabelleKopieren1", QStringLiteral("Wertetabelle kopieren"));
    ui_.WertetabelleSpeichern2 =
        NewAction(table, "WertetabelleSpeichern2", QStringLiteral("Wertetabelle speichern unter…"));
    QMenu* picture = ContextMenuOf(ui_.Image);
    ui_.BildKopieren1 = NewAction(picture, "BildKopieren1", QStringLiteral("Bild kopieren"));
    ui_.BildSpeichern1 = NewAction(picture, "BildSpeichern1", QStringLiteral("Bild speichern unter…"));
    // Nothing to export before the first "Zeichnen" has finished.
    EnableExports(false);
}

void TMainForm::EnableExports(bool enabled) {
    for (QAction* action : {ui_.WertetabelleSpeichern1, ui_.GraphSpeichern1, ui_.WertetabelleKopieren1,
                            ui_.WertetabelleSpeichern2, ui_.BildKopieren1, ui_.BildSpeichern1})
        action->setEnabled(enabled);
}

void TMainForm::WertetabelleKopierenClick() {
    // LastPlot is empty until a plot has finished; the clipboard then keeps what it held.
    if (!state_.LastPlot) return;
    QApplication::clipboard()->setText(SampleTableText(state_.LastPlot->Samples, state_.LastPlot->Count,
                                                       QLatin1Char('\t'), DecimalSeparator()));
}

void TMainForm::WertetabelleSpeichernClick() {
    if (!state_.LastPlot) return;
    // A semicolon between columns stays distinct from the decimal separator even where that is a
    // comma.
    const QString text = SampleTableText(state_.LastPlot->Samples, state_.LastPlot->Count, QLatin1Char(';'),
                                         DecimalSeparator());
    SaveAs(this, CsvFile(QStringLiteral("Wertetabelle speichern unter"), QStringLiteral("Wertetabelle.csv")),
           text.toUtf8());
}

void TMainForm::BildKopierenClick() {
    if (!state_.LastPlot) return;
    // The ratio is the one Image has at the time of the copy, which may differ from when the plot
    // was drawn.
    QApplication::clipboard()->setImage(
        DevicePixels(state_.LastPlot->Picture, ui_.Image->devicePixelRatio()));
}

void TMainForm::GraphSpeichernClick() {
    if (!state_.LastPlot) return;
    SaveAs(this, PngFile(QStringLiteral("Graph speichern unter"), QStringLiteral("Graph.png")),
           PngOf(DevicePixels(state_.LastPlot->Picture, ui_.Image->devicePixelRatio())));
}
