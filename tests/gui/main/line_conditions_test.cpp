// The real window on a line that misbehaves: a transceiver's end that goes away and comes back
// under the same name, and a far end that sends noise and broken replies.
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "window_fixture.h"

namespace windows_test {
namespace {

// CPU time this process has used, in clock ticks (user + system, from /proc).
long cpuTicks() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// Runs the event loop for `wait` without spinning, so that the CPU it takes is the window's.
void runEvents(std::chrono::milliseconds wait) {
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

class LineConditionsTest : public WindowTest {
  protected:
    QString statusText() const { return labelText("StatusText"); }
};

TEST_F(LineConditionsTest, ALostLineIsClosedAndTriedAgainUntilItIsBack) {
    // The program reaches the transceiver through a name that can be moved to another line.
    const std::filesystem::path name = dir_.path() / "rig";
    std::filesystem::create_symlink(line_.device(), name);
    ASSERT_NO_FATAL_FAILURE(start(std::nullopt, name.string()));
    line_.readUntil("MD2;");
    window_->show();
    ASSERT_NE(line_.readUntil("SM;", 2500ms).find("SM;"), std::string::npos);
    line_.write("SM0012;");

    // The far end goes away: the window notices, says so, and does not spin.
    line_.hangUp();
    ASSERT_TRUE(waitFor([&] { return window_->logic().lineLost(); }, 3000ms));
    EXPECT_TRUE(statusText().startsWith(QStringLiteral("Se ha perdido la l")))
        << statusText().toStdString();
    const long before = cpuTicks();
    runEvents(3000ms);
    const long used = cpuTicks() - before;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    EXPECT_LT(used * 100, 5 * 3 * ticksPerSecond) << used << " ticks of CPU in 3 s";
    EXPECT_FALSE(window_->logic().ended());

    // The operator's controls send nothing meanwhile, and nothing ends the program.
    find<QScrollBar>("AFGainBar")->setValue(40);
    window_->logic().activate();
    EXPECT_FALSE(window_->logic().ended());
    EXPECT_TRUE(messages_.shown.empty());

    // A new line appears under the same name: within a couple of ticks the window polls on it,
    // says so, and sends nothing but the poll on its own.
    LineEnd second;
    std::filesystem::remove(name);
    std::filesystem::create_symlink(second.device(), name);
    const std::string got = second.readUntil("SM;", 6000ms);
    EXPECT_EQ(got, "SM;");
    EXPECT_FALSE(window_->logic().lineLost());
    EXPECT_EQ(statusText(), QStringLiteral("La l\u00EDnea con el transceptor ha vuelto."));
    second.write("SM0007;");
    EXPECT_TRUE(waitFor([&] { return labelText("MedidorS") == QStringLiteral("7"); }));
    // And the operator's controls reach the new line.
    find<QScrollBar>("AFGainBar")->setValue(41);
    EXPECT_EQ(second.readUntil("AG041;", 1000ms).substr(0, 6), "AG041;");
}

// Noise, broken replies and replies cut in pieces for ten seconds: the window keeps polling and
// its clock keeps ticking. Half the polls get a sound reply in two pieces, the others nothing
// but noise; a poll ends at the first complete reply, noise or not, so every tick polls.
TEST_F(LineConditionsTest, NoiseOnTheLineNeverStopsThePollOrTheClock) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    window_->show();
    std::mt19937 random(870);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 5);
    std::set<QString> clock;
    std::set<QString> meter;
    std::string received;
    int polls = 0;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        received += line_.readFor(50ms);
        clock.insert(labelText("HoraLocal"));
        meter.insert(labelText("MedidorS"));
        if (count(received, "SM;") > polls) {
            polls = count(received, "SM;");
            if (polls % 2 == 0) {
                const int reading = 1 + polls;
                line_.write("SM00");
                line_.readFor(30ms);
                line_.write((reading < 10 ? "0" : "") + std::to_string(reading) + ";");
                continue;
            }
        }
        switch (kind(random)) {
            case 0: {  // random bytes, NUL and ";" included
                std::string noise;
                for (int i = 0; i < 40; ++i) noise += static_cast<char>(byte(random));
                line_.write(noise);
                break;
            }
            case 1:
                line_.write("SM00");  // a reply cut short
                break;
            case 2:
                line_.write("?;");  // what the transceiver says to a command it did not take
                break;
            case 3:
                line_.write(std::string(200, 'S'));  // far past any reply's length
                break;
            default:
                break;  // quiet
        }
    }
    // About ten ticks: a few may come late on a busy machine.
    EXPECT_GE(polls, 7) << received.size() << " bytes received";
    EXPECT_GE(meter.size(), 2u);
    EXPECT_GE(clock.size(), 9u);
    EXPECT_FALSE(window_->logic().ended());
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace windows_test
