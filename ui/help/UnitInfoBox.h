// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The info window: name and version, the maker's notice and addresses,
// and the terms of use.

#include <QString>

#include "windows/SecondaryWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The controls of the info window, named as their objectName.
struct InfoBoxUi {
    QPushButton* OKButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* Label1 = nullptr;
};

class TInfoBox : public TSecondaryWindow {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* owner);

    const InfoBoxUi& Ui() const { return ui_; }

    // Shows the window (the main window disables itself), then writes the
    // title, the version and the maker's notice into InfoLabel.
    void ShowInfo(const QString& Title, const QString& Version);

    void FormCreate();
    void OKButtonClick();
    void Label1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InfoBoxUi ui_;
};
