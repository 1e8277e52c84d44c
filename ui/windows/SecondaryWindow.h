// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help, info and Cartesian windows: fixed top-levels, hidden until the
// main window opens one, kept above it while shown. They announce opening
// and closing; the main window disables and enables itself on these.

#include <QPointer>
#include <QWidget>

class TSecondaryWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the window this one stays above; it is no Qt parent.
    TSecondaryWindow(QWidget* owner, const QString& name, const QString& caption, int clientWidth,
                     int clientHeight);

    // Centred on the screen, above the owner and active; then Opened.
    void ShowAboveOwner();
    QWidget* Owner() const { return owner_; }

signals:
    void Opened();
    // The window hides and keeps its contents for the next showing.
    void Closed();

protected:
    // FormClose: the window only hides.
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> owner_;
};
