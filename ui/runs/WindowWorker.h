// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One computation at a time on a thread of its own, for a window that stays
// usable meanwhile. Starting another or stopping ends the last one and waits
// for it; what a computation posts reaches the window's thread as queued
// calls, and those of a replaced run are dropped. The program's end stops
// it too, since the program does not delete its windows.

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class WindowWorker {
public:
    // owner: the window whose thread the posts reach; it holds the worker.
    explicit WindowWorker(QObject* owner);
    ~WindowWorker();
    WindowWorker(const WindowWorker&) = delete;
    WindowWorker& operator=(const WindowWorker&) = delete;

    // The flag the computation watches.
    const std::atomic<bool>& StopFlag() const { return stop_; }
    // Asks the computation to end without waiting for it.
    void RequestStop() { stop_ = true; }
    // Ends the computation and waits for it; what it posted is dropped.
    void Stop();
    // Waits for a computation whose work has returned (from its last post).
    void Join();
    bool Joinable() const;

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
        Launch([work = std::move(work), post]() mutable { work(post); });
    }

private:
    // The thread itself lives in WindowWorker.cpp, so that the windows'
    // headers do not carry <thread> into every unit that includes them.
    struct Thread;
    void Launch(std::function<void()> run);

    QObject* owner_;
    std::unique_ptr<Thread> thread_;
    std::atomic<bool> stop_{false};
    std::uint64_t generation_ = 0;
};
