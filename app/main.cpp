// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "Forms.h"
#include "windows/ScaleFactor.h"
#include "Startup.h"

// Settles the command line first, then builds the application, its forms and the message loop,
// whose result becomes the exit code.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions options = ParseCommandLine(arguments);
    if (options.Exit) return options.ExitCode;

    // Has to precede the QApplication, as Qt reads scaling settings while constructing it.
    UseDesktopScaleFactors();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvilo"));
    QApplication::setApplicationVersion(QStringLiteral(KURVILO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("de.kurvilo.kurvilo"));
    QApplication::setWindowIcon(ApplicationIcon());
    UseGermanQtTexts();
    CreateForms();
    // The loop starts only in exec, so this can merely arrange its end.
    if (options.QuitWhenShown) QuitWhenMainWindowShown();
    return QApplication::exec();
}
