// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: how to type the function, and how to enable a button
// that an error has left disabled.

#include "windows/SecondaryWindow.h"

class QLabel;
class QPlainTextEdit;

// The controls of the help window, named as their objectName.
struct HelpFormUi {
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* NoticeLabel = nullptr;
};

class THelpForm : public TSecondaryWindow {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* owner);

    const HelpFormUi& Ui() const { return ui_; }

private:
    HelpFormUi ui_;
};
