// Waiting in tests of code that lives in the event loop: the events run while the test waits.
#pragma once

#include <QCoreApplication>
#include <chrono>

namespace testing_support {

// Runs the events until `done` holds or time is up; returns whether it holds.
template <typename Condition>
bool waitFor(Condition done, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

}  // namespace testing_support
