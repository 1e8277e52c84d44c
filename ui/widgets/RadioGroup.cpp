// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>

TRadioGroup::TRadioGroup(QWidget* parent, const QStringList& items) : TGroupBox(parent) {
    for (const QString& item : items) {
        buttons_.append(new QRadioButton(item, this));
    }
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const {
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive radio button refuses to be unchecked; lift the
    // exclusivity for the moment to clear the selection.
    for (QRadioButton* button : buttons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    TGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    TGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) ArrangeButtons();
}

// The buttons share the height below a caption line evenly, one column
// spanning the width less a small margin each side; the remainder of the
// division is split above and below.
void TRadioGroup::ArrangeButtons() {
    const int count = static_cast<int>(buttons_.size());
    if (count == 0) return;
    const int fontHeight = QFontMetrics(font()).height();
    const int free = height() - fontHeight - 5;
    if (free < count) return;
    const int buttonHeight = free / count;
    const int top = fontHeight + 1 + (free % count) / 2;
    const int buttonWidth = width() - 10;
    for (int i = 0; i < count; ++i)
        buttons_[i]->setGeometry(4, top + i * buttonHeight, buttonWidth, buttonHeight);
}
