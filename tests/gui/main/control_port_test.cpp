// The network control port on the real window and line: Hamlib's client rigctl sets and reads
// through the panel, the line carries exactly the panel's commands, a menu page holding the
// line refuses changes, bad clients never stop the window, and a port in use is said.
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "net/control_setting.h"
#include "support/control_client.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

// The loopback address and `port` (0: one the system chooses).
net::ControlSetting loopback(int port) {
    net::ControlSetting setting;
    setting.port = port;
    return setting;
}

class ControlPortTest : public WindowTest {
  protected:
    void startWithPort() {
        ASSERT_NO_FATAL_FAILURE(start());
        line_.readUntil("MD2;");
        port_ = window_->startControlPort(loopback(0));
        ASSERT_GT(port_, 0) << labelText("StatusText").toStdString();
    }
    // rigctl's standard output for `commands`, which must succeed.
    std::string ask(const std::vector<std::string>& commands) {
        const RigctlRun run = rigctl(port_, commands);
        EXPECT_TRUE(run.started) << "rigctl is missing: scripts/deps installs libhamlib-utils";
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run.out;
    }

    int port_ = 0;
};

TEST_F(ControlPortTest, RigctlSetsTheFrequencyToTheHertzAndThePanelFollows) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    // Opening reads the capability dump, the VFO, frequency, split and mode: nothing goes out.
    EXPECT_EQ(ask({"f"}), "1810000\n");
    EXPECT_EQ(line_.readFor(100ms), "");

    EXPECT_EQ(ask({"F", "14074001"}), "");
    // One "FA" with the client's hertz, off the 100 Hz step grid, and nothing more.
    EXPECT_EQ(line_.readFor(300ms), "FA00014074001;");
    EXPECT_EQ(labelText("Frec"), QStringLiteral("14,074.001"));
    EXPECT_EQ(ask({"f"}), "14074001\n");
    // The band plan shows the segment that holds it; the tuning bar stands on the nearest step.
    const double start = labelText("SFrec(4)").toDouble();
    const double end = labelText("SFrec(5)").toDouble();
    EXPECT_LE(start, 14074.001);
    EXPECT_GE(end, 14074.001);
    EXPECT_EQ(find<QScrollBar>("Frecbar")->value(),
              static_cast<int>(std::lround((14074001 - start * 1000) / 100)));
    EXPECT_EQ(find<QScrollBar>("BandBar")->value(), window_->logic().bandBar().position);
    EXPECT_EQ(line_.readFor(100ms), "");
}

TEST_F(ControlPortTest, RigctlSetsModePassbandAndPttAsThePanelsControlsDo) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    // Already USB: only the IF high cut nearest 2400 Hz goes out.
    EXPECT_EQ(ask({"M", "USB", "2400"}), "");
    EXPECT_EQ(line_.readFor(300ms), "IS+2400;");
    EXPECT_EQ(find<QScrollBar>("FIOffsetBar")->value(), 7);
    EXPECT_EQ(ask({"m"}), "USB\n2400\n");

    // A new mode: its button's commands, then the filter nearest 500 Hz (400 and 600 are as
    // near; the narrower is taken).
    EXPECT_EQ(ask({"M", "CW", "500"}), "");
    EXPECT_EQ(line_.readFor(300ms), "MD3;FW0005;IS+0400;FW0040;");
    EXPECT_TRUE(find<QRadioButton>("Mode(3)")->isChecked());
    EXPECT_EQ(labelText("Modo"), QStringLiteral("CW"));
    EXPECT_EQ(find<QScrollBar>("FilterBar")->value(), 4);
    EXPECT_EQ(ask({"m"}), "CW\n400\n");

    // The normal passband is the mode's first positions.
    EXPECT_EQ(ask({"M", "LSB", "0"}), "");
    EXPECT_EQ(line_.readFor(300ms), "MD1;FW0000;IS+6000;");
    EXPECT_TRUE(find<QRadioButton>("Mode(1)")->isChecked());

    EXPECT_EQ(ask({"T", "1"}), "");
    EXPECT_EQ(line_.readFor(300ms), "TX;");
    EXPECT_EQ(find<QAbstractButton>("Command(9)")->text(), QStringLiteral("TX"));
    EXPECT_FALSE(find<QWidget>("OnAir")->isHidden());
    EXPECT_EQ(ask({"t"}), "1\n");
    EXPECT_EQ(ask({"T", "0"}), "");
    EXPECT_EQ(line_.readFor(300ms), "RX;");
    EXPECT_EQ(find<QAbstractButton>("Command(9)")->text(), QStringLiteral("RX"));
    EXPECT_EQ(ask({"t"}), "0\n");

    // The client read the capability dump: the TS-870's modes and the one level it offers.
    const std::string caps = ask({"1"});
    EXPECT_NE(caps.find("Mode list: AM CW USB LSB RTTY FM CWR RTTYR \n"), std::string::npos)
        << caps;
    EXPECT_NE(caps.find("Get level: STRENGTH("), std::string::npos) << caps;
    EXPECT_NE(caps.find("Max RIT: -9.990kHz/+9.990kHz"), std::string::npos) << caps;
}

TEST_F(ControlPortTest, RigctlReadsTheSMeterFromThePollsLastReading) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    // No reading yet: the client says so (and still ends with status 0).
    const RigctlRun before = rigctl(port_, {"l", "STRENGTH"});
    EXPECT_NE(before.out.find("Feature not available"), std::string::npos) << before.out;
    window_->show();
    ASSERT_NE(line_.readUntil("SM;", 2500ms).find("SM;"), std::string::npos);
    line_.write("SM0015;");
    ASSERT_TRUE(waitFor([&] { return labelText("MedidorS") == QStringLiteral("15"); }));
    EXPECT_EQ(ask({"l", "STRENGTH"}), "0\n");
    // The reading a client gets is the last one the poll drew: no command of its own goes out.
    ASSERT_NE(line_.readUntil("SM;", 2500ms).find("SM;"), std::string::npos);
    line_.write("SM0030;");
    ASSERT_TRUE(waitFor([&] { return labelText("MedidorS") == QStringLiteral("30"); }));
    EXPECT_EQ(ask({"l", "STRENGTH"}), "60\n");
    EXPECT_EQ(line_.readFor(200ms).find_first_not_of("SM;"), std::string::npos);
}

TEST_F(ControlPortTest, AMenuPageHoldingTheLineRefusesChanges) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    RawClient client(port_);
    auto* entry = find<QAction>("Mantenimiento_Menus(3)");
    entry->trigger();
    EXPECT_EQ(line_.readFor(300ms), "EX0230001;EX0240008;");
    client.send("F 7074000\n+T 1\nf\nt\n");
    EXPECT_EQ(client.readUntil("1810000\n0\n"), "RPRT -9\nset_ptt: 1\nRPRT -9\n1810000\n0\n");
    EXPECT_EQ(line_.readFor(200ms), "");
    EXPECT_EQ(labelText("Frec"), QStringLiteral("1,810.000"));

    window_->menuPageWindow(3)->close();
    ASSERT_TRUE(waitFor([&] { return window_->logic().openPage() == -1; }));
    client.send("F 7074000\n");
    EXPECT_EQ(client.readUntil("\n"), "RPRT 0\n");
    EXPECT_NE(line_.readUntil("FA00007074000;").find("FA00007074000;"), std::string::npos);
}

TEST_F(ControlPortTest, ALostLineRefusesChangesAndTheSMeter) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    window_->show();
    ASSERT_NE(line_.readUntil("SM;", 2500ms).find("SM;"), std::string::npos);
    line_.write("SM0012;");
    ASSERT_TRUE(waitFor([&] { return labelText("MedidorS") == QStringLiteral("12"); }));
    line_.hangUp();
    ASSERT_TRUE(waitFor([&] { return window_->logic().lineLost(); }, 3000ms));
    RawClient client(port_);
    client.send("F 7074000\nT 1\nl STRENGTH\nf\n");
    EXPECT_EQ(client.readUntil("1810000\n"), "RPRT -6\nRPRT -6\nRPRT -6\n1810000\n");
    EXPECT_EQ(labelText("Frec"), QStringLiteral("1,810.000"));
    EXPECT_FALSE(window_->logic().ended());
}

TEST_F(ControlPortTest, BadClientsNeverStopTheWindow) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    window_->show();
    ASSERT_TRUE(waitFor([&] { return station_->polling; }));

    RawClient silent(port_);  // connects and says nothing
    RawClient halfway(port_);
    halfway.send("F 1407");  // and goes away in the middle of the command
    halfway.close();

    RawClient junk(port_);
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    junk.send(bytes + "\n" + std::string(100000, 'F') + "\nf\n");
    EXPECT_NE(junk.readUntil("1810000\n", 5000ms).find("1810000\n"), std::string::npos);

    // A client that sends without ever reading is cut off once its answers pile up.
    RawClient greedy(port_);
    std::string flood;
    for (int i = 0; i < 400000; ++i) flood += "\\dump_state\n";
    greedy.send(flood, 5000ms);
    EXPECT_TRUE(greedy.closedByServer(5000ms));

    // A hundred clients at once, each answered.
    std::vector<std::unique_ptr<RawClient>> many;
    for (int i = 0; i < 100; ++i) many.push_back(std::make_unique<RawClient>(port_));
    for (auto& c : many) c->send("v\n");
    int answered = 0;
    for (auto& c : many) answered += c->readUntil("VFOA\n") == "VFOA\n";
    EXPECT_EQ(answered, 100);
    EXPECT_EQ(window_->controlServer()->clientCount(), 102);  // with the silent one and junk
    many.clear();

    // Nothing of all that reached the line but the poll, and the clock still ticks.
    const std::string clock = labelText("HoraLocal").toStdString();
    EXPECT_TRUE(waitFor([&] { return labelText("HoraLocal").toStdString() != clock; }, 2500ms));
    const std::string sent = line_.readFor(200ms);
    EXPECT_NE(sent.find("SM;"), std::string::npos);
    EXPECT_EQ(sent.find_first_not_of("SM;"), std::string::npos) << sent;
    RawClient after(port_);
    after.send("+f\n");
    EXPECT_EQ(after.readUntil("RPRT"), "get_freq:\nFrequency: 1810000\nRPRT 0\n");
    EXPECT_FALSE(silent.closedByServer(10ms));
    EXPECT_FALSE(window_->logic().ended());
}

// A client that sends faster than the line drains: the far end reads nothing for a second, so
// the line's buffer fills. The program stops reading the client instead of taking the full
// line for a lost one; once the far end reads, every command goes out in order.
TEST_F(ControlPortTest, AClientFasterThanTheLineWaitsAndTheLineIsNotLost) {
    ASSERT_NO_FATAL_FAILURE(startWithPort());
    window_->show();                 // the S-meter poll writes on the full line too
    constexpr int kCommands = 6000;  // 84,000 bytes of "FA": far more than the line holds
    std::string flood;
    for (int i = 0; i < kCommands; ++i) flood += "F " + std::to_string(7000000 + i) + "\n";
    RawClient client(port_);
    client.send(flood, 5000ms);
    waitFor([] { return false; }, 1000ms);
    EXPECT_FALSE(window_->logic().lineLost());
    EXPECT_TRUE(window_->logic().rigControl().lineBackedUp());
    const int answeredEarly = count(client.readUntil("never", 100ms), "RPRT 0\n");
    EXPECT_LT(answeredEarly, kCommands);

    std::string sent = line_.readUntil("FA00007005999;", 20000ms);
    EXPECT_FALSE(window_->logic().lineLost());
    // Nothing but the client's commands and the poll, in order.
    for (std::size_t at; (at = sent.find("SM;")) != std::string::npos;) sent.erase(at, 3);
    EXPECT_EQ(count(sent, "FA000070"), kCommands);
    EXPECT_EQ(sent.find("FA00007000000;"), 0u);
    EXPECT_EQ(sent.substr(sent.size() - 14), "FA00007005999;");
    EXPECT_EQ(sent.size(), 14u * kCommands);
    std::string rest;
    for (int i = answeredEarly; i < kCommands; ++i) rest += "RPRT 0\n";
    EXPECT_EQ(client.readUntil(rest, 5000ms), rest);
    EXPECT_EQ(labelText("Frec"), QStringLiteral("7,005.999"));
}

TEST_F(ControlPortTest, APortInUseOrARefusedSettingIsSaidAndTheProgramRunsOn) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    // Another program has the port.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);

    EXPECT_EQ(window_->startControlPort(loopback(port)), 0);
    const QString status = labelText("StatusText");
    EXPECT_TRUE(status.endsWith(QStringLiteral("  El puerto de control 127.0.0.1:%1 está ocupado "
                                               "por otro programa. El programa sigue sin él.")
                                    .arg(port)))
        << status.toStdString();
    EXPECT_EQ(window_->controlServer(), nullptr);
    ::close(taken);

    EXPECT_EQ(window_->startControlPort(net::controlSetting(std::string("station:4532"))), 0);
    EXPECT_TRUE(labelText("StatusText")
                    .endsWith(QStringLiteral("TSFREC.INI: RIGCTL=station:4532 no es válido; "
                                             "escriba off, un puerto, o dirección IP:puerto. El "
                                             "puerto de control no se abre.")))
        << labelText("StatusText").toStdString();
    EXPECT_FALSE(window_->logic().ended());
    // The panel still works.
    find<QAbstractButton>("Command(9)")->click();
    EXPECT_EQ(line_.readFor(200ms), "TX;");
}

}  // namespace
}  // namespace windows_test
