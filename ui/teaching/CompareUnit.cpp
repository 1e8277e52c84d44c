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
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "teaching/ConvergencePicture.h"
#include "teaching/MarkedDigits.h"
#include "accessibility/Accessibility.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"
#include "NumberText.h"
#include "export/TableExport.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

// Runs a comparison of integration rules on a worker and shows it as a table, a diagram and a
// status line while it grows. Start resets the shared state and hands over the job; each partial
// result is posted to Show, and the last post goes to End. The bound and count columns do not wait
// for the job: they are computed here from bounds_, count_ and the tolerance field. The job
// reports into progress_, which a timer turns into status text as long as running_ is set.
constexpr int InitialWidth = 780;
constexpr int InitialHeight = 620;
// The order is part of the contract with the text functions: SetRowTexts writes texts[column] into
// the column of the same index. The bound and count columns come last and are filled separately.
enum Column {
    RuleColumn,
    ApproximationColumn,
    ErrorColumn,
    Error2nColumn,
    OrderColumn,
    BoundColumn,
    CountColumn
};
constexpr int StatusIntervalMs = 250;

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList Utf8List(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << Utf8(text);
    return list;
}

kurvilo::ToleranceReading ReadTolerance(const QString& text) {
    return kurvilo::ReadTolerance(ToLatin1(text), DecimalSeparator());
}

// The byte offset of a UTF-8 prefix as a count of UTF-16 units.
int Utf16Length(const std::string& text, std::size_t bytes) {
    // Clamping lets std::string::npos stand for the whole text. For a text that begins with the
    // three-byte minus sign U+2212 followed by digits, a prefix of 4 bytes gives 2 units.
    return static_cast<int>(Utf8(text.substr(0, std::min(bytes, text.size()))).size());
}

}  // namespace

QString CompareConventionText() { return Utf8(kurvilo::CompareConventionText()); }

TCompareForm::TCompareForm(QWidget* owner, CommandInput& input)
    : TToolWindow(owner, QStringLiteral("CompareForm"), QStringLiteral("Kurvilo: Verfahren vergleichen"),
                  InitialWidth, InitialHeight),
      input_(input) {
    ui_.ExactLabel = new QLabel(QStringLiteral("Exakter Wert: "), this);
    ui_.ExactLabel->setObjectName(QStringLiteral("ExactLabel"));
    MakeResultLabel(ui_.ExactLabel, QStringLiteral("Exakter Wert des Integrals"));
    ui_.ExactLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // The window's bitmap face draws ε much like é: the letter in a face
    // that has it.
    auto* toleranceLabel =
        new QLabel(QStringLiteral("Genauigkeit <span style=\"font-family: 'DejaVu Sans'\">ε</span>:"), this);
    toleranceLabel->setTextFormat(Qt::RichText);
    ui_.ToleranceEdit = new QLineEdit(QStringLiteral("1E-6"), this);
    ui_.ToleranceEdit->setObjectName(QStringLiteral("ToleranceEdit"));
    ui_.ToleranceEdit->setAccessibleName(QStringLiteral("Genauigkeit ε"));
    ui_.ToleranceEdit->setToolTip(QStringLiteral(
        "Die Spalte „n für ε“ nennt je Verfahren das kleinste n, dessen Schranke höchstens ε ist."));
    ui_.ToleranceEdit->setMaximumWidth(
        ui_.ToleranceEdit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    toleranceLabel->setBuddy(ui_.ToleranceEdit);
    ui_.ToleranceNote = new QLabel(this);
    ui_.ToleranceNote->setObjectName(QStringLiteral("ToleranceNote"));
    MakeResultLabel(ui_.ToleranceNote, QStringLiteral("Hinweis zur Genauigkeit ε"));
    ui_.ConventionLabel = new QLabel(CompareConventionText(), this);
    ui_.ConventionLabel->setObjectName(QStringLiteral("ConventionLabel"));
    MakeResultLabel(ui_.ConventionLabel, QStringLiteral("Vorzeichenregel"));
    ui_.ConventionLabel->setWordWrap(true);

    ui_.CompareTable = NewReadOnlyTable(this, "CompareTable", QStringLiteral("Vergleichstabelle"), QString());
    ui_.CompareTable->setRowCount(kurvilo::IntegrationRuleCount);
    ui_.CompareTable->setColumnCount(kurvilo::CompareColumnCount);
    ui_.CompareTable->setHorizontalHeaderLabels(Utf8List(kurvilo::CompareHeaders()));
    // The heading items exist only once the labels are set, so the font has to follow them.
    SetGreekHeadingFont();
    const std::vector<std::string> headerTips = kurvilo::CompareHeaderTips();
    for (int column = 0; column < kurvilo::CompareColumnCount; ++column)
        if (!headerTips[static_cast<std::size_t>(column)].empty())
            ui_.CompareTable->horizontalHeaderItem(column)->setToolTip(
                Utf8(headerTips[static_cast<std::size_t>(column)]));
    // The view does not take ownership of a delegate; the table as its parent deletes it.
    ui_.CompareTable->setItemDelegate(new TMarkedDigitsDelegate(ui_.CompareTable));
    ui_.CompareTable->verticalHeader()->hide();
    // Hidden, the row header still names each row to a screen reader.
    QStringList rules;
    // Row i stands for the rule with enum value i. ClearRows, ShowCounts and the lookup of the
    // closed rules in Show depend on the same mapping.
    for (int i = 0; i < kurvilo::IntegrationRuleCount; ++i)
        rules << QString::fromUtf8(kurvilo::InfoOf(static_cast<IntegrationRule>(i)).Caption);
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
    tolerance->addWidget(ui_.ToleranceNote, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui_.ExactLabel);
    layout->addLayout(tolerance);
    layout->addWidget(ui_.ConventionLabel);
    layout->addWidget(ui_.CompareTable);
    layout->addWidget(ui_.ConvergencePicture, 1);
    layout->addLayout(buttons);

    // Fills the cells with placeholders, so it needs the table, the tolerance field and its note
    // to exist. It also comes before the sizing below, which measures the cell texts.
    ClearRows();
    ui_.CompareTable->resizeColumnsToContents();
    // Header, rows and both frame edges: a header of 24 pixels, seven rows of 20 and a frame of 1
    // give 24 + 140 + 2 = 166. The vertical header has a length even while it is hidden.
    ui_.CompareTable->setFixedHeight(ui_.CompareTable->horizontalHeader()->sizeHint().height() +
                                     ui_.CompareTable->verticalHeader()->length() +
                                     2 * ui_.CompareTable->frameWidth());

    connect(ui_.ComputeButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { ComputeButtonClick(); }); });
    connect(ui_.CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { CancelButtonClick(); }); });
    // An edit of the tolerance refreshes the counts from the stored bounds and starts no new run.
    connect(ui_.ToleranceEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { ShowCounts(); }); });
    setTabOrder(ui_.ToleranceEdit, ui_.CompareTable);
    AddTableExportMenu(ui_.CompareTable, QStringLiteral("Verfahrensvergleich.csv"));
    setTabOrder(ui_.CompareTable, ui_.ConvergencePicture);
    setTabOrder(ui_.ConvergencePicture, ui_.ComputeButton);
    setTabOrder(ui_.ComputeButton, ui_.CancelButton);
    // The exact value and the status line are reached and read like the
    // notes of the other windows.
    for (QLabel* label : {ui_.ExactLabel, ui_.StatusLabel}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(ui_.ExactLabel, ui_.ToleranceEdit);
    setTabOrder(ui_.CancelButton, ui_.StatusLabel);

    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(StatusIntervalMs);
    connect(statusTimer_, &QTimer::timeout, this, [this] { Guarded([this] { ShowStatus(); }); });
}

// The job holds pointers to this window and to progress_. That member is declared after worker_
// and so destroyed before it, which is why the worker is stopped here, while all members still
// exist.
TCompareForm::~TCompareForm() { worker_.Stop(); }

// Computes on each opening, also when older results are still in the table, since the input may
// have changed while the window was hidden.
void TCompareForm::Open() {
    ShowAboveOwner();
    ComputeButtonClick();
}

// When no function can be read, this returns before Start: the results shown stay, and a run in
// progress goes on undisturbed.
void TCompareForm::ComputeButtonClick() {
    const std::optional<kurvilo::FunctionModel> function = input_.ReadFunction();
    if (!function) return;
    Start(*function, kurvilo::Narrow<std::uint32_t>(input_.SubintervalCount()));
}

// The request does not clear running_; End does that once the job has posted its end. A second
// click in between therefore repeats the request and does not close the window.
void TCompareForm::CancelButtonClick() {
    if (running_)
        worker_.RequestStop();
    else
        close();
}

void TCompareForm::RecomputeIfShown() {
    if (isVisible()) ComputeButtonClick();
}

// LabelFont makes its font one point larger than the window's. The size is set back so this
// heading matches the others: with a 10 point window font, 11 becomes 10 again.
void TCompareForm::SetGreekHeadingFont() {
    QFont greek = TConvergencePicture::LabelFont(font());
    greek.setPointSizeF(font().pointSizeF());
    ui_.CompareTable->horizontalHeaderItem(CountColumn)->setFont(greek);
}

// The pointer test covers font changes that arrive before the constructor has created the table.
void TCompareForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && ui_.CompareTable) SetGreekHeadingFont();
    TToolWindow::changeEvent(event);
}

// Asks the run to stop without waiting for it, so closing does not block. running_ stays set until
// the job's last post reaches End.
void TCompareForm::closeEvent(QCloseEvent* event) {
    if (running_) worker_.RequestStop();
    event->accept();
}

// Stopping the previous job comes first, because the lines below overwrite progress_, which that
// job was given by pointer. The function is taken by reference but copied into the job, which may
// still run after the caller's local has gone.
void TCompareForm::Start(const kurvilo::FunctionModel& function, std::uint32_t n) {
    worker_.Stop();
    running_ = true;
    ui_.StatusLabel->setText(Utf8(kurvilo::CompareRunningText()));
    ui_.ExactLabel->setText(QStringLiteral("Exakter Wert: "));
    // bounds_ and count_ are set and shown_ is emptied before ClearRows, because the rows it
    // builds read all three. The bounds of the new function are thus visible at once, and no
    // tooltip mentions the old one.
    bounds_.emplace(function);
    count_ = n;
    shown_.reset();
    ClearRows();
    ui_.ConvergencePicture->Clear();
    // Reset before the job starts, since from then on the job is the one reporting here.
    progress_.Rule = -1;
    progress_.Lines = false;
    progress_.Total = 0;
    statusTimer_->start();

    worker_.Start([this, function, n](auto post) {
        try {
            const std::optional<kurvilo::Comparison> done = kurvilo::CompareRules(
                function, n, worker_.StopFlag(),
                [&](const kurvilo::Comparison& partial) {
                    // The partial result is copied into the closure, as the reference belongs to
                    // the running computation. Widgets are touched only in posted closures, not in
                    // the job itself.
                    post([this, partial, function, n] { Show(partial, function, n); });
                },
                kurvilo::DefaultPlan(), &progress_);
            // An empty result means the run was cancelled. Completed is set only if a record
            // exists, because a run can end before its first partial result.
            post([this, completed = done.has_value()] {
                if (completed && shown_) shown_->Completed = true;
                End(Utf8(completed ? kurvilo::CompareDoneText() : kurvilo::CompareCancelledText()));
            });
        } catch (const std::exception& error) {
            // An exception must not leave the job, so its text becomes the final status. Going
            // through End also clears running_ and stops the timer after a failure.
            post([this, message = QString::fromUtf8(error.what())] { End(message); });
        }
    });
}

// Each call replaces the whole record and rebuilds all rows done so far, not just the newest.
// shown_ is assigned first because SetRowTexts takes the function for the bound tooltip from it.
// Completed starts as false and is set by the job's last post.
void TCompareForm::Show(const kurvilo::Comparison& comparison, const kurvilo::FunctionModel& function,
                        std::uint32_t n) {
    shown_ = ComparisonRecord{comparison, function, n, false, bounds_, ui_.ToleranceEdit->text()};
    ui_.ExactLabel->setText(Utf8(kurvilo::CompareExactText(comparison, DecimalSeparator())));
    for (int i = 0; i < comparison.RowsDone; ++i) ShowRow(i, comparison.Rows[static_cast<std::size_t>(i)], n);
    FitColumns();
    std::array<std::optional<Real>, kurvilo::ClosedRuleCount> atN{};
    for (int i = 0; i < kurvilo::ClosedRuleCount; ++i) {
        const auto rule = kurvilo::ClosedRules[static_cast<std::size_t>(i)];
        const kurvilo::RuleComparison& row = comparison.Rows[static_cast<std::size_t>(rule)];
        // Rows is indexed by rule, atN by position among the closed rules. With RowsDone at 3, a
        // rule of enum value 4 stays empty, as do refused rules and those without an error at n.
        // The sign is dropped because the diagram plots magnitudes on a logarithmic axis.
        if (static_cast<int>(rule) < comparison.RowsDone && !row.Refused && row.AtN.Error)
            atN[static_cast<std::size_t>(i)] = kurvilo::Abs(*row.AtN.Error);
    }
    ui_.ConvergencePicture->SetLines(comparison.Lines, comparison.LinesDone, n, atN);
    ShowStatus();
}

void TCompareForm::ShowStatus() {
    // Keeps a late call from overwriting the closing text that End has set.
    if (!running_) return;
    // Stands in for the result until the first partial one arrives, so that progress can be
    // reported from the start.
    const kurvilo::Comparison empty;
    ui_.StatusLabel->setText(Utf8(kurvilo::CompareProgressText(shown_ ? shown_->Result : empty, &progress_)));
}

// Passes no comparison, so the rows hold the empty texts and whatever bounds_ already allows.
// ShowCounts follows to replace the count column, which SetRowTexts leaves alone once it has
// items.
void TCompareForm::ClearRows() {
    for (int i = 0; i < kurvilo::IntegrationRuleCount; ++i) {
        const auto rule = static_cast<IntegrationRule>(i);
        SetRowTexts(i, rule, kurvilo::CompareEmptyRowTexts(rule), nullptr);
    }
    ShowCounts();
}

// SetRowTexts has to run first: it puts new items into the row, and the exact values, grey ranges
// and extra tooltips below are attached to those. A refused rule keeps its texts and gets no
// numbers.
void TCompareForm::ShowRow(int row, const kurvilo::RuleComparison& comparison, std::uint32_t n) {
    SetRowTexts(row, comparison.Rule, kurvilo::CompareRowTexts(comparison, n, DecimalSeparator()),
                &comparison);
    if (comparison.Refused) return;
    // The numbers exactly in the exports.
    auto exact = [&](int column, const std::optional<Real>& value, const std::string& failure) {
        // A value that comes with a failure text is not stored, so an export role never holds a
        // number whose evaluation failed. The order has no failure text and depends on its value
        // alone.
        if (value && failure.empty())
            ui_.CompareTable->item(row, column)->setData(ExactValueRole, ExactValue(*value));
    };
    exact(ApproximationColumn, comparison.AtN.Value, comparison.AtN.Failure);
    exact(ErrorColumn, comparison.AtN.Error, comparison.AtN.Failure);
    exact(Error2nColumn, comparison.At2N.Error, comparison.At2N.Failure);
    exact(OrderColumn, comparison.Order, {});
    // The digits of an error that rounding changed, grey, and the error of
    // exact arithmetic in the tooltip.
    for (const auto& [column, run] :
         {std::pair{ErrorColumn, &comparison.AtN}, std::pair{Error2nColumn, &comparison.At2N}}) {
        const kurvilo::CompareErrorText cell = kurvilo::CompareErrorCell(*run, DecimalSeparator());
        QTableWidgetItem* item = ui_.CompareTable->item(row, column);
        // npos means there is nothing to grey. Otherwise the two positions are byte offsets into
        // UTF-8 and are converted to QString positions, which differ as soon as a character takes
        // more than one byte.
        if (cell.Correct != std::string::npos) {
            item->setData(GreyFromRole, Utf16Length(cell.Text, cell.Correct));
            item->setData(GreyToRole, Utf16Length(cell.Text, cell.NoiseEnd));
        }
        // Appended, so the formula that SetRowTexts put into the tooltip stays as its first part.
        if (!cell.Tip.empty()) item->setToolTip(item->toolTip() + QStringLiteral("\n") + Utf8(cell.Tip));
    }
}

// Fills a row from two sources: the run's columns from the given texts, the bound from bounds_ and
// count_. The count cell belongs to ShowCounts and gets a dash here only while it has no item, so
// arriving rows do not erase a count.
void TCompareForm::SetRowTexts(int row, IntegrationRule rule, const std::vector<std::string>& texts,
                               const kurvilo::RuleComparison* comparison) {
    const QString tip = Utf8(kurvilo::CompareFormulaText(rule));
    for (int column = 0; column < kurvilo::CompareRunColumnCount; ++column) {
        QTableWidgetItem* item =
            NewReadOnlyItem(Utf8(texts[static_cast<std::size_t>(column)]), column != RuleColumn);
        item->setToolTip(tip);
        // The table takes ownership of the item and deletes the one it replaces, so data attached
        // to an earlier item does not survive.
        ui_.CompareTable->setItem(row, column, item);
    }
    const std::optional<kurvilo::BoundTerms> terms = kurvilo::BoundTermsOf(rule);
    QTableWidgetItem* item = NewReadOnlyItem(
        bounds_ ? Utf8(kurvilo::CompareBoundText(*bounds_, comparison, rule, count_, DecimalSeparator()))
                : QStringLiteral("–"),
        true);
    item->setToolTip(tip);
    if (bounds_ && terms) {
        // A missing or infinite bound leaves the cell without an exact value; its text is shown
        // all the same.
        if (const std::optional<Real> bound = bounds_->Bound(rule, count_, 4); bound && std::isfinite(*bound))
            item->setData(ExactValueRole, ExactValue(*bound));
        // Rules with bound terms get this tooltip instead of the formula. Before a first result
        // has arrived, it is built from a default function and an n of 0.
        item->setToolTip(Utf8(kurvilo::CompareBoundTip(*bounds_, rule,
                                                       shown_ ? shown_->Function : kurvilo::FunctionModel{},
                                                       shown_ ? count_ : 0, DecimalSeparator())));
    }
    ui_.CompareTable->setItem(row, BoundColumn, item);
    if (!ui_.CompareTable->item(row, CountColumn))
        ui_.CompareTable->setItem(row, CountColumn, NewReadOnlyItem(QStringLiteral("–"), true));
}

// Needs no finished run: without bounds_ each count is a dash, and with them the counts follow the
// field directly. The text is also copied into the record, so that Shown() keeps the tolerance the
// column uses.
void TCompareForm::ShowCounts() {
    const kurvilo::ToleranceReading epsilon = ReadTolerance(ui_.ToleranceEdit->text());
    if (shown_) shown_->Tolerance = ui_.ToleranceEdit->text();
    ui_.ToleranceNote->setText(Utf8(epsilon.Problem));
    for (int row = 0; row < kurvilo::IntegrationRuleCount; ++row) {
        const auto rule = static_cast<IntegrationRule>(row);
        QTableWidgetItem* item = NewReadOnlyItem(
            bounds_ ? Utf8(kurvilo::CompareCountText(*bounds_, rule, epsilon)) : QStringLiteral("–"), true);
        item->setToolTip(Utf8(kurvilo::CompareCountTip(rule, epsilon)));
        ui_.CompareTable->setItem(row, CountColumn, item);
    }
    FitColumns();
}

// The columns as wide as their texts, and the window wider where they
// would not fit: no column hides behind a scroll bar.
void TCompareForm::FitColumns() {
    ui_.CompareTable->resizeColumnsToContents();
    // The window grows by what the table lacks and is never narrowed here: 812 pixels needed in a
    // table of 760 widen a window of 780 to 832.
    const int needed = ui_.CompareTable->horizontalHeader()->length() + 2 * ui_.CompareTable->frameWidth();
    if (needed > ui_.CompareTable->width()) resize(width() + needed - ui_.CompareTable->width(), height());
}

// Completed, cancelled and failed runs all finish here. The signal comes last, so a directly
// connected slot sees Running() as false and the final status text.
void TCompareForm::End(const QString& status) {
    running_ = false;
    statusTimer_->stop();
    ui_.StatusLabel->setText(status);
    emit RunEnded();
}
