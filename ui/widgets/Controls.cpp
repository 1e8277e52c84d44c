// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Controls.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "widgets/GroupBox.h"
#include "widgets/SpinEdit.h"

namespace {

constexpr const char* HintProperty = "hint";

// Keeps the labels of a container sized to their text: a label whose text
// changes asks its parent's layout to recompute, and this layout, which
// places nothing, answers by fitting every label at once.
class LabelSizer : public QLayout {
public:
    // Passing the parent to QLayout installs this as the container's layout, and the container
    // then owns it. Without a size constraint it leaves the container's fixed geometry alone.
    explicit LabelSizer(QWidget* parent) : QLayout(parent) { setSizeConstraint(SetNoConstraint); }

    // A layout takes ownership of an item handed to it. Since none is kept here, it is deleted at
    // once instead of leaking.
    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    QSize sizeHint() const override { return {}; }

    // Qt calls this when a child reports changed geometry, as a label does after a new text. Just
    // the direct children are fitted; labels in a nested box belong to that box's own sizer.
    void invalidate() override {
        QLayout::invalidate();
        if (QWidget* container = parentWidget())
            for (QLabel* label : container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                FitLabelToText(label);
    }
};

// Returns the pointer with its concrete type, so a caller can create, name and place a control in
// one expression. The geometry is relative to the parent.
template <class Control>
Control* Named(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

}  // namespace

// The property keeps the hint unsplit for HintAround, while the description joins its parts:
// "n|Number of strips" is read as "n Number of strips". Parts are looked up at the moment of the
// call, so a child added later gets no description.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setProperty(HintProperty, hint);
    // A screen reader reads the hint as the description, both parts of it,
    // also on the parts that take the focus (radio buttons, a spin field's
    // text).
    const QString description = hint.contains(QLatin1Char('|'))
                                    ? hint.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + LongHint(hint)
                                    : hint;
    widget->setAccessibleDescription(description);
    for (QWidget* part : widget->findChildren<QWidget*>())
        if (part->focusPolicy() != Qt::NoFocus) part->setAccessibleDescription(description);
}

// The nearest hint wins, starting with the widget itself. An empty hint does not end the search,
// so such a widget takes over its parent's; a null widget gives an empty string.
QString HintAround(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(HintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

// Cuts at the first bar, so "a|b|c" gives "b|c". A hint without a bar serves whole as its own long
// form.
QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The split keeps empty lines, which add height but no width. With a line spacing of 11, "A\n\nB"
// becomes 3 * 13 = 39 pixels high, and an empty text still takes one line. The + 1 turns the
// rectangle's last pixel column into a width.
void FitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        // The advance, or more where the last glyph reaches beyond it.
        width = std::max({width, metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1});
    }
    const int lineHeight = std::max(13, metrics.lineSpacing());
    label->resize(width, lineHeight * static_cast<int>(lines.size()));
}

QLabel* NewLabel(QWidget* parent, const char* name, int left, int top, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    // Fitted here as well, because the parent may have no LabelSizer to do it.
    FitLabelToText(label);
    return label;
}

QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QRect& geometry, const QString& caption) {
    auto* box = Named(new TGroupBox(parent, caption), name, geometry);
    new LabelSizer(box);
    return box;
}

QWidget* NewPanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = Named(new QWidget(parent), name, geometry);
    new LabelSizer(panel);
    return panel;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                   const QString& hint) {
    auto* edit = Named(new QLineEdit(text, parent), name, geometry);
    SetHint(edit, hint);
    // Show the start of a text longer than the field.
    edit->setCursorPosition(0);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                       const QString& hint) {
    auto* button = Named(new QPushButton(caption, parent), name, geometry);
    SetHint(button, hint);
    return button;
}

TSpinEdit* NewSpinEdit(QWidget* parent, const char* name, const QRect& geometry, std::int32_t minValue,
                       std::int32_t maxValue, std::int32_t value, const QString& hint, int maxLength) {
    auto* spin = Named(new TSpinEdit(parent, minValue, maxValue, value, maxLength), name, geometry);
    // Set after construction, because SetHint reaches the field's inner parts only once they
    // exist.
    SetHint(spin, hint);
    return spin;
}

TSpinEdit* NewSpinEdit(QWidget* parent, const QRect& geometry, const kurvilo::SpinFieldInfo& field,
                       const QString& hint) {
    return NewSpinEdit(parent, field.Name, geometry, field.Limits.Min, field.Limits.Max, field.Value, hint,
                       field.MaxLength);
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const QRect& geometry, bool readOnly,
                        MemoScrollBar scrollBar, int margin) {
    auto* memo = Named(new QPlainTextEdit(parent), name, geometry);
    memo->setVerticalScrollBarPolicy(scrollBar == MemoScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the memo's width, so no text lies out of reach although the horizontal bar is
    // off.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(margin);
    // Tab moves on to the next control instead of typing a tab character, so keyboard users can
    // leave the memo.
    memo->setTabChangesFocus(true);
    if (readOnly) {
        memo->setReadOnly(true);
        // Has to follow setReadOnly, which resets these flags to selection by mouse alone. The
        // keyboard flag lets a reader select and copy without a mouse.
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    return memo;
}

QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& caption) {
    // The bar is made the parent because addMenu does not take ownership; this way the menu is
    // deleted with the bar.
    auto* menu = new QMenu(caption, bar);
    menu->setObjectName(QLatin1String(name));
    bar->addMenu(menu);
    return menu;
}

QAction* NewAction(QMenu* menu, const char* name, const QString& caption) {
    // The menu creates and owns the action, so callers keep the pointer without deleting it.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* NewSeparator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}
