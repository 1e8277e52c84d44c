// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/Accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>

namespace {

constexpr const char* ValueTableProperty = "valueTable";
constexpr const char* PictureProperty = "picture";
constexpr const char* ResultProperty = "result";

QTextBlock RowBlock(const QPlainTextEdit* memo, int row) { return memo->document()->findBlockByNumber(row); }

int RowCount(const QPlainTextEdit* memo) {
    // An empty document still holds one empty block.
    return memo->document()->isEmpty() ? 0 : memo->document()->blockCount();
}

// One line of the table; it reads the memo afresh whenever it is asked, so
// the row of a given number stays valid across new plots.
class ValueRow : public QAccessibleInterface {
public:
    ValueRow(QPlainTextEdit* memo, int row) : memo_(memo), row_(row) {}

    int Row() const { return row_; }

    bool isValid() const override { return memo_ && row_ < RowCount(memo_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return memo_ ? memo_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(memo_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return ValueRowText(RowBlock(memo_, row_).text());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect cursor = StartOfRow();
        QWidget* viewport = memo_->viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, cursor.top())),
                     QSize(viewport->width(), cursor.height()));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.selectable = true;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        const bool current = memo_->textCursor().blockNumber() == row_;
        state.focusable = true;
        state.focused = current && memo_->hasFocus();
        state.offscreen = !memo_->viewport()->rect().intersects(StartOfRow());
        return state;
    }

private:
    // The text cursor's rectangle at the row's start, in viewport pixels.
    QRect StartOfRow() const { return memo_->cursorRect(QTextCursor(RowBlock(memo_, row_))); }

    QPointer<QPlainTextEdit> memo_;
    int row_;
};

// The memo as a list of its rows. Row interfaces are made on demand and
// kept by number until the memo goes.
class ValueTable : public QAccessibleWidget {
public:
    explicit ValueTable(QPlainTextEdit* memo) : QAccessibleWidget(memo, QAccessible::List) {}
    ~ValueTable() override {
        for (QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return RowCount(Memo()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = rows_.constFind(index);
        if (found != rows_.constEnd()) return QAccessible::accessibleInterface(*found);
        auto* row = new ValueRow(Memo(), index);
        rows_.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const ValueRow*>(child);
        return row && row->isValid() ? row->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = Memo()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!Memo()->viewport()->rect().contains(at)) return nullptr;
        const int row = Memo()->cursorForPosition(at).blockNumber();
        return row < childCount() ? child(row) : nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

private:
    QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(widget()); }

    mutable QHash<int, QAccessible::Id> rows_;
};

class ResultLabel : public QAccessibleWidget {
public:
    explicit ResultLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // An empty note that the keyboard reaches still says what it is for.
        const QString shown = static_cast<QLabel*>(widget())->text();
        return shown.isEmpty() ? widget()->accessibleDescription() : shown;
    }
};

// Qt's own interface for a plain top-level QWidget is a client area, which
// screen readers neither announce nor list. Its name stays Qt's: the
// accessible name where one is set, else the caption.
QAccessibleInterface* TopLevelWindow(QWidget* widget) {
    switch (widget->windowType()) {
    case Qt::Window: return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog: return new QAccessibleWidget(widget, QAccessible::Dialog);
    default: return nullptr;  // popups, tooltips and the like keep theirs
    }
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked for each class from the most derived one up, this one is reached
    // only when no more special interface (main window, dialog, menu) took
    // the widget.
    if (className == QLatin1String("QWidget") && widget->isWindow()) return TopLevelWindow(widget);
    if (className == QLatin1String("QPlainTextEdit") && widget->property(ValueTableProperty).toBool())
        return new ValueTable(static_cast<QPlainTextEdit*>(widget));
    if (widget->property(PictureProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("QLabel") && widget->property(ResultProperty).toBool())
        return new ResultLabel(static_cast<QLabel*>(widget));
    return nullptr;
}

// An interface made before the widget was marked (for an event during its
// construction) would stay cached in place of ours.
void DropCachedInterface(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void NamePicture(QWidget* picture, const QString& name) {
    picture->setProperty(PictureProperty, true);
    picture->setAccessibleName(name);
    DropCachedInterface(picture);
}

void MakeResultLabel(QLabel* label, const QString& description) {
    label->setProperty(ResultProperty, true);
    // Qt tells of a new text only while the label has no name of its own.
    label->setAccessibleName(QString());
    if (!description.isEmpty()) label->setAccessibleDescription(description);
    DropCachedInterface(label);
}

void MakeValueTable(QPlainTextEdit* memo, const QString& name) {
    memo->setProperty(ValueTableProperty, true);
    memo->setAccessibleName(name);
    DropCachedInterface(memo);
    QObject::connect(memo, &QPlainTextEdit::cursorPositionChanged, memo, [memo] {
        if (!memo->hasFocus() || RowCount(memo) == 0) return;
        QAccessibleEvent event(memo, QAccessible::Focus);
        event.setChild(memo->textCursor().blockNumber());
        QAccessible::updateAccessibility(&event);
    });
}

QString ValueRowText(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) return line;
    const QString x = line.left(tab);
    const QString y = line.mid(tab + 1);
    if (x == QLatin1String("x") && y == QLatin1String("y")) return QStringLiteral("x, y");
    return QStringLiteral("x ") + x + QStringLiteral(", f(x) ") + y;
}
