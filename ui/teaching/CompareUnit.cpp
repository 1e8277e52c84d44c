// SPDX-License-Identifier: GPL-3.0-or-later
#include "teaching/CompareUnit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "teaching/ConvergencePicture.h"
#include "shell/Locale.h"
#include "shell/MessageReporter.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

constexpr int InitialWidth = 780;
constexpr int InitialHeight = 620;
enum Column { RuleColumn, ApproximationColumn, ErrorColumn, Error2nColumn, OrderColumn };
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

}  // namespace

TCompareForm::TCompareForm(QWidget* owner, CommandInput& input)
    : TToolWindow(owner, QStringLiteral("CompareForm"), QStringLiteral("Kurvilo: Verfahren vergleichen"),
                  InitialWidth, InitialHeight),
      input_(input) {
    setAccessibleName(windowTitle());

    ui_.ExactLabel = new QLabel(QStringLiteral("Exakter Wert: "), this);
    ui_.ExactLabel->setObjectName(QStringLiteral("ExactLabel"));
    ui_.ExactLabel->setAccessibleName(QStringLiteral("Exakter Wert"));
    ui_.ExactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    ui_.CompareTable = NewReadOnlyTable(this, "CompareTable", QStringLiteral("Vergleichstabelle"), QString());
    ui_.CompareTable->setRowCount(kurvilo::IntegrationRuleCount);
    ui_.CompareTable->setColumnCount(ColumnCount);
    ui_.CompareTable->setHorizontalHeaderLabels({QStringLiteral("Verfahren"), QStringLiteral("Näherung"),
                                                 QStringLiteral("Fehler"), QStringLiteral("Fehler bei 2n"),
                                                 QStringLiteral("Ordnung")});
    ui_.CompareTable->horizontalHeaderItem(ErrorColumn)
        ->setToolTip(QStringLiteral("Exakter Wert − Näherung"));
    ui_.CompareTable->horizontalHeaderItem(OrderColumn)
        ->setToolTip(QStringLiteral("log₂(|Fehler| / |Fehler bei 2n|); „–“, wo ein Fehler 0 ist "
                                    "oder nicht größer, als Rundung ihn machen kann"));
    ui_.CompareTable->verticalHeader()->hide();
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
    ui_.StatusLabel->setAccessibleName(QStringLiteral("Statuszeile"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui_.ComputeButton);
    buttons->addWidget(ui_.CancelButton);
    buttons->addWidget(ui_.StatusLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui_.ExactLabel);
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
    setTabOrder(ui_.CompareTable, ui_.ConvergencePicture);
    setTabOrder(ui_.ConvergencePicture, ui_.ComputeButton);
    setTabOrder(ui_.ComputeButton, ui_.CancelButton);
}

TCompareForm::~TCompareForm() { StopWorker(); }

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
    if (running_) stop_ = true;
}

void TCompareForm::RecomputeIfShown() {
    if (isVisible()) ComputeButtonClick();
}

void TCompareForm::closeEvent(QCloseEvent* event) {
    CancelButtonClick();
    event->accept();
}

void TCompareForm::StopWorker() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    stop_ = false;
    ++generation_;
}

void TCompareForm::Start(const kurvilo::FunctionModel& function, std::uint32_t n) {
    StopWorker();
    running_ = true;
    ui_.StatusLabel->setText(QStringLiteral("Berechnung läuft …"));
    ui_.ExactLabel->setText(QStringLiteral("Exakter Wert: "));
    ClearRows();
    ui_.ConvergencePicture->Clear();

    const std::uint64_t generation = generation_;
    // Results travel as queued calls to this window's thread; those of a
    // replaced run find another generation and are dropped.
    auto post = [this, generation](auto&& show) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, show = std::move(show)] {
                if (generation == generation_) show();
            },
            Qt::QueuedConnection);
    };
    worker_ = std::thread([this, function, n, post] {
        try {
            const std::optional<kurvilo::Comparison> done = kurvilo::CompareRules(
                function, n, stop_,
                [&](const kurvilo::Comparison& partial) { post([this, partial, n] { Show(partial, n); }); });
            post([this, completed = done.has_value()] {
                End(completed ? QStringLiteral("Fertig.") : QStringLiteral("Berechnung abgebrochen."));
            });
        } catch (const std::exception& error) {
            post([this, message = QString::fromUtf8(error.what())] { End(message); });
        }
    });
}

void TCompareForm::Show(const kurvilo::Comparison& comparison, std::uint32_t n) {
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
}

void TCompareForm::ShowRow(int row, const kurvilo::RuleComparison& comparison, std::uint32_t n) {
    if (comparison.Refused) {
        SetRowTexts(row, comparison.Rule,
                    {RuleText(comparison), QStringLiteral("n = %1 ist kein Vielfaches von 3").arg(n), Dash,
                     Dash, Dash});
        return;
    }
    SetRowTexts(row, comparison.Rule,
                {RuleText(comparison), ValueText(comparison.AtN.Value, comparison.AtN.Failure),
                 ValueText(comparison.AtN.Error, comparison.AtN.Failure),
                 ValueText(comparison.At2N.Error, comparison.At2N.Failure), OrderText(comparison.Order)});
}

void TCompareForm::SetRowTexts(int row, IntegrationRule rule, const std::array<QString, ColumnCount>& texts) {
    const QString tip = Formula(rule);
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem* item =
            NewReadOnlyItem(texts[static_cast<std::size_t>(column)], column != RuleColumn);
        item->setToolTip(tip);
        ui_.CompareTable->setItem(row, column, item);
    }
}

void TCompareForm::End(const QString& status) {
    running_ = false;
    ui_.StatusLabel->setText(status);
    emit RunEnded();
}
