// The digital-mode programs' UDP socket on Qt Network: datagrams arrive whole and in order, a
// flood from another thread never stops the event loop for long, a unicast port held by another
// program is refused as taken, and a multicast group is joined on the loopback and shared.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/qt_digital_receiver.h"
#include "support/qt_wait.h"
#include "support/udp_sender.h"

namespace {

using namespace std::chrono_literals;
using testing_support::waitFor;

using Sender = testing_support::UdpSender;
using OtherProgram = testing_support::BoundUdpPort;

TEST(DigitalReceiver, DatagramsArriveWholeAndInOrder) {
    std::vector<std::string> got;
    net::QtDigitalReceiver receiver([&](std::string_view d) { got.emplace_back(d); });
    ASSERT_TRUE(receiver.listen("127.0.0.1", 0, false).ok);
    ASSERT_GT(receiver.port(), 0);
    // The largest datagram UDP carries over IPv4, an empty one, and a few in between.
    const std::vector<std::string> sent = {std::string(65507, 'J'), "", "one",
                                           std::string(1500, 'x')};
    Sender sender;
    for (const std::string& d : sent) ASSERT_TRUE(sender.send(d, receiver.port()));
    ASSERT_TRUE(waitFor([&] { return got.size() == sent.size(); }));
    EXPECT_EQ(got, sent);
    EXPECT_EQ(receiver.datagrams(), 4);
    EXPECT_EQ(receiver.oversized(), 0);
}

TEST(DigitalReceiver, AFloodFromAnotherThreadNeverHoldsTheEventLoop) {
    long long handled = 0;
    // Each datagram costs what a contact written to the disk may cost.
    net::QtDigitalReceiver receiver([&](std::string_view) {
        ++handled;
        std::this_thread::sleep_for(200us);
    });
    ASSERT_TRUE(receiver.listen("127.0.0.1", 0, false).ok);
    std::atomic<bool> stop{false};
    std::atomic<long long> sent{0};
    std::thread flood([&, port = receiver.port()] {
        Sender sender;
        const std::string junk(300, '\xA5');
        while (!stop) sent += sender.send(junk, port) ? 1 : 0;
    });
    // A timer of the window's loop: the longest wait between two of its ticks.
    QElapsedTimer since;
    since.start();
    qint64 longest = 0;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, since.restart());
        ++ticks;
    });
    tick.start(10);
    waitFor([] { return false; }, 1500ms);
    stop = true;
    flood.join();
    tick.stop();
    EXPECT_GT(sent.load(), 10000);  // thousands a second
    EXPECT_GT(handled, 1000);
    EXPECT_LE(handled, sent.load());
    EXPECT_GT(ticks, 20);
    EXPECT_LT(longest, 300) << "ms between two ticks of the loop";
}

// A burst larger than the system keeps, read over several turns, and then a quiet moment: the
// socket still hears the next datagram.
TEST(DigitalReceiver, AfterABurstReadOverSeveralTurnsTheNextDatagramArrives) {
    std::vector<std::string> got;
    net::QtDigitalReceiver receiver([&](std::string_view d) { got.emplace_back(d); });
    ASSERT_TRUE(receiver.listen("127.0.0.1", 0, false).ok);
    Sender sender;
    for (int i = 0; i < 3000; ++i) sender.send(std::string(200, 'b'), receiver.port());
    waitFor([] { return false; }, 300ms);
    ASSERT_GT(got.size(), static_cast<std::size_t>(net::QtDigitalReceiver::kSlice));
    ASSERT_TRUE(sender.send("the next one", receiver.port()));
    EXPECT_TRUE(waitFor([&] { return got.back() == "the next one"; }));
}

TEST(DigitalReceiver, AUnicastPortAnotherProgramHoldsIsTaken) {
    for (bool reuse : {false, true}) {
        OtherProgram other(0, reuse);
        net::QtDigitalReceiver receiver([](std::string_view) {});
        const auto listening = receiver.listen("127.0.0.1", other.port, false);
        EXPECT_FALSE(listening.ok) << reuse;
        EXPECT_TRUE(listening.taken) << reuse << " " << listening.reason;
        EXPECT_EQ(receiver.port(), 0);
    }
    net::QtDigitalReceiver receiver([](std::string_view) {});
    const auto refused = receiver.listen("no address", 2237, false);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.taken);
}

TEST(DigitalReceiver, AMulticastGroupIsJoinedOnTheLoopbackAndShared) {
    std::vector<std::string> first, second;
    net::QtDigitalReceiver one([&](std::string_view d) { first.emplace_back(d); });
    const auto listening = one.listen("239.255.0.1", 0, true);
    ASSERT_TRUE(listening.ok) << listening.reason;
    // A second listener of the group on the same port: groups are shared.
    net::QtDigitalReceiver two([&](std::string_view d) { second.emplace_back(d); });
    ASSERT_TRUE(two.listen("239.255.0.1", one.port(), true).ok);
    Sender sender;
    ASSERT_TRUE(sender.send("to the group", one.port(), "239.255.0.1"));
    ASSERT_TRUE(waitFor([&] { return first.size() == 1 && second.size() == 1; }));
    EXPECT_EQ(first[0], "to the group");
    EXPECT_EQ(second[0], "to the group");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
