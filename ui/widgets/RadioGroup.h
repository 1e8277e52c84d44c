// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A captionless group of radio buttons in one column; ItemIndex -1 means
// none selected.

#include <QList>
#include <QRadioButton>
#include <QStringList>

#include "widgets/GroupBox.h"

class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const QStringList& items);

    int ItemIndex() const;
    void SetItemIndex(int index);
    const QList<QRadioButton*>& Buttons() const { return buttons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeButtons();

    QList<QRadioButton*> buttons_;
};
