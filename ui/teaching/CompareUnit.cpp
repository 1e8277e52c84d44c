// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/CompareUnit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "teaching/ConvergencePicture.h"
#include "accessibility/Accessibility.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"
#include "NumberText.h"
#include "export/TableExport.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

constexpr int InitialWidth = 780;
constexpr int InitialHeight = 620;
enum Column {
    RuleColumn,
    ApproximationColumn,
    ErrorColumn,
    Error2nColumn,
    OrderColumn,
    BoundColumn,
    CountColumn
};
// A bound is shown with few digits, rounded upward.
constexpr int BoundDigits = 4;
const QString Dash = QStringLiteral("–");

QString Caption(IntegrationRule rule) { return QString::fromUtf8(kurvilo::InfoOf(rule).Caption); }

// The formula and the theoretical order, for the row's tooltip.
QString Formula(IntegrationRule rule) {
    const kurvilo::IntegrationRuleInfo& info = kurvilo::InfoOf(rule);
    QString text = QString::fromUtf8(info.Formula);
    if (info.OnGrid) text += QStringLiteral("\nh = (b − a)/n, xᵢ = a + i·h, mⱼ = a + (j − ½)·h");
    return text + QStringLiteral("\nTheoretische Ordnung: ") + QString::fromUtf8(info.OrderNote);
}

QString RuleText(const kurvilo::RuleComparison& row) {
    if (row.Rule != IntegrationRule::Romberg || row.Count == 0) return Caption(row.Rule);
    return Caption(row.Rule) +
           (row.Count == 1 ? QStringLiteral(" (1 Stufe)") : QStringLiteral(" (%1 Stufen)").arg(row.Count));
}

QString ValueText(const std::optional<Real>& value, const std::string& failure) {
    if (!failure.empty()) return QString::fromUtf8(failure);
    return value ? FormatNumber(*value, 16) : Dash;
}

QString OrderText(const std::optional<Real>& order) {
    if (!order) return Dash;
    QString text = QString::number(static_cast<double>(*order), 'f', 2);
    return text.replace(QLatin1Char('.'), QChar::fromLatin1(DecimalSeparator()));
}

const char* const Superscripts[] = {"", "", "²", "³", "⁴"};
const char* const Derivatives[] = {"", "f′", "f″", "f‴", "f⁽⁴⁾"};

// (b − a)·h²/12·max|f″| for the chord trapezoid.
QString BoundFormula(const kurvilo::BoundTerms& terms) {
    return QStringLiteral("(b − a)·h%1/%2·max|%3|")
        .arg(QString::fromUtf8(Superscripts[terms.Power]))
        .arg(terms.Divisor)
        .arg(QString::fromUtf8(Derivatives[terms.Derivative]));
}

QString BoundText(const std::optional<Real>& bound) {
    if (!bound) return Dash;
    return std::isfinite(*bound) ? FormatNumber(*bound, BoundDigits) : QStringLiteral("∞");
}

}  // namespace

QStringList CompareRunHeaders() {
    return {QStringLiteral("Verfahren"), QStringLiteral("Näherung"), QStringLiteral("Fehler"),
            QStringLiteral("Fehler bei 2n"), QStringLiteral("Ordnung")};
}

QStringList CompareRowTexts(const kurvilo::RuleComparison& row, std::uint32_t n) {
    if (row.Refused)
        return {RuleText(row), QStringLiteral("n = %1 ist kein Vielfaches von 3").arg(n), Dash, Dash, Dash};
    return {RuleText(row), ValueText(row.AtN.Value, row.AtN.Failure),
            ValueText(row.AtN.Error, row.AtN.Failure), ValueText(row.At2N.Error, row.At2N.Failure),
            OrderText(row.Order)};
}

QStringList CompareBoundHeaders() { return {QStringLiteral("Schranke"), QStringLiteral("n für ε")}; }

QString CompareBoundText(const kurvilo::ErrorBounds& bounds, IntegrationRule rule, std::uint32_t n) {
    return BoundText(bounds.Bound(rule, n, BoundDigits));
}

std::optional<Real> CompareTolerance(const QString& text) {
    try {
        const Real value = kurvilo::TextToReal(ToLatin1(text), DecimalSeparator());
        if (value > 0 && std::isfinite(value)) return value;
    } catch (const kurvilo::RuntimeError&) {
    }
    return std::nullopt;
}

QString CompareCountText(const kurvilo::ErrorBounds& bounds, IntegrationRule rule,
                         const std::optional<Real>& epsilon) {
    if (!epsilon || !kurvilo::BoundTermsOf(rule)) return Dash;
    const std::optional<std::uint64_t> n = bounds.CountFor(rule, *epsilon);
    return n ? QString::number(*n) : QStringLiteral("> 2^62");
}

QString CompareConventionText() {
    return QStringLiteral(
        "Fehler = exakter Wert − Näherung. Schranke: die klassische Fehlerschranke für n "
        "Teilintervalle, h = (b − a)/n, ohne Rundungsfehler, aufgerundet.");
}

TCompareForm::TCompareForm(QWidget* owner, CommandInput& input)
    : TToolWindow(owner, QStringLiteral("CompareForm"), QStringLiteral("Kurvilo: Verfahren vergleichen"),
                  InitialWidth, InitialHeight),
      input_(input) {
    ui_.ExactLabel = new QLabel(QStringLiteral("Exakter Wert: "), this);
    ui_.ExactLabel->setObjectName(QStringLiteral("ExactLabel"));
    MakeResultLabel(ui_.ExactLabel, QStringLiteral("Exakter Wert des Integrals"));
    ui_.ExactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* toleranceLabel = new QLabel(QStringLiteral("Genauigkeit ε:"), this);
    ui_.ToleranceEdit = new QLineEdit(QStringLiteral("1E-6"), this);
    ui_.ToleranceEdit->setObjectName(QStringLiteral("ToleranceEdit"));
    ui_.ToleranceEdit->setAccessibleName(QStringLiteral("Genauigkeit ε"));
    ui_.ToleranceEdit->setToolTip(QStringLiteral(
        "Die Spalte „n für ε“ nennt je Verfahren das kleinste n, dessen Schranke höchstens ε ist."));
    ui_.ToleranceEdit->setMaximumWidth(
        ui_.ToleranceEdit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    toleranceLabel->setBuddy(ui_.ToleranceEdit);
    ui_.ConventionLabel = new QLabel(CompareConventionText(), this);
    ui_.ConventionLabel->setObjectName(QStringLiteral("ConventionLabel"));
    MakeResultLabel(ui_.ConventionLabel, QStringLiteral("Vorzeichenregel"));
    ui_.ConventionLabel->setWordWrap(true);

    ui_.CompareTable = NewReadOnlyTable(this, "CompareTable", QStringLiteral("Vergleichstabelle"), QString());
    ui_.CompareTable->setRowCount(kurvilo::IntegrationRuleCount);
    ui_.CompareTable->setColumnCount(ColumnCount);
    ui_.CompareTable->setHorizontalHeaderLabels(CompareRunHeaders() + CompareBoundHeaders());
    ui_.CompareTable->horizontalHeaderItem(ErrorColumn)
        ->setToolTip(QStringLiteral("Exakter Wert − Näherung"));
    ui_.CompareTable->horizontalHeaderItem(OrderColumn)
        ->setToolTip(QStringLiteral("log₂(|Fehler| / |Fehler bei 2n|); „–“, wo ein Fehler 0 ist "
                                    "oder nicht größer, als Rundung ihn machen kann"));
    QString boundTip = QStringLiteral(
        "Die klassische Schranke von |Fehler| bei n Teilintervallen, h = (b − a)/n; "
        "das Maximum über [a, b] aus den Randpunkten und den Nullstellen der "
        "nächsten Ableitung, aufgerundet:");
    for (const kurvilo::IntegrationRuleInfo& info : kurvilo::IntegrationRules)
        if (const auto terms = kurvilo::BoundTermsOf(info.Rule))
            boundTip +=
                QStringLiteral("\n") + Caption(info.Rule) + QStringLiteral(": ") + BoundFormula(*terms);
    ui_.CompareTable->horizontalHeaderItem(BoundColumn)->setToolTip(boundTip);
    ui_.CompareTable->horizontalHeaderItem(CountColumn)
        ->setToolTip(QStringLiteral(
            "Das kleinste n, dessen Schranke höchstens ε ist (Drei-Achtel: ein Vielfaches von 3)"));
    ui_.CompareTable->verticalHeader()->hide();
    // Hidden, the row header still names each row to a screen reader.
    QStringList rules;
    for (int i = 0; i < kurvilo::IntegrationRuleCount; ++i) rules << Caption(static_cast<IntegrationRule>(i));
    ui_.CompareTable->setVerticalHeaderLabels(rules);
    // One line of text a row, so the seven rows fit without a scroll bar.
    ui_.CompareTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui_.CompareTable->verticalHeader()->setDefaultSectionSize(ui_.CompareTable->fontMetrics().height() + 6);
    ui_.CompareTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_.CompareTable->horizontalHeader()->setStretchLastSection(true);
    ui_.CompareTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    ui_.ConvergencePicture = new TConvergencePicture(this);

    ui_.ComputeButton = new QPushButton(QStringLiteral("Berechnen"), this);
    ui_.ComputeButton->setObjectName(QStringLiteral("ComputeButton"));
    ui_.ComputeButton->setAccessibleName(QStringLiteral("Berechnen"));
    ui_.ComputeButton->setToolTip(
        QStringLiteral("Liest Funktion, Intervall und Teilintervalle aus dem Hauptfenster und vergleicht die "
                       "Verfahren."));
    ui_.CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    ui_.CancelButton->setObjectName(QStringLiteral("CancelButton"));
    ui_.CancelButton->setAccessibleName(QStringLiteral("Abbrechen"));
    ui_.StatusLabel = new QLabel(this);
    ui_.StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    MakeResultLabel(ui_.StatusLabel, QStringLiteral("Statuszeile"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui_.ComputeButton);
    buttons->addWidget(ui_.CancelButton);
    buttons->addWidget(ui_.StatusLabel, 1);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(toleranceLabel);
    tolerance->addWidget(ui_.ToleranceEdit);
    tolerance->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui_.ExactLabel);
    layout->addLayout(tolerance);
    layout->addWidget(ui_.ConventionLabel);
    layout->addWidget(ui_.CompareTable);
    layout->addWidget(ui_.ConvergencePicture, 1);
    layout->addLayout(buttons);

    ClearRows();
    ui_.CompareTable->resizeColumnsToContents();
    ui_.CompareTable->setFixedHeight(ui_.CompareTable->horizontalHeader()->sizeHint().height() +
                                     ui_.CompareTable->verticalHeader()->length() +
                                     2 * ui_.CompareTable->frameWidth());

    connect(ui_.ComputeButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { ComputeButtonClick(); }); });
    connect(ui_.CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { CancelButtonClick(); }); });
    connect(ui_.ToleranceEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { ShowCounts(); }); });
    setTabOrder(ui_.ToleranceEdit, ui_.CompareTable);
    AddTableExportMenu(ui_.CompareTable, QStringLiteral("Verfahrensvergleich.csv"));
    setTabOrder(ui_.CompareTable, ui_.ConvergencePicture);
    setTabOrder(ui_.ConvergencePicture, ui_.ComputeButton);
    setTabOrder(ui_.ComputeButton, ui_.CancelButton);
}

TCompareForm::~TCompareForm() { worker_.Stop(); }

void TCompareForm::Open() {
    ShowAboveOwner();
    ComputeButtonClick();
}

void TCompareForm::ComputeButtonClick() {
    const std::optional<kurvilo::FunctionModel> function = input_.ReadFunction();
    if (!function) return;
    Start(*function, kurvilo::Narrow<std::uint32_t>(input_.SubintervalCount()));
}

void TCompareForm::CancelButtonClick() {
    if (running_)
        worker_.RequestStop();
    else
        close();
}

void TCompareForm::RecomputeIfShown() {
    if (isVisible()) ComputeButtonClick();
}

void TCompareForm::closeEvent(QCloseEvent* event) {
    if (running_) worker_.RequestStop();
    event->accept();
}

void TCompareForm::Start(const kurvilo::FunctionModel& function, std::uint32_t n) {
    worker_.Stop();
    running_ = true;
    ui_.StatusLabel->setText(QStringLiteral("Berechnung läuft …"));
    ui_.ExactLabel->setText(QStringLiteral("Exakter Wert: "));
    bounds_.emplace(function);
    count_ = n;
    ClearRows();
    ui_.ConvergencePicture->Clear();
    shown_.reset();

    worker_.Start([this, function, n](auto post) {
        try {
            const std::optional<kurvilo::Comparison> done = kurvilo::CompareRules(
                function, n, worker_.StopFlag(), [&](const kurvilo::Comparison& partial) {
                    post([this, partial, function, n] { Show(partial, function, n); });
                });
            post([this, completed = done.has_value()] {
                if (completed && shown_) shown_->Completed = true;
                End(completed ? QStringLiteral("Fertig.") : QStringLiteral("Berechnung abgebrochen."));
            });
        } catch (const std::exception& error) {
            post([this, message = QString::fromUtf8(error.what())] { End(message); });
        }
    });
}

void TCompareForm::Show(const kurvilo::Comparison& comparison, const kurvilo::FunctionModel& function,
                        std::uint32_t n) {
    shown_ = ComparisonRecord{comparison, function, n, false, bounds_, ui_.ToleranceEdit->text()};
    ui_.ExactLabel->setText(QStringLiteral("Exakter Wert: ") + FormatNumber(comparison.Exact, 16));
    for (int i = 0; i < comparison.RowsDone; ++i) ShowRow(i, comparison.Rows[static_cast<std::size_t>(i)], n);
    ui_.CompareTable->resizeColumnsToContents();
    ui_.ConvergencePicture->SetLines(comparison.Lines, comparison.LinesDone);
    if (comparison.RowsDone < kurvilo::IntegrationRuleCount)
        ui_.StatusLabel->setText(QStringLiteral("Berechnung läuft: Tabelle, %1 von %2 Verfahren …")
                                     .arg(comparison.RowsDone)
                                     .arg(kurvilo::IntegrationRuleCount));
    else
        ui_.StatusLabel->setText(QStringLiteral("Berechnung läuft: Konvergenzdiagramm, %1 von %2 Verfahren …")
                                     .arg(comparison.LinesDone)
                                     .arg(kurvilo::ClosedRuleCount));
}

void TCompareForm::ClearRows() {
    for (int i = 0; i < kurvilo::IntegrationRuleCount; ++i) {
        const auto rule = static_cast<IntegrationRule>(i);
        SetRowTexts(i, rule, {Caption(rule), Dash, Dash, Dash, Dash});
    }
    ShowCounts();
}

void TCompareForm::ShowRow(int row, const kurvilo::RuleComparison& comparison, std::uint32_t n) {
    const QStringList texts = CompareRowTexts(comparison, n);
    std::array<QString, RunColumnCount> cells;
    std::copy(texts.begin(), texts.end(), cells.begin());
    SetRowTexts(row, comparison.Rule, cells);
    if (comparison.Refused) return;
    // The numbers exactly in the exports.
    auto exact = [&](int column, const std::optional<Real>& value, const std::string& failure) {
        if (value && failure.empty())
            ui_.CompareTable->item(row, column)->setData(ExactValueRole, ExactValue(*value));
    };
    exact(ApproximationColumn, comparison.AtN.Value, comparison.AtN.Failure);
    exact(ErrorColumn, comparison.AtN.Error, comparison.AtN.Failure);
    exact(Error2nColumn, comparison.At2N.Error, comparison.At2N.Failure);
    exact(OrderColumn, comparison.Order, {});
}

void TCompareForm::SetRowTexts(int row, IntegrationRule rule,
                               const std::array<QString, RunColumnCount>& texts) {
    const QString tip = Formula(rule);
    for (int column = 0; column < RunColumnCount; ++column) {
        QTableWidgetItem* item =
            NewReadOnlyItem(texts[static_cast<std::size_t>(column)], column != RuleColumn);
        item->setToolTip(tip);
        ui_.CompareTable->setItem(row, column, item);
    }
    const std::optional<kurvilo::BoundTerms> terms = kurvilo::BoundTermsOf(rule);
    const std::optional<Real> bound =
        bounds_ && terms ? bounds_->Bound(rule, count_, BoundDigits) : std::nullopt;
    QTableWidgetItem* item = NewReadOnlyItem(BoundText(bound), true);
    item->setToolTip(tip);
    if (bound) {
        if (std::isfinite(*bound)) item->setData(ExactValueRole, ExactValue(*bound));
        const Real maximum = bounds_->MaxAbsDerivative(terms->Derivative);
        item->setToolTip(QStringLiteral("%1 mit max|%2| = %3 auf [a, b]")
                             .arg(BoundFormula(*terms), QString::fromUtf8(Derivatives[terms->Derivative]),
                                  FormatNumber(kurvilo::RoundUpToDigits(maximum, BoundDigits), BoundDigits)));
    }
    ui_.CompareTable->setItem(row, BoundColumn, item);
    if (!ui_.CompareTable->item(row, CountColumn))
        ui_.CompareTable->setItem(row, CountColumn, NewReadOnlyItem(Dash, true));
}

void TCompareForm::ShowCounts() {
    const std::optional<Real> epsilon = CompareTolerance(ui_.ToleranceEdit->text());
    if (shown_) shown_->Tolerance = ui_.ToleranceEdit->text();
    for (int row = 0; row < kurvilo::IntegrationRuleCount; ++row) {
        const auto rule = static_cast<IntegrationRule>(row);
        QTableWidgetItem* item =
            NewReadOnlyItem(bounds_ ? CompareCountText(*bounds_, rule, epsilon) : Dash, true);
        item->setToolTip(epsilon ? Formula(rule)
                                 : QStringLiteral("„Genauigkeit ε“ ist keine positive Zahl."));
        ui_.CompareTable->setItem(row, CountColumn, item);
    }
    ui_.CompareTable->resizeColumnsToContents();
}

void TCompareForm::End(const QString& status) {
    running_ = false;
    ui_.StatusLabel->setText(status);
    emit RunEnded();
}
