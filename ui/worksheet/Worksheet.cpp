// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/Worksheet.h"

#include <optional>

#include "MainCommands.h"
#include "NewtonSteps.h"
#include "PlotCommand.h"
#include "integration/RombergScheme.h"
#include "locale/Locale.h"
#include "commands/ComparisonTexts.h"
#include "teaching/ComparisonRecord.h"
#include "main/RunRecords.h"

namespace {

using kurvilo::FunctionModel;

// Turns the records of the last runs into one flat list of worksheet blocks. BuildWorksheet picks
// the parts that have something to show, writes the head for one of them and then calls one Add
// function per part. These append to the same Blocks vector, through Builder or directly, so the
// order of the calls is the order in the document. The head has to come before the parts, because
// OwnFunction compares each part's function with the one Head stored.
QString FromModel(const std::string& text) { return QString::fromUtf8(text); }
QStringList FromModel(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.append(FromModel(text));
    return list;
}
using kurvilo::Real;

QString Caption(kurvilo::IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

// [a; b] with the semicolon, as German schools write an interval whose
// numbers carry decimal commas.
QString IntervalText(Real a, Real b) {
    return QStringLiteral("[") + FormatNumber(a, 15) + QStringLiteral("; ") + FormatNumber(b, 15) +
           QStringLiteral("]");
}

// Compares exactly, without a tolerance: functions that differ only in the last bit of an interval
// end count as different, even if both print the same.
bool SameFunction(const FunctionModel& x, const FunctionModel& y) {
    return x.Coefficients == y.Coefficients && x.IntervalStart == y.IntervalStart &&
           x.IntervalEnd == y.IntervalEnd;
}

// Appends blocks to a sheet it refers to but does not own, so the sheet must outlive it. It also
// remembers the function of the head, which stays empty until Head is called.
class Builder {
public:
    explicit Builder(Worksheet& sheet) : sheet_(sheet) {}

    void Heading(const QString& text) { sheet_.Blocks.emplace_back(WorksheetHeading{text}); }
    void Text(const QString& text, bool bold = false) {
        sheet_.Blocks.emplace_back(WorksheetText{text, bold});
    }
    void Table(WorksheetTable table) { sheet_.Blocks.emplace_back(std::move(table)); }

    // The head names one function; a part computed for another says which.
    void Head(const FunctionModel& function, const QString& typed) {
        head_ = function;
        // Null and empty differ here: a null string means that no typed text is on record and
        // drops the line, while an empty one was typed as nothing and prints "(leer)".
        if (!typed.isNull())
            Text(QStringLiteral("Funktion (wie eingegeben): f(x) = ") +
                 (typed.isEmpty() ? QStringLiteral("(leer)") : typed));
        Text(QStringLiteral("Verstanden als: f(x) = ") +
             FromModel(kurvilo::PolynomialText(function.Coefficients, DecimalSeparator())));
        Text(QStringLiteral("Intervall: [a; b] = ") +
             IntervalText(function.IntervalStart, function.IntervalEnd));
    }
    void OwnFunction(const FunctionModel& function) {
        // Without a head there is nothing to compare with, so the function is always written. That
        // is the case on a sheet whose only part is the Romberg scheme.
        if (head_ && SameFunction(*head_, function)) return;
        Text(QStringLiteral("Für f(x) = ") +
             FromModel(kurvilo::PolynomialText(function.Coefficients, DecimalSeparator())) +
             QStringLiteral(" auf ") + IntervalText(function.IntervalStart, function.IntervalEnd) +
             QLatin1Char('.'));
    }

private:
    Worksheet& sheet_;
    std::optional<FunctionModel> head_;
};

void AddPlot(Builder& out, Worksheet& sheet, const FinishedPlot& plot) {
    out.Heading(QStringLiteral("Graph und Wertetabelle („Zeichnen“)"));
    out.OwnFunction(plot.Input.Function);
    out.Text(QStringLiteral("%1 Stützstellen, größter Betrag der Funktionswerte: ").arg(plot.Count) +
             FormatNumber(plot.View.Largest, 4));
    // Goes straight into Blocks, the vector `out` also appends to, so the picture lands between
    // the line above and the value table added last.
    sheet.Blocks.emplace_back(WorksheetPlot{plot.View, plot.Labels, plot.Segments});
    WorksheetTable table;
    table.Headers = {QStringLiteral("x"), QStringLiteral("f(x)")};
    table.KeyColumns = 0;
    table.Flow = true;
    // All n + 1 samples, in the value table's format.
    for (int i = 0; i <= plot.Count; ++i) {
        // Samples must hold at least Count + 1 entries, since the index runs up to Count and is
        // not checked. With 10 intervals that makes 11 rows.
        const kurvilo::TSamplePoint& sample = plot.Samples[static_cast<std::size_t>(i)];
        table.Rows.push_back(
            FromModel(kurvilo::ValueTableLine(sample, DecimalSeparator())).split(QLatin1Char('\t')));
    }
    out.Table(std::move(table));
}

// The first and last rows of a long table and one line for those between,
// unless the sheet is to have them all.
void CutLongTable(WorksheetTable& table, bool allRows) {
    // Works on the row count before the cut. 60 rows stay whole; of 61 rows, left = 61 - 50 = 11,
    // so rows 25 to 35 go, the counting line takes index 25 and 51 rows remain. LineRow must name
    // that same index, because the inserted row holds one text instead of a cell per column.
    const auto rows = static_cast<int>(table.Rows.size());
    if (allRows || rows <= WorksheetRowsInFull) return;
    const int left = rows - 2 * WorksheetEdgeRows;
    table.Rows.erase(table.Rows.begin() + WorksheetEdgeRows, table.Rows.end() - WorksheetEdgeRows);
    table.Rows.insert(table.Rows.begin() + WorksheetEdgeRows,
                      QStringList{QStringLiteral("… %1 weitere Zeilen, nicht aufgeführt …").arg(left)});
    table.LineRow = WorksheetEdgeRows;
}

void AddNewton(Builder& out, const NewtonRun& run, bool allRows) {
    out.Heading(QStringLiteral("Newton-Verfahren („Iterieren“)"));
    out.OwnFunction(run.Input.Function);
    // A start value that did not convert left no iterate.
    const auto& iterates = run.Steps.Iterates;
    if (!iterates.empty())
        out.Text(QStringLiteral("Startwert: x_0 = ") + FormatNumber(iterates.front().X, 15) +
                 QStringLiteral(", Genauigkeit: %1 Nachkommastellen").arg(run.Precision));
    // Only a completed run has an outcome to print. The stop line and the notes below are written
    // for the other ends too, so a cancelled or failed run still tells how far it came.
    if (run.End == RunEnd::Completed) {
        const auto [steps, solution] = kurvilo::IterationTexts(run.Outcome, DecimalSeparator());
        if (!steps.empty()) out.Text(FromModel(steps), true);
        out.Text(FromModel(solution), true);
    }
    // The error text is handed over for a failed run only; any other end passes nullopt, even if
    // Error holds something.
    out.Text(QString::fromStdString(kurvilo::NewtonStopLine(
        run.Steps, run.Precision,
        run.End == RunEnd::Failed ? std::optional<std::string>(run.Error.toStdString()) : std::nullopt)));
    const char separator = DecimalSeparator();
    const QString notes =
        QString::fromStdString(kurvilo::NewtonNotes(run.Steps, kurvilo::Diagnose(run.Steps), separator));
    for (const QString& note : notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) out.Text(note);
    WorksheetTable table;
    table.Headers = {QStringLiteral("k")};
    for (const std::string& heading : kurvilo::NewtonColumnHeadings())
        table.Headers << QString::fromStdString(heading);
    const std::vector<kurvilo::NewtonRow> rows =
        kurvilo::NewtonRows(run.Steps, run.Input.Function, separator);
    // k is written into the row before the table is cut, so the rows that remain keep their true
    // numbers: of 100 rows, 0 to 24 and 75 to 99 are shown, with a line for the 50 between.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QStringList cells{QString::number(k)};
        for (const kurvilo::NewtonCell& cell : rows[k].Cells) cells << QString::fromStdString(cell.Text);
        table.Rows.push_back(cells);
    }
    CutLongTable(table, allRows);
    if (!table.Rows.empty()) out.Table(std::move(table));
}

// Writes the function, the chosen rule and then one line for how the run ended. Count is worded by
// the rule: as the number of levels for Romberg, as n subintervals for the others. The rule is
// optional and must be tested before it is dereferenced.
void AddIntegration(Builder& out, const IntegrationRun& run) {
    out.Heading(QStringLiteral("Numerische Integration („Integrieren“)"));
    out.OwnFunction(run.Input.Function);
    if (!run.Rule)
        out.Text(QStringLiteral("Kein Verfahren gewählt."));
    else if (*run.Rule == kurvilo::IntegrationRule::Romberg)
        out.Text(QStringLiteral("Verfahren: ") + Caption(*run.Rule) +
                 QStringLiteral(", %1 Stufen").arg(run.Count));
    else
        out.Text(QStringLiteral("Verfahren: ") + Caption(*run.Rule) +
                 QStringLiteral(", n = %1 Teilintervalle").arg(run.Count));
    switch (run.End) {
    case RunEnd::Completed:
        out.Text(FromModel(kurvilo::IntegrationText(run.Refused, run.Value, DecimalSeparator())), true);
        break;
    // As the window says: a partial sum is no result.
    case RunEnd::Cancelled: out.Text(QString::fromUtf8(kurvilo::CancelledText), true); break;
    case RunEnd::Failed:
        out.Text(QStringLiteral("Die Berechnung endete mit dem Fehler „%1“.").arg(run.Error), true);
        break;
    case RunEnd::None: break;
    }
}

// A comparison may have stopped early, so RowsDone and LinesDone, not the array sizes, say how
// much of Rows and Lines is filled. The table and the diagram are left out independently of each
// other when their count is 0.
void AddComparison(Builder& out, Worksheet& sheet, const ComparisonRecord& record) {
    const kurvilo::Comparison& result = record.Result;
    out.Heading(QStringLiteral("Verfahren im Vergleich (n = %1)").arg(record.Count));
    out.OwnFunction(record.Function);
    out.Text(QString::fromUtf8(kurvilo::CompareExactText(result, DecimalSeparator()).c_str()), true);
    if (!record.Completed)
        out.Text(QStringLiteral("Der Vergleich ist unvollständig: %1 von %2 Verfahren, %3 von %4 Linien des "
                                "Konvergenzdiagramms.")
                     .arg(result.RowsDone)
                     .arg(kurvilo::IntegrationRuleCount)
                     .arg(result.LinesDone)
                     .arg(kurvilo::ClosedRuleCount));
    // Paper has no tooltips: the sheet says what the window's field and
    // column tips say.
    out.Text(FromModel(kurvilo::CompareConventionText()));
    // Paper names no problem with ε beyond the line below: the column stays empty.
    kurvilo::ToleranceReading epsilon;
    // Only Value is copied into the fresh reading, so whatever else ReadTolerance reports does not
    // reach CompareCountText. An empty Value is what selects the second of the two lines below.
    epsilon.Value = kurvilo::ReadTolerance(ToLatin1(record.Tolerance), DecimalSeparator()).Value;
    if (epsilon.Value)
        out.Text(QStringLiteral("Genauigkeit ε = %1; „n für ε“ nennt je Verfahren das kleinste n, dessen "
                                "Schranke höchstens ε ist.")
                     .arg(record.Tolerance));
    else
        out.Text(QStringLiteral("„Genauigkeit ε“ ist keine positive Zahl („%1“), „n für ε“ bleibt leer.")
                     .arg(record.Tolerance));
    WorksheetTable table;
    table.Headers = FromModel(kurvilo::CompareHeaders());
    for (int i = 0; i < result.RowsDone; ++i) {
        const kurvilo::RuleComparison& row = result.Rows[static_cast<std::size_t>(i)];
        QStringList texts = FromModel(kurvilo::CompareRowTexts(row, record.Count, DecimalSeparator()));
        // The cells for the bound and for the count are appended only when bounds were recorded,
        // so the length of a row depends on Bounds.
        if (record.Bounds)
            texts << FromModel(kurvilo::CompareBoundText(*record.Bounds, nullptr, row.Rule, record.Count,
                                                         DecimalSeparator()))
                  << FromModel(kurvilo::CompareCountText(*record.Bounds, row.Rule, epsilon));
        table.Rows.push_back(texts);
    }
    if (!table.Rows.empty()) out.Table(std::move(table));
    if (result.LinesDone > 0) {
        out.Text(
            QStringLiteral("Konvergenzdiagramm: Betrag des Fehlers gegen n, beide Achsen logarithmisch."));
        // Hands over the whole fixed-size array; the count beside it tells how many of its lines
        // were computed.
        sheet.Blocks.emplace_back(WorksheetConvergence{result.Lines, result.LinesDone});
    }
}

// The note on the run is written before the test for an empty scheme, so a run that left no rows
// still gets its heading and an explanation, just no table.
void AddRomberg(Builder& out, const kurvilo::RombergTableType& r, const RombergRun& run) {
    out.Heading(QStringLiteral("Romberg-Schema"));
    out.OwnFunction(run.Input.Function);
    const kurvilo::RombergScheme scheme = kurvilo::SchemeOf(r, DecimalSeparator());
    out.Text(QString::fromStdString(
        kurvilo::RombergRunNote(run.End, run.Error.toStdString(), scheme.Extent.Best)));
    if (scheme.Extent.Rows == 0) return;
    WorksheetTable table;
    table.Headers = {QStringLiteral("Teilintervalle")};
    for (const std::string& heading : scheme.ColumnHeadings) table.Headers << QString::fromStdString(heading);
    table.HighlightedRows = 1;
    for (std::uint32_t i = 0; i < scheme.Extent.Rows; ++i) {
        // The row's index is the exponent: row 0 stands for 2^0 = 1 subinterval, row 3 for 2^3 =
        // 8.
        QStringList row{QStringLiteral("2^%1").arg(i)};
        for (const std::string& cell : scheme.Cells[i]) row << QString::fromStdString(cell);
        table.Rows.push_back(row);
    }
    out.Table(std::move(table));
}

}  // namespace

// Repeats the conditions under which BuildWorksheet adds its parts; change both together, or a
// sheet could be offered with no part in it. A comparison counts from its first finished row, even
// if it was cancelled later, and Romberg needs both its table and its run record.
bool HasWorksheetContent(const WorksheetSources& s) {
    return s.Plot || (s.Newton && s.Newton->End != RunEnd::None) ||
           (s.Integration && s.Integration->End != RunEnd::None) ||
           (s.Romberg && s.RombergTable && s.Romberg->End != RunEnd::None) ||
           (s.Comparison && s.Comparison->Result.RowsDone > 0);
}

// With no part to show, the result still has its title, footer and date line, so callers that want
// to avoid a bare sheet ask HasWorksheetContent first.
Worksheet BuildWorksheet(const WorksheetSources& s, const QDate& date) {
    Worksheet sheet;
    sheet.Title = QStringLiteral("Kurvilo – Arbeitsblatt");
    sheet.Footer = QStringLiteral("Erstellt mit Kurvilo " KURVILO_VERSION);
    Builder out(sheet);
    out.Text(QStringLiteral("Datum: ") + date.toString(QStringLiteral("dd.MM.yyyy")));

    const bool newton = s.Newton && s.Newton->End != RunEnd::None;
    const bool integration = s.Integration && s.Integration->End != RunEnd::None;
    const bool comparison = s.Comparison && s.Comparison->Result.RowsDone > 0;
    // The head names the function of the first part.
    if (s.Plot)
        out.Head(s.Plot->Input.Function, s.Plot->Input.FunctionText);
    else if (newton)
        out.Head(s.Newton->Input.Function, s.Newton->Input.FunctionText);
    else if (integration)
        out.Head(s.Integration->Input.Function, s.Integration->Input.FunctionText);
    else if (comparison)
        out.Head(s.Comparison->Function, QString());

    // Same order as the chain that chose the head; if one changes, so must the other, or the head
    // would name the function of a later part. With a plot of f and a Newton run on g, the head
    // names f and the Newton part adds its own line for g.
    if (s.Plot) AddPlot(out, sheet, *s.Plot);
    if (newton) AddNewton(out, *s.Newton, s.AllRows);
    if (integration) AddIntegration(out, *s.Integration);
    if (comparison) AddComparison(out, sheet, *s.Comparison);
    // Romberg has no branch in the head chain above, so on its own it relies on OwnFunction to
    // name its function.
    if (s.Romberg && s.RombergTable && s.Romberg->End != RunEnd::None)
        AddRomberg(out, *s.RombergTable, *s.Romberg);
    return sheet;
}
