// SPDX-License-Identifier: GPL-3.0-or-later
// The throttled message pass: a real pass only when the interval has passed
// since the last one, the clock looked at every CallsPerClockRead calls.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <gtest/gtest.h>

#include "runs/MessagePass.h"

namespace {

using namespace std::chrono_literals;

ThrottledPass::Clock::time_point fakeNow;
ThrottledPass::Clock::time_point FakeClock() { return fakeNow; }

// Counts the posted events that a real pass delivers.
class Receiver : public QObject {
public:
    int Delivered = 0;
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++Delivered;
        return true;
    }
};

class ThrottledPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        QCoreApplication::processEvents();
        fakeNow = {};
    }
    // Calls the pass `calls` times with one event waiting; true when a real
    // pass delivered it during the last call, and not before.
    bool PassesOnTheLastCall(ThrottledPass& pass, int calls) {
        Receiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        for (int i = 1; i < calls; ++i) pass();
        const bool early = receiver.Delivered != 0;
        pass();
        const bool delivered = receiver.Delivered != 0;
        QCoreApplication::removePostedEvents(&receiver);
        return !early && delivered;
    }
    bool NoPassIn(ThrottledPass& pass, int calls) {
        Receiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        for (int i = 0; i < calls; ++i) pass();
        const bool none = receiver.Delivered == 0;
        QCoreApplication::removePostedEvents(&receiver);
        return none;
    }
};

TEST_F(ThrottledPassTest, NoPassWhileTheClockStands) {
    ThrottledPass pass(&FakeClock);
    EXPECT_TRUE(NoPassIn(pass, 100 * ThrottledPass::CallsPerClockRead));
}

TEST_F(ThrottledPassTest, PassAtTheFirstClockReadAfterTheInterval) {
    ThrottledPass pass(&FakeClock);
    fakeNow += 10ms;
    EXPECT_TRUE(PassesOnTheLastCall(pass, ThrottledPass::CallsPerClockRead));
    // The interval counts from that pass.
    fakeNow += 9ms;
    EXPECT_TRUE(NoPassIn(pass, 3 * ThrottledPass::CallsPerClockRead));
    fakeNow += 1ms;
    EXPECT_TRUE(PassesOnTheLastCall(pass, ThrottledPass::CallsPerClockRead));
}

TEST_F(ThrottledPassTest, TimeThatPassesBetweenClockReadsWaitsForTheNextRead) {
    ThrottledPass pass(&FakeClock);
    for (int i = 0; i < ThrottledPass::CallsPerClockRead + 5; ++i) pass();
    fakeNow += 1s;
    // The clock was read at the 256th call; the next read is 251 calls on.
    EXPECT_TRUE(PassesOnTheLastCall(pass, ThrottledPass::CallsPerClockRead - 5));
}

}  // namespace
