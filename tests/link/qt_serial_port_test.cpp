// The QSerialPort implementation: device mapping, error numbers, the "sim" device, and a real
// line on a pseudo-terminal that the test holds the other end of.
#include "link/qt_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "link/cat_commands.h"
#include "link/reply_collector.h"

namespace catlink {
namespace {

using namespace std::chrono_literals;

// The other end of a line: a pseudo-terminal whose terminal end the port under test opens.
class PseudoTerminal {
  public:
    // Opens the controlling end non-blocking and without making it a controlling terminal. path_
    // stays empty if opening, granting or unlocking fails, and tests check for that through
    // path().
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            if (const char* name = ptsname(master_)) path_ = name;
        }
    }
    // Closing the controlling end makes the line vanish under the port, which the far-end test
    // triggers with reset().
    ~PseudoTerminal() {
        if (master_ >= 0) close(master_);
    }
    const std::string& path() const { return path_; }
    void send(const std::string& text) const {
        // A short or failed write fails the test here.
        ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What arrives within `timeout` once `wanted` characters have come, or all there is then.
    std::string receive(std::size_t wanted, std::chrono::milliseconds timeout = 2000ms) const {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Waits in 50 ms poll slices so the deadline is checked between waits. A poll timeout or
        // error simply loops again, and reads of zero or less add nothing.
        while (got.size() < wanted && std::chrono::steady_clock::now() < deadline) {
            pollfd watched{master_, POLLIN, 0};
            if (poll(&watched, 1, 50) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

  private:
    int master_ = -1;
    std::string path_;
};

// Polls the port as the station's S-meter poll does, until a reply is complete or time is up.
std::string collectReply(SerialPort& port, std::chrono::milliseconds timeout = 2000ms) {
    // Reads only when input is waiting and feeds every batch to one collector. A reply split
    // across reads, like "SM00" then "15;", therefore completes on the later batch. On timeout the
    // text shows what was pending, for the failure message.
    ReplyCollector collector;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (port.inputCount() > 0 &&
            collector.feed(port.readAll()) == ReplyCollector::State::Complete) {
            return collector.reply();
        }
        std::this_thread::sleep_for(5ms);
    }
    return "(no reply; had \"" + collector.pending() + "\")";
}

class QtSerialPortTest : public testing::Test {
  protected:
    // Creates one QCoreApplication for the whole suite. The static locals keep argc and argv alive
    // as long as the application, and a second call would not build another.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qt_serial_port_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    EnvironmentLookup environment() const {
        // Captures this, so variables_ is read at each lookup. A value changed after makePort is
        // seen by the port's next open.
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = variables_.find(name);
            if (found == variables_.end()) return std::nullopt;
            return found->second;
        };
    }

    // Each port resolves its device through portDevice with no configured setting, so only the
    // environment or the platform default can name it. rig is handed to the port for the "sim"
    // device.
    std::unique_ptr<QtSerialPort> makePort(std::shared_ptr<SimulatedTransceiver> rig = nullptr) {
        return std::make_unique<QtSerialPort>(
            [environment = environment()](int n) {
                return portDevice(n, environment, std::nullopt);
            },
            std::move(rig));
    }

    std::map<std::string, std::string> variables_;
};

TEST_F(QtSerialPortTest, MissingDeviceIsError68WithTheDeviceNamed) {
    // A path that does not exist. Open must fail with kDeviceUnavailable and name the path. The
    // port, left closed, refuses writes with kPortNotOpen and reports no input.
    variables_["TSFREC_COM1"] = "/dev/tsfrec-no-such-line";
    auto port = makePort();
    const PortStatus status = port->open();
    EXPECT_EQ(status.errorNumber(), kDeviceUnavailable);
    EXPECT_NE(status.text().find("/dev/tsfrec-no-such-line"), std::string::npos) << status.text();
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(port->write("SM;").errorNumber(), kPortNotOpen);
    EXPECT_EQ(port->inputCount(), 0u);
}

TEST_F(QtSerialPortTest, BadSettingsAndPortNumberAreRefusedBeforeTheDevice) {
    PseudoTerminal line;
    variables_["TSFREC_COM1"] = line.path();
    auto port = makePort();
    // Unusable settings are refused with kInvalidPropertyValue even though the line exists. After
    // valid settings, port number 0 gives kInvalidPortNumber.
    port->setSettings("9600,n,  ");
    EXPECT_EQ(port->open().errorNumber(), kInvalidPropertyValue);
    port->setSettings("9600,n,8,1 ");
    port->setPortNumber(0);
    EXPECT_EQ(port->open().errorNumber(), kInvalidPortNumber);
    EXPECT_FALSE(port->isOpen());
}

// A device name with a NUL or another control character is refused before anything is opened
// or locked, again and again; the message says where the name came from.
TEST_F(QtSerialPortTest, ADeviceNameWithAControlCharacterIsRefusedEveryTime) {
    variables_["TSFREC_COM1"] = std::string("/dev/tty\x01S0");
    // Three fresh ports in turn each get the same refusal. Its number is kInvalidPortNumber, not
    // kDeviceUnavailable, and its text names the variable.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto port = makePort();
        const PortStatus status = port->open();
        EXPECT_EQ(status.errorNumber(), kInvalidPortNumber);
        EXPECT_EQ(status.text(),
                  "TSFREC_COM1 in the environment holds a control character: it names no device");
        EXPECT_FALSE(port->isOpen());
    }
}

// A line whose far end goes away is closed by the port itself, whatever call or event finds
// it; the next open of a device that is there again clears it.
TEST_F(QtSerialPortTest, AFarEndThatGoesAwayClosesThePort) {
    // Held by unique_ptr so the far end can be closed mid-test with reset().
    auto line = std::make_unique<PseudoTerminal>();
    variables_["TSFREC_COM1"] = line->path();
    auto port = makePort();
    ASSERT_TRUE(port->open().ok());
    ASSERT_TRUE(port->write("SM;").ok());
    line.reset();  // the far end closes
    // Up to 50 rounds of 10 ms each. Every round runs the event loop, asks for inputCount and
    // writes, so whichever notices the loss first closes the port. The loop stops as soon as
    // lost() holds.
    for (int i = 0; i < 50 && !port->lost(); ++i) {
        QCoreApplication::processEvents();
        port->inputCount();
        if (!port->lost()) (void)port->write("SM;");  // the line goes away meanwhile
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(port->lost());
    EXPECT_FALSE(port->isOpen());
    // Once the line is lost, writes report kLineLost rather than kPortNotOpen, and readAll yields
    // nothing.
    EXPECT_EQ(port->write("SM;").errorNumber(), kLineLost);
    EXPECT_EQ(port->readAll(), "");

    // A new pseudo-terminal under the same variable. The next open succeeds on its path and lost()
    // no longer holds.
    PseudoTerminal again;
    variables_["TSFREC_COM1"] = again.path();
    ASSERT_TRUE(port->open().ok());
    EXPECT_FALSE(port->lost());
    EXPECT_TRUE(port->write("SM;").ok());
}

TEST_F(QtSerialPortTest, WritesAndCollectsARealLineReplyInPieces) {
    PseudoTerminal line;
    ASSERT_FALSE(line.path().empty());
    variables_["TSFREC_COM1"] = line.path();
    auto port = makePort();
    port->setSettings("9600,n,8,1 ");
    const PortStatus status = port->open();
    ASSERT_TRUE(status.ok()) << status.errorNumber() << " " << status.text();
    EXPECT_EQ(port->device(), line.path());

    ASSERT_TRUE(port->write(cat::vfoAFrequency(14150)).ok());
    ASSERT_TRUE(port->write(cat::readSMeter()).ok());
    // The 17 characters are the two commands back to back: "FA00014150000;" (14) and "SM;" (3),
    // with nothing between them.
    EXPECT_EQ(line.receive(17), "FA00014150000;SM;");

    // The reply goes out in two parts 20 ms apart, so the port can receive it as two batches that
    // the collector must join.
    line.send("SM00");
    std::this_thread::sleep_for(20ms);
    line.send("15;");
    const std::string reply = collectReply(*port);
    EXPECT_EQ(reply, "SM0015;");
    EXPECT_EQ(cat::sMeterReading(reply), 15);
}

TEST_F(QtSerialPortTest, ReopenWithTheSameSettingsKeepsTheLineAndDiscardsInput) {
    PseudoTerminal line;
    variables_["TSFREC_COM1"] = line.path();
    auto port = makePort();
    ASSERT_TRUE(port->open().ok());
    line.send("stale;");
    // Waits up to 2 s until all six characters of "stale;" are counted before reopening.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (port->inputCount() < 6 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(port->inputCount(), 6u);
    // Reopening with unchanged settings leaves the port open but empties its input: the count goes
    // from 6 to 0.
    ASSERT_TRUE(port->open().ok());
    EXPECT_EQ(port->inputCount(), 0u);
    EXPECT_EQ(port->readAll(), "");

    port->setSettings("19200,n,8,1");  // other settings: closed and opened again
    ASSERT_TRUE(port->open().ok());
    EXPECT_TRUE(port->isOpen());
    ASSERT_TRUE(port->write("ID;").ok());
    // The three characters of "ID;" reaching the far end show the line works after the close and
    // open.
    EXPECT_EQ(line.receive(3), "ID;");
    ASSERT_TRUE(port->close().ok());
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->close().ok()) << "closing twice is harmless";
}

TEST_F(QtSerialPortTest, DeviceHeldByAnotherPortIsRefusedWithItsOwnText) {
    PseudoTerminal line;
    variables_["TSFREC_COM1"] = line.path();
    auto mainWindow = makePort();
    auto menuPage = makePort();
    ASSERT_TRUE(mainWindow->open().ok());
    // Both ports resolve the same path. The second is refused with kPortAlreadyOpen and a text
    // holding the path, until the first one closes.
    const PortStatus refused = menuPage->open();
    EXPECT_EQ(refused.errorNumber(), kPortAlreadyOpen);
    EXPECT_NE(refused.text().find(line.path()), std::string::npos) << refused.text();
    EXPECT_FALSE(menuPage->isOpen());
    ASSERT_TRUE(mainWindow->close().ok());
    EXPECT_TRUE(menuPage->open().ok()) << "free once the main window let go";
}

TEST_F(QtSerialPortTest, SimDeviceTalksToTheSharedSimulatedTransceiver) {
    variables_["TSFREC_COM1"] = "sim";
    // One rig is shared by both ports, and the "sim" device sends their writes to it. Its state
    // then shows power 50 and menu entry 2 set to 9. The same one-holder rule applies as on a real
    // line.
    auto rig = std::make_shared<SimulatedTransceiver>(3);
    auto mainWindow = makePort(rig);
    auto menuPage = makePort(rig);
    ASSERT_TRUE(mainWindow->open().ok());
    EXPECT_EQ(mainWindow->device(), "sim");
    ASSERT_TRUE(mainWindow->write(cat::power(50)).ok());
    ASSERT_TRUE(mainWindow->write(cat::readSMeter()).ok());
    EXPECT_TRUE(cat::sMeterReading(collectReply(*mainWindow, 100ms)).has_value());
    EXPECT_EQ(rig->state().power, 50);

    EXPECT_EQ(menuPage->open().errorNumber(), kPortAlreadyOpen);
    ASSERT_TRUE(mainWindow->close().ok());
    ASSERT_TRUE(menuPage->open().ok());
    ASSERT_TRUE(menuPage->write(cat::extendedMenu(2, 9, cat::MenuForm::Page)).ok());
    EXPECT_EQ(rig->state().menu.at(2), 9);
}

}  // namespace
}  // namespace catlink
