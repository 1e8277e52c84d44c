// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One computation at a time on a thread of its own, for a window that stays
// usable meanwhile. Starting another or stopping ends the last one and waits
// for it; what a computation posts reaches the window's thread as queued
// calls, and those of a replaced run are dropped. The program's end stops
// it too, since the program does not delete its windows.

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

class WindowWorker {
public:
    // owner: the window whose thread the posts reach; it holds the worker.
    explicit WindowWorker(QObject* owner) : owner_(owner) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, owner,
                         [this] { Stop(); });
    }
    ~WindowWorker() { Stop(); }
    WindowWorker(const WindowWorker&) = delete;
    WindowWorker& operator=(const WindowWorker&) = delete;

    // The flag the computation watches.
    const std::atomic<bool>& StopFlag() const { return stop_; }
    // Asks the computation to end without waiting for it.
    void RequestStop() { stop_ = true; }
    // Ends the computation and waits for it; what it posted is dropped.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        stop_ = false;
        ++generation_;
    }
    // Waits for a computation whose work has returned (from its last post).
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool Joinable() const { return thread_.joinable(); }

    // Stops the last computation, then runs work(post) on the thread:
    // post(call) runs call on the owner's thread unless a later Start or
    // Stop has replaced this run by then.
    template <class Work>
    void Start(Work work) {
        Stop();
        const std::uint64_t generation = generation_;
        auto post = [this, generation](auto call) {
            QMetaObject::invokeMethod(
                owner_,
                [this, generation, call = std::move(call)]() mutable {
                    if (generation == generation_) call();
                },
                Qt::QueuedConnection);
        };
        thread_ = std::thread([work = std::move(work), post]() mutable { work(post); });
    }

private:
    QObject* owner_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::uint64_t generation_ = 0;
};
