// The control port's TCP layer over a fake transceiver: a client's commands wait while the line
// is backed up and go on when it drains, idle clients are closed, and a full server makes room
// for a new client by closing the one idle the longest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/fake_rig.h"
#include "net/qt_control_server.h"
#include "support/control_client.h"
#include "support/qt_wait.h"

namespace {

using namespace std::chrono_literals;
using windows_test::RawClient;

using testing_support::waitFor;

void runEventsFor(std::chrono::milliseconds wait) {
    waitFor([] { return false; }, wait);
}

class ControlServerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen("127.0.0.1", 0).ok); }
    int port() const { return server_.port(); }

    net_test::FakeRig rig_;
    int changes_ = 0;
    net::QtControlServer server_{rig_, [this] { ++changes_; }};
};

TEST_F(ControlServerTest, CommandsWaitWhileTheLineIsBackedUpAndGoOnWhenItDrains) {
    RawClient client(port());
    client.send("F 7000000\n");
    EXPECT_EQ(client.readUntil("\n"), "RPRT 0\n");
    ASSERT_EQ(rig_.calls, std::vector<std::string>{"F7000000"});

    rig_.backedUp = true;
    std::string burst;
    for (int i = 1; i <= 50; ++i) burst += "F " + std::to_string(7000000 + i) + "\n";
    client.send(burst);
    runEventsFor(300ms);
    // Nothing more reached the transceiver, nothing was answered, the client is still there.
    EXPECT_EQ(rig_.calls.size(), 1u);
    EXPECT_EQ(client.readUntil("\n", 50ms), "");
    EXPECT_FALSE(client.closedByServer(10ms));
    // Another client's commands wait as well.
    RawClient other(port());
    other.send("T 1\n");
    runEventsFor(100ms);
    EXPECT_EQ(rig_.calls.size(), 1u);

    rig_.backedUp = false;
    ASSERT_TRUE(waitFor([&] { return rig_.calls.size() == 52u; }));
    EXPECT_EQ(rig_.calls[1], "F7000001");
    EXPECT_EQ(rig_.calls[50], "F7000050");
    EXPECT_EQ(rig_.calls[51], "TX");
    std::string answers;
    for (int i = 0; i < 50; ++i) answers += "RPRT 0\n";
    EXPECT_EQ(client.readUntil(answers), answers);
    EXPECT_EQ(other.readUntil("\n"), "RPRT 0\n");
}

TEST_F(ControlServerTest, AClientThatSendsNoCommandIsClosedAfterTheIdleLimit) {
    server_.setIdleLimit(400ms);
    RawClient silent(port());
    RawClient dripping(port());  // never completes a command
    RawClient busy(port());
    ASSERT_TRUE(waitFor([&] { return server_.clientCount() == 3; }));
    const auto until = std::chrono::steady_clock::now() + 900ms;
    while (std::chrono::steady_clock::now() < until) {
        busy.send("f\n");
        dripping.send("f");
        runEventsFor(100ms);
    }
    EXPECT_TRUE(silent.closedByServer(500ms));
    EXPECT_TRUE(dripping.closedByServer(500ms));
    EXPECT_FALSE(busy.closedByServer(10ms));
    EXPECT_EQ(server_.clientCount(), 1);
    busy.send("f\n");
    EXPECT_NE(busy.readUntil("145000000\n"), "");
}

TEST_F(ControlServerTest, AFullServerClosesTheClientIdleTheLongestForANewOne) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < net::QtControlServer::kClientLimit; ++i) {
        clients.push_back(std::make_unique<RawClient>(port()));
        runEventsFor(2ms);  // each connects after the one before
    }
    ASSERT_TRUE(
        waitFor([&] { return server_.clientCount() == net::QtControlServer::kClientLimit; }));
    // The first to connect sends a command: the second is now idle the longest.
    clients[0]->send("v\n");
    ASSERT_EQ(clients[0]->readUntil("\n"), "VFOA\n");

    RawClient newcomer(port());
    newcomer.send("v\n");
    EXPECT_EQ(newcomer.readUntil("\n"), "VFOA\n");
    EXPECT_TRUE(clients[1]->closedByServer(1000ms));
    EXPECT_FALSE(clients[0]->closedByServer(10ms));
    EXPECT_FALSE(clients[2]->closedByServer(10ms));
    EXPECT_EQ(server_.clientCount(), net::QtControlServer::kClientLimit);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
