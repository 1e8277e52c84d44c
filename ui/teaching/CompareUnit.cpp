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
#include "shell/FixedWindow.h"
#include "shell/Locale.h"
#include "shell/MessageReporter.h"
#include "shell/WindowFont.h"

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

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TCompareForm::TCompareForm(QWidget* owner, CompareInputReader readInput)
    : QWidget(nullptr, Qt::Window), owner_(owner), readInput_(std::move(readInput)) {
    setObjectName(QStringLiteral("CompareForm"));
    setWindowTitle(QStringLiteral("Kurvilo: Verfahren vergleichen"));
    setAccessibleName(windowTitle());
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(InitialWidth, InitialHeight);

    ExactLabel = new QLabel(QStringLiteral("Exakter Wert: "), this);
    ExactLabel->setObjectName(QStringLiteral("ExactLabel"));
    ExactLabel->setAccessibleName(QStringLiteral("Exakter Wert"));
    ExactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    CompareTable = new QTableWidget(kurvilo::IntegrationRuleCount, TCompareForm::ColumnCount, this);
    CompareTable->setObjectName(QStringLiteral("CompareTable"));
    CompareTable->setAccessibleName(QStringLiteral("Vergleichstabelle"));
    CompareTable->setHorizontalHeaderLabels({QStringLiteral("Verfahren"), QStringLiteral("Näherung"),
                                             QStringLiteral("Fehler"), QStringLiteral("Fehler bei 2n"),
                                             QStringLiteral("Ordnung")});
    CompareTable->horizontalHeaderItem(ErrorColumn)->setToolTip(QStringLiteral("Exakter Wert − Näherung"));
    CompareTable->horizontalHeaderItem(OrderColumn)
        ->setToolTip(QStringLiteral("log₂(|Fehler| / |Fehler bei 2n|); „–“, wo ein Fehler 0 ist "
                                    "oder nicht größer, als Rundung ihn machen kann"));
    CompareTable->verticalHeader()->hide();
    // One line of text a row, so the seven rows fit without a scroll bar.
    CompareTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CompareTable->verticalHeader()->setDefaultSectionSize(CompareTable->fontMetrics().height() + 6);
    CompareTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CompareTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    CompareTable->setTabKeyNavigation(false);
    CompareTable->horizontalHeader()->setStretchLastSection(true);
    CompareTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    ConvergencePicture = new TConvergencePicture(this);

    ComputeButton = new QPushButton(QStringLiteral("Berechnen"), this);
    ComputeButton->setObjectName(QStringLiteral("ComputeButton"));
    ComputeButton->setAccessibleName(QStringLiteral("Berechnen"));
    ComputeButton->setToolTip(
        QStringLiteral("Liest Funktion, Intervall und Teilintervalle aus dem Hauptfenster und vergleicht die "
                       "Verfahren."));
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAccessibleName(QStringLiteral("Abbrechen"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAccessibleName(QStringLiteral("Statuszeile"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ComputeButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(StatusLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ExactLabel);
    layout->addWidget(CompareTable);
    layout->addWidget(ConvergencePicture, 1);
    layout->addLayout(buttons);

    ClearRows();
    CompareTable->resizeColumnsToContents();
    CompareTable->setFixedHeight(CompareTable->horizontalHeader()->sizeHint().height() +
                                 CompareTable->verticalHeader()->length() + 2 * CompareTable->frameWidth());

    connect(ComputeButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { ComputeButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Guarded([this] { CancelButtonClick(); }); });
    setTabOrder(CompareTable, ConvergencePicture);
    setTabOrder(ConvergencePicture, ComputeButton);
    setTabOrder(ComputeButton, CancelButton);
}

TCompareForm::~TCompareForm() { StopWorker(); }

void TCompareForm::Open() {
    if (!isVisible()) {
        CentreOnScreen(this);
        KeepAbove(this, owner_);
    }
    show();
    raise();
    activateWindow();
    ComputeButtonClick();
}

void TCompareForm::ComputeButtonClick() {
    const std::optional<CompareInput> input = readInput_();
    if (!input) return;
    Start(*input);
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

void TCompareForm::Start(const CompareInput& input) {
    StopWorker();
    running_ = true;
    StatusLabel->setText(QStringLiteral("Berechnung läuft …"));
    ExactLabel->setText(QStringLiteral("Exakter Wert: "));
    ClearRows();
    ConvergencePicture->Clear();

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
    worker_ = std::thread([this, input, post] {
        try {
            const std::optional<kurvilo::Comparison> done = kurvilo::CompareRules(
                input.Function, input.Count, stop_, [&](const kurvilo::Comparison& partial) {
                    post([this, partial, n = input.Count] { Show(partial, n); });
                });
            post([this, completed = done.has_value()] {
                End(completed ? QStringLiteral("Fertig.") : QStringLiteral("Berechnung abgebrochen."));
            });
        } catch (const std::exception& error) {
            post([this, message = QString::fromUtf8(error.what())] { End(message); });
        }
    });
}

void TCompareForm::Show(const kurvilo::Comparison& comparison, std::uint32_t n) {
    ExactLabel->setText(QStringLiteral("Exakter Wert: ") + FormatNumber(comparison.Exact, 16));
    for (int i = 0; i < comparison.RowsDone; ++i) ShowRow(i, comparison.Rows[static_cast<std::size_t>(i)], n);
    CompareTable->resizeColumnsToContents();
    ConvergencePicture->SetLines(comparison.Lines, comparison.LinesDone);
    if (comparison.RowsDone < kurvilo::IntegrationRuleCount)
        StatusLabel->setText(QStringLiteral("Berechnung läuft: Tabelle, %1 von %2 Verfahren …")
                                 .arg(comparison.RowsDone)
                                 .arg(kurvilo::IntegrationRuleCount));
    else
        StatusLabel->setText(QStringLiteral("Berechnung läuft: Konvergenzdiagramm, %1 von %2 Verfahren …")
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
        QTableWidgetItem* item = Cell(texts[static_cast<std::size_t>(column)], column != RuleColumn);
        item->setToolTip(tip);
        CompareTable->setItem(row, column, item);
    }
}

void TCompareForm::End(const QString& status) {
    running_ = false;
    StatusLabel->setText(status);
    emit RunEnded();
}
