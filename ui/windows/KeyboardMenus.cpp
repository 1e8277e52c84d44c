// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KeyboardMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The application's style, but with Alt opening the menu bar and
// underlined mnemonics only while `underline` is set.
class KeyboardMenuStyle : public QProxyStyle {
public:
    explicit KeyboardMenuStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        if (hint == SH_UnderlineShortcut) return underline ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    bool underline = false;
};

KeyboardMenuStyle* Style() { return dynamic_cast<KeyboardMenuStyle*>(QApplication::style()); }

void ShowMnemonics(bool show) {
    KeyboardMenuStyle* style = Style();
    if (!style || style->underline == show) return;
    style->underline = show;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) w->update();
}

// F10 opens the first menu of its window's menu bar; Alt shows the
// mnemonics while it is held and while a menu it opened is open.
class KeyboardMenuFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt) {
                ShowMnemonics(true);
            } else if (!(key->modifiers() & Qt::AltModifier) && !QApplication::activePopupWidget() &&
                       !MenuBarActive()) {
                // Alt is up (its release may have gone to another window).
                ShowMnemonics(false);
            }
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier &&
                !QApplication::activePopupWidget()) {
                // The window the key was pressed in, whichever is active.
                const auto* receiver = qobject_cast<QWidget*>(watched);
                auto* window = qobject_cast<QMainWindow*>(receiver ? receiver->window() : nullptr);
                QMenuBar* bar = window ? window->menuBar() : nullptr;
                if (bar && !bar->actions().isEmpty()) {
                    ShowMnemonics(true);
                    bar->setActiveAction(bar->actions().first());
                    return true;
                }
            }
            break;
        }
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && !QApplication::activePopupWidget() &&
                !MenuBarActive())
                ShowMnemonics(false);
            break;
        case QEvent::Hide:
            // The last menu closed: the keyboard no longer works the menus.
            if (qobject_cast<QMenu*>(watched) && !MenuBarActive()) ShowMnemonics(false);
            break;
        case QEvent::FocusOut:
            if (qobject_cast<QMenuBar*>(watched)) ShowMnemonics(false);
            break;
        default: break;
        }
        return false;
    }

private:
    // A menu bar that Alt gave the focus, or whose menu is open.
    static bool MenuBarActive() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(w))
                if (QMenuBar* bar = window->menuBar(); bar && (bar->hasFocus() || bar->activeAction()))
                    return QApplication::activePopupWidget() != nullptr || bar->hasFocus();
        return false;
    }
};

}  // namespace

void UseKeyboardMenus() {
    if (Style()) return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(
        new KeyboardMenuStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion"))));
    qApp->installEventFilter(new KeyboardMenuFilter(qApp));
}

void GiveMnemonics(QMenu* menu) {
    const QList<QAction*> entries = menu->actions();
    QSet<QChar> taken;
    for (const QAction* entry : entries) {
        const qsizetype at = entry->text().indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < entry->text().size()) taken.insert(entry->text()[at + 1].toLower());
    }
    for (QAction* entry : entries) {
        const QString text = entry->text();
        if (entry->isSeparator() || text.contains(QLatin1Char('&'))) continue;
        // The words' initials from the last word on, then every letter.
        QList<qsizetype> candidates;
        for (qsizetype end = text.size(); end > 0;) {
            const qsizetype start = text.lastIndexOf(QLatin1Char(' '), end - 1) + 1;
            for (qsizetype i = start; i < end; ++i)
                if (text[i].isLetter()) {
                    candidates.append(i);
                    break;
                }
            end = start - 1;
        }
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i].isLetter()) candidates.append(i);
        for (const qsizetype i : candidates)
            if (!taken.contains(text[i].toLower())) {
                taken.insert(text[i].toLower());
                entry->setText(WithMnemonic(text, text[i]));
                break;
            }
    }
}

QString WithMnemonic(const QString& caption, QChar letter) {
    QString text = caption;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype at = text.indexOf(letter);
    if (at >= 0) text.insert(at, QLatin1Char('&'));
    return text;
}
