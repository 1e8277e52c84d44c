// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ToolWindow.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "accessibility/Accessibility.h"
#include "windows/FixedWindow.h"
#include "windows/WindowFont.h"

namespace {

// Steps of a quarter, from 0.64 to about 3.8 times the window font.
constexpr double ZoomFactor = 1.25;
// Step 0 is the window's own size; the shortcuts clamp to these two limits before they call Step.
constexpr int SmallestStep = -2;
constexpr int LargestStep = 6;

// The window's font when it is made is the size Ctrl+0 restores.
class TextZoom : public QObject {
public:
    // The window is the parent and deletes this object with itself, so window_ needs no check for
    // null.
    explicit TextZoom(TToolWindow* window) : QObject(window), window_(window), base_(window->font()) {
        setObjectName(QStringLiteral("TextZoom"));
        // Ctrl+= counts as plus, since on many keyboards plus is the shifted key. At the limit the
        // clamped step equals step_, and Step returns without work.
        AddShortcut({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                    [this] { Step(std::min(step_ + 1, LargestStep)); });
        AddShortcut({QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                    [this] { Step(std::max(step_ - 1, SmallestStep)); });
        AddShortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Step(0); });
    }

private:
    template <class F>
    void AddShortcut(const QList<QKeySequence>& keys, F&& step) {
        auto* shortcut = new QShortcut(window_);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, std::forward<F>(step));
    }

    // Applies an absolute step, not a change. Font, rows and window are computed from their 100 %
    // values and not from the current ones, so rounding does not add up over repeated zooming. An
    // 8 pt font becomes 12.5 pt at step 2 (8 * 1.25 * 1.25).
    void Step(int step) {
        if (step == step_) return;
        // The size at 100 % (as the user left it) is what the window grows from.
        if (step_ == 0) baseSize_ = window_->size();
        // Set after the test for leaving 100 %, which needs the old step, and before Grow, which
        // reads the new one.
        step_ = step;
        const double factor = std::pow(ZoomFactor, step);
        // The bitmap face has its 8 pt strike only.
        QFont font = step == 0 ? base_ : ScalableWindowFont();
        if (step != 0) font.setPointSizeF(base_.pointSizeF() * factor);
        window_->setFont(font);
        for (QTableView* table : window_->findChildren<QTableView*>()) {
            QHeaderView* rows = table->verticalHeader();
            // The height is recorded at the first step that meets the table and is not overwritten
            // later. A recorded 20 pixels gives 25 at step 1 and 20 again at step 0.
            if (!rowHeights_.contains(table)) rowHeights_.insert(table, rows->defaultSectionSize());
            rows->setDefaultSectionSize(static_cast<int>(std::lround(rowHeights_.value(table) * factor)));
            // A table held to the height of its rows keeps showing them all.
            if (table->minimumHeight() == table->maximumHeight())
                table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows->length() +
                                      2 * table->frameWidth());
        }
        // Column widths depend on the font and are therefore fitted after it has changed.
        window_->FitColumnsToContents();
        Grow(factor);
    }

    // The window grows and shrinks with its text, so that what fitted at
    // 100 % still fits, within the screen's free area.
    void Grow(double factor) {
        QSize size(static_cast<int>(std::lround(baseSize_.width() * factor)),
                   static_cast<int>(std::lround(baseSize_.height() * factor)));
        // Back at 100 % the remembered size is restored exactly, without the screen limit or any
        // move.
        if (step_ == 0) {
            window_->resize(baseSize_);
            return;
        }
        if (const QScreen* screen = window_->screen()) {
            const QRect room = screen->availableGeometry();
            // The title bar and borders come on top of the client size, so they are taken off the
            // room: with 1000 pixels free and 30 of frame, the client area gets at most 970.
            const QSize frame = window_->frameGeometry().size() - window_->size();
            size = size.boundedTo(room.size() - frame);
            window_->resize(size);
            // Kept on the screen: moved back where it would pass an edge.
            QRect placed = window_->frameGeometry();
            // Right and bottom are corrected first, left and top last: should the window still be
            // larger than the room, its top-left corner stays visible and the far edges pass the
            // screen.
            placed.moveRight(std::min(placed.right(), room.right()));
            placed.moveBottom(std::min(placed.bottom(), room.bottom()));
            placed.moveLeft(std::max(placed.left(), room.left()));
            placed.moveTop(std::max(placed.top(), room.top()));
            // move() places the frame's corner, not the client area's, which is why the frame
            // geometry is compared and passed.
            if (placed.topLeft() != window_->frameGeometry().topLeft()) window_->move(placed.topLeft());
        } else {
            window_->resize(size);
        }
    }

    TToolWindow* window_;
    QFont base_;
    // The client size at 100 %, taken anew each time the zoom leaves step 0 and not valid before
    // that.
    QSize baseSize_;
    int step_ = 0;
    // Default row height of each table before scaling.
    QHash<QTableView*, int> rowHeights_;
};

}  // namespace

TToolWindow::TToolWindow(QWidget* owner, const QString& name, const QString& caption, int width, int height)
    : QWidget(nullptr, Qt::Window), owner_(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(WindowFont());
    resize(width, height);
    // Only the main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Made after setFont, because it copies the window's font as its 100 % size. The window owns
    // it as its parent.
    new TextZoom(this);
}

// The search is recursive, so tables nested in panels or layouts are fitted too.
void TToolWindow::FitColumnsToContents() {
    for (QTableView* table : findChildren<QTableView*>()) table->resizeColumnsToContents();
}

void TToolWindow::ShowAboveOwner() {
    // Centred on the first showing only; later ones keep the place the user gave the window.
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    // Tied to the owner before show(), so that it already appears as the owner's transient window.
    KeepAbove(this, owner_);
    show();
    raise();
    activateWindow();
}

QTableWidget* NewReadOnlyTable(QWidget* parent, const char* name, const QString& accessibleName,
                               const QString& description) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessibleName);
    table->setAccessibleDescription(description);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of moving from cell to cell.
    table->setTabKeyNavigation(false);
    MakeReadableTable(table);
    // Headers are heard as they are meant ("f von x_k", "2 hoch 3"); cells
    // take theirs in NewReadOnlyItem. Orca reads a whole row as the arrows
    // move, without its row header: the first cell carries it ("k = 3,
    // 0,934").
    const auto speakRow = [table](int row) {
        // Rebuilds the spoken text of a row's first cell from the row header and the cell. Without
        // an item there is nothing to carry it; the row is spoken once an item is set.
        QTableWidgetItem* first = table->item(row, 0);
        if (!first) return;
        const QTableWidgetItem* header = table->verticalHeaderItem(row);
        const QString headerText = header ? SpokenText(header->text()) : QString();
        const QString cellText = SpokenText(first->text());
        // A header that sounds the same as the cell is not said twice.
        const QString spoken = headerText.isEmpty() || headerText == cellText
                                   ? cellText
                                   : headerText + QStringLiteral(", ") + cellText;
        const QString now = first->data(Qt::AccessibleTextRole).toString();
        // Written only when the stored text differs. If the spoken form equals the visible text,
        // the role is cleared, and screen readers get the visible text.
        if (spoken == first->text() ? !now.isEmpty() : now != spoken)
            first->setData(Qt::AccessibleTextRole, spoken == first->text() ? QVariant() : QVariant(spoken));
    };
    QObject::connect(
        table->model(), &QAbstractItemModel::headerDataChanged, table,
        [table, speakRow](Qt::Orientation orientation, int first, int last) {
            for (int i = first; i <= last; ++i) {
                QTableWidgetItem* item = orientation == Qt::Horizontal ? table->horizontalHeaderItem(i)
                                                                       : table->verticalHeaderItem(i);
                if (!item) continue;
                const QString spoken = SpokenText(item->text());
                // Setting the role emits headerDataChanged again; the comparison ends that second
                // round.
                if (spoken != item->text() && item->data(Qt::AccessibleTextRole).toString() != spoken)
                    item->setData(Qt::AccessibleTextRole, spoken);
                // The first cell contains the row header's spoken text and must follow its change.
                if (orientation == Qt::Vertical) speakRow(i);
            }
        });
    QObject::connect(
        table->model(), &QAbstractItemModel::dataChanged, table,
        [speakRow](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            // Only column 0 carries the row text. A change of the accessible text alone is
            // skipped, since speakRow's own write would otherwise call it again.
            if (topLeft.column() != 0 || roles == QList<int>{Qt::AccessibleTextRole}) return;
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row) speakRow(row);
        });
    return table;
}

QTableWidgetItem* NewReadOnlyItem(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable keeps the cell read-only, while it can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The role is set only where speech differs from the text. In column 0 the table's speakRow
    // replaces it with the row header included.
    const QString spoken = SpokenText(text);
    if (spoken != text) item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

QLabel* NewNoteLabel(QWidget* parent, const char* name, const QString& description) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because QLabel changes the focus policy itself when they
    // are set; in the other order Tab would not reach the label.
    label->setFocusPolicy(Qt::StrongFocus);
    MakeResultLabel(label, description);
    return label;
}
