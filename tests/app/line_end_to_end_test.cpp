// End to end on a real line: the program's start-up and poll through the Qt serial port on a
// pseudo-terminal, the test on the other side reading every byte that arrives and answering
// "SM;" like the transceiver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/data_setup.h"
#include "app/main_window_logic.h"
#include "app/settings.h"
#include "link/qt_serial_port.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The transceiver's end of a pseudo-terminal, raw.
class LineEnd {
  public:
    LineEnd() {
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(fd_);
        unlockpt(fd_);
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
        device_ = ptsname(fd_);
        // Keep the device side open too, so the line never hangs up between opens.
        keep_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
        tcgetattr(keep_, &t);
        cfmakeraw(&t);
        tcsetattr(keep_, TCSANOW, &t);
    }
    ~LineEnd() {
        ::close(keep_);
        ::close(fd_);
    }
    const std::string& device() const { return device_; }
    // Everything that arrives within `wait`.
    std::string read(std::chrono::milliseconds wait) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[512];
                ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0) got.append(buf, std::size_t(n));
            }
        }
        return got;
    }
    void write(const std::string& text) { (void)!::write(fd_, text.data(), text.size()); }

  private:
    int fd_ = -1;
    int keep_ = -1;
    std::string device_;
};

class Messages : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

class Host : public app::MainWindowHost {
  public:
    void endProgram() override { ended = true; }
    void showConfigWindow() override {}
    void showReferenceWindow(const store::KeyedFileSpec&) override {}
    bool ended = false;
};

// The program on one end of a pseudo-terminal, started from nothing.
struct Program {
    explicit Program(const LineEnd& line)
        : port(app::portDevices(
              dir.path(),
              [device = line.device()](const std::string& name) -> std::optional<std::string> {
                  if (name == "TSFREC_COM1") return device;
                  return std::nullopt;
              })) {
        std::vector<std::string> made;
        auto opened = app::Station::open(dir.path(), app::shippedDataDir(), made);
        if (!opened) throw std::runtime_error(opened.error().text());
        station = std::move(*opened);
        logic = std::make_unique<app::MainWindowLogic>(*station, port, messages, host,
                                                       text::Separators{".", ","});
        logic->load(made);
        logic->activate();
    }
    // Reads the port until the poll that waits has ended, for at most a second.
    void readUntilThePollEnds() {
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (logic->pollWaiting() && std::chrono::steady_clock::now() < until) {
            logic->readInput();
            std::this_thread::sleep_for(5ms);
        }
    }

    testing_support::TempDir dir;
    catlink::QtSerialPort port;
    std::unique_ptr<app::Station> station;
    Messages messages;
    Host host;
    std::unique_ptr<app::MainWindowLogic> logic;
};

TEST(LineEndToEndTest, StartUpInAnEmptyDirectoryThenPolling) {
    LineEnd line;
    Program program(line);
    app::MainWindowLogic& logic = *program.logic;
    Messages& messages = program.messages;
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];

    std::string startUp = line.read(500ms);
    // 64 "EX" commands of the factory set, then the panel's first state.
    std::size_t ex = 0;
    for (std::size_t p = 0; (p = startUp.find("EX", p)) != std::string::npos; p += 2) ++ex;
    EXPECT_EQ(ex, 64u);
    std::size_t afterMenus = startUp.rfind("EX");
    afterMenus = startUp.find(';', afterMenus) + 1;
    EXPECT_EQ(startUp.substr(afterMenus), "RX;AG090;FA00001810000;PC050;MD2;");

    // Each tick polls; the reply lights the meter.
    for (int second = 1; second <= 3; ++second) {
        logic.timerTick({10, 0, second});
        EXPECT_EQ(line.read(150ms), "SM;") << second;
        line.write(second == 2 ? "SM0015;" : "SM0003;");
        program.readUntilThePollEnds();
        EXPECT_FALSE(logic.pollWaiting());
        if (second == 2) {
            EXPECT_EQ(logic.meters().sMeterText(), "15");
            EXPECT_EQ(logic.meters().sMeterCells()[14], panel::kGreen);
            EXPECT_EQ(logic.meters().sMeterCells()[15], panel::kDarkGrey);
        }
    }
    // A control change reaches the line as one command.
    logic.controls().modeClick(3);
    EXPECT_EQ(line.read(150ms).substr(0, 4), "MD3;");
}

// A noisy line answers every poll with something that is no reading: each answer ends its poll
// and every tick polls again, one poll a second; the meter keeps the last reading it drew.
TEST(LineEndToEndTest, ANoisyLineIsPolledEverySecond) {
    LineEnd line;
    Program program(line);
    app::MainWindowLogic& logic = *program.logic;
    line.read(500ms);  // the start-up's commands
    logic.timerTick({10, 0, 0});
    ASSERT_EQ(line.read(150ms), "SM;");
    line.write("SM0012;");
    program.readUntilThePollEnds();
    ASSERT_EQ(logic.meters().sMeterText(), "12");

    const char* noise[] = {"?;", "\x13\xF7\x02;", "SM;", "FA00014074000;", "E;", "SM00x1;"};
    int second = 1;
    for (const char* answer : noise) {
        logic.timerTick({10, 0, second++});
        EXPECT_EQ(line.read(150ms), "SM;") << answer;
        line.write(answer);
        program.readUntilThePollEnds();
        EXPECT_FALSE(logic.pollWaiting()) << answer;
        EXPECT_EQ(logic.meters().sMeterText(), "12") << answer;
    }
    EXPECT_TRUE(program.messages.shown.empty());
}

}  // namespace
