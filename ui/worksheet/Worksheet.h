// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet: what this session computed, as a document of headings,
// lines of text, tables and two pictures, built from the records of the
// last runs (the very values the windows show) and printed or saved as PDF
// by WorksheetPages.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "MainPlotView.h"
#include "PlotCommand.h"
#include "Sampling.h"
#include "integration/Comparison.h"

struct FinishedPlot;
struct NewtonRun;
struct IntegrationRun;
struct RombergRun;
struct ComparisonRecord;
namespace kurvilo {
struct RombergTableType;
}

struct WorksheetHeading {
    QString Text;
};
struct WorksheetText {
    QString Text;
    bool Bold = false;
};
struct WorksheetTable {
    QStringList Headers;
    std::vector<QStringList> Rows;
    // Columns repeated on the left when the table is too wide for the page
    // and goes on in a further block of columns.
    int KeyColumns = 1;
    // A narrow table whose rows flow into several groups of columns side
    // by side, as in a printed book of tables.
    bool Flow = false;
    // Rows shown in bold on a tinted ground (Romberg's best estimates).
    int HighlightedRows = 0;
    // A row of one text across the columns (the count of rows left out),
    // or -1.
    int LineRow = -1;
};
// The main plot of the last "Zeichnen", drawn with lines from the labels
// and the curve's segments the window drew, in its picture's pixels.
struct WorksheetPlot {
    MainPlotView View;
    std::array<kurvilo::PlotLabel, 4> Labels;
    std::vector<kurvilo::PlotSegment> Segments;
};
struct WorksheetConvergence {
    std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount> Lines{};
    int Count = 0;
};
using WorksheetBlock =
    std::variant<WorksheetHeading, WorksheetText, WorksheetTable, WorksheetPlot, WorksheetConvergence>;

struct Worksheet {
    QString Title;
    QString Footer;  // "Erstellt mit Kurvilo <version>"
    std::vector<WorksheetBlock> Blocks;
};

// Where the worksheet takes its parts from; a null pointer, or a record of
// no run, leaves its part out.
struct WorksheetSources {
    const FinishedPlot* Plot = nullptr;
    const NewtonRun* Newton = nullptr;
    const IntegrationRun* Integration = nullptr;
    const kurvilo::RombergTableType* RombergTable = nullptr;
    const RombergRun* Romberg = nullptr;
    const ComparisonRecord* Comparison = nullptr;
    // Long tables whole instead of their first and last rows.
    bool AllRows = false;
};

// Above this many rows a table shows its first and last WorksheetEdgeRows
// and one line that counts those between.
constexpr int WorksheetRowsInFull = 60;
constexpr int WorksheetEdgeRows = 25;

// Whether any part has something to show.
bool HasWorksheetContent(const WorksheetSources& sources);
Worksheet BuildWorksheet(const WorksheetSources& sources, const QDate& date);
