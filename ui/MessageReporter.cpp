#include "MessageReporter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "Extended.h"

namespace {

// A message box that places itself in the middle of the screen rather than
// over the active window.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& text)
        : QMessageBox(icon, QStringLiteral("Kurvilo"), text, QMessageBox::Ok) {
        // A plain "OK", as on every other button of the program.
        if (QAbstractButton* ok = button(QMessageBox::Ok)) ok->setIcon(QIcon());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (event->spontaneous()) return;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize size = frameGeometry().size();
            move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
        }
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
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ReportException(const std::exception& error) {
    // A kurvilo::RuntimeError carries the user's German message, whole: a
    // quoted text may hold a NUL, where what() would end. Anything else (out
    // of memory, a library fault) is shown the same way.
    if (const auto* runtimeError = dynamic_cast<const kurvilo::RuntimeError*>(&error)) {
        const std::string& message = runtimeError->Message();
        Reporter().ShowError(ErrorBoxText(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()))));
        return;
    }
    Reporter().ShowError(ErrorBoxText(QString::fromUtf8(error.what())));
}
