// SPDX-License-Identifier: GPL-3.0-or-later
#include "integration/RombergScheme.h"

#include <algorithm>

#include "NumberText.h"

namespace kurvilo {

// Measures the part of the triangle that is filled. A failed run can leave a diagonal half done:
// with R[1][1], R[2][1], R[1][2] and R[3][1] completed there are 3 rows and 2 columns, and Best is
// 2.
RombergExtent ExtentOf(const RombergTableType& table) {
    RombergExtent extent;
    for (std::uint32_t i = 1; i <= RombergSize; ++i)
        for (std::uint32_t j = 1; i + j <= RombergSize + 1; ++j) {
            // Rows fill from the left, so nothing completed follows the first gap.
            if (!table.Completed(i, j)) break;
            extent.Rows = std::max(extent.Rows, i);
            extent.Columns = std::max(extent.Columns, j);
        }
    while (extent.Best < extent.Columns && table.Completed(1, extent.Best + 1)) ++extent.Best;
    return extent;
}

// Does not test completion itself; the caller must pass a k for which both R[1][k] and R[1][k+1]
// are completed.
std::optional<Real> RombergChange(const RombergTableType& table, std::uint32_t k) {
    // Unchecked: shown, never used, and must raise nothing.
    const Real change = table[1][k + 1] - table[1][k];
    if (!IsFinite(change)) return std::nullopt;
    return change;
}

RombergScheme SchemeOf(const RombergTableType& r, char separator) {
    RombergScheme scheme;
    scheme.Extent = ExtentOf(r);
    const auto [rows, columns, best] = scheme.Extent;
    for (std::uint32_t k = 0; k < rows; ++k)
        scheme.RowHeadings.push_back("2^" + std::to_string(k) + " Teilintervalle");
    for (std::uint32_t j = 1; j <= columns; ++j)
        scheme.ColumnHeadings.push_back("Ordnung " + std::to_string(2 * j));
    // One column more than the extent, so each row below must end with a change cell, even an
    // empty one.
    scheme.ColumnHeadings.emplace_back("Änderung der besten Schätzung");
    for (std::uint32_t i = 1; i <= rows; ++i) {
        std::vector<std::string> row;
        for (std::uint32_t j = 1; j <= columns; ++j)
            row.push_back(r.Completed(i, j) ? FormatGeneral(r[i][j], RombergDigits, separator)
                                            : std::string());
        const std::uint32_t k = i - 1;
        std::string change;
        // Row i shows the step from R[1][i-1] to R[1][i], so row 1 has none. With best = 2 and a
        // third row left by a failed run, k = 2 fails the test and that cell stays empty.
        if (k >= 1 && k < best) {
            const std::optional<Real> value = RombergChange(r, k);
            // The dash marks a change that is not finite, as opposed to the empty text for no
            // change at all.
            change = value ? FormatGeneral(*value, RombergDigits, separator) : "–";
        }
        row.push_back(change);
        scheme.Cells.push_back(std::move(row));
    }
    return scheme;
}

std::string RombergBestToolTip(std::uint32_t j) {
    return "Beste Schätzung nach " + std::to_string(j) + " Stufen";
}

// error is used only for a failed run and best only for a completed one.
std::string RombergRunNote(RunEnd end, const std::string& error, std::uint32_t best) {
    switch (end) {
    case RunEnd::Completed:
        return "Letzter Romberg-Lauf mit " + std::to_string(best) +
               " Stufen. Die erste Zeile (hervorgehoben) enthält die beste Schätzung jeder Stufe, ihr "
               "letzter "
               "Wert ist das Ergebnis.";
    case RunEnd::Cancelled:
        return "Der letzte Romberg-Lauf wurde abgebrochen. Gezeigt sind die Zellen, die er vollständig "
               "berechnet hat; die Zellen des abgebrochenen Durchgangs beruhen auf einer unvollständigen "
               "Summe und fehlen. Das Ergebnis ist der letzte Wert der ersten Zeile.";
    case RunEnd::Failed:
        return "Der letzte Romberg-Lauf endete mit dem Fehler „" + error +
               "“. Gezeigt sind die Zellen, die er bis dahin berechnet hat.";
    // Leaves the switch for the text that says there has been no run.
    case RunEnd::None: break;
    }
    return "Noch kein Romberg-Lauf.";
}

}  // namespace kurvilo
