#pragma once
// The info window: name and version, the maker's notice and addresses,
// and the terms of use.

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TInfoBox : public QWidget {
    Q_OBJECT
public:
    TInfoBox();

    QPushButton* OKButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* Label1 = nullptr;

    // Shows the window, disables the main window, then writes the title,
    // the version and the maker's notice into InfoLabel.
    void ShowInfo(const QString& Title, const QString& Version);

    void FormCreate();
    void OKButtonClick();
    void Label1Click();
    // Enables the main window again; the window only hides.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
