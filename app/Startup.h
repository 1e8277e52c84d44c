// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program sets up before its windows: the command line (a short
// German usage, the version, and a start that ends on its own once the main
// window is shown, for tests of an installed program) and the icon.

#include <QIcon>
#include <QStringList>

struct StartOptions {
    bool Exit = false;  // the command line is handled: end with ExitCode
    int ExitCode = 0;
    bool QuitWhenShown = false;
};

// Reads the arguments, program name first, before the application object
// exists, so that the usage and the version need no display. Qt's own
// options (-platform, -style, ...) are accepted and left to Qt.
// Prints the usage or the version to standard output and an error to
// standard error.
StartOptions ParseCommandLine(const QStringList& arguments);

// Ends the message loop with 0 once the main window is on the screen (visible
// and exposed), or with 1 when it does not get there within a few seconds or
// shows no icon.
void QuitWhenMainWindowShown();

// Qt's own texts (the file dialog, the edit fields' menus) in German, where
// the system has Qt's translations; else they stay as Qt wrote them.
void UseGermanQtTexts();

// The program's icon in every size it is drawn in.
QIcon ApplicationIcon();
