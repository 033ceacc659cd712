// The in-process port to the simulated transceiver and the recording port for tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/cat_commands.h"
#include "link/fake_serial_port.h"
#include "link/reply_collector.h"
#include "link/sim_serial_port.h"

namespace catlink {
namespace {

TEST(SimSerialPort, AnswersTheSMeterAndKeepsWhatWasSent) {
    // A set command such as FA queues nothing to read, while "SM;" queues a seven-character reply
    // at once, so no waiting is needed. The rig records every command in order and applies FA to
    // its state: 14150 becomes 14'150'000 Hz.
    auto rig = std::make_shared<SimulatedTransceiver>(5);
    SimSerialPort port(rig);
    port.setSettings("9600,n,8,1 ");
    ASSERT_TRUE(port.open().ok());
    EXPECT_TRUE(port.isOpen());
    ASSERT_TRUE(port.write(cat::vfoAFrequency(14150)).ok());
    EXPECT_EQ(port.inputCount(), 0u) << "a set command has no answer";
    ASSERT_TRUE(port.write(cat::readSMeter()).ok());
    EXPECT_EQ(port.inputCount(), 7u);
    const std::string reply = port.readAll();
    EXPECT_TRUE(cat::sMeterReading(reply).has_value()) << reply;
    EXPECT_EQ(port.inputCount(), 0u);
    EXPECT_EQ(rig->state().vfoAHertz, 14'150'000);
    EXPECT_EQ(rig->commands(), (std::vector<std::string>{"FA00014150000;", "SM;"}));
}

TEST(SimSerialPort, RefusesBadOpensAndWritesWhileClosed) {
    auto rig = std::make_shared<SimulatedTransceiver>();
    SimSerialPort port(rig);
    // Bad settings and port 0 are refused just as on the real port. Nothing reaches the rig, so
    // its command list stays empty.
    EXPECT_EQ(port.write("SM;").errorNumber(), kPortNotOpen);
    port.setSettings("9600,n,  ");
    EXPECT_EQ(port.open().errorNumber(), kInvalidPropertyValue);
    port.setSettings("9600,n,8,1");
    port.setPortNumber(0);
    EXPECT_EQ(port.open().errorNumber(), kInvalidPortNumber);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(rig->commands().empty());
}

TEST(SimSerialPort, OnlyOnePortHoldsTheLine) {
    auto rig = std::make_shared<SimulatedTransceiver>();
    SimSerialPort mainWindow(rig);
    SimSerialPort menuPage(rig);
    // Two ports share one rig and only one may be open. The refusal carries a non-empty text.
    ASSERT_TRUE(mainWindow.open().ok());
    const PortStatus refused = menuPage.open();
    EXPECT_EQ(refused.errorNumber(), kPortAlreadyOpen);
    EXPECT_FALSE(refused.text().empty());
    ASSERT_TRUE(mainWindow.close().ok());
    EXPECT_TRUE(menuPage.open().ok()) << "free once the main window let go";
}

TEST(SimSerialPort, ReopeningAnOpenPortDiscardsTheInput) {
    SimSerialPort port(std::make_shared<SimulatedTransceiver>());
    ASSERT_TRUE(port.open().ok());
    // "ID;" queues six characters. Reopening the open port empties them and leaves it open, and
    // discardInput empties the answers to "ID;FA;".
    ASSERT_TRUE(port.write("ID;").ok());
    EXPECT_EQ(port.inputCount(), 6u);
    ASSERT_TRUE(port.open().ok());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.inputCount(), 0u);
    ASSERT_TRUE(port.write("ID;FA;").ok());
    port.discardInput();
    EXPECT_EQ(port.readAll(), "");
}

TEST(FakeSerialPort, LogsWhatIsDoneAndAnswersThroughItsResponder) {
    FakeSerialPort port;
    // The responder is called for every write with the written text. Its "SM00" and the queued
    // "15;" come out together in one readAll, so the collector completes "SM0015;" from both
    // sources.
    port.setResponder([](std::string_view written) {
        return written == "SM;" ? std::string("SM00") : std::string();
    });
    EXPECT_EQ(port.write("RX;").errorNumber(), kPortNotOpen);
    ASSERT_TRUE(port.open().ok());
    ASSERT_TRUE(port.write("RX;").ok());
    ASSERT_TRUE(port.write("SM;").ok());
    port.queueInput("15;");
    ReplyCollector collector;
    EXPECT_EQ(collector.feed(port.readAll()), ReplyCollector::State::Complete);
    EXPECT_EQ(cat::sMeterReading(collector.reply()), 15);
    port.discardInput();
    EXPECT_TRUE(port.close().ok());
    // writes() holds only the writes, while log() records every action. The entry "open 1
    // 9600,n,8,1" shows the port number and settings used when none were set.
    EXPECT_EQ(port.writes(), (std::vector<std::string>{"RX;", "SM;"}));
    EXPECT_EQ(port.log(), (std::vector<std::string>{"open 1 9600,n,8,1", "write RX;", "write SM;",
                                                    "discard", "close"}));
    port.clearHistory();
    EXPECT_TRUE(port.log().empty());
}

TEST(FakeSerialPort, FailsOpensOnRequestAndOnBadSettings) {
    FakeSerialPort port;
    // failOpens makes open return the given status until it is cleared with nullopt. Settings with
    // an empty stop-bits field are then refused as parsing refuses them. The log ends up holding
    // only the successful open.
    port.failOpens(PortStatus::failure(kDeviceUnavailable, "Device unavailable"));
    EXPECT_EQ(port.open().errorNumber(), kDeviceUnavailable);
    EXPECT_FALSE(port.isOpen());
    port.failOpens(std::nullopt);
    port.setSettings("19200,n,8,");
    EXPECT_EQ(port.open().errorNumber(), kInvalidPropertyValue);
    port.setSettings("19200,n,8,1");
    port.setPortNumber(2);
    ASSERT_TRUE(port.open().ok());
    EXPECT_EQ(port.log(), std::vector<std::string>{"open 2 19200,n,8,1"});
}

}  // namespace
}  // namespace catlink
