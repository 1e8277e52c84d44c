// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching views' parts of the page's answers, from the model: the
// Romberg scheme after a Romberg "Integrieren", the Newton steps after an
// "Iterieren", each with its table as the CSV text the desktop saves, and
// the views' fixed texts.

#include <emscripten/emscripten.h>

#include "NewtonSteps.h"
#include "RechenwegCommand.h"
#include "SpinField.h"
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
    json.String("csv", TableText(table, ";", Separator)).String("tsv", TableText(table, "\t", Separator));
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
    json.String("csv", TableText(table, ";", Separator)).String("tsv", TableText(table, "\t", Separator));
    json.Close();
}

namespace {

// The worked solution's head line, formula and rows for the page: a
// spanning row's kind ("omitted" across all columns, "step" up to the sum),
// the table as the CSV text (without the fractions, whose columns stay
// empty as in the window without them).
void WorkedJson(Json& json, const kurvilo::WorkedSolution& solution) {
    using namespace kurvilo;
    const auto& headings = WorkedColumnHeadings();
    TableTextSource table{{headings.begin(), headings.end()}, true, {}, {}};
    json.String("head", WorkedHeadLine(solution, Separator)).String("formula", WorkedFormula(solution.Rule));
    json.OpenArray("rows");
    std::uint64_t number = 0;
    for (const WorkedLine& line : solution.Lines) {
        if (line.Type == WorkedLine::Kind::Omitted) number += line.OmittedCount;
        if (line.Type == WorkedLine::Kind::Evaluation) ++number;
        const WorkedRow row = WorkedRowOf(line, number, nullptr, Separator);
        table.RowHeadings.push_back(row.Number);
        std::vector<TableTextCell>& cells = table.Rows.emplace_back();
        for (std::size_t column = 0; column < WorkedColumnCount; ++column)
            cells.push_back({row.Cells[column], WorkedNumber(line, column)});
        json.Open().String("number", row.Number);
        if (line.Type != WorkedLine::Kind::Evaluation)
            json.String("kind", line.Type == WorkedLine::Kind::Omitted ? "omitted" : "step");
        Strings(json, "cells", row.Cells);
        json.Close();
    }
    json.CloseArray();
    json.String("csv", TableText(table, ";", Separator)).String("tsv", TableText(table, "\t", Separator));
}

}  // namespace

extern "C" {

// "Rechenweg…" for the fields as "Integrieren" reads them: the messages and
// error of reading them, or "rechenweg" with the head line (the line in
// place of a table where there is no worked solution), the formula, the
// rows and the CSV text. No rule selected: nothing to work.
EMSCRIPTEN_KEEPALIVE const char* KurviloRechenweg(const char* function, const char* a, const char* b,
                                                  int ruleIndex, const char* count) {
    using namespace kurvilo;
    Json json;
    json.Open();
    std::vector<std::string> messages;
    try {
        FunctionModel f;
        const FunctionFields fields = Fields(function, a, b);
        const bool read =
            f.ReadInput(fields.IntervalStartText, fields.IntervalEndText, fields.FunctionText, Separator,
                        [&messages](const std::string& m) { messages.push_back(m); });
        Messages(json, messages);
        if (read && ruleIndex >= 0 && ruleIndex < IntegrationRuleCount) {
            const auto rule = static_cast<IntegrationRule>(ruleIndex);
            const auto n = Narrow<std::uint32_t>(SpinValue(ToLatin1(count)));
            json.Object("rechenweg");
            try {
                const WorkedSolution solution = WorkSolution(rule, f, n);
                if (solution.Result == WorkedSolution::Outcome::Worked)
                    WorkedJson(json, solution);
                else
                    json.String("head", WorkedOutcomeLine(solution));
            } catch (const RuntimeError& error) {
                json.String("head", WorkedErrorLine(rule, n, error.Message()));
            }
            json.Close();
        }
    } catch (const RuntimeError& error) {
        json.String("error", ErrorBoxText(error.Message()));
    }
    return Finish(json.Close());
}

// The head line while a worker computes the solution, from WorkedLongCount
// subintervals on; none below.
EMSCRIPTEN_KEEPALIVE const char* KurviloRechenwegComputing(int ruleIndex, const char* count) {
    using namespace kurvilo;
    Json json;
    json.Open();
    const std::int32_t n = SpinValue(ToLatin1(count));
    if (ruleIndex >= 0 && ruleIndex < IntegrationRuleCount && n >= 0 &&
        static_cast<std::uint32_t>(n) >= WorkedLongCount)
        json.String("head", WorkedComputingLine(static_cast<IntegrationRule>(ruleIndex),
                                                static_cast<std::uint32_t>(n)));
    return Finish(json.Close());
}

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
    json.Object("rechenweg")
        .String("title", RechenwegTitle)
        .String("name", RechenwegTableName)
        .String("description", RechenwegTableDescription)
        .String("file", RechenwegFileName)
        .String("headName", RechenwegHeadName)
        .String("formulaName", RechenwegFormulaName)
        .String("none", NoRechenwegText)
        .String("resultTip", RechenwegResultToolTip);
    Strings(json, "columns", WorkedColumnHeadings());
    json.Close();
    return Finish(json.Close());
}
}
