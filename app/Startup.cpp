// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

// Turns the argument list into a StartOptions value and supplies setup steps for the application
// that follows. ParseCommandLine prints its messages through Print and records the outcome in Exit
// and ExitCode, leaving the actual return from the program to its caller. The timer that watches
// for the main window and the translator both take the application object as parent, so their
// functions must run after it is created.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The options that QGuiApplication and QApplication take for themselves.
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// Each of these takes the next argument as its value. Among the flags, "-platform offscreen" would
// leave "offscreen" as a positional argument, which is refused.
constexpr const char* QtValueOptions[] = {"platform",      "platformpluginpath",
                                          "platformtheme", "plugin",
                                          "qmljsdebugger", "qwindowgeometry",
                                          "qwindowicon",   "qwindowtitle",
                                          "session",       "display",
                                          "geometry",      "title",
                                          "name",          "visual",
                                          "style",         "stylesheet"};

QString Usage() {
    return QStringLiteral(
        "Aufruf: kurvilo [Optionen]\n"
        "Zeichnet, löst und integriert ein Polynom numerisch.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     zeigt diese Hilfe an\n"
        "  -v, --version  zeigt die Version an\n");
}

QString Error(const QString& what) {
    return QStringLiteral("kurvilo: %1\nAufruf: kurvilo [Optionen]; mehr mit „kurvilo --help“.\n").arg(what);
}

// An unknown option as it was typed, dashes included, without its value.
QString AsTyped(const QStringList& arguments, const QString& name) {
    // The parser reports names without dashes, so the arguments are searched for the original
    // spelling. "--foo=3" is cut to "--foo", matches the name "foo" and comes back as "--foo".
    for (const QString& argument : arguments) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed.startsWith(QLatin1Char('-')) &&
            QStringView(typed).mid(typed.startsWith(QLatin1String("--")) ? 2 : 1) == name) {
            return typed;
        }
    }
    return QStringLiteral("-") + name;
}

}  // namespace

StartOptions ParseCommandLine(const QStringList& arguments) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    QCommandLineOption quitWhenShown(QStringLiteral("quit-when-shown"));
    quitWhenShown.setFlags(QCommandLineOption::HiddenFromHelp);

    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version, quitWhenShown});
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    StartOptions options;
    // parse() only reports, whereas process() would need an application object and exit by itself.
    // If it fails with no unknown name, as when "-platform" comes last without a value, the
    // parser's own error text is shown. Errors are tested before help, so "-h foo" ends with code
    // 1 and without the help text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        Print(stderr,
              Error(unknown.isEmpty()
                        ? parser.errorText()
                        : QStringLiteral("unbekannte Option „%1“").arg(AsTyped(arguments, unknown.first()))));
        options.Exit = true;
        options.ExitCode = 1;
    } else if (!parser.positionalArguments().isEmpty()) {
        Print(stderr,
              Error(QStringLiteral("unerwartetes Argument „%1“").arg(parser.positionalArguments().first())));
        options.Exit = true;
        options.ExitCode = 1;
    } else if (parser.isSet(help)) {
        Print(stdout, Usage());
        options.Exit = true;
    } else if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("Kurvilo " KURVILO_VERSION "\n"));
        options.Exit = true;
    }
    options.QuitWhenShown = parser.isSet(quitWhenShown);
    return options;
}

void QuitWhenMainWindowShown() {
    auto* poll = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    // The lambda holds a copy of the started clock, so the time limit counts from this call, not
    // from the first tick.
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, clock] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // A window can be visible before it is exposed, and windowHandle() is null until a
            // native window exists, so the handle is tested before isExposed().
            if (window->objectName() == QLatin1String("MainForm") && window->isVisible() &&
                window->windowHandle() && window->windowHandle()->isExposed()) {
                poll->stop();
                // A missing resource still gives a non-null QIcon on some Qt versions;
                // only a pixmap shows that the icon is really built in.
                if (window->windowIcon().pixmap(QSize(16, 16)).isNull()) {
                    Print(stderr, QStringLiteral("kurvilo: das Programmsymbol fehlt\n"));
                    QCoreApplication::exit(1);
                } else {
                    QCoreApplication::exit(0);
                }
                // Leaves before the time check, which could otherwise replace the exit code just
                // set.
                return;
            }
        }
        if (clock.elapsed() > 10000) {
            poll->stop();
            Print(stderr, QStringLiteral("kurvilo: das Hauptfenster erscheint nicht\n"));
            QCoreApplication::exit(1);
        }
    });
    poll->start(10);
}

void UseGermanQtTexts() {
    // installTranslator() does not take ownership, so the application, as parent, frees the
    // translator at its end; one that fails to load is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // The size fills the folder name too, so 16 gives ":/icons/16/de.kurvilo.kurvilo.png", and
        // it tells QIcon which file suits a request.
        icon.addFile(QStringLiteral(":/icons/%1/de.kurvilo.kurvilo.png").arg(size), QSize(size, size));
    }
    return icon;
}
