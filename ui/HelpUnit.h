#pragma once
// The help window: how to type the function, and how to enable a button
// that an error has left disabled.

#include <QWidget>

class QLabel;
class QPlainTextEdit;

class THelpForm : public QWidget {
    Q_OBJECT
public:
    THelpForm();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* NoticeLabel = nullptr;

    // Enables the main window again; the window only hides.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};
