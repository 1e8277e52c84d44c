// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus from the keyboard: Alt alone and F10 open a window's menu bar, and
// every menu and entry has a mnemonic (Alt+letter). The letters are
// underlined only while the keyboard works the menus (Alt held, or a menu
// opened from the keyboard), so the menu bar looks as it does without them.

#include <QString>

class QMenu;

// Installs the style and the event filter once; call before the first menu
// bar is made.
void UseKeyboardMenus();

// Gives each entry of `menu` without a mnemonic a letter no other entry
// has: the initial of its last word, else of an earlier one, else its first
// free letter ("Rechteckverfahren (Obersumme)": O).
void GiveMnemonics(QMenu* menu);

// `caption` with its mnemonic on the first `letter` (case as in the
// caption): "Datei", 'D' gives "&Datei". A letter the caption lacks leaves
// it as it is.
QString WithMnemonic(const QString& caption, QChar letter);
