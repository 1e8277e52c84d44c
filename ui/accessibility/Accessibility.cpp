// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/Accessibility.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTimer>
#include <QtGlobal>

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

constexpr const char* AnnouncerProperty = "announcer";

class ResultLabel : public QAccessibleWidget {
public:
    explicit ResultLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // An empty note that the keyboard reaches still says what it is for.
        const QString shown = static_cast<QLabel*>(widget())->text();
        return shown.isEmpty() ? widget()->accessibleDescription() : SpokenText(shown);
    }
};

// Before Qt 6.8 there is no announcement: Orca speaks a label or a picture
// only while it has the focus, but it presents a notification the moment
// it is shown. Each window has one, unseen (no size, nothing painted),
// which shows the message it is given.
class Announcer : public QAccessibleWidget {
public:
    explicit Announcer(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->property(AnnouncerProperty).toString();
        return {};
    }
};

void Announce(QWidget* source, const QString& message) {
    if (!QAccessible::isActive() || message.isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, message);
    QAccessible::updateAccessibility(&event);
#else
    QWidget* window = source->window();
    auto* announcer = window->findChild<QWidget*>(QStringLiteral("ScreenReaderAnnouncer"));
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(QStringLiteral("ScreenReaderAnnouncer"));
        announcer->setProperty(AnnouncerProperty, QString());
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->show();
    }
    announcer->setProperty(AnnouncerProperty, message);
    // Readers keep a name until they hear it changed.
    QAccessibleEvent renamed(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

// Tells of a new text (a label's, or a picture's description) once it is
// painted: a text replaced again before that (a run's passes) is never
// heard, nor is one of a hidden window.
class ChangeAnnouncer : public QObject {
public:
    using Read = QString (*)(const QWidget*);
    ChangeAnnouncer(QWidget* widget, Read read)
        : QObject(widget), widget_(widget), read_(read), heard_(read(widget)) {
        setObjectName(QLatin1String(Name));
        widget->installEventFilter(this);
    }
    static constexpr const char* Name = "ChangeAnnouncer";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            const QString now = read_(widget_);
            if (now != heard_) {
                heard_ = now;
                Announce(widget_, SpokenText(now));
            }
        }
        return false;
    }

private:
    QWidget* widget_;
    Read read_;
    QString heard_;
};

QString LabelText(const QWidget* label) { return static_cast<const QLabel*>(label)->text(); }

// Qt sends a new description as an object, not a text, and Orca drops it;
// so a picture's new description is announced, once it has held for a
// moment: a drag or a run of zooms is heard once, at its end.
class DescriptionAnnouncer : public QObject {
public:
    explicit DescriptionAnnouncer(QWidget* picture) : QObject(picture), picture_(picture) {
        setObjectName(QLatin1String(Name));
        settle_.setSingleShot(true);
        settle_.setInterval(250);
        QObject::connect(&settle_, &QTimer::timeout, this, [this] {
            const QString now = picture_->accessibleDescription();
            if (now == heard_ || !picture_->isVisible()) return;
            heard_ = now;
            Announce(picture_, SpokenText(now));
        });
    }
    void Changed() { settle_.start(); }
    // Found by name: findChild cannot tell classes without a meta-object.
    static constexpr const char* Name = "DescriptionAnnouncer";

private:
    QWidget* picture_;
    QTimer settle_;
    QString heard_;
};

// Qt's own line edit reports every run of text attributes as empty, at
// the caret too, and Orca then reads the field only up to there. This text
// is one run without attributes and otherwise the plain field's: text,
// caret, selection, editing.
class LineText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Edit()->hasSelectedText()) return;
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        const QString all = Edit()->text();
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        // The field shows its text from the left of its contents; a text
        // longer than the field is scrolled, which this leaves out.
        QStyleOptionFrame option;
        option.initFrom(Edit());
        const QRect contents = Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Edit());
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QString all = Edit()->text();
        if (offset < 0 || offset > all.size()) return {};
        const int left = metrics.horizontalAdvance(all.left(offset));
        const int width = offset < all.size() ? metrics.horizontalAdvance(all.at(offset)) : 1;
        const QRect local(contents.left() + 2 + left, contents.top(), width, contents.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { Edit()->setCursorPosition(startIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Edit()->isReadOnly()) return;
        QString all = Edit()->text();
        if (startOffset < 0 || endOffset < startOffset || endOffset > all.size()) return;
        Edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
    }

protected:
    virtual QLineEdit* Edit() const = 0;
};

class LineEdit : public QAccessibleWidget, public LineText {
public:
    explicit LineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    using QAccessibleWidget::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Edit()->text();
        QString text = QAccessibleWidget::text(t);
        // A spin field's text part is named as its field.
        if (t == QAccessible::Name && text.isEmpty())
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(Edit()->parentWidget()))
                text = QAccessible::queryAccessibleInterface(spin)->text(QAccessible::Name);
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        if (!Edit()->isReadOnly()) Edit()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

protected:
    QLineEdit* Edit() const override { return static_cast<QLineEdit*>(widget()); }
};

// Tells of a spin field's new value after a step (the arrow keys, the
// wheel, a click on an arrow), not after each typed digit, which the text
// events already tell.
class StepTeller : public QObject {
public:
    StepTeller(QAbstractSpinBox* spin, QLineEdit* edit) : QObject(spin), spin_(spin), edit_(edit) {
        setObjectName(QLatin1String(Name));
        spin->installEventFilter(this);
    }
    static constexpr const char* Name = "StepTeller";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != spin_) return false;
        bool step = event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonRelease;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            step =
                key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        }
        if (step)
            QMetaObject::invokeMethod(
                this, [this, before = edit_->text()] { TellIfChanged(before); }, Qt::QueuedConnection);
        return false;
    }

private:
    void TellIfChanged(const QString& before) {
        if (!edit_ || edit_->text() == before) return;
        bool read = false;
        const int value = edit_->text().trimmed().toInt(&read);
        if (!read) return;
        QAccessibleValueChangeEvent event(spin_, value);
        QAccessible::updateAccessibility(&event);
    }

    QAbstractSpinBox* spin_;
    QPointer<QLineEdit> edit_;
};

// The integer spin field: Qt's spin-box interface reads a "value" property
// it has not, so it is heard as 0 and tells of no step. This one reads its
// value from the text, has the text of its text part, and tells of every
// new value.
class SpinField : public QAccessibleWidget, public QAccessibleValueInterface, public LineText {
public:
    SpinField(QAbstractSpinBox* spin, QLineEdit* edit)
        : QAccessibleWidget(spin, QAccessible::SpinBox), edit_(edit) {
        if (!spin->findChild<QObject*>(QLatin1String(StepTeller::Name), Qt::FindDirectChildrenOnly))
            new StepTeller(spin, edit);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    using QAccessibleWidget::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QVariant currentValue() const override {
        bool read = false;
        const int value = Edit()->text().trimmed().toInt(&read);
        return read ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override { Edit()->setText(QString::number(value.toInt())); }
    QVariant maximumValue() const override { return widget()->property("MaxValue"); }
    QVariant minimumValue() const override { return widget()->property("MinValue"); }
    QVariant minimumStepSize() const override { return 1; }

protected:
    QLineEdit* Edit() const override { return edit_; }

private:
    QPointer<QLineEdit> edit_;
};

class Picture : public QAccessibleWidget {
public:
    explicit Picture(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Description ? SpokenText(text) : text;
    }
};

// Tells that the row of the table's caret has the focus.
void FocusCurrentRow(QPlainTextEdit* memo) {
    if (!memo->hasFocus() || RowCount(memo) == 0) return;
    QAccessibleEvent event(memo, QAccessible::Focus);
    event.setChild(memo->textCursor().blockNumber());
    QAccessible::updateAccessibility(&event);
}

// The table's caret starts where the last "Zeichnen" left it, at the end;
// Tab brings it to the first row, the heading, as a reader starts a table,
// and the row is heard after the table's name.
class FirstRowOnTab : public QObject {
public:
    explicit FirstRowOnTab(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
        memo->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == memo_ && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                memo_->textCursor().atEnd())
                memo_->setTextCursor(QTextCursor(memo_->document()));
            // After Qt's own focus event for the table.
            QMetaObject::invokeMethod(
                memo_, [memo = memo_] { FocusCurrentRow(memo); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPlainTextEdit* memo_;
};

// Entering a table names its table and its size; the cell that the arrows
// move from is then told to have the focus, so it is heard too.
class CurrentCellOnFocus : public QObject {
public:
    explicit CurrentCellOnFocus(QAbstractItemView* view) : QObject(view), view_(view) {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(
                view_, [view = view_] { FocusCurrentCell(view); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void FocusCurrentCell(QAbstractItemView* view) {
        const QModelIndex current = view->currentIndex();
        if (!view->hasFocus() || !current.isValid() || !QAccessible::isActive()) return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
        QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
        if (!cell) return;
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

    QAbstractItemView* view_;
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
    if (widget->property(PictureProperty).toBool()) return new Picture(widget);
    if (widget->property(AnnouncerProperty).isValid()) return new Announcer(widget);
    if (className == QLatin1String("QLabel") && widget->property(ResultProperty).toBool())
        return new ResultLabel(static_cast<QLabel*>(widget));
    if (className == QLatin1String("QLineEdit")) return new LineEdit(static_cast<QLineEdit*>(widget));
    if (className == QLatin1String("TSpinEdit"))
        if (auto* edit = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            return new SpinField(static_cast<QAbstractSpinBox*>(widget), edit);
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
    // Tab reaches it, so its description is heard.
    if (picture->focusPolicy() == Qt::NoFocus) picture->setFocusPolicy(Qt::TabFocus);
    picture->setAccessibleName(name);
    DropCachedInterface(picture);
}

void MakeResultLabel(QLabel* label, const QString& description) {
    label->setProperty(ResultProperty, true);
    // Qt tells of a new text only while the label has no name of its own.
    label->setAccessibleName(QString());
    if (!description.isEmpty()) label->setAccessibleDescription(description);
    if (!label->findChild<QObject*>(QLatin1String(ChangeAnnouncer::Name), Qt::FindDirectChildrenOnly))
        new ChangeAnnouncer(label, &LabelText);
    DropCachedInterface(label);
}

void MakeValueTable(QPlainTextEdit* memo, const QString& name) {
    memo->setProperty(ValueTableProperty, true);
    memo->setAccessibleName(name);
    new FirstRowOnTab(memo);
    DropCachedInterface(memo);
    QObject::connect(memo, &QPlainTextEdit::cursorPositionChanged, memo, [memo] { FocusCurrentRow(memo); });
}

void MakeReadableTable(QAbstractItemView* table) { new CurrentCellOnFocus(table); }

void DescribePicture(QWidget* picture, const QString& description) {
    if (picture->accessibleDescription() == description) return;
    picture->setAccessibleDescription(description);
    if (!QAccessible::isActive()) return;
    auto* announcer = static_cast<DescriptionAnnouncer*>(
        picture->findChild<QObject*>(QLatin1String(DescriptionAnnouncer::Name), Qt::FindDirectChildrenOnly));
    if (!announcer) announcer = new DescriptionAnnouncer(picture);
    announcer->Changed();
}

QString ValueRowText(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) return SpokenText(line);
    const QString x = line.left(tab);
    const QString y = line.mid(tab + 1);
    // The heading names the columns as the rows do.
    if (x == QLatin1String("x") && y == QLatin1String("y")) return QStringLiteral("x, f von x");
    return QStringLiteral("x ") + SpokenText(x) + QStringLiteral(", f von x ") + SpokenText(y);
}

QString SpokenText(const QString& shown) {
    // "3,253E-19": espeak-ng splits the number at the comma and drops the
    // exponent's sign. Only an E between digits is an exponent.
    static const QRegularExpression exponent(QStringLiteral("(\\d)E(-?)(\\d+)"));
    static const QRegularExpression function(QStringLiteral("\\bf('?)\\(([^()]*)\\)"));
    QString spoken = shown;
    spoken.replace(exponent, QStringLiteral("\\1 mal 10 hoch \\2\\3"));
    spoken.replace(QStringLiteral("hoch -"), QStringLiteral("hoch minus "));
    // "·" would be "Mittelpunkt", "f(x)" "f Runde Klammer auf x …".
    spoken.replace(QChar(0x00B7), QStringLiteral(" mal "));
    spoken.replace(function, QStringLiteral("f\\1 von \\2"));
    spoken.replace(QStringLiteral("f' von"), QStringLiteral("f Strich von"));
    // "2^3 Teilintervalle": the circumflex would be named.
    static const QRegularExpression power(QStringLiteral("(\\d)\\^(\\d+) "));
    spoken.replace(power, QStringLiteral("\\1 hoch \\2 "));
    return spoken;
}
