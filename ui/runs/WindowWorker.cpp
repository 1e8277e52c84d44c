// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/WindowWorker.h"

#include <QCoreApplication>
#include <thread>

// Owns the thread and ends it by flag and join, before each new start, on destruction and when the
// application quits.
struct WindowWorker::Thread {
    std::thread Running;
};

WindowWorker::WindowWorker(QObject* owner) : owner_(owner), thread_(std::make_unique<Thread>()) {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, owner, [this] { Stop(); });
}

WindowWorker::~WindowWorker() { Stop(); }

void WindowWorker::Stop() {
    stop_ = true;
    Join();
    // Cleared only after the join, or the computation could miss the request.
    stop_ = false;
    // Calls still queued carry the old number and are dropped on delivery.
    ++generation_;
}

void WindowWorker::Join() {
    if (thread_->Running.joinable()) thread_->Running.join();
}

bool WindowWorker::Joinable() const { return thread_->Running.joinable(); }

// Start has joined the previous thread; assigning over a joinable std::thread would terminate the
// program.
void WindowWorker::Launch(std::function<void()> run) { thread_->Running = std::thread(std::move(run)); }
