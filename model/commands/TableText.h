// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teaching tables as text, for the clipboard (tab-separated) and for a
// CSV file (";" between fields): the desktop's windows and the browser
// page hand their headings and cells here. A cell that holds a number is
// written with the fewest digits that read back to the same bits.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Extended.h"

namespace kurvilo {

struct TableTextCell {
    std::string Text;  // as shown (UTF-8)
    std::optional<Real> Value;
};

struct TableTextSource {
    std::vector<std::string> ColumnHeadings;
    // With row headings, each line starts with its row's (the heading line
    // with an empty field).
    bool RowHeadingsShow = false;
    std::vector<std::string> RowHeadings;
    std::vector<std::vector<TableTextCell>> Rows;  // each as many cells as there are columns
};

// The heading line, then one line per row; a field that holds the
// separator, a quotation mark or a line break is quoted. Every line ends
// in "\n".
std::string TableText(const TableTextSource& table, std::string_view fieldSeparator, char decimalSeparator);

}  // namespace kurvilo
