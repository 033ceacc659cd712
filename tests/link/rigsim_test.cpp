// End to end: the built tsfrec-rigsim program on a pseudo-terminal, driven through the station's
// QSerialPort implementation, and its command listing, options and exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/cat_commands.h"
#include "link/qt_serial_port.h"
#include "link/reply_collector.h"

// Declared here for posix_spawn, which takes the environment to hand to the child.
extern char** environ;

namespace catlink {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A running tsfrec-rigsim with pipes on its standard input and output. Killed at the end of the
// test at the latest; closing its input also ends it when started with --exit-on-eof.
class Rigsim {
  public:
    explicit Rigsim(const std::vector<std::string>& arguments) {
        int input[2];
        int output[2];
        // Two pipes: the child reads input[0] as stdin and writes output[1] as stdout. Each side
        // closes the other's ends so end-of-file reaches one side when the other closes. If pipe
        // fails, pid_ stays -1 and started() is false.
        if (pipe(input) != 0 || pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        // Both the program path and argv[0] come from the TSFREC_RIGSIM_PATH macro.
        std::vector<std::string> words = {TSFREC_RIGSIM_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // data() on a non-const string gives the char* that argv needs. The strings in words must
        // outlive the spawn call.
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // On spawn failure pid_ is reset to -1 so started() reports false.
        if (posix_spawn(&pid_, TSFREC_RIGSIM_PATH, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        toStdin_ = input[1];
        fromStdout_ = output[0];
        // Non-blocking, so the read after a poll in readLine never stalls.
        fcntl(fromStdout_, F_SETFL, O_NONBLOCK);
    }

    ~Rigsim() {
        // Closing input first ends a child started with --exit-on-eof. A child whose exit
        // waitForExit has not collected is killed and reaped.
        closeInput();
        if (pid_ > 0 && !exitStatus_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromStdout_ >= 0) close(fromStdout_);
    }

    bool started() const { return pid_ > 0; }

    // The next line of its output, or nullopt when none comes within the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = 3000ms) {
        // Whole lines already buffered are returned first, without their newline, so one read
        // holding several lines serves several calls. End of output gives nullopt even if a
        // partial line is buffered.
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            const auto end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            if (Clock::now() >= deadline) return std::nullopt;
            pollfd watched{fromStdout_, POLLIN, 0};
            if (poll(&watched, 1, 50) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(fromStdout_, buffer, sizeof buffer);
            if (n > 0) buffered_.append(buffer, static_cast<std::size_t>(n));
            if (n == 0) return std::nullopt;  // it has ended
        }
    }

    void closeInput() {
        // Setting toStdin_ to -1 lets a second call, or the destructor, skip the close.
        if (toStdin_ >= 0) close(toStdin_);
        toStdin_ = -1;
    }

    void signal(int number) const { kill(pid_, number); }

    // The exit status once it has ended within the timeout; nullopt if it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 3000ms) {
        // Polls waitpid with WNOHANG every 10 ms. The result is the exit code for a normal exit
        // and 128 plus the signal number for a killed child. Once stored, later calls return it
        // without waiting.
        const auto deadline = Clock::now() + timeout;
        while (!exitStatus_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
        return exitStatus_;
    }

  private:
    pid_t pid_ = -1;
    int toStdin_ = -1;
    int fromStdout_ = -1;
    std::string buffered_;
    std::optional<int> exitStatus_;
};

std::string collectReply(SerialPort& port, std::chrono::milliseconds timeout = 3000ms) {
    // Joins batches into one reply like the pseudo-terminal tests do, but returns just "(no
    // reply)" on timeout.
    ReplyCollector collector;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (port.inputCount() > 0 &&
            collector.feed(port.readAll()) == ReplyCollector::State::Complete) {
            return collector.reply();
        }
        std::this_thread::sleep_for(5ms);
    }
    return "(no reply)";
}

class RigsimTest : public testing::Test {
  protected:
    // One QCoreApplication for the suite, with argc and argv kept alive in statics.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "rigsim_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    // A station port whose port 1 is `device`.
    static std::unique_ptr<QtSerialPort> stationPort(const std::string& device) {
        // The resolver knows only port 1 and maps it to the given device; any other port number is
        // refused with "no such port".
        auto port = std::make_unique<QtSerialPort>([device](int n) {
            return n == 1 ? PortDevice{device, {}} : PortDevice{{}, "no such port"};
        });
        // Port 1 with valid settings, so open goes straight to the rigsim's device.
        port->setPortNumber(1);
        port->setSettings("9600,n,8,1 ");
        return port;
    }
};

TEST_F(RigsimTest, AnswersTheStationOnItsPseudoTerminalAndListsTheCommands) {
    Rigsim rigsim({"--exit-on-eof"});
    ASSERT_TRUE(rigsim.started());
    // The first line the rigsim prints is the device path it serves, which must start with
    // "/dev/".
    const auto device = rigsim.readLine();
    ASSERT_TRUE(device.has_value()) << "no device line";
    ASSERT_EQ(device->rfind("/dev/", 0), 0u) << *device;

    auto port = stationPort(*device);
    const PortStatus opened = port->open();
    ASSERT_TRUE(opened.ok()) << opened.errorNumber() << " " << opened.text();
    ASSERT_TRUE(port->write(cat::vfoAFrequency(14150)).ok());
    ASSERT_TRUE(port->write(cat::readSMeter()).ok());
    const std::string reply = collectReply(*port);
    const auto reading = cat::sMeterReading(reply);
    ASSERT_TRUE(reading.has_value()) << reply;
    EXPECT_GE(*reading, 0);
    EXPECT_LE(*reading, 30);

    // The rigsim prints each command it received on its stdout, one per line, in order.
    EXPECT_EQ(rigsim.readLine(), "FA00014150000;");
    EXPECT_EQ(rigsim.readLine(), "SM;");

    // The station closes the line and opens it again, as it does on every tick.
    ASSERT_TRUE(port->close().ok());
    ASSERT_TRUE(port->open().ok());
    ASSERT_TRUE(port->write("FA;").ok());
    // After the close and reopen, the frequency set earlier is still reported, so the rigsim's
    // state outlives the line being closed.
    EXPECT_EQ(collectReply(*port), "FA00014150000;");
    EXPECT_EQ(rigsim.readLine(), "FA;");
    EXPECT_TRUE(port->close().ok());

    rigsim.signal(SIGTERM);
    // SIGTERM ends it with exit status 0.
    EXPECT_EQ(rigsim.waitForExit(), 0);
}

TEST_F(RigsimTest, EndsWhenItsInputEndsWithExitOnEof) {
    Rigsim rigsim({"--exit-on-eof"});
    ASSERT_TRUE(rigsim.readLine().has_value());
    // No exit within 300 ms shows it keeps running while its input is open.
    EXPECT_EQ(rigsim.waitForExit(300ms), std::nullopt) << "runs while its input is open";
    rigsim.closeInput();
    EXPECT_EQ(rigsim.waitForExit(), 0);
}

TEST_F(RigsimTest, EndsCleanlyOnInterrupt) {
    Rigsim rigsim({});
    ASSERT_TRUE(rigsim.readLine().has_value());
    rigsim.closeInput();  // without --exit-on-eof this does not end it
    EXPECT_EQ(rigsim.waitForExit(300ms), std::nullopt);
    rigsim.signal(SIGINT);
    EXPECT_EQ(rigsim.waitForExit(), 0);
}

TEST_F(RigsimTest, ServesADeviceGivenByPath) {
    // The test holds the controlling end of a pseudo-terminal and the rigsim its terminal end.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // The name from ptsname is copied into a string at once.
    const std::string terminal = ptsname(master);

    // --device makes it serve the given terminal, and it prints that path as its first line.
    Rigsim rigsim({"--device", terminal, "--exit-on-eof", "--seed", "4"});
    EXPECT_EQ(rigsim.readLine(), terminal);
    ASSERT_EQ(write(master, "ID;MD;", 6), 6);
    std::string answer;
    const auto deadline = Clock::now() + 3s;
    // Reads until 10 characters have come, the length of the expected answer to both commands, or
    // 3 s pass.
    while (answer.size() < 10 && Clock::now() < deadline) {
        pollfd watched{master, POLLIN, 0};
        if (poll(&watched, 1, 50) <= 0) continue;
        char buffer[64];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(answer, "ID015;MD2;");
    EXPECT_EQ(rigsim.readLine(), "ID;");
    EXPECT_EQ(rigsim.readLine(), "MD;");
    rigsim.closeInput();
    EXPECT_EQ(rigsim.waitForExit(), 0);
    close(master);
}

TEST_F(RigsimTest, RefusesUnknownOptionsAndMissingDevices) {
    Rigsim badOption({"--frobnicate"});
    // An unknown option exits with status 2 and a missing device with status 1.
    EXPECT_EQ(badOption.waitForExit(), 2);
    Rigsim missing({"--device", "/dev/tsfrec-no-such-line"});
    EXPECT_EQ(missing.waitForExit(), 1);
}

}  // namespace
}  // namespace catlink
