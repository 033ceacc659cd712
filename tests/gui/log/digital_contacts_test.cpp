// Contacts of digital-mode programs at the real window in maintenance mode, over a real UDP
// socket: a contact sent as ADIF lands in CONTACTOS.DAT with its fields, the status line says so,
// the data command exports it with MODE FT8, and open log windows show the next one; the default
// address 127.0.0.1:2237; a port taken or a refused setting said on the status line; junk and a
// flood change nothing.
#include <QAction>
#include <QLabel>
#include <sstream>

#include "gui/data_window_fixture.h"
#include "gui/log/log_windows.h"
#include "net/digital_setting.h"
#include "support/digital_datagrams.h"
#include "support/udp_sender.h"

namespace windows_test {
namespace {

using namespace std::chrono_literals;
namespace ts = testing_support;

class DigitalContactsTest : public DataWindowTest {
  protected:
    QString status() { return labelText("StatusText"); }
    bool statusSays(const QString& part, std::chrono::milliseconds timeout = 3000ms) {
        return waitFor([&] { return status().contains(part); }, timeout);
    }
    std::string exportAdif() {
        std::ostringstream out, err;
        EXPECT_EQ(datacmd::run({"export", "ADIF", "-"}, dir_.path(), out, err), 0) << err.str();
        return out.str();
    }
    void buscar(const std::string& call) {
        type(window_.get(), "CodigoIndicativo", call);
        click(window_.get(), 1);
    }
    ts::UdpSender sender_;
};

TEST_F(DigitalContactsTest, AnFt8ContactSentAsAdifIsLoggedSaidAndShown) {
    // A free port, through the setting (2237 may be another program's on a build machine).
    int port = 0;
    {
        ts::BoundUdpPort free;
        port = free.port;
    }
    ts::writeFile(dir_ / "TSFREC.INI", "DIGITAL=127.0.0.1:" + std::to_string(port) + "\r\n");
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    ASSERT_EQ(window_->startDigitalListener(), port) << status().toStdString();

    ASSERT_TRUE(sender_.send(ts::heartbeat(), port));
    ASSERT_TRUE(sender_.send(ts::status(), port));
    ASSERT_TRUE(sender_.send(ts::loggedAdif(), port));
    ASSERT_TRUE(statusSays(QStringLiteral("Contacto registrado: EA4XYZ 14.074 FT8")))
        << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Programa digital: FT8PROG 2.7.0, modo FT8")))
        << status().toStdString();
    picture(window_.get(), "contacto_digital.png");

    // In the contact file with its fields, and out again through the data command.
    const std::string contacts = dump("CONTACTOS");
    for (const char* value : {"EA4XYZ", "20240517", "1015", "14074", "-10", "-14", "tnx QSO"})
        EXPECT_NE(contacts.find(value), std::string::npos) << value << "\n" << contacts;
    const std::string adif = exportAdif();
    for (const char* field :
         {"<CALL:6>EA4XYZ", "<MODE:3>FT8", "<FREQ:6>14.074", "<TIME_ON:6>101530",
          "<GRIDSQUARE:4>IN80", "<STATION_CALLSIGN:6>EA1AAA"})
        EXPECT_NE(adif.find(field), std::string::npos) << field << "\n" << adif;
    EXPECT_NE(dump("INDICATIVOS").find("EA4XYZ"), std::string::npos);

    // The station worked once: the search opens its contact, and the next contact with it
    // (20 seconds later, kept at the next minute) shows there as it comes in.
    buscar("EA4XYZ");
    QWidget* contactWindow = &window_->logWindows()->contactsWindow();
    ASSERT_TRUE(contactWindow->isVisible());
    EXPECT_EQ(boxText(contactWindow, "Numero"), QStringLiteral("1"));
    ASSERT_TRUE(sender_.send(
        ts::loggedAdif("FT8PROG", ts::adifRecord("EA4XYZ", "FT8", "14.074", "101550")), port));
    EXPECT_TRUE(waitFor([&] { return boxText(contactWindow, "Numero") == QStringLiteral("2"); }));
    EXPECT_EQ(boxText(contactWindow, "Hora"), QStringLiteral("1016"));

    // Now worked twice: the list, and a third contact on it as it comes in.
    click(contactWindow, 0);
    buscar("EA4XYZ");
    QWidget* list = &window_->logWindows()->listWindow();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(boxText(list, "Hora(2)"), QString());
    ASSERT_TRUE(sender_.send(
        ts::loggedAdif("FT8PROG", ts::adifRecord("EA4XYZ", "FT8", "14.074", "104500")), port));
    EXPECT_TRUE(waitFor([&] { return boxText(list, "Hora(2)") == QStringLiteral("10:45"); }));
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
}

TEST_F(DigitalContactsTest, ByDefaultItListensOn2237AndJunkChangesNothing) {
    // Whether another program holds 2237 on this machine decides what the status line says.
    bool free2237 = false;
    {
        ts::BoundUdpPort probe(net::kDigitalPort);
        free2237 = probe.port == net::kDigitalPort;
    }
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    const int port = window_->startDigitalListener();
    if (!free2237) {
        EXPECT_EQ(port, 0);
        EXPECT_TRUE(status().contains(QStringLiteral(
            "El puerto de los programas digitales 127.0.0.1:2237 está ocupado por otro programa")))
            << status().toStdString();
        return;
    }
    ASSERT_EQ(port, net::kDigitalPort) << status().toStdString();
    window_->show();
    // Junk of every kind, and a flood of it, then one good contact.
    const std::string good = ts::loggedAdif();
    ASSERT_TRUE(sender_.send(std::string(65000, '\xAD'), port));
    ASSERT_TRUE(sender_.send(good.substr(0, good.size() / 2), port));
    ASSERT_TRUE(
        sender_.send(ts::Datagram().header(12).u32(0x7FFFFFFF).raw("<call:6>EA4XYZ"), port));
    for (int i = 0; i < 5000; ++i) sender_.send(std::string(100 + i % 300, char(i)), port);
    const std::string clock = labelText("HoraLocal").toStdString();
    EXPECT_TRUE(waitFor([&] { return labelText("HoraLocal").toStdString() != clock; }, 2500ms));
    EXPECT_FALSE(status().contains(QStringLiteral("Contacto"))) << status().toStdString();
    ASSERT_TRUE(sender_.send(good, port));
    EXPECT_TRUE(statusSays(QStringLiteral("Contacto registrado: EA4XYZ 14.074 FT8")))
        << status().toStdString();
    EXPECT_NE(exportAdif().find("<CALL:6>EA4XYZ"), std::string::npos);
    EXPECT_FALSE(window_->logic().ended());
}

TEST_F(DigitalContactsTest, APortTakenOrARefusedSettingIsSaidAndTheProgramRunsOn) {
    ts::writeFile(dir_ / "TSFREC.INI", "DIGITAL=239.255.0.1\r\n");
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    EXPECT_EQ(window_->startDigitalListener(), 0);
    EXPECT_TRUE(status().endsWith(QStringLiteral(
        "TSFREC.INI: DIGITAL=239.255.0.1 no es válido (off, puerto, IP:puerto o grupo:puerto). "
        "No se escuchan los programas digitales.")))
        << status().toStdString();
    EXPECT_EQ(window_->digitalReceiver(), nullptr);

    ts::BoundUdpPort other;
    ASSERT_GT(other.port, 0);
    EXPECT_EQ(window_->startDigitalListener(
                  net::digitalSetting("127.0.0.1:" + std::to_string(other.port))),
              0);
    EXPECT_TRUE(status().endsWith(
        QStringLiteral("El puerto de los programas digitales 127.0.0.1:%1 está ocupado por otro "
                       "programa. El programa sigue sin él.")
            .arg(other.port)))
        << status().toStdString();
    // "off": nothing listens, and nothing more is said.
    const QString before = status();
    EXPECT_EQ(window_->startDigitalListener(net::digitalSetting(std::string("off"))), 0);
    EXPECT_EQ(status(), before);
    EXPECT_FALSE(window_->logic().ended());
    // The window still works.
    find<QAbstractButton>("Command(9)")->click();
    EXPECT_NE(line_.readUntil("TX;").find("TX;"), std::string::npos);
}

}  // namespace
}  // namespace windows_test
