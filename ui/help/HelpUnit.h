// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: how to type the function, and how to enable a button
// that an error has left disabled; on its second page, notes on the
// windows under "Extras".

#include "windows/SecondaryWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The controls of the help window, named as their objectName.
struct HelpFormUi {
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* NoticeLabel = nullptr;
    // The second page, in the same window: the notes on the Extras windows
    // in a memo that scrolls, and the button that turns between the pages.
    QLabel* ExtrasLabel = nullptr;
    QPlainTextEdit* ExtrasMemo = nullptr;
    QPushButton* PageButton = nullptr;
};

class THelpForm : public TSecondaryWindow {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* owner);

    const HelpFormUi& Ui() const { return ui_; }
    // The notes on the Extras windows instead of the first page, or back.
    void ShowExtrasPage(bool extras);
    bool ExtrasPageShown() const;

private:
    HelpFormUi ui_;
};
