// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/EnterShortcuts.h"

#include <QKeyEvent>
#include <QWidget>

#include "runs/MessageReporter.h"

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

void EnterShortcuts::Add(QWidget* field, std::function<void()> command) {
    shortcuts_.push_back({field, std::move(command)});
    field->installEventFilter(this);
}

const EnterShortcuts::Shortcut* EnterShortcuts::ShortcutOf(const QObject* field) const {
    for (const Shortcut& shortcut : shortcuts_)
        if (shortcut.Field == field) return &shortcut;
    return nullptr;
}

bool EnterShortcuts::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key->key()) && !key->isAutoRepeat() && ShortcutOf(watched)) {
            pressedIn_ = watched;
            pressedKey_ = key->key();
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press only, as the key-up event of the
        // window system does.
        if (key->isAutoRepeat() || !IsEnterKey(key->key())) break;
        if (pressedIn_ != watched || pressedKey_ != key->key()) break;
        pressedIn_.clear();
        if (const Shortcut* shortcut = ShortcutOf(watched)) Guarded(shortcut->Command);
        break;
    }
    case QEvent::FocusOut:
        // A press whose field lost the focus before the release (a window
        // opened on it) is forgotten.
        if (watched == pressedIn_) pressedIn_.clear();
        break;
    default: break;
    }
    return false;
}
