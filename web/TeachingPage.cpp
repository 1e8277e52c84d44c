// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching views' parts of the page's answers, from the model: the
// Romberg scheme after a Romberg "Integrieren", the Newton steps after an
// "Iterieren", each with its table as the CSV text the desktop saves, and
// the views' fixed texts.

#include <emscripten/emscripten.h>

#include "NewtonSteps.h"
#include "PageBridge.h"
#include "PageJson.h"
#include "TableText.h"
#include "integration/RombergScheme.h"

namespace {

constexpr char Separator = ',';

void Strings(Json& json, std::string_view key, const auto& texts) {
    json.OpenArray(key);
    for (const std::string& text : texts) json.String(text);
    json.CloseArray();
}

}  // namespace

void RombergSchemeJson(Json& json, const kurvilo::RombergRecord& record) {
    using namespace kurvilo;
    const RombergTableType& r = record.Table;
    const RombergScheme scheme = SchemeOf(r, Separator);
    const auto [rows, columns, best] = scheme.Extent;
    // The cells the desktop's window fills, with their numbers for the file.
    TableTextSource table{scheme.ColumnHeadings, true, scheme.RowHeadings, {}};
    for (std::uint32_t i = 1; i <= rows; ++i) {
        std::vector<TableTextCell>& cells = table.Rows.emplace_back();
        for (std::uint32_t j = 1; j <= columns; ++j)
            cells.push_back(r.Completed(i, j) ? TableTextCell{scheme.Cells[i - 1][j - 1], r[i][j]}
                                              : TableTextCell{});
        const std::uint32_t k = i - 1;
        cells.push_back(k >= 1 && k < best ? TableTextCell{scheme.Cells[k][columns], RombergChange(r, k)}
                                           : TableTextCell{});
    }
    json.Object("romberg").String("note", RombergRunNote(record.End, record.Error, best)).Int("best", best);
    Strings(json, "rows", scheme.RowHeadings);
    Strings(json, "columns", scheme.ColumnHeadings);
    json.OpenArray("cells");
    for (const std::vector<TableTextCell>& row : table.Rows) {
        json.OpenArray();
        for (const TableTextCell& cell : row) json.String(cell.Text);
        json.CloseArray();
    }
    json.CloseArray();
    json.OpenArray("tips");
    for (std::uint32_t j = 1; j <= best; ++j) json.String(RombergBestToolTip(j));
    json.CloseArray();
    json.String("csv", TableText(table, ";", Separator));
    json.Close();
}

void NewtonStepsJson(Json& json, const kurvilo::NewtonRecord& record, const kurvilo::IterationRun& run) {
    using namespace kurvilo;
    const std::vector<NewtonRow> rows = NewtonRows(record, run.Function, Separator);
    const auto& headings = NewtonColumnHeadings();
    TableTextSource table{{headings.begin(), headings.end()}, true, {}, {}};
    json.Object("newton")
        .String("stop", NewtonStopLine(record, run.Precision,
                                       run.End == RunEnd::Failed ? std::optional(run.Error) : std::nullopt))
        .String("notes", NewtonNotes(record, Diagnose(record), Separator));
    json.OpenArray("rows");
    for (const NewtonRow& row : rows) {
        table.RowHeadings.push_back(row.Heading);
        std::vector<TableTextCell>& cells = table.Rows.emplace_back();
        json.Open().String("heading", row.Heading).OpenArray("cells");
        for (const NewtonCell& cell : row.Cells) {
            cells.push_back({cell.Text, cell.Value});
            json.Open().String("text", cell.Text);
            if (cell.AgreeingLength > 0) json.Int("bold", static_cast<long long>(cell.AgreeingLength));
            if (cell.Differing)
                json.Int("greyFrom", static_cast<long long>(cell.Differing->From))
                    .Int("greyTo", static_cast<long long>(cell.Differing->To));
            if (!cell.ToolTip.empty()) json.String("tip", cell.ToolTip);
            json.Close();
        }
        json.CloseArray().Close();
    }
    json.CloseArray();
    json.String("csv", TableText(table, ";", Separator));
    json.Close();
}

extern "C" {

// The views' titles, tables' names, descriptions and file names, and what
// they say before any run.
EMSCRIPTEN_KEEPALIVE const char* KurviloTeachingTexts() {
    using namespace kurvilo;
    Json json;
    json.Open();
    json.Object("romberg")
        .String("title", RombergTitle)
        .String("name", RombergTableName)
        .String("description", RombergTableDescription)
        .String("file", RombergFileName)
        .String("noteName", RombergNoteName)
        .String("none", RombergRunNote(RunEnd::None, {}, 0))
        .Close();
    json.Object("newton")
        .String("title", NewtonTitle)
        .String("name", NewtonTableName)
        .String("description", NewtonTableDescription)
        .String("file", NewtonFileName)
        .String("stopName", NewtonStopName)
        .String("notesName", NewtonNotesName)
        .String("none", NoNewtonRunText);
    Strings(json, "columns", NewtonColumnHeadings());
    Strings(json, "tips", NewtonColumnToolTips());
    json.Close();
    return Finish(json.Close());
}
}
