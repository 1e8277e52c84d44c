// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain and error message boxes go through one reporter, so tests can
// record them instead of opening a modal dialog; and every handler is
// entered through Guarded, so no exception crosses a Qt frame.

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

class MessageReporter {
public:
    virtual ~MessageReporter() = default;
    // Caption "Kurvilo", the text, one OK button, no icon; modal, centred.
    virtual void ShowMessage(const QString& text);
    // The same with the error icon; the text is already the box text.
    virtual void ShowError(const QString& text);
};

MessageReporter& Reporter();
// Replaces the reporter (tests); nullptr restores the message boxes.
void SetReporter(MessageReporter* reporter);

// The error box's text: "." appended when the last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Reports an exception that reached a handler's edge.
void ReportException(const std::exception& error);

template <class F>
void Guarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportException(std::runtime_error("Unbekannter Fehler"));
    }
}
