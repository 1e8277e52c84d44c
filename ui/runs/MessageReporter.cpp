// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/MessageReporter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QShowEvent>

#include "Extended.h"
#include "MainCommands.h"
#include "windows/FixedWindow.h"

namespace {

// The window a box stays above: the active one (the main window, or the
// Cartesian window above it), else the main window.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
    return nullptr;
}

// A message box that places itself in the middle of the screen rather than
// over the active window, and stays above the program's windows.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& text)
        : QMessageBox(icon, QStringLiteral("Kurvilo"), text, QMessageBox::Ok) {
        // A plain "OK", as on every other button of the program.
        if (QAbstractButton* ok = button(QMessageBox::Ok)) ok->setIcon(QIcon());
        KeepAbove(this, BoxOwner());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) CentreOnScreen(this);
    }
};

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    CentredMessageBox box(icon, text);
    box.exec();
}

MessageReporter* installed = nullptr;

}  // namespace

void MessageReporter::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void MessageReporter::ShowError(const QString& text) { ShowBox(QMessageBox::Critical, text); }

MessageReporter& Reporter() {
    static MessageReporter boxes;
    return installed ? *installed : boxes;
}

void SetReporter(MessageReporter* reporter) { installed = reporter; }

QString ErrorBoxText(const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    return QString::fromStdString(
        kurvilo::ErrorBoxText(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

void ReportException(const std::exception& error) {
    // A kurvilo::RuntimeError carries the user's German message, whole: a
    // quoted text may hold a NUL, where what() would end. Anything else (out
    // of memory, a library fault) is shown the same way.
    if (const auto* runtimeError = dynamic_cast<const kurvilo::RuntimeError*>(&error)) {
        Reporter().ShowError(QString::fromStdString(kurvilo::ErrorBoxText(runtimeError->Message())));
        return;
    }
    Reporter().ShowError(ErrorBoxText(QString::fromUtf8(error.what())));
}
