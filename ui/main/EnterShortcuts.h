// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Return or keypad Enter (whatever the modifiers) released in a field runs
// the field's command, also while the command's button is disabled. Only a
// release whose press reached the same field counts: an Enter whose press
// closed a message box or another window must not run the command again on
// its release, which would reopen the same box for ever.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

class EnterShortcuts : public QObject {
public:
    explicit EnterShortcuts(QObject* parent) : QObject(parent) {}

    // The command runs through the guard.
    void Add(QWidget* field, std::function<void()> command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shortcut {
        QObject* Field;
        std::function<void()> Command;
    };
    const Shortcut* ShortcutOf(const QObject* field) const;

    std::vector<Shortcut> shortcuts_;
    // The field that took the last press of an Enter key, and that key.
    QPointer<QObject> pressedIn_;
    int pressedKey_ = 0;
};
