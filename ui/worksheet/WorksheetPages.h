// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet on pages: laid out for the device it is painted on (a PDF
// writer or a printer), A4 portrait unless a printer's set-up says
// otherwise, a footer with the page number on every page.

#include <QByteArray>

class QPagedPaintDevice;
class QPrinter;
struct Worksheet;

// The page set-up of both: A4 portrait with margins for punching and binding.
void SetWorksheetPage(QPagedPaintDevice& device);
// Paints every page onto the device, which must not yet be painted on;
// returns the count of pages, 0 when the device could not be painted on.
int PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet);
// The worksheet as a PDF document.
QByteArray WorksheetPdf(const Worksheet& sheet);
