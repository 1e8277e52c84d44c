// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableText.h"

#include "NumberText.h"

namespace kurvilo {

namespace {

// Writes a table as delimited text, one line at a time through the lambda in TableText, with Field
// quoting what would otherwise break the layout. Headings, row headings and formatted numbers all
// pass through Field, so a number with a decimal comma is quoted when the separator is a comma.
std::string Field(const std::string& text, std::string_view separator) {
    if (text.find(separator) == std::string::npos && text.find_first_of("\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // Quotation marks inside a quoted field are doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string TableText(const TableTextSource& table, std::string_view fieldSeparator, char decimalSeparator) {
    std::string text;
    const auto line = [&](const std::string& heading, std::size_t count, auto&& fieldAt) {
        if (table.RowHeadingsShow) text += Field(heading, fieldSeparator) + std::string(fieldSeparator);
        for (std::size_t column = 0; column < count; ++column) {
            if (column > 0) text += fieldSeparator;
            text += Field(fieldAt(column), fieldSeparator);
        }
        text += '\n';
    };
    // The headings fix the width of each line: a shorter row is filled up with empty fields, and
    // cells beyond the last heading are left out.
    const std::size_t columns = table.ColumnHeadings.size();
    line({}, columns, [&](std::size_t column) { return table.ColumnHeadings[column]; });
    for (std::size_t row = 0; row < table.Rows.size(); ++row)
        line(row < table.RowHeadings.size() ? table.RowHeadings[row] : std::string(), columns,
             [&](std::size_t column) -> std::string {
                 if (column >= table.Rows[row].size()) return {};
                 const TableTextCell& cell = table.Rows[row][column];
                 // The number takes precedence over the shown text, which may be rounded.
                 if (cell.Value) return Latin1ToUtf8(ShortestText(*cell.Value, decimalSeparator));
                 return cell.Text;
             });
    return text;
}

}  // namespace kurvilo
