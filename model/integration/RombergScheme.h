// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "Romberg-Schema" shows of the table a Romberg run filled, as texts
// (UTF-8): the completed cells, the headings, the change of the best
// estimate per level and the note on how the run ended. The desktop
// window, the worksheet and the browser page show these.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Extended.h"
#include "RunEnd.h"
#include "integration/RombergTable.h"

namespace kurvilo {

// The window's title, the table's name, description and file name, the
// note's name.
constexpr const char* RombergTitle = "Kurvilo: Romberg-Schema";
constexpr const char* RombergTableName = "Romberg-Schema";
constexpr const char* RombergTableDescription =
    "Zeile k: Sehnentrapezsumme mit 2^k Teilintervallen und ihre Extrapolationen; "
    "die erste Zeile enthält die beste Schätzung jeder Stufe.";
constexpr const char* RombergFileName = "Romberg-Schema.csv";
constexpr const char* RombergNoteName = "Stand des letzten Romberg-Laufs";
// The tooltip of the first row's cell j (1-based).
std::string RombergBestToolTip(std::uint32_t j);

// The result's format, in which the cells are shown.
constexpr int RombergDigits = 16;

// The triangle of completed cells: rows and columns up to the longest, and
// the length of the first row, the best estimates.
struct RombergExtent {
    std::uint32_t Rows = 0;
    std::uint32_t Columns = 0;
    std::uint32_t Best = 0;
};
RombergExtent ExtentOf(const RombergTableType& table);

// Row k's change of the best estimate, R[1][k+1] - R[1][k] (1 <= k < Best);
// none when it is not finite.
std::optional<Real> RombergChange(const RombergTableType& table, std::uint32_t k);

struct RombergScheme {
    RombergExtent Extent;
    std::vector<std::string> RowHeadings;     // "2^k Teilintervalle", k from 0
    std::vector<std::string> ColumnHeadings;  // "Ordnung 2j", then the change's
    // Row by row, Extent.Columns cells and the change; "" where a cell is
    // not completed, "–" for a change that is not finite.
    std::vector<std::vector<std::string>> Cells;
};
RombergScheme SchemeOf(const RombergTableType& table, char decimalSeparator);

// How the last run ended, in the words of the window's note; `error` the
// message of a failed run.
std::string RombergRunNote(RunEnd end, const std::string& error, std::uint32_t best);

}  // namespace kurvilo
